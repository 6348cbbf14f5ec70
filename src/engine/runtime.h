// Settings the GUI changes while the engine runs: the size of the hash
// tables ("memory") and the options of its engine dialog ("option"). Both
// run on the engine thread. A change that arrives during a search is
// checked at once and carried out once the search has ended, before the
// next command or the think driver's next search (it ponders on from move
// to move within one think): the running search keeps its tables, book and
// policy.
#pragma once

#include <cstddef>
#include <cstdint>

#include "config/options.h"

struct EngineContext;
struct PawnHashTable;
struct TranspositionTable;

// The engine's options, as the GUI's engine dialog shows them (xboard sends
// them in this order at start: a book's file before the switch that loads it).
enum class EngineOption : int32_t {
    BOOK_FILE,        // a file
    USE_BOOK,         // a check
    RESIGN,           // a check
    RESIGN_THRESHOLD, // a spin, centipawns
    CLEAR_HASH,       // a button
    MULTIPV,          // a spin: lines shown in analysis
    SKILL_LEVEL,      // a spin: 0 ... 20, 20 the full strength
    LIMIT_STRENGTH,   // a check: the strength is the Elo rating's (UCI_LimitStrength)
    ELO,              // a spin: the rating played at when limited (UCI_Elo)
    DEBUG_LOG_FILE,   // a file, or none: every line in and out appended to it
    MOVE_OVERHEAD,    // a spin, ms kept back on each move for the lag (0 ... 5000)
};
constexpr int32_t ENGINE_OPTION_COUNT = 11;

// An option's value: a check's 0 or 1, a spin's number, a file's name.
struct OptionValue {
    int32_t number;
    const char* text;
};

// A value kept during a search for one option (the last one given).
struct PendingOption {
    int32_t order; // 0: none; else the order in which the kept values came
    int32_t number;
    char text[BOOK_NAME_SIZE];
};

// A request as the GUI typed it ("cores 100", "Threads 100", "memory 64"),
// named in the note that caps it; a longer one is cut.
constexpr int32_t REQUEST_TEXT_SIZE = 48;

// What the GUI's settings keep between commands: the book the "Book File"
// option names, the file the book table holds (empty: none), and what came
// during a search, to be carried out when it has ended.
struct RuntimeSettings {
    char book_file[BOOK_NAME_SIZE];
    char loaded_book[BOOK_NAME_SIZE];
    PendingOption pending[ENGINE_OPTION_COUNT];
    int32_t pending_count;
    int64_t pending_megabytes = -1; // megabytes kept during a search; -1: none
    int32_t cores = 1;              // cores the next search uses (engine/cores.h)
    int32_t pending_cores = 0;      // cores asked for during a search; 0: none
    // How the pending requests were asked for, for their notes.
    char pending_megabytes_asked[REQUEST_TEXT_SIZE];
    char pending_cores_asked[REQUEST_TEXT_SIZE];
};

// At the end of set-up: the options start from the set-up values.
void init_engine_options(EngineContext& ctx, const SetupOptions& options);

// "memory N": N megabytes for the main and pawn hash tables together; typed
// is N as the GUI wrote it (null: the number), named when it is capped.
void set_memory(EngineContext& ctx, int32_t megabytes, const char* typed, bool in_search);
// The option whose name is the length characters at name; false for none.
bool find_option(const char* name, size_t length, EngineOption& option);
// Reads text as a value of the option (a check: 0, 1, false or true; a spin:
// digits, one sign allowed, in its range; a file: a name that fits, for the
// debug log also none; a button: anything); false when it is none.
bool read_option_value(EngineOption option, const char* text, OptionValue& value);
// The debug log's file (empty: none), as the option sets it; a file that
// cannot be opened is named in a message to the user and changes nothing.
// The front ends set it themselves as they read the option, so that the log
// holds every line after the one that asked for it.
void set_debug_log_file(const char* path);
// Sets a value read_option_value has read.
void set_option(EngineContext& ctx, EngineOption option, const OptionValue& value, bool in_search);
// Carries out what set_memory, set_option and set_cores (engine/cores.h)
// kept during a search.
void apply_pending_settings(EngineContext& ctx);
// The byte budgets of the two hash tables for N megabytes: the pawn table's
// share as the set-up sizes split, before it is rounded down to its table's
// size, and what that table leaves for the main table.
void split_memory(const SetupOptions& setup, int64_t megabytes, uint64_t& main_bytes,
                  uint64_t& pawn_bytes);
// The most megabytes "memory" takes: the least that gives the main table its
// largest size; more would go unused.
int64_t memory_cap(const SetupOptions& setup);
// Size the hash tables, the main one in buckets, the pawn one from a byte
// budget, each saying its size in a comment line ("N bytes main hash
// memory") once it has it or, when it cannot be allocated, that; false
// then, and the old table stays. With keep, a table of the same size is
// kept with its entries.
bool size_main_table(TranspositionTable& table, uint32_t buckets, bool keep);
bool size_pawn_table(PawnHashTable& table, uint32_t budget_bytes, bool keep);
void apply_pending_memory(EngineContext& ctx);

// The text of the i-th option feature ("Resign -check 1"), from the set-up
// values; false past the last option.
bool option_feature(int32_t i, char* out, size_t size);
