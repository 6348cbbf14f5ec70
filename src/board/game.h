// Game moves, take-back, and how the game stands: draws, mates, resignation.
#pragma once

#include "board/types.h"

struct BoardState;

int play_move_text(BoardState& ctx, const char* text);
void take_back_move(BoardState& ctx);
// Sets up game's start position and plays its first moves on ctx (game must
// not be ctx's own record).
void replay_game(BoardState& ctx, const GameRecord& game, int32_t moves);

constexpr int32_t GAME_GOES_ON = 0, GAME_DRAWN = 1, GAME_MATED = 2, GAME_STALEMATED = 3;

// How the game stands at ply[0]: the side to move is mated or stalemated
// when it has no legal move (generated here); otherwise the game is drawn
// when a draw rule holds (reason names it: "Draw by repetition"), or goes on.
struct GameEnd {
    int32_t kind;       // GAME_*
    const char* reason; // GAME_DRAWN only
};
GameEnd game_end(BoardState& ctx);
// Whether the engine resigns after its move: p is the position then, with
// the engine the side not to move; last_score is the search's last score,
// opp_time the opponent's clock in ms; the engine resigns only below minus
// threshold (RESIGN_THRESHOLD unless the GUI sets another).
bool resign_is_due(const Position& p, int32_t last_score, int32_t opp_time, int32_t threshold);
constexpr int32_t RESIGN_THRESHOLD = 1200;
// With less than this on the opponent's clock (ms) the engine neither
// resigns nor accepts a draw.
constexpr int32_t SAFE_OPPONENT_TIME = 30000;
