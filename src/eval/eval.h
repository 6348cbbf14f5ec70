// Static evaluation, from the side to move's point of view.
#pragma once

#include <cstdint>

#include "board/types.h"

struct BoardState;

constexpr int32_t PHASE_MATERIAL = 1420;
constexpr int32_t LAZY_MARGIN = 300;

int32_t evaluate(const BoardState& ctx, const Position& p);
