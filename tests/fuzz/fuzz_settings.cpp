// The settings-file reader: the input is the settings file. The engine's
// own keys are read as set-up reads them, then a value into buffers of one,
// two and a few bytes and a number from every key of an input's own line.
#include <cstdint>
#include <cstring>

#include "config/options.h"
#include "fuzz_support.h"
#include "platform/profile.h"

namespace {

using fuzz::check;

constexpr size_t SMALL_SIZES[] = {1, 2, 5};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile file("settings");
    file.write(data, size);

    static SetupOptions options;
    memset(&options, 0x55, sizeof options);
    read_settings(options, file.path);
    check(strnlen(options.book_file, sizeof options.book_file) < sizeof options.book_file,
          "book file name not terminated");
    check(options.use_book == 0 && options.dump_mode == 0 && options.profile_fen[0] == 0,
          "settings gave values that only flags may give");

    for (size_t n : SMALL_SIZES) {
        char out[8];
        memset(out, 'x', sizeof out);
        profile_string("settings", "BookFile", "tavrin.opn", out, n, file.path);
        check(strnlen(out, n) < n && out[n] == 'x', "value overran a small buffer");
    }
    // A key and a section named by the input's first line, if it has two words.
    fuzz::Text<256> text(data, size);
    char* line_end = strchr(text.text, '\n');
    if (line_end) *line_end = 0;
    char* blank = strchr(text.text, ' ');
    if (blank) {
        *blank = 0;
        char value[16];
        profile_string(text.text, blank + 1, "", value, sizeof value, file.path);
        check(strnlen(value, sizeof value) < sizeof value, "value not terminated");
        profile_int(text.text, blank + 1, -1, file.path);
    }
    return 0;
}
