// Book probing: candidates, repetitions, bad lines and the posted line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "board/game.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/state.h"
#include "book/book.h"
#include "temp_file.h"

namespace {

class BookProbe : public ::testing::Test {
  protected:
    // Loads the book text, then plays the game moves from the initial position.
    void setup(const char* book, const std::vector<const char*>& game) {
        TempFile file(book);
        ASSERT_TRUE(file.made()) << file.error();
        testing::internal::CaptureStdout();
        bool ok = load_book(ctx, table, file.path().c_str(), 262144, BOOK_LOAD);
        std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << out;
        read_fen(ctx, INITIAL_FEN);
        for (const char* m : game) ASSERT_EQ(play_move_text(ctx, m), 1) << m;
    }

    // The coordinate texts of every move the probe chooses in many draws.
    std::set<std::string> choices() {
        std::set<std::string> seen;
        for (int i = 0; i < 200; i++) {
            Move m = NO_MOVE;
            if (!probe(m)) break;
            char text[MOVE_TEXT_SIZE];
            move_to_text(m, text);
            seen.insert(text);
        }
        return seen;
    }

    bool probe(Move& m) {
        int32_t count = 0;
        return probe_book(ctx, table, m, candidates, count);
    }

    BoardState& ctx = *new BoardState();
    BookTable table{};
    Move candidates[MAX_PLY];

    ~BookProbe() override {
        free_book(table);
        delete &ctx;
    }
};

using Moves = std::set<std::string>;

TEST_F(BookProbe, CandidatesAreTheBookPositions) {
    srand(1);
    setup("1. e4 e5\n1. d4 d5\n", {});
    EXPECT_EQ(choices(), (Moves{"e2e4", "d2d4"}));
    setup("1. e4 e5\n1. d4 d5\n", {"e2e4"});
    EXPECT_EQ(choices(), (Moves{"e7e5"}));
    setup("1. e4 e5\n1. d4 d5\n", {"c2c4"});
    EXPECT_EQ(choices(), Moves{});
}

TEST_F(BookProbe, TranspositionIsACandidate) {
    setup("1. e3 e6 2. d3\n", {"d2d3", "e7e6"});
    EXPECT_EQ(choices(), (Moves{"e2e3"}));
}

TEST_F(BookProbe, RepeatingAPositionIsRefused) {
    // After Ng2 Ng7 Ng1 Ng8 the game is back where it was; Ng2 is still a
    // book position, but the game has had it already.
    setup("1. g3 g6 2. Ng2 Ng7\n2. h3\n", {"g2g3", "g7g6"});
    EXPECT_EQ(choices(), (Moves{"g1g2", "h2h3"}));
    for (const char* m : {"g1g2", "g8g7", "g2g1", "g7g8"}) ASSERT_EQ(play_move_text(ctx, m), 1);
    EXPECT_EQ(choices(), (Moves{"h2h3"}));
    // The listing of bk still has both.
    Move moves[MAX_PLY];
    EXPECT_EQ(find_book_moves(ctx, table, moves, false), 2);
    EXPECT_EQ(find_book_moves(ctx, table, moves, true), 1);
}

TEST_F(BookProbe, BadContinuationsAreNeverChosen) {
    setup("1. e4 e5? 2. d4\n1. e4 c5?! 2. d4\n", {"e2e4"});
    EXPECT_EQ(choices(), Moves{});
    setup("1. e4 e5? 2. d4\n", {"e2e4", "e7e5"});
    EXPECT_EQ(choices(), (Moves{"d2d4"}));
}

TEST_F(BookProbe, LeavesPositionAndMoveUntouched) {
    setup("1. e4 e5\n", {"d2d4"});
    HashKey key = ctx.ply[0].key;
    int32_t side = ctx.ply[0].side;
    Move m = {1, 2, 3, 4};
    EXPECT_FALSE(probe(m));
    EXPECT_EQ(m.from, 1);
    EXPECT_EQ(m.flags, 4);
    EXPECT_TRUE(ctx.ply[0].key == key);
    EXPECT_EQ(ctx.ply[0].side, side);
    EXPECT_EQ(ctx.game.move_count, 1);

    setup("1. e4 e5\n1. d4\n", {});
    EXPECT_TRUE(probe(m));
    EXPECT_EQ(ctx.game.move_count, 0);
    EXPECT_EQ(play_move_text(ctx, "g2g3"), 1); // the board is still usable
}

TEST_F(BookProbe, PostsCandidatesInGeneratorOrder) {
    setup("1. e4 e5\n1. d4 d5\n1. Kf3\n1. c3? d5\n", {});
    // In the order the moves are generated, not the order of the book lines.
    Move m;
    int32_t count = 0;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(probe_book(ctx, table, m, candidates, count));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); // the caller posts them
    ASSERT_EQ(count, 3);
    char text[BOOK_LINE_TEXT_SIZE];
    book_candidates_text(ctx, candidates, count, text);
    EXPECT_STREQ(text, "(Kf3, d4, e4)");
}

TEST_F(BookProbe, NoTableNoMove) {
    free_book(table);
    read_fen(ctx, INITIAL_FEN);
    Move m;
    EXPECT_FALSE(probe(m));
}

} // namespace
