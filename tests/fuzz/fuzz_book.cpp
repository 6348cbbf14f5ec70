// The book loader: the input is a book file. It is printed in both dump
// layouts and loaded. A book that loads is probed along a line from the
// initial position: every move the probe gives leads to a book position.
// Its fuller dump, when every line of it fits the loader's line, must load
// again to exactly the same positions. (The compact dump leaves out bad
// marks on repeated moves and is not meant to be read back.)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/game.h"
#include "board/notation.h"
#include "board/position.h"
#include "book/book.h"
#include "book/book_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::check;

// 2048 entries, filled up to 1536: large enough for most inputs, small
// enough that "Book memory full" is within reach.
constexpr uint32_t BOOK_BYTES = 2048 * 8;
constexpr int32_t PROBE_PLIES = 24;

// The table the loader fills, the target's own.
BookTable book_table{};

struct Keys {
    uint64_t key[BOOK_BYTES / 8];
    uint32_t count;

    // The stored positions, in order.
    void take() {
        count = 0;
        for (uint32_t i = 0; i < book_table.capacity; i++)
            if (!book_table.entries[i].is_zero()) key[count++] = book_table.entries[i].value();
        std::sort(key, key + count);
    }
    bool operator==(const Keys& o) const {
        return count == o.count && std::equal(key, key + count, o.key);
    }
};

Keys loaded, reloaded;

// Whether every line of the file fits the loader's line buffer, so that the
// loader reads each as a whole.
bool lines_fit(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) fuzz::fail("cannot read the dump");
    int32_t length = 0;
    bool fit = true;
    for (int c; (c = fgetc(f)) != EOF;) {
        if (c == '\n') {
            length = 0;
        } else if (++length > BOOK_LINE_SIZE) {
            fit = false;
            break;
        }
    }
    fclose(f);
    return fit;
}

// From the initial position, plays what the probe gives while it gives a
// move; each must be legal and lead to a book position not yet in the game.
void walk_book(BoardState& ctx) {
    read_fen(ctx, INITIAL_FEN);
    srand(1); // the same choices for the same input
    for (int32_t ply = 0; ply < PROBE_PLIES; ply++) {
        Move m;
        Move candidates[MAX_PLY];
        int32_t count = 0;
        if (!probe_book(ctx, book_table, m, candidates, count)) return;
        char line[BOOK_LINE_TEXT_SIZE]; // the candidate list is written too
        book_candidates_text(ctx, candidates, count, line);
        char text[MOVE_TEXT_SIZE];
        move_to_text(m, text);
        check(play_move_text(ctx, text) == 1, "probe gave an illegal move");
        const HashKey key = ctx.game.full_keys[ctx.game.move_count];
        check(book_contains(book_table, key), "probe gave a move that leaves the book");
        for (int32_t k = 0; k < ctx.game.move_count; k++)
            check(!(ctx.game.full_keys[k] == key), "probe gave a move back to an earlier position");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_output();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile book("book"), dump("dump");
    BoardState& ctx = board_context();
    book.write(data, size);

    {
        fuzz::CaptureOutput capture(dump.path);
        check(!load_book(ctx, book_table, book.path, BOOK_BYTES, BOOK_DUMP_FULLER),
              "a dump reports a load");
    }
    check(!load_book(ctx, book_table, book.path, BOOK_BYTES, BOOK_DUMP_COMPACT),
          "a dump reports a load");

    if (!load_book(ctx, book_table, book.path, BOOK_BYTES, BOOK_LOAD)) return 0;
    loaded.take();
    walk_book(ctx);

    if (!lines_fit(dump.path)) return 0;
    check(load_book(ctx, book_table, dump.path, BOOK_BYTES, BOOK_LOAD),
          "the fuller dump does not load");
    reloaded.take();
    check(reloaded == loaded, "the fuller dump loads to other positions");
    return 0;
}
