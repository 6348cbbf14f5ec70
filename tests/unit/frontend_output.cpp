// The output routines: a failed internal check's line, and a laid-out line
// of any length.
#include <gtest/gtest.h>

#include <string>

#include "io/output.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

#if GTEST_HAS_DEATH_TEST && !defined(_WIN32)
// One line, the module and the source line, no blank line after it, and
// exit status 1. Standard output goes to standard error, where the death
// test reads it.
TEST(OutputDeathTest, AssertFailedWritesOneLineAndEnds) {
    EXPECT_EXIT(
        {
            dup2(2, 1);
            assert_failed("ethread", 42);
        },
        testing::ExitedWithCode(1), "^Assert Failed: ethread\\+42\n$");
}
#endif

TEST(Output, LinesAreCutOrWritten) {
    const std::string long_text(OUTPUT_LINE_SIZE + 100, 'x');
    testing::internal::CaptureStdout();
    send_line("%s", long_text.c_str());
    send_text_line(long_text.c_str());
    send_text_line("");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              long_text.substr(0, OUTPUT_LINE_SIZE - 1) + "\n" + long_text + "\n\n");
}

} // namespace
