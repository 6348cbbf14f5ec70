// Engine set-up: settings file, command-line flags, tables, new positions.
#pragma once

struct EngineContext;

EngineContext* engine_setup(int argc, char** argv);
bool new_position(EngineContext& ctx, const char* fen);
void seed_random();
void print_usage(const char* argv0);
