// Static evaluation, from the side to move's point of view.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;
struct PawnHashTable;

constexpr int32_t PHASE_MATERIAL = 1420;
constexpr int32_t LAZY_MARGIN = 300;

// The evaluation's first test, on the material alone (from the side to move's
// point of view) and the two sides' pawn material: true when the score is at
// least beta whatever the rest adds, so that evaluate returns beta at once.
// The pawn-structure score is at most 12 a pawn either way, which an eighth of
// the pawn material bounds.
inline bool material_reaches_beta(int32_t material, int32_t pawn_material, int32_t beta) {
    return material - LAZY_MARGIN - pawn_material / 8 >= beta;
}

// The evaluation past the material tests, with that material.
int32_t evaluate_position(const BoardState& ctx, PawnHashTable& pawns, const Position& p,
                          int32_t material);

// Returns a bound itself when the score is known to lie beyond it. The tests
// on the material alone are inline, so that the calls they end cost no call.
inline int32_t evaluate(const BoardState& ctx, PawnHashTable& pawns, const Position& p) {
    const int32_t material =
        p.piece_material[0] + p.pawn_material[0] - p.pawn_material[1] - p.piece_material[1];
    // When material alone decides the early exit whatever the pawn-structure
    // score is, the answer is the same bound without a look at the pawn hash.
    const int32_t pawn_material = p.pawn_material[0] + p.pawn_material[1];
    if (material_reaches_beta(material, pawn_material, p.beta)) return p.beta;
    if (p.alpha >= material + LAZY_MARGIN + pawn_material / 8) return p.alpha;
    return evaluate_position(ctx, pawns, p, material);
}
