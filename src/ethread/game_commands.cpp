// Engine commands that set up the game, play moves and start thinking.
// Each one that cannot run inside a search answers 1 there before it
// touches anything, and is run again from the engine loop.
#include <cstdio>
#include <cstring>

#include "board/game.h"
#include "board/letters.h"
#include "board/types.h"
#include "config/setup.h"
#include "ethread/context.h"
#include "ethread/handlers.h"
#include "ethread/mailbox.h"
#include "ethread/player.h"
#include "search/root_filter.h"
#include "search/timeman.h"
#include "io/output.h"
#include "io/words.h"

int cmd_setboard(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    check_word_count(count, 7, 7, __LINE__);
    if (in_search) return 1;
    // The six fields joined with single blanks; a text that does not fit
    // is refused like any other bad position.
    char fen[FEN_SIZE];
    size_t length = 0;
    bool fits = true;
    for (int i = 1; i < 7 && fits; ++i) {
        int n = std::snprintf(fen + length, sizeof fen - length, i == 1 ? "%s" : " %s", words[i]);
        if (n < 0 || size_t(n) >= sizeof fen - length)
            fits = false;
        else
            length += size_t(n);
    }
    int valid = fits && new_position(ctx, fen);
    clear_root_filter(ctx.exclusions);
    position_valid = valid;
    if (!valid) send_user_error("Illegal position");
    set_engine_ready();
    return 0;
}

// Plays text as the opponent's move; reports it when it cannot be played.
static bool play_given_move(EngineContext& ctx, const char* text) {
    if (position_valid && play_move_text(ctx, text)) {
        clear_root_filter(ctx.exclusions); // a new position
        return true;
    }
    send_line("Illegal move: %s", text);
    return false;
}

// "think MY OPP SENT [MOVE]": SENT is 1 when MY is the GUI's clock, not the
// front end's start value.
int cmd_think(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    check_word_count(count, 4, 5, __LINE__);
    int32_t my_time = read_number(words[1]);
    int32_t opp_time = read_number(words[2]);
    char* move = count == 5 ? words[4] : nullptr;
    if (in_search) {
        // Only the move being pondered on keeps the search; it is re-timed.
        // xboard writes a promotion to the one-step piece with m (e7e8m),
        // the pondered move has n; an upper-case letter is the same move.
        if (move && std::strlen(move) == 5) move[4] = read_promotion_letter(move[4]);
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
    ctx.clock.clock_sent = read_number(words[3]) != 0;
    set_engine_ready();
    if (position_valid) think_loop(ctx, my_time, opp_time);
    return 0;
}

int cmd_move(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    check_word_count(count, 2, 2, __LINE__);
    if (in_search) return 1;
    play_given_move(ctx, words[1]);
    set_engine_ready();
    return 0;
}

int cmd_remove(EngineContext& ctx, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 1, __LINE__);
    if (in_search) return 1;
    if (position_valid) {
        take_back_move(ctx);
        take_back_move(ctx);
        clear_root_filter(ctx.exclusions);
    }
    set_engine_ready();
    return 0;
}

int cmd_undo(EngineContext& ctx, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 1, __LINE__);
    if (in_search) return 1;
    if (position_valid) {
        take_back_move(ctx);
        clear_root_filter(ctx.exclusions);
    }
    set_engine_ready();
    return 0;
}

// abort and result: stop a running search, nothing more.
int cmd_abort(EngineContext&, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 256, __LINE__);
    if (in_search) return 1;
    set_engine_ready();
    return 0;
}

int cmd_analyze(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    check_word_count(count, 1, 2, __LINE__);
    if (in_search) return 1;
    if (count == 2 && !play_given_move(ctx, words[1])) {
        set_engine_ready();
        return 0;
    }
    set_engine_ready();
    if (position_valid) think_loop(ctx, -1, -1); // no clock: analysis
    return 0;
}
