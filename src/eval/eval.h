// Static evaluation, from the side to move's point of view.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;

constexpr int32_t PHASE_MATERIAL = 1420;
constexpr int32_t LAZY_MARGIN = 300;

int32_t evaluate(const BoardState& ctx, const Position& p);

// The evaluation's first test, on the material alone (from the side to move's
// point of view) and the two sides' pawn material: true when the score is at
// least beta whatever the rest adds, so that evaluate returns beta at once.
// The pawn-structure score is at most 12 a pawn either way, which an eighth of
// the pawn material bounds.
inline bool material_reaches_beta(int32_t material, int32_t pawn_material, int32_t beta) {
    return material - LAZY_MARGIN - pawn_material / 8 >= beta;
}
