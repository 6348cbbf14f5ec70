// What pieces reach from each square on an empty board, as sets of squares
// (square_bit), built at compile time: the leapers' and sliders' reach, the
// pawns' captures, and the rays of the queen's eight directions in
// piece_directions order (the rook's are the first four, the bishop's the
// last four). The capture generator and the attack test start from these.
#pragma once

#include <bit>
#include <cstdint>

#include "board/pieces.h"
#include "board/types.h"

struct OriginSets {
    uint64_t at[128];
};
struct OriginRays {
    uint64_t at[128][8];
};

constexpr uint64_t squares_reached(int32_t from, const int32_t* steps, int32_t count, bool slide) {
    uint64_t set = 0;
    for (int32_t k = 0; k < count; k++)
        for (int32_t t = from + steps[k]; on_board(t); t += steps[k]) {
            set |= square_bit(t);
            if (!slide) break;
        }
    return set;
}

// Every square a piece of the type reaches from each origin on an empty board.
constexpr OriginSets piece_reach_sets(int32_t type) {
    OriginSets s{};
    int32_t count = 0;
    while (piece_directions[type][count] != 0) count++;
    for (int32_t sq = 0; sq < 128; sq++)
        if (on_board(sq))
            s.at[sq] = squares_reached(sq, piece_directions[type], count, is_slider[type]);
    return s;
}

constexpr OriginSets pawn_capture_sets(int32_t colour) {
    OriginSets s{};
    for (int32_t sq = 0; sq < 128; sq++)
        if (on_board(sq)) s.at[sq] = squares_reached(sq, pawn_steps[colour], 2, false);
    return s;
}

constexpr OriginRays queen_rays() {
    OriginRays r{};
    for (int32_t sq = 0; sq < 128; sq++)
        if (on_board(sq))
            for (int32_t k = 0; k < 8; k++)
                r.at[sq][k] = squares_reached(sq, &piece_directions[QUEEN][k], 1, true);
    return r;
}

// By type; the pawns' entry is unused (their captures depend on the colour).
inline constexpr OriginSets piece_reach[6] = {{},
                                              piece_reach_sets(COMMONER),
                                              piece_reach_sets(BISHOP),
                                              piece_reach_sets(ROOK),
                                              piece_reach_sets(QUEEN),
                                              piece_reach_sets(KING)};
inline constexpr OriginSets pawn_reach[2] = {pawn_capture_sets(WHITE), pawn_capture_sets(BLACK)};
inline constexpr OriginRays rays = queen_rays();
// Whether a ray runs toward higher squares, whose nearest square is then its lowest bit.
inline constexpr bool RAY_UP[8] = {false, true, true, false, true, true, false, false};

// By square difference -119 ... +119 (index d + DIFFERENCE_OFFSET): the ray k whose
// direction leads from a square to one d away, or -1 when no line does.
inline constexpr auto ray_toward = [] {
    struct RayIndex {
        int8_t at[DIFFERENCE_COUNT];
    } t{};
    for (int8_t& k : t.at) k = -1;
    for (int32_t k = 0; k < 8; k++)
        for (int32_t j = 1; j <= 7; j++)
            t.at[j * piece_directions[QUEEN][k] + DIFFERENCE_OFFSET] = int8_t(k);
    return t;
}();

// The squares strictly between two squares on ray k from the first.
constexpr uint64_t squares_between(int32_t from, int32_t to, int32_t k) {
    return rays.at[from][k] & ~rays.at[to][k] & ~square_bit(to);
}

// The bit number of the square on ray k nearest its origin, of a non-empty set on the ray.
constexpr int32_t nearest_on_ray(uint64_t hit, int32_t k) {
    return RAY_UP[k] ? std::countr_zero(hit) : 63 - std::countl_zero(hit);
}
