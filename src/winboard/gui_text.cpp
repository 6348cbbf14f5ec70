// Move text as the GUI writes it.
#include <cstdio>
#include <cstring>

#include "winboard/flags.h"

void gui_move_text(const char* move_text, char* out, size_t size) {
    if (size == 0) return;
    snprintf(out, size, "%s", move_text);
    if (shared_flags.knightmate_letters.load() && strlen(out) == 5 && out[4] == 'n') out[4] = 'm';
}
