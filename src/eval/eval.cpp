// Static evaluation: material, pawn structure, piece-square values and the
// two penalties for blocked centre pawns and shut-in rooks.
#include "eval/eval.h"

#include "ethread/context.h"
#include "eval/pawns.h"
#include "eval/tables.h"

namespace {

constexpr int32_t BLOCKED_PAWN_PENALTY = 30;
constexpr int32_t SHUT_IN_ROOK_PENALTY = 30;
constexpr int32_t CENTRE_WING = 1;

bool holds(const EngineContext& ctx, int32_t square, int32_t type, int32_t colour) {
    const Piece* piece = ctx.board[square].piece;
    return piece != nullptr && piece->type == type && piece->colour == colour;
}

// Piece-square sum of one colour's pieces with its penalties.
int32_t colour_score(const EngineContext& ctx, int32_t colour, bool middle_game) {
    const int32_t count = ctx.piece_count[colour];
    if (count == 0) return 0;
    const Piece* list = ctx.pieces[colour];
    const int32_t wing = middle_game ? king_wing[list[0].square] : CENTRE_WING;
    const SquareTable& pawns = pawn_tables[wing][colour];

    int32_t sum = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Piece& piece = list[i];
        if (piece.captured) continue;
        const int32_t sq = piece.square;
        switch (piece.type) {
        case PAWN:
            sum += pawns[sq];
            break;
        case COMMONER:
        case BISHOP: {
            sum += piece_square[piece.type][colour][sq];
            const int32_t step = minor_block_step[colour][sq];
            if (step != 0 && holds(ctx, sq + step, PAWN, colour)) sum -= BLOCKED_PAWN_PENALTY;
            break;
        }
        case KING:
            if (!middle_game) {
                sum += endgame_king[colour][sq];
                break;
            }
            sum += piece_square[KING][colour][sq];
            if (const int32_t step = king_rook_step[colour][sq]; step != 0) {
                // The walk looks past any piece in between, up to the board's edge.
                for (int32_t t = sq + step; on_board(t); t += step)
                    if (holds(ctx, t, ROOK, colour)) sum -= SHUT_IN_ROOK_PENALTY;
            }
            break;
        default: // rook, queen
            sum += piece_square[piece.type][colour][sq];
            break;
        }
    }
    return sum;
}

} // namespace

void init_eval_tables() {
    for (int wing = 0; wing < 3; ++wing) {
        for (int colour = 0; colour < 2; ++colour) {
            SquareTable& table = pawn_tables[wing][colour];
            table = piece_square[PAWN][colour];
            if (wing == CENTRE_WING) continue;
            for (int row = 1; row <= 6; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const int32_t v = pawn_shelter[row][column];
                    if (v == 0) continue;
                    const int rank = colour == WHITE ? row : 7 - row;
                    const int file = wing == 2 ? column : 7 - column;
                    table[make_square(file, rank)] = v;
                }
            }
        }
    }
}

int32_t evaluate(EngineContext& ctx, Position& p) {
    const int32_t base = p.piece_material[0] + p.pawn_material[0] + pawn_score(ctx, p) -
                         p.pawn_material[1] - p.piece_material[1];
    if (base - LAZY_MARGIN >= p.beta) return p.beta;
    if (p.alpha >= base + LAZY_MARGIN) return p.alpha;

    // One phase for both colours, decided by the material of the side not to move.
    const bool middle_game = p.piece_material[1] > PHASE_MATERIAL;
    const int32_t own = colour_score(ctx, p.side, middle_game);
    const int32_t other = colour_score(ctx, p.side ^ 1, middle_game);
    return base + own - other;
}
