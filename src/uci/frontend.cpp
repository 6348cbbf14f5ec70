// The UCI front end: its input loop and command table. It answers uci and
// setoption's own options itself and posts the rest to the engine thread,
// which runs the UCI player.
#include "uci/uci.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "board/position.h"
#include "board/types.h"
#include "engine/name.h"
#include "engine/setup.h"
#include "ethread/engine_thread.h"
#include "ethread/mailbox.h"
#include "io/flags.h"
#include "io/lines.h"
#include "io/output.h"
#include "io/words.h"
#include "search/bench.h"
#include "uci/engine_commands.h"
#include "uci/go.h"
#include "uci/info.h"
#include "uci/setoption.h"

namespace {

// A position line holds the whole game: room for a full game record of
// moves after the longest FEN.
constexpr size_t UCI_LINE_SIZE = 32768;
static_assert(UCI_LINE_SIZE > size_t(MAX_GAME_MOVES) * 7 + FEN_SIZE + 64);
char line[UCI_LINE_SIZE];
// The position being read: a whole game's moves, off the stack.
EngineCommand position_command;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// One line without its line end (a line feed, a CR and a line feed, or a
// CR at the end of input). A line longer than the buffer is skipped whole.
LineRead read_line(FILE* in) {
    const LineRead read = read_input_line(in, line, sizeof line);
    const size_t n = std::strlen(line);
    if (read == LineRead::LINE && n > 0 && line[n - 1] == '\r') line[n - 1] = 0;
    return read;
}

// The words of a line, read one at a time (a position line may hold more
// words than split_words keeps).
struct WordReader {
    const char* p;
    std::string_view next() {
        while (is_blank(*p)) ++p;
        const char* start = p;
        while (*p && !is_blank(*p)) ++p;
        return std::string_view(start, size_t(p - start));
    }
    const char* rest() {
        while (is_blank(*p)) ++p;
        return p;
    }
};

// The front end's own lines come after the engine's replies to the commands
// before them, as the GUI sent them.
void say(const char* text, std::string_view word) {
    wait_for_engine();
    send_line("info string %s%.*s", text, int(word.size() < 200 ? word.size() : 200), word.data());
}

// A position that is not set up, as the engine thread says it.
void refuse(const char* what, std::string_view word) {
    wait_for_engine();
    send_line("info string %s: %.*s; the last position stays", what,
              int(word.size() < 300 ? word.size() : 300), word.data());
}

// The engine, set up with no flags, unless flags started it before the
// first command was read.
bool start_engine() {
    if (engine_thread_started()) return true;
    char program[] = "tavrinkm";
    char* argv[] = {program, nullptr};
    EngineContext* ctx = engine_setup(1, argv);
    return ctx != nullptr && start_engine_thread(ctx);
}

void answer_uci() {
    wait_for_engine();
    send_line("id name %s", ENGINE_NAME);
    send_line("id author the TavrinKM developers");
    print_uci_options();
    send_line("uciok");
}

// "position startpos|fen FEN [moves M...]": checked for form here, set up
// by the engine thread, which keeps the last position when the new one
// cannot be set up.
void position(WordReader& words) {
    std::string_view kind = words.next();
    char fen[FEN_SIZE] = "";
    std::string_view word;
    if (kind == "startpos") {
        word = words.next();
    } else if (kind == "fen") {
        size_t length = 0;
        int fields = 0;
        bool fits = true;
        for (word = words.next(); !word.empty() && word != "moves"; word = words.next()) {
            const int n = std::snprintf(fen + length, sizeof fen - length, "%s%.*s",
                                        fields ? " " : "", int(word.size()), word.data());
            if (n < 0 || size_t(n) >= sizeof fen - length) fits = false;
            if (!fits) break;
            length += size_t(n);
            ++fields;
        }
        // GUIs may leave out the move counters.
        if (fits && fields == 4)
            fits = std::snprintf(fen + length, sizeof fen - length, " 0 1") == 4;
        if (fits && fields == 5) fits = std::snprintf(fen + length, sizeof fen - length, " 1") == 2;
        if (!fits || fields < 4 || fields > 6) {
            return refuse("Illegal position", fen);
        }
    } else {
        return refuse("Neither startpos nor fen", kind);
    }
    if (!word.empty() && word != "moves") return refuse("Not moves", word);

    // Every move has the form of a move, and the game fits the record.
    PositionCommand& p = position_command.position;
    p.move_count = 0;
    for (std::string_view m = words.next(); !m.empty(); m = words.next()) {
        if (m.size() < 4 || m.size() > 5) return refuse("Illegal move", m);
        if (p.move_count == MAX_GAME_MOVES) return refuse("More moves than a game holds", m);
        std::memcpy(p.moves[p.move_count], m.data(), m.size());
        p.moves[p.move_count][m.size()] = '\0';
        ++p.move_count;
    }
    position_command.kind = Command::SET_POSITION;
    p.new_game = false;
    std::snprintf(p.fen, sizeof p.fen, "%s", kind == "startpos" ? INITIAL_FEN : fen);
    post_command(position_command);
}

void go(WordReader& reader) {
    char* words[MAX_WORDS];
    const int count = split_words(const_cast<char*>(reader.rest()), words);
    EngineCommand command = make_command(Command::GO);
    char problem[COMMENT_SIZE];
    read_go(words, count, command.limits, problem, sizeof problem);
    command.limits.has_received = true;
    command.limits.received = last_line_tick();
    if (problem[0]) say("", problem);
    post_command(command);
}

void setoption(WordReader& words) {
    uci_setoption(words.rest());
}

void post_isready(WordReader&) {
    post_command(Command::READY);
}

void post_newgame(WordReader&) {
    post_command(Command::NEW_GAME);
}

void post_stop(WordReader&) {
    post_command(Command::STOP);
}

void post_ponderhit(WordReader&) {
    post_command(Command::PONDER_HIT);
}

void uci(WordReader&) {
    answer_uci();
}

void bench_line(const char* text) {
    send_line("%s", text);
}

// "bench [DEPTH]": the bench on tables of its own, after the engine's replies
// to what came before.
void bench(WordReader& words) {
    const std::string_view word = words.next();
    int32_t depth = BENCH_DEPTH;
    char text[16] = "";
    if (word.size() < sizeof text)
        std::snprintf(text, sizeof text, "%.*s", int(word.size()), word.data());
    if (!word.empty() && (word.size() >= sizeof text || !read_bench_depth(text, depth)))
        return say("Bad bench depth: ", word);
    wait_for_engine();
    run_bench(depth, nullptr, bench_line);
}

// Nothing to switch: the info lines are always on.
void ignore(WordReader&) {}

struct UciCommandRow {
    const char* command;
    void (*handler)(WordReader& words); // null: quit
};

constexpr UciCommandRow uci_commands[] = {
    {"uci", uci},
    {"isready", post_isready},
    {"setoption", setoption},
    {"ucinewgame", post_newgame},
    {"position", position},
    {"go", go},
    {"stop", post_stop},
    {"ponderhit", post_ponderhit},
    {"quit", nullptr},
    {"debug", ignore},
    {"register", ignore},
    {"bench", bench},
};

} // namespace

int uci_main(FILE* in) {
    // UCI has no comment lines: a GUI shows an info string as text.
    static constexpr MessageForms UCI_FORMS = {"info string ", "info string ", "info string "};
    set_message_forms(UCI_FORMS);
    // UCI's Knightmate programs write the one-step piece M, its promotion m.
    shared_flags.knightmate_letters = 1;
    engine_command_table = uci_engine_commands;
    if (!start_engine()) return 1;
    answer_uci();

    for (;;) {
        const LineRead read = read_line(in);
        // The engine answers what came before the end (an option's error, say).
        if (read == LineRead::END) break;
        if (read == LineRead::TOO_LONG) {
            wait_for_engine();
            send_line("info string Line too long (more than %d characters), ignored",
                      int(UCI_LINE_SIZE - 1));
            continue;
        }
        WordReader words{line};
        const std::string_view command = words.next();
        if (command.empty()) continue;
        const UciCommandRow* row = nullptr;
        for (const UciCommandRow& r : uci_commands)
            if (command == r.command) row = &r;
        if (!row) {
            say("Unknown command: ", command);
            continue;
        }
        if (!row->handler) break; // quit
        row->handler(words);
    }
    // Once what came before is answered, the session ends well, as scripts
    // and tournament managers that check the status expect.
    wait_for_engine();
    return 0;
}
