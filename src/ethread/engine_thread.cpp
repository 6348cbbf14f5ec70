// The engine thread's loop and its dispatch by kind of command.
#include "ethread/engine_thread.h"

#include <cstdio>

#include "engine/context.h"
#include "engine/runtime.h"
#include "ethread/commands.h"
#include "ethread/mailbox.h"
#include "io/output.h"
#include "platform/platform.h"

std::atomic<const EngineCommandRow*> engine_command_table{nullptr};

namespace {

// The command being carried out, taken from the slot: one for the engine
// loop, one for a command served inside a search (a command run there
// starts no search of its own). Engine thread only; off the stack, as a
// position with its moves is some kilobytes.
EngineCommand taken[2];

std::atomic<bool> started{false};

void engine_thread_entry(void* ctx) {
    engine_thread(static_cast<EngineContext*>(ctx));
}

const EngineCommandRow* find_engine_row(Command kind) {
    for (const EngineCommandRow* table : {engine_command_table.load(), shared_engine_commands}) {
        if (table == nullptr) continue;
        for (const EngineCommandRow* row = table; row->handler; ++row)
            if (row->kind == kind) return row;
    }
    return nullptr;
}

} // namespace

bool start_engine_thread(EngineContext* ctx) {
    if (started.load()) return true;
    if (!start_thread(engine_thread_entry, ctx)) return false;
    started = true;
    return true;
}

bool engine_thread_started() {
    return started.load();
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
