// The settings-file reader against small INI files written for each case.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/profile.h"
#include "temp_file.h"

namespace {

// Feeds INI text through temporary files to profile_int and profile_string and compares what comes
// back, defaults included. Two tests read this sample, while the others build their own input. The
// order of its lines matters: MaxHash stands first in another section and then twice in the wanted
// one, and the commented-out MaxPawnHash comes before the real one, so a reader that ignores
// sections, takes the last key or reads comments gives a wrong number.
const char* const SAMPLE = "; a comment line\n"
                           "[other]\n"
                           "MaxHash=1\n"
                           "  [ Settings ]  \r\n"
                           "  maxhash   =   4096  \r\n"
                           "MaxHash=8192\n"
                           "   ; MaxPawnHash=5\n"
                           "MaxPawnHash=123abc\n"
                           "Negative=-45\n"
                           "Plus=+17\n"
                           "Word=abc\n"
                           "Empty=\n"
                           "Huge=99999999999\n"
                           "HugeNegative=-99999999999\n"
                           "no equals sign here\n"
                           "BookFile =  my book.opn  \n"
                           "Quoted=\"  spaced  \"\n"
                           "Inline=12 ; not a comment\n"
                           "[more]\n"
                           "MaxBook=77\n";

TEST(ProfileReader, NumbersFollowTheUsualIniRules) {
    TempFile ini(SAMPLE);
    ASSERT_TRUE(ini.made()) << ini.error();
    const char* path = ini.path().c_str();
    struct Case {
        const char* section;
        const char* key;
        // The lowest 32-bit value is written as -2147483647 - 1 in the table because 2147483648
        // does not fit an int before the minus sign is applied.
        int32_t expected;
    } cases[] = {
        {"settings", "MaxHash", 4096},    // names ignore case and blanks; first key wins
        {"SETTINGS", "maxHASH", 4096},    //
        {"settings", "MaxPawnHash", 123}, // comment skipped; leading digits
        {"settings", "Negative", -45},    //
        {"settings", "Plus", 17},         //
        {"settings", "Word", 0},          // no digits
        {"settings", "Empty", -1},        // empty value: the default
        {"settings", "Huge", 2147483647}, // beyond 32 bits: the limit
        {"settings", "HugeNegative", -2147483647 - 1},
        {"settings", "Inline", 12},  //
        {"settings", "MaxBook", -1}, // in another section
        {"more", "MaxBook", 77},     //
        {"other", "MaxHash", 1},     //
        {"settings", "Missing", -1}, //
        {"nosuch", "MaxHash", -1},   //
    };
    // No key in the table holds -1, so that result can only be the default. It separates Empty,
    // which falls back, from Word, which is present and reads as 0.
    for (const Case& c : cases)
        EXPECT_EQ(profile_int(c.section, c.key, -1, path), c.expected) << c.section << "/" << c.key;
}

TEST(ProfileReader, StringsAreTrimmedUnquotedAndCut) {
    TempFile ini(SAMPLE);
    ASSERT_TRUE(ini.made()) << ini.error();
    const char* path = ini.path().c_str();
    char out[64];
    profile_string("settings", "BookFile", "tavrin.opn", out, sizeof out, path);
    EXPECT_STREQ(out, "my book.opn");
    profile_string("settings", "Quoted", "x", out, sizeof out, path);
    // Blanks around the value are dropped, but those inside the quotes belong to it.
    EXPECT_STREQ(out, "  spaced  ");
    profile_string("settings", "Inline", "x", out, sizeof out, path);
    EXPECT_STREQ(out, "12 ; not a comment");
    profile_string("settings", "Missing", "fallback", out, sizeof out, path);
    EXPECT_STREQ(out, "fallback");
    char small[4];
    profile_string("settings", "BookFile", "x", small, sizeof small, path);
    // The size counts the terminator, so 4 bytes leave room for three characters. The blank at the
    // end stays: trimming applies to the value in the file, not to the cut copy.
    EXPECT_STREQ(small, "my ");
}

TEST(ProfileReader, MissingFileGivesDefaults) {
    // A path through a file names nothing that can exist.
    TempFile file;
    ASSERT_TRUE(file.made()) << file.error();
    // Kept in a named string so that the pointer taken from it stays valid for the calls below.
    const std::string missing = file.path() + "/tavrin.ini";
    const char* path = missing.c_str();
    char out[16];
    EXPECT_EQ(profile_int("settings", "MaxHash", 10000000, path), 10000000);
    profile_string("settings", "BookFile", "tavrin.opn", out, sizeof out, path);
    EXPECT_STREQ(out, "tavrin.opn");
    // A null path acts like a missing file.
    EXPECT_EQ(profile_int("settings", "MaxHash", 5, nullptr), 5);
}

TEST(ProfileReader, LongLinesAreCutAndTheNextLineStillRead) {
    // A value far longer than any line buffer, then a key on the next line;
    // also a byte-order mark and no line feed at the end.
    std::string text =
        "\xEF\xBB\xBF[settings]\nBookFile=" + std::string(5000, 'a') + "\nMaxBook=4096";
    // The section is found only if the byte-order mark before its bracket is skipped.
    TempFile ini(text);
    ASSERT_TRUE(ini.made()) << ini.error();
    const char* path = ini.path().c_str();
    char out[512];
    profile_string("settings", "BookFile", "x", out, sizeof out, path);
    // Of the 5000 characters, 511 and the terminator fill the buffer.
    EXPECT_EQ(std::string(out), std::string(511, 'a'));
    // The default is 0, so 4096 shows that the rest of the long line was passed over and the
    // unterminated last line was read.
    EXPECT_EQ(profile_int("settings", "MaxBook", 0, path), 4096);
}

} // namespace
