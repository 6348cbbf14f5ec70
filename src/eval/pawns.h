// Pawn-structure score (doubled and isolated pawns) and its hash table.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;

// 16 bytes, four of them padding, so that an entry never straddles a cache line.
struct alignas(16) PawnHashEntry {
    uint32_t key_low;
    uint32_t key_high;
    int32_t score; // White's point of view
};
static_assert(sizeof(PawnHashEntry) == 16);

// The pawn hash table of one search: the evaluation writes it, so each
// search worker owns its own.
struct PawnHashTable {
    PawnHashEntry* entries;
    uint32_t mask; // entry count - 1
};

// Largest power of two whose entries fit in bytes, at least 1; capped at 2^26 entries.
uint32_t pawn_hash_entry_count(uint32_t bytes);
// The table's size in bytes.
uint64_t pawn_hash_bytes(const PawnHashTable& table);
// A new table of pawn_hash_entry_count(bytes) empty entries; on failure the
// old table stays and the result is false.
bool alloc_pawn_hash(PawnHashTable& table, uint32_t bytes);
// alloc_pawn_hash for a new size, but a table of the same size is kept with
// its entries. On failure the old table stays.
bool resize_pawn_hash(PawnHashTable& table, uint32_t bytes);
void free_pawn_hash(PawnHashTable& table);
void clear_pawn_hash(PawnHashTable& table);
// Scores the pawns and stores the score in the entry.
int32_t evaluate_pawns(const BoardState& ctx, const Position& p, PawnHashEntry& entry);
// From the side to move's point of view. Inline: the evaluation asks for
// most of its full scores, and nearly all of them hit the table.
inline int32_t pawn_score(const BoardState& ctx, PawnHashTable& table, const Position& p) {
    PawnHashEntry& entry = table.entries[p.pawn_key.low & table.mask];
    if (entry.key_low == p.pawn_key.low && entry.key_high == p.pawn_key.high)
        return p.side == BLACK ? -entry.score : entry.score;
    return evaluate_pawns(ctx, p, entry);
}
