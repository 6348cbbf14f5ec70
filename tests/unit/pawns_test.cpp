// Doubled and isolated pawns, and the pawn hash table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "board/state.h"
#include "engine/runtime.h"
#include "eval/pawns.h"

namespace {

// The table of the tests' own.
PawnHashTable pawn_hash_table{};

class PawnsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        const bool allocated = alloc_pawn_hash(pawn_hash_table, 1 << 12);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(allocated);
    }

    void SetUp() override { clear_pawn_hash(pawn_hash_table); }

    // Kings on a1 and h8 and the pawns "Pe2 pd7" (upper case White), under
    // the given pawn key.
    Position& place(std::string_view pawns, int32_t side, HashKey key = {0x1234, 0x5678}) {
        BoardState& c = *ctx;
        c = BoardState{};
        c.pieces[WHITE][0] = {KING, WHITE, 0, SQ_A1, 0};
        c.pieces[BLACK][0] = {KING, BLACK, 0, SQ_H8, 0};
        c.piece_count[WHITE] = c.piece_count[BLACK] = 1;
        for (size_t at = 0; at + 3 <= pawns.size(); at += 4) {
            const int32_t colour = pawns[at] == 'p' ? BLACK : WHITE;
            const int32_t sq = make_square(pawns[at + 1] - 'a', pawns[at + 2] - '1');
            c.pieces[colour][c.piece_count[colour]++] = {PAWN, colour, 0, sq, 100};
        }
        Position& p = c.ply[0];
        p.side = side;
        p.pawn_key = key;
        return p;
    }

    std::unique_ptr<BoardState> ctx = std::make_unique<BoardState>();
};

TEST_F(PawnsTest, DoubledAndIsolatedPenalties) {
    struct Case {
        const char* pawns;
        int32_t white_view;
    };
    const Case cases[] = {
        {"", 0},
        {"Pe2 Pe3 Pd2", -16}, // each e-pawn doubled; d2 has a neighbour
        {"Pa2", -7},          // the a-file looks only at the b-file
        {"Pa2 Pa3", -24},     // doubled and isolated
        {"Ph2", -7},          // the h-file looks only at the g-file
        {"Ph2 Pg3", 0},
        {"Pa2 Pb2 Pg2 Ph2", 0},
        {"Pa2 Pc2", -14},         // a gap on the b-file isolates both
        {"Pa2 Pa3 Pa4 Pb2", -24}, // three doubled pawns, not isolated
        {"pd7", 7},               // Black's penalties count for White
        {"pd7 pd6", 24},
        {"Pd4 pe5 pe6", -7 + 24}, // the other colour's pawns are no neighbours
        {"Pc2 Pe2 pd7 pd5", -14 + 24},
    };
    for (const Case& c : cases) {
        PawnHashEntry entry{};
        EXPECT_EQ(evaluate_pawns(*ctx, place(c.pawns, WHITE), entry), c.white_view) << c.pawns;
        EXPECT_EQ(entry.score, c.white_view) << c.pawns;
        EXPECT_EQ(evaluate_pawns(*ctx, place(c.pawns, BLACK), entry), -c.white_view) << c.pawns;
        EXPECT_EQ(entry.score, c.white_view) << c.pawns;
    }
}

TEST_F(PawnsTest, CapturedPawnsAreSkipped) {
    Position& p = place("Pa2 Pa3", WHITE);
    ctx->pieces[WHITE][2].captured = 1;
    PawnHashEntry entry{};
    EXPECT_EQ(evaluate_pawns(*ctx, p, entry), -7);
}

TEST_F(PawnsTest, HashEntryIsReusedWithTheSignOfTheSideToMove) {
    const HashKey key = {0xABCD0003u, 0x77};
    EXPECT_EQ(pawn_score(*ctx, pawn_hash_table, place("pd7", WHITE, key)), 7);
    const PawnHashEntry& entry = pawn_hash_table.entries[key.low & pawn_hash_table.mask];
    EXPECT_EQ(entry.key_low, key.low);
    EXPECT_EQ(entry.key_high, key.high);
    EXPECT_EQ(entry.score, 7);

    // The same key is taken from the table, whatever stands on the board now.
    EXPECT_EQ(pawn_score(*ctx, pawn_hash_table, place("Pa2", BLACK, key)), -7);
    EXPECT_EQ(pawn_score(*ctx, pawn_hash_table, place("Pa2", WHITE, key)), 7);

    // Another key in the same slot (equal low half) is computed and replaces it.
    EXPECT_EQ(pawn_score(*ctx, pawn_hash_table, place("Pa2", WHITE, {key.low, 0x78})), -7);
    EXPECT_EQ(entry.key_high, 0x78u);
    EXPECT_EQ(entry.score, -7);

    clear_pawn_hash(pawn_hash_table);
    EXPECT_EQ(entry.key_low, 0u);
    EXPECT_EQ(entry.score, 0);
}

TEST(PawnHashSize, LargestPowerOfTwoThatFits) {
    struct Case {
        uint32_t bytes, entries;
    };
    const Case cases[] = {
        {1000000, 32768},
        {32, 2},
        {31, 1},
        {16, 1},
        {0, 1},
        {48, 2},
        {64, 4},
        {1u << 30, 1u << 26},
        {0xFFFFFFFFu, 1u << 26}, // capped at 1 GiB
    };
    for (const Case& c : cases) EXPECT_EQ(pawn_hash_entry_count(c.bytes), c.entries) << c.bytes;
}

TEST(PawnHashSize, AllocationReportsItsSize) {
    PawnHashTable table{};
    testing::internal::CaptureStdout();
    ASSERT_TRUE(size_pawn_table(table, 1000000, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "# 524288 bytes pawn hash memory\n");
    EXPECT_EQ(table.mask, 32767u);
    EXPECT_EQ(pawn_hash_bytes(table), 524288u);
    for (uint32_t i = 0; i <= table.mask; ++i)
        ASSERT_EQ(table.entries[i].key_low | table.entries[i].score, 0u);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(size_pawn_table(table, 31, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "# 16 bytes pawn hash memory\n");
    EXPECT_EQ(table.mask, 0u);
    free_pawn_hash(table);
}

} // namespace
