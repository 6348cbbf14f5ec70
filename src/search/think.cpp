// placeholder until this module is written
#include "search/think.h"
int32_t think_loop(EngineContext&, int32_t, int32_t) { return 0; }
void print_move_line(const char*) {}
void print_offer_draw() {}
