// Transposition table. Each bucket holds a deep slot, kept against shallower
// results of the current think pass, and a recent slot that every store
// overwrites. Mate scores are only ever stored as bounds.
#include "search/tt.h"

#include "board/hash_memory.h"
#include "search/search.h"
#include "io/output.h"

static_assert(sizeof(TableSlot) == 16);
static_assert(sizeof(TableBucket) == 32);

TranspositionTable transposition_table;

namespace {

inline TableBucket& bucket_of(const HashKey& key) {
    return transposition_table.buckets[key.low & transposition_table.mask];
}

inline bool slot_matches(const TableSlot& slot, const HashKey& key) {
    return slot.key_low == key.low && slot.key_high == key.high;
}

// Fail-hard verdict of a matching slot: a bound yields alpha or beta itself.
inline bool slot_verdict(const TableSlot& slot, const Position& p, int32_t& value) {
    if (slot.depth < p.depth) return false;
    switch (slot.bound) {
    case BOUND_EXACT:
        value = slot.score;
        return true;
    case BOUND_UPPER:
        if (slot.score > p.alpha) return false;
        value = p.alpha;
        return true;
    case BOUND_LOWER:
        if (slot.score < p.beta) return false;
        value = p.beta;
        return true;
    default:
        return false;
    }
}

inline bool same_move(const TableSlot& a, const TableSlot& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}

inline void write_slot(TableSlot& slot, const HashKey& key, int32_t score, uint8_t bound,
                       const Move& best, int32_t depth) {
    slot.score = int16_t(score);
    if (best.from != -1) {
        slot.from = int8_t(best.from);
        slot.to = int8_t(best.to);
        slot.promotion = uint8_t(best.flags & FLAG_PROMOTION_MASK);
    } else if (!slot_matches(slot, key)) {
        slot.from = -1; // an older move of the same position stays
    }
    slot.key_low = key.low;
    slot.key_high = key.high;
    slot.bound = bound;
    slot.depth = int8_t(depth);
}

} // namespace

uint32_t table_bucket_count(uint64_t budget_bytes) {
    return hash_entry_count(budget_bytes, sizeof(TableBucket), MAX_TABLE_BUCKETS);
}

namespace {
void report_table_size(uint32_t buckets) {
    send_comment("%d bytes main hash memory", int32_t(size_t(buckets) * sizeof(TableBucket)));
}
} // namespace

bool allocate_table(uint64_t budget_bytes) {
    const uint32_t n = table_bucket_count(budget_bytes);
    const int32_t bytes = int32_t(size_t(n) * sizeof(TableBucket));
    report_table_size(n);
    if (replace_hash_table(transposition_table.buckets, transposition_table.mask, n)) return true;
    send_comment("Can't allocate hash memory: %d bytes", bytes);
    return false;
}

bool resize_table(uint64_t budget_bytes) {
    const uint32_t n = table_bucket_count(budget_bytes);
    if (transposition_table.buckets == nullptr || n != transposition_table.mask + 1)
        return allocate_table(budget_bytes);
    report_table_size(n);
    return true;
}

void clear_table() {
    clear_hash_table(transposition_table.buckets, transposition_table.mask);
}

bool probe_table(Position& p, int32_t& value) {
    p.deep_move_slot = nullptr;
    p.recent_move_slot = nullptr;
    TableBucket& bucket = bucket_of(p.key);

    TableSlot& recent = bucket.slot[1];
    if (slot_matches(recent, p.key)) {
        if (slot_verdict(recent, p, value)) return true;
        if (recent.from != -1) p.recent_move_slot = &recent;
    }

    TableSlot& deep = bucket.slot[0];
    if (slot_matches(deep, p.key)) {
        if (slot_verdict(deep, p, value)) return true;
        if (deep.from != -1 && (p.recent_move_slot == nullptr || !same_move(deep, recent)))
            p.deep_move_slot = &deep;
    }
    return false;
}

void store_table(const Position& p, int32_t score, uint8_t bound, const Move& best) {
    if (score >= MATE_THRESHOLD) {
        if (bound == BOUND_UPPER) {
            bound = BOUND_NONE;
        } else if (bound != BOUND_NONE) {
            bound = BOUND_LOWER;
            score = MATE_THRESHOLD;
        }
    } else if (score <= -MATE_THRESHOLD) {
        if (bound == BOUND_LOWER) {
            bound = BOUND_NONE;
        } else if (bound != BOUND_NONE) {
            bound = BOUND_UPPER;
            score = -MATE_THRESHOLD;
        }
    }

    TableBucket& bucket = bucket_of(p.key);
    write_slot(bucket.slot[1], p.key, score, bound, best, p.depth);

    TableSlot& deep = bucket.slot[0];
    const uint8_t generation = uint8_t(transposition_table.generation);
    if (deep.generation == generation && deep.depth >= p.depth) return;
    write_slot(deep, p.key, score, bound, best, p.depth);
    deep.generation = generation;
}

// Only the counter's value modulo 256 is ever compared.
void advance_table_generation() {
    transposition_table.generation = (transposition_table.generation + 1) & 0xFF;
}
