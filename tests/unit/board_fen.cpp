// Reading positions from FEN text.
#include <cstring>
#include <string>

#include "board_fixture.h"

namespace {

std::string slot_text(const EngineContext& ctx, int colour) {
    static constexpr char letters[] = "PNBRQK";
    std::string out;
    for (int i = 0; i < ctx.piece_count[colour]; i++) {
        const Piece& pc = ctx.pieces[colour][i];
        if (!out.empty()) out += ' ';
        out += letters[pc.type];
        out += char('a' + (pc.square & 15));
        out += char('1' + (pc.square >> 4));
    }
    return out;
}

TEST(ReadFen, InitialPosition) {
    EngineContext& ctx = load(INITIAL_FEN);
    // The king is swapped into slot 0; the piece it displaced goes last.
    EXPECT_EQ(slot_text(ctx, WHITE),
              "Ke1 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Ra1 Nb1 Bc1 Qd1 Pa2 Bf1 Ng1 Rh1");
    EXPECT_EQ(slot_text(ctx, BLACK),
              "Ke8 Nb8 Bc8 Qd8 Ra8 Bf8 Ng8 Rh8 Pa7 Pb7 Pc7 Pd7 Pe7 Pf7 Pg7 Ph7");
    const Position& p = ctx.ply[0];
    EXPECT_EQ(p.piece_material[0], 3330);
    EXPECT_EQ(p.piece_material[1], 3330);
    EXPECT_EQ(p.pawn_material[0], 800);
    EXPECT_EQ(p.pawn_material[1], 800);
    EXPECT_EQ(p.castling, 15);
    EXPECT_EQ(p.ep_square, -1);
    EXPECT_EQ(p.in_check, 0);
    EXPECT_EQ(p.side, WHITE);
    EXPECT_EQ(ctx.ply[7].side, BLACK);
    EXPECT_EQ(ctx.ply[8].side, WHITE);
    EXPECT_EQ(p.moves, ctx.move_stack);
    EXPECT_EQ(ctx.game.move_count, 0);
    EXPECT_EQ(ctx.game.start_move_number, 1);
    EXPECT_STREQ(ctx.game.start_fen, INITIAL_FEN);
    EXPECT_TRUE(ctx.game.keys[0] == p.key);
    EXPECT_TRUE(ctx.game.full_keys[0] == (p.key ^ castle_keys[15]));
    EXPECT_EQ(ctx.board[sq("e1")].piece, &ctx.pieces[WHITE][0]);
    EXPECT_EQ(ctx.board[sq("a2")].piece, &ctx.pieces[WHITE][12]);
}

TEST(ReadFen, SideToMoveEntersTheKey) {
    EngineContext& ctx = load("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const HashKey white = ctx.ply[0].key, white_pawns = ctx.ply[0].pawn_key;
    load("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1");
    EXPECT_TRUE(ctx.ply[0].key == (white ^ SIDE_KEY));
    EXPECT_TRUE(ctx.ply[0].pawn_key == white_pawns);
    EXPECT_TRUE(white_pawns == piece_keys[PAWN][WHITE][sq("e2")]);
}

TEST(ReadFen, CastlingRightsDroppedWithoutTheirPieces) {
    struct Case {
        const char* fen;
        int32_t castling;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", 14}, // no rook on h1
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 15},
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", 12}, // king off e1
        {"1r2k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 7}, // no rook on a8
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", 9},
        {"8/8/8/8/8/8/8/k3K3 w - - 0 1", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0},     // "-" is not tested
        {"r3k2n/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 11}, // an N on h8 is no rook
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        EXPECT_EQ(ctx.ply[0].castling, c.castling) << c.fen;
    }
}

TEST(ReadFen, EnPassantKeptOnlyWithTheDoubleStepper) {
    struct Case {
        const char* fen;
        int32_t ep;
    } cases[] = {
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", sq("d6")},
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", sq("e3")},
        {"4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1", -1}, // wrong rank for White to move
        {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1", -1},   // no black pawn on e5
        {"4k3/8/8/4P3/8/8/8/4K3 w - e6 0 1", -1}, // own pawn on e5
        // Stored even when no pawn can take: only the full key tells.
        {"4k3/8/8/4p3/8/8/8/4K3 w - e6 0 1", sq("e6")},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        EXPECT_EQ(ctx.ply[0].ep_square, c.ep) << c.fen;
    }
}

TEST(ReadFen, FullKeyCountsOnlyATakeableEnPassant) {
    EngineContext& ctx = load("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    EXPECT_TRUE(ctx.game.full_keys[0] == (ctx.ply[0].key ^ castle_keys[0] ^ ep_keys[3]));
    load("4k3/8/8/4p3/8/8/8/4K3 w - e6 0 1");
    EXPECT_TRUE(ctx.game.full_keys[0] == (ctx.ply[0].key ^ castle_keys[0]));
    // The capture would leave the white king attacked along the fifth rank.
    load("8/8/8/K2pP2r/8/8/8/6k1 w - d6 0 1");
    EXPECT_EQ(ctx.ply[0].ep_square, sq("d6"));
    EXPECT_TRUE(ctx.game.full_keys[0] == (ctx.ply[0].key ^ castle_keys[0]));
}

TEST(ReadFen, Refusals) {
    const char* refused[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",            // placement only
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w",          // side only
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", // no full-move number
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0",   // move number 0
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 x", // text after
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1x",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0  1", // two blanks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",  // side letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR W KQkq - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1", // castling letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w -K - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e 0 1", // ep without rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i6 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6x 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1", // counter not a number
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                           // pawn on the eighth rank
        "4k3/8/8/8/8/8/8/p3K3 w - - 0 1",                           // pawn on the first rank
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                           // two white kings
        "8/8/8/8/8/8/8/4K3 w - - 0 1",                              // no black king
        "4k3/8/8/8/8/8/8/8 w - - 0 1",                              // no white king
        "4k3/8/8/8/8/8/8/4K3w - - 0 1",
        "4k3/8/8/8/8/8/8/4x3 w - - 0 1", // not a piece letter
        "4k3/8/8/8/8/8/8/4K0 w - - 0 1", // digit 0
        "4k3/8/8/8/8/8/8/4K9 w - - 0 1", // digit 9
        "4k3/8/8/8/8/8/8/44K w - - 0 1", // piece past the h-file
        // The board is exactly eight ranks of exactly eight squares.
        "4k3/8/8/8/8/8/8/4K3/N7 w - - 0 1", // a ninth rank
        "4k3/8/8/8/8/8/8/4K3/8 b - - 0 1",
        "4k3/8/8/8/8/8/8/4K3/ b - - 0 1", // a trailing slash
        "/4k3/8/8/8/8/8/8/4K3 b - - 0 1", // a leading one
        "4k3/8/8/8/8/8/4K3 w - - 0 1",    // seven ranks
        "4k3/8/8/8/8/8//8/4K3 w - - 0 1", // an empty rank
        "4k3/8/8/8/8/8/8/4K2 w - - 0 1",  // a rank of seven squares
        "4k3/8/8/8/8/8/8/4K4 w - - 0 1",  // of nine, ending in a digit
        "4k3/8/8/8/4/8/8/4K3 w - - 0 1",  // of four empty squares
        "3k/8/8/8/8/8/8/4K3 b - - 0 1",   // a short first rank
        "4k3/8/8/8/8/8/8/4K3R w - - 0 1", // a piece on a ninth file
        "4k3/8/8/8/8/8/8/4K35 w - - 0 1",
        "QQQQQQQQ/QQQQQQQQ/QQk5/8/8/8/8/4K3 w - - 0 1", // 17 white pieces
        // The side to move could take the other royal piece.
        "4k3/8/3K4/8/8/8/8/8 w - - 0 1",   // by the royal's leap
        "4k3/8/8/8/8/8/8/4K2r b - - 0 1",  // by a rook along the rank
        "8/8/8/8/8/8/1N6/k6K w - - 0 1",   // by the one-step piece
        "4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", // by a pawn
    };
    EngineContext& ctx = board_context();
    for (const char* fen : refused) EXPECT_EQ(read_fen(ctx, fen), 0) << '"' << fen << '"';
}

TEST(ReadFen, LenientForms) {
    const char* accepted[] = {
        "4k3/8/8/8/44/8/8/4K3 w - - 0 1",    // eight empty squares as two digits
        "4k3/8/8/8/8/8/8/4K3 w - - 5 40   ", // blanks after the last field
        "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/8/4K3 b KQkq - 99 7",        // rights without pieces are dropped
        "7k/8/8/8/8/8/PPPPPPPP/QQQQQQQK w - - 0 1", // sixteen pieces
        "4k3/8/8/8/8/8/8/4KN1r b - - 0 1",          // the rook's line is blocked
    };
    EngineContext& ctx = board_context();
    for (const char* fen : accepted) EXPECT_EQ(read_fen(ctx, fen), 1) << '"' << fen << '"';
    ASSERT_EQ(read_fen(ctx, "4k3/8/8/8/8/8/8/4K3 b - - 99 7"), 1);
    EXPECT_EQ(ctx.ply[0].fifty, 99);
    EXPECT_EQ(ctx.game.start_move_number, 7);
    // A half-move counter goes up to 150, where a game without a capture or
    // a pawn move ends by rule; a larger one is refused.
    struct Counter {
        const char* fen;
        int32_t fifty; // -1: refused
    } counters[] = {
        {"4k3/8/8/8/8/8/8/4K3 b - - 100 7", 100},
        {"4k3/8/8/8/8/8/8/4K3 b - - 150 7", 150},
        {"4k3/8/8/8/8/8/8/4K3 b - - 151 7", -1},
        {"4k3/8/8/8/8/8/8/4K3 b - - 99999999999 7", -1},
    };
    for (const Counter& c : counters) {
        EXPECT_EQ(read_fen(ctx, c.fen), c.fifty >= 0 ? 1 : 0) << c.fen;
        if (c.fifty >= 0) {
            EXPECT_EQ(ctx.ply[0].fifty, c.fifty) << c.fen;
        }
    }
    ASSERT_EQ(read_fen(ctx, "4k3/8/8/8/8/8/8/4K3 b - - 0 99999999999999"), 1);
    EXPECT_EQ(ctx.game.start_move_number, 999999999);
}

TEST(ReadFen, InCheckAfterReading) {
    // The black royal piece on e8 is attacked by the white N on e7.
    EngineContext& ctx = load("4k3/4N3/8/8/8/8/8/K7 b - - 0 1");
    EXPECT_EQ(ctx.ply[0].in_check, 1);
    load("4k3/8/8/8/8/8/8/4K2r w - - 0 1"); // rook on h1 along the first rank
    EXPECT_EQ(ctx.ply[0].in_check, 1);
    load("4k3/8/8/8/8/8/8/4KN1r w - - 0 1"); // blocked
    EXPECT_EQ(ctx.ply[0].in_check, 0);
}

TEST(ReadFen, RefusalLeavesThePositionAsItWas) {
    EngineContext& ctx = load("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    ASSERT_EQ(play_move_text(ctx, "e2e4"), 1);
    const HashKey key = ctx.ply[0].key;
    // Refused late, after the placement has been read.
    EXPECT_EQ(read_fen(ctx, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0"), 0);
    EXPECT_EQ(ctx.piece_count[WHITE], 2);
    EXPECT_EQ(ctx.board[sq("e4")].piece, &ctx.pieces[WHITE][1]);
    EXPECT_EQ(ctx.board[sq("d1")].piece, nullptr);
    EXPECT_TRUE(ctx.ply[0].key == key);
    EXPECT_EQ(ctx.game.move_count, 1);
    EXPECT_STREQ(ctx.game.start_fen, "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    EXPECT_EQ(legal_moves_text(ctx), "e8g7 e8f6 e8d6 e8c7");
}

TEST(ReadFen, TooLongTextRefused) {
    EngineContext& ctx = board_context();
    std::string fen = "4k3/8/8/8/8/8/8/4K3 w - - 0 1";
    fen += std::string(FEN_SIZE - 1 - fen.size(), ' '); // 255 characters fit
    EXPECT_EQ(read_fen(ctx, fen.c_str()), 1);
    EXPECT_EQ(strlen(ctx.game.start_fen), size_t(FEN_SIZE - 1));
    fen += ' ';
    EXPECT_EQ(read_fen(ctx, fen.c_str()), 0);
}

TEST(HashKeys, DrawnFromTheFixedSequence) {
    // The generator's first draws from its unseeded state are 41, 18467, 6334.
    EXPECT_EQ(piece_keys[PAWN][WHITE][0].value(), 41ull + (18467ull << 15) + (6334ull << 30));
    EXPECT_EQ(piece_keys[KING][BLACK][8].value(), 0u); // off-board squares are skipped
    EXPECT_EQ(SIDE_KEY.low, 0x84CD6731u);
    EXPECT_EQ(SIDE_KEY.high, 0x21D420B8u);
    // The en-passant and castling keys follow the 768 piece keys.
    uint32_t x = 1;
    auto draw = [&] {
        x = x * 214013u + 2531011u;
        return uint64_t((x >> 16) & 0x7FFF);
    };
    for (int i = 0; i < 3 * 768; i++) draw();
    const uint64_t a = draw(), b = draw(), c = draw();
    EXPECT_EQ(ep_keys[0].value(), a + (b << 15) + (c << 30));
}

} // namespace
