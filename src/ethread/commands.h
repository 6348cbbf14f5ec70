// The engine thread's command table: a handler for each kind of command.
#pragma once

#include "engine/command.h"

struct EngineContext;

// Returns 0 when done (engine_ready set), non-zero to defer out of a search.
using EngineHandler = int (*)(EngineContext& ctx, const EngineCommand& command, int in_search);

struct EngineCommandRow {
    Command kind;
    EngineHandler handler; // null: the end of the table
};

// The rows both protocols share (memory, cores, the options), looked up
// after the protocol's own.
extern const EngineCommandRow shared_engine_commands[];
