// placeholder until this module is written
#include "search/repetition.h"
void repetition_insert(EngineContext&, HashKey) {}
bool repetition_contains(const EngineContext&, HashKey) { return false; }
void repetition_remove(EngineContext&, HashKey) {}
void fill_repetition_table(EngineContext&) {}
