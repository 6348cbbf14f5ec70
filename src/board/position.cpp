// Setting up a position from FEN text, the attack test and the full key.
#include "board/position.h"

#include <cstring>

#include "board/letters.h"
#include "board/movegen.h"
#include "board/pieces.h"
#include "board/state.h"
#include "board/tables.h"
#include "platform/decimal.h"

bool square_attacked(const BoardState& ctx, int32_t square, int32_t colour) {
    const Piece* pc = ctx.pieces[colour];
    const Piece* const end = pc + ctx.piece_count[colour];
    // Pointer-sized indices keep the probe free of sign extensions.
    const int32_t* const mask = attack_mask_table.data() + DIFFERENCE_OFFSET;
    const int32_t* const bits = piece_bit + colour;
    const intptr_t target = square;
    for (; pc != end; pc++) {
        const intptr_t from = pc->square;
        const intptr_t type = pc->type;
        // Most pieces fail the table probe; a captured piece is rare, so it
        // is tested only after the probe matched.
        if ((mask[target - from] & bits[2 * type]) == 0 || pc->captured) continue;
        if (!is_slider[type]) return true;
        const intptr_t step = attack_step_table[target - from + DIFFERENCE_OFFSET];
        // The target is tested before the blocker, so whatever stands on
        // the target itself does not matter.
        for (intptr_t t = from + step;; t += step) {
            if (t == target) return true;
            if (ctx.board[t].piece != nullptr) break;
        }
    }
    return false;
}

void count_square_sums(const BoardState& ctx, Position& p) {
    for (int32_t c = 0; c < 2; c++) {
        for (int32_t k = 0; k < WEIGHT_CHANNELS; k++) p.square_sums[c][k] = 0;
        for (int32_t i = 0; i < ctx.piece_count[c]; i++) {
            const Piece& pc = ctx.pieces[c][i];
            if (pc.captured) continue;
            for (int32_t k = 0; k < WEIGHT_CHANNELS; k++)
                p.square_sums[c][k] += square_weights[pc.type][c][pc.square].w[k];
        }
    }
}

HashKey full_key(BoardState& ctx, Position& p) {
    HashKey k = p.key ^ castle_keys[p.castling];
    if (p.ep_square != -1) {
        generate_legal_moves(ctx, p);
        for (const Move* m = p.moves; m != (&p)[1].moves; m++) {
            if (m->flags & FLAG_EN_PASSANT) {
                k ^= ep_keys[p.ep_square & 15];
                break;
            }
        }
    }
    return k;
}

namespace {

// A position read from FEN before it is committed to the engine's board.
// Cells hold colour * 16 + slot, or -1 when empty.
struct FenScratch {
    Piece pieces[2][16];
    int32_t count[2];
    int8_t cell[128];
    int32_t material[2];
    int32_t pawns[2];
    int32_t kings[2];
    int32_t side;
    int32_t castling;
    int32_t ep_square;
    int32_t fifty;
    int32_t start_move_number;
    HashKey key;
    HashKey pawn_key;
};

const Piece* scratch_piece(const FenScratch& s, int32_t square) {
    const int32_t c = s.cell[square];
    return c < 0 ? nullptr : &s.pieces[c >> 4][c & 15];
}

bool scratch_has(const FenScratch& s, int32_t square, int32_t type, int32_t colour) {
    const Piece* pc = scratch_piece(s, square);
    return pc != nullptr && pc->type == type && pc->colour == colour;
}

// Reads decimal digits; no digits read as 0. Large numbers stop growing
// instead of overflowing.
int32_t read_number(const char*& t) {
    int64_t n = 0;
    t = read_decimal(t, 100000000, n);
    return int32_t(n);
}

constexpr int32_t MOST_HALF_MOVES = 150;

bool parse_fen(FenScratch& s, const char* t) {
    static constexpr char letters[] = "PNBRQKpnbrqk";
    int32_t rank = 7, file = 0;

    // Piece placement, up to the first blank: exactly eight ranks of
    // exactly eight squares each.
    for (;; t++) {
        const char ch = *t;
        if (ch == ' ') break;
        if (ch == '/') {
            if (file != 8 || rank == 0) return false;
            rank--;
            file = 0;
            continue;
        }
        if (ch >= '1' && ch <= '8') {
            file += ch - '0';
            if (file > 8) return false;
            continue;
        }
        const char letter = read_piece_letter(ch);
        const char* at = letter != 0 ? strchr(letters, letter) : nullptr;
        if (at == nullptr) return false;
        const int32_t index = int32_t(at - letters);
        const int32_t type = index % 6, colour = index / 6;
        if (type == PAWN && (rank == 7 || rank == 0)) return false;
        if (type == KING) s.kings[colour]++;
        if (s.count[colour] >= 16 || file > 7) return false;
        int32_t n = s.count[colour]++;
        if (type == KING && n > 0) {
            // The king always lives in slot 0.
            s.pieces[colour][n] = s.pieces[colour][0];
            s.cell[s.pieces[colour][n].square] = int8_t(colour * 16 + n);
            n = 0;
        }
        const int32_t sq = rank * 16 + file;
        s.pieces[colour][n] = {type, colour, 0, sq, piece_value[type]};
        s.material[colour] += material_value[type];
        s.pawns[colour] += pawn_value[type];
        s.cell[sq] = int8_t(colour * 16 + n);
        s.key ^= piece_keys[type][colour][sq];
        if (type == PAWN) s.pawn_key ^= piece_keys[type][colour][sq];
        file++;
    }
    if (rank != 0 || file != 8) return false;
    if (s.kings[WHITE] != 1 || s.kings[BLACK] != 1) return false;
    t++;

    // Side to move.
    if (*t == 'w') {
        s.side = WHITE;
    } else if (*t == 'b') {
        s.side = BLACK;
        s.key ^= SIDE_KEY;
    } else {
        return false;
    }
    t++;
    if (*t++ != ' ') return false;

    // Castling rights, then those the board cannot support are dropped.
    s.castling = 0;
    if (*t == '-') {
        t++;
        if (*t != ' ') return false;
    } else {
        for (; *t != ' '; t++) {
            switch (*t) {
            case 'K':
                s.castling |= CASTLE_WHITE_KING;
                break;
            case 'Q':
                s.castling |= CASTLE_WHITE_QUEEN;
                break;
            case 'k':
                s.castling |= CASTLE_BLACK_KING;
                break;
            case 'q':
                s.castling |= CASTLE_BLACK_QUEEN;
                break;
            default:
                return false;
            }
        }
        if (!scratch_has(s, SQ_E1, KING, WHITE))
            s.castling &= ~(CASTLE_WHITE_KING | CASTLE_WHITE_QUEEN);
        if (!scratch_has(s, SQ_A1, ROOK, WHITE)) s.castling &= ~CASTLE_WHITE_QUEEN;
        if (!scratch_has(s, SQ_H1, ROOK, WHITE)) s.castling &= ~CASTLE_WHITE_KING;
        if (!scratch_has(s, SQ_E8, KING, BLACK))
            s.castling &= ~(CASTLE_BLACK_KING | CASTLE_BLACK_QUEEN);
        if (!scratch_has(s, SQ_A8, ROOK, BLACK)) s.castling &= ~CASTLE_BLACK_QUEEN;
        if (!scratch_has(s, SQ_H8, ROOK, BLACK)) s.castling &= ~CASTLE_BLACK_KING;
    }
    t++;

    // En passant: kept only when a pawn of the side not to move stands
    // behind the square.
    s.ep_square = -1;
    if (*t == '-') {
        t++;
    } else if (*t >= 'a' && *t <= 'h') {
        if (t[1] < '1' || t[1] > '8') return false;
        const int32_t sq = make_square(t[0] - 'a', t[1] - '1');
        const int32_t wanted_rank = s.side == WHITE ? 5 : 2;
        const int32_t behind = s.side == WHITE ? sq - 16 : sq + 16;
        if ((sq >> 4) == wanted_rank && scratch_has(s, behind, PAWN, s.side ^ 1)) s.ep_square = sq;
        t += 2;
    } else {
        return false;
    }
    if (*t++ != ' ') return false;

    // Half-move counter and full-move number. No game goes on for more than
    // 150 half-moves without a capture or a pawn move (a draw is claimed at
    // 100, and is due by rule at 150): a larger counter is no position's.
    s.fifty = read_number(t);
    if (s.fifty > MOST_HALF_MOVES) return false;
    if (*t++ != ' ') return false;
    s.start_move_number = read_number(t);
    if (s.start_move_number <= 0) return false;
    while (*t == ' ') t++;
    return *t == 0;
}

// Whether a piece of the given colour attacks the square on the scratch
// board: the board's own attack test, over cells instead of the board.
bool scratch_attacked(const FenScratch& s, int32_t square, int32_t colour) {
    for (int32_t i = 0; i < s.count[colour]; i++) {
        const Piece& pc = s.pieces[colour][i];
        const int32_t d = square - pc.square;
        if ((attack_mask(d) & piece_bit[pc.type * 2 + colour]) == 0) continue;
        if (!is_slider[pc.type]) return true;
        const int32_t step = attack_step(d);
        for (int32_t t = pc.square + step;; t += step) {
            if (t == square) return true;
            if (s.cell[t] >= 0) break;
        }
    }
    return false;
}

} // namespace

int read_fen(BoardState& ctx, const char* text) {
    // Longer text than the record can hold is refused, and nothing is
    // committed unless the whole text is accepted.
    if (strnlen(text, FEN_SIZE) >= size_t(FEN_SIZE)) return 0;
    FenScratch s{};
    memset(s.cell, -1, sizeof s.cell);
    if (!parse_fen(s, text)) return 0;
    // The side to move could capture the other royal piece: no game reaches
    // such a position, and play from it would lose a king.
    if (scratch_attacked(s, s.pieces[s.side ^ 1][0].square, s.side)) return 0;

    memcpy(ctx.game.start_fen, text, strlen(text) + 1);
    memcpy(ctx.pieces, s.pieces, sizeof ctx.pieces);
    ctx.piece_count[WHITE] = s.count[WHITE];
    ctx.piece_count[BLACK] = s.count[BLACK];
    ctx.occupied[WHITE] = ctx.occupied[BLACK] = 0;
    for (int32_t sq = 0; sq < 128; sq++) {
        const int32_t c = s.cell[sq];
        ctx.board[sq].piece = c < 0 ? nullptr : &ctx.pieces[c >> 4][c & 15];
        if (c >= 0) ctx.occupied[c >> 4] |= square_bit(sq);
    }
    Position& p = ctx.ply[0];
    p.side = s.side;
    p.ep_square = s.ep_square;
    p.castling = s.castling;
    p.fifty = s.fifty;
    p.piece_material[0] = s.material[s.side];
    p.piece_material[1] = s.material[s.side ^ 1];
    p.pawn_material[0] = s.pawns[s.side];
    p.pawn_material[1] = s.pawns[s.side ^ 1];
    p.key = s.key;
    p.pawn_key = s.pawn_key;
    count_square_sums(ctx, p);
    ctx.game.start_move_number = s.start_move_number;

    ctx.game.move_count = 0;
    p.moves = ctx.move_stack;
    p.null_move = 0;
    p.in_check = square_attacked(ctx, king_square(ctx, p.side), p.side ^ 1) ? 1 : 0;
    for (int32_t i = 1; i < MAX_PLY; i++) ctx.ply[i].side = p.side ^ (i & 1);
    ctx.game.keys[0] = p.key;
    ctx.game.full_keys[0] = full_key(ctx, p);
    return 1;
}
