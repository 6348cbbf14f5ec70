// The set of root moves left out of a search: tied to its position, moves
// told apart by squares and promotion.
#include "search/root_filter.h"

#include <gtest/gtest.h>

#include "board/types.h"

namespace {

constexpr HashKey HERE = {1, 2}, THERE = {3, 4};

// The parameters put flags before key while Move holds key before flags, so a promotion can be
// given without an ordering key.
Move move(int32_t from, int32_t to, int32_t flags = 0, uint32_t key = 0) {
    return Move{from, to, key, flags};
}

TEST(RootFilter, LeavesOutAndKeepsInMovesOfItsPosition) {
    RootFilter f{};
    const Move a = move(make_square(4, 1), make_square(4, 3));
    const Move b = move(make_square(3, 1), make_square(3, 3));
    EXPECT_TRUE(exclude_root_move(f, HERE, a));
    EXPECT_FALSE(exclude_root_move(f, HERE, a)) << "left out already";
    // The ordering key and flags other than the promotion do not count.
    EXPECT_FALSE(root_move_allowed(f, move(a.from, a.to, FLAG_DOUBLE_PUSH, 0x80000)));
    EXPECT_TRUE(root_move_allowed(f, b));
    EXPECT_TRUE(root_filter_active(f, HERE));
    EXPECT_FALSE(root_filter_active(f, THERE));
    // Taking back a move that is not in the set returns false and changes nothing: a is still left
    // out, as the next include shows by succeeding.
    EXPECT_FALSE(include_root_move(f, HERE, b)) << "was not left out";
    EXPECT_TRUE(include_root_move(f, HERE, a));
    EXPECT_FALSE(root_filter_active(f, HERE));

    // A move of another position starts the set afresh.
    exclude_root_move(f, HERE, a);
    // This call drops a, stored under HERE, before adding b. root_move_allowed takes no position
    // key, so its answers below are about whichever position the set holds now.
    exclude_root_move(f, THERE, b);
    EXPECT_TRUE(root_move_allowed(f, a));
    EXPECT_FALSE(root_move_allowed(f, b));
    clear_root_filter(f);
    EXPECT_FALSE(root_filter_active(f, THERE));
}

TEST(RootFilter, KeepsTheAllowedMovesInOrderAndTellsPromotionsApart) {
    const int32_t from = make_square(4, 6), to = make_square(4, 7);
    Move list[] = {move(from, to, QUEEN), move(from, to, ROOK), move(from, to, BISHOP),
                   move(from, to, COMMONER)};
    RootFilter f{};
    exclude_root_move(f, HERE, list[0]);
    exclude_root_move(f, HERE, list[2]);
    // The kept moves are packed to the front in their old order and their number is returned:
    // indices 1 and 3 move to 0 and 1.
    ASSERT_EQ(keep_allowed_moves(f, list, 4), 2);
    EXPECT_EQ(list[0].flags, ROOK);
    EXPECT_EQ(list[1].flags, COMMONER);
}

TEST(RootFilter, FindsAMoveByItsTextWithEitherLetterOfTheOneStepPiece) {
    RootMoveList list{};
    const int32_t from = make_square(4, 6), to = make_square(4, 7);
    list.moves[list.count++] = move(make_square(6, 0), make_square(5, 2));
    list.moves[list.count++] = move(from, to, COMMONER); // to the one-step piece
    EXPECT_EQ(find_root_move(list, "g1f3"), &list.moves[0]);
    EXPECT_EQ(find_root_move(list, "e7e8n"), &list.moves[1]);
    EXPECT_EQ(find_root_move(list, "e7e8m"), &list.moves[1]);
    // Near misses: a promotion to a piece not in the list, a move not there, empty text, and
    // matching texts with one character too many.
    for (const char* text : {"e7e8q", "e2e4", "", "g1f3x", "e7e8nn"})
        EXPECT_EQ(find_root_move(list, text), nullptr) << text;
    RootFilter f{};
    exclude_root_move(f, HERE, list.moves[1]);
    EXPECT_EQ(allowed_move_count(f, list), 1);
}

} // namespace
