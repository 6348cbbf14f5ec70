// The transposition table under threads that store and probe one small table
// at once: a probe gives back only what was stored for its own position, never
// a move or a score of another position whose store it met half done.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "search/search.h"
#include "search/tt.h"

namespace {

constexpr int32_t KEYS = 64;

// Each position has one move and one exact score of its own; keys share
// buckets, so every store overwrites other positions' slots.
HashKey key_of(int32_t i) {
    return {uint32_t(i) * 0x9E3779B1u, 0x51ED2700u ^ uint32_t(i) * 0x85EBCA77u};
}
int32_t score_of(int32_t i) {
    return (i * 37) % 2000 - 1000;
}
Move move_of(int32_t i) {
    return {int32_t(i % 8) * 16 + 1, int32_t(i / 8) * 16 + 2, 0, FLAG_CAPTURE | (i % 5)};
}

struct Findings {
    std::atomic<int64_t> cuts{0}, hints{0}, wrong{0};
};

void hammer(TranspositionTable& table, int32_t seed, int32_t rounds, Findings& found) {
    auto p = std::make_unique<Position>();
    uint32_t r = uint32_t(seed) * 2654435761u + 1;
    for (int32_t n = 0; n < rounds; ++n) {
        r = r * 1664525u + 1013904223u;
        const int32_t i = int32_t(r >> 8) % KEYS;
        p->key = key_of(i);
        p->depth = int32_t(r >> 4) % 8;
        if (r & 1) {
            store_table(table, *p, score_of(i), BOUND_EXACT, move_of(i));
            continue;
        }
        p->alpha = -30000;
        p->beta = 30000;
        p->depth = r & 2 ? 0 : 8; // 8: deeper than any store, only the moves are given
        int32_t value = 0;
        if (probe_table(table, *p, value)) {
            found.cuts.fetch_add(1, std::memory_order_relaxed);
            if (value != score_of(i)) found.wrong.fetch_add(1);
            continue;
        }
        const Move m = move_of(i);
        for (const TableMove* hint : {&p->recent_move_slot, &p->deep_move_slot}) {
            if (hint->from == -1) continue;
            found.hints.fetch_add(1, std::memory_order_relaxed);
            if (hint->from != m.from || hint->to != m.to ||
                hint->promotion != (m.flags & FLAG_PROMOTION_MASK))
                found.wrong.fetch_add(1);
        }
    }
}

} // namespace

TEST(TableUnderThreads, ProbesGiveOnlyTheirOwnPositionsResults) {
    TranspositionTable table{};
    ASSERT_TRUE(allocate_table(table, 4 * sizeof(TableBucket))); // four buckets
    constexpr int32_t THREADS = 4, ROUNDS = 200000;
    Findings found;
    std::thread threads[THREADS];
    for (int32_t t = 0; t < THREADS; ++t)
        threads[t] = std::thread([&, t] { hammer(table, t + 1, ROUNDS, found); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(found.wrong.load(), 0);
    // The probes did find entries: the test looked at what it means to.
    EXPECT_GT(found.cuts.load(), 1000);
    EXPECT_GT(found.hints.load(), 1000);
    free_table(table);
}

// A slot whose two words come from two stores of different positions (what
// a probe may read while another thread writes) matches neither position.
TEST(TableUnderThreads, ATornSlotMatchesNoPosition) {
    TranspositionTable table{};
    ASSERT_TRUE(allocate_table(table, sizeof(TableBucket))); // one bucket
    auto p = std::make_unique<Position>();
    p->key = key_of(1);
    p->depth = 3;
    store_table(table, *p, score_of(1), BOUND_EXACT, move_of(1));
    const TableBucket first = table.buckets[0];
    advance_table_generation(table); // so that the second store takes both slots
    p->key = key_of(2);
    store_table(table, *p, score_of(2), BOUND_EXACT, move_of(2));
    for (TableSlot& slot : table.buckets[0].slot) slot.entry = first.slot[0].entry;
    for (int32_t i : {1, 2}) {
        p->key = key_of(i);
        p->alpha = -30000;
        p->beta = 30000;
        p->depth = 0;
        int32_t value = 0;
        EXPECT_FALSE(probe_table(table, *p, value)) << i;
        EXPECT_EQ(p->recent_move_slot.from, -1);
        EXPECT_EQ(p->deep_move_slot.from, -1);
    }
    free_table(table);
}
