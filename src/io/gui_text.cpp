// Move text as the GUI writes it.
#include <cstdio>
#include <cstring>

#include "io/flags.h"

void gui_move_text(const char* move_text, char* out, size_t size) {
    if (size == 0) return;
    snprintf(out, size, "%s", move_text);
    if (shared_flags.knightmate_letters.load() && strlen(out) == 5 && out[4] == 'n') out[4] = 'm';
}

void gui_san_text(const char* san_text, char* out, size_t size) {
    if (size == 0) return;
    snprintf(out, size, "%s", san_text);
    if (!shared_flags.knightmate_letters.load()) return;
    // Files are lower case, so an upper-case N is always the piece letter
    // (a move's or a promotion's).
    for (char* c = out; *c; ++c)
        if (*c == 'N') *c = 'M';
}
