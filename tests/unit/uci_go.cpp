// UCI's go words and scores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/search.h"
#include "uci/go.h"
#include "uci/info.h"

namespace {

GoLimits read(const std::string& text, std::string& problem) {
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    std::vector<char*> pointers;
    for (std::string& w : words) pointers.push_back(w.data());
    GoLimits limits;
    char said[128];
    read_go(pointers.data(), int(pointers.size()), limits, said, sizeof said);
    problem = said;
    return limits;
}

TEST(UciGo, ReadsTheLimitsAndWritesThemBackUnchanged) {
    struct Case {
        const char* words;
        const char* written; // what write_go makes of them
        const char* problem;
    };
    const Case cases[] = {
        {"wtime 300000 btime 290000 winc 1000 binc 1000 movestogo 12",
         " wtime 300000 winc 1000 btime 290000 binc 1000 movestogo 12", ""},
        {"movetime 500", " movetime 500", ""},
        {"depth 6 nodes 5000000000", " depth 6 nodes 5000000000", ""},
        {"infinite", " infinite", ""},
        {"ponder wtime -20 btime 10", " wtime -20 btime 10 ponder", ""},
        {"mate 3", " depth 6", ""},
        {"searchmoves e2e4 d2d4 depth 2", " depth 2 searchmoves e2e4 d2d4", ""},
        {"searchmoves e2 e7e8m", " searchmoves e7e8m", "Not a move after searchmoves: e2"},
        {"depth x movetime 100", " movetime 100", "Bad or missing number after depth"},
        {"wtime", "", "Bad or missing number after wtime"},
        {"fast depth 3", " depth 3", "Unknown go parameter: fast"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        const GoLimits limits = read(c.words, problem);
        char written[256];
        write_go(limits, written, sizeof written);
        EXPECT_STREQ(written, c.written) << c.words;
        EXPECT_EQ(problem, c.problem) << c.words;
        std::string again;
        const GoLimits back = read(written, again);
        char rewritten[256];
        write_go(back, rewritten, sizeof rewritten);
        EXPECT_STREQ(rewritten, written) << c.words;
        EXPECT_EQ(again, "") << c.words;
    }
}

TEST(UciInfo, ScoresInCentipawnsOrMovesToMate) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "cp 0"},
        {-35, "cp -35"},
        {MATE_THRESHOLD - 1, "cp 32266"},
        {MATE_SCORE - 1, "mate 1"},  // mates with its first move
        {MATE_SCORE - 3, "mate 2"},
        {-MATE_SCORE + 2, "mate -1"}, // mated after its move
        {-MATE_SCORE + 4, "mate -2"},
        {-MATE_SCORE, "mate 0"},      // mated now
    };
    for (const auto& [score, text] : cases) {
        char out[32];
        score_text(score, out, sizeof out);
        EXPECT_STREQ(out, text) << score;
    }
}

} // namespace
