// The think driver: iterative deepening, playing the move, pondering.
#pragma once

#include <cstdint>

struct EngineContext;
struct Position;

int32_t think_loop(EngineContext& ctx, int32_t my_time, int32_t opp_time);
void print_move_line(const char* move_text);
void print_offer_draw();
// Whether to accept the opponent's draw offer, judged after the engine's
// move: p is the position then, with the engine the side not to move;
// last_score is the search's last score, opp_time the opponent's clock in ms.
bool accept_draw(const Position& p, int32_t last_score, int32_t opp_time);
