// The engine's records: the game, the shared tables and the search worker.
// After set-up only the engine thread touches them.
#pragma once

#include <cstdint>

#include "board/game.h"
#include "board/state.h"
#include "book/book.h"
#include "config/options.h"
#include "engine/runtime.h"
#include "eval/pawns.h"
#include "search/helpers.h"
#include "search/root_filter.h"
#include "search/search.h"
#include "search/skill.h"
#include "search/timeman.h"
#include "search/tt.h"
#include "search/worker.h"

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
    int32_t multipv = 1;                         // lines shown in analysis
    StrengthSetting strength{};                  // full strength unless the GUI asks less
    SkillRandom skill_random{};                  // the weakened engine's draws
};

// The tables the engine's searches share: the transposition table and the
// book. Freed with their owner; never copied.
struct EngineTables {
    TranspositionTable table{};
    BookTable book{};

    EngineTables() = default;
    EngineTables(const EngineTables&) = delete;
    EngineTables& operator=(const EngineTables&) = delete;
    ~EngineTables() {
        free_table(table);
        free_book(book);
    }
};

// The game the engine thread keeps: the game's board and record (the board
// state comes first, so the board's functions take the game as it is), the
// clock, the options, and what the GUI's settings keep.
struct GameState : BoardState {
    Clock clock;
    EngineOptions options;
    RuntimeSettings settings; // what the GUI's memory and option commands keep
    SetupOptions setup;       // what set-up read and was given
    // The root moves the user has left out of the analysis of the game's
    // position.
    RootFilter exclusions;
};

// The state of a search started by UCI's go, which answers with one
// bestmove.
struct GoState {
    bool pondering;        // go ponder, no ponderhit yet
    bool infinite;         // go infinite
    bool stopped;          // stop came during the search
    bool timed;            // go gave a clock or a time per move
    bool bestmove_waiting; // the search ended by itself before stop or ponderhit
    char best[8];
    char ponder[8];
    // The info line of the move played, sent again right before its bestmove
    // (empty: none, as for a book move).
    char final_line[OUTPUT_LINE_SIZE];
};

// The engine: the game, the tables its searches share and its one search
// worker, which is set up from the game for every search. A few megabytes:
// set-up (or a test) makes it on the heap, and the engine thread owns it.
struct EngineContext : GameState {
    EngineTables tables;
    SearchWorker worker;
    HelperThreads helpers; // the other cores' workers, while a search runs
    // False after a position was refused: moves and searches are refused
    // until the next position.
    bool position_valid = true;
    // The word of a ping held until the engine's move is out; empty: none.
    // As long as a command's text.
    char held_ping[1024] = "";
    // The game before the position being set up, to go back to.
    GameRecord saved_game;
    // What the search of a go owes its front end: the best move and the
    // expected reply (as the GUI writes them), held while it ponders or runs
    // without end.
    GoState go{};
    // The moves a search was told to search only (UCI's go searchmoves), as
    // a filter that leaves out every other move.
    RootFilter named_moves;

    // Every field starts at zero but the worker's table, which is the engine's.
    EngineContext() : GameState(), tables(), worker() { worker.table = &tables.table; }
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;
};
