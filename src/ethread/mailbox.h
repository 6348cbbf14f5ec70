// The one-slot mailbox between the front end and the engine thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/command.h"
#include "platform/event.h"

struct EngineContext;
struct EngineCommandRow;

struct Mailbox {
    AutoResetEvent command_posted;
    AutoResetEvent engine_ready;
    EngineCommand slot;
};

// Lives until the process ends: it is never destroyed, since the engine
// thread may still be waiting on it when the program exits.
extern Mailbox& mailbox;

// Front end only: waits for the engine to be ready, then hands over one
// command.
void post_command(const EngineCommand& command);
// post_command of make_command(kind, value) and of make_command(kind, text).
void post_command(Command kind, int32_t value = 0);
void post_command(Command kind, const char* text);
// Front end only: returns once the engine has finished every command posted
// so far (a search counts as finished once it has begun).
void wait_for_engine();
int start_engine(int argc, char** argv);
void engine_thread(EngineContext* ctx);
void run_engine_command(EngineContext& ctx, int in_search);
void poll_mailbox(EngineContext& ctx);
// Waits for the next command and runs it as inside a search.
void wait_in_search(EngineContext& ctx);
// Handlers call this when they are done with the slot.
void set_engine_ready();
// A ping met while the engine thinks on its own move: its pong waits, and the
// slot stays taken, until answer_held_ping.
void hold_ping(EngineContext& ctx, const char* text);
// Sends the held pong, if any, and frees the slot; the think driver calls it
// once its move (or what it sends instead) is out.
void answer_held_ping(EngineContext& ctx);
// The table run_engine_command dispatches through: engine_commands unless a
// test installs a stand-in before the engine thread starts.
extern const EngineCommandRow* engine_command_table;
