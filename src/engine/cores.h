// How many cores the search uses: the settings file's Cores, then the GUI's
// "cores N". With one core the engine thread searches alone; with N, N - 1
// helper threads search beside it.
#pragma once

#include <cstdint>

struct EngineContext;

// The most cores the engine uses, whatever the machine has.
constexpr int32_t MAX_CORES = 64;

// The cores the next search uses, 1 ... cores_limit().
int32_t search_cores(const EngineContext& ctx);
// The machine's logical cores, but at most MAX_CORES.
int32_t cores_limit();
// requested brought into 1 ... cores_limit().
int32_t capped_cores(int32_t requested);
// Sets the cores for the next search and sends the comment that names them
// ("Cores: 4", with the cap when the request was above it; asked names the
// request as the GUI typed it, "cores 100" or "Threads 100", null: "cores
// N"). A request during a search is kept and carried out, with its comment,
// once the search has ended. The front end refuses requests below 1.
void set_cores(EngineContext& ctx, int32_t requested, const char* asked, bool in_search);
// At set-up: the settings file's Cores (1 when it has none), with its comment.
void start_cores(EngineContext& ctx, int32_t requested);
// Carries out what set_cores kept during a search.
void apply_pending_cores(EngineContext& ctx);
// The comment for requested cores, as set_cores sends it; asked names the
// request in the cap's note ("Cores=100" for the settings file, "cores
// 100"; null: "cores N").
void describe_cores(int32_t requested, const char* asked, char* out, int32_t size);
