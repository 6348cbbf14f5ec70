// Transposition table. Each bucket holds a deep slot, kept against shallower
// results of the current think pass, and a recent slot that every store
// overwrites. Mate scores are only ever stored as bounds.
#include "search/tt.h"

#include <atomic>
#include <bit>
#include <cstring>

#include "board/hash_memory.h"
#include "search/search.h"

// Both table_bucket_count and table_buckets_within size the table by this bucket size, and the 1
// GiB behind MAX_TABLE_BUCKETS is 2^25 times these 32 bytes.
static_assert(sizeof(TableSlot) == 16);
static_assert(sizeof(TableBucket) == 32);

namespace {

// An entry has to fill one 64-bit word exactly: std::bit_cast needs equal sizes, and only a whole
// word is loaded or stored in one piece.
static_assert(sizeof(TableEntry) == 8);

inline uint64_t key_word(const HashKey& key) {
    return uint64_t(key.high) << 32 | key.low;
}

// One slot read into a snapshot: relaxed atomic loads of whole words, which
// cost what plain loads do.
struct Snapshot {
    uint64_t key_xor_entry;
    uint64_t entry_word;
    TableEntry entry;
};

// Callers test and use this one copy. Reading the slot again after a key match could fetch an
// entry that another thread has stored since.
inline Snapshot load_slot(const TableSlot& slot) {
    Snapshot s;
    s.entry_word = std::atomic_ref<const uint64_t>(slot.entry).load(std::memory_order_relaxed);
    s.key_xor_entry =
        std::atomic_ref<const uint64_t>(slot.key_xor_entry).load(std::memory_order_relaxed);
    s.entry = std::bit_cast<TableEntry>(s.entry_word);
    return s;
}

// The two stores need no order between them: a reader that sees only one of them fails the XOR
// test in slot_matches.
inline void save_slot(TableSlot& slot, const HashKey& key, const TableEntry& entry) {
    const uint64_t word = std::bit_cast<uint64_t>(entry);
    std::atomic_ref<uint64_t>(slot.entry).store(word, std::memory_order_relaxed);
    std::atomic_ref<uint64_t>(slot.key_xor_entry)
        .store(key_word(key) ^ word, std::memory_order_relaxed);
}

inline bool slot_matches(const Snapshot& slot, const HashKey& key) {
    return (slot.key_xor_entry ^ slot.entry_word) == key_word(key);
}

// Fail-hard verdict of a matching slot: a bound yields alpha or beta itself.
inline bool slot_verdict(const TableEntry& slot, const Position& p, int32_t& value) {
    // A result from a shallower search can't settle a deeper one; its move still serves as a hint
    // in probe_table.
    if (slot.depth < p.depth) return false;
    switch (slot.bound) {
    case BOUND_EXACT:
        value = slot.score;
        return true;
    case BOUND_UPPER:
        // An upper bound decides only when it lies at or below alpha. With alpha 20 and beta 50, a
        // bound of 15 yields 20, while 30 leaves the score open; a lower bound of 60 yields 50.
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

inline bool same_move(const TableEntry& a, const TableEntry& b) {
    return a.from == b.from && a.to == b.to && a.promotion == b.promotion;
}

inline TableMove move_of(const TableEntry& slot) {
    return TableMove{slot.from, slot.to, slot.promotion};
}

// The slot's new entry; old is what the slot held.
inline TableEntry new_entry(const Snapshot& old, const HashKey& key, int32_t score, uint8_t bound,
                            const Move& best, int32_t depth) {
    // Starting from the old entry carries over its generation and, for the same position, its move
    // when this store brings none.
    TableEntry e = old.entry;
    e.score = int16_t(score);
    if (best.from != -1) {
        e.from = int8_t(best.from);
        e.to = int8_t(best.to);
        e.promotion = uint8_t(best.flags & FLAG_PROMOTION_MASK);
    } else if (!slot_matches(old, key)) {
        // Another position's move must not pass for this one's. Only from is reset, so readers
        // have to check it before using to or promotion.
        e.from = -1; // an older move of the same position stays
    }
    e.bound = bound;
    e.depth = int8_t(depth);
    return e;
}

} // namespace

uint32_t table_bucket_count(uint64_t budget_bytes) {
    return hash_entry_count(budget_bytes, sizeof(TableBucket), MAX_TABLE_BUCKETS);
}

uint32_t table_buckets_within(uint64_t budget_bytes) {
    const uint64_t n = budget_bytes / sizeof(TableBucket);
    // The limits are applied in 64 bits, before narrowing. A budget of 100 bytes gives 3 buckets,
    // one of 20 bytes still gives 1.
    return n < 1 ? 1 : n > MAX_TABLE_BUCKETS ? MAX_TABLE_BUCKETS : uint32_t(n);
}

uint64_t table_bytes(const TranspositionTable& table) {
    return table.buckets == nullptr ? 0 : uint64_t(table.count) * sizeof(TableBucket);
}

bool size_table(TranspositionTable& table, uint32_t count, bool keep) {
    if (keep && table.buckets != nullptr && count == table.count) return true;
    // The new table is allocated before the old one is freed, so a failure loses nothing, but both
    // are in memory for a moment.
    auto* fresh = static_cast<TableBucket*>(allocate_hash_memory(count, sizeof(TableBucket)));
    if (fresh == nullptr) return false;
    free_table(table);
    table.buckets = fresh;
    table.count = count;
    // With 1024 buckets the index is low & 1023. With 3, a low half of 0x80000000 gives
    // (0x80000000 * 3) >> 32 = 1; the product stays below count * 2^32, so the index stays below
    // count.
    const bool power_of_two = (count & (count - 1)) == 0;
    table.mask = power_of_two ? count - 1 : UINT32_MAX;
    table.scale = power_of_two ? 1 : count;
    table.shift = power_of_two ? 0 : 32;
    return true;
}

bool allocate_table(TranspositionTable& table, uint64_t budget_bytes) {
    return size_table(table, table_bucket_count(budget_bytes), false);
}

// May be called again on a freed table. Probing and storing need buckets, whereas table_bytes,
// clear_table and table_fill_per_mille accept a table without them.
void free_table(TranspositionTable& table) {
    if (table.buckets != nullptr) free_hash_memory(table.buckets, table.count, sizeof(TableBucket));
    table.buckets = nullptr;
    table.count = 0;
    table.mask = 0;
    table.scale = 1;
    table.shift = 0;
}

// These are plain writes, unlike save_slot's, so no thread may probe or store meanwhile. The
// generation is left as it is.
void clear_table(TranspositionTable& table) {
    if (table.buckets != nullptr)
        std::memset(static_cast<void*>(table.buckets), 0,
                    size_t(table.count) * sizeof(TableBucket));
}

bool probe_table(const TranspositionTable& table, Position& p, int32_t& value) {
    p.deep_move_slot = NO_TABLE_MOVE;
    p.recent_move_slot = NO_TABLE_MOVE;
    const TableBucket& bucket = table_bucket(table, p.key);

    const Snapshot recent = load_slot(bucket.slot[1]);
    if (slot_matches(recent, p.key)) {
        if (slot_verdict(recent.entry, p, value)) return true;
        if (recent.entry.from != -1) p.recent_move_slot = move_of(recent.entry);
    }

    const Snapshot deep = load_slot(bucket.slot[0]);
    if (slot_matches(deep, p.key)) {
        if (slot_verdict(deep.entry, p, value)) return true;
        // Both slots often hold the same move, which is then given as one hint. The recent entry
        // may belong to another position, so it is compared only if its move was taken above.
        if (deep.entry.from != -1 &&
            (p.recent_move_slot.from == -1 || !same_move(deep.entry, recent.entry)))
            p.deep_move_slot = move_of(deep.entry);
    }
    return false;
}

bool table_verdict(const TranspositionTable& table, const Position& p, int32_t& value) {
    const TableBucket& bucket = table_bucket(table, p.key);
    const Snapshot recent = load_slot(bucket.slot[1]);
    if (slot_matches(recent, p.key) && slot_verdict(recent.entry, p, value)) return true;
    const Snapshot deep = load_slot(bucket.slot[0]);
    return slot_matches(deep, p.key) && slot_verdict(deep.entry, p, value);
}

void store_table(TranspositionTable& table, const Position& p, int32_t score, uint8_t bound,
                 const Move& best) {
    // An exact mate score becomes "at least MATE_THRESHOLD", which holds whatever the distance to
    // mate. An upper bound this high would say too little, so it becomes BOUND_NONE and the entry
    // serves only for its move.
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

    TableBucket& bucket = table_bucket(table, p.key);
    // Read before it is overwritten, so that new_entry can keep the position's earlier move.
    const Snapshot recent = load_slot(bucket.slot[1]);
    save_slot(bucket.slot[1], p.key, new_entry(recent, p.key, score, bound, best, p.depth));

    const Snapshot deep = load_slot(bucket.slot[0]);
    // The generation may advance while helper threads store.
    const uint8_t generation =
        uint8_t(std::atomic_ref<const int32_t>(table.generation).load(std::memory_order_relaxed));
    // A depth 8 entry of this generation withstands stores of depth 8 or less, even for its own
    // position; one from another generation gives way to any depth. The result is in the recent
    // slot either way.
    if (deep.entry.generation == generation && deep.entry.depth >= p.depth) return;
    TableEntry e = new_entry(deep, p.key, score, bound, best, p.depth);
    e.generation = generation;
    save_slot(bucket.slot[0], p.key, e);
}

TableSlotView read_slot(const TableSlot& slot) {
    const Snapshot s = load_slot(slot);
    // XOR with the entry word gives back the key. No test is made here, so a torn read shows up as
    // a key that the caller has to compare.
    const uint64_t key = s.key_xor_entry ^ s.entry_word;
    return {HashKey{uint32_t(key), uint32_t(key >> 32)}, s.entry};
}

int32_t table_fill_per_mille(const TranspositionTable& table) {
    const uint32_t sampled = table.count < 1000 ? table.count : 1000;
    if (sampled == 0) return 0;
    const uint8_t generation =
        uint8_t(std::atomic_ref<const int32_t>(table.generation).load(std::memory_order_relaxed));
    uint32_t used = 0;
    for (uint32_t i = 0; i < sampled; ++i) {
        const Snapshot s = load_slot(table.buckets[i].slot[0]);
        // Empty slots have generation 0 too, so without the test for a nonzero word they would
        // count as used whenever the current generation is 0.
        used += s.entry_word != 0 && s.entry.generation == generation;
    }
    return int32_t(used * 1000 / sampled);
}

// Only the counter's value modulo 256 is ever compared.
void advance_table_generation(TranspositionTable& table) {
    std::atomic_ref<int32_t> generation(table.generation);
    // The load and the store are separate steps, so two threads advancing at once could lose one.
    // The mask takes 255 back to 0, in step with the 8 bits an entry holds.
    generation.store((generation.load(std::memory_order_relaxed) + 1) & 0xFF,
                     std::memory_order_relaxed);
}
