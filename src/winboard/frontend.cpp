// Front end: start-up, banner and the input loop of the main thread.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ethread/mailbox.h"
#include "io/lines.h"
#include "platform/platform.h"
#include "winboard/commands.h"
#include "winboard/winboard.h"

FrontEndState front_end;
OtherProtocol other_protocol = {nullptr, nullptr};

namespace {

constexpr const char* banner_lines[] = {
    "",
    ENGINE_NAME,
    "Knightmate edition: the K leaps like a knight, the N steps like a king.",
    "",
    "Written by the TavrinKM developers.",
    "",
    SHIPS_README_TXT ? "This program is supposed to be run from Winboard.  Please see the file"
                     : "This program is supposed to be run from xboard.  Please see \"man 6 tavrinkm\"",
    SHIPS_README_TXT ? "\"readme.txt\" for details.  If you would like to run in command line mode,"
                     : "and the README for details.  If you would like to run in command line mode,",
    "you will have an extremely limited and unpleasant feature set.",
    "",
    "Before you do anything, type \"protover 2\" and press the enter key.",
    "",
    "The computer is playing black.  You can make moves in the form \"e2e4\",",
    "\"e1g1\", \"e7e8q\", etc.  Don't make a mistake.  If you want the computer to",
    "play white, type \"go\".  If you want to turn off the analysis gibberish,",
    "type \"nopost\".  Type \"easy\" if you don't want it thinking on your time.",
    "\"new\" starts a new game.",
    "",
    "You'd better find a chess board unless you like to play blindfolded.",
    "",
};
static_assert(sizeof banner_lines / sizeof banner_lines[0] == 20);

// Set by the first command word the program reads.
bool protocol_chosen = false;

// Program name for a lazy engine start, which passes no flags.
const char* program_name = "tavrinkm";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// A first word like e2e4 or e7e8q: digits in its second and fourth places.
bool is_direct_move(const char* word) {
    return strlen(word) >= 4 && is_digit(word[1]) && is_digit(word[3]);
}

const CommandRow* find_row(const char* word) {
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

int input_loop(FILE* in) {
    char line[INPUT_LINE_SIZE];
    char copy[INPUT_LINE_SIZE];
    char* words[MAX_WORDS];
    for (;;) {
        const LineRead read = read_input_line(in, line, sizeof line);
        if (read == LineRead::END) break;
        if (read == LineRead::TOO_LONG) {
            char start[LONG_LINE_SHOWN + 4];
            snprintf(start, sizeof start, "%.*s...", LONG_LINE_SHOWN, line);
            front_end_error("line too long, not carried out", start);
            continue;
        }
        tabs_to_blanks(line);
        memcpy(copy, line, strlen(line) + 1);
        if (copy[0] == 0) continue;
        int count = split_words(copy, words);
        if (count == 0) continue;
        // The program's first command word chooses the protocol: the other
        // one's word, or xboard's.
        if (!protocol_chosen) {
            protocol_chosen = true;
            if (other_protocol.word && strcmp(words[0], other_protocol.word) == 0)
                return other_protocol.run(in);
        }

        if (is_direct_move(words[0])) {
            if (!ensure_engine()) return 1;
            play_user_move(words, count);
            continue;
        }

        const CommandRow* row = find_row(words[0]);
        if (!row) {
            if (front_end.edit_mode == 1 && place_edit_piece(words, count)) continue;
            front_end_error("Unknown command", words[0]);
            continue;
        }
        if (!row->handler) continue; // accepted and ignored
        if (count < row->min_words) {
            front_end_error("too few parameters", line);
            continue;
        }
        if (count > row->max_words) {
            front_end_error("too many parameters", line);
            continue;
        }
        if (row->needs_engine && !ensure_engine()) return 1;
        if (row->handler(line, words, count) == 0) break;
    }
    // The engine answers what came before the end (an option's error, say).
    if (front_end.engine_started) wait_for_engine();
    return 1;
}

void front_end_error(const char* kind, const char* text) {
    // After the replies of the commands before it, as a GUI reads them.
    if (front_end.engine_started) wait_for_engine();
    send_error(kind, text);
}

int ensure_engine() {
    if (front_end.engine_started) return 1;
    char* argv[] = {const_cast<char*>(program_name), nullptr};
    if (!start_engine(1, argv)) return 0;
    front_end.engine_started = 1;
    return 1;
}

void play_user_move(char** words, int count) {
    if (count < 1) assert_failed("winboard", __LINE__);
    shared_flags.side_to_move ^= 1;
    if (front_end.force_mode == 1)
        post_command(Command::PLAY_MOVE, words[0]);
    else if (front_end.mode == 0)
        post_command(Command::ANALYSE, words[0]);
    else
        post_think(words[0]);
}

void post_think(const char* move) {
    EngineCommand command = make_command(Command::THINK, move ? move : "");
    SearchLimits& limits = command.limits;
    limits.own_first = true;
    limits.time[0] = front_end.own_clock;
    limits.time[1] = front_end.opponent_clock;
    limits.has_time[0] = limits.has_time[1] = true;
    // Whether the clock is the GUI's goes with the clocks it qualifies: a
    // time line read after this one is for a later think.
    limits.clock_sent = front_end.clock_sent != 0;
    limits.has_received = true;
    limits.received = last_line_tick();
    post_command(command);
}

void post_position(const char* fen) {
    EngineCommand command = make_command(Command::SET_POSITION);
    snprintf(command.position.fen, sizeof command.position.fen, "%s", fen);
    command.position.new_game = true;
    post_command(command);
}

void init_front_end() {
    front_end.mode = 1;
    front_end.edit_mode = 0;
    front_end.force_mode = 0;
    front_end.engine_started = 0;
    front_end.own_clock = 2000;
    front_end.opponent_clock = 2000;
    shared_flags.protocol_version = 1;
    front_end.clock_sent = 0;
}

int front_end_main(int argc, char** argv) {
    if (argc > 0 && argv[0]) program_name = argv[0];
    init_front_end();

    for (const char* text : banner_lines) send_comment("%s", text);

    if (argc > 1) {
        if (!start_engine(argc, argv)) return 1;
        front_end.engine_started = 1;
    }
    return input_loop(stdin);
}
