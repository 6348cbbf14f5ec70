// The GUI's variant name and the letters it uses: "variant knightmate" makes
// promotions to the one-step piece go out with m, posts and prints nothing;
// edit mode takes xboard's M for that piece.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine_standin.h"
#include "input_feed.h"
#include "winboard/winboard.h"

namespace {

using standin::Lines;

const EngineCommandRow table[] = {
    {Command::SET_POSITION, standin::record},
    {Command::DEPTH_LIMIT, standin::record},
    {Command::READY, standin::sync_handler},
    {Command::NEW_GAME, nullptr},
};

using standin::Outcome;

Outcome run(const Lines& lines) {
    return standin::run_input(lines);
}

// Six bytes hold the longest move text used here, five characters such as "e7e8n", and the
// terminator.
std::string gui_text(const char* move_text) {
    char out[6];
    gui_move_text(move_text, out, sizeof out);
    return out;
}

class Variant : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { standin::start(table); }
    // The front end's state and the shared flags are globals that outlive a test, so each test
    // sets them again. The log is taken and dropped here so that the next run does not report
    // lines posted earlier.
    void SetUp() override {
        init_front_end();
        front_end.engine_started = 1;
        shared_flags.knightmate_letters = 0;
        standin::take_log();
    }
};

TEST_F(Variant, NameSetsTheLetterSilently) {
    struct Case {
        Lines input;
        int letters;
    };
    // The last line of each case is the one under test. An earlier "variant knightmate" puts the
    // flag at 1 first, so an expected 0 shows that the last line cleared it.
    const Case cases[] = {
        {{"variant knightmate"}, 1},
        {{"variant knightmate", "variant normal"}, 0},
        {{"variant knightmate", "variant"}, 0},
        {{"variant knightmate", "variant  knightmate  extra"}, 1},
        {{"variant Knightmate"}, 0},
        {{"variant knightmate", "new"}, 0}, // a new game is normal until named
    };
    for (const Case& c : cases) {
        // GoogleTest calls SetUp once for the whole test, not once per case. Without this call the
        // 1 left by the fourth case would still be there when "variant Knightmate" starts.
        SetUp();
        Outcome got = run(c.input);
        const std::string name = c.input.back();
        EXPECT_EQ(shared_flags.knightmate_letters.load(), c.letters) << name;
        EXPECT_EQ(got.printed, Lines{}) << name;
        for (const std::string& line : got.posted)
            EXPECT_TRUE(line.rfind("setboard", 0) == 0 || line == "sd 0") << line;
    }
}

TEST_F(Variant, PromotionLetterFollowsTheFlag) {
    EXPECT_EQ(gui_text("e7e8n"), "e7e8n");
    shared_flags.knightmate_letters = 1;
    EXPECT_EQ(gui_text("e7e8n"), "e7e8m");
    EXPECT_EQ(gui_text("a2a1n"), "a2a1m");
    for (const char* kept : {"e7e8q", "e7e8b", "e7e8r", "e2e4", "e1g1", ""})
        EXPECT_EQ(gui_text(kept), kept);
    char small[3];
    gui_move_text("e7e8n", small, sizeof small); // cut, never overrun
    EXPECT_STREQ(small, "e7");
}

TEST_F(Variant, EditModeTakesM) {
    // The "c" between the placements switches the colour, so Mb1 gives owner 0 and Mg8 owner 1.
    // Squares count from a1 along the ranks: b1 is 1, g8 is 7 * 8 + 6 = 62 and c3 is 2 * 8 + 2 =
    // 18.
    Outcome got = run({"edit", "Mb1", "c", "Mg8", "mc3"});
    EXPECT_EQ(front_end.edit_board[1].kind, 1);
    EXPECT_EQ(front_end.edit_board[1].owner, 0);
    EXPECT_EQ(front_end.edit_board[62].kind, 1);
    EXPECT_EQ(front_end.edit_board[62].owner, 1);
    EXPECT_EQ(front_end.edit_board[18].kind, 6); // lower case is no placement
    EXPECT_EQ(got.printed, Lines{"Error (Unknown command): mc3"});
}

} // namespace
