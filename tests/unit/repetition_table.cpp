// Repetition table: the open-addressing walks and filling from the game.
#include <cstring>

#include "search_fixture.h"

namespace {

// Keys that share home slot 5 and run into each other.
constexpr HashKey A = {0x005, 1}, B = {0x805, 2}, C = {0x1005, 3};

TEST(RepetitionTable, CollidingKeysStayFindableThroughInsertAndRemove) {
    RepetitionTable t{};
    table_insert(t, A);
    table_insert(t, B);
    table_insert(t, C);
    EXPECT_TRUE(t.slots[5] == A && t.slots[6] == B && t.slots[7] == C);
    table_remove(t, C);
    EXPECT_TRUE(table_contains(t, A));
    EXPECT_TRUE(table_contains(t, B));
    EXPECT_FALSE(table_contains(t, C));
    // A key whose home is the last slot wraps to slot 0.
    const HashKey last = {0x7FF, 9}, wrapped = {0xFFF, 9};
    table_insert(t, last);
    table_insert(t, wrapped);
    EXPECT_TRUE(t.slots[0] == wrapped);
    EXPECT_TRUE(table_contains(t, wrapped));
}

// The root may insert a key the game already holds; taking it out again
// must leave the game's copy, and the keys after it, reachable.
TEST(RepetitionTable, RemovingADuplicateKeepsTheRunIntact) {
    RepetitionTable t{};
    table_insert(t, A); // game position seen twice
    table_insert(t, B); // another game position with the same home
    RepetitionTable before = t;
    table_insert(t, A); // the root, the same position again
    table_remove(t, A);
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
    EXPECT_TRUE(table_contains(t, B));
}

// From the start: e1f3 e8f6 f3e1 f6e8 e1f3 e8f6. Positions 0 and 4, and 1
// and 5, share search keys but not castling rights; only positions 2 and 6
// are the same position.
TEST(RepetitionTable, FillHoldsPositionsSeenTwiceWithTheSameRights) {
    EngineContext& ctx = engine_at(INITIAL_FEN);
    play_moves(ctx, {"e1f3", "e8f6", "f3e1", "f6e8", "e1f3", "e8f6"});
    const HashKey* keys = ctx.game.keys;
    ASSERT_TRUE(keys[0] == keys[4] && keys[1] == keys[5] && keys[2] == keys[6]);
    fill_repetition_table(ctx.worker.search.repetition, ctx.game);
    EXPECT_TRUE(table_contains(ctx.worker.search.repetition, keys[2]));
    EXPECT_FALSE(table_contains(ctx.worker.search.repetition, keys[0]));
    EXPECT_FALSE(table_contains(ctx.worker.search.repetition, keys[1]));
    EXPECT_FALSE(table_contains(ctx.worker.search.repetition, keys[3]));
    int used = 0;
    for (const HashKey& k : ctx.worker.search.repetition.slots) used += !k.is_zero();
    EXPECT_EQ(used, 1);

    // Filling starts from an empty table each time.
    ASSERT_EQ(read_fen(ctx, INITIAL_FEN), 1);
    fill_repetition_table(ctx.worker.search.repetition, ctx.game);
    EXPECT_FALSE(table_contains(ctx.worker.search.repetition, keys[2]));
}

TEST(RepetitionTable, APositionSeenThreeTimesGoesInOnce) {
    EngineContext& ctx = engine_at("4k3/q7/8/8/8/8/8/4K3 w - - 0 1");
    play_moves(ctx, {"e1f3", "e8f6", "f3e1", "f6e8", "e1f3", "e8f6", "f3e1", "f6e8"});
    fill_repetition_table(ctx.worker.search.repetition, ctx.game);
    int copies = 0;
    for (const HashKey& k : ctx.worker.search.repetition.slots) copies += k == ctx.game.keys[0];
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(table_contains(ctx.worker.search.repetition, ctx.game.keys[1])); // seen at 1 and 5
}

} // namespace
