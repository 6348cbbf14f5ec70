// The text layouts of book lines: the fuller and compact dumps of the loader
// and the lines that tools/book_lines writes.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "book/book_text.h"

// Every move is at most a number, "... ", nine characters of text, "?" and a
// blank; a trailing comment is at most a book line.
constexpr int32_t BOOK_LAYOUT_LINE_SIZE = MAX_PLY * 24 + 128 + BOOK_LINE_SIZE;

// One output line. Text that would not fit is cut.
struct BookLayoutLine {
    char text[BOOK_LAYOUT_LINE_SIZE];
    int32_t length;
    bool shared; // compact layout: every move so far repeats the line before
};

void start_layout_line(BookLayoutLine& line);

// Fuller layout: "12. " before White's moves, then the move text, "?" when the
// move is bad, and a blank.
void add_fuller_move(BookLayoutLine& line, int32_t ply, const char* san, bool bad);

// Compact layout: two blanks for each move while the moves repeat those of the
// line before at the same plies; the first new move is numbered ("12. ..."
// for Black), later ones like the fuller layout.
void add_compact_move(BookLayoutLine& line, int32_t ply, const char* san, bool bad, bool repeated);

// A trailing comment, starting at column 128 or after the moves.
void add_layout_comment(BookLayoutLine& line, const char* comment);
