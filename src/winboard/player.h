// The xboard player: the engine thinks on the game, plays its own move,
// answers draw offers, resigns, announces the game's end and ponders.
#pragma once

#include <cstdint>

struct EngineContext;
struct Position;

// One think on the game: on the engine's clock (my_time and opp_time in ms),
// or analysis with my_time -1. Returns the last search's score.
int32_t think_loop(EngineContext& ctx, int32_t my_time, int32_t opp_time);
// The GUI's analysis of the game, until a command ends it. One that has
// ended by itself (a mate found) still serves the commands that come as
// inside its search: a change of the number of lines or of the moves left
// out starts it again.
void analyse(EngineContext& ctx);
// Profile mode: searches the set-up's profile position for its time,
// announces the move and ends the process.
[[noreturn]] void run_profile(EngineContext& ctx);
// A ping met while the engine thinks on its own move: its pong waits, and the
// slot stays taken, until answer_held_ping.
void hold_ping(EngineContext& ctx, const char* text);
// Sends the held pong, if any, and frees the slot; the think driver calls it
// once its move (or what it sends instead) is out.
void answer_held_ping(EngineContext& ctx);
void print_move_line(const char* move_text);
void print_offer_draw();
// Whether to accept the opponent's draw offer, judged after the engine's
// move: p is the position then, with the engine the side not to move;
// last_score is the search's last score, opp_time the opponent's clock in ms.
bool accept_draw(const Position& p, int32_t last_score, int32_t opp_time);
