// A stand-in engine side for tests: the real engine thread and mailbox,
// dispatching through a test's own table of recording handlers, and a way
// to read what the program printed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "captured_output.h"
#include "command_text.h"
#include "engine/context.h"
#include "ethread/commands.h"
#include "ethread/engine_thread.h"
#include "ethread/mailbox.h"
#include "platform/event.h"
#include "platform/platform.h"

namespace standin {

// Written by the engine thread; read by the test after sync().
inline std::vector<std::string> log;
inline AutoResetEvent synced;

inline EngineContext& context() {
    static EngineContext ctx;
    return ctx;
}

// Logs the command as posted (command_text's line), marking commands that
// ran inside a search.
inline int record(EngineContext&, const EngineCommand& command, int in_search) {
    log.push_back(command_text::text_of(command) + (in_search ? " [in search]" : ""));
    set_engine_ready();
    return 0;
}

// The front ends never post READY but UCI's; a table routes it here.
inline int sync_handler(EngineContext&, const EngineCommand&, int) {
    set_engine_ready();
    synced.set();
    return 0;
}

// Starts the engine thread once per process with the given table.
inline void start(const EngineCommandRow* table) {
    static bool started = false;
    if (started) return;
    started = true;
    engine_command_table = table;
    start_thread([](void* ctx) { engine_thread(static_cast<EngineContext*>(ctx)); }, &context());
}

// Waits until every command posted so far has been carried out; the table
// must route READY to sync_handler.
inline void sync() {
    post_command(Command::READY);
    synced.wait();
}

inline std::vector<std::string> take_log() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
}

} // namespace standin
