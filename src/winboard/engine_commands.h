// The engine thread's command table under xboard.
#pragma once

struct EngineCommandRow;

// The game, thinking, xboard's settings and its information commands;
// memory, cores and the options are the rows both protocols share.
extern const EngineCommandRow xboard_engine_commands[];
