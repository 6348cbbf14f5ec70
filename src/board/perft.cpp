// Move-tree node counts.
#include "board/perft.h"

#include <bit>

#include "board/answers.h"
#include "board/check.h"
#include "board/movegen.h"
#include "board/position.h"
#include "board/reach.h"
#include "board/state.h"
#include "board/tables.h"

static_assert(PERFT_MAX_DEPTH * MAX_POSITION_MOVES <= MOVE_STACK_SIZE);

namespace {

// A piece that alone stands between its king and an enemy slider.
struct Pin {
    int32_t square;
    int32_t step; // from the king toward the slider
};

constexpr int32_t SLIDER_BITS = 8 | 16 | 32; // bishop, rook, queen

// Finds the side to move's pinned pieces; returns how many.
int32_t find_pins(const BoardState& ctx, int32_t king, int32_t them, Pin* pins) {
    int32_t count = 0;
    for (int32_t i = 0; i < ctx.piece_count[them]; i++) {
        const Piece& pc = ctx.pieces[them][i];
        if (pc.captured || pc.type < BISHOP || pc.type > QUEEN) continue;
        const int32_t d = pc.square - king;
        if ((attack_mask(d) & piece_bit[pc.type * 2] & SLIDER_BITS) == 0) continue;
        const int32_t step = attack_step(d);
        int32_t between = -1;
        int32_t t = king + step;
        for (; t != pc.square; t += step) {
            const Piece* on = ctx.board[t].piece;
            if (on == nullptr) continue;
            if (between >= 0 || on->colour == them) break;
            between = t;
        }
        if (t == pc.square && between >= 0) pins[count++] = {between, step};
    }
    return count;
}

// Which of the squares in `targets` the pieces of `them` attack. One pass
// over their pieces answers for every target of the king at once, where an
// attack test per king move would scan them all again each time. The
// occupant of a target itself does not matter; the king still stands on its
// origin, which is on no line through a square it leaps to.
uint64_t attacked_among(const BoardState& ctx, uint64_t targets, int32_t them) {
    const uint64_t all = ctx.occupied[WHITE] | ctx.occupied[BLACK];
    uint64_t attacked = 0;
    const Piece* const end = ctx.pieces[them] + ctx.piece_count[them];
    for (const Piece* pc = ctx.pieces[them]; pc != end; pc++) {
        if (pc->captured) continue;
        const int32_t from = pc->square;
        if (pc->type == PAWN) {
            attacked |= pawn_reach[them].at[from] & targets;
            continue;
        }
        uint64_t reached = piece_reach[pc->type].at[from] & targets & ~attacked;
        if (reached == 0) continue;
        if (!is_slider[pc->type]) {
            attacked |= reached;
            continue;
        }
        for (; reached != 0; reached &= reached - 1) {
            const int32_t to = square_of_bit(std::countr_zero(reached));
            const int32_t k = ray_toward.at[to - from + DIFFERENCE_OFFSET];
            if ((squares_between(from, to, k) & all) == 0) attacked |= square_bit(to);
        }
    }
    return attacked;
}

// Whether the move exposes the king; made and taken back only where the
// quick answer does not hold (en passant). `attacked` holds the king's
// targets that the other side attacks, `answers` (in check) the squares
// that answer the check.
bool exposes_king(BoardState& ctx, Position& p, const Move& m, int32_t king, uint64_t attacked,
                  uint64_t answers, const Pin* pins, int32_t pin_count) {
    const int32_t us = p.side, them = us ^ 1;
    if (m.from == king) {
        // The royal piece leaps, so its origin never shields its target, and
        // a castling rook covers the same line as the king did before.
        return (attacked & square_bit(m.to)) != 0;
    }
    if (m.flags & FLAG_EN_PASSANT) {
        make_move(ctx, p, m);
        const bool exposed = square_attacked(ctx, king, them);
        unmake_move(ctx, p, m);
        return exposed;
    }
    // A move that does not answer the check leaves the king in it. One that
    // does may still be pinned; a pinned piece never answers a check along
    // its own line, which runs from the king away from the checking piece.
    if (p.in_check && (answers & square_bit(m.to)) == 0) return true;
    for (int32_t i = 0; i < pin_count; i++) {
        if (pins[i].square != m.from) continue;
        // A pinned piece may still move along the line of the pin.
        const int32_t d = m.to - king;
        return !((attack_mask(d) & piece_bit[QUEEN * 2]) != 0 && attack_step(d) == pins[i].step);
    }
    return false;
}

// Legal moves of p, counted without making the moves that need no making.
uint64_t count_legal(BoardState& ctx, Position& p) {
    generate_moves(ctx, p, false);
    const int32_t king = king_square(ctx, p.side);
    Pin pins[16];
    const int32_t pin_count = find_pins(ctx, king, p.side ^ 1, pins);
    const uint64_t answers = p.in_check ? check_answers(ctx, king, p.side ^ 1) : 0;
    // The king's leaps and its castling targets.
    const uint64_t castle_targets = p.side == WHITE ? square_bit(SQ_G1) | square_bit(SQ_C1)
                                                    : square_bit(SQ_G8) | square_bit(SQ_C8);
    const uint64_t king_targets =
        (piece_reach[KING].at[king] | (p.castling ? castle_targets : 0)) & ~ctx.occupied[p.side];
    const uint64_t attacked = attacked_among(ctx, king_targets, p.side ^ 1);
    uint64_t nodes = 0;
    const Move* end = (&p)[1].moves;
    for (const Move* m = p.moves; m != end; m++)
        if (!exposes_king(ctx, p, *m, king, attacked, answers, pins, pin_count)) nodes++;
    return nodes;
}

} // namespace

uint64_t perft(BoardState& ctx, Position& p, int32_t depth) {
    if (depth <= 0) return 1;
    if (depth == 1) return count_legal(ctx, p);
    generate_moves(ctx, p, false);
    Position& next = (&p)[1];
    const int32_t s = p.side;
    const Move* end = next.moves;
    uint64_t nodes = 0;
    // In check, the moves that plainly fail to answer it are passed over unmade.
    const int32_t king = king_square(ctx, s);
    const uint64_t answers = p.in_check ? check_answers(ctx, king, s ^ 1) : ~uint64_t(0);
    for (const Move* m = p.moves; m != end; m++) {
        if (!may_answer(*m, king, answers)) continue;
        make_move(ctx, p, *m);
        if (!move_exposes_king(ctx, p, *m)) {
            next.in_check = move_gives_check(ctx, p, *m) ? 1 : 0;
            nodes += perft(ctx, next, depth - 1);
        }
        unmake_move(ctx, p, *m);
    }
    return nodes;
}
