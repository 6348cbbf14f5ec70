// The engine thread's UCI commands. A position comes as uposition (the
// start position or a FEN), umoves lines with the moves, and uposend; a
// position that cannot be set up leaves the one before it.
#include "uci/engine_commands.h"

#include <cstdio>
#include <cstring>

#include "board/game.h"
#include "board/position.h"
#include "config/setup.h"
#include "ethread/commands.h"
#include "ethread/context.h"
#include "ethread/handlers.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "io/words.h"
#include "uci/go.h"
#include "uci/player.h"

namespace {

// The game before the position being set up, to go back to; whether
// setting it up has failed. Off the stack: the engine thread alone uses them.
GameRecord game_before;
bool setup_failed = false;

int done() {
    set_engine_ready();
    return 0;
}

int cmd_uisready(EngineContext&, const char*, char**, int, int) {
    send_line("readyok");
    return done();
}

int cmd_unewgame(EngineContext& ctx, const char*, char**, int, int in_search) {
    if (in_search) return 1;
    uci_release_bestmove();
    new_position(ctx, INITIAL_FEN); // empties the hash tables
    return done();
}

// "uposition startpos" or "uposition fen FIELDS": the hash tables stay.
int cmd_uposition(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    if (in_search) return 1;
    uci_release_bestmove();
    game_before = ctx.game;
    setup_failed = false;
    char fen[FEN_SIZE] = "";
    if (std::strcmp(words[1], "startpos") == 0) {
        std::snprintf(fen, sizeof fen, "%s", INITIAL_FEN);
    } else {
        size_t length = 0;
        for (int i = 2; i < count && length < sizeof fen; ++i) {
            const int n = std::snprintf(fen + length, sizeof fen - length, i == 2 ? "%s" : " %s",
                                        words[i]);
            length = n < 0 ? sizeof fen : length + size_t(n);
        }
        if (length >= sizeof fen) fen[0] = '\0'; // the front end refuses a longer one
    }
    ctx.options.draw_offered = 0;
    if (fen[0] == '\0' || !read_fen(ctx, fen)) {
        setup_failed = true;
        send_line("info string Illegal position: %s; the last position stays", fen);
    }
    return done();
}

int cmd_umoves(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    if (in_search) return 1;
    for (int i = 1; i < count && !setup_failed; ++i) {
        if (play_move_text(ctx, words[i])) continue;
        setup_failed = true;
        send_line("info string Illegal move: %s; the last position stays", words[i]);
    }
    return done();
}

int cmd_uposend(EngineContext& ctx, const char*, char**, int, int in_search) {
    if (in_search) return 1;
    if (setup_failed) replay_game(ctx, game_before, game_before.move_count);
    setup_failed = false;
    return done();
}

int cmd_ugo(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    if (in_search) return 1;
    GoLimits limits;
    char problem[8];
    read_go(words + 1, count - 1, limits, problem, sizeof problem);
    set_engine_ready();
    uci_go(ctx, limits);
    return 0;
}

int cmd_ustop(EngineContext& ctx, const char*, char**, int, int in_search) {
    uci_stop(ctx, in_search != 0);
    return done();
}

int cmd_uponderhit(EngineContext& ctx, const char*, char**, int, int in_search) {
    uci_ponderhit(ctx, in_search != 0);
    return done();
}

} // namespace

const EngineCommandRow uci_engine_commands[] = {
    {"uisready", 1, 1, cmd_uisready},
    {"unewgame", 1, 1, cmd_unewgame},
    {"uposition", 2, 8, cmd_uposition},
    {"umoves", 1, UMOVES_MAX_WORDS, cmd_umoves},
    {"uposend", 1, 1, cmd_uposend},
    {"ugo", 1, MAX_WORDS, cmd_ugo},
    {"ustop", 1, 1, cmd_ustop},
    {"uponderhit", 1, 1, cmd_uponderhit},
    {"memory", 2, 2, cmd_memory},
    {"cores", 2, 2, cmd_cores},
    {"option", 2, 256, cmd_option},
    {nullptr, 0, 0, nullptr},
};
