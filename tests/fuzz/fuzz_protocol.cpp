// Protocol lines through the front end and the engine thread, in one
// process: the engine is set up once (the shipped book switched on), and
// each input is a session of lines fed through the front end's input loop
// one line at a time, exactly as standard input would bring them. quit ends
// the session, like the end of input. Searches are kept short: after new,
// and after sd with a greater depth, the session is limited to MAX_DEPTH
// plies. After each session the engine is stopped and set back to its
// start-up state (its options, and empty hash tables of the start sizes, so
// that a session plays the same whatever ran before it), and the front end
// likewise.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/position.h"
#include "engine/context.h"
#include "engine/runtime.h"
#include "engine/setup.h"
#include "ethread/engine_thread.h"
#include "ethread/mailbox.h"
#include "eval/pawns.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "search/tt.h"
#include "winboard/engine_commands.h"
#include "winboard/winboard.h"

namespace {

constexpr int32_t MAX_DEPTH = 3;
constexpr int32_t MAIN_HASH_BYTES = 65536;
constexpr int32_t PAWN_HASH_BYTES = 16384;
constexpr size_t BOOK_FLAG_SIZE = 1024;
constexpr const char* SHIPPED_BOOK = TAVRIN_SOURCE_DIR "/data/tavrin.opn";

// The engine under test, made and started as start_engine does.
EngineContext* engine = nullptr;

void post_option(EngineOption option, int32_t number, const char* text = "") {
    EngineCommand command = make_command(Command::OPTION, int32_t(option));
    command.number[1] = number;
    snprintf(command.text, sizeof command.text, "%s", text);
    post_command(command);
}

// The engine as it is after set-up, idle; the front end as at start.
void reset_session() {
    post_command(Command::ABORT); // stops whatever search is running
    post_position(INITIAL_FEN);
    post_command(Command::DEPTH_LIMIT, MAX_DEPTH);
    post_command(Command::FIXED_TIME, 2000);
    post_command(Command::POST, 0);
    post_command(Command::PONDER, 1);
    post_option(EngineOption::RESIGN, 1);
    // The shipped book, on: loaded again only when a session loaded another.
    post_option(EngineOption::USE_BOOK, 0);
    post_option(EngineOption::BOOK_FILE, 0, SHIPPED_BOOK);
    post_option(EngineOption::USE_BOOK, 1);
    post_option(EngineOption::RESIGN_THRESHOLD, 1200);
    post_option(EngineOption::MULTIPV, 1);
    post_command(Command::CORES, 1);
    wait_for_engine();
    // The engine thread waits for its next command: the tables are free.
    size_table(engine->tables.table, table_bucket_count(MAIN_HASH_BYTES), true);
    resize_pawn_hash(engine->worker.pawns, PAWN_HASH_BYTES);
    clear_table(engine->tables.table);
    clear_pawn_hash(engine->worker.pawns);
    srand(1); // the same book choices for the same session
    init_front_end();
    front_end.engine_started = 1;
    shared_flags.side_to_move = 0;
    shared_flags.knightmate_letters = 0;
    front_end.edit_colour = 0;
}

// The words of one input line (up to its line feed), split in copy; a line
// the front end refuses as too long has none.
int line_words(const char* line, size_t length, char* copy, char** words) {
    if (length >= size_t(INPUT_LINE_SIZE)) return 0;
    memcpy(copy, line, length);
    copy[length] = 0;
    if (char* newline = strchr(copy, '\n')) *newline = 0;
    return split_words(copy, words);
}

// After a line that may lift the depth limit, puts it back.
void keep_searches_short(const char* line, size_t length) {
    char copy[INPUT_LINE_SIZE];
    char* words[MAX_WORDS];
    const int count = line_words(line, length, copy, words);
    if (count == 0) return;
    const bool unlimited = strcmp(words[0], "new") == 0;
    const bool deeper =
        strcmp(words[0], "sd") == 0 && count == 2 && read_number(words[1]) > MAX_DEPTH;
    if (unlimited || deeper) post_command(Command::DEPTH_LIMIT, MAX_DEPTH);
}

// Lines left out of a session: hash sizes above a megabyte (each would
// allocate and clear up to a gigabyte), and books named by a path (a device
// file would never end).
bool left_out(const char* line, size_t length) {
    char copy[INPUT_LINE_SIZE];
    char* words[MAX_WORDS];
    const int count = line_words(line, length, copy, words);
    if (count == 2 && strcmp(words[0], "memory") == 0) return read_number(words[1]) > 1;
    return count >= 2 && strcmp(words[0], "option") == 0 && memchr(line, '/', length) != nullptr;
}

// One line, up to and with its line feed, however long: the input loop
// refuses one too long for its buffer as a whole. False when it ended the
// session.
bool feed_line(const char* line, size_t length) {
    if (left_out(line, length)) return true;
    FILE* in = fmemopen(const_cast<char*>(line), length, "r");
    if (!in) fuzz::fail("fmemopen");
    input_loop(in);
    // The loop stops before the end of its input only when a line ends the
    // program.
    const bool ended = !feof(in);
    fclose(in);
    if (!ended) keep_searches_short(line, length);
    return !ended;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_output();
    platform_init();
    init_front_end();
    static char program[] = "fuzz_protocol";
    static char book_on[] = "-b1";
    static char book_file[BOOK_FLAG_SIZE];
    snprintf(book_file, sizeof book_file, "-bf%s", SHIPPED_BOOK);
    static char hash[32], pawn_hash[32];
    snprintf(hash, sizeof hash, "-ht%d", int(MAIN_HASH_BYTES));
    snprintf(pawn_hash, sizeof pawn_hash, "-hp%d", int(PAWN_HASH_BYTES));
    char* argv[] = {program, book_on, book_file, hash, pawn_hash, nullptr};
    engine = engine_setup(5, argv);
    if (!engine) fuzz::fail("engine set-up failed");
    engine_command_table = xboard_engine_commands;
    if (!start_thread([](void* e) { engine_thread(static_cast<EngineContext*>(e)); }, engine))
        fuzz::fail("engine thread");
    front_end.engine_started = 1;
    reset_session();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    for (size_t at = 0; at < size;) {
        size_t length = 0;
        while (at + length < size) {
            if (text[at + length++] == '\n') break;
        }
        if (!feed_line(text + at, length)) break;
        at += length;
    }
    reset_session();
    return 0;
}
