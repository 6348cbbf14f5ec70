// Thinking on a position, whatever the protocol: iterative deepening on a
// search worker under the caller's limits, with each new line and the
// result reported through calls the caller provides.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/helpers.h"
#include "search/lines.h"
#include "search/root_filter.h"
#include "search/worker.h"

constexpr int32_t FULL_WINDOW = 40000;
constexpr int32_t ASPIRATION_MARGIN = 50;
constexpr int32_t MAX_ITERATIONS = 120;

// The limits of one deepening. Time is the worker's hook's to judge: it
// stops the search (the engine's hook checks the clock at every poll).
struct ThinkLimits {
    int32_t depth_limit = 0;                // iterations at most; 0: none
    uint64_t node_limit = 0;                // the worker's nodes at most (search.h); 0: none
    int32_t lines = 1;                      // root lines wanted, 1 ... MAX_LINES
    const RootFilter* exclusions = nullptr; // root moves left out; null: none
    HelperThreads* helpers = nullptr;       // the other cores' helpers, if any
    int32_t helper_count = 0;               // helpers to search beside the worker
    // The helpers are told to stop when the deepening ends, but not waited
    // for: the caller plays the move first and then waits (stop_helpers).
    bool join_helpers_later = false;
};

// What a deepening leaves: the best move and the expected reply of the last
// line (from -1: none), its score, and how it ended.
struct ThinkResult {
    Move best = NO_MOVE;
    Move ponder = NO_MOVE;
    int32_t score = 0;
    bool aborted = false;      // abort_search: the search was abandoned
    bool stopped = false;      // move_now: the search was ended with its best move
    bool all_left_out = false; // the exclusions left no root move: nothing was searched
    // The nodes of the whole search on every core: the helpers' as of when
    // they were told to stop (joined at once, their last counts).
    uint64_t nodes = 0;
};

// Where a deepening reports: each line of the root as it comes (line, from
// SearchReport), each iteration as it ends, and the result.
struct ThinkReport : SearchReport {
    virtual void iteration_done(SearchWorker& worker, int32_t depth, int32_t score) = 0;
    virtual void result(SearchWorker& worker, const ThinkResult& result) = 0;

  protected:
    ~ThinkReport() = default;
};

// Deepens the worker's root position (set up from the game, its repetition
// table filled) from depth 0 until a mate score, the depth limit, 120
// iterations or a stop, and returns the result; with several lines, each
// iteration's lines are reported together once it ends, best first. The
// root's legal moves are listed first (search.root_moves). The report (null:
// none) is the worker's for the deepening; the hook is the worker's own.
// With helpers, they are started on the worker's position before the
// deepening and stopped and joined once it has ended, however it ends.
ThinkResult think_position(SearchWorker& worker, const ThinkLimits& limits, ThinkReport* report);
// A helper's deepening under how, from depth 0 until it is stopped or ends
// as the engine's worker would, skipping to the pace's iteration when it
// falls behind.
void deepen_helper(SearchWorker& helper, const Deepening& how, SearchPace& pace);
// One search of the root to depth in the window alpha ... beta, the root's
// variation guiding it.
int32_t search_root_window(SearchWorker& ctx, int32_t alpha, int32_t beta, int32_t depth);
