// placeholder until this module is written
#include "search/search.h"
int32_t search_node(EngineContext&, Position&) { return 0; }
int32_t quiesce(EngineContext&, Position&) { return 0; }
void check_clock(EngineContext&) {}
