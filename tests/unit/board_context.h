// One engine context of the tests' own.
#pragma once

#include "ethread/context.h"

inline EngineContext& board_context() {
    static EngineContext* ctx = new EngineContext();
    return *ctx;
}
