// Engine options: thinking output, draw offers, pondering, moving now, the
// clock, the depth limit, the hash size, the cores and the GUI's engine options. All of
// them are served inside a search too.
#include "engine/context.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "search/timeman.h"
#include "winboard/handlers.h"

// Served inside a search too: the next thinking line shows the change.
int cmd_post(EngineContext& ctx, const EngineCommand& command, int) {
    ctx.options.post = command.number[0];
    set_engine_ready();
    return 0;
}

// Pulls the deadline back to the start of the think, so the next clock
// check finds the time used up. Idle, there is nothing to hurry.
int cmd_movenow(EngineContext& ctx, const EngineCommand&, int in_search) {
    if (in_search) {
        ctx.clock.deadline = ctx.clock.search_start;
        ctx.clock.reserve = 0;
    }
    set_engine_ready();
    return 0;
}

// The think driver answers the offer after its next search.
int cmd_draw(EngineContext& ctx, const EngineCommand&, int) {
    ctx.options.draw_offered = 1;
    set_engine_ready();
    return 0;
}

// Served inside a search too: whether the engine ponders is decided when it
// has played its move, so a running search goes on as it is.
int cmd_ponder(EngineContext& ctx, const EngineCommand& command, int) {
    ctx.options.ponder = command.number[0];
    set_engine_ready();
    return 0;
}

// The clock settings and the depth limit are served inside a search too:
// the running think keeps the deadline and depth limit it started with, and
// the new values apply from the next think.
int cmd_level(EngineContext& ctx, const EngineCommand& command, int) {
    set_clock(ctx.clock, command.number[0], command.number[1], command.number[2]);
    set_engine_ready();
    return 0;
}

int cmd_st(EngineContext& ctx, const EngineCommand& command, int) {
    set_clock(ctx.clock, 1, command.number[0], 0);
    set_engine_ready();
    return 0;
}

int cmd_sd(EngineContext& ctx, const EngineCommand& command, int) {
    ctx.options.depth_limit = command.number[0];
    set_engine_ready();
    return 0;
}
