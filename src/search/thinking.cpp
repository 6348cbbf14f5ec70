// placeholder until this module is written
#include "search/thinking.h"
void print_thinking(EngineContext&, int32_t, int32_t, int32_t) {}
void print_thinking_line(int32_t, int32_t, uint32_t, uint64_t, const char*, int32_t) {}
void print_hint(const char*) {}
