// Helper threads: with more than one core, helper workers search the same
// root as the engine's own worker, each on its own thread with its own board,
// search state and pawn table, all sharing the transposition table. Only the
// engine's worker polls for commands, watches the clock, prints and decides
// the move; the helpers fill the table that it reads, and every thread
// leaves for last the moves another one is searching and leaves a node that
// another one has finished (between its moves, or from deep below it at its
// next poll). A helper's thread is started the first time a search needs it
// and then parks between searches, waiting on its event, so that a search
// starts no thread: it hands each helper the position and wakes it. None
// runs between searches: the players wait for them once the move is out, and
// a search waits for any helper of the last one before it begins.
#pragma once

#include <atomic>
#include <cstdint>

#include "search/worker.h"

struct BoardState;
struct Deepening;
struct HelperSlot;

// The most threads a search uses, the engine's own worker included.
constexpr int32_t MAX_SEARCH_THREADS = 64;
constexpr int32_t MAX_HELPERS = MAX_SEARCH_THREADS - 1;

// The depth of the engine worker's iteration, which the helpers keep up with.
struct SearchPace {
    std::atomic<int32_t> depth{0};
};

struct HelperThreads {
    HelperSlot* slots[MAX_HELPERS] = {}; // made when first needed, kept
    int32_t made = 0;                    // slots made, each with its parked thread
    int32_t running = 0; // helpers given the running search: slots 0 ... running - 1
    SearchPace pace;
    BusyMoves busy; // shared by all threads of the running search

    HelperThreads() = default;
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;
    // Stops the helpers and ends their threads.
    ~HelperThreads();
};

// What a helper runs on the search it is handed: the deepening of the
// search's threads.
using HelperSearch = void (*)(SearchWorker& worker, const Deepening& how, SearchPace& pace);

// Hands the game's position (a search worker's will do) to count helpers (at
// most MAX_HELPERS), each set up by playing the game again, with pawn tables
// of pawn_bytes, to run search as how says, and wakes them; any helper of the
// last search is waited for first. A helper whose thread or tables cannot be
// made is left out; returns how many search.
int32_t start_helpers(HelperThreads& helpers, const BoardState& game, TranspositionTable& table,
                      int32_t count, uint32_t pawn_bytes, const Deepening& how,
                      HelperSearch search);
// Sets the running helpers' stop flags; they return soon after, and one
// that has not yet begun does not begin.
void tell_helpers_to_stop(HelperThreads& helpers);
// Stops the running helpers and waits until every one has parked.
void stop_helpers(HelperThreads& helpers);
// The nodes the running helpers have searched, as of their last poll; 0
// once they are stopped.
uint64_t helper_nodes(const HelperThreads& helpers);
// The nodes the first count helpers searched in their last search, as of
// their last poll (the whole count once they are parked).
uint64_t helper_nodes(const HelperThreads& helpers, int32_t count);
// Empties the helpers' pawn tables (the engine's Clear Hash); none may run.
void clear_helper_tables(HelperThreads& helpers);
