// Shared set-up for the search and think-driver tests: one engine with its
// tables, positions from FEN, game moves, and capture of standard output.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "board/game.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/tables.h"
#include "captured_output.h"
#include "engine/context.h"
#include "eval/eval.h"
#include "eval/pawns.h"
#include "search/repetition.h"
#include "search/search.h"
#include "search/timeman.h"
#include "search/tt.h"
#include "search/worker.h"
#include "winboard/winboard.h"

// A clock that never runs out within a test.
constexpr int32_t TEST_LONG_TIME = 100000000;

// Sets the engine to the position, with empty hash tables and the options
// of a quiet engine: no posting, pondering, book or depth limit.
inline EngineContext& reset_engine(EngineContext& ctx, const char* fen) {
    clear_table(ctx.tables.table);
    clear_pawn_hash(ctx.worker.pawns);
    EXPECT_EQ(read_fen(ctx, fen), 1) << fen;
    ctx.options = EngineOptions{};
    clear_search_state(ctx.worker.search);
    ctx.clock = Clock{};
    ctx.clock.think_state = THINK_IDLE;
    set_clock(ctx.clock, 1, TEST_LONG_TIME, 0);
    shared_flags.protocol_version = 2;
    return ctx;
}

// A new engine of the test's own at the position, with small tables.
inline std::unique_ptr<EngineContext> new_engine_at(const char* fen) {
    std::unique_ptr<EngineContext> engine(new EngineContext());
    EXPECT_TRUE(allocate_table(engine->tables.table, 1 << 22) &&
                alloc_pawn_hash(engine->worker.pawns, 1 << 16));
    reset_engine(*engine, fen);
    return engine;
}

// The fixture's engine, set to the position.
inline EngineContext& engine_at(const char* fen) {
    static EngineContext& ctx = *new_engine_at(fen).release(); // kept to the end
    return reset_engine(ctx, fen);
}

// The fixture engine's search worker, set up from the game at the position.
inline SearchWorker& worker_at(const char* fen) {
    EngineContext& ctx = engine_at(fen);
    set_up_worker(ctx.worker, ctx);
    return ctx.worker;
}

// The generated move of the current position with this coordinate text.
inline Move legal_move(BoardState& ctx, const char* text) {
    Position& root = ctx.ply[0];
    generate_legal_moves(ctx, root);
    for (const Move* m = root.moves; m < ctx.ply[1].moves; ++m) {
        char t[MOVE_TEXT_SIZE];
        move_to_text(*m, t);
        if (std::string(t) == text) return *m;
    }
    ADD_FAILURE() << "no move " << text;
    return NO_MOVE;
}

inline std::string text_of(const Move& m) {
    char t[MOVE_TEXT_SIZE];
    move_to_text(m, t);
    return t;
}

inline void play_moves(BoardState& ctx, const std::vector<const char*>& moves) {
    for (const char* m : moves) ASSERT_EQ(play_move_text(ctx, m), 1) << m;
}

// Searches the root as one iteration of the driver would, without a clock.
inline int32_t search_root(SearchWorker& ctx, int32_t depth, int32_t alpha = -40000,
                           int32_t beta = 40000) {
    fill_repetition_table(ctx.search.repetition, ctx.game);
    ctx.search.nodes = 0;
    ctx.search.next_poll = POLL_NODES;
    ctx.search.iteration = depth + 1;
    for (Position& p : ctx.ply) p.follow_move = NO_MOVE;
    Position& root = ctx.ply[0];
    root.alpha = alpha;
    root.beta = beta;
    root.depth = depth;
    return search_node(ctx, root);
}
