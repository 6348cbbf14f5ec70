// "memory N": the GUI sets the size of the hash tables. The pawn table is
// sized from its share of N megabytes, the set-up sizes' split, as at
// set-up; the main table takes what it leaves, so that the two together are
// what the GUI asked for. A table whose size does not change is kept with
// its entries.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "config/options.h"
#include "engine/context.h"
#include "engine/runtime.h"
#include "engine/setup.h"
#include "eval/pawns.h"
#include "io/output.h"
#include "search/tt.h"

namespace {

constexpr int64_t MEGABYTE = int64_t(1) << 20;

uint64_t share(uint64_t total, uint64_t part, uint64_t whole) {
    // total * part / whole without overflow: total is below 2^52, whole below 2^32.
    return total / whole * part + total % whole * part / whole;
}

} // namespace

bool size_main_table(TranspositionTable& table, uint32_t buckets, bool keep) {
    const int32_t bytes = int32_t(size_t(buckets) * sizeof(TableBucket));
    // The size is told once the table has it.
    if (size_table(table, buckets, keep)) {
        send_comment("%d bytes main hash memory", bytes);
        return true;
    }
    send_comment("Can't allocate hash memory: %d bytes", bytes);
    return false;
}

bool size_pawn_table(PawnHashTable& table, uint32_t budget_bytes, bool keep) {
    const int32_t bytes = int32_t(pawn_hash_entry_count(budget_bytes) * sizeof(PawnHashEntry));
    if (keep ? resize_pawn_hash(table, budget_bytes) : alloc_pawn_hash(table, budget_bytes)) {
        send_comment("%d bytes pawn hash memory", bytes);
        return true;
    }
    send_comment("Can't allocate pawn hash memory: %d bytes", bytes);
    return false;
}

namespace {

// The parts in which memory is split: the set-up sizes.
void split_parts(const SetupOptions& o, uint64_t& main_part, uint64_t& pawn_part) {
    main_part = o.max_hash > 0 ? uint64_t(o.max_hash) : 0;
    pawn_part = o.max_pawn_hash > 0 ? uint64_t(o.max_pawn_hash) : 0;
    if (main_part + pawn_part == 0) {
        main_part = 10; // the default sizes' split
        pawn_part = 1;
    }
}

uint64_t pawn_table_bytes(uint64_t budget_bytes) {
    const uint32_t budget = budget_bytes > UINT32_MAX ? UINT32_MAX : uint32_t(budget_bytes);
    return uint64_t(pawn_hash_entry_count(budget)) * sizeof(PawnHashEntry);
}

// The fewest megabytes whose share, part of whole, reaches most bytes.
int64_t megabytes_for(uint64_t most, uint64_t part, uint64_t whole) {
    // most and whole are below 2^32: no overflow.
    uint64_t megabytes = (most * whole / part + MEGABYTE - 1) / uint64_t(MEGABYTE);
    while (share(megabytes * MEGABYTE, part, whole) < most) ++megabytes;
    return int64_t(megabytes);
}

} // namespace

void split_memory(const SetupOptions& o, int64_t megabytes, uint64_t& main_bytes,
                  uint64_t& pawn_bytes) {
    uint64_t main_part = 0, pawn_part = 0;
    split_parts(o, main_part, pawn_part);
    const uint64_t total = uint64_t(megabytes < 0 ? 0 : megabytes) * MEGABYTE;
    pawn_bytes = share(total, pawn_part, main_part + pawn_part);
    // Without a part of its own the main table stays at its least size.
    const uint64_t pawn_table = pawn_table_bytes(pawn_bytes);
    main_bytes = main_part == 0 || total < pawn_table ? 0 : total - pawn_table;
}

int64_t memory_cap(const SetupOptions& o) {
    uint64_t main_part = 0, pawn_part = 0;
    split_parts(o, main_part, pawn_part);
    const uint64_t whole = main_part + pawn_part;
    const uint64_t main_most = uint64_t(table_bucket_count(UINT64_MAX)) * sizeof(TableBucket);
    const uint64_t pawn_most = uint64_t(pawn_hash_entry_count(UINT32_MAX)) * sizeof(PawnHashEntry);
    // Past its largest size the pawn table stays there and the main table
    // takes the rest; past the main table's largest size the rest would go
    // unused. Without a part of its own the main table stays small, and the
    // pawn table's largest size is the cap.
    if (main_part == 0)
        return std::min<int64_t>(INT32_MAX, megabytes_for(pawn_most, pawn_part, whole));
    // The main table takes at least its share, and at least what the pawn
    // table's largest size leaves: a few megabytes to try, from those the main
    // table alone takes.
    const int64_t last =
        std::min<int64_t>({INT32_MAX, megabytes_for(main_most, main_part, whole),
                           int64_t((main_most + pawn_most + MEGABYTE - 1) / uint64_t(MEGABYTE))});
    for (int64_t megabytes = int64_t(main_most / uint64_t(MEGABYTE)); megabytes < last;
         ++megabytes) {
        uint64_t main_bytes = 0, pawn_bytes = 0;
        split_memory(o, megabytes, main_bytes, pawn_bytes);
        if (main_bytes >= main_most) return megabytes;
    }
    return last;
}

namespace {

void apply_memory(EngineContext& ctx, int64_t megabytes, const char* typed) {
    // Past the cap the main table would stay at its largest size; below 1 MB
    // the tables would be too small to use. The note names the number as
    // typed, which may be larger than any the engine holds.
    const int64_t cap = memory_cap(ctx.setup);
    if (megabytes > cap) {
        char asked[REQUEST_TEXT_SIZE];
        if (typed != nullptr && typed[0] != 0)
            std::snprintf(asked, sizeof asked, "%s", typed);
        else
            std::snprintf(asked, sizeof asked, "%lld", static_cast<long long>(megabytes));
        send_comment("memory %s MB is more than the hash tables take: capped at %lld MB", asked,
                     static_cast<long long>(cap));
        megabytes = cap;
    } else if (megabytes < 1) {
        send_comment("memory %lld MB is less than the hash tables need: taken as 1 MB",
                     static_cast<long long>(megabytes));
        megabytes = 1;
    }
    uint64_t main_bytes = 0, pawn_bytes = 0;
    split_memory(ctx.setup, megabytes, main_bytes, pawn_bytes);
    const uint64_t main_kept = table_bytes(ctx.tables.table);
    if (!size_main_table(ctx.tables.table, table_buckets_within(main_bytes), true)) {
        send_user_error("TavrinKM: no memory for %lld MB of hash tables; the engine keeps its "
                        "main hash table of %llu bytes",
                        static_cast<long long>(megabytes),
                        static_cast<unsigned long long>(main_kept));
        return;
    }
    const uint64_t pawn_kept = pawn_hash_bytes(ctx.worker.pawns);
    const uint32_t pawn_budget = pawn_bytes > UINT32_MAX ? UINT32_MAX : uint32_t(pawn_bytes);
    if (!size_pawn_table(ctx.worker.pawns, pawn_budget, true))
        send_user_error("TavrinKM: no memory for %lld MB of hash tables; the engine keeps its "
                        "pawn hash table of %llu bytes",
                        static_cast<long long>(megabytes),
                        static_cast<unsigned long long>(pawn_kept));
}

} // namespace

void set_memory(EngineContext& ctx, int32_t megabytes, const char* typed, bool in_search) {
    if (!in_search) return apply_memory(ctx, megabytes, typed);
    ctx.settings.pending_megabytes = megabytes;
    std::snprintf(ctx.settings.pending_megabytes_asked, sizeof ctx.settings.pending_megabytes_asked,
                  "%s", typed ? typed : "");
}

void apply_pending_memory(EngineContext& ctx) {
    if (ctx.settings.pending_megabytes < 0) return;
    const int64_t megabytes = ctx.settings.pending_megabytes;
    ctx.settings.pending_megabytes = -1;
    apply_memory(ctx, megabytes, ctx.settings.pending_megabytes_asked);
}
