// Every row of the front end's command table: the lines it hands to the
// engine thread, what it prints, and the state it keeps. A stand-in engine
// side records every posted line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_text.h"
#include "engine_standin.h"
#include "input_feed.h"
#include "winboard/handlers.h"
#include "winboard/winboard.h"

namespace {

using standin::Lines;

// Kinds whose arrival is only written down: Table gives each of them standin::record, so the
// command shows up as one text line in the log and nothing is carried out. A kind added here gets
// its row without further change, because the table's size is derived from this array.
const Command posted_kinds[] = {
    Command::SET_POSITION, Command::THINK,   Command::PLAY_MOVE,  Command::REMOVE,
    Command::ABORT,        Command::HINT,    Command::BOOK_MOVES, Command::ANALYSE,
    Command::POST,         Command::LEVEL,   Command::MOVE_NOW,   Command::DRAW_OFFER,
    Command::UNDO,         Command::PONDER,  Command::FIXED_TIME, Command::DEPTH_LIMIT,
    Command::STATUS,       Command::REMARK,  Command::MEMORY,     Command::OPTION,
    Command::CORES,        Command::EXCLUDE, Command::INCLUDE,
};

// Built once as a file-wide constant, because standin::start() stores the bare pointer and the
// engine thread goes on reading the rows after SetUpTestSuite() has returned. A table local to a
// function would be gone by then.
struct Table {
    // The 3 makes room for the rows added by hand after the loop, READY, PING and NEW_GAME: 23
    // recorded kinds give 26 rows, and the last index written is 25. Another row added by hand
    // needs this number raised too.
    EngineCommandRow rows[sizeof posted_kinds / sizeof posted_kinds[0] + 3];
    Table() {
        int i = 0;
        for (Command kind : posted_kinds) rows[i++] = {kind, standin::record};
        // standin::sync() posts READY and then blocks on an event that sync_handler sets. Routed
        // to record instead, READY would appear in the log and the wait would not end.
        rows[i++] = {Command::READY, standin::sync_handler};
        // This bypasses record, so a ping leaves no posted line; the cases expect its answer among
        // the printed lines, as in "ping 9" giving "pong 9".
        rows[i++] = {Command::PING, cmd_ping}; // the engine's own answer
        // start() passes no row count, and this closing row is the only one with a null handler.
        // It has to stay last.
        rows[i] = {Command::NEW_GAME, nullptr};
    }
} const table;

using standin::Outcome;

// Feeds the lines to the front end and returns what was posted and what was printed. It resets
// nothing itself, so a second call carries on from the modes, clocks and side to move that the
// first one left; StateFollowsTheCommands depends on that.
Outcome run(const Lines& lines) {
    return standin::run_input(lines);
}

// What "new" posts first, in the wording command_text gives a SET_POSITION command; "sd 0" follows
// it.
const char* const START = "setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The engine thread is shared by the whole process, while the front end's state is renewed by
// SetUp(). Tests that loop over cases or check several sequences call SetUp() again themselves,
// since the framework runs it just once per test.
class FrontEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { standin::start(table.rows); }
    void SetUp() override {
        // Comes first, so that the values assigned below stand whatever this call sets.
        init_front_end();
        front_end.engine_started = 1; // the stand-in engine thread runs already
        // 0 is White and 1 is Black: a setboard with "w" gives 0, and one move from there gives 1.
        shared_flags.side_to_move = 0;
        // The colour the next edit placement gets, 0 for White: "Ke1" straight after "edit" comes
        // out as K in the FEN, and as k once "c" has switched the colour.
        front_end.edit_colour = 0;
        // Drops whatever earlier input left in the log, so a case is compared with its own lines
        // only.
        standin::take_log();
    }
};

// Both expected lists are compared whole, so order counts and an extra line fails the case. An
// empty list therefore claims that nothing was posted, or nothing printed.
struct Case {
    const char* name;
    Lines input;
    Lines posted;
    Lines printed;
};

// Besides the wording of each line, the cases pin down what follows in analysis: new, setboard,
// undo and remove each post "analyze" again after their own command. Refused input posts nothing
// and prints an error, and oversized numbers are held at 2147483647.
TEST_F(FrontEnd, RowsPostAndPrint) {
    // Times are posted in milliseconds. The clocks arrive in hundredths of a second, so "time 100"
    // becomes 1000 and "otim 25" becomes 250; until told otherwise both stand at 2000. Level takes
    // minutes or minutes:seconds and an increment in seconds: "level 0 0:30 5" gives 30000 and
    // 5000. The last number of think is 1 once a "time" has come in. A typed "sd 0" is raised to
    // 1, so the "sd 0" seen here stems from "new".
    const Case cases[] = {
        {"new", {"new"}, {START, "sd 0"}, {}},
        {"new in analysis", {"analyze", "new"}, {"analyze", START, "sd 0", "analyze"}, {}},
        {"move while playing", {"e2e4 extra words"}, {"think 2000 2000 0 e2e4"}, {}},
        {"clocks travel with think",
         {"time 100", "otim 25", "e7e8q"},
         {"think 1000 250 1 e7e8q"},
         {}},
        {"go", {"time 30000", "otim 29000", "go"}, {"think 300000 290000 1"}, {}},
        // Whether the clock is the GUI's goes with the think it qualifies.
        {"go before the first time",
         {"go", "time 100", "go"},
         {"think 2000 2000 0", "think 1000 2000 1"},
         {}},
        {"force", {"force", "e2e4", "e7e5"}, {"abort", "move e2e4", "move e7e5"}, {}},
        {"force, then go",
         {"force", "go", "g1f3"},
         {"abort", "think 2000 2000 0", "think 2000 2000 0 g1f3"},
         {}},
        {"analyze", {"analyze", "e2e4"}, {"analyze", "analyze e2e4"}, {}},
        {"force in analysis", {"analyze", "force", "e2e4"}, {"analyze", "abort", "move e2e4"}, {}},
        {"exit", {"analyze", "exit", "e2e4"}, {"analyze", "abort", "think 2000 2000 0 e2e4"}, {}},
        {"level minutes", {"level 40 5 0"}, {"level 40 300000 0"}, {}},
        {"level minutes:seconds", {"level 0 0:30 5"}, {"level 0 30000 5000"}, {}},
        {"level bare colon", {"level 0 2: 0"}, {"level 0 120000 0"}, {}},
        {"level no minutes", {"level 0 :45 0"}, {"level 0 45000 0"}, {}},
        {"level increment in decimal seconds",
         {"level 0 5 0.1", "level 0 0:06 0.5", "level 0 5 2.25", "level 0 5 1", "level 40 5 0"},
         {"level 0 300000 100", "level 0 6000 500", "level 0 300000 2250", "level 0 300000 1000",
          "level 40 300000 0"},
         {}},
        {"level bad increment",
         {"level 0 5 0.5x", "level 0 5 1.2.3", "level 0 5 abc", "level 0 5 0,5"},
         {},
         {"Error (bad 'increment' value): level 0 5 0.5x",
          "Error (bad 'increment' value): level 0 5 1.2.3",
          "Error (bad 'increment' value): level 0 5 abc",
          "Error (bad 'increment' value): level 0 5 0,5"}},
        {"level negative moves", {"level -5 5 2"}, {"level 0 300000 2000"}, {}},
        {"level huge base", {"level 0 99999999999 0"}, {"level 0 2147483647 0"}, {}},
        {"level bad minutes",
         {"level 40 5x 0", "level 40 -5 0", "level  40  1.5 0"},
         {},
         {"Error (bad 'minutes' value): level 40 5x 0",
          "Error (bad 'minutes' value): level 40 -5 0",
          "Error (bad 'minutes' value): level  40  1.5 0"}},
        {"level bad seconds",
         {"level 40 5:3x 0", "level 40 5:1:2 0"},
         {},
         {"Error (bad 'seconds' value): level 40 5:3x 0",
          "Error (bad 'seconds' value): level 40 5:1:2 0"}},
        {"st",
         {"st 10", "st 0.1", "st 0.5", "st 2.25", "st 0", "st -3"},
         {"st 10000", "st 100", "st 500", "st 2250", "st 0", "st 0"},
         {}},
        {"st bad seconds",
         {"st abc", "st 5x", "st 0.5.0"},
         {},
         {"Error (bad 'seconds' value): st abc", "Error (bad 'seconds' value): st 5x",
          "Error (bad 'seconds' value): st 0.5.0"}},
        {"sd", {"sd 0", "sd 1", "sd -4", "sd 12"}, {"sd 1", "sd 1", "sd 1", "sd 12"}, {}},
        {"time and otim post nothing", {"time 100", "otim 5"}, {}, {}},
        {"one-word posts",
         {"?", ".", "draw", "hint", "bk", "remove", "hard", "easy", "post", "nopost", "computer"},
         {"movenow", "status", "draw", "hint", "bk", "remove", "ponder", "noponder", "post",
          "nopost", "remark Opponent is a computer."},
         {}},
        {"what the GUI tells of the game",
         {"result 1-0 {White mates}", "name  Some   Body", "ics -", "ics freechess.org", "result"},
         {"abort", "remark Opponent is: Some   Body", "remark I am playing on: freechess.org",
          "abort"},
         {}},
        // The option's number and value: Book File is the first option,
        // Clear Hash the fifth.
        {"options",
         {"option  Book File=my book.opn ", "option Clear Hash", "option Resign = true",
          "option Resign Threshold=+150", "option MultiPV=32"},
         {"option 0 0 my book.opn", "option 4 0", "option 2 1 true", "option 3 150 +150",
          "option 5 32 32"},
         {}},
        {"options refused",
         {"option Resign=2", "option Resign Threshold=99", "option MultiPV=33",
          "option Book File=", "option Nosuch=1", "option  Use  Book = 1"},
         {},
         {"Error (bad option value): option Resign=2",
          "Error (bad option value): option Resign Threshold=99",
          "Error (bad option value): option MultiPV=33",
          "Error (bad option value): option Book File=", "Error (Unknown option): Nosuch",
          "Error (Unknown option): Use  Book"}},
        {"memory",
         {"memory 64", "memory 0", "memory 99999999999", "memory x", "memory 12x", "memory -5",
          "memory +8", "memory"},
         {"memory 64", "memory 0", "memory 2147483647"},
         {"Error (bad memory size): memory x", "Error (bad memory size): memory 12x",
          "Error (bad memory size): memory -5", "Error (bad memory size): memory +8",
          "Error (too few parameters): memory"}},
        {"cores",
         {"cores 4", "cores 1", "cores 99999999999", "cores 0", "cores x", "cores -2", "cores 3x",
          "cores"},
         {"cores 4", "cores 1", "cores 2147483647"},
         {"Error (bad number of cores): cores 0", "Error (bad number of cores): cores x",
          "Error (bad number of cores): cores -2", "Error (bad number of cores): cores 3x",
          "Error (too few parameters): cores"}},
        {"rating",
         {"rating 2100 -1900", "rating 99999999999 x"},
         {"remark My rating is 2100; opponent's rating is -1900.",
          "remark My rating is 2147483647; opponent's rating is 0."},
         {}},
        {"setboard rejoins its fields",
         {"setboard  8/8/8/8/8/8/8/K6k   b  -  - 0 1"},
         {"setboard 8/8/8/8/8/8/8/K6k b - - 0 1"},
         {}},
        {"setboard in analysis",
         {"analyze", "setboard 8/8/8/8/8/8/8/K6k w - - 0 1"},
         {"analyze", "setboard 8/8/8/8/8/8/8/K6k w - - 0 1", "analyze"},
         {}},
        {"undo and remove", {"undo", "remove"}, {"undo", "remove"}, {}},
        {"undo in analysis",
         {"analyze", "undo", "remove"},
         {"analyze", "undo", "analyze", "remove", "analyze"},
         {}},
        {"unimplemented",
         {"playother", "usermove e2e4", "pause", "resume now"},
         {},
         {"Error (Unimplemented): playother", "Error (Unimplemented): usermove",
          "Error (Unimplemented): pause", "Error (Unimplemented): resume"}},
        {"exit leaves analysis only",
         {"exit", "analyze", "exit", "exit"},
         {"analyze", "abort"},
         {}},
        {"a tab separates words",
         {"ping\t4", "\tnew\t", "name\tSome\tOne", "option Resign=0\t"},
         {START, "sd 0", "remark Opponent is: Some One", "option 2 0 0"},
         {"pong 4"}},
        {"answered or ignored", {"xboard", "ping 9", "white", "black", "c"}, {}, {"pong 9"}},
        {"quit ends the loop", {"new", "quit", "new", "ping 1"}, {START, "sd 0"}, {}},
        {"protover",
         {"protover 2"},
         {},
         {"feature done=0", "feature ping=1", "feature setboard=1", "feature sigint=0",
          "feature sigterm=0", "feature colors=0", "feature name=1", "feature draw=1",
          "feature time=1", "feature reuse=1", "feature analyze=1", "feature ics=1",
          "feature memory=1", "feature exclude=1", "feature smp=1",
          "feature myname=\"TavrinKM, Release 02 QX\"",
          // The stand-in engine has no set-up values.
          "feature option=\"Book File -file \"", "feature option=\"Use Book -check 0\"",
          "feature option=\"Resign -check 0\"",
          "feature option=\"Resign Threshold -spin 1200 100 32000\"",
          "feature option=\"Clear Hash -button\"", "feature option=\"MultiPV -spin 1 1 32\"",
          "feature option=\"Skill Level -spin 20 0 20\"",
          "feature option=\"UCI_LimitStrength -check 0\"",
          "feature option=\"UCI_Elo -spin 2075 1350 2075\"",
          "feature option=\"Debug Log File -file \"",
          "feature option=\"Move Overhead -spin 0 0 5000\"",
          "feature variants=\"knightmate\" done=1"}},
    };
    for (const Case& c : cases) {
        // Without this a case would inherit the mode of the one before: "new in analysis" ends
        // still analysing, and the next case's e2e4 would be posted as "analyze e2e4" instead of a
        // think.
        SetUp();
        Outcome got = run(c.input);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name
        // tells which one failed.
        EXPECT_EQ(got.posted, c.posted) << c.name;
        EXPECT_EQ(got.printed, c.printed) << c.name;
    }
}

// Placements are gathered silently and posted as one setboard when "." arrives. Castling rights
// are worked out from the board: a king on e1 or e8 with a rook of its own colour on a corner of
// that rank.
TEST_F(FrontEnd, EditModeBuildsAPosition) {
    // In the second case "Rh1" is typed while black is selected, so h1 holds a black rook and
    // White gets no right from it; "xe7" has emptied e7 again, which leaves "kq". Errors name only
    // the first word, so "Ke1 x" is reported as "Ke1". Outside edit mode "." is the status
    // request.
    const Case cases[] = {
        {"castling both ways for white",
         {"edit", "Ke1", "Ra1", "Rh1", "c", "Ke8", "."},
         {"setboard 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"},
         {}},
        {"castling for black, pieces removed",
         {"edit", "Ke1", "black", "Ke8", "Ra8", "Rh8", "Pe7", "xe7", "Rh1", "."},
         {"setboard r3k2r/8/8/8/8/8/8/4K2r w kq - 0 1"},
         {}},
        {"colours and runs",
         {"edit", "black", "Pd5", "Nd4", "white", "Qd4", "Bh8", "Pa2", "."},
         {"setboard 7B/8/8/3p4/3Q4/8/P7/8 w - - 0 1"},
         {}},
        {"no castling without a rook on its corner",
         {"edit", "Ke1", "Rb1", "Kd1", "c", "Ke8", "Qa8", "."},
         {"setboard q3k3/8/8/8/8/8/8/1R1KK3 w - - 0 1"},
         {}},
        {"side to move follows the moves",
         {"force", "e2e4", "edit", "Ke1", "."},
         {"abort", "move e2e4", "setboard 8/8/8/8/8/8/8/4K3 b - - 0 1"},
         {}},
        {"edit in analysis",
         {"analyze", "edit", "."},
         {"analyze", "setboard 8/8/8/8/8/8/8/8 w - - 0 1", "analyze"},
         {}},
        {"not placements",
         {"edit", "pe2", "Ke9", "Ke1 x", "."},
         {"setboard 8/8/8/8/8/8/8/8 w - - 0 1"},
         {"Error (Unknown command): pe2", "Error (Unknown command): Ke9",
          "Error (Unknown command): Ke1"}},
        {"placements only while editing",
         {"Ke1", "edit", ".", "Ke1", "."},
         {"setboard 8/8/8/8/8/8/8/8 w - - 0 1", "status"},
         {"Error (Unknown command): Ke1", "Error (Unknown command): Ke1"}},
        {"commands still work while editing",
         {"edit", "ping 3", "Ke1", "."},
         {"setboard 8/8/8/8/8/8/8/4K3 w - - 0 1"},
         {"pong 3"}},
        {"edit clears the board",
         {"edit", "Ke1", ".", "edit", "."},
         {"setboard 8/8/8/8/8/8/8/4K3 w - - 0 1", "setboard 8/8/8/8/8/8/8/8 w - - 0 1"},
         {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Outcome got = run(c.input);
        EXPECT_EQ(got.posted, c.posted) << c.name;
        EXPECT_EQ(got.printed, c.printed) << c.name;
        // Each input ends with ".", which must leave edit mode even when no placement was
        // accepted.
        EXPECT_EQ(front_end.edit_mode, 0) << c.name;
    }
}

// Successive run() calls build on each other here; each SetUp() in between begins an independent
// sequence.
TEST_F(FrontEnd, StateFollowsTheCommands) {
    // Version 0 is stored as 1, the lowest value kept.
    run({"protover 0"});
    EXPECT_EQ(shared_flags.protocol_version.load(), 1);
    run({"protover 2"});
    EXPECT_EQ(shared_flags.protocol_version.load(), 2);

    SetUp();
    // The side goes 0, 1, 0 with the two moves, and undo takes one back, giving 1.
    run({"e2e4", "e7e5", "undo"});
    EXPECT_EQ(shared_flags.side_to_move.load(), 1);
    run({"remove"});
    EXPECT_EQ(shared_flags.side_to_move.load(), 1); // two moves back: same side
    run({"setboard 8/8/8/8/8/8/8/K6k w - - 0 1"});
    EXPECT_EQ(shared_flags.side_to_move.load(), 0);
    // The move makes it Black's turn first, so the 0 below can only come from "new".
    run({"e2e4", "new"});
    EXPECT_EQ(shared_flags.side_to_move.load(), 0);

    SetUp();
    // Mode 0 is analysis. Force does not leave it but is kept beside it in force_mode, and takes
    // precedence: moves are then posted as "move", not "analyze".
    run({"analyze", "force"});
    EXPECT_EQ(front_end.mode, 0);
    EXPECT_EQ(front_end.force_mode, 1);
    run({"new"});
    EXPECT_EQ(front_end.mode, 0); // new keeps the mode
    EXPECT_EQ(front_end.force_mode, 0);
    run({"force", "exit"});
    EXPECT_EQ(front_end.mode, 1);
    EXPECT_EQ(front_end.force_mode, 1); // exit keeps force mode

    SetUp();
    // None of these counts as the GUI's own clock report, not even otim; only "time" sets
    // clock_sent.
    run({"otim 100", "level 0 5 0", "st 1", "go"});
    EXPECT_EQ(front_end.clock_sent, 0); // the clock is still the start value
    run({"time 100"});
    EXPECT_EQ(front_end.clock_sent, 1);
    // The clocks stand at 3000 and 4000 before "new" puts both back to 2000.
    run({"time 300", "otim 400", "new"}); // a new game has no clock sent
    EXPECT_EQ(front_end.clock_sent, 0);
    EXPECT_EQ(front_end.own_clock, 2000);
    EXPECT_EQ(front_end.opponent_clock, 2000);

    SetUp();
    // Three switches from White end on Black, 0, 1, 0, 1, and with no "." the editing is still
    // open.
    run({"edit", "c", "c", "c"});
    EXPECT_EQ(front_end.edit_mode, 1);
    EXPECT_EQ(front_end.edit_colour, 1);
}

TEST_F(FrontEnd, NullRowsDoNotStartTheEngine) {
    // Undoes the 1 from SetUp(), so that a command which marks the engine as started would show.
    front_end.engine_started = 0;
    // Just "NEW" leaves a trace, because command names are matched by case. "protover 1" prints no
    // feature lines, unlike "protover 2".
    Outcome got =
        run({"accepted ping", "rejected", "random", "#", "# x y", "xboard", "protover 1", "NEW"});
    EXPECT_EQ(front_end.engine_started, 0);
    EXPECT_EQ(got.posted, Lines{});
    EXPECT_EQ(got.printed, Lines{"Error (Unknown command): NEW"});
}

} // namespace
