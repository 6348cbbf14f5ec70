// The root lines of a deepening: one line, or several, each iteration
// searching the best line, then the best among the root moves not yet shown,
// and so on.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "search/root_filter.h"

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

// What every thread of one search deepens under: the depth limit (0: none),
// the lines wanted (1 ... MAX_LINES), and the root moves left out (null:
// none) with how many moves that leaves.
struct Deepening {
    int32_t depth_limit = 0;
    int32_t lines = 1;
    int32_t allowed = 0;
    const RootFilter* exclusions = nullptr;
};

// The root's variation and score kept as a line, and put back.
void copy_line(RootLine& line, const Position& root, int32_t score);
void restore_line(Position& root, const RootLine& line);
// A line that scored above the one before it moves up: the search of fewer
// moves, in another window, can see further through the table.
void sort_lines(RootLines& lines);
