// Game moves, take-back, draw detection and result lines.
#pragma once

#include "board/types.h"

struct EngineContext;

int play_move_text(EngineContext& ctx, const char* text);
void take_back_move(EngineContext& ctx);
void check_draw(EngineContext& ctx);
void send_result(const char* result, const char* reason);
void announce_stalemate();
void announce_mate(int32_t winner);
int consider_resign(EngineContext& ctx, Position& p);
