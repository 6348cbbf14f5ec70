// The engine's one state record. After set-up only the engine thread
// touches it.
#pragma once

#include <cstdint>

#include "board/game.h"
#include "board/state.h"
#include "book/book.h"
#include "config/options.h"
#include "config/runtime.h"
#include "eval/pawns.h"
#include "search/search.h"
#include "search/timeman.h"
#include "search/tt.h"

// Set by the engine commands and by set-up; read by the think driver. A
// record made without values resigns lost games as the engine does by
// default, and is otherwise all off.
struct EngineOptions {
    int32_t post = 0;
    int32_t ponder = 0;
    int32_t depth_limit = 0;
    int32_t draw_offered = 0;
    int32_t use_book = 0;
    int32_t lower_priority = 0;
    int32_t resign = 1;                          // 0: the engine plays on in a lost position
    int32_t resign_threshold = RESIGN_THRESHOLD; // it resigns only below minus this score
};

// The tables the engine owns: the transposition table, the pawn hash table
// and the book. Freed with their owner; never copied.
struct EngineTables {
    TranspositionTable table{};
    PawnHashTable pawns{};
    BookTable book{};

    EngineTables() = default;
    EngineTables(const EngineTables&) = delete;
    EngineTables& operator=(const EngineTables&) = delete;
    ~EngineTables() {
        free_table(table);
        free_pawn_hash(pawns);
        free_book(book);
    }
};

// The board state comes first, so the board's functions take the context as it is.
struct EngineContext : BoardState {
    SearchState search;
    Clock clock;
    EngineOptions options;
    RuntimeSettings settings; // what the GUI's memory and option commands keep
    SetupOptions setup;       // what set-up read and was given
    EngineTables tables;
};

// The engine's single context, static for the life of the process.
EngineContext& engine_context();
