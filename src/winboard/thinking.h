// xboard's thinking output: thinking lines, fail marks and the hint line.
#pragma once

#include <cstdint>

#include "search/worker.h" // LINE_NEW_BEST, LINE_FAIL_HIGH, LINE_FAIL_LOW

// The score as a thinking line writes it. The search holds a mate in n plies
// as MATE_SCORE - n (being mated: its negative). After protover 2, lines to
// the GUI write a mate as xboard reads it, GUI_MATE plus the moves to the
// mate (negative when mated); the console keeps the search's own figure.
constexpr int32_t GUI_MATE = 100000;
int32_t gui_score(int32_t score);

// The thinking line of the worker's root variation, timed from search_start.
// While pondering, pondered names the move pondered on (algebraic text), and
// the line starts with it in parentheses.
// nodes counts the search on all its cores.
void print_thinking(SearchWorker& worker, uint64_t nodes, uint32_t search_start, int32_t depth,
                    int32_t score, int32_t kind, const char* pondered = nullptr);
void print_thinking_line(int32_t depth, int32_t score, uint32_t elapsed_ms, uint64_t nodes,
                         const char* text, int32_t kind);
void print_hint(const char* move_text);
