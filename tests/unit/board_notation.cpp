// Coordinate and algebraic move text, and which texts are taken as moves.
#include <string>

#include "board_fixture.h"

namespace {

// The text is the two squares plus a promotion letter taken from the piece type in the flags. The
// key and the capture, double-push and castling flags add nothing, and castling is written as the
// king's own two-square step.
TEST(MoveText, CoordinateForms) {
    struct Case {
        Move move;
        const char* text;
    } cases[] = {
        {{sq("e2"), sq("e4"), 0, FLAG_DOUBLE_PUSH}, "e2e4"},
        {{sq("e7"), sq("e8"), 0x10000, QUEEN}, "e7e8q"},
        {{sq("e7"), sq("e8"), 0, COMMONER}, "e7e8n"},
        {{sq("b2"), sq("a1"), 0x20000, FLAG_CAPTURE | ROOK}, "b2a1r"},
        {{sq("e1"), sq("g1"), 0, FLAG_CASTLING}, "e1g1"},
        {{sq("a1"), sq("h8"), 0, 0}, "a1h8"},
    };
    for (const Case& c : cases) EXPECT_EQ(move_text(c.move), c.text);
}

// A rival counts only if it can legally reach the same square. For a1b2 the queen on a3 shares the
// file and the one on c1 shares the rank, so neither file nor rank alone will do; c1b2 has no
// rival on its own file and needs just the c. In the mate row the rooks on b1 and c1 cover b6 and
// c7, the two leaps of the king on a8; without the one on b1, b6 is free and the mark is only a
// plus.
TEST(Algebraic, Table) {
    struct Case {
        const char* fen;
        const char* move;
        const char* san;
    } cases[] = {
        // Pawns
        {INITIAL_FEN, "e2e4", "e4"},
        {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4d5", "exd5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"}, // en passant
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8q", "e8=Q"},
        {"8/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7e8n", "e8=N"},
        {"3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1", "e7d8n", "exd8=N"},
        {"8/4P3/8/8/k7/8/8/4K3 w - - 0 1", "e7e8q", "e8=Q+"},
        // The royal piece never needs disambiguation.
        {INITIAL_FEN, "e1f3", "Kf3"},
        {"4k3/8/8/8/8/5p2/8/4K3 w - - 0 1", "e1f3", "Kxf3"},
        // Castling, with a mark when the rook checks.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", "O-O-O"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", "O-O"},
        {"8/8/8/5k2/8/8/8/4K2R w K - 0 1", "e1g1", "O-O+"},
        {"8/8/8/3k4/8/8/8/R3K3 w Q - 0 1", "e1c1", "O-O-O+"},
        // Disambiguation by file, by rank, by both.
        {"4k3/8/8/8/8/7K/8/R4R2 w - - 0 1", "a1d1", "Rad1"},
        {"4k3/8/8/8/8/7K/8/R4R2 w - - 0 1", "f1d1", "Rfd1"},
        {"4k3/8/8/R7/8/8/8/R6K w - - 0 1", "a1a3", "R1a3"},
        {"4k3/8/8/R7/8/8/8/R6K w - - 0 1", "a5a3", "R5a3"},
        {"4k3/8/8/8/8/Q7/8/Q1Q4K w - - 0 1", "a1b2", "Qa1b2"},
        {"4k3/8/8/8/8/Q7/8/Q1Q4K w - - 0 1", "c1b2", "Qcb2"},
        {"4k3/8/8/8/8/8/8/1N1N3K w - - 0 1", "b1c2", "Nbc2"},
        {"4k3/8/8/8/8/8/8/1N1N3K w - - 0 1", "b1b2", "Nb2"},
        // A rival pinned to its king gives no disambiguation.
        {"4kr2/8/8/8/8/8/R4R2/5K2 w - - 0 1", "a2d2", "Rd2"},
        {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "a1c1", "Rac1"},
        // Check, mate, and stalemate without a mark.
        {"k7/8/8/8/8/8/7R/2R1K3 w - - 0 1", "h2h8", "Rh8+"},
        {"k7/8/8/8/8/8/7R/1RR1K3 w - - 0 1", "h2h8", "Rh8#"},
        {"k7/8/8/8/8/8/8/1RR1K2R w - - 0 1", "h1h2", "Rh2"},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        EXPECT_EQ(san_of(ctx, c.move), c.san) << c.fen << " " << c.move;
    }
}

// The loop reads its end from ply 1 on every round, so preparing the text of one move must leave
// both the list and that pointer alone. Afterwards the old list, the key and a freshly generated
// list have to match the start.
TEST(Algebraic, LeavesBoardAndListAsTheyWere) {
    EngineContext& ctx = load("4kr2/8/8/8/8/8/R4R2/5K2 w - - 0 1");
    generate_legal_moves(ctx, ctx.ply[0]);
    const std::string before = list_text(ctx, 0);
    const HashKey key = ctx.ply[0].key;
    SanInfo info;
    for (const Move* m = ctx.ply[0].moves; m != ctx.ply[1].moves; m++)
        prepare_san(ctx, ctx.ply[0], *m, info);
    EXPECT_EQ(list_text(ctx, 0), before);
    EXPECT_TRUE(ctx.ply[0].key == key);
    EXPECT_EQ(legal_moves_text(ctx), before);
}

// Squares must be in lower case with nothing around or between them. Only the promotion letter may
// be in either case, and M is taken as well; a promotion with k or with no letter is refused, and
// so is castling written as O-O or as the king going to the rook's square.
TEST(PlayMoveText, AcceptsOnlyTheExactCoordinateText) {
    struct Case {
        const char* fen;
        const char* text;
        int accepted;
    } cases[] = {
        {INITIAL_FEN, "e2e4", 1},
        {INITIAL_FEN, "E2E4", 0},
        {INITIAL_FEN, "e2e4 ", 0},
        {INITIAL_FEN, " e2e4", 0},
        {INITIAL_FEN, "e2-e4", 0},
        {INITIAL_FEN, "e2e5", 0},
        {INITIAL_FEN, "e4", 0},
        {INITIAL_FEN, "", 0},
        {INITIAL_FEN, "b1c3", 0}, // the N steps, it does not leap
        {INITIAL_FEN, "e1f3", 1},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", 1},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8n", 1},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8Q", 1}, // the letter in either case
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8M", 1},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "A7a8q", 0},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8", 0},
        {"4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8k", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", 1},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", 0},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1h1", 0},
    };
    for (const Case& c : cases) {
        EngineContext& ctx = load(c.fen);
        EXPECT_EQ(play_move_text(ctx, c.text), c.accepted) << c.fen << " '" << c.text << "'";
        // The accepted value doubles as the move count: a refused text must leave the game without
        // a move, and an accepted one adds exactly one.
        EXPECT_EQ(ctx.game.move_count, c.accepted);
    }
}

} // namespace
