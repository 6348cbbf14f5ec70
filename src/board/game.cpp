// placeholder until this module is written
#include "board/game.h"
int play_move_text(EngineContext&, const char*) { return 0; }
void take_back_move(EngineContext&) {}
