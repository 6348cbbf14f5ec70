// The engine's one state record. After set-up only the engine thread
// touches it.
#pragma once

#include <cstdint>

#include "board/state.h"
#include "search/repetition.h"

// The board state comes first, so the board's functions take the context as it is.
struct EngineContext : BoardState {
    // search
    RepetitionTable repetition;
    uint64_t nodes;
    uint64_t next_poll;
    int32_t abort_search;
    int32_t move_now;
    int32_t iteration;
    int32_t root_move_count;
    int32_t root_move_index;
    char root_move_text[16];
    int32_t last_score;
    int32_t last_line_kind;

    // clock
    int32_t clock_mode;
    int32_t moves_per_control;
    int32_t base_time;
    int32_t increment;
    int32_t my_time;
    int32_t opp_time;
    int32_t clock_sent; // 1 when my_time is the GUI's clock, not a start value
    uint32_t search_start;
    uint32_t deadline;
    uint32_t reserve;
    int32_t think_state; // THINK_TIMED, THINK_ANALYSIS, THINK_PONDER, THINK_IDLE
    char ponder_move[8];

    // options
    int32_t post;
    int32_t ponder;
    int32_t depth_limit;
    int32_t draw_offered;
    int32_t use_book;
    int32_t lower_priority;
    int32_t resign; // 0: the engine plays on in a lost position
};

constexpr int32_t THINK_TIMED = 0, THINK_ANALYSIS = 1, THINK_PONDER = 2, THINK_IDLE = 3;

// The engine's single context, static for the life of the process.
EngineContext& engine_context();
