// Root moves left out of the analysis and kept in again: "exclude MOVE",
// "include MOVE", "exclude all", "include all". The front end adds the word
// analyze when the GUI is analysing, so that an analysis that had ended by
// itself begins again on the moves kept; a running analysis begins again
// when the moves it searches change.
#include <cstdio>
#include <cstring>

#include "board/game.h"
#include "board/notation.h"
#include "engine/context.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "search/timeman.h"
#include "winboard/handlers.h"
#include "winboard/player.h"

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

// Whether the move named is legal in the position the engine's own last
// move was made from, while the game still stands where that move left it:
// an exclusion sent during that think, read only once the move had gone
// out, belonged to that position.
bool legal_before_own_move(EngineContext& ctx, const char* what) {
    GameRecord& game = ctx.game;
    if (game.move_count == 0 || !(ctx.clock.expected_key == game.full_keys[game.move_count]))
        return false;
    char played[MOVE_TEXT_SIZE];
    move_to_text(game.moves[game.move_count - 1], played);
    RootMoveList& list = ctx.worker.search.root_moves;
    take_back_move(ctx);
    list_root_moves(ctx, list);
    const bool legal = find_root_move(list, what) != nullptr;
    play_move_text(ctx, played);
    list_root_moves(ctx, list);
    return legal;
}

int exclusion_command(EngineContext& ctx, const EngineCommand& command, int in_search,
                      bool exclude) {
    // Sent during a think on the engine's own move, it belongs to the
    // position of that think: once the move has gone out it is void.
    if (command.number[1] != engine_moves_sent.load()) {
        set_engine_ready();
        return 0;
    }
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
    // Sent during the think, it is void now that the move is out.
    if (!in_search && ctx.position_valid && !all && move == nullptr &&
        legal_before_own_move(ctx, what)) {
        set_engine_ready();
        return 0;
    }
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
