// placeholder until this module is written
#include "board/position.h"
#include "ethread/context.h"
int read_fen(EngineContext&, const char*) { return 0; }
bool square_attacked(const EngineContext&, int32_t, int32_t) { return false; }
int32_t king_square(const EngineContext& ctx, int32_t colour) { return ctx.pieces[colour][0].square; }
HashKey full_key(EngineContext&, Position& p) { return p.key; }
