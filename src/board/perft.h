// Move-tree node counts, for checking the move generator and timing it.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;

// Deepest count supported: a full move list fits on the move stack at
// every ply down to it.
constexpr int32_t PERFT_MAX_DEPTH = 18;

// Leaf positions of the legal move tree DEPTH plies below p (1 at depth 0).
// The tree is walked as the search walks it: pseudo-legal moves, each made
// and tested for a king left attacked, then taken back. p.in_check must be
// set; the board is left as it was found.
uint64_t perft(BoardState& ctx, Position& p, int32_t depth);
