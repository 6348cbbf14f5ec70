// UCI's thinking output: info lines and the best move.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/output.h"

struct Move;
struct SearchWorker;

// "cp 35" or, for a mate score, "mate 3" (moves, negative when the side to
// move is mated).
void score_text(int32_t score, char* out, size_t size);
// One info line for the worker's root variation, nodes those of all cores,
// the time counted from search_start: kind (LINE_*) says whether the score is
// exact, a lower or an upper bound; line_number (0: one line searched) is the
// line's multipv.
void print_info(const SearchWorker& worker, uint64_t nodes, uint32_t search_start, int32_t depth,
                int32_t score, int32_t kind, int32_t line_number);
// An info line's own fields, with the variation it shows.
struct InfoLine {
    int32_t depth, score, kind, line_number;
    int32_t length;
    const Move* pv;
};
// print_info's line, for any variation, written to line.
void format_info(const SearchWorker& worker, uint64_t nodes, uint32_t search_start,
                 const InfoLine& info, char (&line)[OUTPUT_LINE_SIZE]);
// The root move the worker searches now and its number in the root's order:
// "info depth D currmove MOVE currmovenumber N".
void print_current_move(const SearchWorker& worker);
// The book's candidate moves, the list of its text for them.
void print_book_moves(const char* text);
// Coordinate text of m as UCI writes it: a promotion to the one-step piece
// with m.
void uci_move_text(const Move& m, char* out, size_t size);
