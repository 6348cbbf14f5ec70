// Fail-hard alpha-beta with quiescence, and the clock check.
#pragma once

#include <cstdint>

#include "board/types.h"

struct EngineContext;

constexpr int32_t MATE_SCORE = 32767;
constexpr int32_t MATE_THRESHOLD = 32267;
constexpr uint64_t POLL_NODES = 2000;
constexpr int32_t NULL_MOVE_MIN_MATERIAL = 550;
constexpr int32_t SORTED_MOVES = 5;

int32_t search_node(EngineContext& ctx, Position& p);
int32_t quiesce(EngineContext& ctx, Position& p);
void check_clock(EngineContext& ctx);
