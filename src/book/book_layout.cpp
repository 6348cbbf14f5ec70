// Book line layouts.
#include "book/book_layout.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Appends at the terminator; length stays at most BOOK_LAYOUT_LINE_SIZE - 1, so room is at least
// 1.
__attribute__((format(printf, 2, 3))) void add(BookLayoutLine& line, const char* format, ...) {
    int32_t room = BOOK_LAYOUT_LINE_SIZE - line.length;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line.text + line.length, size_t(room), format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length the whole text needed, so n >= room means it was cut: length
    // then rests on the last terminator and later calls add nothing.
    line.length = n >= room ? BOOK_LAYOUT_LINE_SIZE - 1 : line.length + n;
}

void add_move(BookLayoutLine& line, int32_t ply, const char* san, bool bad, bool numbered) {
    // Ply 0 gives "1. ", ply 1 "1. ... " and ply 24 "13. ".
    if (numbered) add(line, ply & 1 ? "%d. ... " : "%d. ", ply / 2 + 1);
    add(line, "%s%s ", san, bad ? "?" : "");
}

} // namespace

void start_layout_line(BookLayoutLine& line) {
    line.length = 0;
    line.text[0] = 0;
    line.shared = true;
}

void add_fuller_move(BookLayoutLine& line, int32_t ply, const char* san, bool bad) {
    add_move(line, ply, san, bad, (ply & 1) == 0);
}

void add_compact_move(BookLayoutLine& line, int32_t ply, const char* san, bool bad, bool repeated) {
    if (line.shared && repeated) {
        add(line, "  ");
        return;
    }
    // With shared still set this is the first new move, numbered even for Black. Clearing shared
    // afterwards prints later moves in full, even repeated ones.
    add_move(line, ply, san, bad, line.shared || (ply & 1) == 0);
    line.shared = false;
}

void add_layout_comment(BookLayoutLine& line, const char* comment) {
    while (line.length < 128) add(line, " ");
    add(line, "%s", comment);
}
