// The alpha-beta search: full-width nodes with the transposition table, the
// null move and the check extension, and a capture-only quiescence search.
#include "search/search.h"

#include <cstring>

#include "board/answers.h"
#include "board/check.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/pieces.h"
#include "board/position.h"
#include "board/tables.h"
#include "eval/eval.h"
#include "platform/platform.h"
#include "search/repetition.h"
#include "search/timeman.h"
#include "search/tt.h"
#include "search/worker.h"

namespace {

constexpr int32_t NULL_MOVE_REDUCTION = 3;
constexpr uint32_t RESERVE_WHOLE_BELOW = 1000;
// The reserve is spent while the root's unresolved score lies from minus a
// minor piece to a rook less a centipawn.
constexpr int32_t RESERVE_SCORE_LOW = -MINOR_VALUE, RESERVE_SCORE_HIGH = ROOK_VALUE - 1;

// With several threads, the moves of a node with this much depth left are
// marked while searched, and such a node leaves for last (up to
// MAX_DEFERRED) the moves another thread has marked.
constexpr int32_t BUSY_MIN_DEPTH = 2;
constexpr int32_t MAX_DEFERRED = 64;

struct BusyTag {
    uint32_t index;
    uint32_t tag; // never 0
};

inline BusyTag busy_tag(const HashKey& key, const Move& m) {
    const uint32_t move = (uint32_t(uint8_t(m.from)) | uint32_t(uint8_t(m.to)) << 8) * 0x9E3779B1u;
    return {(key.low ^ move) & (BusyMoves::SLOTS - 1), (key.high ^ move) | 1};
}

inline bool move_busy(const BusyMoves& busy, const HashKey& key, const Move& m) {
    const BusyTag tag = busy_tag(key, m);
    return busy.slot[tag.index].load(std::memory_order_relaxed) == tag.tag;
}

inline int32_t ply_of(const SearchWorker& ctx, const Position& p) {
    return int32_t(&p - ctx.ply);
}

// A node that cannot have children (the last ply record, or no room left on
// the move stack) is scored by the evaluation, inside the window.
int32_t leaf_score(SearchWorker& ctx, Position& p) {
    p.pv_length = 0;
    int32_t e = evaluate(ctx, ctx.pawns, p);
    if (e <= p.alpha) return p.alpha;
    if (e >= p.beta) return p.beta;
    return e;
}

// Brings the move with the largest key among i ... count - 1 to position i;
// of equal keys the earliest wins.
inline void select_move(Move* list, int32_t i, int32_t count) {
    int32_t best = i;
    uint32_t best_key = list[i].key;
    for (int32_t j = i + 1; j < count; ++j) {
        if (list[j].key > best_key) {
            best_key = list[j].key;
            best = j;
        }
    }
    if (best != i) {
        Move t = list[i];
        list[i] = list[best];
        list[best] = t;
    }
}

// select_move for a full-width list, most of whose keys are 0 (the quiet
// moves): keyed holds how many of list[i] ... list[count - 1] have a key
// above 0, or -1 while unknown. Once none has, list[i] is the earliest of
// equal keys and stays in place, so the scan is saved.
inline void select_keyed_move(Move* list, int32_t i, int32_t count, int32_t& keyed) {
    if (keyed == 0) return;
    int32_t best = i;
    uint32_t best_key = list[i].key;
    int32_t nonzero = best_key != 0;
    for (int32_t j = i + 1; j < count; ++j) {
        const uint32_t key = list[j].key;
        nonzero += key != 0;
        if (key > best_key) {
            best_key = key;
            best = j;
        }
    }
    // The pick has the largest key, which is above 0 unless all are 0.
    keyed = nonzero > 0 ? nonzero - 1 : 0;
    if (best != i) {
        Move t = list[i];
        list[i] = list[best];
        list[best] = t;
    }
}

inline bool same_hint(const Move& m, const TableMove& s) {
    return m.from == s.from && m.to == s.to && (m.flags & FLAG_PROMOTION_MASK) == s.promotion;
}

// Follow move first, then the table's recent and deep moves.
void mark_bonuses(Position& p, Move* list, int32_t count) {
    if (p.follow_move.from != -1) {
        const Move& f = p.follow_move;
        for (int32_t i = 0; i < count; ++i) {
            if (list[i].from == f.from && list[i].to == f.to && list[i].flags == f.flags) {
                list[i].key |= KEY_FOLLOW;
                break;
            }
        }
        p.follow_move.from = -1;
    }
    const TableMove* hints[2] = {&p.recent_move_slot, &p.deep_move_slot};
    for (const TableMove* s : hints) {
        if (s->from == -1) continue;
        for (int32_t i = 0; i < count; ++i) {
            if (same_hint(list[i], *s)) {
                list[i].key |= KEY_TABLE_HINT;
                break;
            }
        }
    }
}

// Whether the capture m leads from quiescence node p to a child that stands
// pat at once on its material: the child's window is (-p.beta, -p.alpha), and
// its evaluation returns that beta at its first test, so the capture scores
// p.alpha, which changes nothing at p. The child's material follows from the
// victim and the promotion as make_move would count it. material is p's own
// (the side to move's pieces and pawns less the other side's).
inline bool capture_changes_nothing(const BoardState& ctx, const Position& p, int32_t material,
                                    const Move& m) {
    // The child's material is -material less what the capture wins, which is
    // never negative, as is the pawn term: with alpha less than the margin
    // above p's material no capture qualifies, and the victim is not looked
    // up (the usual case: most nodes' alpha is near their own score).
    if (p.alpha - material < LAZY_MARGIN) return false;
    const int32_t victim = m.flags & FLAG_EN_PASSANT ? PAWN : ctx.board[m.to].piece->type;
    const int32_t promotion = m.flags & FLAG_PROMOTION_MASK;
    // The child's material and pawn material, the child to move.
    int32_t ours = p.piece_material[1] - material_value[victim];
    int32_t our_pawns = p.pawn_material[1] - pawn_value[victim];
    int32_t theirs = p.piece_material[0];
    int32_t their_pawns = p.pawn_material[0];
    if (promotion != 0) {
        theirs += material_value[promotion];
        their_pawns -= pawn_value[PAWN];
    }
    return material_reaches_beta(ours + our_pawns - their_pawns - theirs, our_pawns + their_pawns,
                                 -p.alpha);
}

// The key make_move will give the child of m, found before the move is made
// so that the child's table bucket can load while the move is made and
// checked (the probe comes right after). Only a hint: a wrong key would cost
// a load, never a result.
inline HashKey child_key(const BoardState& ctx, const Position& p, const Move& m) {
    const int32_t s = p.side;
    const int32_t type = ctx.board[m.from].piece->type;
    const int32_t placed = m.flags & FLAG_PROMOTION_MASK ? m.flags & FLAG_PROMOTION_MASK : type;
    HashKey key = p.key ^ SIDE_KEY ^ piece_keys[type][s][m.from] ^ piece_keys[placed][s][m.to];
    if (m.flags & FLAG_EN_PASSANT) {
        key ^= piece_keys[PAWN][s ^ 1][s == WHITE ? p.ep_square - 16 : p.ep_square + 16];
    } else if (m.flags & FLAG_CAPTURE) {
        key ^= piece_keys[ctx.board[m.to].piece->type][s ^ 1][m.to];
    } else if (m.flags & FLAG_CASTLING) {
        const RookMove r = castle_rook(m.to);
        key ^= piece_keys[ROOK][s][r.from] ^ piece_keys[ROOK][s][r.to];
    }
    return key;
}

inline int32_t search_child(SearchWorker& ctx, Position& q) {
    return q.depth >= 0 ? search_node(ctx, q) : quiesce(ctx, q);
}

inline void set_child_check(Position& q, const Position& p, bool check) {
    if (check) {
        q.in_check = 1;
        q.depth = p.depth;
    } else {
        q.in_check = 0;
        q.depth = p.depth - 1;
    }
}

inline void take_line(Position& p, const Position& q, const Move& m) {
    p.pv[0] = m;
    for (int32_t k = 0; k < q.pv_length; ++k) p.pv[k + 1] = q.pv[k];
    p.pv_length = q.pv_length + 1;
}

inline bool same_move(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.key == b.key && a.flags == b.flags;
}

// No legal move: mated (scored by the distance from the root) or stalemated.
int32_t end_without_moves(SearchWorker& ctx, Position& p) {
    p.pv_length = 0;
    int32_t score = p.in_check ? ply_of(ctx, p) - MATE_SCORE : 0;
    store_table(*ctx.table, p, score, BOUND_EXACT, NO_MOVE);
    return score;
}

// After a move has been made from p into q: the check extension (check
// tells whether the move checks), the child's window, and the child's search.
inline int32_t search_move_child(SearchWorker& ctx, const Position& p, Position& q, bool check) {
    set_child_check(q, p, check);
    q.alpha = -p.beta;
    q.beta = -p.alpha;
    return search_child(ctx, q);
}

// The search was stopped: the node is left without a result.
inline int32_t leave_stopped(SearchWorker& ctx, const Position& p) {
    table_remove(ctx.search.repetition, p.key);
    return 0;
}

// A move reached beta: its lower bound is stored and the node is left.
inline int32_t cut_off(SearchWorker& ctx, Position& p, const Move& m) {
    store_table(*ctx.table, p, p.beta, BOUND_LOWER, m);
    table_remove(ctx.search.repetition, p.key);
    return p.beta;
}

// A move raised alpha: its line becomes the node's, the bound exact.
inline void raise_alpha(Position& p, const Position& q, const Move& m, int32_t v, Move& best,
                        uint8_t& bound) {
    take_line(p, q, m);
    p.alpha = v;
    best = m;
    bound = BOUND_EXACT;
}

// With other threads, the table may hold another thread's verdict on a node
// this one is still searching (in known): it serves unless it is a new exact
// score inside the window next to the root, which needs the line below it.
inline bool verdict_elsewhere(const SearchWorker& ctx, const Position& p, int32_t& known) {
    return table_verdict(*ctx.table, p, known) &&
           (&p >= ctx.ply + 2 || known <= p.alpha || known >= p.beta);
}

// Node p leaves with another thread's verdict known. When p's own moves have
// raised alpha (raised), a verdict at or below it leaves p's line and alpha
// standing.
inline int32_t take_verdict(SearchWorker& ctx, Position& p, bool raised, int32_t known) {
    table_remove(ctx.search.repetition, p.key);
    if (raised && known <= p.alpha) return p.alpha;
    p.pv_length = 0;
    return known;
}

// Between moves: whether another thread has finished node p meanwhile, so
// that its verdict (in result) ends it and the moves left need no search.
inline bool finished_elsewhere(SearchWorker& ctx, Position& p, bool raised, int32_t& result) {
    int32_t known;
    if (!verdict_elsewhere(ctx, p, known)) return false;
    result = take_verdict(ctx, p, raised, known);
    return true;
}

// With several threads, at a poll: finds the highest node on the path to p,
// in its move loop, that another thread has finished meanwhile, and marks it
// for the search to return to.
void find_finished_node(SearchWorker& ctx, const Position& p) {
    for (const Position* a = ctx.ply + 1; a < &p; ++a) {
        if (!a->deferring) continue;
        int32_t known;
        if (!verdict_elsewhere(ctx, *a, known)) continue;
        ctx.search.unwind = a;
        ctx.search.unwind_value = known;
        return;
    }
}

// A node whose move loop ran to its end: stores and returns its result.
int32_t finish_node(SearchWorker& ctx, Position& p, bool legal, uint8_t bound, const Move& best) {
    table_remove(ctx.search.repetition, p.key);
    if (!legal) return end_without_moves(ctx, p);
    store_table(*ctx.table, p, p.alpha, bound, best);
    return p.alpha;
}

int32_t search_root(SearchWorker& ctx, Position& p) {
    Position& q = ctx.ply[1];
    int32_t unused;
    probe_table(*ctx.table, p, unused);
    table_insert(ctx.search.repetition, p.key);

    generate_legal_moves(ctx, p);
    Move* list = p.moves;
    int32_t count = int32_t(q.moves - list);
    // A search of some root moves only: what it finds is not the position's
    // value, so the root stores nothing.
    const RootFilter* filter = ctx.search.root_filter;
    const bool filtered = filter != nullptr && filter->count > 0;
    if (filtered) count = keep_allowed_moves(*filter, list, count);
    ctx.search.root_move_count = count;
    mark_bonuses(p, list, count);

    uint8_t bound = BOUND_UPPER;
    Move best = NO_MOVE;
    bool legal = false;
    int32_t keyed = -1;
    for (int32_t i = 0; i < count; ++i) {
        if (i < SORTED_MOVES) select_keyed_move(list, i, count, keyed);
        const Move m = list[i];
        ctx.search.root_move_index = i;
        ctx.search.root_move = m;

        make_move(ctx, p, m);
        int32_t v = -search_move_child(ctx, p, q, move_gives_check(ctx, p, m));
        unmake_move(ctx, p, m);

        if (search_stopped(ctx.search)) return leave_stopped(ctx, p);
        if (v > p.alpha && v >= p.beta) {
            if (!same_move(m, p.pv[0])) {
                p.pv[0] = m;
                p.pv_length = 1;
            }
            report_line(ctx, ctx.search.iteration, v, LINE_FAIL_HIGH);
            if (filtered) {
                table_remove(ctx.search.repetition, p.key);
                return p.beta;
            }
            return cut_off(ctx, p, m);
        }
        if (v > p.alpha) {
            raise_alpha(p, q, m, v, best, bound);
            report_line(ctx, ctx.search.iteration, v, LINE_NEW_BEST);
        }
        legal = true;
    }
    if (filtered) {
        table_remove(ctx.search.repetition, p.key);
        if (!legal) p.pv_length = 0;
        return p.alpha;
    }
    return finish_node(ctx, p, legal, bound, best);
}

} // namespace

int32_t search_node(SearchWorker& ctx, Position& p) {
    ctx.search.nodes += 1;
    if (ctx.search.nodes >= ctx.search.next_poll) {
        ctx.search.next_poll = ctx.search.nodes + POLL_NODES;
        ctx.shared_nodes.store(ctx.search.nodes, std::memory_order_relaxed);
        if (ctx.hook != nullptr) ctx.hook->poll(ctx);
        if (ctx.search.node_limit != 0 && ctx.search.iteration >= 2 &&
            ctx.search.nodes >= ctx.search.node_limit)
            ctx.search.move_now = 1;
        if (search_stopped(ctx.search)) return 0;
        if (ctx.busy != nullptr) {
            find_finished_node(ctx, p);
            if (ctx.search.unwind != nullptr) return 0;
        }
    }
    // The ply is only compared, so the record's address serves (ply_of
    // divides by the record size).
    if (&p == ctx.ply) return search_root(ctx, p);
    p.deferring = 0;

    if (table_contains(ctx.search.repetition, p.key)) {
        p.pv_length = 0;
        return 0;
    }
    if (!move_stack_has_room(ctx, p)) return leaf_score(ctx, p);

    int32_t value;
    if (probe_table(*ctx.table, p, value) && &p >= ctx.ply + 2) {
        p.pv_length = 0;
        return value;
    }
    table_insert(ctx.search.repetition, p.key);

    Position& q = (&p)[1];
    if (!p.in_check && p.piece_material[0] > NULL_MOVE_MIN_MATERIAL && p.depth > 0 &&
        !p.null_move) {
        q.key = p.key ^ SIDE_KEY;
        q.ep_square = -1;
        q.castling = p.castling;
        q.pawn_key = p.pawn_key;
        q.moves = p.moves;
        q.piece_material[0] = p.piece_material[1];
        q.piece_material[1] = p.piece_material[0];
        q.pawn_material[0] = p.pawn_material[1];
        q.pawn_material[1] = p.pawn_material[0];
        memcpy(q.square_sums, p.square_sums, sizeof q.square_sums);
        q.fifty = p.fifty + 1;
        q.in_check = 0;
        q.null_move = 1;
        q.depth = p.depth - NULL_MOVE_REDUCTION;
        q.alpha = -p.beta;
        q.beta = -p.beta + 1;
        int32_t v = -search_child(ctx, q);
        if (search_leaving(ctx.search)) return leave_stopped(ctx, p);
        if (v >= p.beta) {
            table_remove(ctx.search.repetition, p.key);
            return p.beta;
        }
    }

    generate_moves(ctx, p, false);
    Move* list = p.moves;
    const int32_t count = int32_t(q.moves - list);
    mark_bonuses(p, list, count);

    // In check, a move of another piece that lands on no answer to the check
    // (nor is en passant) leaves the king in it: it is passed over before it
    // is made, which saves the make, the attack test and the take-back. The
    // tree is the same, since the attack test would drop it. Out of check
    // every square answers.
    int32_t king = -1;
    uint64_t answers = ~uint64_t(0);
    if (p.in_check) {
        king = king_square(ctx, p.side);
        answers = check_answers(ctx, king, p.side ^ 1);
    }

    uint8_t bound = BOUND_UPPER;
    Move best = NO_MOVE;
    bool legal = false;
    int32_t result = 0;
    // With other threads, the moves of a node with depth left are marked
    // while searched, and those another thread has marked wait; before each
    // move after the first the node asks whether another thread has already
    // finished it.
    const bool may_defer = ctx.busy != nullptr && p.depth >= BUSY_MIN_DEPTH;
    // Makes and searches m; true when the node is done, its value in result.
    auto try_move = [&](const Move& m) __attribute__((always_inline))->bool {
        make_move(ctx, p, m);
        if (move_exposes_king(ctx, p, m)) {
            unmake_move(ctx, p, m);
            return false;
        }
        if (p.fifty >= 100) {
            p.pv_length = 0;
            unmake_move(ctx, p, m);
            table_remove(ctx.search.repetition, p.key);
            result = 0;
            return true;
        }
        const bool check = move_gives_check(ctx, p, m);
        int32_t v;
        if (may_defer) {
            const BusyTag tag = busy_tag(p.key, m);
            std::atomic<uint32_t>& slot = ctx.busy->slot[tag.index];
            slot.store(tag.tag, std::memory_order_relaxed);
            v = -search_move_child(ctx, p, q, check);
            uint32_t mine = tag.tag;
            slot.compare_exchange_strong(mine, 0, std::memory_order_relaxed);
        } else {
            v = -search_move_child(ctx, p, q, check);
        }
        unmake_move(ctx, p, m);

        if (search_leaving(ctx.search)) {
            // A verdict found for this node at a poll below it ends it.
            if (ctx.search.unwind == &p) {
                ctx.search.unwind = nullptr;
                result = take_verdict(ctx, p, bound == BOUND_EXACT, ctx.search.unwind_value);
            } else {
                result = leave_stopped(ctx, p);
            }
            return true;
        }
        if (v > p.alpha && v >= p.beta) {
            result = cut_off(ctx, p, m);
            return true;
        }
        if (v > p.alpha) raise_alpha(p, q, m, v, best, bound);
        legal = true;
        return false;
    };
    p.deferring = may_defer;
    // Moves another thread is searching, left for after the others.
    int16_t deferred[MAX_DEFERRED];
    int32_t deferred_count = 0;
    int32_t keyed = -1;
    int32_t picked = -1; // a pick made ahead, whose bucket is loading
    for (int32_t i = 0; i < count; ++i) {
        if (i != picked && i < SORTED_MOVES) select_keyed_move(list, i, count, keyed);
        const Move m = list[i];
        if (!may_answer(m, king, answers)) continue;
        if (may_defer && i > 0) {
            if (finished_elsewhere(ctx, p, bound == BOUND_EXACT, result)) return result;
            if (deferred_count < MAX_DEFERRED && move_busy(*ctx.busy, p.key, m)) {
                deferred[deferred_count++] = int16_t(i);
                continue;
            }
        }
        // With depth left the child is a full node, which probes the table.
        if (i != picked && p.depth > 0) prefetch_table(*ctx.table, child_key(ctx, p, m));
        // A node that did not cut off at its first move mostly searches them
        // all: from the second on, the next move is picked ahead and its
        // bucket loads during this move's search, which gives it the time to
        // come from memory. The picks are the same, made a little earlier.
        if (p.depth > 0 && i >= 1 && i + 1 < count) {
            if (i + 1 < SORTED_MOVES) select_keyed_move(list, i + 1, count, keyed);
            picked = i + 1;
            if (may_answer(list[i + 1], king, answers))
                prefetch_table(*ctx.table, child_key(ctx, p, list[i + 1]));
        }
        if (try_move(m)) return result;
    }
    for (int32_t k = 0; k < deferred_count; ++k)
        if (finished_elsewhere(ctx, p, bound == BOUND_EXACT, result) || try_move(list[deferred[k]]))
            return result;
    return finish_node(ctx, p, legal, bound, best);
}

int32_t quiesce(SearchWorker& ctx, Position& p) {
    ctx.search.nodes += 1;
    // The deepest nodes are the quiescence's: the selective depth is theirs.
    if (&p > ctx.search.deepest) ctx.search.deepest = &p;
    p.pv_length = 0;
    if (!move_stack_has_room(ctx, p)) return leaf_score(ctx, p);

    int32_t e = evaluate(ctx, ctx.pawns, p);
    if (e >= p.beta) return p.beta;
    if (e > p.alpha) p.alpha = e;

    generate_moves(ctx, p, true);
    const int32_t material =
        p.piece_material[0] + p.pawn_material[0] - p.pawn_material[1] - p.piece_material[1];
    Position& q = (&p)[1];
    Move* list = p.moves;
    const int32_t count = int32_t(q.moves - list);
    for (int32_t i = 0; i < count; ++i) {
        if (i < SORTED_MOVES) select_move(list, i, count);
        const Move m = list[i];
        // Such a child would count its node and return: it is counted here,
        // which saves the make, the take-back and the call.
        if (capture_changes_nothing(ctx, p, material, m)) {
            ctx.search.nodes += 1;
            continue;
        }
        // The child and all below it are quiescence nodes, which never read
        // the full key (no table probe, no repetition test): its work is saved.
        make_capture(ctx, p, m);
        q.alpha = -p.beta;
        q.beta = -p.alpha;
        int32_t v = -quiesce(ctx, q);
        unmake_move(ctx, p, m);
        if (v >= p.beta) return p.beta;
        if (v > p.alpha) p.alpha = v;
    }
    return p.alpha;
}

void clear_search_state(SearchState& search) {
    search.repetition = RepetitionTable{};
    search.nodes = 0;
    search.next_poll = 0;
    search.abort_search = 0;
    search.move_now = 0;
    search.iteration = 0;
    search.node_limit = 0;
    search.deepest = nullptr;
    search.unwind = nullptr;
    search.unwind_value = 0;
    search.root_move_count = 0;
    search.root_move_index = 0;
    search.root_move = NO_MOVE;
    search.last_score = 0;
    search.last_line_kind = 0;
    search.last_line_depth = 0;
    search.root_filter = nullptr;
    search.hold_root_lines = 0;
    search.restart_analysis = 0;
    search.lines.count = 0;
    search.root_moves.count = 0;
}

void report_line(SearchWorker& worker, int32_t depth, int32_t score, int32_t kind) {
    worker.search.last_score = score;
    worker.search.last_line_kind = kind;
    worker.search.last_line_depth = depth;
    if (worker.report != nullptr && !worker.search.hold_root_lines)
        worker.report->line(worker, depth, score, kind);
}

void restart_analysis(SearchState& search, const Clock& clock) {
    if (clock.think_state != THINK_ANALYSIS) return;
    search.move_now = 1;
    search.restart_analysis = 1;
}

void check_clock(SearchState& search, Clock& clock) {
    if (search.iteration < 2 || clock.think_state != THINK_TIMED) return;
    uint32_t now = tick_count();
    if (now < clock.deadline) return;
    if (search.last_line_kind == LINE_NEW_BEST || search.last_score < RESERVE_SCORE_LOW ||
        search.last_score > RESERVE_SCORE_HIGH) {
        search.move_now = 1;
        return;
    }
    if (clock.reserve < RESERVE_WHOLE_BELOW) {
        clock.deadline += clock.reserve;
        clock.reserve = 0;
    } else {
        uint32_t h = clock.reserve / 2;
        clock.deadline += h;
        clock.reserve -= h;
    }
    if (now >= clock.deadline) search.move_now = 1;
}
