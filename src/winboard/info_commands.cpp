// Engine commands that report (hint, book moves, search status) and that
// take in information about the opponent and the game.
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/movegen.h"
#include "board/notation.h"
#include "book/book.h"
#include "engine/context.h"
#include "engine/session.h"
#include "ethread/mailbox.h"
#include "io/flags.h"
#include "io/output.h"
#include "platform/platform.h"
#include "winboard/handlers.h"
#include "winboard/player.h"
#include "winboard/thinking.h"

// "ping N": the pong follows every command before it. A think on the
// engine's own move answers it once its move is out (the mailbox stays taken
// until then, so what comes later waits too); a search that ponders or
// analyses answers at once and goes on.
int cmd_ping(EngineContext& ctx, const EngineCommand& command, int in_search) {
    if (in_search && ctx.clock.think_state == THINK_TIMED) {
        hold_ping(ctx, command.text);
        return 0;
    }
    send_line("pong %s", command.text);
    set_engine_ready();
    return 0;
}

// The hint is the reply the engine expects: the move it ponders on, or the
// one its last own move's search expected while the game is still where that
// move left it. Otherwise there is none and nothing is printed.
int cmd_hint(EngineContext& ctx, const EngineCommand&, int in_search) {
    const Clock& clock = ctx.clock;
    const char* reply = nullptr;
    if (in_search && clock.think_state == THINK_PONDER) {
        if (clock.ponder_move[0] != '\0') reply = clock.ponder_move;
    } else if (clock.expected_reply[0] != '\0' &&
               clock.expected_key == ctx.game.full_keys[ctx.game.move_count]) {
        reply = clock.expected_reply;
    }
    if (reply != nullptr) {
        char text[MOVE_TEXT_SIZE];
        gui_move_text(reply, text, sizeof text);
        print_hint(text);
    }
    set_engine_ready();
    return 0;
}

// Lists the moves of the current position that lead into the book, each in
// algebraic text behind one blank, then an empty line. During a search the
// board is the search's, so only the empty line is sent.
int cmd_bk(EngineContext& ctx, const EngineCommand&, int in_search) {
    if (!in_search && ctx.position_valid) {
        std::array<Move, MAX_PLY> moves;
        int32_t n =
            find_book_moves(ctx, ctx.tables.book, moves.data(), false); // repeated positions too
        for (int32_t i = 0; i < n; ++i) {
            char san[SAN_TEXT_SIZE];
            char text[256];
            move_to_san(ctx, ctx.ply[0], moves[i], san);
            gui_san_text(san, text, sizeof text);
            send_line(" %s", text);
        }
    }
    send_line("%s", "");
    set_engine_ready();
    return 0;
}

int cmd_status(EngineContext& ctx, const EngineCommand&, int in_search) {
    if (in_search) {
        uint32_t centiseconds = (tick_count() - ctx.clock.search_start) / 10;
        const SearchState& search = ctx.worker.search;
        // The root move in algebraic text, made on the game's board: it
        // stands at the search's root and is free while the worker searches.
        char san[SAN_TEXT_SIZE] = "";
        if (search.root_move.from != -1) {
            generate_legal_moves(ctx, ctx.ply[0]);
            move_to_san(ctx, ctx.ply[0], search.root_move, san);
        }
        char text[2 * SAN_TEXT_SIZE];
        gui_san_text(san, text, sizeof text);
        send_line("stat01: %lu %" PRIu64 " %d %d %d %s", static_cast<unsigned long>(centiseconds),
                  think_nodes(ctx), search.iteration,
                  search.root_move_count - search.root_move_index, search.root_move_count, text);
    }
    set_engine_ready();
    return 0;
}

// What the GUI tells of the opponent and the game (computer, name, rating,
// ics), as the comment line the front end made of it: dropped during a
// search.
int cmd_remark(EngineContext&, const EngineCommand& command, int in_search) {
    if (!in_search) send_comment("%s", command.text);
    set_engine_ready();
    return 0;
}
