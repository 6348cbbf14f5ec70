// Move generation, make and take-back.
#pragma once

#include "board/types.h"

struct EngineContext;

void generate_moves(EngineContext& ctx, Position& p, bool captures_only);
void generate_legal_moves(EngineContext& ctx, Position& p);
void make_move(EngineContext& ctx, Position& p, const Move& m);
void unmake_move(EngineContext& ctx, Position& p, const Move& m);
