// Reading the book file: lines, comment lines, tokens, move numbers and
// matching a move token against the legal moves of the current position.
#pragma once

#include <cstdint>
#include <cstdio>

#include "board/types.h"

struct BoardState;

constexpr int32_t BOOK_LINE_SIZE = 511; // characters of one line
constexpr int32_t BOOK_MAX_TOKENS = BOOK_LINE_SIZE / 2 + 1;

struct BookTokens {
    char* text[BOOK_MAX_TOKENS];
    int32_t count;
};

// Reads at most BOOK_LINE_SIZE characters into line (which holds one more
// for the terminator); the rest of a longer line is left for the next call.
// The line end ("\n" or "\r\n") is removed. False at the end of the file.
bool read_book_line(FILE* file, char* line);

// Drops the UTF-8 byte-order mark that some editors write at the start of
// a file; the first line is passed here.
void skip_byte_order_mark(char* line);

// Empty lines and lines starting with '#', '*', '/' or ';'.
bool is_book_comment(const char* line);

// Splits the line in place at blanks and tabs. A token starting with '('
// is a trailing comment and runs to the end of the line.
void split_book_line(char* line, BookTokens& tokens);

// The move of a token written against its move number, as PGN does
// ("12.Nf3", "12...Nf3"), or null for any other token.
char* move_after_number(char* token);

// Reads the optional leading move number ("12.", "12...", "12. ...") and
// sets start to the ply where the line begins. Returns the index of the
// first token after it; a move written against the number stays in the
// first token, which then holds the move alone.
int32_t book_line_start(BookTokens& tokens, int32_t& start);

// The first legal move of ply[0] (already generated) whose algebraic text
// equals the token, or null.
const Move* find_book_move(BoardState& ctx, const char* token);
