// The settings-file reader against small INI files written for each case.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/profile.h"

namespace {

std::string write_file(const char* name, const std::string& text) {
    std::string path = testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
}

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
    std::string path = write_file("profile_numbers.ini", SAMPLE);
    struct Case {
        const char* section;
        const char* key;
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
    for (const Case& c : cases)
        EXPECT_EQ(profile_int(c.section, c.key, -1, path.c_str()), c.expected)
            << c.section << "/" << c.key;
}

TEST(ProfileReader, StringsAreTrimmedUnquotedAndCut) {
    std::string path = write_file("profile_strings.ini", SAMPLE);
    char out[64];
    profile_string("settings", "BookFile", "tavrin.opn", out, sizeof out, path.c_str());
    EXPECT_STREQ(out, "my book.opn");
    profile_string("settings", "Quoted", "x", out, sizeof out, path.c_str());
    EXPECT_STREQ(out, "  spaced  ");
    profile_string("settings", "Inline", "x", out, sizeof out, path.c_str());
    EXPECT_STREQ(out, "12 ; not a comment");
    profile_string("settings", "Missing", "fallback", out, sizeof out, path.c_str());
    EXPECT_STREQ(out, "fallback");
    char small[4];
    profile_string("settings", "BookFile", "x", small, sizeof small, path.c_str());
    EXPECT_STREQ(small, "my ");
}

TEST(ProfileReader, MissingFileGivesDefaults) {
    std::string path = testing::TempDir() + "no_such_settings.ini";
    char out[16];
    EXPECT_EQ(profile_int("settings", "MaxHash", 10000000, path.c_str()), 10000000);
    profile_string("settings", "BookFile", "tavrin.opn", out, sizeof out, path.c_str());
    EXPECT_STREQ(out, "tavrin.opn");
    EXPECT_EQ(profile_int("settings", "MaxHash", 5, nullptr), 5);
}

TEST(ProfileReader, LongLinesAreCutAndTheNextLineStillRead) {
    // A value far longer than any line buffer, then a key on the next line;
    // also a byte-order mark and no line feed at the end.
    std::string text =
        "\xEF\xBB\xBF[settings]\nBookFile=" + std::string(5000, 'a') + "\nMaxBook=4096";
    std::string path = write_file("profile_long.ini", text);
    char out[512];
    profile_string("settings", "BookFile", "x", out, sizeof out, path.c_str());
    EXPECT_EQ(std::string(out), std::string(511, 'a'));
    EXPECT_EQ(profile_int("settings", "MaxBook", 0, path.c_str()), 4096);
}

} // namespace
