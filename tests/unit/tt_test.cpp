// Transposition table: sizing, probe verdicts, hint slots, replacement and
// the storing of mate scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime.h"
#include "search/search.h"
#include "search/tt.h"

namespace {

// The table of the tests' own.
TranspositionTable transposition_table{};

Move move(int32_t from, int32_t to, int32_t promotion = 0) {
    return {from, to, 0, promotion | FLAG_CAPTURE};
}

// A hint or a slot's move as text: "none", or from, to and promotion.
std::string hint(int32_t from, int32_t to, int32_t promotion) {
    if (from == -1) return "none";
    return std::to_string(from) + "-" + std::to_string(to) + "/" + std::to_string(promotion);
}
std::string hint(const TableMove& m) {
    return hint(m.from, m.to, m.promotion);
}
// A slot's fields, as the table reads them.
struct SlotFields : TableEntry {
    uint32_t key_high;
};
struct BucketFields {
    SlotFields slot[2];
};

std::string hint(const SlotFields& s) {
    return hint(s.from, s.to, s.promotion);
}

class TableTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        const bool allocated = allocate_table(transposition_table, 1 << 12); // 128 buckets
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(allocated);
    }

    void SetUp() override {
        clear_table(transposition_table);
        p = std::make_unique<Position>();
        p->key = KEY;
    }

    // Sets the record's window and depth and probes.
    bool probe(int32_t depth, int32_t alpha, int32_t beta, int32_t& value) {
        p->depth = depth;
        p->alpha = alpha;
        p->beta = beta;
        return probe_table(transposition_table, *p, value);
    }

    void store(int32_t depth, int32_t score, uint8_t bound, const Move& best) {
        p->depth = depth;
        store_table(transposition_table, *p, score, bound, best);
    }

    BucketFields bucket() {
        const TableBucket& b = table_bucket(transposition_table, KEY);
        BucketFields fields;
        for (int i = 0; i < 2; ++i) {
            const TableSlotView view = read_slot(b.slot[i]);
            fields.slot[i] = {view.entry, view.key.high};
        }
        return fields;
    }

    static constexpr HashKey KEY = {0x00C0FF45u, 0xDEADBEEFu};
    std::unique_ptr<Position> p;
};

TEST(TableSize, LargestPowerOfTwoThatFits) {
    struct Case {
        uint64_t budget;
        uint32_t buckets;
    };
    const Case cases[] = {
        {10000000, 262144},
        {63, 1},
        {32, 1},
        {0, 1},
        {64, 2},
        {1u << 29, 1u << 24},
        {1u << 30, 1u << 25}, // the cap: 1 GiB
        {(1ull << 31) - 1, 1u << 25},
        {1ull << 40, 1u << 25},
        {~0ull, 1u << 25},
    };
    for (const Case& c : cases) EXPECT_EQ(table_bucket_count(c.budget), c.buckets) << c.budget;
}

TEST(TableSize, MostBucketsThatFit) {
    const std::pair<uint64_t, uint32_t> cases[] = {
        {0, 1},
        {63, 1},
        {64, 2},
        {95, 2},
        {10000000, 312500},
        {62914560, 1966080},
        {1u << 30, 1u << 25},
        {~0ull, 1u << 25},
    };
    for (const auto& [budget, buckets] : cases)
        EXPECT_EQ(table_buckets_within(budget), buckets) << budget;
}

TEST(TableSize, AllocationReportsItsSize) {
    TranspositionTable table{};
    testing::internal::CaptureStdout();
    ASSERT_TRUE(size_main_table(table, table_bucket_count(10000000), false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "# 8388608 bytes main hash memory\n");
    EXPECT_EQ(table_bytes(table), 8388608u);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(size_main_table(table, 1, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "# 32 bytes main hash memory\n");
    EXPECT_EQ(table_bytes(table), 32u);

    testing::internal::CaptureStdout();
    ASSERT_TRUE(size_main_table(table, 1966080, false));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "# 62914560 bytes main hash memory\n");
    EXPECT_EQ(table_bytes(table), 62914560u);
    free_table(table);
}

// A power of two of buckets is indexed by the key's low bits, as it always
// was; any other count spreads the keys over every bucket, and no key falls
// outside the table.
TEST(TableSize, BucketOfAKey) {
    TranspositionTable table{};
    ASSERT_TRUE(size_table(table, 1024, false));
    for (uint32_t low : {0u, 1u, 1023u, 1024u, 0x00C0FF45u, 0xFFFFFFFFu})
        EXPECT_EQ(&table_bucket(table, HashKey{low, 7}), &table.buckets[low & 1023]) << low;
    for (uint32_t count : {3u, 1000u, 1966080u}) {
        ASSERT_TRUE(size_table(table, count, false));
        std::vector<int> hits(count);
        // Keys spread evenly over the low half land in every bucket.
        const uint64_t step = (uint64_t(1) << 32) / count;
        for (uint64_t low = 0; low < (uint64_t(1) << 32); low += step) {
            const TableBucket* b = &table_bucket(table, HashKey{uint32_t(low), 0});
            ASSERT_TRUE(b >= table.buckets && b < table.buckets + count) << low;
            hits[size_t(b - table.buckets)]++;
        }
        EXPECT_EQ(std::count(hits.begin(), hits.end(), 0), 0) << count;
        const TableBucket* last = &table_bucket(table, HashKey{0xFFFFFFFFu, 0});
        EXPECT_EQ(last, table.buckets + count - 1) << count;
    }
    // The same count keeps the table and its entries; another one empties it.
    table.buckets[5].slot[0].entry = 1;
    ASSERT_TRUE(size_table(table, 1966080, true));
    EXPECT_EQ(table.buckets[5].slot[0].entry, 1u);
    ASSERT_TRUE(size_table(table, 1966081, true));
    EXPECT_EQ(table.buckets[5].slot[0].entry, 0u);
    free_table(table);
}

TEST_F(TableTest, ClearZeroesEveryBucket) {
    const size_t bytes = table_bytes(transposition_table);
    auto* raw = reinterpret_cast<unsigned char*>(transposition_table.buckets);
    std::memset(raw, 0xA5, bytes);
    clear_table(transposition_table);
    for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(raw[i], 0) << i;
}

TEST_F(TableTest, VerdictsAreFailHard) {
    struct Case {
        uint8_t bound;
        int32_t score, stored_depth, depth, alpha, beta;
        bool cut;
        int32_t value;
    };
    const Case cases[] = {
        {BOUND_EXACT, 37, 3, 3, -100, 100, true, 37},
        {BOUND_EXACT, 370, 3, 2, -100, 100, true, 370}, // outside the window: as stored
        {BOUND_EXACT, 37, 3, 4, -100, 100, false, 0},   // too shallow
        {BOUND_UPPER, 10, 3, 3, 10, 100, true, 10},
        {BOUND_UPPER, 10, 3, 3, 20, 100, true, 20}, // alpha, not the stored score
        {BOUND_UPPER, 10, 3, 3, 9, 100, false, 0},
        {BOUND_LOWER, 50, 3, 3, -100, 50, true, 50},
        {BOUND_LOWER, 50, 3, 3, -100, 30, true, 30}, // beta, not the stored score
        {BOUND_LOWER, 50, 3, 3, -100, 51, false, 0},
        {BOUND_NONE, 50, 9, 0, 100, -100, false, 0}, // never a verdict
    };
    for (const Case& c : cases) {
        clear_table(transposition_table);
        store(c.stored_depth, c.score, c.bound, move(0x14, 0x34));
        // The verdict alone (a node asking between its moves whether another
        // thread has finished it) is the probe's, and leaves the hints be.
        p->depth = c.depth;
        p->alpha = c.alpha;
        p->beta = c.beta;
        p->recent_move_slot = p->deep_move_slot = TableMove{0x01, 0x11, 0};
        int32_t known = 0;
        EXPECT_EQ(table_verdict(transposition_table, *p, known), c.cut);
        if (c.cut) {
            EXPECT_EQ(known, c.value);
        }
        EXPECT_EQ(hint(p->recent_move_slot), hint(0x01, 0x11, 0));
        EXPECT_EQ(hint(p->deep_move_slot), hint(0x01, 0x11, 0));
        int32_t value = 0;
        EXPECT_EQ(probe(c.depth, c.alpha, c.beta, value), c.cut)
            << int(c.bound) << " " << c.score << " at " << c.depth;
        if (c.cut) {
            EXPECT_EQ(value, c.value);
        }
        // A verdict from the recent slot records no hint; otherwise its move is offered.
        EXPECT_EQ(hint(p->recent_move_slot), c.cut ? "none" : hint(bucket().slot[1]));
        EXPECT_EQ(hint(p->deep_move_slot), "none"); // the same move as the recent slot's
    }
}

TEST_F(TableTest, VerdictAloneReadsTheDeepSlotToo) {
    store(6, 40, BOUND_EXACT, move(0x14, 0x34));
    p->key.low += 128; // same bucket, another position: it takes the recent slot
    store(2, 0, BOUND_UPPER, NO_MOVE);
    p->key = KEY;
    p->depth = 5;
    p->alpha = -100;
    p->beta = 100;
    int32_t known = 0;
    EXPECT_TRUE(table_verdict(transposition_table, *p, known));
    EXPECT_EQ(known, 40);
    p->depth = 7; // deeper than the deep slot's result
    EXPECT_FALSE(table_verdict(transposition_table, *p, known));
}

TEST_F(TableTest, KeysMustMatchInBothHalves) {
    store(5, 0, BOUND_EXACT, move(0x14, 0x34));
    p->key.high ^= 1;
    int32_t value = 0;
    EXPECT_FALSE(probe(0, -100, 100, value));
    EXPECT_EQ(hint(p->recent_move_slot), "none");
    EXPECT_EQ(hint(p->deep_move_slot), "none");
}

TEST_F(TableTest, HintSlots) {
    int32_t value = 0;
    // Deep slot: depth 6 with one move; recent slot: depth 2 with another.
    store(6, 0, BOUND_NONE, move(0x14, 0x34));
    store(2, 0, BOUND_NONE, move(0x06, 0x25));
    EXPECT_FALSE(probe(8, -100, 100, value));
    EXPECT_EQ(hint(p->recent_move_slot), hint(bucket().slot[1]));
    EXPECT_EQ(hint(p->deep_move_slot), hint(bucket().slot[0]));
    EXPECT_EQ(bucket().slot[1].from, 0x06);
    EXPECT_EQ(bucket().slot[0].from, 0x14);
    // The hints are copies: a later store to the bucket leaves them as probed.
    store(9, 0, BOUND_NONE, move(0x01, 0x11));
    EXPECT_EQ(hint(p->recent_move_slot), hint(0x06, 0x25, 0));
    EXPECT_EQ(hint(p->deep_move_slot), hint(0x14, 0x34, 0));

    // Moves that differ only in the promotion piece are two hints.
    clear_table(transposition_table);
    store(6, 0, BOUND_NONE, move(0x64, 0x74, QUEEN));
    store(2, 0, BOUND_NONE, move(0x64, 0x74, COMMONER));
    EXPECT_FALSE(probe(8, -100, 100, value));
    EXPECT_EQ(hint(p->deep_move_slot), hint(bucket().slot[0]));
    EXPECT_EQ(bucket().slot[0].promotion, QUEEN);
    EXPECT_EQ(bucket().slot[1].promotion, COMMONER);

    // A cut-off from the deep slot keeps the recent slot's hint but not its own.
    clear_table(transposition_table);
    store(6, 40, BOUND_EXACT, move(0x14, 0x34));
    store(2, 0, BOUND_NONE, move(0x06, 0x25));
    EXPECT_TRUE(probe(5, -100, 100, value));
    EXPECT_EQ(value, 40);
    EXPECT_EQ(hint(p->recent_move_slot), hint(bucket().slot[1]));
    EXPECT_EQ(hint(p->deep_move_slot), "none");

    // A slot without a move gives no hint; the other slot's move still counts.
    clear_table(transposition_table);
    store(6, 0, BOUND_NONE, move(0x14, 0x34));
    p->key.low += 128; // same bucket, another position: the recent slot loses its move
    store(2, 0, BOUND_UPPER, NO_MOVE);
    p->key = KEY;
    EXPECT_FALSE(probe(8, -100, 100, value));
    EXPECT_EQ(hint(p->recent_move_slot), "none");
    EXPECT_EQ(hint(p->deep_move_slot), hint(bucket().slot[0]));
}

TEST_F(TableTest, StoreWithoutMoveKeepsTheMoveOfTheSamePosition) {
    store(4, 30, BOUND_LOWER, move(0x14, 0x34));
    advance_table_generation(transposition_table);
    store(4, 10, BOUND_UPPER, NO_MOVE);
    for (const SlotFields& slot : bucket().slot) {
        EXPECT_EQ(slot.from, 0x14);
        EXPECT_EQ(slot.to, 0x34);
        EXPECT_EQ(slot.bound, BOUND_UPPER);
        EXPECT_EQ(slot.score, 10);
    }
    // Another position in the bucket: the move is cleared.
    advance_table_generation(transposition_table);
    p->key.high ^= 0x100;
    store(4, 10, BOUND_UPPER, NO_MOVE);
    for (const SlotFields& slot : bucket().slot) {
        EXPECT_EQ(slot.from, -1);
        EXPECT_EQ(slot.key_high, KEY.high ^ 0x100);
    }
}

TEST_F(TableTest, DeepSlotKeepsTheDeepestResultOfThePass) {
    store(5, 11, BOUND_EXACT, move(0x14, 0x34));
    store(3, 22, BOUND_EXACT, move(0x06, 0x25)); // shallower: recent slot only
    store(5, 33, BOUND_EXACT, move(0x06, 0x25)); // equal depth: recent slot only
    EXPECT_EQ(bucket().slot[0].score, 11);
    EXPECT_EQ(bucket().slot[0].depth, 5);
    EXPECT_EQ(bucket().slot[1].score, 33);

    store(6, 44, BOUND_EXACT, move(0x06, 0x25)); // deeper: both
    EXPECT_EQ(bucket().slot[0].score, 44);
    EXPECT_EQ(bucket().slot[0].depth, 6);

    advance_table_generation(transposition_table); // a new pass: any store replaces the deep slot
    store(1, 55, BOUND_UPPER, NO_MOVE);
    EXPECT_EQ(bucket().slot[0].score, 55);
    EXPECT_EQ(bucket().slot[0].depth, 1);
    EXPECT_EQ(bucket().slot[0].generation, uint8_t(transposition_table.generation));
    EXPECT_EQ(bucket().slot[1].generation, 0);
}

TEST_F(TableTest, GenerationIsComparedModulo256) {
    store(5, 11, BOUND_EXACT, move(0x14, 0x34));
    for (int i = 0; i < 256; ++i) advance_table_generation(transposition_table);
    store(3, 22, BOUND_EXACT, NO_MOVE); // same generation again after 256 passes
    EXPECT_EQ(bucket().slot[0].score, 11);
}

TEST_F(TableTest, MateScoresAreStoredAsBounds) {
    struct Case {
        int32_t score;
        uint8_t bound;
        int32_t stored;
        uint8_t stored_bound;
    };
    const Case cases[] = {
        {MATE_SCORE - 7, BOUND_EXACT, 32267, BOUND_LOWER},
        {MATE_SCORE - 7, BOUND_LOWER, 32267, BOUND_LOWER},
        {MATE_SCORE - 7, BOUND_UPPER, MATE_SCORE - 7, BOUND_NONE},
        {7 - MATE_SCORE, BOUND_EXACT, -32267, BOUND_UPPER},
        {7 - MATE_SCORE, BOUND_UPPER, -32267, BOUND_UPPER},
        {7 - MATE_SCORE, BOUND_LOWER, 7 - MATE_SCORE, BOUND_NONE},
        {32267, BOUND_EXACT, 32267, BOUND_LOWER},
        {-32267, BOUND_EXACT, -32267, BOUND_UPPER},
        {32266, BOUND_EXACT, 32266, BOUND_EXACT},
        {-32266, BOUND_EXACT, -32266, BOUND_EXACT},
    };
    for (const Case& c : cases) {
        clear_table(transposition_table);
        store(2, c.score, c.bound, NO_MOVE);
        for (const SlotFields& slot : bucket().slot) {
            EXPECT_EQ(slot.score, c.stored) << c.score << " " << int(c.bound);
            EXPECT_EQ(slot.bound, c.stored_bound) << c.score << " " << int(c.bound);
        }
    }
    // A mated score cuts only as a bound: an upper bound of -32267 at alpha -32267.
    clear_table(transposition_table);
    store(2, 3 - MATE_SCORE, BOUND_EXACT, NO_MOVE);
    int32_t value = 0;
    EXPECT_FALSE(probe(2, -32268, 0, value));
    EXPECT_TRUE(probe(2, -32267, 0, value));
    EXPECT_EQ(value, -32267);
}

} // namespace

TEST_F(TableTest, FillCountsTheDeepSlotsOfThisPass) {
    // 128 buckets, all sampled: one bucket in 128 is 7 per mille.
    EXPECT_EQ(table_fill_per_mille(transposition_table), 0);
    for (uint32_t i = 0; i < 64; ++i) {
        p->key = HashKey{i, 0x1234u + i};
        store(3, 10, BOUND_EXACT, NO_MOVE);
    }
    EXPECT_EQ(table_fill_per_mille(transposition_table), 500);
    // The next pass's entries count; the last pass's no longer do.
    advance_table_generation(transposition_table);
    EXPECT_EQ(table_fill_per_mille(transposition_table), 0);
    p->key = HashKey{0, 0x1234u};
    store(1, 10, BOUND_EXACT, NO_MOVE);
    EXPECT_EQ(table_fill_per_mille(transposition_table), 1000 / 128);
}
