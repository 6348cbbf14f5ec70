// Game moves, take-back, draw detection and result lines.
#pragma once

#include "board/types.h"

struct BoardState;

int play_move_text(BoardState& ctx, const char* text);
void take_back_move(BoardState& ctx);
// Sets up game's start position and plays its first moves on ctx (game must
// not be ctx's own record).
void replay_game(BoardState& ctx, const GameRecord& game, int32_t moves);
// The draw line for ply[0], if drawn by rule and the side to move has a move.
void check_draw(BoardState& ctx);
// After a move: mate or stalemate when the side to move has no legal move
// (answers 1), otherwise the draw line if there is one (answers 0).
int announce_game_end(BoardState& ctx);
void send_result(const char* result, const char* reason);
void announce_stalemate();
void announce_mate(int32_t winner);
// Whether to resign after the engine's move, and if so the resignation line:
// p is the position then, with the engine the side not to move; last_score
// is the search's last score, opp_time the opponent's clock in ms; the
// engine resigns only below minus threshold (RESIGN_THRESHOLD unless the GUI
// sets another).
int consider_resign(const Position& p, int32_t last_score, int32_t opp_time, int32_t threshold);
constexpr int32_t RESIGN_THRESHOLD = 1200;
// With less than this on the opponent's clock (ms) the engine neither
// resigns nor accepts a draw.
constexpr int32_t SAFE_OPPONENT_TIME = 30000;
