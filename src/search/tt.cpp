// placeholder until this module is written
#include "search/tt.h"
TranspositionTable transposition_table;
bool allocate_table(uint64_t) { return true; }
void clear_table() {}
bool probe_table(Position&, int32_t&) { return false; }
void store_table(const Position&, int32_t, uint8_t, const Move&) {}
void advance_table_generation() {}
