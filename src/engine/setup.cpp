// Engine set-up: settings, flags, the book, hash tables, the first
// position and the default clock; new positions.
#include "engine/setup.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "board/position.h"
#include "book/book.h"
#include "config/options.h"
#include "engine/context.h"
#include "engine/cores.h"
#include "engine/runtime.h"
#include "eval/pawns.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/timeman.h"
#include "search/tt.h"

namespace {

// Builds an engine in one pass: settings and flags are merged into one set of options, which then
// drive the book, the two hash tables, the cores and the start position. A step that fails ends
// set-up with null, and for the book and the tables a dialog text says where the failing value
// came from. Later new games go through new_position, which reuses the tables made here.
constexpr size_t PATH_SIZE = 512;

// Sizes below zero (only a settings file can give them) mean the smallest table.
uint32_t size_value(int32_t bytes) {
    // A plain cast would turn -1 into 4294967295 and ask for a huge table.
    return bytes < 0 ? 0u : static_cast<uint32_t>(bytes);
}

// How a setting got its value, for the dialog that explains a failed start:
// "set by MaxHash in FILE", "given by the flag -ht", or the default.
void describe_source(const SetupOptions& o, SettingFrom from, const char* key, const char* flag,
                     char* out, size_t size) {
    // The last two branches both mean the default; an empty settings_file tells them apart.
    if (from == SettingFrom::FLAG)
        std::snprintf(out, size, "given by the flag %s", flag);
    else if (from == SettingFrom::SETTINGS_FILE)
        std::snprintf(out, size, "set by %s in %s", key, o.settings_file);
    else if (o.settings_file[0] != '\0')
        std::snprintf(out, size, "the default, as %s sets no %s", o.settings_file, key);
    else
        std::snprintf(out, size, "the default, as no settings file was found");
}

// The book did not load at set-up: says why in the GUI's dialog.
void report_book_failure(const BookTable& book, const SetupOptions& o) {
    char source[BOOK_NAME_SIZE + 64];
    describe_source(o, o.book_file_from, "BookFile", "-bf", source, sizeof source);
    char why[COMMENT_SIZE + BOOK_NAME_SIZE];
    describe_book_failure(book, o.book_file, why, sizeof why);
    send_user_error("TavrinKM cannot start: the book %s (%s) %s", o.book_file, source, why);
}

void report_hash_failure(const SetupOptions& o, const char* table, uint64_t bytes, SettingFrom from,
                         const char* key, const char* flag) {
    char source[BOOK_NAME_SIZE + 64];
    describe_source(o, from, key, flag, source, sizeof source);
    send_user_error("TavrinKM cannot start: no memory for the %s of %llu bytes (%s)", table,
                    static_cast<unsigned long long>(bytes), source);
}

} // namespace

void seed_random() {
    UtcTime t = utc_time_now();
    // XOR folds the time into one small seed: 13:05:09.250 gives 13 ^ 5 ^ 9 ^ 250 = 251.
    std::srand(static_cast<unsigned>((t.hour ^ t.minute ^ t.second ^ t.millisecond) & 0x7fff));
}

// The tables are emptied before the FEN is read, so they are lost even when it is refused and
// false comes back.
bool new_position(EngineContext& ctx, const char* fen) {
    clear_table(ctx.tables.table);
    clear_pawn_hash(ctx.worker.pawns);
    ctx.options.draw_offered = 0;
    return read_fen(ctx, fen) != 0;
}

EngineContext* engine_setup(int argc, char** argv) {
    // The engine lives until the process ends: the engine thread runs on it.
    std::unique_ptr<EngineContext> engine(new EngineContext());
    EngineContext& ctx = *engine;
    SetupOptions options{};

    char path[PATH_SIZE];
    // The file is read before the flags are parsed into the same options, so that a flag can
    // replace the file's value.
    read_settings(options, locate_settings_file(path, sizeof path) ? path : nullptr);

    if (argc > 1 && !parse_flags(argc, argv, options)) return nullptr;
    // Kept beyond set-up: split_memory and memory_cap take the ratio of the two tables from these
    // sizes.
    ctx.setup = options;
    ctx.options = EngineOptions{.ponder = 1,
                                .use_book = options.use_book,
                                .lower_priority = options.lower_priority,
                                .resign = options.resign};

    // With a dump mode set, these comment lines and the dialog for a failed book are left out.
    if (options.dump_mode == 0) {
        if (options.settings_file[0] != '\0')
            send_comment("Settings file: %s", options.settings_file);
        else
            send_comment("Settings file: none found, defaults in use");
        send_comment("UseBook: %s", ctx.options.use_book ? "Yes" : "No");
    }

    // The book is loaded only when it is switched on; a failed load then ends set-up.
    if (ctx.options.use_book && !load_book(ctx, ctx.tables.book, options.book_file,
                                           size_value(options.max_book), options.dump_mode)) {
        if (options.dump_mode == 0) report_book_failure(ctx.tables.book, options);
        return nullptr;
    }
    if (!size_main_table(ctx.tables.table, table_bucket_count(size_value(options.max_hash)),
                         false)) {
        // Names the bytes of the table that was tried, its bucket count times the bucket size, and
        // not the number in the setting.
        report_hash_failure(options, "main hash table",
                            uint64_t(table_bucket_count(size_value(options.max_hash))) *
                                sizeof(TableBucket),
                            options.max_hash_from, "MaxHash", "-ht");
        return nullptr;
    }
    if (!size_pawn_table(ctx.worker.pawns, size_value(options.max_pawn_hash), false)) {
        report_hash_failure(options, "pawn hash table",
                            uint64_t(pawn_hash_entry_count(size_value(options.max_pawn_hash))) *
                                sizeof(PawnHashEntry),
                            options.max_pawn_hash_from, "MaxPawnHash", "-hp");
        return nullptr;
    }
    start_cores(ctx, options.cores);
    init_engine_options(ctx, options);

    seed_random();
    // The weakened engine's draws differ from run to run.
    const UtcTime now = utc_time_now();
    // Hour, minute, second and millisecond are shifted to bits of their own, the millisecond
    // (below 1000) filling bits 16 to 25, so times of day that differ cannot cancel out as in
    // seed_random. The tick count is then mixed in.
    ctx.options.skill_random.seed((uint64_t(now.hour) << 48) ^ (uint64_t(now.minute) << 40) ^
                                  (uint64_t(now.second) << 32) ^ (uint64_t(now.millisecond) << 16) ^
                                  tick_count());
    ctx.clock.think_state = THINK_IDLE;
    read_fen(ctx, INITIAL_FEN);
    set_clock(ctx.clock, 1, 2000, 0);
    // Gives the engine up to the caller; on the earlier null returns the unique_ptr deletes it.
    return engine.release();
}
