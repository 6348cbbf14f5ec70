// Setting up the engine's game from a position command.
#pragma once

#include <cstdint>

struct EngineContext;
struct PositionCommand;

// What was wrong with a position the engine did not take.
enum class PositionProblem : int32_t { NONE, BAD_FEN, BAD_MOVE };

struct PositionResult {
    PositionProblem problem;
    int32_t move_index; // BAD_MOVE: the move refused
};

// Sets up the FEN and plays its moves on the game; a new game's position
// empties the tables first. A position refused, its FEN or one of its moves,
// leaves the game as it was before.
PositionResult set_position(EngineContext& ctx, const PositionCommand& position);
