// The xboard front end's input loop on the main thread.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ethread/mailbox.h"
#include "io/lines.h"
#include "platform/platform.h"
#include "winboard/commands.h"
#include "winboard/winboard.h"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A first word like e2e4 or e7e8q: digits in its second and fourth places.
bool is_direct_move(const char* word) {
    // The length test comes first so that places 1 and 3 exist. Only the shape is judged: "x1y2"
    // passes as well.
    return strlen(word) >= 4 && is_digit(word[1]) && is_digit(word[3]);
}

const CommandRow* find_row(const char* word) {
    // The match is exact and case-sensitive, and the row with a null command ends the search.
    for (const CommandRow* row = xboard_commands; row->command; ++row)
        if (strcmp(row->command, word) == 0) return row;
    return nullptr;
}

// How much of an over-long line its error reply shows.
constexpr int LONG_LINE_SHOWN = 40;

// A tab separates words as a blank does, in the command words and in the
// text that reaches the engine (option values, names).
void tabs_to_blanks(char* line) {
    for (char* p = line; *p; ++p)
        if (*p == '\t') *p = ' ';
}

} // namespace

namespace {

// What carry_out asks of the loop.
enum class LineDone { GO_ON, END, NO_ENGINE };

// Carries out one input line (not too long).
LineDone carry_out(char* line) {
    char copy[INPUT_LINE_SIZE];
    char* words[MAX_WORDS];
    tabs_to_blanks(line);
    memcpy(copy, line, strlen(line) + 1);
    if (copy[0] == 0) return LineDone::GO_ON;
    int count = split_words(copy, words);
    if (count == 0) return LineDone::GO_ON;

    if (is_direct_move(words[0])) {
        if (!ensure_engine()) return LineDone::NO_ENGINE;
        play_user_move(words, count);
        return LineDone::GO_ON;
    }

    const CommandRow* row = find_row(words[0]);
    if (!row) {
        if (front_end.edit_mode == 1 && place_edit_piece(words, count)) return LineDone::GO_ON;
        front_end_error("Unknown command", words[0]);
        return LineDone::GO_ON;
    }
    if (!row->handler) return LineDone::GO_ON; // accepted and ignored
    if (count < row->min_words) {
        front_end_error("too few parameters", line);
        return LineDone::GO_ON;
    }
    if (count > row->max_words) {
        front_end_error("too many parameters", line);
        return LineDone::GO_ON;
    }
    if (row->needs_engine && !ensure_engine()) return LineDone::NO_ENGINE;
    return row->handler(line, words, count) == 0 ? LineDone::END : LineDone::GO_ON;
}

} // namespace

void refuse_long_line(const char* line) {
    char start[LONG_LINE_SHOWN + 4];
    snprintf(start, sizeof start, "%.*s...", LONG_LINE_SHOWN, line);
    front_end_error("line too long, not carried out", start);
}

int xboard_session(FILE* in, char* first_line) {
    char line[INPUT_LINE_SIZE];
    LineDone done = first_line ? carry_out(first_line) : LineDone::GO_ON;
    while (done == LineDone::GO_ON) {
        const LineRead read = read_input_line(in, line, sizeof line);
        if (read == LineRead::END) break;
        if (read == LineRead::TOO_LONG)
            refuse_long_line(line);
        else
            done = carry_out(line);
    }
    if (done == LineDone::NO_ENGINE) return 1;
    // The engine answers what came before the end (an option's error, say).
    if (front_end.engine_started) wait_for_engine();
    return 1;
}

int input_loop(FILE* in) {
    return xboard_session(in, nullptr);
}
