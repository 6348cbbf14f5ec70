// Setting up a position from FEN, the attack test and the full key.
#pragma once

#include "board/types.h"

struct EngineContext;

inline constexpr const char* INITIAL_FEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// 1 when accepted; 0 when refused (the position is then unusable).
int read_fen(EngineContext& ctx, const char* text);
bool square_attacked(const EngineContext& ctx, int32_t square, int32_t colour);
int32_t king_square(const EngineContext& ctx, int32_t colour);
HashKey full_key(EngineContext& ctx, Position& p);
