// Fail-hard alpha-beta with quiescence, and the clock check.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/repetition.h"

struct Clock;
struct EngineContext;

// The search's counters and stop flags, kept in the engine record between
// searches: the driver resets them, the search and the mailbox's handlers
// read and set them.
struct SearchState {
    RepetitionTable repetition;
    uint64_t nodes;
    uint64_t next_poll;
    int32_t abort_search; // a command that a search cannot serve is waiting
    int32_t move_now;     // the clock or movenow ends the search with its best move
    int32_t iteration;
    int32_t root_move_count;
    int32_t root_move_index;
    char root_move_text[16];
    int32_t last_score;
    int32_t last_line_kind;
};

constexpr int32_t MATE_SCORE = 32767;
constexpr int32_t MATE_THRESHOLD = 32267;
constexpr uint64_t POLL_NODES = 2000;
constexpr int32_t NULL_MOVE_MIN_MATERIAL = 550;
constexpr int32_t SORTED_MOVES = 5;

// Scores a node on the ply stack (ply[0] is the root). The caller sets the
// record's window, depth and in_check.
int32_t search_node(EngineContext& ctx, Position& p);
int32_t quiesce(EngineContext& ctx, Position& p);
// Run at every poll: ends a timed search at its deadline, drawing on the
// reserve while the root's last line is an unresolved fail high or fail low.
void check_clock(SearchState& search, Clock& clock);
