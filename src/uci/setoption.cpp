// UCI's options. Hash and Threads reach the engine as its memory and cores,
// MultiPV, OwnBook, Book File and Clear Hash as its options; UCI_Variant and
// Ponder the front end answers itself.
#include "uci/setoption.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "config/options.h"
#include "engine/cores.h"
#include "engine/runtime.h"
#include "engine/setup.h"
#include "ethread/mailbox.h"
#include "io/debug_log.h"
#include "io/output.h"
#include "io/words.h"
#include "platform/decimal.h"
#include "search/lines.h"
#include "search/skill.h"
#include "search/timeman.h"

namespace {

constexpr int64_t MEGABYTE = int64_t(1) << 20;
// A 32-bit process has two gigabytes of address space in all.
constexpr int32_t MAX_HASH_MB = sizeof(void*) >= 8 ? 65536 : 1024;
constexpr const char* VARIANT = "knightmate";

bool same_text(std::string_view a, std::string_view b) {
    return same_word_any_case(a, b);
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// A check's value: true or false, in any case; -1 for anything else.
int check_value(std::string_view v) {
    return read_check(v, false, true);
}

int32_t hash_start_mb() {
    const SetupOptions& o = setup_options();
    const int64_t bytes = int64_t(o.max_hash > 0 ? o.max_hash : 0) +
                          int64_t(o.max_pawn_hash > 0 ? o.max_pawn_hash : 0);
    const int64_t mb = (bytes + MEGABYTE / 2) / MEGABYTE;
    return mb < 1 ? 1 : mb > MAX_HASH_MB ? MAX_HASH_MB : int32_t(mb);
}

// The front end's own lines come after the engine's replies to the commands
// before them.
void bad_value(std::string_view name, std::string_view value) {
    wait_for_engine();
    send_line("info string Bad value for the option %.*s: %.*s", int(name.size()), name.data(),
              int(value.size() < 400 ? value.size() : 400), value.data());
}

// Each setter gets the value text (empty for a button) and the option's name
// as the GUI wrote it.
using Setter = void (*)(std::string_view value, std::string_view name);

void set_variant(std::string_view value, std::string_view) {
    if (same_text(value, VARIANT)) return;
    wait_for_engine();
    send_line("info string TavrinKM plays Knightmate only, not %.*s", int(value.size()),
              value.data());
}

// A spin's value: one to nine digits, low ... high; false for anything else.
// value is followed by a blank or the end of the line.
bool spin_value(std::string_view value, int32_t low, int32_t high, int32_t& out) {
    if (value.empty() || value.size() > 9) return false;
    int64_t n = 0;
    const char* end = read_decimal(value.data(), INT32_MAX, n);
    if (end != value.data() + value.size() || n < low || n > high) return false;
    out = int32_t(n);
    return true;
}

void post_option(EngineOption option, int32_t number, std::string_view text = {}) {
    EngineCommand command = make_command(Command::OPTION, int32_t(option));
    command.number[1] = number;
    std::snprintf(command.text, sizeof command.text, "%.*s", int(text.size()), text.data());
    post_command(command);
}

void set_hash(std::string_view value, std::string_view name) {
    int32_t mb = 0;
    if (!spin_value(value, 1, MAX_HASH_MB, mb)) return bad_value(name, value);
    post_command(Command::MEMORY, mb);
}

// Any whole number of threads from one up: the engine caps it to the
// machine, as it caps xboard's cores, and says so naming it as typed.
void set_threads(std::string_view value, std::string_view name) {
    int64_t n = 0;
    const char* end = value.empty() ? value.data() : read_decimal(value.data(), INT32_MAX, n);
    if (value.empty() || end != value.data() + value.size() || n < 1) return bad_value(name, value);
    char asked[REQUEST_TEXT_SIZE];
    std::snprintf(asked, sizeof asked, "Threads %.*s", int(value.size()), value.data());
    EngineCommand command = make_command(Command::CORES, asked);
    command.number[0] = int32_t(n < INT32_MAX ? n : INT32_MAX);
    post_command(command);
}

void set_multipv(std::string_view value, std::string_view name) {
    int32_t n = 0;
    if (!spin_value(value, 1, MAX_LINES, n)) return bad_value(name, value);
    post_option(EngineOption::MULTIPV, n); // from the next go
}

void set_ponder(std::string_view value, std::string_view name) {
    // The GUI says whether it will send go ponder; the engine ponders only then.
    if (check_value(value) < 0) bad_value(name, value);
}

void set_own_book(std::string_view value, std::string_view name) {
    const int on = check_value(value);
    if (on < 0) return bad_value(name, value);
    post_option(EngineOption::USE_BOOK, on);
}

void set_book_file(std::string_view value, std::string_view name) {
    if (value.empty() || value.size() >= BOOK_NAME_SIZE) return bad_value(name, value);
    post_option(EngineOption::BOOK_FILE, 0, value);
}

void set_skill_level(std::string_view value, std::string_view name) {
    int32_t n = 0;
    if (!spin_value(value, SKILL_MIN, SKILL_MAX, n)) return bad_value(name, value);
    post_option(EngineOption::SKILL_LEVEL, n);
}

void set_limit_strength(std::string_view value, std::string_view name) {
    const int on = check_value(value);
    if (on < 0) return bad_value(name, value);
    post_option(EngineOption::LIMIT_STRENGTH, on);
}

void set_elo(std::string_view value, std::string_view name) {
    int32_t n = 0;
    if (!spin_value(value, ELO_MIN, ELO_MAX, n)) return bad_value(name, value);
    post_option(EngineOption::ELO, n);
}

// A file's name; none (the log off) as the GUI writes it, empty or <empty>.
void set_debug_log(std::string_view value, std::string_view name) {
    if (value == "<empty>") value = {};
    if (value.size() >= DEBUG_LOG_NAME_SIZE) return bad_value(name, value);
    char path[DEBUG_LOG_NAME_SIZE];
    std::snprintf(path, sizeof path, "%.*s", int(value.size()), value.data());
    wait_for_engine(); // after the replies to what came before
    set_debug_log_file(path);
}

void set_move_overhead(std::string_view value, std::string_view name) {
    int32_t n = 0;
    if (!spin_value(value, 0, MAX_MOVE_OVERHEAD, n)) return bad_value(name, value);
    post_option(EngineOption::MOVE_OVERHEAD, n);
}

void set_clear_hash(std::string_view, std::string_view) {
    post_option(EngineOption::CLEAR_HASH, 0);
}

struct UciOptionRow {
    const char* name;
    Setter set;
};

constexpr UciOptionRow option_rows[] = {
    {"UCI_Variant", set_variant},
    {"Hash", set_hash},
    {"Threads", set_threads},
    {"MultiPV", set_multipv},
    {"Ponder", set_ponder},
    {"OwnBook", set_own_book},
    {"Book File", set_book_file},
    {"Clear Hash", set_clear_hash},
    {"Skill Level", set_skill_level},
    {"UCI_LimitStrength", set_limit_strength},
    {"UCI_Elo", set_elo},
    {"Debug Log File", set_debug_log},
    {"Move Overhead", set_move_overhead},
};

} // namespace

void print_uci_options() {
    const SetupOptions& o = setup_options();
    send_line("option name UCI_Variant type combo default %s var %s", VARIANT, VARIANT);
    send_line("option name Hash type spin default %d min 1 max %d", int(hash_start_mb()),
              int(MAX_HASH_MB));
    send_line("option name Threads type spin default %d min 1 max %d",
              int(capped_cores(o.cores > 0 ? o.cores : 1)), int(MAX_CORES));
    send_line("option name MultiPV type spin default 1 min 1 max %d", int(MAX_LINES));
    send_line("option name Ponder type check default false");
    send_line("option name OwnBook type check default %s", o.use_book ? "true" : "false");
    send_line("option name Book File type string default %s",
              o.book_file[0] ? o.book_file : "<empty>");
    send_line("option name Clear Hash type button");
    send_line("option name Skill Level type spin default %d min %d max %d", int(SKILL_MAX),
              int(SKILL_MIN), int(SKILL_MAX));
    send_line("option name UCI_LimitStrength type check default false");
    send_line("option name UCI_Elo type spin default %d min %d max %d", int(ELO_MAX), int(ELO_MIN),
              int(ELO_MAX));
    send_line("option name Debug Log File type string default <empty>");
    send_line("option name Move Overhead type spin default 0 min 0 max %d", int(MAX_MOVE_OVERHEAD));
}

void uci_setoption(const char* rest) {
    // The name runs from after "name" to the word "value" (or the end); the
    // value is the rest, blanks around it dropped.
    std::string_view text = trimmed(rest);
    constexpr std::string_view NAME = "name";
    if (text.size() < NAME.size() || text.substr(0, NAME.size()) != NAME ||
        (text.size() > NAME.size() && !is_blank(text[NAME.size()]))) {
        wait_for_engine();
        send_line("info string Bad setoption line: setoption %.*s",
                  int(text.size() < 400 ? text.size() : 400), text.data());
        return;
    }
    text = trimmed(text.substr(NAME.size()));
    std::string_view name = text, value;
    for (size_t i = 0; i + 5 <= text.size(); ++i) {
        const bool starts = i == 0 || is_blank(text[i - 1]);
        const bool ends = i + 5 == text.size() || is_blank(text[i + 5]);
        if (starts && ends && text.substr(i, 5) == "value") {
            name = trimmed(text.substr(0, i));
            value = trimmed(text.substr(i + 5));
            break;
        }
    }
    for (const UciOptionRow& row : option_rows) {
        if (!same_text(name, row.name)) continue;
        row.set(value, name);
        return;
    }
    wait_for_engine();
    send_line("info string Unknown option: %.*s", int(name.size() < 400 ? name.size() : 400),
              name.data());
}
