// The one-slot mailbox between the threads.
#include "ethread/mailbox.h"

#include <new>

namespace {
alignas(Mailbox) unsigned char mailbox_storage[sizeof(Mailbox)];
}

Mailbox& mailbox = *new (mailbox_storage) Mailbox();
std::atomic<int32_t> engine_moves_sent{0};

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

void set_engine_ready() {
    mailbox.engine_ready.set();
}
