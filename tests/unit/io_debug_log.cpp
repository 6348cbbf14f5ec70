// The debug log: each line with its time stamp and direction, appended to
// the file named; a file that cannot be opened leaves the log as it was.
#include "io/debug_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "io/lines.h"
#include "temp_file.h"

namespace {

// A file that cannot be opened gives an empty list, so the callers' checks on the count also catch
// a missing log.
std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// "2027-01-04 00:15:02.123 >> text"
const std::regex ENTRY(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} (>>|<<|--) (.*))");

// These are the two groups that ENTRY captures. The time stamp is matched only for its shape,
// since it differs from run to run.
struct Entry {
    std::string direction, text;
};

// A line of the wrong form is reported and left out, and the rest are still read. EXPECT_TRUE is
// used because the ASSERT macros return without a value, which a function with a result does not
// allow.
std::vector<Entry> entries_of(const std::string& path) {
    std::vector<Entry> out;
    for (const std::string& l : lines_of(path)) {
        std::smatch m;
        EXPECT_TRUE(std::regex_match(l, m, ENTRY)) << l;
        if (!m.empty()) out.push_back({m[1], m[2]});
    }
    return out;
}

char why[256];

TEST(DebugLog, AppendsEachLineWithItsDirectionUntilItIsSwitchedOff) {
    TempFile file("an earlier session\n");
    ASSERT_TRUE(file.made()) << file.error();
    log_line_in("not logged: no file yet");
    ASSERT_TRUE(set_debug_log(file.path().c_str(), why, sizeof why)) << why;
    char name[DEBUG_LOG_NAME_SIZE];
    debug_log_name(name, sizeof name);
    EXPECT_EQ(std::string(name), file.path());
    log_line_in("go wtime 1000");
    // The length counts, not the terminator: "bestmove" is 8 characters, the blank makes 9 and
    // "e2e4" makes 13, so " and more" must not reach the log.
    log_line_out("bestmove e2e4 and more", 13);
    log_end_of_input();
    // An empty name switches the log off and counts as success; the name then reads back empty.
    ASSERT_TRUE(set_debug_log("", why, sizeof why));
    debug_log_name(name, sizeof name);
    EXPECT_STREQ(name, "");
    log_line_out("not logged: switched off", 24);

    const std::vector<std::string> all = lines_of(file.path());
    // The four lines are the one already in the file and the three entries logged while it was
    // open. The calls before and after that add nothing.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], "an earlier session") << "appended, not overwritten";
    std::vector<Entry> e;
    // This starts at 1 because the earlier session's line has no time stamp and would not match
    // ENTRY.
    for (size_t i = 1; i < all.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(all[i], m, ENTRY)) << all[i];
        e.push_back({m[1], m[2]});
    }
    EXPECT_EQ(e[0].direction, ">>");
    EXPECT_EQ(e[0].text, "go wtime 1000");
    EXPECT_EQ(e[1].direction, "<<");
    EXPECT_EQ(e[1].text, "bestmove e2e4");
    EXPECT_EQ(e[2].direction, "--");
    EXPECT_EQ(e[2].text, "end of input");
}

TEST(DebugLog, AFileThatCannotBeOpenedChangesNothing) {
    TempFile file;
    ASSERT_TRUE(file.made()) << file.error();
    ASSERT_TRUE(set_debug_log(file.path().c_str(), why, sizeof why)) << why;
    // The folder does not exist, and opening a log file does not create folders, so this open must
    // fail.
    const std::string missing = file.path() + "-no-such-folder/log.txt";
    EXPECT_FALSE(set_debug_log(missing.c_str(), why, sizeof why));
    EXPECT_NE(std::string(why), "") << "the reason";
    // A name of this many characters leaves no room for its terminator, so it is one character too
    // long.
    const std::string too_long(DEBUG_LOG_NAME_SIZE, 'x');
    EXPECT_FALSE(set_debug_log(too_long.c_str(), why, sizeof why));
    EXPECT_NE(std::string(why).find("longer"), std::string::npos) << why;
    // Both refusals came while the first file was open, so this line must still land there as its
    // only entry.
    log_line_in("still logged");
    set_debug_log("", why, sizeof why);
    const std::vector<Entry> e = entries_of(file.path());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].text, "still logged");
}

TEST(DebugLog, TheInputReaderLogsWhatItReads) {
    // The three input lines end in CR LF, LF and LF, and the last is empty. With the end of input,
    // that makes four entries.
    TempFile log, input("uci\r\nisready\n\n");
    ASSERT_TRUE(log.made() && input.made());
    ASSERT_TRUE(set_debug_log(log.path().c_str(), why, sizeof why)) << why;
    FILE* in = std::fopen(input.path().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char line[64];
    // The body is empty because the reading itself writes the log entries.
    while (read_input_line(in, line, sizeof line) != LineRead::END) {
    }
    std::fclose(in);
    set_debug_log("", why, sizeof why);
    const std::vector<Entry> e = entries_of(log.path());
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].text, "uci") << "without the CR";
    EXPECT_EQ(e[1].text, "isready");
    EXPECT_EQ(e[2].text, "");
    EXPECT_EQ(e[3].direction, "--");
}

} // namespace
