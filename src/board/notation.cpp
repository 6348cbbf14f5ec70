// placeholder until this module is written
#include "board/notation.h"
void move_to_text(const Move&, char* buffer) { buffer[0] = 0; }
void prepare_san(EngineContext&, Position&, const Move&, SanInfo&) {}
void write_san(const SanInfo&, char* buffer) { buffer[0] = 0; }
