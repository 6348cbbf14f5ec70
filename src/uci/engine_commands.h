// The engine thread's command table under UCI.
#pragma once

struct EngineCommandRow;

// The lines the UCI front end posts: the position in parts (a long game
// does not fit one line), go, stop, ponderhit, isready, the new game, and
// memory, cores and option as the xboard front end posts them.
extern const EngineCommandRow uci_engine_commands[];
// The words "umoves" takes at most, the command word included.
constexpr int UMOVES_MAX_WORDS = 160;
