// Game moves, take-back, draw detection and result lines.
#pragma once

#include "board/types.h"

struct EngineContext;

int play_move_text(EngineContext& ctx, const char* text);
void take_back_move(EngineContext& ctx);
// The draw line for ply[0], if drawn by rule and the side to move has a move.
void check_draw(EngineContext& ctx);
// After a move: mate or stalemate when the side to move has no legal move
// (answers 1), otherwise the draw line if there is one (answers 0).
int announce_game_end(EngineContext& ctx);
void send_result(const char* result, const char* reason);
void announce_stalemate();
void announce_mate(int32_t winner);
int consider_resign(EngineContext& ctx, Position& p);
