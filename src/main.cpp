#include <cstdio>
#include <cstring>

#include "engine/name.h"
#include "io/lines.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/bench.h"
#include "search/think.h"
#include "uci/uci.h"
#include "winboard/winboard.h"

namespace {

constexpr const char* banner_lines[] = {
    "",
    ENGINE_NAME,
    "Knightmate edition: the K leaps like a knight, the N steps like a king.",
    "",
    "Written by the TavrinKM developers.",
    "",
    SHIPS_README_TXT
        ? "This program is supposed to be run from Winboard.  Please see the file"
        : "This program is supposed to be run from xboard.  Please see \"man 6 tavrinkm\"",
    SHIPS_README_TXT
        ? "\"readme.txt\" for details.  If you would like to run in command line mode,"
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

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Whether the line's first word is word.
bool first_word_is(const char* line, const char* word) {
    while (is_blank(*line)) ++line;
    const size_t n = std::strlen(word);
    return std::strncmp(line, word, n) == 0 && (line[n] == '\0' || is_blank(line[n]));
}

bool has_a_word(const char* line) {
    for (; *line; ++line)
        if (!is_blank(*line)) return true;
    return false;
}

// The session: the first command word chooses the front end, UCI's (uci)
// or xboard's, which carries out the rest of the input.
int run_session(int argc, char** argv) {
    for (const char* text : banner_lines) send_comment("%s", text);
    // Flags start the engine at once, with xboard's commands.
    if (!start_front_end(argc, argv)) return 1;
    char line[INPUT_LINE_SIZE];
    for (;;) {
        const LineRead read = read_input_line(stdin, line, sizeof line);
        if (read == LineRead::END) return xboard_session(stdin, nullptr);
        if (read == LineRead::TOO_LONG) {
            refuse_long_line(line);
            continue;
        }
        if (!has_a_word(line)) continue;
        if (first_word_is(line, "uci")) return uci_main(stdin);
        return xboard_session(stdin, line);
    }
}

void bench_line(const char* line) {
    send_line("%s", line);
}

// "tavrinkm bench [DEPTH [FEN]]": the bench alone, for testers' scripts;
// status 0 when it has run.
int bench_from_command_line(int argc, char** argv) {
    int32_t depth = BENCH_DEPTH;
    if (argc > 4 || (argc >= 3 && !read_bench_depth(argv[2], depth))) {
        std::fprintf(stderr, "usage: %s bench [DEPTH [FEN]], DEPTH 1 to %d (default %d)\n", argv[0],
                     int(MAX_ITERATIONS), int(BENCH_DEPTH));
        return 1;
    }
    return run_bench(depth, argc == 4 ? argv[3] : nullptr, bench_line) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    platform_init();
    if (argc >= 2 && std::strcmp(argv[1], "bench") == 0)
        end_process(bench_from_command_line(argc, argv));
    int status = run_session(argc, argv);
    // The engine thread may still be searching: end the process at once,
    // without running static destructors under its feet.
    end_process(status);
}
