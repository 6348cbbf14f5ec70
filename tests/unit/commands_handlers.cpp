// Engine command handlers called directly, as the dispatcher calls them:
// what they change and print inside and outside a search.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "command_text.h"
#include "engine/context.h"
#include "ethread/commands.h"
#include "ethread/mailbox.h"
#include "platform/platform.h"
#include "search/timeman.h"
#include "winboard/engine_commands.h"
#include "winboard/handlers.h"
#include "winboard/winboard.h"

namespace {

EngineContext ctx; // the engine's state under test

// The engine's bytes, to compare against.
std::vector<unsigned char> bytes_of(const EngineContext& engine) {
    const auto* first = static_cast<const unsigned char*>(static_cast<const void*>(&engine));
    return std::vector<unsigned char>(first, first + sizeof engine);
}

struct Result {
    // The handler's return value: 0 when it is done with the command, nonzero when the command has
    // to wait for the end of the search.
    int answer;
    std::string output;
    int ready_count; // how often engine_ready was set
};

// Reads line as a command (command_text's lines) and runs its row's handler.
Result run(const char* line, int in_search) {
    const EngineCommand command = command_text::command_of(line);
    const EngineCommandRow* row = xboard_engine_commands;
    while (row->handler && row->kind != command.kind) ++row;
    EXPECT_NE(row->handler, nullptr) << line;
    if (!row->handler) return {0, "", 0};
    while (mailbox.engine_ready.try_wait()) {
    }
    testing::internal::CaptureStdout();
    Result r{};
    r.answer = row->handler(ctx, command, in_search);
    r.output = testing::internal::GetCapturedStdout();
    while (mailbox.engine_ready.try_wait()) ++r.ready_count;
    return r;
}

class Handlers : public testing::Test {
  protected:
    void SetUp() override {
        // A timed search under way since tick 1000, with posting, pondering and
        // a depth limit on.
        clear_search_state(ctx.worker.search);
        ctx.clock = Clock{};
        ctx.clock.search_start = 1000;
        ctx.clock.deadline = 5000;
        ctx.clock.reserve = 700;
        ctx.clock.think_state = THINK_TIMED;
        ctx.options = EngineOptions{.post = 1, .ponder = 1, .depth_limit = 4};
        ctx.position_valid = true;
    }
};

TEST_F(Handlers, DeferringCommandsChangeNothingInsideASearch) {
    const char* lines[] = {
        "setboard 8/8/8/8/8/8/8/8 w - - 0 1",
        "think 1000 2000 1",
        "think 1000 2000 1 e2e4", // not pondering: no ponder hit
        "move e2e4",
        "remove",
        "abort",
        "analyze",
        "analyze e2e4",
        "undo",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::vector<unsigned char> snapshot = bytes_of(ctx);
        Result r = run(line, 1);
        EXPECT_NE(r.answer, 0);
        EXPECT_EQ(r.output, "");
        EXPECT_EQ(r.ready_count, 0);
        EXPECT_TRUE(bytes_of(ctx) == snapshot);
        EXPECT_TRUE(ctx.position_valid);
    }
}

TEST_F(Handlers, OptionsAreServedInsideASearch) {
    // Posting starts switched on, so "nopost" has to come first for both directions to show a
    // change.
    Result r = run("nopost", 1);
    EXPECT_EQ(ctx.options.post, 0);
    EXPECT_EQ(r.ready_count, 1);
    r = run("post", 1);
    EXPECT_EQ(ctx.options.post, 1);
    EXPECT_EQ(r.ready_count, 1);
    r = run("draw", 1);
    EXPECT_EQ(ctx.options.draw_offered, 1);
    EXPECT_EQ(r.ready_count, 1);
    r = run("movenow", 1);
    // The deadline falls from 5000 to the start tick 1000 and the reserve from 700 to 0, which
    // leaves the search no time to spend.
    EXPECT_EQ(ctx.clock.deadline, ctx.clock.search_start);
    EXPECT_EQ(ctx.clock.reserve, 0u);
    EXPECT_EQ(r.answer, 0);
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.ready_count, 1);
}

// Pondering, the clock and the depth limit are stored inside a search; the
// running search keeps its deadline and reserve (the think driver keeps its
// depth limit for the pass), so the values apply from the next think.
TEST_F(Handlers, SettingsAreStoredInsideASearch) {
    struct Case {
        const char* line;
        int32_t ponder, depth_limit, clock_mode, moves, base, increment;
    } cases[] = {
        {"noponder", 0, 4, CLOCK_FIXED, 1, 2000, 0},
        {"ponder", 1, 4, CLOCK_FIXED, 1, 2000, 0},
        {"sd 1", 1, 1, CLOCK_FIXED, 1, 2000, 0},
        {"st 500", 1, 4, CLOCK_FIXED, 1, 500, 0},
        {"level 40 300000 0", 1, 4, CLOCK_CONTROL, 40, 300000, 0},
        {"level 0 60000 1000", 1, 4, CLOCK_INCREMENTAL, 0, 60000, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        set_clock(ctx.clock, 1, 2000, 0);
        Result r = run(c.line, 1);
        EXPECT_EQ(r.answer, 0);
        EXPECT_EQ(r.output, "");
        EXPECT_EQ(r.ready_count, 1);
        EXPECT_EQ(ctx.options.ponder, c.ponder);
        EXPECT_EQ(ctx.options.depth_limit, c.depth_limit);
        EXPECT_EQ(ctx.clock.clock_mode, c.clock_mode);
        EXPECT_EQ(ctx.clock.moves_per_control, c.moves);
        EXPECT_EQ(ctx.clock.base_time, c.base);
        EXPECT_EQ(ctx.clock.increment, c.increment);
        EXPECT_EQ(ctx.clock.think_state, THINK_TIMED);
        EXPECT_EQ(ctx.clock.deadline, 5000u);
        EXPECT_EQ(ctx.clock.reserve, 700u);
        EXPECT_EQ(ctx.worker.search.abort_search.load(), 0);
    }
}

TEST_F(Handlers, MovenowOutsideASearchAndIdleOptions) {
    // With no search to stop, the command is accepted but changes neither the deadline nor the
    // reserve.
    run("movenow", 0);
    EXPECT_EQ(ctx.clock.deadline, 5000u);
    EXPECT_EQ(ctx.clock.reserve, 700u);
    run("noponder", 0);
    EXPECT_EQ(ctx.options.ponder, 0);
    run("ponder", 0);
    EXPECT_EQ(ctx.options.ponder, 1);
    run("sd 9", 0);
    EXPECT_EQ(ctx.options.depth_limit, 9);
    run("sd 0", 0);
    EXPECT_EQ(ctx.options.depth_limit, 0);
    run("draw", 0);
    EXPECT_EQ(ctx.options.draw_offered, 1);
}

TEST_F(Handlers, ClockCommandsSetTheControl) {
    run("level 40 300000 0", 0);
    EXPECT_EQ(ctx.clock.clock_mode, CLOCK_CONTROL);
    EXPECT_EQ(ctx.clock.moves_per_control, 40);
    EXPECT_EQ(ctx.clock.base_time, 300000);
    // No moves count means no control: incremental.
    run("level 0 30000 2000", 0);
    EXPECT_EQ(ctx.clock.clock_mode, CLOCK_INCREMENTAL);
    EXPECT_EQ(ctx.clock.moves_per_control, 0);
    EXPECT_EQ(ctx.clock.increment, 2000);
    run("st 5000", 0);
    EXPECT_EQ(ctx.clock.clock_mode, CLOCK_FIXED);
    EXPECT_EQ(ctx.clock.base_time, 5000);
    EXPECT_EQ(ctx.clock.increment, 0);
}

TEST_F(Handlers, RepliesInsideAndOutsideASearch) {
    struct Case {
        const char* line;
        int in_search;
        int think_state;
        const char* output;
    } cases[] = {
        {"hint", 1, THINK_PONDER, "Hint: e7e5\n"},
        {"hint", 1, THINK_TIMED, ""},
        {"hint", 1, THINK_ANALYSIS, ""},
        {"hint", 0, THINK_PONDER, ""},
        {"bk", 1, THINK_TIMED, "\n"},
        {"status", 0, THINK_IDLE, ""},
        // What the GUI tells of the opponent and the game, dropped in a search.
        {"remark Opponent is a computer.", 0, THINK_IDLE, "# Opponent is a computer.\n"},
        {"remark Opponent is a computer.", 1, THINK_TIMED, ""},
        {"remark I am playing on: freechess.org", 1, THINK_PONDER, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ctx.clock.think_state = c.think_state;
        std::snprintf(ctx.clock.ponder_move, sizeof ctx.clock.ponder_move, "e7e5");
        Result r = run(c.line, c.in_search);
        EXPECT_EQ(r.answer, 0);
        EXPECT_EQ(r.output, c.output);
        EXPECT_EQ(r.ready_count, 1);
    }
}

TEST_F(Handlers, HintNeedsAPonderMove) {
    ctx.clock.think_state = THINK_PONDER;
    // The state alone would allow a hint, so the empty move is the only reason for silence.
    ctx.clock.ponder_move[0] = '\0';
    EXPECT_EQ(run("hint", 1).output, "");
}

TEST_F(Handlers, StatusLineShowsTheSearch) {
    ctx.worker.search.nodes = 5000000000ull; // beyond 32 bits
    ctx.worker.search.iteration = 7;
    ctx.worker.search.root_move_count = 20;
    ctx.worker.search.root_move_index = 17;
    // The search's root is the game's position: the one-step piece takes
    // on f3 and gives check.
    ASSERT_EQ(read_fen(ctx, "8/8/8/8/4k3/5p2/6N1/K7 w - - 0 1"), 1);
    generate_legal_moves(ctx, ctx.ply[0]);
    ctx.worker.search.root_move = NO_MOVE;
    for (const Move* m = ctx.ply[0].moves; m != ctx.ply[1].moves; ++m) {
        char text[MOVE_TEXT_SIZE];
        move_to_text(*m, text);
        if (std::strcmp(text, "g2f3") == 0) ctx.worker.search.root_move = *m;
    }
    ctx.clock.search_start = tick_count() - 1234;
    Result r = run("status", 1);
    unsigned long centiseconds = 0;
    char rest[64] = {};
    ASSERT_EQ(std::sscanf(r.output.c_str(), "stat01: %lu %63[^\n]", &centiseconds, rest), 2);
    EXPECT_GE(centiseconds, 123u);
    EXPECT_LT(centiseconds, 200u);
    EXPECT_STREQ(rest, "5000000000 7 3 20 Nxf3+");
    EXPECT_EQ(r.ready_count, 1);
    // After "variant knightmate" the move text has xboard's letter.
    shared_flags.knightmate_letters = 1;
    r = run("status", 1);
    shared_flags.knightmate_letters = 0;
    EXPECT_NE(r.output.find(" 20 Mxf3+\n"), std::string::npos) << r.output;
}

// xboard writes the expected promotion to the one-step piece with m; the
// pondered move has n; the letter counts in either case.
TEST_F(Handlers, PonderHitTakesTheGuiPromotionLetter) {
    struct Case {
        const char* line;
        int answer; // 0 hit, 1 deferred
    } cases[] = {
        {"think 5000 5000 1 e7e8m", 0}, {"think 5000 5000 1 e7e8n", 0},
        {"think 5000 5000 1 e7e8M", 0}, {"think 5000 5000 1 e7e8N", 0},
        {"think 5000 5000 1 e7e8q", 1}, {"think 5000 5000 1 E7e8n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ctx.clock.think_state = THINK_PONDER;
        std::snprintf(ctx.clock.ponder_move, sizeof ctx.clock.ponder_move, "e7e8n");
        Result r = run(c.line, 1);
        EXPECT_EQ(r.answer, c.answer);
        EXPECT_EQ(ctx.clock.think_state, c.answer == 0 ? THINK_TIMED : THINK_PONDER);
    }
}

} // namespace
