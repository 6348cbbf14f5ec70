// placeholder until this module is written
#include "eval/pawns.h"
bool alloc_pawn_hash(uint32_t) { return true; }
void clear_pawn_hash() {}
int32_t pawn_score(EngineContext&, Position&) { return 0; }
int32_t evaluate_pawns(EngineContext&, Position&, PawnHashEntry&) { return 0; }
