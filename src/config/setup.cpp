// placeholder until this module is written
#include "config/setup.h"
#include "ethread/context.h"
// Keeps one engine context in static storage, so callers in the same process share a single
// object.
static EngineContext the_context;
EngineContext& engine_context() { return the_context; }
EngineContext* engine_setup(int, char**) { return &the_context; }
bool new_position(EngineContext&, const char*) { return false; }
void seed_random() {}
void print_usage(const char*) {}
