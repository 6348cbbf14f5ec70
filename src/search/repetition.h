// Repetition table: search keys of game positions seen twice and of the
// nodes on the current search path. Open addressing, home slot low & 0x7FF.
#pragma once

#include "board/types.h"

constexpr int32_t REPETITION_SLOTS = 2048;
constexpr uint32_t REPETITION_MASK = REPETITION_SLOTS - 1;

struct RepetitionTable {
    HashKey slots[REPETITION_SLOTS];
};

// Fills the table with the game's positions that occur at least twice.
void fill_repetition_table(RepetitionTable& table, const GameRecord& game);

// The walks themselves, inline for the search. Every walk is bounded by the
// table size, and the table never fills (game keys seen twice plus one path).

// Puts the key into the first empty slot from its home.
inline void table_insert(RepetitionTable& t, HashKey key) {
    uint32_t i = key.low & REPETITION_MASK;
    for (int32_t n = 0; n < REPETITION_SLOTS; ++n, i = (i + 1) & REPETITION_MASK) {
        if (t.slots[i].is_zero()) {
            t.slots[i] = key;
            return;
        }
    }
}

inline bool table_contains(const RepetitionTable& t, HashKey key) {
    uint32_t i = key.low & REPETITION_MASK;
    for (int32_t n = 0; n < REPETITION_SLOTS; ++n, i = (i + 1) & REPETITION_MASK) {
        const HashKey& s = t.slots[i];
        if (s.is_zero()) return false;
        if (s == key) return true;
    }
    return false;
}

// Clears the copy of the key inserted last. Keys are removed in the reverse
// order of insertion, so that copy is the last one in the key's run; clearing
// an earlier copy (the root may repeat a game key) would cut the run short.
inline void table_remove(RepetitionTable& t, HashKey key) {
    uint32_t i = key.low & REPETITION_MASK;
    int32_t found = -1;
    for (int32_t n = 0; n < REPETITION_SLOTS; ++n, i = (i + 1) & REPETITION_MASK) {
        const HashKey& s = t.slots[i];
        if (s.is_zero()) break;
        if (s == key) found = int32_t(i);
    }
    if (found >= 0) t.slots[found] = HashKey{0, 0};
}
