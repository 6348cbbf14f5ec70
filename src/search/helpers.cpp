// Helper threads of a search on many cores, parked between searches.
#include "search/helpers.h"

#include <new>

#include "board/game.h"
#include "eval/pawns.h"
#include "platform/event.h"
#include "platform/platform.h"
#include "search/lines.h"
#include "search/repetition.h"
#include "search/root_filter.h"
#include "search/worker.h"

namespace {

// A slot's state. The engine thread hands a parked helper a search (CALLED)
// and wakes it; the helper takes it (SEARCHING) and parks again when it is
// done. A search stopped before its helper took it is taken back (PARKED)
// by the engine thread: whichever of the two changes CALLED first wins.
constexpr int32_t PARKED = 0, CALLED = 1, SEARCHING = 2;

} // namespace

// A helper's iterations keep up with the engine worker's: one that falls
// behind skips to the worker's iteration. The threads spread over the tree
// by leaving for last the moves another one is searching (BusyMoves); a
// helper that runs ahead searches deeper, and the worker finds what it
// stored in the table.
struct HelperSlot {
    SearchWorker worker;
    SearchPace* pace = nullptr;
    // What it deepens under, with its own copy of the root moves left out
    // (the engine may change its own while the helper runs).
    Deepening how;
    RootFilter exclusions;
    HelperSearch search = nullptr;
    JoinableThread thread;
    AutoResetEvent wake;   // a search is handed over, or the thread is to end
    AutoResetEvent parked; // the helper has parked after a search
    std::atomic<int32_t> state{PARKED};
    std::atomic<bool> leave{false};
};

namespace {

void run_helper(void* arg) {
    HelperSlot& slot = *static_cast<HelperSlot*>(arg);
    for (;;) {
        slot.wake.wait();
        if (slot.leave.load(std::memory_order_acquire)) return;
        int32_t called = CALLED;
        if (!slot.state.compare_exchange_strong(called, SEARCHING, std::memory_order_acquire))
            continue; // taken back, or a wake left over from one that was
        SearchWorker& worker = slot.worker;
        // A search stopped while the helper was waking is not begun.
        if (!worker.search.abort_search.load(std::memory_order_relaxed))
            slot.search(worker, slot.how, *slot.pace);
        worker.shared_nodes.store(worker.search.nodes, std::memory_order_relaxed);
        slot.state.store(PARKED, std::memory_order_release);
        slot.parked.set();
    }
}

HelperSlot* make_slot(HelperThreads& helpers, uint32_t pawn_bytes) {
    auto* slot = new (std::nothrow) HelperSlot();
    if (slot == nullptr) return nullptr;
    if (!alloc_pawn_hash(slot->worker.pawns, pawn_bytes) ||
        !start_joinable_thread(slot->thread, run_helper, slot)) {
        delete slot;
        return nullptr;
    }
    slot->pace = &helpers.pace;
    helpers.slots[helpers.made++] = slot;
    return slot;
}

// Waits until the slot's helper has parked; takes back a search it has not begun.
void wait_until_parked(HelperSlot& slot) {
    int32_t called = CALLED;
    if (slot.state.compare_exchange_strong(called, PARKED, std::memory_order_acquire)) return;
    while (slot.state.load(std::memory_order_acquire) != PARKED) slot.parked.wait();
}

} // namespace

HelperThreads::~HelperThreads() {
    stop_helpers(*this);
    for (int32_t i = 0; i < made; ++i) {
        HelperSlot& slot = *slots[i];
        slot.leave.store(true, std::memory_order_release);
        slot.wake.set();
        join_thread(slot.thread);
        delete slots[i];
    }
}

int32_t start_helpers(HelperThreads& helpers, const BoardState& game, TranspositionTable& table,
                      int32_t count, uint32_t pawn_bytes, const Deepening& how,
                      HelperSearch search) {
    if (count > MAX_HELPERS) count = MAX_HELPERS;
    stop_helpers(helpers);
    helpers.pace.depth.store(0, std::memory_order_relaxed);
    for (std::atomic<uint32_t>& slot : helpers.busy.slot) slot.store(0, std::memory_order_relaxed);
    for (int32_t i = 0; i < count; ++i) {
        if (i == helpers.made && make_slot(helpers, pawn_bytes) == nullptr) break;
        HelperSlot& slot = *helpers.slots[i];
        SearchWorker& worker = slot.worker;
        // A memory command since the last search may have resized the engine's
        // pawn table; a table of the same size is kept with its entries.
        if (!resize_pawn_hash(worker.pawns, pawn_bytes)) break;
        worker.table = &table;
        worker.busy = &helpers.busy;
        set_up_worker(worker, game);
        worker.ply[0].pv_length = 0;
        fill_repetition_table(worker.search.repetition, worker.game);
        worker.search.nodes = 0;
        worker.search.abort_search = 0;
        worker.search.move_now = 0;
        worker.search.last_score = 0;
        worker.search.last_line_kind = LINE_NEW_BEST;
        worker.shared_nodes.store(0, std::memory_order_relaxed);
        slot.how = how;
        slot.search = search;
        if (how.exclusions != nullptr) {
            slot.exclusions = *how.exclusions;
            slot.how.exclusions = &slot.exclusions;
        }
        slot.state.store(CALLED, std::memory_order_release);
        slot.wake.set();
        helpers.running = i + 1;
    }
    return helpers.running;
}

void tell_helpers_to_stop(HelperThreads& helpers) {
    for (int32_t i = 0; i < helpers.running; ++i)
        helpers.slots[i]->worker.search.abort_search.store(1, std::memory_order_relaxed);
}

void stop_helpers(HelperThreads& helpers) {
    tell_helpers_to_stop(helpers);
    for (int32_t i = 0; i < helpers.running; ++i) wait_until_parked(*helpers.slots[i]);
    helpers.running = 0;
}

uint64_t helper_nodes(const HelperThreads& helpers) {
    return helper_nodes(helpers, helpers.running);
}

uint64_t helper_nodes(const HelperThreads& helpers, int32_t count) {
    uint64_t nodes = 0;
    for (int32_t i = 0; i < count && i < helpers.made; ++i)
        nodes += helpers.slots[i]->worker.shared_nodes.load(std::memory_order_relaxed);
    return nodes;
}

void clear_helper_tables(HelperThreads& helpers) {
    for (int32_t i = 0; i < helpers.made; ++i) clear_pawn_hash(helpers.slots[i]->worker.pawns);
}
