// The root moves a search may play: a set of left-out moves, tied to the
// position it was made for. Analysis keeps the user's exclusions in one; a
// protocol that names the moves to search (go searchmoves) fills one with
// every other move.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;

constexpr int32_t MAX_ROOT_MOVES = 256;

struct RootFilter {
    HashKey position; // the full key of the position the moves belong to
    int32_t count;    // 0: every move is searched
    Move excluded[MAX_ROOT_MOVES];
};

// The legal moves of a search's root, kept for the commands that name one
// while the search runs.
struct RootMoveList {
    int32_t count;
    Move moves[MAX_ROOT_MOVES];
};

// Fills list with the legal moves of the root (ply[0]).
void list_root_moves(BoardState& ctx, RootMoveList& list);
// The move of list whose coordinate text is text (xboard's m for the
// one-step piece read as n); null when there is none.
const Move* find_root_move(const RootMoveList& list, const char* text);
// How many moves of list the filter leaves.
int32_t allowed_move_count(const RootFilter& filter, const RootMoveList& list);

// Whether the filter leaves m to be searched: moves are told apart by their
// squares and promotion.
bool root_move_allowed(const RootFilter& filter, const Move& m);
// Leaves m out (true) or finds it left out already (false); the filter is
// first tied to position, emptied when it belonged to another.
bool exclude_root_move(RootFilter& filter, HashKey position, const Move& m);
// Keeps m in again; false when it was not left out.
bool include_root_move(RootFilter& filter, HashKey position, const Move& m);
void clear_root_filter(RootFilter& filter);
// Whether the filter holds moves left out in position.
bool root_filter_active(const RootFilter& filter, HashKey position);
// Moves list[0 ... count - 1] that the filter leaves to the front, in their
// order; returns how many.
int32_t keep_allowed_moves(const RootFilter& filter, Move* list, int32_t count);
