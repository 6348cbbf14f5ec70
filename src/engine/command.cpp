// Making command records.
#include "engine/command.h"

#include <cstdio>

// Builds command records from a zeroed one, so whatever the caller leaves unset reads as none
// given.
EngineCommand make_command(Command kind, int32_t value) {
    EngineCommand command{};
    command.kind = kind;
    command.number[0] = value;
    return command;
}

EngineCommand make_command(Command kind, const char* text) {
    EngineCommand command = make_command(kind);
    std::snprintf(command.text, sizeof command.text, "%s", text);
    return command;
}
