// FEN text: read it; for a position that is accepted, generate the legal
// moves and, for each, write its coordinate and algebraic text, read both
// back (they must give the same move), make it, look one ply further and
// take it back. The board must agree with its keys and material after every
// move and be exactly as before after every take-back.
#include <cstdint>
#include <cstring>

#include "board/game.h"
#include "board/letters.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/tables.h"
#include "book/book_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::check;

// What make and take-back must restore.
struct Snapshot {
    Piece pieces[2][16];
    int32_t piece_count[2];
    BoardSquare board[128];
    int32_t side, ep_square, castling, fifty;
    int32_t piece_material[2], pawn_material[2];
    HashKey key, pawn_key;

    // Compared byte by byte: the padding is cleared first.
    explicit Snapshot(const EngineContext& ctx) {
        memset(static_cast<void*>(this), 0, sizeof *this);
        memcpy(pieces, ctx.pieces, sizeof pieces);
        memcpy(piece_count, ctx.piece_count, sizeof piece_count);
        memcpy(board, ctx.board, sizeof board);
        const Position& p = ctx.ply[0];
        side = p.side;
        ep_square = p.ep_square;
        castling = p.castling;
        fifty = p.fifty;
        memcpy(piece_material, p.piece_material, sizeof piece_material);
        memcpy(pawn_material, p.pawn_material, sizeof pawn_material);
        key = p.key;
        pawn_key = p.pawn_key;
    }
    bool operator==(const Snapshot& o) const { return memcmp(this, &o, sizeof o) == 0; }
};

// The board of ply n counted afresh: every piece on its cell, the keys and
// the material as the incremental updates must have left them.
void check_board(const EngineContext& ctx, const Position& p) {
    HashKey key = {0, 0}, pawn_key = {0, 0};
    int32_t material[2] = {0, 0}, pawns[2] = {0, 0};
    int32_t in_play = 0;
    for (int32_t c = 0; c < 2; c++) {
        for (int32_t i = 0; i < ctx.piece_count[c]; i++) {
            const Piece& pc = ctx.pieces[c][i];
            if (pc.captured) continue;
            check(pc.colour == c, "piece in the other side's list");
            check(on_board(pc.square) && ctx.board[pc.square].piece == &pc,
                  "piece list and board disagree");
            check(pc.value == piece_value[pc.type], "piece value");
            in_play++;
            key ^= piece_keys[pc.type][c][pc.square];
            if (pc.type == PAWN) pawn_key ^= piece_keys[PAWN][c][pc.square];
            material[c] += material_value[pc.type];
            pawns[c] += pawn_value[pc.type];
        }
        check(ctx.pieces[c][0].type == KING && !ctx.pieces[c][0].captured, "king not in slot 0");
    }
    int32_t occupied = 0;
    for (int32_t sq = 0; sq < 128; sq++)
        if (ctx.board[sq].piece) occupied++;
    check(occupied == in_play, "a cell holds a piece that is not in play");
    if (p.side == BLACK) key ^= SIDE_KEY;
    check(key == p.key, "hash key");
    check(pawn_key == p.pawn_key, "pawn key");
    check(material[p.side] == p.piece_material[0] && material[p.side ^ 1] == p.piece_material[1],
          "piece material");
    check(pawns[p.side] == p.pawn_material[0] && pawns[p.side ^ 1] == p.pawn_material[1],
          "pawn material");
}

// The board field of a taken FEN, read square by square from a8 to h1, must
// be exactly eight ranks of exactly eight squares and name the piece (or
// the empty square) that the board now holds on each; the side field must
// name the side to move.
void check_reads_back(const EngineContext& ctx, const char* fen) {
    static constexpr char letters[] = "PNBRQKpnbrqk";
    int32_t rank = 7, file = 0;
    const char* t = fen;
    for (; *t != ' '; t++) {
        if (*t == '/') {
            check(file == 8 && rank > 0, "a rank of the taken board is not eight squares");
            rank--;
            file = 0;
            continue;
        }
        int32_t empty = *t >= '1' && *t <= '8' ? *t - '0' : 0;
        const char* letter = empty ? nullptr : strchr(letters, read_piece_letter(*t));
        check(empty || (*t && letter), "the taken board holds a character of no square");
        for (int32_t n = empty ? empty : 1; n > 0; n--, file++) {
            check(file < 8, "a rank of the taken board is longer than eight squares");
            const Piece* pc = ctx.board[rank * 16 + file].piece;
            if (empty) {
                check(pc == nullptr, "the board holds a piece on a square the FEN leaves empty");
            } else {
                const int32_t index = int32_t(letter - letters);
                check(pc && pc->type == index % 6 && pc->colour == index / 6,
                      "the board holds another piece than the FEN names");
            }
        }
    }
    check(rank == 0 && file == 8, "the taken board is not eight ranks of eight squares");
    check(ctx.ply[0].side == (t[1] == 'b' ? BLACK : WHITE), "side to move");
}

// Every move of ply 1 (legal or not) made and taken back.
void look_one_ply_further(EngineContext& ctx) {
    Position& p = ctx.ply[1];
    check(move_stack_has_room(ctx, p), "no room at ply 1");
    full_key(ctx, p);
    generate_moves(ctx, p, false);
    const Move* end = ctx.ply[2].moves;
    for (const Move* m = p.moves; m != end; m++) {
        check(ctx.board[m->from].piece && ctx.board[m->from].piece->colour == p.side,
              "move of a piece the side does not have");
        make_move(ctx, p, *m);
        check_board(ctx, ctx.ply[2]);
        unmake_move(ctx, p, *m);
    }
    generate_moves(ctx, p, true);
    for (const Move* m = p.moves; m != ctx.ply[2].moves; m++)
        check((m->flags & FLAG_CAPTURE) || (m->flags & FLAG_PROMOTION_MASK),
              "quiet move in the capture list");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineContext& ctx = board_context();
    fuzz::Text<2 * FEN_SIZE> fen(data, size);
    if (read_fen(ctx, fen.text) != 1) return 0;
    // A position whose side not to move is in check is refused, so no
    // move can take a king.
    const int32_t side = ctx.ply[0].side;
    check(!square_attacked(ctx, king_square(ctx, side ^ 1), side), "a king can be taken");
    check_board(ctx, ctx.ply[0]);
    check_reads_back(ctx, fen.text);
    const Snapshot start(ctx);

    generate_legal_moves(ctx, ctx.ply[0]);
    Move legal[MAX_POSITION_MOVES];
    const int32_t count = int32_t(ctx.ply[1].moves - ctx.ply[0].moves);
    check(count >= 0 && count <= MAX_POSITION_MOVES, "move list size");
    memcpy(legal, ctx.ply[0].moves, sizeof(Move) * size_t(count));

    for (int32_t i = 0; i < count; i++) {
        const Move& m = legal[i];
        // The algebraic text reads back as this move.
        char san[SAN_TEXT_SIZE];
        move_to_san(ctx, ctx.ply[0], m, san);
        const Move* read = find_book_move(ctx, san);
        check(read && fuzz::same_move(*read, m), "algebraic text does not read back as its move");

        make_move(ctx, ctx.ply[0], m);
        check(!square_attacked(ctx, king_square(ctx, side), side ^ 1),
              "legal move leaves king attacked");
        check_board(ctx, ctx.ply[1]);
        look_one_ply_further(ctx);
        unmake_move(ctx, ctx.ply[0], m);
        check(Snapshot(ctx) == start, "make and take-back do not restore the board");
    }

    // The coordinate text plays this move as a game move; taking it back
    // gives the position that was read.
    for (int32_t i = 0; i < count; i++) {
        char text[MOVE_TEXT_SIZE];
        move_to_text(legal[i], text);
        check(play_move_text(ctx, text) == 1, "coordinate text of a legal move refused");
        check(ctx.game.move_count == 1 && fuzz::same_move(ctx.game.moves[0], legal[i]),
              "coordinate text plays another move");
        check_board(ctx, ctx.ply[0]);
        take_back_move(ctx);
        check(ctx.game.move_count == 0 && Snapshot(ctx) == start,
              "take-back does not restore the position");
    }
    return 0;
}
