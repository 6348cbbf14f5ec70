// The front end's xboard command table and its handlers.
#include "winboard/commands.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "board/letters.h"
#include "board/position.h"
#include "engine/runtime.h"
#include "ethread/mailbox.h"
#include "platform/decimal.h"
#include "search/bench.h"
#include "winboard/winboard.h"

namespace {

// Indexed by kind + 6 * owner: kind 5 of owner 1 is entry 11, 'k'. The first six letters must keep
// the order of PLACEMENT_LETTERS, from which place_edit_piece takes the kind.
constexpr const char FEN_LETTERS[] = "PNBRQKpnbrqk";
constexpr const char PLACEMENT_LETTERS[] = "PNBRQK";
// Kind 6 lies just past the six piece kinds, so a cell must be tested for it before its letter is
// looked up. Owner 2 matches neither colour.
constexpr uint8_t EDIT_EMPTY = 6, EDIT_NO_OWNER = 2;
constexpr int EDIT_KING = 5, EDIT_ROOK = 3;

// The input loop has checked the word count against the row already.
#define REQUIRE_WORDS(lo, hi)                                                                      \
    do {                                                                                           \
        if (count < (lo) || count > (hi)) assert_failed("winboard", __LINE__);                     \
    } while (0)

constexpr const char* feature_list[] = {
    "done=0", "ping=1",  "setboard=1", "sigint=0", "sigterm=0", "colors=0",  "name=1", "draw=1",
    "time=1", "reuse=1", "analyze=1",  "ics=1",    "memory=1",  "exclude=1", "smp=1",
};

int protover(const char*, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    int32_t version = read_number(words[1]);
    if (version < 1) version = 1;
    shared_flags.protocol_version = version;
    if (version == 1) return 1;
    send_line("feature %s", feature_list[0]);
    // The GUI has its done=0 before the engine set-up, which may take a while.
    if (!ensure_engine()) return 0;
    for (size_t i = 1; i < sizeof feature_list / sizeof feature_list[0]; ++i)
        send_line("feature %s", feature_list[i]);
    char name[256];
    snprintf(name, sizeof name, "%s", ENGINE_NAME);
    send_line("feature myname=\"%s\"", name);
    char option[OUTPUT_LINE_SIZE];
    for (int32_t i = 0; option_feature(i, option, sizeof option); ++i)
        send_line("feature option=\"%s\"", option);
    send_line("feature variants=\"knightmate\" done=1");
    return 1;
}

int xboard(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    return 1;
}

int new_game(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    front_end.force_mode = 0;
    // A new game is normal chess to the GUI until it names a variant.
    shared_flags.knightmate_letters = 0;
    post_position(INITIAL_FEN);
    post_command(Command::DEPTH_LIMIT, 0);
    shared_flags.side_to_move = 0;
    // No clock has been sent in the new game: the start values, as at start.
    front_end.own_clock = 2000;
    front_end.opponent_clock = 2000;
    front_end.clock_sent = 0;
    if (front_end.mode == 0) post_command(Command::ANALYSE);
    return 1;
}

// The rules stay Knightmate's whatever the GUI names; only the letter with
// which promotions to the one-step piece are written follows the variant.
int variant(const char*, char** words, int count) {
    REQUIRE_WORDS(0, 256);
    shared_flags.knightmate_letters = count >= 2 && strcmp(words[1], "knightmate") == 0 ? 1 : 0;
    return 1;
}

int quit(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    return 0;
}

int force(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    front_end.force_mode = 1;
    post_command(Command::ABORT);
    return 1;
}

int go(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    // Leaves both force mode and analysis, so that later user moves are posted with a think
    // command. The null move means thinking from the position as it stands.
    front_end.force_mode = 0;
    front_end.mode = 1;
    post_think(nullptr);
    return 1;
}

int unimplemented(const char*, char** words, int count) {
    REQUIRE_WORDS(0, MAX_WORDS);
    front_end_error("Unimplemented", words[0]);
    return 1;
}

int white(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    // Outside edit mode the word is accepted without effect; inside it, the colour applies to the
    // pieces placed from here on.
    if (front_end.edit_mode == 1) front_end.edit_colour = 0;
    return 1;
}

int black(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    if (front_end.edit_mode == 1) front_end.edit_colour = 1;
    return 1;
}

int level(const char* line, char** words, int count) {
    REQUIRE_WORDS(4, 4);
    int32_t moves = read_number(words[1]);
    if (moves < 0) moves = 0; // a negative count means no move count: incremental
    int64_t minutes = 0, seconds = 0;
    // Minutes, then seconds after a colon: digits that stop growing at 32 bits.
    const char* p = read_decimal(words[2], INT32_MAX, minutes);
    if (*p && *p != ':') {
        front_end_error("bad 'minutes' value", line);
        return 1;
    }
    if (*p == ':') {
        p = read_decimal(p + 1, INT32_MAX, seconds);
        if (*p) {
            front_end_error("bad 'seconds' value", line);
            return 1;
        }
    }
    // GUIs write the increment in seconds with decimals: 0.5, 0.1.
    int32_t increment_ms = 0;
    if (!read_seconds(words[3], increment_ms)) {
        front_end_error("bad 'increment' value", line);
        return 1;
    }
    EngineCommand command = make_command(Command::LEVEL, moves);
    command.number[1] = clamp32((minutes * 60 + seconds) * 1000);
    command.number[2] = increment_ms;
    post_command(command);
    return 1;
}

int st(const char* line, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    int32_t ms = 0;
    if (!read_seconds(words[1], ms)) {
        front_end_error("bad 'seconds' value", line);
        return 1;
    }
    if (ms < 0) ms = 0;
    post_command(Command::FIXED_TIME, ms);
    return 1;
}

// Megabytes as a whole number: a typing slip must not shrink the tables to
// nothing, so any other word is refused and the tables stay.
int memory(const char* line, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    int64_t megabytes = 0;
    const char* end = read_decimal(words[1], INT32_MAX, megabytes);
    if (end == words[1] || *end != 0) {
        front_end_error("bad memory size", line);
        return 1;
    }
    // The number as typed goes too: a note that caps it names it so.
    EngineCommand command = make_command(Command::MEMORY, words[1]);
    command.number[0] = int32_t(megabytes < INT32_MAX ? megabytes : INT32_MAX);
    post_command(command);
    return 1;
}

// A whole number of cores, at least one; the engine caps it to the machine.
int cores(const char* line, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    int64_t n = 0;
    const char* end = read_decimal(words[1], INT32_MAX, n);
    if (end == words[1] || *end != 0 || n < 1) {
        front_end_error("bad number of cores", line);
        return 1;
    }
    // The request as typed goes too: a note that caps it names it so.
    char asked[REQUEST_TEXT_SIZE];
    std::snprintf(asked, sizeof asked, "cores %s", words[1]);
    EngineCommand command = make_command(Command::CORES, asked);
    command.number[0] = int32_t(n < INT32_MAX ? n : INT32_MAX);
    post_command(command);
    return 1;
}

int sd(const char*, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    int32_t depth = read_number(words[1]);
    if (depth < 1) depth = 1;
    post_command(Command::DEPTH_LIMIT, depth);
    return 1;
}

// A clock in centiseconds, as ms: a whole number, negative once a flag has
// fallen; false for any other word, which a slip must not turn into a
// clock of nothing.
static bool read_clock(const char* text, int32_t& ms) {
    const char* digits = *text == '-' || *text == '+' ? text + 1 : text;
    int64_t centiseconds = 0;
    const char* end = read_decimal(digits, INT32_MAX, centiseconds);
    if (end == digits || *end != 0) return false;
    ms = clamp32((*text == '-' ? -centiseconds : centiseconds) * 10);
    return true;
}

// A clock refused leaves the clock as it was.
int time_cmd(const char* line, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    if (!read_clock(words[1], front_end.own_clock)) {
        front_end_error("bad 'time' value", line);
        return 1;
    }
    front_end.clock_sent = 1;
    return 1;
}

int otim(const char* line, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    if (!read_clock(words[1], front_end.opponent_clock)) front_end_error("bad 'otim' value", line);
    return 1;
}

int move_now(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    post_command(Command::MOVE_NOW);
    return 1;
}

const EditSquare& edit_cell(int file, int rank) {
    // Cells run from a1 = 0 through h1 = 7 to h8 = 63, so e8 is 4 + 8 * 7 = 60. place_edit_piece
    // uses the same numbering.
    return front_end.edit_board[file + 8 * rank];
}

bool holds(int file, int rank, int kind, int owner) {
    const EditSquare& cell = edit_cell(file, rank);
    return cell.kind == kind && cell.owner == owner;
}

// The edited position as FEN text: no en-passant square, counters 0 and 1.
void edit_fen(char* fen, size_t size) {
    size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 < size) fen[n++] = c;
    };
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const EditSquare& cell = edit_cell(file, rank);
            if (cell.kind == EDIT_EMPTY) {
                ++empty;
                continue;
            }
            if (empty) put(char('0' + empty));
            empty = 0;
            put(FEN_LETTERS[cell.kind + 6 * cell.owner]);
        }
        if (empty) put(char('0' + empty));
        if (rank > 0) put('/');
    }
    put(' ');
    put(shared_flags.side_to_move == 0 ? 'w' : 'b');
    put(' ');
    size_t castling_start = n;
    if (holds(4, 0, EDIT_KING, 0) && holds(7, 0, EDIT_ROOK, 0)) put('K');
    if (holds(4, 0, EDIT_KING, 0) && holds(0, 0, EDIT_ROOK, 0)) put('Q');
    if (holds(4, 7, EDIT_KING, 1) && holds(7, 7, EDIT_ROOK, 1)) put('k');
    if (holds(4, 7, EDIT_KING, 1) && holds(0, 7, EDIT_ROOK, 1)) put('q');
    if (n == castling_start) put('-');
    for (const char* tail = " - 0 1"; *tail; ++tail) put(*tail);
    fen[n] = 0;
}

int dot(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    if (front_end.edit_mode == 0) {
        post_command(Command::STATUS);
        return 1;
    }
    char fen[256];
    edit_fen(fen, sizeof fen);
    front_end.edit_mode = 0;
    post_position(fen);
    if (front_end.mode == 0) post_command(Command::ANALYSE);
    return 1;
}

int colour_switch(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    // Works as a toggle because edit_colour holds only 0 or 1.
    if (front_end.edit_mode == 1) front_end.edit_colour = 1 - front_end.edit_colour;
    return 1;
}

// The engine answers it, once every command before it has been carried out.
int ping(const char*, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    post_command(Command::PING, words[1]);
    return 1;
}

// Posts one command.
#define POST(name, kind, value)                                                                    \
    int name(const char*, char**, int count) {                                                     \
        REQUIRE_WORDS(1, 1);                                                                       \
        post_command(kind, value);                                                                 \
        return 1;                                                                                  \
    }

POST(draw, Command::DRAW_OFFER, 0)
POST(hint, Command::HINT, 0)
POST(bk, Command::BOOK_MOVES, 0)
POST(hard, Command::PONDER, 1)
POST(easy, Command::PONDER, 0)
POST(post, Command::POST, 1)
POST(nopost, Command::POST, 0)
POST(computer, Command::REMARK, "Opponent is a computer.")

// result stops a running search, whatever the GUI says the result is.
int result(const char*, char**, int count) {
    REQUIRE_WORDS(0, MAX_WORDS);
    post_command(Command::ABORT);
    return 1;
}

// The rest of the line after its command word, inner blanks kept.
const char* after_command_word(const char* line) {
    while (*line == ' ') ++line;
    while (*line != ' ' && *line != '\0') ++line;
    while (*line == ' ') ++line;
    return line;
}

int name(const char* line, char**, int count) {
    REQUIRE_WORDS(2, MAX_WORDS);
    const char* rest = after_command_word(line);
    char text[COMMAND_TEXT_SIZE];
    snprintf(text, sizeof text, "Opponent is: %s", rest);
    post_command(Command::REMARK, text);
    return 1;
}

int ics(const char*, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    if (strcmp(words[1], "-") == 0) return 1;
    char text[COMMAND_TEXT_SIZE];
    snprintf(text, sizeof text, "I am playing on: %s", words[1]);
    post_command(Command::REMARK, text);
    return 1;
}

// "option NAME" or "option NAME=VALUE": the name runs from after the command
// word to the '=' (or the end), blanks around it dropped; the value is the
// rest, blanks at its ends dropped.
int option(const char* line, char**, int count) {
    REQUIRE_WORDS(2, MAX_WORDS);
    const char* name = after_command_word(line);
    const char* equals = strchr(name, '=');
    size_t name_length = equals ? size_t(equals - name) : strlen(name);
    while (name_length > 0 && name[name_length - 1] == ' ') --name_length;
    const char* value_start = equals ? equals + 1 : "";
    while (*value_start == ' ') ++value_start;
    size_t value_length = strlen(value_start);
    while (value_length > 0 && value_start[value_length - 1] == ' ') --value_length;

    EngineOption which;
    if (!find_option(name, name_length, which)) {
        char unknown[COMMENT_SIZE];
        snprintf(unknown, sizeof unknown, "%.*s", int(name_length), name);
        front_end_error("Unknown option", unknown);
        return 1;
    }
    EngineCommand command = make_command(Command::OPTION, int32_t(which));
    snprintf(command.text, sizeof command.text, "%.*s", int(value_length), value_start);
    OptionValue value;
    if (!read_option_value(which, command.text, value)) {
        front_end_error("bad option value", line);
        return 1;
    }
    command.number[1] = value.number;
    if (which == EngineOption::DEBUG_LOG_FILE) {
        // After the replies to what came before, as a GUI reads them.
        if (front_end.engine_started) wait_for_engine();
        set_debug_log_file(command.text);
        return 1;
    }
    post_command(command);
    return 1;
}

int setboard(const char*, char** words, int count) {
    REQUIRE_WORDS(7, 7);
    // The six fields joined with single blanks; a text that does not fit
    // is refused like any other bad position.
    char fen[FEN_SIZE];
    const int n = snprintf(fen, sizeof fen, "%s %s %s %s %s %s", words[1], words[2], words[3],
                           words[4], words[5], words[6]);
    post_position(n > 0 && size_t(n) < sizeof fen ? fen : "");
    shared_flags.side_to_move = words[2][0] == 'w' ? 0 : 1;
    if (front_end.mode == 0) post_command(Command::ANALYSE);
    return 1;
}

int edit(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    front_end.edit_mode = 1;
    front_end.edit_colour = 0;
    // Editing starts from an empty board with White's pieces, so a "#" sent right after edit has
    // nothing left to clear. The engine keeps its old position until the dot.
    for (EditSquare& cell : front_end.edit_board) cell = {EDIT_EMPTY, EDIT_NO_OWNER};
    return 1;
}

// Two moves back, the same side to move; analysis goes on in the position
// it leads to, as after undo.
int remove_moves(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    post_command(Command::REMOVE);
    if (front_end.mode == 0) post_command(Command::ANALYSE);
    return 1;
}

int undo(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    post_command(Command::UNDO);
    shared_flags.side_to_move ^= 1;
    if (front_end.mode == 0) post_command(Command::ANALYSE);
    return 1;
}

int analyze(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    front_end.force_mode = 0;
    front_end.mode = 0;
    post_command(Command::ANALYSE);
    return 1;
}

// Leaves analysis. Outside it there is nothing to leave: a think on the
// engine's own move goes on and plays its move.
int exit_analysis(const char*, char**, int count) {
    REQUIRE_WORDS(1, 1);
    if (front_end.mode == 1) return 1;
    front_end.mode = 1;
    post_command(Command::ABORT);
    return 1;
}

// exclude and include, of a move or all: while the GUI analyses, the
// engine begins the analysis again on the moves kept.
int exclusion(const char*, char** words, int count) {
    REQUIRE_WORDS(2, 2);
    EngineCommand command = make_command(
        strcmp(words[0], "exclude") == 0 ? Command::EXCLUDE : Command::INCLUDE, words[1]);
    command.number[0] = front_end.mode == 0;
    command.number[1] = engine_moves_sent.load();
    post_command(command);
    return 1;
}

int rating(const char*, char** words, int count) {
    REQUIRE_WORDS(3, 3);
    char text[COMMENT_SIZE];
    snprintf(text, sizeof text, "My rating is %ld; opponent's rating is %ld.",
             long(read_number(words[1])), long(read_number(words[2])));
    post_command(Command::REMARK, text);
    return 1;
}

void bench_line(const char* line) {
    send_line("%s", line);
}

// "bench [DEPTH]" at the console: the bench on tables of its own, after the
// engine's replies to what came before.
int bench(const char* line, char** words, int count) {
    REQUIRE_WORDS(1, 2);
    int32_t depth = BENCH_DEPTH;
    if (count == 2 && !read_bench_depth(words[1], depth)) {
        front_end_error("bad bench depth", line);
        return 1;
    }
    if (front_end.engine_started) wait_for_engine();
    run_bench(depth, nullptr, bench_line);
    return 1;
}

} // namespace

const CommandRow xboard_commands[] = {
    {"protover", 0, 2, 2, protover},
    {"xboard", 0, 1, 1, xboard},
    {"accepted", 1, 0, 256, nullptr},
    {"rejected", 1, 0, 256, nullptr},
    {"new", 1, 1, 1, new_game},
    {"variant", 1, 0, 256, variant},
    {"quit", 1, 1, 1, quit},
    {"random", 1, 0, 256, nullptr},
    {"force", 1, 1, 1, force},
    {"go", 1, 1, 1, go},
    {"playother", 1, 0, 256, unimplemented},
    {"white", 1, 1, 1, white},
    {"black", 1, 1, 1, black},
    {"level", 1, 4, 4, level},
    {"st", 1, 2, 2, st},
    {"sd", 1, 2, 2, sd},
    {"time", 1, 2, 2, time_cmd},
    {"otim", 1, 2, 2, otim},
    {"usermove", 1, 0, 256, unimplemented},
    {"?", 1, 1, 1, move_now},
    {".", 1, 1, 1, dot},
    {"c", 1, 1, 1, colour_switch},
    {"#", 1, 0, 256, nullptr},
    {"ping", 1, 2, 2, ping},
    {"draw", 1, 1, 1, draw},
    {"result", 1, 0, 256, result},
    {"setboard", 1, 7, 7, setboard},
    {"edit", 1, 1, 1, edit},
    {"hint", 1, 1, 1, hint},
    {"bk", 1, 1, 1, bk},
    {"undo", 1, 1, 1, undo},
    {"remove", 1, 1, 1, remove_moves},
    {"hard", 1, 1, 1, hard},
    {"easy", 1, 1, 1, easy},
    {"post", 1, 1, 1, post},
    {"nopost", 1, 1, 1, nopost},
    {"analyze", 1, 1, 1, analyze},
    {"exit", 1, 1, 1, exit_analysis},
    {"name", 1, 2, 256, name},
    {"rating", 1, 3, 3, rating},
    {"computer", 1, 1, 1, computer},
    {"pause", 1, 0, 256, unimplemented},
    {"resume", 1, 0, 256, unimplemented},
    {"ics", 1, 2, 2, ics},
    {"memory", 1, 2, 2, memory},
    {"cores", 1, 2, 2, cores},
    {"option", 1, 2, 256, option},
    {"exclude", 1, 2, 2, exclusion},
    {"include", 1, 2, 2, exclusion},
    {"bench", 0, 1, 2, bench},
    {nullptr, 0, 0, 0, nullptr},
};
static_assert(sizeof xboard_commands / sizeof xboard_commands[0] == 51);

int place_edit_piece(char** words, int count) {
    // Returning 0 makes the input loop report an unknown command. A placement is a single word of
    // three characters, a piece letter or x and a square: "xe4" empties cell 4 + 8 * 3 = 28.
    if (count != 1 || strlen(words[0]) != 3) return 0;
    const char* w = words[0];
    int kind;
    if (w[0] == 'x')
        kind = EDIT_EMPTY;
    else if (const char* at = w[0] ? strchr(PLACEMENT_LETTERS, read_piece_letter(w[0])) : nullptr)
        kind = int(at - PLACEMENT_LETTERS);
    else
        return 0;
    // The square is checked before anything is written, so a refused word leaves the board as it
    // was and the index stays within 0 to 63.
    if (w[1] < 'a' || w[1] > 'h' || w[2] < '1' || w[2] > '8') return 0;
    EditSquare& cell = front_end.edit_board[(w[1] - 'a') + 8 * (w[2] - '1')];
    cell.kind = uint8_t(kind);
    // An emptied cell gets the current colour too, so emptiness has to be judged by kind and not
    // by owner.
    cell.owner = uint8_t(front_end.edit_colour);
    return 1;
}
