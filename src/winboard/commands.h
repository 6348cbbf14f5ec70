// The front end's xboard command table.
#pragma once

#include <cstdint>

// Returns 0 to end the program, anything else to go on.
using FrontEndHandler = int (*)(const char* line, char** words, int count);

struct CommandRow {
    const char* command;
    int32_t needs_engine;
    int32_t min_words;
    int32_t max_words;
    FrontEndHandler handler; // null: accepted and ignored
};

extern const CommandRow xboard_commands[];

int place_edit_piece(char** words, int count);
