// Engine commands that set up the game, play moves and start thinking.
// Each one that cannot run inside a search answers 1 there before it
// touches anything, and is run again from the engine loop.
#include <cstdio>
#include <cstring>

#include "board/game.h"
#include "board/letters.h"
#include "board/types.h"
#include "engine/context.h"
#include "engine/position.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "search/root_filter.h"
#include "search/timeman.h"
#include "winboard/handlers.h"
#include "winboard/player.h"

int cmd_setboard(EngineContext& ctx, const EngineCommand& command, int in_search) {
    if (in_search) return 1;
    const bool valid = set_position(ctx, command.position).problem == PositionProblem::NONE;
    clear_root_filter(ctx.exclusions);
    // A position refused leaves no game to move in until the next one, nor a
    // reply the engine expects.
    ctx.position_valid = valid;
    if (!valid) {
        ctx.clock.expected_reply[0] = '\0';
        send_user_error("Illegal position");
    }
    set_engine_ready();
    return 0;
}

// Plays text as the opponent's move; reports it when it cannot be played.
static bool play_given_move(EngineContext& ctx, const char* text) {
    if (ctx.position_valid && play_move_text(ctx, text)) {
        clear_root_filter(ctx.exclusions); // a new position
        return true;
    }
    send_line("Illegal move: %s", text);
    return false;
}

// The opponent's move, if any, and a think on the two clocks; clock_sent
// tells whether the own clock is the GUI's, not the front end's start value.
int cmd_think(EngineContext& ctx, const EngineCommand& command, int in_search) {
    const SearchLimits& limits = command.limits;
    const int32_t my_time = limits.time[0];
    const int32_t opp_time = limits.time[1];
    const char* move = command.text[0] ? command.text : nullptr;
    if (in_search) {
        // Only the move being pondered on keeps the search; it is re-timed.
        // xboard writes a promotion to the one-step piece with m (e7e8m),
        // the pondered move has n; an upper-case letter is the same move.
        char text[COMMAND_MOVE_SIZE];
        if (move && std::strlen(move) == 5) {
            std::memcpy(text, move, sizeof text);
            text[4] = read_promotion_letter(text[4]);
            move = text;
        }
        if (move && ponder_hit(ctx.clock, ctx.game, move, my_time, opp_time)) {
            set_engine_ready();
            return 0;
        }
        return 1;
    }
    if (move && !play_given_move(ctx, move)) {
        set_engine_ready();
        return 0;
    }
    // A ponder hit keeps what the think that began the pondering was told,
    // since a GUI that sends the clock sends it before every move.
    ctx.clock.clock_sent = limits.clock_sent;
    set_engine_ready();
    if (ctx.position_valid) {
        // The GUI's clock has run since the command arrived.
        ctx.clock.command_arrival = limits.received;
        ctx.clock.arrival_known = limits.has_received;
        think_loop(ctx, my_time, opp_time);
    }
    return 0;
}

int cmd_move(EngineContext& ctx, const EngineCommand& command, int in_search) {
    if (in_search) return 1;
    play_given_move(ctx, command.text);
    set_engine_ready();
    return 0;
}

int cmd_remove(EngineContext& ctx, const EngineCommand&, int in_search) {
    if (in_search) return 1;
    if (ctx.position_valid) {
        take_back_move(ctx);
        take_back_move(ctx);
        clear_root_filter(ctx.exclusions);
    }
    set_engine_ready();
    return 0;
}

int cmd_undo(EngineContext& ctx, const EngineCommand&, int in_search) {
    if (in_search) return 1;
    if (ctx.position_valid) {
        take_back_move(ctx);
        clear_root_filter(ctx.exclusions);
    }
    set_engine_ready();
    return 0;
}

// abort and result: stop a running search, nothing more.
int cmd_abort(EngineContext&, const EngineCommand&, int in_search) {
    if (in_search) return 1;
    set_engine_ready();
    return 0;
}

int cmd_analyze(EngineContext& ctx, const EngineCommand& command, int in_search) {
    if (in_search) return 1;
    if (command.text[0] && !play_given_move(ctx, command.text)) {
        set_engine_ready();
        return 0;
    }
    set_engine_ready();
    if (ctx.position_valid) analyse(ctx); // no clock: analysis
    return 0;
}
