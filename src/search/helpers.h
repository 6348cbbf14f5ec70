// Helper threads: with more than one core, helper workers search the same
// root as the engine's own worker, each on its own thread with its own board,
// search state and pawn table, all sharing the transposition table. Only the
// engine's worker polls for commands, watches the clock, prints and decides
// the move; the helpers fill the table that it reads, and every thread
// leaves for last the moves another one is searching. They are started for
// each search and joined when it ends (on the engine's own clock, once its
// move is out), so none runs between searches.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/platform.h"
#include "search/lines.h"
#include "search/root_filter.h"
#include "search/worker.h"

struct BoardState;

// The most threads a search uses, the engine's own worker included.
constexpr int32_t MAX_SEARCH_THREADS = 64;
constexpr int32_t MAX_HELPERS = MAX_SEARCH_THREADS - 1;

// The depth of the engine worker's iteration, which the helpers keep up with.
struct SearchPace {
    std::atomic<int32_t> depth{0};
};

// What one helper is started on: its worker, the pace it keeps up with, and
// what it deepens under, with its own copy of the root moves left out (the
// engine may change its own while the helper runs).
struct HelperStart {
    SearchWorker* worker;
    SearchPace* pace;
    Deepening how;
    RootFilter exclusions;
};

struct HelperThreads {
    SearchWorker* workers[MAX_HELPERS] = {}; // made when first needed, kept
    JoinableThread threads[MAX_HELPERS];
    HelperStart starts[MAX_HELPERS] = {};
    int32_t made = 0;    // workers made
    int32_t running = 0; // helpers of the running search
    SearchPace pace;
    BusyMoves busy; // shared by all threads of the running search

    HelperThreads() = default;
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    ~HelperThreads();
};

// Starts count helpers (at most MAX_HELPERS) on the game's position (a search
// worker's will do), each set up by playing the game again, with pawn tables
// of pawn_bytes, to deepen as how says. A helper that cannot be made or
// started is left out; returns how many run.
int32_t start_helpers(HelperThreads& helpers, const BoardState& game, TranspositionTable& table,
                      int32_t count, uint32_t pawn_bytes, const Deepening& how);
// Sets the running helpers' stop flags; they return soon after.
void tell_helpers_to_stop(HelperThreads& helpers);
// Stops the running helpers and waits until every one has returned.
void stop_helpers(HelperThreads& helpers);
// The nodes the running helpers have searched, as of their last poll; 0
// once they are stopped.
uint64_t helper_nodes(const HelperThreads& helpers);
// Empties the helpers' pawn tables (the engine's Clear Hash); none may run.
void clear_helper_tables(HelperThreads& helpers);
