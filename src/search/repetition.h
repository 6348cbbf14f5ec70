// Repetition table: search keys of game positions seen twice and of the
// nodes on the current search path. Open addressing, home slot low & 0x7FF.
#pragma once

#include "board/types.h"

constexpr int32_t REPETITION_SLOTS = 2048;

struct RepetitionTable {
    HashKey slots[REPETITION_SLOTS];
};

struct EngineContext;

void repetition_insert(EngineContext& ctx, HashKey key);
bool repetition_contains(const EngineContext& ctx, HashKey key);
void repetition_remove(EngineContext& ctx, HashKey key);
void fill_repetition_table(EngineContext& ctx);
