// Move-tree node counts.
#include "board/perft.h"

#include "board/movegen.h"
#include "board/position.h"
#include "ethread/context.h"

static_assert(PERFT_MAX_DEPTH * MAX_POSITION_MOVES <= MOVE_STACK_SIZE);

uint64_t perft(EngineContext& ctx, Position& p, int32_t depth) {
    if (depth <= 0) return 1;
    generate_moves(ctx, p, false);
    Position& next = (&p)[1];
    const int32_t s = p.side;
    const Move* end = next.moves;
    uint64_t nodes = 0;
    for (const Move* m = p.moves; m != end; m++) {
        make_move(ctx, p, *m);
        if (!square_attacked(ctx, king_square(ctx, s), s ^ 1)) {
            if (depth == 1) {
                nodes++;
            } else {
                next.in_check = square_attacked(ctx, king_square(ctx, s ^ 1), s) ? 1 : 0;
                nodes += perft(ctx, next, depth - 1);
            }
        }
        unmake_move(ctx, p, *m);
    }
    return nodes;
}
