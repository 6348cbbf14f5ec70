// One engine context of the tests' own.
#pragma once

#include "engine/context.h"

inline EngineContext& board_context() {
    static EngineContext* ctx = new EngineContext();
    return *ctx;
}
