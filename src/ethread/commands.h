// The engine thread's command table.
#pragma once

#include <cstdint>

struct EngineContext;

// Returns 0 when done (engine_ready set), non-zero to defer out of a search.
using EngineHandler = int (*)(EngineContext& ctx, const char* line, char** words, int count,
                              int in_search);

struct EngineCommandRow {
    const char* command;
    int32_t min_words;
    int32_t max_words;
    EngineHandler handler;
};

extern const EngineCommandRow engine_commands[];
