// The engine thread's command table under UCI.
#pragma once

struct EngineCommandRow;

// The position, go, stop, ponderhit, isready and the new game; memory,
// cores and the options are the rows both protocols share.
extern const EngineCommandRow uci_engine_commands[];
