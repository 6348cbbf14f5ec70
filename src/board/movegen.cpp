// Move generation, make and take-back on the shared board.
#include "board/movegen.h"

#include <bit>
#include <cstring>

#include "board/pieces.h"
#include "board/position.h"
#include "board/reach.h"
#include "board/state.h"
#include "board/tables.h"
#include "io/output.h"

namespace {

// Keys are combined as whole 64-bit words; XOR does not care how the two
// halves are laid out.
static_assert(sizeof(HashKey) == 8);
inline uint64_t word(const HashKey& k) {
    uint64_t v;
    memcpy(&v, &k, sizeof v);
    return v;
}
inline HashKey key_of(uint64_t v) {
    HashKey k;
    memcpy(&k, &v, sizeof k);
    return k;
}

inline bool promotes(int32_t to) {
    return to >= SQ_A8 || to <= SQ_H1;
}

inline uint32_t capture_key(const Piece& victim, int32_t mover_type) {
    return uint32_t(victim.value - mover_type) | KEY_CAPTURE;
}

inline void add_weights(int32_t* sums, const SquareWeights& w) {
    for (int32_t k = 0; k < WEIGHT_CHANNELS; k++) sums[k] += w.w[k];
}
inline void remove_weights(int32_t* sums, const SquareWeights& w) {
    for (int32_t k = 0; k < WEIGHT_CHANNELS; k++) sums[k] -= w.w[k];
}
inline void move_weights(int32_t* sums, const SquareWeights& from, const SquareWeights& to) {
    for (int32_t k = 0; k < WEIGHT_CHANNELS; k++) sums[k] += to.w[k] - from.w[k];
}

inline Move* add(Move* out, int32_t from, int32_t to, uint32_t key, int32_t flags) {
    *out = {from, to, key, flags};
    return out + 1;
}

// The pawn and step generators are built twice, for all moves and for
// captures only (capture_moves uses them), so the choice costs nothing inside
// their loops.
template <bool captures_only>
Move* pawn_moves(const BoardState& ctx, const Position& p, Move* out, int32_t from) {
    const int32_t s = p.side;
    const int32_t* steps = pawn_steps[s];
    for (int32_t k = 0; k < 2; k++) {
        const int32_t t = from + steps[k];
        if (!on_board(t)) continue;
        const Piece* victim = ctx.board[t].piece;
        if (victim != nullptr) {
            if (victim->colour == s) continue;
            const uint32_t key = capture_key(*victim, PAWN);
            if (promotes(t)) {
                for (int32_t pr = QUEEN; pr >= COMMONER; pr--)
                    out = add(out, from, t, key, FLAG_CAPTURE | pr);
            } else {
                out = add(out, from, t, key, FLAG_CAPTURE);
            }
        } else if (t == p.ep_square) {
            out = add(out, from, t, KEY_CAPTURE | PAWN_VALUE, FLAG_CAPTURE | FLAG_EN_PASSANT);
        }
    }
    if constexpr (captures_only) return out;
    const int32_t push = steps[2];
    const int32_t t = from + push;
    if (ctx.board[t].piece != nullptr) return out;
    if (promotes(t)) {
        out = add(out, from, t, KEY_QUEEN_PROMOTION, QUEEN);
        for (int32_t pr = ROOK; pr >= COMMONER; pr--) out = add(out, from, t, 0, pr);
        return out;
    }
    out = add(out, from, t, 0, 0);
    const bool home = s == WHITE ? from <= SQ_H2 : from >= SQ_A7;
    if (home && ctx.board[t + push].piece == nullptr)
        out = add(out, from, t + push, 0, FLAG_DOUBLE_PUSH);
    return out;
}

// A leaper's targets from each square, in the order of its directions, with
// the squares off the board left out (built at compile time), so that the
// generator tests no square for the edge.
struct LeapTargets {
    int32_t count;
    int8_t to[8];
};
struct LeapTable {
    LeapTargets at[128];
};

constexpr LeapTable leap_table(int32_t type) {
    LeapTable table{};
    for (int32_t sq = 0; sq < 128; sq++) {
        if (!on_board(sq)) continue;
        LeapTargets& l = table.at[sq];
        for (const int32_t* d = piece_directions[type]; *d != 0; d++)
            if (on_board(sq + *d)) l.to[l.count++] = int8_t(sq + *d);
    }
    return table;
}

// By type; only the two leapers' entries are filled.
constexpr LeapTable leaps[6] = {{}, leap_table(COMMONER), {}, {}, {}, leap_table(KING)};

template <bool captures_only> Move* step_moves(const BoardState& ctx, Move* out, const Piece& pc) {
    const int32_t from = pc.square;
    const LeapTargets& targets = leaps[pc.type].at[from];
    for (int32_t i = 0; i < targets.count; i++) {
        const int32_t t = targets.to[i];
        const Piece* victim = ctx.board[t].piece;
        if (victim == nullptr) {
            if constexpr (!captures_only) out = add(out, from, t, 0, 0);
        } else if (victim->colour != pc.colour) {
            out = add(out, from, t, capture_key(*victim, pc.type), FLAG_CAPTURE);
        }
    }
    return out;
}

Move* slide_moves(const BoardState& ctx, Move* out, const Piece& pc, const int32_t* dirs) {
    const int32_t from = pc.square;
    const BoardSquare* const board = ctx.board;
    for (; *dirs != 0; dirs++) {
        const intptr_t d = *dirs;
        for (intptr_t t = from + d; (t & 0x88) == 0; t += d) {
            const Piece* victim = board[t].piece;
            if (victim == nullptr) {
                out = add(out, from, int32_t(t), 0, 0);
                continue;
            }
            if (victim->colour != pc.colour)
                out = add(out, from, int32_t(t), capture_key(*victim, pc.type), FLAG_CAPTURE);
            break;
        }
    }
    return out;
}

Move* castling_moves(const BoardState& ctx, const Position& p, Move* out, int32_t from) {
    const int32_t s = p.side;
    for (const CastleOption& o : castle_options[s]) {
        if ((p.castling & o.right) == 0) continue;
        if (ctx.board[o.passed].piece != nullptr || ctx.board[o.second].piece != nullptr ||
            ctx.board[o.target].piece != nullptr)
            continue;
        if (square_attacked(ctx, o.passed, s ^ 1)) continue;
        out = add(out, from, o.target, 0, FLAG_CASTLING);
    }
    return out;
}

// A slider's capture along ray k: the nearest occupied square of the ray,
// when it holds an enemy piece. One bit scan instead of a walk over the
// empty squares. The ray is a template argument, so that the direction of
// the scan is a constant.
template <int32_t k>
inline Move* slide_capture(const BoardState& ctx, Move* out, const Piece& pc, uint64_t all,
                           uint64_t theirs) {
    const uint64_t hit = rays.at[pc.square][k] & all;
    if (hit == 0) return out;
    const int32_t n = nearest_on_ray(hit, k);
    if (((theirs >> n) & 1) == 0) return out;
    const int32_t t = square_of_bit(n);
    return add(out, pc.square, t, capture_key(*ctx.board[t].piece, pc.type), FLAG_CAPTURE);
}

// A slider's captures, the rays in the order of its directions (as the walk
// of the full generator takes them).
template <int32_t... k>
Move* slide_captures(const BoardState& ctx, Move* out, const Piece& pc, uint64_t all,
                     uint64_t theirs) {
    ((out = slide_capture<k>(ctx, out, pc, all, theirs)), ...);
    return out;
}

// Captures only. A piece whose reach on an empty board holds no enemy piece
// (nor, for a pawn, the en-passant square) is passed over with one test,
// which most pieces take; the others go to their generators.
Move* capture_moves(const BoardState& ctx, const Position& p, Move* out) {
    const int32_t s = p.side;
    const uint64_t theirs = ctx.occupied[s ^ 1];
    const uint64_t all = theirs | ctx.occupied[s];
    const uint64_t pawn_targets = p.ep_square >= 0 ? theirs | square_bit(p.ep_square) : theirs;
    const Piece* const end = ctx.pieces[s] + ctx.piece_count[s];
    for (const Piece* pc = ctx.pieces[s]; pc != end; pc++) {
        if (pc->captured) continue;
        const int32_t from = pc->square;
        const int32_t type = pc->type;
        if (type == PAWN) {
            const uint64_t targets = pawn_reach[s].at[from] & pawn_targets;
            if (targets == 0) continue;
            const int32_t t = square_of_bit(std::countr_zero(targets));
            if ((targets & (targets - 1)) == 0 && t != p.ep_square && !promotes(t))
                out = add(out, from, t, capture_key(*ctx.board[t].piece, PAWN), FLAG_CAPTURE);
            else
                out = pawn_moves<true>(ctx, p, out, from);
            continue;
        }
        const uint64_t targets = piece_reach[type].at[from] & theirs;
        if (targets == 0) continue;
        if (type == BISHOP) {
            out = slide_captures<4, 5, 6, 7>(ctx, out, *pc, all, theirs);
        } else if (type == ROOK) {
            out = slide_captures<0, 1, 2, 3>(ctx, out, *pc, all, theirs);
        } else if (type == QUEEN) {
            out = slide_captures<0, 1, 2, 3, 4, 5, 6, 7>(ctx, out, *pc, all, theirs);
        } else if ((targets & (targets - 1)) == 0) {
            // A leaper with one target, the usual case, needs no walk.
            const int32_t t = square_of_bit(std::countr_zero(targets));
            out = add(out, from, t, capture_key(*ctx.board[t].piece, type), FLAG_CAPTURE);
        } else {
            out = step_moves<true>(ctx, out, *pc);
        }
    }
    return out;
}

// All moves; captures alone come from capture_moves.
Move* piece_moves(const BoardState& ctx, const Position& p, Move* out) {
    const int32_t s = p.side;
    const Piece* const end = ctx.pieces[s] + ctx.piece_count[s];
    for (const Piece* pc = ctx.pieces[s]; pc != end; pc++) {
        if (pc->captured) continue;
        switch (pc->type) {
        case PAWN:
            out = pawn_moves<false>(ctx, p, out, pc->square);
            break;
        case KING:
            if (!p.in_check) out = castling_moves(ctx, p, out, pc->square);
            out = step_moves<false>(ctx, out, *pc);
            break;
        case COMMONER:
            out = step_moves<false>(ctx, out, *pc);
            break;
        default:
            out = slide_moves(ctx, out, *pc, piece_directions[pc->type]);
        }
    }
    return out;
}

// The castling rook's step on the board, made or taken back.
inline void shift_rook(BoardState& ctx, int32_t side, int32_t from, int32_t to) {
    Piece* rook = ctx.board[from].piece;
    rook->square = to;
    ctx.board[to].piece = rook;
    ctx.board[from].piece = nullptr;
    ctx.occupied[side] ^= square_bit(from) | square_bit(to);
}

// Built for a plain move (at most a capture: no en passant, castling,
// promotion or double push), which the search makes most, with the tests of
// the rarer kinds left out, and for any move. Each is built twice again:
// with the child's full key, castling rights, fifty-move count and null-move
// mark, and without them for the quiescence search (make_capture), whose
// children never read them; the compiler drops the key's work with its store.
template <bool plain, bool full> inline void make_any(BoardState& ctx, Position& p, const Move& m) {
    Position& n = (&p)[1];
    const int32_t s = p.side;
    n.ep_square = -1;
    if constexpr (full) {
        n.null_move = 0;
        n.castling = p.castling & castle_mask.m[m.from] & castle_mask.m[m.to];
        n.fifty = p.fifty + 1;
    }
    uint64_t key = word(p.key) ^ word(SIDE_KEY);
    uint64_t pawn_key = word(p.pawn_key);
    // The side to move changes, so the pairs swap.
    int32_t material_them = p.piece_material[1], material_us = p.piece_material[0];
    int32_t pawns_them = p.pawn_material[1], pawns_us = p.pawn_material[0];
    // Local copies, so that the compiler sees they overlap no table.
    int32_t sums_us[WEIGHT_CHANNELS], sums_them[WEIGHT_CHANNELS];
    memcpy(sums_us, p.square_sums[s], sizeof sums_us);
    memcpy(sums_them, p.square_sums[s ^ 1], sizeof sums_them);

    if (m.flags & FLAG_CAPTURE) {
        int32_t v = m.to;
        if (!plain && (m.flags & FLAG_EN_PASSANT)) {
            v = s == WHITE ? p.ep_square - 16 : p.ep_square + 16;
            Piece* victim = ctx.board[v].piece;
            ctx.board[v].piece = nullptr;
            p.captured = victim;
        } else {
            p.captured = ctx.board[v].piece;
        }
        Piece* victim = p.captured;
        victim->captured = 1;
        const int32_t t = victim->type;
        const uint64_t victim_key = word(piece_keys[t][victim->colour][v]);
        key ^= victim_key;
        if (t == PAWN) pawn_key ^= victim_key;
        if constexpr (full) n.fifty = 0;
        material_them -= material_value[t];
        pawns_them -= pawn_value[t];
        remove_weights(sums_them, square_weights[t][s ^ 1][v]);
        ctx.occupied[s ^ 1] ^= square_bit(v);
    }

    Piece* mover = ctx.board[m.from].piece;
    const int32_t type = mover->type;
    ctx.board[m.to].piece = mover;
    ctx.board[m.from].piece = nullptr;
    mover->square = m.to;
    ctx.occupied[s] ^= square_bit(m.from) | square_bit(m.to);
    const uint64_t move_key = word(piece_keys[type][s][m.from]) ^ word(piece_keys[type][s][m.to]);
    key ^= move_key;
    move_weights(sums_us, square_weights[type][s][m.from], square_weights[type][s][m.to]);
    if (type == PAWN) {
        if constexpr (full) n.fifty = 0;
        pawn_key ^= move_key;
    }

    if constexpr (!plain) {
        if (m.flags & FLAG_CASTLING) {
            const RookMove r = castle_rook(m.to);
            shift_rook(ctx, s, r.from, r.to);
            key ^= word(piece_keys[ROOK][s][r.from]) ^ word(piece_keys[ROOK][s][r.to]);
            move_weights(sums_us, square_weights[ROOK][s][r.from], square_weights[ROOK][s][r.to]);
        } else if (const int32_t pr = m.flags & FLAG_PROMOTION_MASK) {
            mover->type = pr;
            mover->value = piece_value[pr];
            material_us += material_value[pr];
            pawns_us -= PAWN_VALUE;
            const uint64_t pawn_there = word(piece_keys[PAWN][s][m.to]);
            key ^= pawn_there ^ word(piece_keys[pr][s][m.to]);
            pawn_key ^= pawn_there;
            remove_weights(sums_us, square_weights[PAWN][s][m.to]);
            add_weights(sums_us, square_weights[pr][s][m.to]);
        } else if (m.flags & FLAG_DOUBLE_PUSH) {
            n.ep_square = s == WHITE ? m.to - 16 : m.to + 16;
        }
    }

    if constexpr (full) n.key = key_of(key);
    n.pawn_key = key_of(pawn_key);
    memcpy(n.square_sums[s], sums_us, sizeof sums_us);
    memcpy(n.square_sums[s ^ 1], sums_them, sizeof sums_them);
    n.piece_material[0] = material_them;
    n.piece_material[1] = material_us;
    n.pawn_material[0] = pawns_them;
    n.pawn_material[1] = pawns_us;
}

} // namespace

void generate_moves(BoardState& ctx, Position& p, bool captures_only) {
    Position& next = (&p)[1];
    if (!move_stack_has_room(ctx, p)) {
        // The last ply has no successor to hold the end of a list.
        if (&p >= &ctx.ply[MAX_PLY - 1]) assert_failed("board", __LINE__);
        next.moves = p.moves;
        return;
    }
    next.moves = captures_only ? capture_moves(ctx, p, p.moves) : piece_moves(ctx, p, p.moves);
}

void make_move(BoardState& ctx, Position& p, const Move& m) {
    if ((m.flags & ~FLAG_CAPTURE) == 0)
        make_any<true, true>(ctx, p, m);
    else
        make_any<false, true>(ctx, p, m);
}

void make_capture(BoardState& ctx, Position& p, const Move& m) {
    if ((m.flags & ~FLAG_CAPTURE) == 0)
        make_any<true, false>(ctx, p, m);
    else
        make_any<false, false>(ctx, p, m);
}

void unmake_move(BoardState& ctx, Position& p, const Move& m) {
    const int32_t s = p.side;
    Piece* mover = ctx.board[m.to].piece;
    mover->square = m.from;
    ctx.board[m.from].piece = mover;
    ctx.board[m.to].piece = nullptr;
    ctx.occupied[s] ^= square_bit(m.from) | square_bit(m.to);
    if (m.flags & FLAG_CAPTURE) {
        Piece* victim = p.captured;
        victim->captured = 0;
        ctx.board[victim->square].piece = victim;
        ctx.occupied[s ^ 1] ^= square_bit(victim->square);
    }
    // One test passes over both rare kinds.
    if ((m.flags & (FLAG_CASTLING | FLAG_PROMOTION_MASK)) == 0) return;
    if (m.flags & FLAG_CASTLING) {
        const RookMove r = castle_rook(m.to);
        shift_rook(ctx, s, r.to, r.from);
    } else {
        mover->type = PAWN;
        mover->value = PAWN_VALUE;
    }
}

void generate_legal_moves(BoardState& ctx, Position& p) {
    generate_moves(ctx, p, false);
    Position& next = (&p)[1];
    const int32_t s = p.side;
    Move* m = p.moves;
    while (m < next.moves) {
        make_move(ctx, p, *m);
        const bool illegal = square_attacked(ctx, king_square(ctx, s), s ^ 1);
        unmake_move(ctx, p, *m);
        if (illegal) {
            // The last move takes the illegal one's place, and is tested next.
            next.moves--;
            *m = *next.moves;
        } else {
            m++;
        }
    }
}
