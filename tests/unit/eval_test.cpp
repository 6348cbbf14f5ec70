// Static evaluation against hand-computed scores of small positions.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "board/position.h"
#include "board/state.h"
#include "board/tables.h"
#include "eval/eval.h"
#include "eval/pawns.h"
#include "eval/tables.h"

namespace {

// The table of the tests' own.
PawnHashTable pawn_hash_table{};

int32_t square_of(std::string_view name) {
    return make_square(name[0] - 'a', name[1] - '1');
}

class EvalTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        const bool allocated = alloc_pawn_hash(pawn_hash_table, 1 << 16);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(allocated);
    }

    void SetUp() override { clear_pawn_hash(pawn_hash_table); }

    // Places pieces written as "Ke1 Pa2 ke8" (upper case White, lower case
    // Black) with the side to move and the window. Kings take slot 0 as on a
    // real board; the material and square sums and a pawn key follow from the
    // placement, as do the occupancy sets.
    Position& place(std::string_view pieces, int32_t side, int32_t alpha = -40000,
                    int32_t beta = 40000) {
        BoardState& c = *ctx;
        c = BoardState{};
        for (int32_t sq = 0; sq < 128; ++sq) c.board[sq] = {nullptr};
        constexpr std::string_view letters = "PNBRQK";
        constexpr int32_t material[6] = {0, 320, 320, 550, 950, 0};
        int32_t non_pawn[2] = {0, 0}, pawns[2] = {0, 0};
        Position& p = c.ply[0];
        for (int pass = 0; pass < 2; ++pass) { // kings first
            for (size_t at = 0; at + 3 <= pieces.size(); at += 4) {
                const std::string_view token = pieces.substr(at, 3);
                const int32_t colour = token[0] >= 'a' ? BLACK : WHITE;
                const int32_t type = int32_t(letters.find(char(token[0] & ~0x20)));
                if ((type == KING) != (pass == 0)) continue;
                const int32_t sq = square_of(token.substr(1));
                Piece& piece = c.pieces[colour][c.piece_count[colour]++];
                piece = {type, colour, 0, sq, 0};
                c.board[sq].piece = &piece;
                c.occupied[colour] |= square_bit(sq);
                non_pawn[colour] += material[type];
                if (type == PAWN) {
                    pawns[colour] += 100;
                    const uint32_t code = uint32_t(sq * 2 + colour + 1);
                    p.pawn_key.low ^= code * 0x9E3779B1u;
                    p.pawn_key.high ^= code * 0x85EBCA77u;
                }
            }
        }
        p.side = side;
        p.piece_material[0] = non_pawn[side];
        p.piece_material[1] = non_pawn[side ^ 1];
        p.pawn_material[0] = pawns[side];
        p.pawn_material[1] = pawns[side ^ 1];
        count_square_sums(c, p);
        p.alpha = alpha;
        p.beta = beta;
        return p;
    }

    std::unique_ptr<BoardState> ctx = std::make_unique<BoardState>();
};

struct Case {
    const char* pieces;
    int32_t side;
    int32_t expected;
};

// Runs every case with a full window.
#define EXPECT_SCORES(cases)                                                                       \
    for (const Case& c : cases)                                                                    \
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, place(c.pieces, c.side)), c.expected)                \
        << c.pieces << " side " << c.side

constexpr const char* START = "Ke1 Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Ra1 Nb1 Bc1 Qd1 Bf1 Ng1 Rh1 "
                              "ke8 pa7 pb7 pc7 pd7 pe7 pf7 pg7 ph7 ra8 nb8 bc8 qd8 bf8 ng8 rh8";

TEST_F(EvalTest, StartPositionIsLevelForEitherSide) {
    const Case cases[] = {{START, WHITE, 0}, {START, BLACK, 0}};
    EXPECT_SCORES(cases);
}

TEST_F(EvalTest, LazyExitReturnsTheBoundItself) {
    struct Window {
        const char* pieces;
        int32_t side, alpha, beta, expected;
    };
    // Rook against two connected pawns: base 350 for White, end game, full
    // score 350 + 3 (rook on d1) = 353. Queen against rook and three connected
    // pawns: base 100, full score 100 - (3 rook d8 + 2 + 3 + 4 pawns) = 88.
    const char* rook = "Kb1 Rd1 kg8 pd7 pe7";
    const char* queen = "Ka1 Qd1 kh8 rd8 pa7 pb7 pc7";
    // The isolated Black pawn moves the base by 7: 450 + 7, full score 460.
    const char* isolated = "Kb1 Rd1 kg8 pd7";
    const Window cases[] = {
        {rook, WHITE, -40000, 50, 50},        {rook, WHITE, -40000, 51, 353},
        {rook, WHITE, 650, 40000, 650},       {rook, WHITE, 649, 40000, 353},
        {rook, BLACK, -50, 40000, -50},       {rook, BLACK, -51, 40000, -353},
        {rook, BLACK, -40000, -650, -650},    {rook, BLACK, -40000, -649, -353},
        {queen, WHITE, 400, 40000, 400},      {queen, WHITE, 399, 40000, 88},
        {isolated, WHITE, -40000, 157, 157},  {isolated, WHITE, -40000, 158, 460},
        {isolated, WHITE, 757, 40000, 757},   {isolated, WHITE, 756, 40000, 460},
        {isolated, BLACK, -157, 40000, -157}, {isolated, BLACK, -158, 40000, -460},
    };
    for (const Window& c : cases)
        EXPECT_EQ(evaluate(*ctx, pawn_hash_table, place(c.pieces, c.side, c.alpha, c.beta)),
                  c.expected)
            << c.pieces << " side " << c.side << " window " << c.alpha << " " << c.beta;
}

TEST_F(EvalTest, PhaseFollowsTheMaterialOfTheSideNotToMove) {
    // Black has exactly 1420 (two rooks and a bishop): end game.
    // Base 200 - 1420 = -1220; White Ka1 0, a2 2, b2 3; Black Ke8 2, bishop c5 32.
    Position& end = place("Ka1 Pa2 Pb2 ke8 rd5 re5 bc5", WHITE);
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, end), -1220 + 5 - 34);

    // One point more: the middle game for both colours. Base -1221; White king
    // a1 3 and the queen-side shelter a2 35, b2 35; Black king e8 -8, bishop 32.
    Position& middle = place("Ka1 Pa2 Pb2 ke8 rd5 re5 bc5", WHITE);
    middle.piece_material[1] = 1421;
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, middle), -1221 + 73 - 24);

    // With Black to move the side not to move is White (no pieces): end game.
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, place("Ka1 Pa2 Pb2 ke8 rd5 re5 bc5", BLACK)),
              1220 + 34 - 5);
}

TEST_F(EvalTest, RookShutInByItsUncastledKing) {
    // Black keeps a queen and a rook (1500, middle game for White to move):
    // king e8 -8, queen d5 2, rook d6 0, so Black's pieces add -6.
    const Case cases[] = {
        {"Kg1 Rh1 ke8 qd5 rd6", WHITE, -950 + (10 - 30) + 6},
        {"Kf1 Rg1 Rh1 ke8 qd5 rd6", WHITE, -400 + (-12 - 60) + 6},
        {"Kc1 Bb1 Ra1 ke8 qd5 rd6", WHITE, -630 + (8 - 30 + 16) + 6},
        {"Ke1 Rh1 ke8 qd5 rd6", WHITE, -950 - 8 + 6},
        {"Kd1 Ra1 ke8 qd5 rd6", WHITE, -950 - 12 + 6},
        // Black's own: king f8 (-12) with rooks g8 and h8 costs Black 60.
        // White has a queen and a rook, so Black to move is in the middle game.
        {"Ke1 Qd4 Rd3 kf8 rg8 rh8", BLACK, -400 + (-12 - 60) - (-8 + 2 + 0)},
        // End game (Black has exactly 1420): no penalty, end-game king values.
        {"Kg1 Rh1 ke8 rd6 rc6 bd5", WHITE, -870 + 0 - (2 + 0 + 0 + 32)},
    };
    EXPECT_SCORES(cases);
}

TEST_F(EvalTest, MinorPieceInFrontOfItsCentrePawn) {
    // End game throughout; a lone pawn is isolated (-7 from its owner's view).
    const Case cases[] = {
        {"Ka1 Bd3 Pd2 kh8", WHITE, 413 + (32 - 30) + 0},
        {"Ka1 Ne3 Pe2 kh8", WHITE, 413 + (26 - 30) + 0},
        {"Ka1 Bd3 kh8 pd2", WHITE, 227 + 32 - 32}, // the pawn is Black's
        {"Ka1 Qd3 Pd2 kh8", WHITE, 1043 + 1},
        {"Ka1 Rd3 Pd2 kh8", WHITE, 643 + 0},
        {"Ka1 kh8 bd6 pd7", WHITE, -413 - (32 - 30)},
        {"Ka1 kh8 bd6 pd7", BLACK, 413 + (32 - 30)},
    };
    EXPECT_SCORES(cases);
}

TEST_F(EvalTest, PawnShelterFollowsTheKingsWing) {
    // Black's queen and rook keep White in the middle game; Black adds -7
    // (queen c6 1, rook d6 0, king e8 -8). The lone White pawn costs 7.
    const Case cases[] = {
        {"Ka1 Pa2 ke8 qc6 rd6", WHITE, -1400 + 3 + 35},
        {"Kb1 Pa2 ke8 qc6 rd6", WHITE, -1400 + 3 + 35},
        {"Kc1 Pa2 ke8 qc6 rd6", WHITE, -1400 + 8 + 35},
        {"Kb2 Pa2 ke8 qc6 rd6", WHITE, -1400 - 5 + 35},
        {"Ke1 Pa2 ke8 qc6 rd6", WHITE, -1400 - 8 + 2},
        {"Kg1 Ph2 ke8 qc6 rd6", WHITE, -1400 + 10 + 35},
        {"Kh1 Ph2 ke8 qc6 rd6", WHITE, -1400 + 5 + 35},
        {"Kg2 Ph2 ke8 qc6 rd6", WHITE, -1400 - 5 + 35},
    };
    EXPECT_SCORES(cases);

    // The tables themselves, including the squares a king and pawn cannot share.
    EXPECT_EQ(pawn_tables[2][WHITE][square_of("a2")], 35); // replaces 2, not added
    EXPECT_EQ(pawn_tables[1][WHITE][square_of("a2")], 2);
    EXPECT_EQ(pawn_tables[0][WHITE][square_of("h2")], 35);
    EXPECT_EQ(pawn_tables[0][WHITE][square_of("f4")], 18);
    EXPECT_EQ(pawn_tables[0][WHITE][square_of("c4")], 18); // plain value off the wing
    EXPECT_EQ(pawn_tables[2][BLACK][square_of("a7")], 35);
    EXPECT_EQ(pawn_tables[0][BLACK][square_of("g4")], 11);
    EXPECT_EQ(pawn_tables[2][BLACK][square_of("c4")], 18);
    for (const char* sq : {"a1", "b1", "c1", "a2", "b2", "a8", "b8", "c8", "a7", "b7"})
        EXPECT_EQ(king_wing[square_of(sq)], 2) << sq;
    for (const char* sq : {"g1", "h1", "g2", "h2", "g8", "h8", "g7", "h7"})
        EXPECT_EQ(king_wing[square_of(sq)], 0) << sq;
    for (const char* sq : {"c2", "d1", "f1", "f2", "a3", "h6", "c7", "f8"})
        EXPECT_EQ(king_wing[square_of(sq)], 1) << sq;
}

TEST_F(EvalTest, BlackTablesMirrorWhiteRankForRank) {
    for (int type = 0; type < 6; ++type) {
        for (int sq = 0; sq < 128; ++sq) {
            if (!on_board(sq)) continue;
            ASSERT_EQ(piece_square[type][BLACK][sq], piece_square[type][WHITE][sq ^ 0x70])
                << type << " " << sq;
        }
    }
    EXPECT_EQ(piece_square[KING][WHITE][square_of("g1")], 10);
    EXPECT_EQ(piece_square[KING][BLACK][square_of("g8")], 10);
    EXPECT_EQ(endgame_king[BLACK][square_of("d4")], 15);
    EXPECT_EQ(piece_square[BISHOP][WHITE][square_of("a3")], 26);
}

TEST_F(EvalTest, EmptyPieceListContributesNothing) {
    // Black's list is empty although its first slot still holds an old king.
    Position& p = place("Ke1", WHITE);
    ctx->pieces[BLACK][0] = {KING, BLACK, 0, square_of("d4"), 0};
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, p), 2); // White's end-game king on e1
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, place("", WHITE)), 0);
}

TEST_F(EvalTest, CapturedPiecesAreSkipped) {
    // A bishop taken during the search keeps its slot but no longer counts;
    // the material sums are the search's business and stay as given.
    Position& p = place("Ka1 Bd3 Pd2 kh8", WHITE);
    ctx->pieces[WHITE][1].captured = 1;
    ctx->board[square_of("d3")].piece = nullptr;
    count_square_sums(*ctx, p);
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, p), 413 + 0);

    // A king taken in the quiescence search scores nothing and shuts in no rook.
    Position& q = place("Kg1 Rh1 ke8 qd5 rd6", WHITE);
    ctx->pieces[WHITE][0].captured = 1;
    ctx->board[square_of("g1")].piece = nullptr;
    count_square_sums(*ctx, q);
    EXPECT_EQ(evaluate(*ctx, pawn_hash_table, q), -950 + 0 + 6);
}

TEST_F(EvalTest, PositionsReadFromFen) {
    struct Case {
        const char* fen;
        int32_t expected;
    };
    const Case cases[] = {
        {INITIAL_FEN, 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 0},
        {"4k3/8/2qr4/8/8/8/P7/K7 w - - 0 1", -1362},        // shelter case above
        {"4k3/8/2qr4/8/8/8/P7/K7 b - - 0 1", 1407 + 3 - 2}, // White has no pieces: end game
    };
    for (const Case& c : cases) {
        ASSERT_EQ(read_fen(*ctx, c.fen), 1) << c.fen;
        Position& p = ctx->ply[0];
        p.alpha = -40000;
        p.beta = 40000;
        EXPECT_EQ(evaluate(*ctx, pawn_hash_table, p), c.expected) << c.fen;
    }
}

} // namespace
