// Opening book: a hash set of full keys loaded from a text file of lines.
#pragma once

#include <cstdint>

#include "board/types.h"
#include "io/output.h"

struct BoardState;

// The book's positions, and why the last load into it failed.
struct BookTable {
    uint32_t capacity;
    HashKey* entries;
    // The text of the comment line the failed load sent, and whether it was
    // that the file could not be opened (missing, a folder, a device).
    char load_error[COMMENT_SIZE];
    bool open_failed;
};

constexpr int32_t BOOK_LOAD = 0, BOOK_DUMP_FULLER = 1, BOOK_DUMP_COMPACT = 2;

// Fills book from the file's lines, which it plays on board (so the board's
// game is lost); the old entries are freed first.
bool load_book(BoardState& board, BookTable& book, const char* file_name, uint32_t max_book_bytes,
               int dump_mode);
void free_book(BookTable& book);
int book_insert(BookTable& book, HashKey key);
bool book_contains(const BookTable& book, HashKey key);
// The legal moves of ply[0] (generated here) that lead to a book position, in
// the generator's order, at most MAX_PLY of them; with unplayed_only, only
// those whose position has not occurred in the game. Returns their number.
int32_t find_book_moves(BoardState& board, const BookTable& book, Move* moves, bool unplayed_only);
// A book move for ply[0], drawn at random from the candidates (room for
// MAX_PLY), whose number goes to count; false when there is none.
bool probe_book(BoardState& board, const BookTable& book, Move& out_move, Move* candidates,
                int32_t& count);
// "(Kf3, d4, e4)": the candidates' algebraic text; those that would not fit
// are left out.
constexpr int32_t BOOK_LINE_TEXT_SIZE = 960;
void book_candidates_text(BoardState& board, const Move* candidates, int32_t count,
                          char (&text)[BOOK_LINE_TEXT_SIZE]);
