// UCI's go words and scores.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/search.h"
#include "uci/go.h"
#include "uci/info.h"

namespace {

// These tests run go command text through read_go and compare both the limits it fills in and the
// problem it reports with the expected text. The helper read splits a string at blanks, hands the
// words over as an argument array and returns the limits, with the message passed out through its
// second parameter. words_of then turns the limits back into go words, so a whole structure is
// checked with one string comparison. A separate test checks how score_text writes scores.
SearchLimits read(const std::string& text, std::string& problem) {
    std::vector<std::string> words;
    for (size_t i = 0; i < text.size();) {
        size_t j = text.find(' ', i);
        if (j == std::string::npos) j = text.size();
        // Leading or repeated blanks yield no empty word, and empty text yields no words at all.
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j + 1;
    }
    std::vector<char*> pointers;
    // The pointers are taken only once words is complete, since a later push_back could move the
    // strings and leave them dangling.
    for (std::string& w : words) pointers.push_back(w.data());
    SearchLimits limits;
    char said[128];
    read_go(pointers.data(), int(pointers.size()), limits, said, sizeof said);
    problem = said;
    return limits;
}

// The limits as go's words, each field that is set in a fixed order.
std::string words_of(const SearchLimits& g) {
    std::string out;
    auto add = [&](const char* word, int64_t v) {
        out += ' ';
        out += word;
        out += ' ';
        out += std::to_string(v);
    };
    const char* time_words[2] = {"wtime", "btime"};
    const char* increment_words[2] = {"winc", "binc"};
    for (int side = 0; side < 2; ++side) {
        // A clock goes by its flag, not its value, so "wtime -20" still shows as -20; an increment
        // of zero or less shows as nothing.
        if (g.has_time[side]) add(time_words[side], g.time[side]);
        if (g.increment[side] > 0) add(increment_words[side], g.increment[side]);
    }
    if (g.moves_to_go > 0) add("movestogo", g.moves_to_go);
    if (g.move_time > 0) add("movetime", g.move_time);
    if (g.depth > 0) add("depth", g.depth);
    if (g.nodes > 0) add("nodes", int64_t(g.nodes));
    if (g.infinite) out += " infinite";
    if (g.ponder) out += " ponder";
    if (g.search_move_count > 0) out += " searchmoves";
    for (int32_t i = 0; i < g.search_move_count; ++i) {
        out += ' ';
        out += g.search_moves[i];
    }
    return out;
}

TEST(UciGo, ReadsTheLimits) {
    struct Case {
        const char* words;
        const char* limits; // words_of the limits read
        const char* problem;
    };
    // A problem does not stop the reading: "depth x movetime 100" reports depth and still sets
    // movetime. "mate 3" becomes depth 6, two plies per move, and an oversized wtime is held at
    // 2147483647.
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
        {"winc -5 movestogo -1 wtime 99999999999", " wtime 2147483647", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string problem;
        const SearchLimits limits = read(c.words, problem);
        EXPECT_EQ(words_of(limits), c.limits) << c.words;
        EXPECT_EQ(problem, c.problem) << c.words;
    }
}

TEST(UciInfo, ScoresInCentipawnsOrMovesToMate) {
    // Distance from MATE_SCORE counts plies, and the text counts moves: 3 plies give "mate 2",
    // while being mated in 4 gives "mate -2".
    const std::pair<int32_t, const char*> cases[] = {
        {0, "cp 0"},
        {-35, "cp -35"},
        {MATE_THRESHOLD - 1, "cp 32266"},
        {MATE_SCORE - 1, "mate 1"}, // mates with its first move
        {MATE_SCORE - 3, "mate 2"},
        {-MATE_SCORE + 2, "mate -1"}, // mated after its move
        {-MATE_SCORE + 4, "mate -2"},
        {-MATE_SCORE, "mate 0"}, // mated now
    };
    for (const auto& [score, text] : cases) {
        char out[32];
        score_text(score, out, sizeof out);
        EXPECT_STREQ(out, text) << score;
    }
}

} // namespace
