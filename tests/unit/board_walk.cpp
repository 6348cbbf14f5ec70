// Walks the move trees of a few positions and checks, at every node, that
// the incremental keys and material sums agree with a count from scratch
// and that taking a move back restores the board, the pieces and the ply.
// The capture-only trees are made with make_capture.
#include <cstring>

#include "board/answers.h"
#include "board/check.h"
#include "board_fixture.h"

namespace {

struct Snapshot {
    BoardSquare board[128];
    Piece pieces[2][16];
    int32_t piece_count[2];
    Position ply;
};

void take(const EngineContext& ctx, const Position& p, Snapshot& s) {
    memcpy(s.board, ctx.board, sizeof s.board);
    memcpy(s.pieces, ctx.pieces, sizeof s.pieces);
    memcpy(s.piece_count, ctx.piece_count, sizeof s.piece_count);
    s.ply = p;
}

// Everything but `captured`, which making a move writes into ply n.
bool same_ply(const Position& a, const Position& b) {
    return a.side == b.side && a.ep_square == b.ep_square && a.castling == b.castling &&
           a.fifty == b.fifty && a.moves == b.moves && a.piece_material[0] == b.piece_material[0] &&
           a.piece_material[1] == b.piece_material[1] && a.pawn_material[0] == b.pawn_material[0] &&
           a.pawn_material[1] == b.pawn_material[1] && a.key == b.key && a.pawn_key == b.pawn_key &&
           a.null_move == b.null_move && a.in_check == b.in_check &&
           memcmp(a.square_sums, b.square_sums, sizeof a.square_sums) == 0;
}

// Keys, material, square sums and board links computed from the pieces on
// the board; the full key only where the move was made with it.
void expect_consistent(const EngineContext& ctx, const Position& p, const char* where,
                       bool full_key = true) {
    HashKey key{0, 0}, pawn_key{0, 0};
    int32_t material[2] = {0, 0}, pawns[2] = {0, 0};
    int32_t sums[2][WEIGHT_CHANNELS] = {};
    int32_t on_board_count = 0;
    for (int c = 0; c < 2; c++) {
        ASSERT_EQ(ctx.pieces[c][0].type, KING) << where;
        for (int i = 0; i < ctx.piece_count[c]; i++) {
            const Piece& pc = ctx.pieces[c][i];
            if (pc.captured) continue;
            on_board_count++;
            ASSERT_EQ(ctx.board[pc.square].piece, &pc) << where;
            key ^= piece_keys[pc.type][c][pc.square];
            if (pc.type == PAWN) pawn_key ^= piece_keys[PAWN][c][pc.square];
            material[c] += material_value[pc.type];
            for (int k = 0; k < WEIGHT_CHANNELS; k++)
                sums[c][k] += square_weights[pc.type][c][pc.square].w[k];
            pawns[c] += pawn_value[pc.type];
            ASSERT_EQ(pc.value, piece_value[pc.type]) << where;
        }
    }
    int32_t occupied = 0;
    uint64_t sets[2] = {0, 0};
    for (int s = 0; s < 128; s++) {
        if (ctx.board[s].piece == nullptr) continue;
        occupied++;
        sets[ctx.board[s].piece->colour] |= uint64_t(1) << (8 * (s >> 4) + (s & 7));
    }
    ASSERT_EQ(occupied, on_board_count) << where;
    ASSERT_EQ(ctx.occupied[WHITE], sets[WHITE]) << where;
    ASSERT_EQ(ctx.occupied[BLACK], sets[BLACK]) << where;
    if (p.side == BLACK) key ^= SIDE_KEY;
    if (full_key) {
        ASSERT_TRUE(p.key == key) << where;
    }
    ASSERT_TRUE(p.pawn_key == pawn_key) << where;
    ASSERT_EQ(p.piece_material[0], material[p.side]) << where;
    ASSERT_EQ(p.piece_material[1], material[p.side ^ 1]) << where;
    ASSERT_EQ(p.pawn_material[0], pawns[p.side]) << where;
    ASSERT_EQ(p.pawn_material[1], pawns[p.side ^ 1]) << where;
    ASSERT_EQ(memcmp(p.square_sums, sums, sizeof sums), 0) << where;
}

// The capture generator's list is the full list's captures, in the same order.
void expect_same_captures(EngineContext& ctx, int n) {
    Position& p = ctx.ply[n];
    generate_moves(ctx, p, false);
    std::string all;
    for (const Move* m = p.moves; m != ctx.ply[n + 1].moves; m++)
        if (m->flags & FLAG_CAPTURE) all += move_text(*m) + " ";
    generate_moves(ctx, p, true);
    std::string captures;
    for (const Move* m = p.moves; m != ctx.ply[n + 1].moves; m++) captures += move_text(*m) + " ";
    ASSERT_EQ(captures, all);
}

void walk(EngineContext& ctx, int n, int depth, bool captures_only) {
    Position& p = ctx.ply[n];
    expect_same_captures(ctx, n);
    if (::testing::Test::HasFatalFailure()) return;
    generate_moves(ctx, p, captures_only);
    const int32_t s = p.side;
    Snapshot before;
    take(ctx, p, before);
    const int32_t king = king_square(ctx, s);
    const uint64_t answers = p.in_check ? check_answers(ctx, king, s ^ 1) : ~uint64_t(0);
    for (const Move* m = p.moves; m != ctx.ply[n + 1].moves; m++) {
        const std::string text = move_text(*m);
        // The capture tree is made as the quiescence search makes it.
        if (captures_only) {
            make_capture(ctx, p, *m);
            ASSERT_EQ(ctx.ply[n + 1].ep_square, -1) << text;
        } else {
            make_move(ctx, p, *m);
        }
        expect_consistent(ctx, ctx.ply[n + 1], text.c_str(), !captures_only);
        if (::testing::Test::HasFatalFailure()) return;
        // The answers from the lines through the move's squares match the
        // full scan; in check, a move that answers nothing leaves the king
        // attacked.
        const bool exposed = square_attacked(ctx, king_square(ctx, s), s ^ 1);
        if (may_answer(*m, king, answers)) {
            ASSERT_EQ(move_exposes_king(ctx, p, *m), exposed) << text;
        } else {
            ASSERT_TRUE(exposed) << text;
        }
        if (!exposed) {
            ASSERT_EQ(move_gives_check(ctx, p, *m),
                      square_attacked(ctx, king_square(ctx, s ^ 1), s))
                << text;
        }
        if (depth > 1 && !exposed) {
            ctx.ply[n + 1].in_check = square_attacked(ctx, king_square(ctx, s ^ 1), s);
            walk(ctx, n + 1, depth - 1, captures_only);
            if (::testing::Test::HasFatalFailure()) return;
        }
        unmake_move(ctx, p, *m);
        ASSERT_EQ(memcmp(before.board, ctx.board, sizeof before.board), 0) << text;
        ASSERT_EQ(memcmp(before.pieces, ctx.pieces, sizeof before.pieces), 0) << text;
        ASSERT_EQ(memcmp(before.piece_count, ctx.piece_count, sizeof before.piece_count), 0);
        ASSERT_TRUE(same_ply(before.ply, p)) << text;
    }
}

class MoveTreeWalk : public testing::TestWithParam<const char*> {};

TEST_P(MoveTreeWalk, KeysMaterialAndTakeBack) {
    EngineContext& ctx = load(GetParam());
    expect_consistent(ctx, ctx.ply[0], "read");
    // The walk's attack checks assume a position reached by a legal move.
    const int32_t s = ctx.ply[0].side;
    ASSERT_FALSE(square_attacked(ctx, king_square(ctx, s ^ 1), s));
    walk(ctx, 0, 3, false);
    walk(ctx, 0, 4, true);
}

// Castling both ways, en passant, promotions with and without capture,
// checks, lines full of pins and discovered checks, and a crowded middle game.
INSTANTIATE_TEST_SUITE_P(
    Positions, MoveTreeWalk,
    testing::Values("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1",
                    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
                    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
                    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
                    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                    "8/8/8/K2pP2r/8/8/8/6k1 w - d6 0 1",
                    "q3k3/4r3/8/1b2B3/4R3/4N3/3P2P1/Q3K2b w - - 0 1",
                    "4k3/2P1r3/3n4/1B2q3/8/1K6/8/R6Q b - - 0 1",
                    "1n1qk1nr/7p/2pp3P/1p6/1B1PPpb1/r4P2/7N/RN2KB1R b KQk - 0 17"));

TEST(LegalFilter, KeepsExactlyTheLegalMovesAndTheBoard) {
    // Each illegal move is replaced by the then last move: the legal list is
    // the pseudo-legal one filtered in that particular order.
    EngineContext& ctx = load("8/8/8/K2pP2r/8/8/8/6k1 w - d6 0 1");
    generate_moves(ctx, ctx.ply[0], false);
    EXPECT_EQ(list_text(ctx, 0), "a5b7 a5c6 a5c4 a5b3 e5d6 e5e6");
    Snapshot before;
    take(ctx, ctx.ply[0], before);
    generate_legal_moves(ctx, ctx.ply[0]);
    // c4 is attacked by the pawn on d5; the en-passant capture opens the rank.
    EXPECT_EQ(list_text(ctx, 0), "a5b7 a5c6 e5e6 a5b3");
    EXPECT_EQ(memcmp(before.board, ctx.board, sizeof before.board), 0);
    EXPECT_EQ(memcmp(before.pieces, ctx.pieces, sizeof before.pieces), 0);
}

} // namespace
