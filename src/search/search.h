// Fail-hard alpha-beta with quiescence, and the clock check.
#pragma once

#include <atomic>
#include <cstdint>

#include "board/types.h"
#include "search/lines.h"
#include "search/repetition.h"
#include "search/root_filter.h"

struct Clock;
struct SearchWorker;

// A search worker's counters and stop flags, kept between its searches: the
// driver resets them, the search and its hook read and set them. The stop
// flags are atomic, so that another thread may stop the search.
struct SearchState {
    RepetitionTable repetition;
    uint64_t nodes;
    uint64_t next_poll;
    std::atomic<int32_t> abort_search; // a command that a search cannot serve is waiting
    std::atomic<int32_t> move_now;     // the clock or movenow ends the search with its best move
    int32_t iteration;
    // The search ends with its best move from the second iteration on once
    // it has searched this many nodes (0: no limit).
    uint64_t node_limit;
    // The deepest ply record the iteration has reached (its selective depth).
    const Position* deepest;
    // With several threads: a node on the search's path that another thread
    // has finished meanwhile (null: none). The nodes below it return at once,
    // and it ends with the table's verdict, unwind_value.
    const Position* unwind;
    int32_t unwind_value;
    int32_t root_move_count;
    int32_t root_move_index;
    Move root_move; // the root move being searched
    // The root's last line: its score, kind (LINE_*) and depth.
    int32_t last_score;
    int32_t last_line_kind;
    int32_t last_line_depth;
    // The root searches only the moves this leaves (null: all of them).
    const RootFilter* root_filter;
    // While several lines are searched, their own output replaces the root's
    // new-best and fail-high lines.
    int32_t hold_root_lines;
    // Set with move_now when what an analysis searches has changed: the
    // analysis begins again.
    int32_t restart_analysis;
    RootLines lines;
    RootMoveList root_moves; // the root's legal moves, kept at each pass start
};

constexpr int32_t MATE_SCORE = 32767;
constexpr int32_t MATE_THRESHOLD = 32267;
constexpr uint64_t POLL_NODES = 2000;
constexpr int32_t NULL_MOVE_MIN_MATERIAL = 550;
constexpr int32_t SORTED_MOVES = 5;

// Sets every field to zero (the record holds atomics, so it is not assigned
// whole).
void clear_search_state(SearchState& search);

inline bool search_stopped(const SearchState& search) {
    return search.abort_search.load(std::memory_order_relaxed) != 0 ||
           search.move_now.load(std::memory_order_relaxed) != 0;
}

// Whether the node being searched is to return at once: the search has
// stopped, or a node above it has been finished by another thread.
inline bool search_leaving(const SearchState& search) {
    return search.unwind != nullptr || search_stopped(search);
}

// The iteration's selective depth: the plies from the root to the deepest
// node it has searched (its quiescence included).
inline int32_t selective_depth(const SearchState& search, const Position* root) {
    return search.deepest != nullptr ? int32_t(search.deepest - root) : 0;
}

// Ends the running analysis so that it begins again on what it now has to
// search; nothing outside an analysis.
void restart_analysis(SearchState& search, const Clock& clock);

// Scores a node on the worker's ply stack (ply[0] is the root). The caller
// sets the record's window, depth and in_check.
int32_t search_node(SearchWorker& ctx, Position& p);
int32_t quiesce(SearchWorker& ctx, Position& p);
// A line of the root (LINE_NEW_BEST, LINE_FAIL_HIGH, LINE_FAIL_LOW) with its
// score: noted as the last (check_clock reads it) and reported through the
// worker's report, if it has one.
void report_line(SearchWorker& worker, int32_t depth, int32_t score, int32_t kind);
// Run at every poll: ends a timed search at its deadline, drawing on the
// reserve while the root's last line is an unresolved fail high or fail low.
void check_clock(SearchState& search, Clock& clock);
