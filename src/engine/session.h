// One search on the engine's game, the same for both protocols: the worker
// set up from the game with its repetition table, the book when asked, the
// root moves to search, the limits, the helpers of the other cores, and one
// result. What a protocol does with the result is its player's.
#pragma once

#include <cstdint>

#include "search/think.h"

struct EngineContext;
struct RootFilter;
struct SearchLimits;

// Where a session reports: the search's lines, iterations and result
// (ThinkReport), the book's candidates when the book gives the move, and
// the moves named to search that cannot be.
struct SessionReport : ThinkReport {
    // The candidates the book's move was drawn from, in algebraic text.
    virtual void book_moves(const char* text) = 0;
    // A move named to search that is not a legal move.
    virtual void root_move_refused(const char* move) = 0;
    // None of the moves named is legal: every move is searched.
    virtual void no_root_move_left() = 0;

  protected:
    ~SessionReport() = default;
};

struct SessionPlan {
    bool book = false;       // the book first, when it is switched on and the game is young
    int32_t depth_limit = 0; // 0: none
    uint64_t node_limit = 0; // the engine worker's nodes at most, once it has a move; 0: none
    int32_t lines = 1;
    const RootFilter* exclusions = nullptr; // moves left out; null: none
    // Only these moves are searched (their search_moves; null or none: all).
    const SearchLimits* root_moves = nullptr;
    // A game's move: searched and chosen at the strength the options set
    // (search/skill.h), on one core below the full strength.
    bool weakened = false;
    // The helpers are told to stop when the deepening ends, and joined by the
    // player once its move is out (stop_helpers); otherwise at once.
    bool join_helpers_later = false;
};

struct SessionResult {
    // The search's result. A search stopped before it had a move has the
    // first root move it may play as its best.
    ThinkResult think;
    bool from_book = false; // think.best is the book's move; nothing was searched
};

// The nodes of the running search on all its cores.
uint64_t think_nodes(const EngineContext& ctx);

// The engine's worker searches the game's position under the hook (which
// polls and stops it) and the plan, reporting to report.
SessionResult run_session(EngineContext& ctx, const SessionPlan& plan, SearchHook& hook,
                          SessionReport& report);
