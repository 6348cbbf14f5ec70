// Exact attack answers for a move just made. Before the move no piece of the
// mover attacked the other king, and (out of check) no enemy piece attacked
// the mover's king. A move changes attacks only by what it vacates and what
// it occupies, so after an ordinary move only two things can attack a king:
// the moved piece itself, or a slider behind the square it left. Castling,
// en passant (which vacates a second square) and king moves and evasions
// take the full scan. In check, a move of another piece that reaches none of
// the check's answers is illegal; the callers pass such moves over unmade.
#include "board/check.h"

#include "board/pieces.h"
#include "board/position.h"
#include "board/state.h"
#include "board/tables.h"

namespace {

// The first piece on the line from `king` through `through`, or null when the
// line runs off the board first (or `through` is on no line from `king`).
inline const Piece* first_on_line(const BoardState& ctx, int32_t king, int32_t through) {
    const int32_t d = through - king;
    // A queen's reach covers every line.
    if ((attack_mask(d) & piece_bit[2 * QUEEN]) == 0) return nullptr;
    const int32_t step = attack_step(d);
    for (int32_t t = king + step; on_board(t); t += step)
        if (const Piece* pc = ctx.board[t].piece) return pc;
    return nullptr;
}

// Whether the piece attacks the square, with nothing in between when it slides.
inline bool piece_attacks(const BoardState& ctx, const Piece& pc, int32_t square) {
    const int32_t d = square - pc.square;
    if ((attack_mask(d) & piece_bit[2 * pc.type + pc.colour]) == 0) return false;
    if (!is_slider[pc.type]) return true;
    const int32_t step = attack_step(d);
    for (int32_t t = pc.square + step; t != square; t += step)
        if (ctx.board[t].piece != nullptr) return false;
    return true;
}

// Whether a piece of `colour` attacks the king through the square vacated by the move.
inline bool discovered(const BoardState& ctx, int32_t king, int32_t vacated, int32_t colour) {
    const Piece* pc = first_on_line(ctx, king, vacated);
    return pc != nullptr && pc->colour == colour && piece_attacks(ctx, *pc, king);
}

} // namespace

bool move_exposes_king(const BoardState& ctx, const Position& p, const Move& m) {
    const int32_t us = p.side;
    const int32_t king = king_square(ctx, us);
    // In check the move answers it (see check.h): it took the only checking
    // piece or stands in its line, so as out of check only a slider behind
    // the vacated square can attack the king.
    if (king == m.to || (m.flags & FLAG_EN_PASSANT)) return square_attacked(ctx, king, us ^ 1);
    return discovered(ctx, king, m.from, us ^ 1);
}

bool move_gives_check(const BoardState& ctx, const Position& p, const Move& m) {
    const int32_t us = p.side;
    const int32_t king = king_square(ctx, us ^ 1);
    if (m.flags & (FLAG_CASTLING | FLAG_EN_PASSANT)) return square_attacked(ctx, king, us);
    return piece_attacks(ctx, *ctx.board[m.to].piece, king) || discovered(ctx, king, m.from, us);
}
