// placeholder until this module is written
#include "search/timeman.h"
void set_clock(EngineContext&, int32_t, int32_t, int32_t) {}
void allocate_time(EngineContext&) {}
int ponder_hit(EngineContext&, const char*, int32_t, int32_t) { return 0; }
