// Engine options: thinking output, draw offers, pondering and moving now.
#include "ethread/context.h"
#include "ethread/handlers.h"
#include "ethread/mailbox.h"

// Served inside a search too: the next thinking line shows the change.
int cmd_post(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.post = 1;
    set_engine_ready();
    return 0;
}

int cmd_nopost(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.post = 0;
    set_engine_ready();
    return 0;
}

// Pulls the deadline back to the start of the think, so the next clock
// check finds the time used up. Idle, there is nothing to hurry.
int cmd_movenow(EngineContext& ctx, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 1, __LINE__);
    if (in_search) {
        ctx.deadline = ctx.search_start;
        ctx.reserve = 0;
    }
    set_engine_ready();
    return 0;
}

// The think driver answers the offer after its next search.
int cmd_draw(EngineContext& ctx, const char*, char**, int count, int) {
    check_word_count(count, 1, 1, __LINE__);
    ctx.draw_offered = 1;
    set_engine_ready();
    return 0;
}

int cmd_ponder(EngineContext& ctx, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 1, __LINE__);
    if (in_search) return 1;
    ctx.ponder = 1;
    set_engine_ready();
    return 0;
}

int cmd_noponder(EngineContext& ctx, const char*, char**, int count, int in_search) {
    check_word_count(count, 1, 1, __LINE__);
    if (in_search) return 1;
    ctx.ponder = 0;
    set_engine_ready();
    return 0;
}
