// Opening book: the table of book positions and the loader that plays the
// book file's lines into it (or prints them in one of the two dump layouts).
#include "book/book.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "board/game.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/state.h"
#include "book/book_layout.h"
#include "book/book_text.h"
#include "io/output.h"
#include "io/words.h"
#include "platform/platform.h"

namespace {

// Records why the load failed in the table and says it in a comment line.
__attribute__((format(printf, 2, 3))) bool fail(BookTable& book, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(book.load_error, sizeof book.load_error, format, args);
    va_end(args);
    book.open_failed = false;
    send_comment("%s", book.load_error);
    return false;
}

// The fill limit keeps at least a quarter of the table empty, so every
// probe ends on an empty entry.
uint32_t fill_limit(uint32_t n) {
    return uint32_t(uint64_t(n) * 3 / 4);
}

// Working storage of the loader, kept from one line to the next, and the
// output line of a dump (a few kilobytes): allocated for each load, off the
// stack.
struct LineStore {
    Move moves[MAX_PLY];
    bool bad[MAX_PLY];
    int32_t length; // plies of the previous move line
    BookLayoutLine dump_line;
};

bool cannot_open(BookTable& book, const char* file_name) {
    fail(book, "Can't open book: \"%s\"", file_name);
    book.open_failed = true;
    return false;
}

bool same_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.flags == b.flags;
}

// Plays m as a game move; the new position's full key is the last one of
// the game record.
bool play(BoardState& ctx, const Move& m) {
    char text[MOVE_TEXT_SIZE];
    move_to_text(m, text);
    return play_move_text(ctx, text) == 1;
}

struct Loader {
    BoardState& ctx;
    BookTable& book;
    LineStore& line_store;
    const char* file_name;
    int dump_mode;
    int32_t line_number;
    int32_t stored;
    uint32_t limit;

    bool error(const char* what) {
        return fail(book, "Book error (%s, line %d) : %s.", file_name, line_number, what);
    }

    // One move line; false after an error (already reported).
    bool move_line(char* line) {
        BookLayoutLine& dump_line = line_store.dump_line;
        BookTokens tokens;
        split_book_line(line, tokens);
        int32_t start = 0;
        int32_t next = book_line_start(tokens, start);
        if (start < 0 || line_store.length < start) return error("Discontiguous opening line");

        read_fen(ctx, INITIAL_FEN);
        start_layout_line(dump_line);
        for (int32_t ply = 0; ply < start; ply++) {
            const Move& m = line_store.moves[ply];
            if (dump_mode == BOOK_DUMP_FULLER) {
                generate_legal_moves(ctx, ctx.ply[0]);
                char san[SAN_TEXT_SIZE];
                move_to_san(ctx, ctx.ply[0], m, san);
                add_fuller_move(dump_line, ply, san, line_store.bad[ply]);
            } else if (dump_mode == BOOK_DUMP_COMPACT) {
                add_compact_move(dump_line, ply, "", false, true);
            }
            if (!play(ctx, m)) return error("Discontiguous opening line");
        }

        int32_t ply = start;
        for (int32_t t = next; t < tokens.count; t++) {
            char* token = tokens.text[t];
            if (token[0] == '(') {
                if (dump_mode != BOOK_LOAD) add_layout_comment(dump_line, token);
                break;
            }
            if (char* move = move_after_number(token))
                token = move; // "13.Kf3"
            else if (read_number(token) != 0)
                continue; // a move number such as "13."
            bool bad = false;
            if (char* mark = strchr(token, '?')) {
                *mark = 0;
                bad = true;
            }
            if (ply >= MAX_PLY) return error("Line too long");
            if (!bad && ply >= 2) bad = line_store.bad[ply - 2];

            generate_legal_moves(ctx, ctx.ply[0]);
            const Move* m = find_book_move(ctx, token);
            if (!m) {
                char what[64];
                snprintf(what, sizeof what, "Illegal move for %s, token %d on line",
                         ctx.ply[0].side == WHITE ? "white" : "black", t + 1);
                return error(what);
            }
            Move move = *m;
            if (dump_mode != BOOK_LOAD) {
                char san[SAN_TEXT_SIZE];
                move_to_san(ctx, ctx.ply[0], move, san);
                if (dump_mode == BOOK_DUMP_FULLER) {
                    add_fuller_move(dump_line, ply, san, bad);
                } else {
                    bool repeated =
                        ply < line_store.length && same_move(move, line_store.moves[ply]);
                    add_compact_move(dump_line, ply, san, bad, repeated);
                }
            }
            if (!play(ctx, move)) return error("Discontiguous opening line");
            if (!bad && book_insert(book, ctx.game.full_keys[ctx.game.move_count]) == 1) {
                stored++;
                if (uint32_t(stored) >= limit) return error("Book memory full");
            }
            line_store.moves[ply] = move;
            line_store.bad[ply] = bad;
            ply++;
        }
        line_store.length = ply;
        if (dump_mode != BOOK_LOAD) send_text_line(dump_line.text);
        return true;
    }
};

} // namespace

bool load_book(BoardState& ctx, BookTable& book, const char* file_name, uint32_t max_book_bytes,
               int dump_mode) {
    uint32_t n = max_book_bytes / 8;
    if (n < 1) n = 1;
    free_book(book);
    book.entries = static_cast<HashKey*>(calloc(n, sizeof(HashKey)));
    if (!book.entries) return fail(book, "Can't allocate book memory: %u bytes", n * 8u);
    book.capacity = n;

    FILE* file = fopen(file_name, "r");
    if (!file) return cannot_open(book, file_name);
    // A folder opens like a file on some systems, and a device or pipe may
    // never end: only a file on disk is read.
    if (!is_disk_file(file)) {
        fclose(file);
        return cannot_open(book, file_name);
    }

    std::unique_ptr<LineStore> store(new (std::nothrow) LineStore());
    if (!store) {
        fclose(file);
        return fail(book, "Can't allocate book memory: %u bytes", unsigned(sizeof(LineStore)));
    }
    Loader loader = {ctx, book, *store, file_name, dump_mode, 0, 0, fill_limit(n)};
    char line[BOOK_LINE_SIZE + 1];
    while (read_book_line(file, line)) {
        loader.line_number++;
        if (loader.line_number == 1) skip_byte_order_mark(line);
        if (is_book_comment(line)) {
            if (dump_mode != BOOK_LOAD) send_text_line(line);
            continue;
        }
        if (!loader.move_line(line)) {
            fclose(file);
            return false;
        }
    }
    fclose(file);
    if (dump_mode != BOOK_LOAD) return false;
    send_comment("%d book positions", loader.stored);
    return true;
}

// A zero key cannot be told from an empty entry, so it is never stored and
// never found: the position it stands for is simply not a book position.
// Every walk is bounded by the capacity, so even a table without an empty
// entry cannot trap it.
void free_book(BookTable& book) {
    free(book.entries);
    book.entries = nullptr;
    book.capacity = 0;
}

int book_insert(BookTable& book, HashKey key) {
    const uint32_t n = book.capacity;
    if (n == 0 || key.is_zero()) return 0;
    uint32_t i = key.low % n;
    for (uint32_t step = 0; step < n; step++) {
        HashKey& e = book.entries[i];
        if (e.is_zero()) {
            e = key;
            return 1;
        }
        if (e == key) return 0;
        i = i + 1 == n ? 0 : i + 1;
    }
    return 0;
}

bool book_contains(const BookTable& book, HashKey key) {
    const uint32_t n = book.capacity;
    if (n == 0 || key.is_zero()) return false;
    uint32_t i = key.low % n;
    for (uint32_t step = 0; step < n; step++) {
        const HashKey& e = book.entries[i];
        if (e.is_zero()) return false;
        if (e == key) return true;
        i = i + 1 == n ? 0 : i + 1;
    }
    return false;
}
