// Values that set-up gathers from the settings file and the command line.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t BOOK_NAME_SIZE = 512;   // 511 characters and the terminator
constexpr size_t PROFILE_FEN_SIZE = 256; // 255 characters and the terminator

// Where a setting's value came from, for the messages that name it.
enum class SettingFrom : int32_t { DEFAULT, SETTINGS_FILE, FLAG };

struct SetupOptions {
    char book_file[BOOK_NAME_SIZE];
    int32_t use_book;
    int32_t max_hash;      // bytes for the main hash table
    int32_t max_pawn_hash; // bytes for the pawn hash table
    int32_t max_book;      // bytes for the book table
    int32_t cores;         // cores the search uses (capped to the machine's)
    int32_t lower_priority;
    int32_t resign;                     // 0: the engine never resigns
    int32_t dump_mode;                  // BOOK_LOAD (none) or a BOOK_DUMP_ layout
    char profile_fen[PROFILE_FEN_SIZE]; // empty: no profile run
    int32_t profile_ms;
    char settings_file[BOOK_NAME_SIZE]; // the file read; empty: none found
    SettingFrom book_file_from, max_hash_from, max_pawn_hash_from, max_book_from;
};

// Fills options from the settings file at path (null: no file, all defaults).
void read_settings(SetupOptions& options, const char* path);

// Writes the settings file's path beside the executable at exe_path into out.
// False when it does not fit.
bool settings_file_path(const char* exe_path, char* out, size_t size);

// The settings file: the first of tavrin.ini beside the executable at
// exe_path, tavrinkm/tavrin.ini in user_dir and tavrinkm/tavrin.ini in
// system_dir that exists (a null place is skipped). Its path goes into out;
// false, and out empty, when none exists or the path does not fit.
bool find_settings_file(const char* exe_path, const char* user_dir, const char* system_dir,
                        char* out, size_t size);
// find_settings_file for this process: its executable and this system's
// settings folders.
bool locate_settings_file(char* out, size_t size);

// The usage text of the flags, as comment lines.
void print_usage(const char* argv0);
// Applies argv[1] ... argv[argc - 1] over options, left to right. On any
// error prints the usage and returns 0; returns 1 otherwise.
int parse_flags(int argc, char** argv, SetupOptions& options);
