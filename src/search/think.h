// The think driver: iterative deepening, playing the move, pondering.
#pragma once

#include <cstdint>

struct EngineContext;

int32_t think_loop(EngineContext& ctx, int32_t my_time, int32_t opp_time);
void print_move_line(const char* move_text);
void print_offer_draw();
