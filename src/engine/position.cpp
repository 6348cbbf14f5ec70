// Setting up the engine's game from a position command.
#include "engine/position.h"

#include "board/game.h"
#include "board/position.h"
#include "engine/command.h"
#include "engine/context.h"
#include "engine/setup.h"

// Copies the whole game aside, reads the FEN, then plays the moves in order up to the first one
// refused, whose index goes into the result.
PositionResult set_position(EngineContext& ctx, const PositionCommand& position) {
    ctx.saved_game = ctx.game;
    PositionResult result{PositionProblem::NONE, 0};
    ctx.options.draw_offered = 0;
    const bool fen_taken =
        position.fen[0] != '\0' &&
        (position.new_game ? new_position(ctx, position.fen) : read_fen(ctx, position.fen) != 0);
    if (!fen_taken) {
        result.problem = PositionProblem::BAD_FEN;
    } else {
        for (int32_t i = 0; i < position.move_count; ++i) {
            if (play_move_text(ctx, position.moves[i])) continue;
            result = {PositionProblem::BAD_MOVE, i};
            break;
        }
    }
    // With move 2 refused, moves 0 and 1 are already played, so the saved game is replayed. Tables
    // that new_position emptied stay empty.
    if (result.problem != PositionProblem::NONE)
        replay_game(ctx, ctx.saved_game, ctx.saved_game.move_count);
    return result;
}
