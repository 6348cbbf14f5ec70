// Result lines: the game's end as the engine tells the GUI.
#pragma once

#include <cstdint>

struct BoardState;
struct Position;

// The draw line for ply[0], if drawn by rule and the side to move has a move.
void check_draw(BoardState& ctx);
// After a move: mate or stalemate when the side to move has no legal move
// (answers 1), otherwise the draw line if there is one (answers 0).
int announce_game_end(BoardState& ctx);
void send_result(const char* result, const char* reason);
void announce_stalemate();
void announce_mate(int32_t winner);
// Whether to resign after the engine's move (resign_is_due), and if so the
// resignation line.
int consider_resign(const Position& p, int32_t last_score, int32_t opp_time, int32_t threshold);
