// Transposition table: buckets of a deep slot and a recent slot.
#pragma once

#include <cstdint>

#include "board/types.h"

// What a slot holds besides its key, in one 64-bit word.
struct TableEntry {
    int16_t score;
    int8_t from; // -1: no move
    int8_t to;
    uint8_t promotion;
    uint8_t bound; // BOUND_*
    int8_t depth;
    uint8_t generation; // deep slot only
};

// Every search thread probes and stores the one table, without locks: a
// slot is two 64-bit words, each read and written whole, and the key word
// holds the position's key XOR the entry word. A slot read while another
// thread writes it may pair one store's entry with another's key word; the
// pair then fails the key test (but with the odds of a key collision), so a
// probe never takes a score or a move from a torn slot for this position.
// The move is matched against the generated moves anyway. With one thread
// the slot behaves as a plain key and entry. All zero is empty.
struct TableSlot {
    uint64_t key_xor_entry;
    uint64_t entry;
};

// A slot as one read gives it; key is what its words say the key is.
struct TableSlotView {
    HashKey key;
    TableEntry entry;
};
TableSlotView read_slot(const TableSlot& slot);

struct TableBucket {
    TableSlot slot[2]; // 0 deep, 1 recent
};

constexpr uint8_t BOUND_NONE = 0, BOUND_UPPER = 1, BOUND_LOWER = 2, BOUND_EXACT = 3;

// The main hash table; its owner (the engine's tables) allocates it, and
// every search worker probes and stores through a reference to it.
//
// A key's bucket is ((low half & mask) * scale) >> shift. For a power of
// two of buckets that is the low bits of the key (mask count - 1, scale 1,
// shift 0); for any other count, the low half scaled to the count (mask all
// ones, scale count, shift 32), a multiplication in place of a division.
struct TranspositionTable {
    TableBucket* buckets;
    uint32_t count;
    uint32_t mask;
    uint64_t scale;
    uint32_t shift;
    int32_t generation;
};

inline TableBucket& table_bucket(const TranspositionTable& table, const HashKey& key) {
    return table.buckets[((key.low & table.mask) * table.scale) >> table.shift];
}

// Starts loading the key's bucket into the cache, so that the probe a little
// later does not wait for memory.
inline void prefetch_table(const TranspositionTable& table, const HashKey& key) {
    __builtin_prefetch(&table_bucket(table, key));
}

// 2^25 buckets (1 GiB) at most, so that the size in bytes still prints as an int.
constexpr uint32_t MAX_TABLE_BUCKETS = 1u << 25;

// Largest power of two whose buckets fit in the budget, at least 1, at most
// the cap: the table of a byte budget at set-up.
uint32_t table_bucket_count(uint64_t budget_bytes);
// The most buckets that fit in the budget, at least 1, at most the cap: the
// table of what the GUI's hash size leaves after the pawn table.
uint32_t table_buckets_within(uint64_t budget_bytes);
// The table's size in bytes.
uint64_t table_bytes(const TranspositionTable& table);
// A new table of count empty buckets (1 ... MAX_TABLE_BUCKETS); with keep, a
// table of count buckets is kept with its entries. On failure the old table
// stays and the result is false.
bool size_table(TranspositionTable& table, uint32_t count, bool keep);
// A new table of table_bucket_count(budget_bytes) empty buckets, as
// size_table.
bool allocate_table(TranspositionTable& table, uint64_t budget_bytes);
void free_table(TranspositionTable& table);
void clear_table(TranspositionTable& table);
// True for a cut-off verdict, with its value in value. Copies the matching
// slots' moves into the record's hints.
bool probe_table(const TranspositionTable& table, Position& p, int32_t& value);
// The cut-off verdict of the table for p, if any, without touching p's hints.
bool table_verdict(const TranspositionTable& table, const Position& p, int32_t& value);
// A best move with from == -1 means none.
void store_table(TranspositionTable& table, const Position& p, int32_t score, uint8_t bound,
                 const Move& best);
void advance_table_generation(TranspositionTable& table);
// How full the table is, per mille: the share of the first thousand buckets
// (all, in a smaller table) whose deep slot holds an entry of the current
// search's generation, which the search keeps over an older one.
int32_t table_fill_per_mille(const TranspositionTable& table);
