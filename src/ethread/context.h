// The engine's one state record. After set-up only the engine thread
// touches it.
#pragma once

#include <cstdint>

#include "board/state.h"
#include "search/search.h"
#include "search/timeman.h"

// Set by the engine commands and by set-up; read by the think driver.
struct EngineOptions {
    int32_t post;
    int32_t ponder;
    int32_t depth_limit;
    int32_t draw_offered;
    int32_t use_book;
    int32_t lower_priority;
    int32_t resign;           // 0: the engine plays on in a lost position
    int32_t resign_threshold; // it resigns only below minus this score
};

// The board state comes first, so the board's functions take the context as it is.
struct EngineContext : BoardState {
    SearchState search;
    Clock clock;
    EngineOptions options;
};

// The engine's single context, static for the life of the process.
EngineContext& engine_context();
