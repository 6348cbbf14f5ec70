// placeholder until this module is written
#include "board/movegen.h"
#include "ethread/context.h"
void generate_moves(EngineContext& ctx, Position& p, bool) { (&p)[1].moves = p.moves; (void)ctx; }
void generate_legal_moves(EngineContext& ctx, Position& p) { generate_moves(ctx, p, false); }
void make_move(EngineContext&, Position&, const Move&) {}
void unmake_move(EngineContext&, Position&, const Move&) {}
