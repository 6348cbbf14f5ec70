// The limits of UCI's go command, read from its words.
#pragma once

#include <cstddef>
#include <cstdint>

// The most moves go searchmoves names that are kept (they fit one engine
// command line).
constexpr int32_t MAX_SEARCH_MOVES = 100;

struct GoLimits {
    int32_t time[2]; // the clocks of White and Black, ms (given when has_time)
    int32_t increment[2];
    bool has_time[2];
    int32_t moves_to_go; // 0: none given
    int32_t move_time;   // 0: none given
    int32_t depth;       // 0: none
    uint64_t nodes;      // 0: none
    bool infinite;
    bool ponder;
    int32_t search_move_count; // 0: every move
    char search_moves[MAX_SEARCH_MOVES][6];
};

// Reads the words after go into limits. A word that is no parameter, or a
// parameter without its number, is skipped and named in problem (the first
// one; empty when there is none); so is a word after searchmoves that is no
// move's text.
void read_go(char** words, int count, GoLimits& limits, char* problem, size_t size);
// The limits as the words of one engine command line (after its command
// word), which read_go reads back unchanged.
void write_go(const GoLimits& limits, char* out, size_t size);
