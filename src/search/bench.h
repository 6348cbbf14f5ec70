// The bench: a fixed set of positions, each searched as a new game to a
// fixed depth on one core, with tables of fixed sizes. Its total of nodes is
// the engine's signature: it changes only when the search or the evaluation
// does, whatever the settings of the engine that runs it.
#pragma once

#include <cstdint>

constexpr int32_t BENCH_DEPTH = 7; // iterations, when none is given

// A depth as the bench takes it: decimal digits, 1 ... MAX_ITERATIONS.
bool read_bench_depth(const char* text, int32_t& depth);

// Searches the built-in positions (or the one FEN given, when fen is not
// null) to depth and writes a line per position and then the totals
// ("Nodes searched: N", "Nodes/second: M") through out. False, with the
// reason written, when the tables cannot be had or a position is refused.
bool run_bench(int32_t depth, const char* fen, void (*out)(const char* line));
