// The engine thread's UCI commands: the position, go, stop, ponderhit,
// isready and the new game, before the rows both protocols share.
#include "uci/engine_commands.h"

#include "board/position.h"
#include "engine/context.h"
#include "engine/position.h"
#include "engine/setup.h"
#include "ethread/commands.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "uci/player.h"

namespace {

int done() {
    set_engine_ready();
    return 0;
}

int cmd_ready(EngineContext&, const EngineCommand&, int) {
    send_line("readyok");
    return done();
}

// The start position, the hash tables emptied.
int cmd_new_game(EngineContext& ctx, const EngineCommand&, int in_search) {
    if (in_search) return 1;
    uci_release_bestmove(ctx);
    new_position(ctx, INITIAL_FEN);
    return done();
}

// The hash tables stay; a position refused leaves the last one.
int cmd_position(EngineContext& ctx, const EngineCommand& command, int in_search) {
    if (in_search) return 1;
    uci_release_bestmove(ctx);
    const PositionCommand& position = command.position;
    const PositionResult result = set_position(ctx, position);
    if (result.problem == PositionProblem::BAD_FEN)
        send_line("info string Illegal position: %s; the last position stays", position.fen);
    else if (result.problem == PositionProblem::BAD_MOVE)
        send_line("info string Illegal move: %s; the last position stays",
                  position.moves[result.move_index]);
    return done();
}

int cmd_go(EngineContext& ctx, const EngineCommand& command, int in_search) {
    if (in_search) return 1;
    set_engine_ready();
    uci_go(ctx, command.limits);
    return 0;
}

int cmd_stop(EngineContext& ctx, const EngineCommand&, int in_search) {
    uci_stop(ctx, in_search != 0);
    return done();
}

int cmd_ponder_hit(EngineContext& ctx, const EngineCommand&, int in_search) {
    uci_ponderhit(ctx, in_search != 0);
    return done();
}

} // namespace

const EngineCommandRow uci_engine_commands[] = {
    {Command::READY, cmd_ready},
    {Command::NEW_GAME, cmd_new_game},
    {Command::SET_POSITION, cmd_position},
    {Command::GO, cmd_go},
    {Command::STOP, cmd_stop},
    {Command::PONDER_HIT, cmd_ponder_hit},
    {Command::NEW_GAME, nullptr},
};
