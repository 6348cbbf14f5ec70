// Opening book: a hash set of full keys loaded from a text file of lines.
#pragma once

#include <cstdint>

#include "board/types.h"

struct EngineContext;

struct BookTable {
    uint32_t capacity;
    HashKey* entries;
};

extern BookTable book_table;

constexpr int32_t BOOK_LOAD = 0, BOOK_DUMP_FULLER = 1, BOOK_DUMP_COMPACT = 2;

bool load_book(EngineContext& ctx, const char* file_name, uint32_t max_book_bytes, int dump_mode);
// Why the last load_book failed: the text of the comment line it sent, and
// whether it was that the file could not be opened (missing, a folder, a
// device).
const char* book_load_error();
bool book_open_failed();
int book_insert(HashKey key);
bool book_contains(HashKey key);
// The legal moves of ply[0] (generated here) that lead to a book position, in
// the generator's order, at most MAX_PLY of them; with unplayed_only, only
// those whose position has not occurred in the game. Returns their number.
int32_t find_book_moves(EngineContext& ctx, Move* moves, bool unplayed_only);
bool probe_book(EngineContext& ctx, Move& out_move);
