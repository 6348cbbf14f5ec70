// The command-line flags: each line of the input is one argument after the
// program name. They are read over the settings' defaults; a set of flags
// that is accepted must leave every value within its bounds.
#include <cstdint>
#include <cstring>

#include "config/options.h"
#include "fuzz_support.h"

namespace {

using fuzz::check;

constexpr int MAX_ARGS = 64;
constexpr size_t INPUT_SIZE = 4096;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_output();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Text<INPUT_SIZE> text(data, size);
    char program[] = "tavrinkm";
    char* argv[MAX_ARGS + 1] = {program};
    int argc = 1;
    for (char* p = text.text; argc < MAX_ARGS;) {
        argv[argc++] = p;
        p = strchr(p, '\n');
        if (!p) break;
        *p++ = 0;
    }
    argv[argc] = nullptr;

    static SetupOptions options;
    read_settings(options, nullptr);
    if (!parse_flags(argc, argv, options)) return 0;
    check(strnlen(options.book_file, sizeof options.book_file) < sizeof options.book_file,
          "book file name not terminated");
    check(strnlen(options.profile_fen, sizeof options.profile_fen) < sizeof options.profile_fen,
          "profile position not terminated");
    check(options.dump_mode >= 0 && options.dump_mode <= 2, "dump mode");
    check(options.use_book >= 0 && options.max_book >= 0 && options.max_hash >= 0 &&
              options.max_pawn_hash >= 0 && options.profile_ms >= 0,
          "negative value from a flag");
    return 0;
}
