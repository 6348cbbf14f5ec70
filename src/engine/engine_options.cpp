// The options of the GUI's engine dialog: "option NAME=VALUE" (a button
// has no value). Each row is announced as an option feature, checked when
// the command arrives, and carried out at once when the engine is idle or
// once the running search has ended.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "board/game.h"
#include "book/book.h"
#include "config/options.h"
#include "engine/context.h"
#include "engine/cores.h"
#include "engine/runtime.h"
#include "engine/setup.h"
#include "eval/pawns.h"
#include "io/debug_log.h"
#include "io/output.h"
#include "io/words.h"
#include "platform/platform.h"
#include "search/lines.h"
#include "search/search.h"
#include "search/skill.h"
#include "search/tt.h"

namespace {

// LOG_FILE: a file's name, or an empty one for none.
// What set-up read and was given; not changed once the engine thread runs.
SetupOptions set_up_values;

enum class OptionKind { CHECK, SPIN, FILE, LOG_FILE, BUTTON };

using OptionApply = void (*)(EngineContext& ctx, const OptionValue& value);

struct OptionRow {
    const char* name;
    OptionKind kind;
    OptionApply apply;
    int32_t SetupOptions::*start;  // a check's start value (null: spin_start); null for the others
    int32_t low, high, spin_start; // a spin's range and start value
};

uint32_t book_table_bytes(const EngineContext& ctx) {
    const int32_t bytes = ctx.setup.max_book;
    return bytes < 0 ? 0u : uint32_t(bytes);
}

// Loads file into a new book table. The loader plays the book's lines on the
// engine's board, so the game is played again afterwards; a book that does
// not load leaves the old table as it was. Says why in the GUI's dialog.
bool load_new_book(EngineContext& ctx, const char* file) {
    // A copy of the game off the stack (it is some tens of kilobytes).
    const std::unique_ptr<GameRecord> game(new GameRecord(ctx.game));
    BookTable& book = ctx.tables.book;
    const uint32_t old_capacity = book.capacity;
    HashKey* const old_entries = book.entries;
    book.entries = nullptr;
    book.capacity = 0;
    const bool loaded = load_book(ctx, book, file, book_table_bytes(ctx), BOOK_LOAD);
    if (loaded) {
        std::free(old_entries);
        std::snprintf(ctx.settings.loaded_book, sizeof ctx.settings.loaded_book, "%s", file);
    } else {
        free_book(book);
        book.entries = old_entries;
        book.capacity = old_capacity;
        char why[COMMENT_SIZE + BOOK_NAME_SIZE];
        describe_book_failure(book, file, why, sizeof why);
        send_user_error("TavrinKM: the book %s %s; the book stays as it was", file, why);
    }
    replay_game(ctx, *game, game->move_count);
    return loaded;
}

void apply_use_book(EngineContext& ctx, const OptionValue& value) {
    if (value.number == 0) {
        ctx.options.use_book = 0; // the table stays, for the next time
        return;
    }
    RuntimeSettings& settings = ctx.settings;
    if (std::strcmp(settings.loaded_book, settings.book_file) != 0 &&
        !load_new_book(ctx, settings.book_file))
        return;
    ctx.options.use_book = 1;
}

void apply_book_file(EngineContext& ctx, const OptionValue& value) {
    if (ctx.options.use_book && !load_new_book(ctx, value.text)) return;
    std::snprintf(ctx.settings.book_file, sizeof ctx.settings.book_file, "%s", value.text);
}

void apply_resign(EngineContext& ctx, const OptionValue& value) {
    ctx.options.resign = value.number;
}

void apply_resign_threshold(EngineContext& ctx, const OptionValue& value) {
    ctx.options.resign_threshold = value.number;
}

// Served inside a search too: an analysis begins again with the new number
// of lines.
void apply_multipv(EngineContext& ctx, const OptionValue& value) {
    ctx.options.multipv = value.number;
    restart_analysis(ctx.worker.search, ctx.clock);
}

void apply_skill_level(EngineContext& ctx, const OptionValue& value) {
    ctx.options.strength.skill_level = value.number;
}

void apply_limit_strength(EngineContext& ctx, const OptionValue& value) {
    ctx.options.strength.limit_elo = value.number;
}

void apply_elo(EngineContext& ctx, const OptionValue& value) {
    ctx.options.strength.elo = value.number;
}

void apply_debug_log(EngineContext&, const OptionValue& value) {
    set_debug_log_file(value.text);
}

void apply_move_overhead(EngineContext& ctx, const OptionValue& value) {
    ctx.clock.overhead_ms = value.number;
}

void apply_clear_hash(EngineContext& ctx, const OptionValue&) {
    clear_table(ctx.tables.table);
    clear_pawn_hash(ctx.worker.pawns);
}

// In the order of EngineOption.
constexpr OptionRow option_rows[] = {
    {"Book File", OptionKind::FILE, apply_book_file, nullptr, 0, 0, 0},
    {"Use Book", OptionKind::CHECK, apply_use_book, &SetupOptions::use_book, 0, 1, 0},
    {"Resign", OptionKind::CHECK, apply_resign, &SetupOptions::resign, 0, 1, 0},
    // Centipawns: the engine resigns only when its score is below minus this.
    {"Resign Threshold", OptionKind::SPIN, apply_resign_threshold, nullptr, 100, 32000,
     RESIGN_THRESHOLD},
    {"Clear Hash", OptionKind::BUTTON, apply_clear_hash, nullptr, 0, 0, 0},
    // Lines shown in analysis.
    {"MultiPV", OptionKind::SPIN, apply_multipv, nullptr, 1, MAX_LINES, 1},
    // A strength a person can beat: the same names as UCI's.
    {"Skill Level", OptionKind::SPIN, apply_skill_level, nullptr, SKILL_MIN, SKILL_MAX, SKILL_MAX},
    {"UCI_LimitStrength", OptionKind::CHECK, apply_limit_strength, nullptr, 0, 1, 0},
    {"UCI_Elo", OptionKind::SPIN, apply_elo, nullptr, ELO_MIN, ELO_MAX, ELO_MAX},
    {"Debug Log File", OptionKind::LOG_FILE, apply_debug_log, nullptr, 0, 0, 0},
    // Milliseconds kept back on each move for the GUI's and the network's lag.
    {"Move Overhead", OptionKind::SPIN, apply_move_overhead, nullptr, 0, MAX_MOVE_OVERHEAD, 0},
};
constexpr int32_t OPTION_COUNT = int32_t(sizeof option_rows / sizeof option_rows[0]);
static_assert(OPTION_COUNT == ENGINE_OPTION_COUNT);

// The value of a check: 0 or 1 (also false or true); -1 for anything else.
int32_t check_value(const char* text) {
    return read_check(text, true, false);
}

// A spin's value: decimal digits (one sign allowed) within the row's range.
bool spin_value(const OptionRow& row, const char* text, int32_t& out) {
    const char* p = text;
    if (*p == '-' || *p == '+') ++p;
    if (*p == '\0') return false;
    for (const char* d = p; *d; ++d)
        if (*d < '0' || *d > '9') return false;
    out = read_number(text);
    return out >= row.low && out <= row.high && std::strlen(p) <= 9;
}

} // namespace

void set_debug_log_file(const char* path) {
    char why[COMMENT_SIZE];
    if (!set_debug_log(path, why, sizeof why))
        send_user_error("TavrinKM: cannot open the debug log file %s: %s; the log stays as it was",
                        path, why);
}

void describe_book_failure(const BookTable& book, const char* file_name, char* out, size_t size) {
    char folder[BOOK_NAME_SIZE];
    if (book.open_failed && is_relative_path(file_name) && working_folder(folder, sizeof folder))
        std::snprintf(out, size, "cannot be opened (looked for in the working folder %s)", folder);
    else if (book.open_failed)
        std::snprintf(out, size, "cannot be opened");
    else
        // A reason too long for out is cut.
        if (std::snprintf(out, size, "does not load: %s", book.load_error) < 0) out[0] = '\0';
}

const SetupOptions& setup_options() {
    return set_up_values;
}

void init_engine_options(EngineContext& ctx, const SetupOptions& options) {
    set_up_values = options;
    RuntimeSettings& settings = ctx.settings;
    std::snprintf(settings.book_file, sizeof settings.book_file, "%s", options.book_file);
    std::snprintf(settings.loaded_book, sizeof settings.loaded_book, "%s",
                  ctx.options.use_book ? options.book_file : "");
    settings.pending_count = 0;
    for (PendingOption& p : settings.pending) p.order = 0;
}

bool find_option(const char* name, size_t length, EngineOption& option) {
    for (int32_t row = 0; row < OPTION_COUNT; ++row) {
        if (std::strlen(option_rows[row].name) == length &&
            std::strncmp(option_rows[row].name, name, length) == 0) {
            option = EngineOption(row);
            return true;
        }
    }
    return false;
}

bool read_option_value(EngineOption option, const char* text, OptionValue& value) {
    const OptionRow& row = option_rows[int32_t(option)];
    value = {0, text};
    switch (row.kind) {
    case OptionKind::CHECK:
        value.number = check_value(text);
        return value.number >= 0;
    case OptionKind::SPIN:
        return spin_value(row, text, value.number);
    case OptionKind::FILE:
        return text[0] != '\0' && std::strlen(text) < BOOK_NAME_SIZE;
    case OptionKind::LOG_FILE:
        return std::strlen(text) < DEBUG_LOG_NAME_SIZE;
    case OptionKind::BUTTON:
        return true;
    }
    return false;
}

void set_option(EngineContext& ctx, EngineOption option, const OptionValue& value, bool in_search) {
    const int32_t row = int32_t(option);
    if (row < 0 || row >= OPTION_COUNT) return;
    if (!in_search || option_rows[row].apply == apply_multipv ||
        option_rows[row].apply == apply_debug_log)
        return option_rows[row].apply(ctx, value);
    PendingOption& p = ctx.settings.pending[row];
    p.order = ++ctx.settings.pending_count;
    p.number = value.number;
    // A file's name has been checked to fit; the other values are short.
    std::snprintf(p.text, sizeof p.text, "%.*s", int(sizeof p.text - 1), value.text);
}

void apply_pending_settings(EngineContext& ctx) {
    apply_pending_memory(ctx);
    apply_pending_cores(ctx);
    PendingOption* pending = ctx.settings.pending;
    while (ctx.settings.pending_count > 0) {
        // The earliest option still kept.
        int32_t next = -1;
        for (int32_t i = 0; i < OPTION_COUNT; ++i)
            if (pending[i].order > 0 && (next < 0 || pending[i].order < pending[next].order))
                next = i;
        if (next < 0) break;
        PendingOption& p = pending[next];
        p.order = 0;
        option_rows[next].apply(ctx, OptionValue{p.number, p.text});
    }
    ctx.settings.pending_count = 0;
}

bool option_feature(int32_t i, char* out, size_t size) {
    if (i < 0 || i >= OPTION_COUNT) return false;
    const SetupOptions& o = setup_options();
    const OptionRow& row = option_rows[i];
    switch (row.kind) {
    case OptionKind::CHECK:
        std::snprintf(out, size, "%s -check %d", row.name,
                      row.start ? o.*row.start != 0 : row.spin_start != 0);
        break;
    case OptionKind::SPIN:
        std::snprintf(out, size, "%s -spin %d %d %d", row.name, int(row.spin_start), int(row.low),
                      int(row.high));
        break;
    case OptionKind::FILE:
        std::snprintf(out, size, "%s -file %s", row.name, o.book_file);
        break;
    case OptionKind::LOG_FILE:
        std::snprintf(out, size, "%s -file ", row.name);
        break;
    case OptionKind::BUTTON:
        std::snprintf(out, size, "%s -button", row.name);
        break;
    }
    return true;
}
