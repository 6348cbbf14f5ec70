// placeholder until this module is written
#include "board/game.h"
void check_draw(EngineContext&) {}
void send_result(const char*, const char*) {}
void announce_stalemate() {}
void announce_mate(int32_t) {}
int consider_resign(EngineContext&, Position&) { return 0; }
