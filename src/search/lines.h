// Several lines in one search: each iteration searches the best line, then
// the best among the root moves not yet shown, and so on.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/root_filter.h"

struct SearchWorker;

constexpr int32_t MAX_LINES = 32;

struct RootLine {
    int32_t score;
    int32_t length;
    Move pv[MAX_PLY];
};

// The lines of the last iteration, best first, and the moves the next
// line's search leaves out (those left out of the whole search and the
// first moves of the lines found so far in this iteration).
struct RootLines {
    int32_t count;
    RootLine line[MAX_LINES];
    RootFilter shown;
};

// Iterative deepening with wanted lines (2 ... MAX_LINES) over the moves
// that exclusions leaves (null: all) in a position with allowed such moves;
// a depth limit of 0 is none. It ends there, after MAX_ITERATIONS, or once
// every line mates at once.
// The lines of an iteration are reported together once it ends, best first
// (through the worker's report, as new-best lines); an iteration that is
// stopped reports nothing, and the root's own lines are held meanwhile. v holds the best
// line's score; false when the search was aborted. The root's variation is
// the best line's afterwards.
bool deepen_lines(SearchWorker& ctx, int32_t wanted, int32_t allowed,
                  const RootFilter* exclusions, int32_t depth_limit, int32_t& v);
