// One engine context of the tests' own, with the start-up tables of the
// board built (attack tables and hash keys).
#pragma once

#include "board/tables.h"
#include "ethread/context.h"

inline EngineContext& board_context() {
    static EngineContext* ctx = [] {
        init_attack_tables();
        init_hash_keys();
        return new EngineContext();
    }();
    return *ctx;
}
