// Coordinate and algebraic move text.
#include "board/notation.h"

#include <cstdio>

#include "board/movegen.h"
#include "board/position.h"
#include "board/state.h"

// A square holds its file in the low four bits and its rank above them: 20 is file 4, rank 1, so
// e2. The buffer needs room for six characters, the closing zero included.
void move_to_text(const Move& m, char* buffer) {
    static constexpr char promotion_letters[] = "pnbrqk";
    const int32_t p = m.flags & FLAG_PROMOTION_MASK;
    buffer[0] = char('a' + (m.from & 15));
    buffer[1] = char('1' + (m.from >> 4));
    buffer[2] = char('a' + (m.to & 15));
    buffer[3] = char('1' + (m.to >> 4));
    if (p != 0 && p < 6) {
        buffer[4] = promotion_letters[p];
        buffer[5] = 0;
    } else {
        buffer[4] = 0;
    }
}

// The moves of p must already be listed from p.moves up to next.moves, with the board standing at
// p. The type is read before m is made, so a promotion still counts as a pawn move. The board is
// restored at the end, but the ply after p is overwritten.
void prepare_san(BoardState& ctx, Position& p, const Move& m, SanInfo& info) {
    Position& next = (&p)[1];
    const int32_t s = p.side;
    info.type = ctx.board[m.from].piece->type;
    info.from = m.from;
    info.to = m.to;
    info.flags = m.flags;
    info.san_flags = 0;

    // Rivals: other pieces of the same type that can legally reach the target.
    bool rival = false;
    const Move* end = next.moves;
    for (const Move* q = p.moves; q != end; q++) {
        // The test of the origin passes over m itself and the same pawn's other promotions.
        if (q->to != m.to || q->from == m.from) continue;
        const Piece* other = ctx.board[q->from].piece;
        if (other == nullptr || other->type != info.type) continue;
        make_move(ctx, p, *q);
        const bool illegal = square_attacked(ctx, king_square(ctx, s), s ^ 1);
        unmake_move(ctx, p, *q);
        if (illegal) continue;
        rival = true;
        // A rival on the same rank calls for the file letter, one on the same file for the rank
        // digit: rooks on a1 and f1 give Rad1, rooks on a1 and a5 give R1a3.
        if ((q->from >> 4) == (m.from >> 4)) info.san_flags |= SAN_FILE;
        if ((q->from & 15) == (m.from & 15)) info.san_flags |= SAN_RANK;
    }
    if (rival && (info.san_flags & (SAN_FILE | SAN_RANK)) == 0) info.san_flags |= SAN_FILE;

    // Check and mate.
    make_move(ctx, p, m);
    if (square_attacked(ctx, king_square(ctx, s ^ 1), s)) {
        info.san_flags |= SAN_CHECK;
        // make_move does not set this mark, and the generator reads it to leave out castling.
        next.in_check = 1;
        // Too deep to list the replies: the check mark stays without mate.
        if (move_stack_has_room(ctx, next)) {
            // The replies go after p's own list, which ends at next.moves. Without room the
            // generator would write an empty list, and that would read as mate here.
            generate_legal_moves(ctx, next);
            if (next.moves == (&next)[1].moves) info.san_flags |= SAN_MATE;
        }
    }
    unmake_move(ctx, p, m);
}

// Works from info alone, without the board. The longest text, such as Qa1xb2#, takes eight
// characters with the closing zero.
void write_san(const SanInfo& info, char* buffer) {
    static constexpr char letters[] = "PNBRQK";
    char* out = buffer;
    if (info.flags & FLAG_CASTLING) {
        const char* text = (info.to == SQ_G1 || info.to == SQ_G8) ? "O-O" : "O-O-O";
        while (*text) *out++ = *text++;
    } else {
        const char to_file = char('a' + (info.to & 15)), to_rank = char('1' + (info.to >> 4));
        const bool capture = (info.flags & FLAG_CAPTURE) != 0;
        // A pawn shows its origin file in any case (e4, exd5), so the rival marks are not
        // consulted for it.
        if (info.type == PAWN) {
            *out++ = char('a' + (info.from & 15));
            if (capture) {
                *out++ = 'x';
                *out++ = to_file;
            }
            *out++ = to_rank;
        } else {
            *out++ = letters[info.type];
            if (info.san_flags & SAN_FILE) *out++ = char('a' + (info.from & 15));
            if (info.san_flags & SAN_RANK) *out++ = char('1' + (info.from >> 4));
            if (capture) *out++ = 'x';
            *out++ = to_file;
            *out++ = to_rank;
        }
        const int32_t p = info.flags & FLAG_PROMOTION_MASK;
        if (p != 0 && p < 6) {
            *out++ = '=';
            *out++ = letters[p];
        }
    }
    // Mate is tested first because its mark is set on top of the check mark.
    if (info.san_flags & SAN_MATE)
        *out++ = '#';
    else if (info.san_flags & SAN_CHECK)
        *out++ = '+';
    *out = 0;
}

void move_to_san(BoardState& ctx, Position& p, const Move& m, char* buffer) {
    SanInfo info;
    prepare_san(ctx, p, m, info);
    write_san(info, buffer);
}
