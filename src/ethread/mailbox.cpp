// The one-slot mailbox between the threads, and the engine thread's loop.
#include "ethread/mailbox.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "config/runtime.h"
#include "config/setup.h"
#include "ethread/commands.h"
#include "ethread/context.h"
#include "ethread/player.h"
#include "platform/platform.h"
#include "io/output.h"
#include "io/words.h"

namespace {
alignas(Mailbox) unsigned char mailbox_storage[sizeof(Mailbox)];
}

Mailbox& mailbox = *new (mailbox_storage) Mailbox();
std::atomic<int32_t> position_valid{0};
const EngineCommandRow* engine_command_table = engine_commands;

namespace {

constexpr int32_t POST_BUFFER_SIZE = 2048;

// The word of a held ping; empty when none is held. Engine thread only.
char held_ping[MAILBOX_SLOT_SIZE];

void engine_thread_entry(void* ctx) {
    engine_thread(static_cast<EngineContext*>(ctx));
}

const EngineCommandRow* find_engine_row(const char* word) {
    for (const EngineCommandRow* row = engine_command_table; row->command; ++row)
        if (strcmp(row->command, word) == 0) return row;
    return nullptr;
}

} // namespace

void post_command(const char* format, ...) {
    mailbox.engine_ready.wait();
    char buffer[POST_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (char* newline = strchr(buffer, '\n')) *newline = 0;
    // The slot holds 1023 characters; a longer command is cut there.
    size_t length = strnlen(buffer, MAILBOX_SLOT_SIZE - 1);
    memcpy(mailbox.slot, buffer, length);
    mailbox.slot[length] = 0;
    mailbox.command_posted.set();
}

void wait_for_engine() {
    // The front end is the only thread that waits on engine_ready: what it
    // takes here it gives back.
    mailbox.engine_ready.wait();
    mailbox.engine_ready.set();
}

int start_engine(int argc, char** argv) {
    position_valid = 1;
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
    char line[MAILBOX_SLOT_SIZE];
    char copy[MAILBOX_SLOT_SIZE];
    char* words[MAX_WORDS];
    memcpy(line, mailbox.slot, sizeof line);
    line[sizeof line - 1] = 0;
    memcpy(copy, line, sizeof copy);
    int count = split_words(copy, words);
    // A line the table cannot take still frees the slot, so the front end
    // never waits for ever on its next command.
    if (count == 0) {
        set_engine_ready();
        return;
    }
    const EngineCommandRow* row = find_engine_row(words[0]);
    const char* error = nullptr;
    if (!row)
        error = "internal error #3";
    else if (count < row->min_words)
        error = "internal error #1";
    else if (count > row->max_words)
        error = "internal error #2";
    if (error) {
        send_error(error, line);
        set_engine_ready();
        return;
    }
    if (row->handler(ctx, line, words, count, in_search) != 0) {
        // Not servable inside the search: stop it, and let the engine loop
        // take the same command again once the search has unwound.
        ctx.worker.search.abort_search = 1;
        mailbox.command_posted.set();
    }
}

void poll_mailbox(EngineContext& ctx) {
    if (mailbox.command_posted.try_wait()) run_engine_command(ctx, 1);
}

void set_engine_ready() {
    mailbox.engine_ready.set();
}

void hold_ping(const char* text) {
    snprintf(held_ping, sizeof held_ping, "%s", text);
}

void answer_held_ping() {
    if (held_ping[0] == 0) return;
    send_line("pong %s", held_ping);
    held_ping[0] = 0;
    set_engine_ready();
}
