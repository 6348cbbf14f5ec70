// Pawn-structure score (doubled and isolated pawns) and its hash table.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;

struct PawnHashEntry {
    uint32_t key_low;
    uint32_t key_high;
    int32_t score; // White's point of view
    int32_t unused;
};

struct PawnHashTable {
    PawnHashEntry* entries;
    uint32_t mask; // entry count - 1
};

extern PawnHashTable pawn_hash_table;

// Largest power of two whose entries fit in bytes, at least 1; capped at 2^26 entries.
uint32_t pawn_hash_entry_count(uint32_t bytes);
bool alloc_pawn_hash(uint32_t bytes);
void clear_pawn_hash();
int32_t pawn_score(const BoardState& ctx, const Position& p);
int32_t evaluate_pawns(const BoardState& ctx, const Position& p, PawnHashEntry& entry);
