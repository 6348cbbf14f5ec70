// Command-line flags. Each argument begins with '-' or '/'; its second
// character picks the flag, and a flag's value is the rest of the argument
// or, when that is empty, the next argument.
#include <climits>
#include <cstdio>
#include <cstring>

#include "book/book.h"
#include "config/options.h"
#include "io/output.h"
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

// A value read from a flag overrides the settings file.
bool from_flag(bool read, SettingFrom& from) {
    if (read) from = SettingFrom::FLAG;
    return read;
}

enum class FlagRead { OK, UNKNOWN, BAD_VALUE, NOT_A_FLAG };

// What is wrong with an argument, as a comment before the usage; the usage
// and the line for the GUI's dialog follow.
char bad_argument[COMMENT_SIZE];

void report_bad_argument(const char* what, const char* arg) {
    std::snprintf(bad_argument, sizeof bad_argument, "%s%s", what, arg);
    send_comment("%s", bad_argument);
}

FlagRead known(bool read) {
    return read ? FlagRead::OK : FlagRead::BAD_VALUE;
}

// One argument (and the values it takes from the arguments after it).
FlagRead read_flag(FlagReader& r, SetupOptions& o) {
    const char* arg = r.argv[r.i];
    if (!is_flag(arg)) return FlagRead::NOT_A_FLAG;
    switch (arg[1]) {
    case 'b':
        if (arg[2] == 'f')
            return known(
                from_flag(r.text(arg + 3, o.book_file, sizeof o.book_file), o.book_file_from));
        if (arg[2] == 's') return known(from_flag(r.number(arg + 3, o.max_book), o.max_book_from));
        return known(r.number(arg + 2, o.use_book));
    case 'd':
        if (arg[2] == 'f')
            o.dump_mode = BOOK_DUMP_FULLER;
        else if (arg[2] == 'c')
            o.dump_mode = BOOK_DUMP_COMPACT;
        else
            return FlagRead::UNKNOWN;
        return FlagRead::OK;
    case 'h':
        if (arg[2] == 'p')
            return known(from_flag(r.number(arg + 3, o.max_pawn_hash), o.max_pawn_hash_from));
        if (arg[2] == 't') return known(from_flag(r.number(arg + 3, o.max_hash), o.max_hash_from));
        return FlagRead::UNKNOWN;
    case 'p':
        o.lower_priority = 1;
        return FlagRead::OK;
    case 'r': {
        int32_t resign = 0;
        if (!r.number(arg + 2, resign)) return FlagRead::BAD_VALUE;
        o.resign = resign != 0;
        return FlagRead::OK;
    }
    case 't': {
        if (!r.text(arg + 2, o.profile_fen, sizeof o.profile_fen)) return FlagRead::BAD_VALUE;
        int32_t seconds = 0;
        if (r.i + 1 >= r.argc) return FlagRead::BAD_VALUE;
        ++r.i;
        if (!is_digit(r.argv[r.i][0])) return FlagRead::BAD_VALUE;
        seconds = read_digits(r.argv[r.i]);
        int64_t ms = int64_t(seconds) * 1000;
        o.profile_ms = ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
        return FlagRead::OK;
    }
    default:
        return FlagRead::UNKNOWN;
    }
}

} // namespace

void print_usage(const char* argv0) {
    static constexpr const char* flag_lines[] = {
        "  -?        | Usage",
        "  -b<B>     | Override INI file \"UseBook\" with B",
        "  -bf<F>    | Override INI file \"BookFile\" with F",
        "  -bs<N>    | Override INI file \"MaxBook\" with N",
        "  -dc       | Dump book in compact format (then exit)",
        "  -df       | Dump book in fuller format (then exit)",
        "  -hp<N>    | Override INI file \"MaxPawnHash\" with N",
        "  -ht<N>    | Override INI file \"MaxHash\" with N",
        "  -p        | Tell the engine to reduce its system priority.",
        "  -r<B>     | Override INI file \"Resign\" with B",
        "  -t<F> <N> | Profile FEN F for N seconds",
    };
    send_comment("Usage: %s [flags]", argv0 ? argv0 : "");
    for (const char* line : flag_lines) send_comment("%s", line);
}

int parse_flags(int argc, char** argv, SetupOptions& options) {
    FlagReader reader{argc, argv, 1};
    for (; reader.i < argc; ++reader.i) {
        const char* arg = argv[reader.i];
        const FlagRead read = read_flag(reader, options);
        if (read == FlagRead::OK) continue;
        bad_argument[0] = '\0';
        // -? asks for the usage; anything else is named first.
        if (read == FlagRead::NOT_A_FLAG)
            report_bad_argument("Not a flag: ", arg);
        else if (read == FlagRead::BAD_VALUE)
            report_bad_argument("Bad or missing value for the flag ", arg);
        else if (std::strcmp(arg + 1, "?") != 0)
            report_bad_argument("Unknown flag: ", arg);
        print_usage(argv[0]);
        if (bad_argument[0] != '\0') send_user_error("TavrinKM cannot start: %s", bad_argument);
        return 0;
    }
    return 1;
}
