// Command-line flags. Each argument begins with '-' or '/'; its second
// character picks the flag, and a flag's value is the rest of the argument
// or, when that is empty, the next argument.
#include <climits>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "config/options.h"
#include "config/setup.h"
#include "platform/decimal.h"
#include "platform/platform.h"

namespace {

bool is_flag(const char* arg) {
    return arg[0] == '-' || arg[0] == '/';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Leading digits as a number; values beyond 32 bits stop at INT32_MAX.
int32_t read_digits(const char* text) {
    int64_t value = 0;
    read_decimal(text, INT32_MAX, value);
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

struct FlagReader {
    int argc;
    char** argv;
    int i; // index of the argument being read

    // The value that follows the flag letters at rest, or the next argument.
    const char* value(const char* rest) {
        if (*rest) return rest;
        if (i + 1 >= argc) return nullptr;
        return argv[++i];
    }
    // A text value; taken from the next argument it must not look like a flag
    // (where '/' begins a path, only '-' does). It must fit size (terminator
    // included).
    bool text(const char* rest, char* out, size_t size) {
        bool own = *rest != '\0';
        const char* v = value(rest);
        if (!v) return false;
        if (!own && (v[0] == '-' || (v[0] == '/' && !SLASH_BEGINS_PATH))) return false;
        if (std::strlen(v) >= size) return false;
        std::snprintf(out, size, "%s", v);
        return true;
    }
    // A number value; it must begin with a digit.
    bool number(const char* rest, int32_t& out) {
        const char* v = value(rest);
        if (!v || !is_digit(v[0])) return false;
        out = read_digits(v);
        return true;
    }
};

// One argument (and the values it takes from the arguments after it).
bool read_flag(FlagReader& r, SetupOptions& o) {
    const char* arg = r.argv[r.i];
    if (!is_flag(arg)) return false;
    int32_t ignored = 0;
    switch (arg[1]) {
    case 'b':
        if (arg[2] == 'f') return r.text(arg + 3, o.book_file, sizeof o.book_file);
        if (arg[2] == 's') return r.number(arg + 3, o.max_book);
        return r.number(arg + 2, o.use_book);
    case 'd':
        if (arg[2] == 'f')
            o.dump_mode = BOOK_DUMP_FULLER;
        else if (arg[2] == 'c')
            o.dump_mode = BOOK_DUMP_COMPACT;
        else
            return false;
        return true;
    case 'h':
        if (arg[2] == 'p') return r.number(arg + 3, o.max_pawn_hash);
        if (arg[2] == 't') return r.number(arg + 3, o.max_hash);
        return false;
    case 'p':
        o.lower_priority = 1;
        return true;
    case 'r':
        return r.number(arg + 2, ignored); // accepted, no effect
    case 't': {
        if (!r.text(arg + 2, o.profile_fen, sizeof o.profile_fen)) return false;
        int32_t seconds = 0;
        if (r.i + 1 >= r.argc) return false;
        ++r.i;
        if (!is_digit(r.argv[r.i][0])) return false;
        seconds = read_digits(r.argv[r.i]);
        int64_t ms = int64_t(seconds) * 1000;
        o.profile_ms = ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

int parse_flags(int argc, char** argv, SetupOptions& options) {
    FlagReader reader{argc, argv, 1};
    for (; reader.i < argc; ++reader.i) {
        if (!read_flag(reader, options)) {
            print_usage(argv[0]);
            return 0;
        }
    }
    return 1;
}
