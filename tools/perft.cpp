// perft [--divide] DEPTH [FEN]: counts the leaf positions of the legal move
// tree of a position (the initial one without FEN) and times the count.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/movegen.h"
#include "board/notation.h"
#include "board/perft.h"
#include "board/position.h"
#include "board/state.h"

namespace {

BoardState board_context;

void usage() {
    fprintf(stderr, "usage: perft [--divide] DEPTH [FEN]   (DEPTH 0 ... %d)\n", PERFT_MAX_DEPTH);
}

// One line per legal root move, in generation order.
uint64_t divide(BoardState& ctx, int32_t depth) {
    Position& root = ctx.ply[0];
    generate_moves(ctx, root, false);
    const int32_t s = root.side;
    // The root's moves fill one run that ends where the next ply's begins, so this bound is valid
    // only after generate_moves.
    const Move* end = ctx.ply[1].moves;
    uint64_t nodes = 0;
    char text[MOVE_TEXT_SIZE];
    for (const Move* m = root.moves; m != end; m++) {
        make_move(ctx, root, *m);
        // Generated moves may leave the mover's own king attacked, which shows only once the move
        // is made; such a move prints and counts nothing.
        if (!square_attacked(ctx, king_square(ctx, s), s ^ 1)) {
            // The child's side to move is now s ^ 1, so its check flag is set from that king
            // before perft gets the ply.
            ctx.ply[1].in_check = square_attacked(ctx, king_square(ctx, s ^ 1), s) ? 1 : 0;
            const uint64_t count = perft(ctx, ctx.ply[1], depth - 1);
            move_to_text(*m, text);
            printf("%s: %llu\n", text, static_cast<unsigned long long>(count));
            nodes += count;
        }
        // Outside the test, so rejected moves are taken back too and the next one starts from the
        // root position.
        unmake_move(ctx, root, *m);
    }
    return nodes;
}

} // namespace

int main(int argc, char** argv) {
    int arg = 1;
    bool with_divide = false;
    if (arg < argc && strcmp(argv[arg], "--divide") == 0) {
        with_divide = true;
        arg++;
    }
    // DEPTH and at most one more argument may remain, so a FEN with its blanks must be quoted.
    if (arg >= argc || argc - arg > 2) {
        usage();
        return 2;
    }
    char* end = nullptr;
    const long depth = strtol(argv[arg], &end, 10);
    // Refuses text without digits, a tail as in "5x", and overflow, which strtol clamps beyond the
    // range; the later cast to int32_t therefore loses nothing.
    if (end == argv[arg] || *end != 0 || depth < 0 || depth > PERFT_MAX_DEPTH) {
        usage();
        return 2;
    }
    const char* fen = arg + 1 < argc ? argv[arg + 1] : INITIAL_FEN;

    BoardState& ctx = board_context;
    if (!read_fen(ctx, fen)) {
        fprintf(stderr, "perft: refused FEN: %s\n", fen);
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    // Depth 0 goes straight to perft, as divide would pass on -1.
    const uint64_t nodes = with_divide && depth > 0 ? divide(ctx, int32_t(depth))
                                                    : perft(ctx, ctx.ply[0], int32_t(depth));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("Nodes searched: %llu\n", static_cast<unsigned long long>(nodes));
    printf("Nodes/second: %.0f\n", seconds > 0 ? double(nodes) / seconds : 0.0);
    return 0;
}
