#include <cstdio>
#include <cstring>

#include "io/output.h"
#include "platform/platform.h"
#include "search/bench.h"
#include "search/think.h"
#include "uci/uci.h"
#include "winboard/winboard.h"

namespace {

void bench_line(const char* line) {
    send_line("%s", line);
}

// "tavrinkm bench [DEPTH [FEN]]": the bench alone, for testers' scripts;
// status 0 when it has run.
int bench_from_command_line(int argc, char** argv) {
    int32_t depth = BENCH_DEPTH;
    if (argc > 4 || (argc >= 3 && !read_bench_depth(argv[2], depth))) {
        std::fprintf(stderr, "usage: %s bench [DEPTH [FEN]], DEPTH 1 to %d (default %d)\n",
                     argv[0], int(MAX_ITERATIONS), int(BENCH_DEPTH));
        return 1;
    }
    return run_bench(depth, argc == 4 ? argv[3] : nullptr, bench_line) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    platform_init();
    if (argc >= 2 && std::strcmp(argv[1], "bench") == 0)
        end_process(bench_from_command_line(argc, argv));
    // The first command word uci starts the UCI front end instead of xboard's.
    other_protocol = {"uci", uci_main};
    int status = front_end_main(argc, argv);
    // The engine thread may still be searching: end the process at once,
    // without running static destructors under its feet.
    end_process(status);
}
