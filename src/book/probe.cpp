// Choosing a book move: every legal move whose position is in the book and
// has not occurred in the game is a candidate; one is drawn at random.
#include <cstdio>
#include <cstdlib>

#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/state.h"
#include "book/book.h"

namespace {

bool occurred_in_game(const GameRecord& game, HashKey key) {
    // The bound is inclusive because full_keys[move_count] is the current position's key, so a
    // game of move_count moves has one key more than moves.
    for (int32_t k = 0; k <= game.move_count; k++) {
        if (game.full_keys[k] == key) return true;
    }
    return false;
}

} // namespace

void book_candidates_text(BoardState& ctx, const Move* candidates, int32_t count,
                          char (&text)[BOOK_LINE_TEXT_SIZE]) {
    int32_t length = snprintf(text, sizeof text, "(");
    for (int32_t i = 0; i < count; i++) {
        char san[SAN_TEXT_SIZE];
        move_to_san(ctx, ctx.ply[0], candidates[i], san);
        const char* sep = i == 0 ? "" : ", ";
        int32_t room = BOOK_LINE_TEXT_SIZE - length;
        int n = snprintf(text + length, size_t(room), "%s%s", sep, san);
        // snprintf returns the length it wanted, even when it cut the text. Length stays put on a
        // break, so the closing ")" overwrites the partial move: with length 955, room is 5, and
        // ", Nf3" needs 5, so ")" lands at 955.
        if (n < 0 || n >= room - 1) break; // keep room for ")"
        length += n;
    }
    snprintf(text + length, size_t(BOOK_LINE_TEXT_SIZE - length), ")");
}

int32_t find_book_moves(BoardState& ctx, const BookTable& book, Move* moves, bool unplayed_only) {
    Position& root = ctx.ply[0];
    generate_legal_moves(ctx, root);
    int32_t count = 0;
    for (Move* m = root.moves; m < ctx.ply[1].moves && count < MAX_PLY; m++) {
        make_move(ctx, root, *m);
        // The key has to be taken while the move is made; unmaking it at once gives the next
        // candidate the root position again.
        HashKey key = full_key(ctx, ctx.ply[1]);
        unmake_move(ctx, root, *m);
        if (book_contains(book, key) && !(unplayed_only && occurred_in_game(ctx.game, key)))
            moves[count++] = *m;
    }
    return count;
}

bool probe_book(BoardState& ctx, const BookTable& book, Move& out_move, Move* candidates,
                int32_t& count) {
    count = find_book_moves(ctx, book, candidates, true);
    // Leaving here also keeps the modulo below from dividing by zero; with three candidates it
    // picks index 0 to 2.
    if (count == 0) return false;
    out_move = candidates[rand() % count];
    return true;
}
