// The engine thread: its loop, which carries out the commands of the
// mailbox through the command table of the protocol in charge.
#pragma once

#include <atomic>

struct EngineContext;
struct EngineCommandRow;

// The protocol's table the engine thread dispatches through before the rows
// both protocols share; the front end in charge sets it (a test may install
// a stand-in) before it posts.
extern std::atomic<const EngineCommandRow*> engine_command_table;

// Starts the engine thread on the engine, once; false when it cannot be
// started.
bool start_engine_thread(EngineContext* ctx);
// Whether the engine thread has been started.
bool engine_thread_started();
void engine_thread(EngineContext* ctx);
// Carries out the command in the slot; inside a search (in_search) one that
// cannot be served there stops the search and waits in the slot for the loop.
void run_engine_command(EngineContext& ctx, int in_search);
// Inside a search: the waiting command, if any.
void poll_mailbox(EngineContext& ctx);
// Waits for the next command and runs it as inside a search.
void wait_in_search(EngineContext& ctx);
