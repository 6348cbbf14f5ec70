// Shared set-up for the board tests: one engine context with the start-up
// tables built, and small helpers to read positions and move lists.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "board/game.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/tables.h"
#include "board_context.h"
#include "engine/context.h"

// Reads a FEN that the test relies on being accepted.
inline EngineContext& load(const char* fen) {
    EngineContext& ctx = board_context();
    EXPECT_EQ(read_fen(ctx, fen), 1) << fen;
    return ctx;
}

inline int32_t sq(const char* name) {
    return make_square(name[0] - 'a', name[1] - '1');
}

inline std::string move_text(const Move& m) {
    char buffer[MOVE_TEXT_SIZE];
    move_to_text(m, buffer);
    return buffer;
}

// The move list of ply n as coordinate texts separated by blanks.
inline std::string list_text(EngineContext& ctx, int n) {
    std::string out;
    for (const Move* m = ctx.ply[n].moves; m != ctx.ply[n + 1].moves; m++) {
        if (!out.empty()) out += ' ';
        out += move_text(*m);
    }
    return out;
}

inline const Move* find_move(EngineContext& ctx, int n, const char* text) {
    for (const Move* m = ctx.ply[n].moves; m != ctx.ply[n + 1].moves; m++)
        if (move_text(*m) == text) return m;
    return nullptr;
}

inline std::string legal_moves_text(EngineContext& ctx) {
    generate_legal_moves(ctx, ctx.ply[0]);
    return list_text(ctx, 0);
}

// Algebraic text of a legal move of the current position.
inline std::string san_of(EngineContext& ctx, const char* text) {
    generate_legal_moves(ctx, ctx.ply[0]);
    const Move* m = find_move(ctx, 0, text);
    if (m == nullptr) return std::string("no move ") + text;
    char buffer[SAN_TEXT_SIZE];
    move_to_san(ctx, ctx.ply[0], *m, buffer);
    return buffer;
}
