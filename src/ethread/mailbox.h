// The one-slot mailbox between the front end and the engine thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/command.h"
#include "platform/event.h"

struct Mailbox {
    AutoResetEvent command_posted;
    AutoResetEvent engine_ready;
    EngineCommand slot;
};

// Lives until the process ends: it is never destroyed, since the engine
// thread may still be waiting on it when the program exits.
extern Mailbox& mailbox;

// The moves the engine has sent as its own (searched or from the book),
// counted before each goes out: a command stamped with the count when it
// was posted tells whether the engine has moved since.
extern std::atomic<int32_t> engine_moves_sent;

// Front end only: waits for the engine to be ready, then hands over one
// command.
void post_command(const EngineCommand& command);
// post_command of make_command(kind, value) and of make_command(kind, text).
void post_command(Command kind, int32_t value = 0);
void post_command(Command kind, const char* text);
// Front end only: returns once the engine has finished every command posted
// so far (a search counts as finished once it has begun).
void wait_for_engine();
// Handlers call this when they are done with the slot.
void set_engine_ready();
