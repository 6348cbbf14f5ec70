// Root moves left out of the analysis and kept in again: "exclude MOVE",
// "include MOVE", "exclude all", "include all". The front end adds the word
// analyze when the GUI is analysing, so that an analysis that had ended by
// itself begins again on the moves kept; a running analysis begins again
// when the moves it searches change.
#include <cstdio>
#include <cstring>

#include "engine/context.h"
#include "winboard/handlers.h"
#include "ethread/mailbox.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "winboard/player.h"
#include "search/timeman.h"
#include "io/output.h"

namespace {

// Carries out the command on the root's legal moves list; true when the set
// of moves left out changed.
bool change_exclusions(EngineContext& ctx, const RootMoveList& list, const Move* move,
                       bool exclude) {
    RootFilter& filter = ctx.exclusions;
    const HashKey position = ctx.game.full_keys[ctx.game.move_count];
    if (move) {
        return exclude ? exclude_root_move(filter, position, *move)
                       : include_root_move(filter, position, *move);
    }
    if (!exclude) {
        const bool changed = root_filter_active(filter, position);
        clear_root_filter(filter);
        return changed;
    }
    bool changed = false;
    for (int32_t i = 0; i < list.count; ++i)
        changed |= exclude_root_move(filter, position, list.moves[i]);
    return changed;
}

int exclusion_command(EngineContext& ctx, const EngineCommand& command, int in_search,
                      bool exclude) {
    const char* what = command.text;
    const bool all = std::strcmp(what, "all") == 0;
    // Only an analysis leaves moves out. During the engine's own think or
    // pondering the record changes and the search goes on: stopping it would
    // drop the move it owes.
    const bool analysing = ctx.clock.think_state == THINK_ANALYSIS;
    RootMoveList& list = ctx.worker.search.root_moves;
    // Outside a search the list is free to fill; inside it holds the root's
    // moves, kept when the search began.
    if (!in_search && ctx.position_valid) list_root_moves(ctx, list);
    const Move* move = all || !ctx.position_valid ? nullptr : find_root_move(list, what);
    if (!ctx.position_valid || (!all && move == nullptr)) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.40s", exclude ? "exclude" : "include", what);
        send_error("illegal move", text);
        set_engine_ready();
        return 0;
    }
    const bool changed = change_exclusions(ctx, list, move, exclude);
    set_engine_ready();
    if (in_search) {
        if (changed && analysing) restart_analysis(ctx.worker.search, ctx.clock);
    } else if (command.number[0] != 0) {
        analyse(ctx);
    }
    return 0;
}

} // namespace

int cmd_exclude(EngineContext& ctx, const EngineCommand& command, int in_search) {
    return exclusion_command(ctx, command, in_search, true);
}

int cmd_include(EngineContext& ctx, const EngineCommand& command, int in_search) {
    return exclusion_command(ctx, command, in_search, false);
}
