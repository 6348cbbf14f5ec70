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

struct EngineContext;
struct SetupOptions;

// At the end of set-up: the options start from the set-up values.
void init_engine_options(EngineContext& ctx, const SetupOptions& options);

// "memory N": N megabytes for the main and pawn hash tables together.
void set_memory(EngineContext& ctx, int32_t megabytes, bool in_search);
// "option NAME" or "option NAME=VALUE"; line is the whole command line.
void set_option(EngineContext& ctx, const char* line, bool in_search);
// Carries out what set_memory and set_option kept during a search.
void apply_pending_settings(EngineContext& ctx);
// The byte budgets of the two hash tables for N megabytes, before each is
// rounded down to its table's size.
void split_memory(int64_t megabytes, uint64_t& main_bytes, uint64_t& pawn_bytes);
void apply_pending_memory(EngineContext& ctx);

// The text of the i-th option feature ("Resign -check 1"), from the set-up
// values; false past the last option.
bool option_feature(int32_t i, char* out, size_t size);
