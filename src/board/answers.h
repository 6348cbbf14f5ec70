// The squares that answer a check, for the searches that skip the moves
// which plainly leave the king in check before making them.
#pragma once

#include "board/pieces.h"
#include "board/reach.h"
#include "board/state.h"
#include "board/tables.h"

// With the king in check, the squares where a move of another piece must
// land to answer it: the checking piece's own square and, when it slides,
// the squares between it and the king. None for a double check, which only
// the king answers. En passant, which takes a piece off a square it does
// not land on, is left to the caller. Inline: perft and the search call it
// once a node in check, on their hot path.
inline uint64_t check_answers(const BoardState& ctx, int32_t king, int32_t them) {
    const uint64_t all = ctx.occupied[WHITE] | ctx.occupied[BLACK];
    uint64_t answers = 0;
    int32_t checkers = 0;
    const Piece* const end = ctx.pieces[them] + ctx.piece_count[them];
    for (const Piece* pc = ctx.pieces[them]; pc != end; pc++) {
        if (pc->captured) continue;
        const int32_t from = pc->square;
        if ((attack_mask(king - from) & piece_bit[2 * pc->type + them]) == 0) continue;
        uint64_t line = 0;
        if (is_slider[pc->type]) {
            line = squares_between(from, king, ray_toward.at[king - from + DIFFERENCE_OFFSET]);
            if ((line & all) != 0) continue;
        }
        if (++checkers > 1) return 0;
        answers = line | square_bit(from);
    }
    return answers;
}

// Whether the move may answer a check whose answers are those above: the
// king's own moves and en passant always may (they are made and tested).
inline bool may_answer(const Move& m, int32_t king, uint64_t answers) {
    return (answers & square_bit(m.to)) != 0 || m.from == king || (m.flags & FLAG_EN_PASSANT) != 0;
}
