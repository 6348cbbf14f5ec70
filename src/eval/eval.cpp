// Static evaluation: material, pawn structure, piece-square values and the
// two penalties for blocked centre pawns and shut-in rooks.
#include "eval/eval.h"

#include "board/state.h"
#include "board/tables.h"
#include "eval/pawns.h"
#include "eval/tables.h"

namespace {

constexpr int32_t BLOCKED_PAWN_PENALTY = 30;
constexpr int32_t SHUT_IN_ROOK_PENALTY = 30;

// The squares where minor_block_step is not 0: d3 and e3 for White, d6 and e6 for Black.
constexpr int32_t BLOCKING_SQUARES[2][2] = {{make_square(3, 2), make_square(4, 2)},
                                            {make_square(3, 5), make_square(4, 5)}};
constexpr uint64_t BLOCKING_BITS[2] = {
    square_bit(BLOCKING_SQUARES[0][0]) | square_bit(BLOCKING_SQUARES[0][1]),
    square_bit(BLOCKING_SQUARES[1][0]) | square_bit(BLOCKING_SQUARES[1][1])};

bool holds(const BoardState& ctx, int32_t square, int32_t type, int32_t colour) {
    const Piece* piece = ctx.board[square].piece;
    return piece != nullptr && piece->type == type && piece->colour == colour;
}

// Piece-square sum of one colour's pieces with its penalties. The sums over
// pawns and pieces come with the position (made moves keep them up to date
// from square_weights, without the captured pieces), so only the king, whose
// value depends on the phase, is looked up here.
__attribute__((always_inline)) inline int32_t colour_score(const BoardState& ctx, const Position& p,
                                                           int32_t colour, bool middle_game) {
    const int32_t count = ctx.piece_count[colour];
    if (count == 0) return 0;
    const Piece& king = ctx.pieces[colour][0]; // slot 0 always holds the king
    const KingSquare& at = king_squares[middle_game][colour][king.square];
    int32_t sum = p.square_sums[colour][at.wing] + p.square_sums[colour][PIECE_CHANNEL];
    // A king taken in the quiescence search counts nothing.
    if (king.type == KING && !king.captured) sum += at.value;

    // An N piece or bishop in front of its own centre pawn. Only the two cells
    // of the minor_block_step table can hold one, so they are looked at
    // directly, and only when the colour's occupancy set has a piece on one
    // (which saves the cells' loads in most positions).
    if ((ctx.occupied[colour] & BLOCKING_BITS[colour]) != 0) {
        for (const int32_t sq : BLOCKING_SQUARES[colour]) {
            const Piece* piece = ctx.board[sq].piece;
            if (piece == nullptr || piece->colour != colour) continue;
            if (piece->type != COMMONER && piece->type != BISHOP) continue;
            if (holds(ctx, sq + minor_block_step[colour][sq], PAWN, colour))
                sum -= BLOCKED_PAWN_PENALTY;
        }
    }

    // The walk looks past any piece in between, up to the board's edge.
    if (const int32_t step = at.rook_step; step != 0 && !king.captured) {
        for (int32_t t = king.square + step; on_board(t); t += step)
            if (holds(ctx, t, ROOK, colour)) sum -= SHUT_IN_ROOK_PENALTY;
    }
    return sum;
}

} // namespace

int32_t evaluate_position(const BoardState& ctx, PawnHashTable& pawns, const Position& p,
                          int32_t material) {
    const int32_t base = material + pawn_score(ctx, pawns, p);
    if (base - LAZY_MARGIN >= p.beta) return p.beta;
    if (p.alpha >= base + LAZY_MARGIN) return p.alpha;

    // One phase for both colours, decided by the material of the side not to move.
    const bool middle_game = p.piece_material[1] > PHASE_MATERIAL;
    const int32_t own = colour_score(ctx, p, p.side, middle_game);
    const int32_t other = colour_score(ctx, p, p.side ^ 1, middle_game);
    return base + own - other;
}
