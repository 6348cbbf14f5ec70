// Input lines, read a character at a time: fgets could not tell a NUL byte
// in the line from its end.
#include "io/lines.h"

#include "io/debug_log.h"
#include "platform/platform.h"

namespace {

uint32_t line_tick = 0;

} // namespace

LineRead read_input_line(FILE* in, char* line, size_t size) {
    int c = getc(in);
    line_tick = tick_count();
    if (c == EOF) {
        log_end_of_input();
        return LineRead::END;
    }
    size_t n = 0;
    size_t dropped = 0; // characters past the buffer
    int last_dropped = 0;
    for (; c != EOF && c != '\n'; c = getc(in)) {
        if (n + 1 < size) {
            line[n++] = char(c);
        } else {
            ++dropped;
            last_dropped = c;
        }
    }
    if (size > 0) line[n] = 0;
    // A full buffer followed only by the CR of a CR and line feed fits.
    if (dropped > 1 || (dropped == 1 && last_dropped != '\r')) {
        if (size > 0) log_line_in(line); // its start, as it is kept
        return LineRead::TOO_LONG;
    }
    if (c == '\n' && dropped == 0 && n > 0 && line[n - 1] == '\r') line[n - 1] = 0;
    if (size > 0) log_line_in(line);
    return LineRead::LINE;
}

uint32_t last_line_tick() {
    return line_tick;
}
