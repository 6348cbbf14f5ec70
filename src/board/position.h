// Setting up a position from FEN, the attack test and the full key.
#pragma once

#include "board/state.h"
#include "board/types.h"

inline constexpr const char* INITIAL_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// 1 when accepted; 0 when refused (the position is then unusable).
int read_fen(BoardState& ctx, const char* text);
bool square_attacked(const BoardState& ctx, int32_t square, int32_t colour);
// Slot 0 of each side's piece list always holds its king.
inline int32_t king_square(const BoardState& ctx, int32_t colour) {
    return ctx.pieces[colour][0].square;
}
// Sets p's square_sums from the pieces on the board.
void count_square_sums(const BoardState& ctx, Position& p);
HashKey full_key(BoardState& ctx, Position& p);
