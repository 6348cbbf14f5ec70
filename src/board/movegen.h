// Move generation, make and take-back.
#pragma once

#include "board/state.h"
#include "board/types.h"

// The most moves one position can produce (15 queens and a king with both
// castlings), so a list of that size always fits where this holds.
constexpr int32_t MAX_POSITION_MOVES = 15 * 27 + 10;

// Whether the position may generate: it is not the last ply and the move
// stack has room for a full list after its start. A generator called
// without room writes an empty list, so the search tests this first and
// treats the node as a leaf. Inline: the search asks at every node.
inline bool move_stack_has_room(const BoardState& ctx, const Position& p) {
    return &p < &ctx.ply[MAX_PLY - 1] &&
           ctx.move_stack + MOVE_STACK_SIZE - p.moves >= MAX_POSITION_MOVES;
}

void generate_moves(BoardState& ctx, Position& p, bool captures_only);
void generate_legal_moves(BoardState& ctx, Position& p);
void make_move(BoardState& ctx, Position& p, const Move& m);
// make_move for a child that only the quiescence search will visit, as will
// all of its own children: the child's key, castling rights, fifty-move
// count and null-move mark are left as they were, since such a child never
// probes the tables, generates castling or scores a draw. Board, pieces,
// material, square sums, en-passant square and pawn key are exact.
void make_capture(BoardState& ctx, Position& p, const Move& m);
void unmake_move(BoardState& ctx, Position& p, const Move& m);
