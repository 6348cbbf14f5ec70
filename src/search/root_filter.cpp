// The set of root moves left out of a search.
#include "search/root_filter.h"

#include <cstring>

#include "board/letters.h"
#include "board/movegen.h"
#include "board/notation.h"

namespace {

// Other flags and the sorting key are ignored, so a stored move still matches after the list is
// generated and scored anew.
inline bool same_root_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to &&
           (a.flags & FLAG_PROMOTION_MASK) == (b.flags & FLAG_PROMOTION_MASK);
}

int32_t find(const RootFilter& filter, const Move& m) {
    for (int32_t i = 0; i < filter.count; ++i)
        if (same_root_move(filter.excluded[i], m)) return i;
    return -1;
}

// Emptying resets only the count, since find never reads entries past it.
void tie(RootFilter& filter, HashKey position) {
    if (filter.position != position) filter.count = 0;
    filter.position = position;
}

} // namespace

// The filter's position is not compared here; root_filter_active tells whether the filter applies.
bool root_move_allowed(const RootFilter& filter, const Move& m) {
    return find(filter, m) < 0;
}

bool exclude_root_move(RootFilter& filter, HashKey position, const Move& m) {
    tie(filter, position);
    // A full filter also returns false, with m still allowed.
    if (find(filter, m) >= 0 || filter.count >= MAX_ROOT_MOVES) return false;
    filter.excluded[filter.count++] = m;
    return true;
}

bool include_root_move(RootFilter& filter, HashKey position, const Move& m) {
    tie(filter, position);
    const int32_t i = find(filter, m);
    if (i < 0) return false;
    // The last entry fills the gap, so order is not kept: removing index 0 of 3 moves entry 2
    // there and leaves 2.
    filter.excluded[i] = filter.excluded[--filter.count];
    return true;
}

void clear_root_filter(RootFilter& filter) {
    filter.count = 0;
}

bool root_filter_active(const RootFilter& filter, HashKey position) {
    return filter.count > 0 && filter.position == position;
}

int32_t keep_allowed_moves(const RootFilter& filter, Move* list, int32_t count) {
    // kept never passes i, so writing in place overwrites no move still to be read.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (root_move_allowed(filter, list[i])) list[kept++] = list[i];
    return kept;
}

void list_root_moves(BoardState& ctx, RootMoveList& list) {
    Position& root = ctx.ply[0];
    generate_legal_moves(ctx, root);
    list.count = 0;
    // The root's moves end where the next ply's begin, a boundary that generation sets.
    for (const Move* m = root.moves; m != ctx.ply[1].moves && list.count < MAX_ROOT_MOVES; ++m)
        list.moves[list.count++] = *m;
}

const Move* find_root_move(const RootMoveList& list, const char* text) {
    char wanted[MOVE_TEXT_SIZE];
    const size_t length = std::strlen(text);
    // Squares take four characters and a promotion a fifth; the upper bound leaves room in wanted
    // for the terminating zero copied below.
    if (length < 4 || length >= sizeof wanted) return nullptr;
    std::memcpy(wanted, text, length + 1);
    // Only the promotion letter is converted, to compare equal with move_to_text's output.
    if (length == 5) wanted[4] = read_piece_letter(wanted[4]);
    char buffer[MOVE_TEXT_SIZE];
    for (int32_t i = 0; i < list.count; ++i) {
        move_to_text(list.moves[i], buffer);
        if (std::strcmp(buffer, wanted) == 0) return &list.moves[i];
    }
    return nullptr;
}

int32_t allowed_move_count(const RootFilter& filter, const RootMoveList& list) {
    int32_t n = 0;
    for (int32_t i = 0; i < list.count; ++i) n += root_move_allowed(filter, list.moves[i]);
    return n;
}
