// The one-slot mailbox between the threads, and the engine thread's loop.
#include "ethread/mailbox.h"

#include <cstdio>
#include <new>

#include "config/runtime.h"
#include "config/setup.h"
#include "ethread/commands.h"
#include "engine/context.h"
#include "ethread/player.h"
#include "platform/platform.h"
#include "io/output.h"

namespace {
alignas(Mailbox) unsigned char mailbox_storage[sizeof(Mailbox)];
}

Mailbox& mailbox = *new (mailbox_storage) Mailbox();
const EngineCommandRow* engine_command_table = engine_commands;

namespace {

// The command being carried out, taken from the slot: one for the engine
// loop, one for a command served inside a search (a command run there
// starts no search of its own). Engine thread only; off the stack, as a
// position with its moves is some kilobytes.
EngineCommand taken[2];

void engine_thread_entry(void* ctx) {
    engine_thread(static_cast<EngineContext*>(ctx));
}

const EngineCommandRow* find_engine_row(Command kind) {
    for (const EngineCommandRow* table : {engine_command_table, shared_engine_commands})
        for (const EngineCommandRow* row = table; row->handler; ++row)
            if (row->kind == kind) return row;
    return nullptr;
}

} // namespace

void post_command(const EngineCommand& command) {
    mailbox.engine_ready.wait();
    mailbox.slot = command;
    mailbox.command_posted.set();
}

void post_command(Command kind, int32_t value) {
    post_command(make_command(kind, value));
}

void post_command(Command kind, const char* text) {
    post_command(make_command(kind, text));
}

void wait_for_engine() {
    // The front end is the only thread that waits on engine_ready: what it
    // takes here it gives back.
    mailbox.engine_ready.wait();
    mailbox.engine_ready.set();
}

int start_engine(int argc, char** argv) {
    // The two events exist from program start, not signalled.
    EngineContext* ctx = engine_setup(argc, argv);
    if (!ctx) return 0;
    if (ctx->setup.profile_fen[0] != '\0') run_profile(*ctx);
    if (!start_thread(engine_thread_entry, ctx)) return 0;
    return 1;
}

void engine_thread(EngineContext* ctx) {
    set_engine_ready();
    for (;;) {
        mailbox.command_posted.wait();
        run_engine_command(*ctx, 0);
        // Between searches: what the GUI changed during the last one.
        apply_pending_settings(*ctx);
    }
}

void run_engine_command(EngineContext& ctx, int in_search) {
    EngineCommand& command = taken[in_search ? 1 : 0];
    command = mailbox.slot;
    const EngineCommandRow* row = find_engine_row(command.kind);
    // A command the table does not take still frees the slot, so the front
    // end never waits for ever on its next command.
    if (!row) {
        char kind[16];
        std::snprintf(kind, sizeof kind, "%d", int(command.kind));
        send_error("internal error #3", kind);
        set_engine_ready();
        return;
    }
    if (row->handler(ctx, command, in_search) != 0) {
        // Not servable inside the search: stop it, and let the engine loop
        // take the same command again once the search has unwound.
        ctx.worker.search.abort_search = 1;
        mailbox.command_posted.set();
    }
}

void poll_mailbox(EngineContext& ctx) {
    if (mailbox.command_posted.try_wait()) run_engine_command(ctx, 1);
}

void wait_in_search(EngineContext& ctx) {
    mailbox.command_posted.wait();
    run_engine_command(ctx, 1);
}

void set_engine_ready() {
    mailbox.engine_ready.set();
}

void hold_ping(EngineContext& ctx, const char* text) {
    std::snprintf(ctx.held_ping, sizeof ctx.held_ping, "%s", text);
}

void answer_held_ping(EngineContext& ctx) {
    if (ctx.held_ping[0] == 0) return;
    send_line("pong %s", ctx.held_ping);
    ctx.held_ping[0] = 0;
    set_engine_ready();
}
