// Engine options: thinking output, draw offers, pondering, moving now, the
// clock, the depth limit, the hash size, the cores and the GUI's engine options. All of
// them are served inside a search too.
#include "config/cores.h"
#include "config/runtime.h"
#include "ethread/context.h"
#include "ethread/handlers.h"
#include "ethread/mailbox.h"
#include "search/timeman.h"
#include "io/output.h"

// Served inside a search too: the next thinking line shows the change.
int cmd_post(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.options.post = 1;
    set_engine_ready();
    return 0;
}

int cmd_nopost(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.options.post = 0;
    set_engine_ready();
    return 0;
}

// Pulls the deadline back to the start of the think, so the next clock
// check finds the time used up. Idle, there is nothing to hurry.
int cmd_movenow(EngineContext& ctx, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 1, __LINE__);
    if (in_search) {
        ctx.clock.deadline = ctx.clock.search_start;
        ctx.clock.reserve = 0;
    }
    set_engine_ready();
    return 0;
}

// The think driver answers the offer after its next search.
int cmd_draw(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.options.draw_offered = 1;
    set_engine_ready();
    return 0;
}

// Served inside a search too: whether the engine ponders is decided when it
// has played its move, so a running search goes on as it is.
int cmd_ponder(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.options.ponder = 1;
    set_engine_ready();
    return 0;
}

int cmd_noponder(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.options.ponder = 0;
    set_engine_ready();
    return 0;
}

// The clock settings and the depth limit are served inside a search too:
// the running think keeps the deadline and depth limit it started with, and
// the new values apply from the next think.
int cmd_level(EngineContext& ctx, const char*, char** words, int count, int) {
    check_word_count(count, 4, 4, __LINE__);
    int32_t moves = read_number(words[1]);
    if (moves < 0) moves = 0; // a negative moves count means no control: incremental
    set_clock(ctx.clock, moves, read_number(words[2]), read_number(words[3]));
    set_engine_ready();
    return 0;
}

int cmd_st(EngineContext& ctx, const char*, char** words, int count, int) {
    check_word_count(count, 2, 2, __LINE__);
    set_clock(ctx.clock, 1, read_number(words[1]), 0);
    set_engine_ready();
    return 0;
}

int cmd_sd(EngineContext& ctx, const char*, char** words, int count, int) {
    check_word_count(count, 2, 2, __LINE__);
    ctx.options.depth_limit = read_number(words[1]);
    set_engine_ready();
    return 0;
}

// The hash size and the GUI's options: checked at once, carried out once a
// running search has ended (the engine loop does it before the next command).
int cmd_memory(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    check_word_count(count, 2, 2, __LINE__);
    // The front end has refused anything but a whole number of megabytes.
    set_memory(ctx, read_number(words[1]), in_search != 0);
    set_engine_ready();
    return 0;
}

int cmd_cores(EngineContext& ctx, const char*, char** words, int count, int in_search) {
    check_word_count(count, 2, 2, __LINE__);
    // The front end has refused anything but a whole number of at least one.
    set_cores(ctx, read_number(words[1]), in_search != 0);
    set_engine_ready();
    return 0;
}

int cmd_option(EngineContext& ctx, const char* line, char**, int count, int in_search) {
    check_word_count(count, 2, MAX_WORDS, __LINE__);
    set_option(ctx, line, in_search != 0);
    set_engine_ready();
    return 0;
}
