// Move generation, make and take-back.
#include <cstring>
#include <string>

#include "board_fixture.h"

namespace {

// The a-pawn's moves come last because the king takes slot 0 and the pawn that stood there goes to
// the king's old slot. Two royal leaps and sixteen pawn moves make 18.
TEST(GenerateMoves, InitialPositionInGenerationOrder) {
    EngineContext& ctx = load(INITIAL_FEN);
    // Royal leaps first (slot 0), then the pawns by slot; N pieces and
    // sliders are boxed in.
    EXPECT_EQ(legal_moves_text(ctx), "e1d3 e1f3 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 "
                                     "g2g3 g2g4 h2h3 h2h4 a2a3 a2a4");
    // Move lists lie back to back in one stack, so ply 0's list ends where ply 1's moves pointer
    // starts. The pseudo-legal count equals the 18 legal moves, so the legal filter had nothing to
    // remove here.
    generate_moves(ctx, ctx.ply[0], false);
    EXPECT_EQ(ctx.ply[1].moves - ctx.ply[0].moves, 18);
    EXPECT_EQ(find_move(ctx, 0, "b2b4")->flags, FLAG_DOUBLE_PUSH);
    EXPECT_EQ(find_move(ctx, 0, "b2b3")->flags, 0);
}

struct Expected {
    const char* text;
    uint32_t key;
    int32_t flags;
};

// The moves from `first` to the end of ply 0's list.
void expect_list(EngineContext& ctx, const Move* first, const std::vector<Expected>& want) {
    // The subtraction below needs a real list entry, so a missing move stops here. ASSERT leaves
    // only this helper; the calling test carries on after a failure.
    ASSERT_NE(first, nullptr) << list_text(ctx, 0);
    // Comparing the length before the walk keeps m inside the list and also catches extra moves
    // after the wanted ones.
    ASSERT_EQ(ctx.ply[1].moves - first, ptrdiff_t(want.size())) << list_text(ctx, 0);
    const Move* m = first;
    for (const Expected& e : want) {
        EXPECT_EQ(move_text(*m), e.text);
        EXPECT_EQ(m->key, e.key) << e.text;
        EXPECT_EQ(m->flags, e.flags) << e.text;
        m++;
    }
}

// Capturing promotions share one key whatever the new piece, so their order comes from generation
// alone. Among the pushes the queen has a key of its own and the other three get 0.
TEST(GenerateMoves, PromotionsCapturesFirstThenPushes) {
    // The pawn is the last piece of White's list.
    EngineContext& ctx = load("1r6/P7/8/8/8/8/8/k6K w - - 0 1");
    generate_moves(ctx, ctx.ply[0], false);
    const uint32_t rook_capture = 550 | KEY_CAPTURE;
    expect_list(ctx, find_move(ctx, 0, "a7b8q"),
                {{"a7b8q", rook_capture, FLAG_CAPTURE | QUEEN},
                 {"a7b8r", rook_capture, FLAG_CAPTURE | ROOK},
                 {"a7b8b", rook_capture, FLAG_CAPTURE | BISHOP},
                 {"a7b8n", rook_capture, FLAG_CAPTURE | COMMONER},
                 {"a7a8q", KEY_QUEEN_PROMOTION, QUEEN},
                 {"a7a8r", 0, ROOK},
                 {"a7a8b", 0, BISHOP},
                 {"a7a8n", 0, COMMONER}});

    // Captures only: the capturing promotions stay, the pushes go.
    generate_moves(ctx, ctx.ply[0], true);
    EXPECT_EQ(list_text(ctx, 0), "a7b8q a7b8r a7b8b a7b8n");
}

// A capture key is the victim's value less the mover's type number, with the capture bit on top:
// 0x203B6 is 0x20000 + 950 for pawn takes queen, and 549 is 550 - 1 for N takes rook. The list is
// not sorted by key, so the lower one can stand first.
TEST(GenerateMoves, CaptureKeys) {
    // A pawn takes a queen, an N takes a rook (the N comes first: the king
    // displaced the pawn to the end of the list).
    EngineContext& ctx = load("4k3/8/8/3q3r/4P1N1/8/8/4K3 w - - 0 1");
    generate_moves(ctx, ctx.ply[0], true);
    EXPECT_EQ(list_text(ctx, 0), "g4h5 e4d5");
    EXPECT_EQ(find_move(ctx, 0, "e4d5")->key, 0x203B6u);
    EXPECT_EQ(find_move(ctx, 0, "g4h5")->key, 549u | KEY_CAPTURE);
    EXPECT_EQ(find_move(ctx, 0, "g4h5")->flags, FLAG_CAPTURE);
}

// After b7b8q the rook on h8 can take on b8. Its key must start from the queen's 950, not the
// pawn's 100, so making the move has to update the value that the generator reads.
TEST(GenerateMoves, PromotedPieceCountsAtItsNewValue) {
    EngineContext& ctx = load("7r/1P6/8/8/8/8/8/k3K3 w - - 0 1");
    generate_moves(ctx, ctx.ply[0], false);
    const Move m = *find_move(ctx, 0, "b7b8q");
    make_move(ctx, ctx.ply[0], m);
    ctx.ply[1].in_check = 0;
    generate_moves(ctx, ctx.ply[1], true);
    EXPECT_EQ(list_text(ctx, 1), "h8b8");
    EXPECT_EQ(ctx.ply[1].moves->key, uint32_t(950 - ROOK) | KEY_CAPTURE);
    unmake_move(ctx, ctx.ply[0], m);
}

// The captured pawn stands on d5, not on the target d6, so make and take-back must handle a third
// square. The key is 0x20000 + 100, a pawn's value with a pawn as the mover.
TEST(GenerateMoves, EnPassantCaptureAndCapturesOnly) {
    EngineContext& ctx = load("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    generate_moves(ctx, ctx.ply[0], true);
    EXPECT_EQ(list_text(ctx, 0), "e5d6");
    const Move ep = *ctx.ply[0].moves;
    EXPECT_EQ(ep.key, 0x20064u);
    EXPECT_EQ(ep.flags, FLAG_CAPTURE | FLAG_EN_PASSANT);
    make_move(ctx, ctx.ply[0], ep);
    EXPECT_EQ(ctx.board[sq("d5")].piece, nullptr);
    EXPECT_EQ(ctx.ply[0].captured, &ctx.pieces[BLACK][1]);
    // Index 0 belongs to the side to move, which is Black after White's capture.
    EXPECT_EQ(ctx.ply[1].pawn_material[0], 0);
    unmake_move(ctx, ctx.ply[0], ep);
    EXPECT_EQ(ctx.board[sq("d5")].piece, &ctx.pieces[BLACK][1]);
    EXPECT_EQ(ctx.board[sq("d6")].piece, nullptr);
}

TEST(MakeMove, DoublePushSetsTheSkippedSquare) {
    EngineContext& ctx = load(INITIAL_FEN);
    generate_moves(ctx, ctx.ply[0], false);
    make_move(ctx, ctx.ply[0], *find_move(ctx, 0, "e2e4"));
    EXPECT_EQ(ctx.ply[1].ep_square, sq("e3")); // no black pawn near: set anyway
    EXPECT_EQ(ctx.ply[1].fifty, 0);
    unmake_move(ctx, ctx.ply[0], *find_move(ctx, 0, "e2e4"));
}

// The generator wants the squares between king and rook empty, the king not in check and the
// square it crosses unattacked. An attack on the target square is left to the legal filter, so g1
// or c1 under fire still gives true here.
TEST(Castling, GeneratedOnlyWhenAllowed) {
    struct Case {
        const char* fen;
        bool king_side, queen_side; // in the pseudo-legal list
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
        {"4r3/8/1k6/8/8/8/8/R3K2R w KQ - 0 1", false, false}, // in check
        {"8/8/1k6/8/8/8/8/RN2K2R w KQ - 0 1", true, false},   // b1 occupied
        {"8/8/1k6/8/8/8/8/R2QK1NR w KQ - 0 1", false, false}, // d1 and g1 occupied
        {"5r2/8/1k6/8/8/8/8/R3K2R w KQ - 0 1", false, true},  // f1 attacked
        {"3r4/8/1k6/8/8/8/8/R3K2R w KQ - 0 1", true, false},  // d1 attacked
        {"8/8/8/8/8/4k3/8/R3K2R w KQ - 0 1", false, false},   // leaps attack d1 and f1
        {"6r1/8/1k6/8/8/8/8/R3K2R w KQ - 0 1", true, true},   // only g1 attacked
        {"2r5/8/1k6/8/8/8/8/R3K2R w KQ - 0 1", true, true},   // only c1 attacked
        {"1r2k2r/8/8/8/8/8/8/R3K2R w Q - 0 1", false, true},  // b1 attacked: not tested
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        generate_moves(ctx, ctx.ply[0], false);
        EXPECT_EQ(find_move(ctx, 0, "e1g1") != nullptr, c.king_side) << c.fen;
        EXPECT_EQ(find_move(ctx, 0, "e1c1") != nullptr, c.queen_side) << c.fen;
        const Move* m = find_move(ctx, 0, "e1g1");
        if (m != nullptr) {
            EXPECT_EQ(m->flags, FLAG_CASTLING);
            EXPECT_EQ(m->key, 0u);
        }
    }
}

TEST(Castling, TargetUnderAttackRemovedByTheLegalFilter) {
    EngineContext& ctx = load("6r1/8/1k6/8/8/8/8/R3K2R w KQ - 0 1");
    const std::string legal = legal_moves_text(ctx);
    EXPECT_EQ(legal.find("e1g1"), std::string::npos) << legal;
    EXPECT_NE(legal.find("e1c1"), std::string::npos) << legal;
}

// Board and piece point at each other, so the rook's square field has to move along with its board
// entry. Black loses both rights with the king's move, and White's stay.
TEST(Castling, MovesTheRookAndKeepsTheRest) {
    EngineContext& ctx = load("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    generate_moves(ctx, ctx.ply[0], false);
    const Move m = *find_move(ctx, 0, "e8c8");
    make_move(ctx, ctx.ply[0], m);
    EXPECT_EQ(ctx.board[sq("d8")].piece->type, ROOK);
    EXPECT_EQ(ctx.board[sq("d8")].piece->square, sq("d8"));
    EXPECT_EQ(ctx.board[sq("a8")].piece, nullptr);
    EXPECT_EQ(ctx.ply[1].castling, CASTLE_WHITE_KING | CASTLE_WHITE_QUEEN);
    unmake_move(ctx, ctx.ply[0], m);
    EXPECT_EQ(ctx.board[sq("a8")].piece->square, sq("a8"));
    EXPECT_EQ(ctx.board[sq("d8")].piece, nullptr);
}

// Rights are bits: 1 and 2 for White's king and queen side, 4 and 8 for Black's, 15 at the start.
// A move clears the bits tied to its from and to squares: a1a8 drops 2 and 8 and leaves 5, h1h8
// drops 1 and 4 and leaves 10.
TEST(MakeMove, CastlingRightsFollowTheSquaresTouched) {
    struct Case {
        const char* move;
        int32_t castling;
    } cases[] = {
        {"h1h2", 14}, // rook leaves h1
        {"e1d3", 12}, // king leaves e1
        {"a1a8", 5},  // rook takes the rook on a8
        {"a1b1", 13}, {"h1h8", 10},
    };
    EngineContext& ctx = load("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    generate_moves(ctx, ctx.ply[0], false);
    for (const Case& c : cases) {
        const Move* m = find_move(ctx, 0, c.move);
        ASSERT_NE(m, nullptr) << c.move;
        make_move(ctx, ctx.ply[0], *m);
        EXPECT_EQ(ctx.ply[1].castling, c.castling) << c.move;
        unmake_move(ctx, ctx.ply[0], *m);
    }
}

TEST(MakeMove, PromotionChangesTypeValueAndMaterial) {
    EngineContext& ctx = load("1r2k3/P7/8/8/8/8/8/4K3 w - - 3 9");
    generate_moves(ctx, ctx.ply[0], false);
    const Move m = *find_move(ctx, 0, "a7b8n");
    // Promotion alters the Piece in place, so this pointer stays good once a7 is empty and shows
    // both the change and its undoing.
    Piece* pawn = ctx.board[sq("a7")].piece;
    make_move(ctx, ctx.ply[0], m);
    EXPECT_EQ(pawn->type, COMMONER);
    EXPECT_EQ(pawn->value, 320);
    EXPECT_EQ(ctx.ply[1].piece_material[1], 320); // the mover's side, now not to move
    EXPECT_EQ(ctx.ply[1].pawn_material[1], 0);
    EXPECT_EQ(ctx.ply[1].piece_material[0], 0); // Black lost the rook
    EXPECT_EQ(ctx.ply[1].fifty, 0);
    unmake_move(ctx, ctx.ply[0], m);
    EXPECT_EQ(pawn->type, PAWN);
    EXPECT_EQ(pawn->value, 100);
    EXPECT_EQ(ctx.board[sq("b8")].piece->captured, 0);
}

// Two limits count: the last ply has no room, and the stack must still hold MAX_POSITION_MOVES
// entries from the ply's moves pointer on. A start that fits exactly passes, and one entry further
// fails.
TEST(MoveStack, BoundIsTestable) {
    EngineContext& ctx = load(INITIAL_FEN);
    EXPECT_TRUE(move_stack_has_room(ctx, ctx.ply[0]));
    EXPECT_FALSE(move_stack_has_room(ctx, ctx.ply[MAX_PLY - 1]));
    Position& deep = ctx.ply[10];
    deep.moves = ctx.move_stack + MOVE_STACK_SIZE - MAX_POSITION_MOVES;
    EXPECT_TRUE(move_stack_has_room(ctx, deep));
    deep.moves++;
    EXPECT_FALSE(move_stack_has_room(ctx, deep));
    // Without room the list is empty, and nothing is written past the end.
    deep.in_check = 0;
    generate_moves(ctx, deep, false);
    // The end is still set equal to the start, so a loop over this ply's list runs zero times
    // instead of reaching a stale end.
    EXPECT_EQ(ctx.ply[11].moves, deep.moves);
}

} // namespace
