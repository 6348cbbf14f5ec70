// Clock settings, deadline and reserve, and the ponder hit.
#pragma once

#include <cstdint>

struct EngineContext;

constexpr int32_t CLOCK_FIXED = 0, CLOCK_CONTROL = 1, CLOCK_INCREMENTAL = 2;

void set_clock(EngineContext& ctx, int32_t moves, int32_t base_ms, int32_t increment_ms);
void allocate_time(EngineContext& ctx);
int ponder_hit(EngineContext& ctx, const char* move_text, int32_t my_ms, int32_t opp_ms);
