// The think driver: iterative deepening, playing the move, pondering.
#pragma once

#include <cstdint>

struct EngineContext;
struct SearchWorker;
struct Position;

constexpr int32_t FULL_WINDOW = 40000;
constexpr int32_t ASPIRATION_MARGIN = 50;
constexpr int32_t MAX_ITERATIONS = 120;

int32_t think_loop(EngineContext& ctx, int32_t my_time, int32_t opp_time);
// One search of the root to depth in the window alpha ... beta, the root's
// variation guiding it.
int32_t search_root_window(SearchWorker& ctx, int32_t alpha, int32_t beta, int32_t depth);
void print_move_line(const char* move_text);
void print_offer_draw();
// Whether to accept the opponent's draw offer, judged after the engine's
// move: p is the position then, with the engine the side not to move;
// last_score is the search's last score, opp_time the opponent's clock in ms.
bool accept_draw(const Position& p, int32_t last_score, int32_t opp_time);
