// Engine set-up: settings file, command-line flags, tables, new positions.
#pragma once

#include <cstddef>

struct BookTable;
struct EngineContext;
struct SetupOptions;

// A new engine, set up from the settings file and the flags; null when
// set-up failed (it has said why).
EngineContext* engine_setup(int argc, char** argv);
bool new_position(EngineContext& ctx, const char* fen);
void seed_random();
// Why the last load of file_name into book failed, for the GUI's dialog:
// "cannot be opened" (with the working folder it was looked for in, for a
// relative name), or "does not load: " and the loader's reason.
void describe_book_failure(const BookTable& book, const char* file_name, char* out, size_t size);
// The values set-up read from the settings file and the flags.
const SetupOptions& setup_options();
