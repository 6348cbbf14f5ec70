// perft [--divide] DEPTH [FEN]: counts the leaf positions of the legal move
// tree, walking it the way the search does (pseudo-legal moves, made, tested
// for a king left attacked, taken back).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/tables.h"
#include "ethread/context.h"

namespace {

// Deep enough for any benchmark, and a full move list always fits on the
// move stack at every ply of it.
constexpr int kMaxDepth = MOVE_STACK_SIZE / MAX_POSITION_MOVES - 1;

EngineContext board_context;

uint64_t perft(EngineContext& ctx, Position& p, int depth) {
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

void usage() {
    fprintf(stderr, "usage: perft [--divide] DEPTH [FEN]   (DEPTH 0 ... %d)\n", kMaxDepth);
}

} // namespace

int main(int argc, char** argv) {
    int arg = 1;
    bool divide = false;
    if (arg < argc && strcmp(argv[arg], "--divide") == 0) {
        divide = true;
        arg++;
    }
    if (arg >= argc || argc - arg > 2) {
        usage();
        return 2;
    }
    char* end = nullptr;
    const long depth = strtol(argv[arg], &end, 10);
    if (end == argv[arg] || *end != 0 || depth < 0 || depth > kMaxDepth) {
        usage();
        return 2;
    }
    const char* fen = arg + 1 < argc ? argv[arg + 1] : INITIAL_FEN;

    init_attack_tables();
    init_hash_keys();
    EngineContext& ctx = board_context;
    if (!read_fen(ctx, fen)) {
        fprintf(stderr, "perft: refused FEN: %s\n", fen);
        return 2;
    }

    Position& root = ctx.ply[0];
    const auto start = std::chrono::steady_clock::now();
    uint64_t nodes = 0;
    if (depth == 0) {
        nodes = 1;
    } else if (!divide) {
        nodes = perft(ctx, root, int(depth));
    } else {
        generate_moves(ctx, root, false);
        const int32_t s = root.side;
        const Move* list_end = ctx.ply[1].moves;
        char text[MOVE_TEXT_SIZE];
        for (const Move* m = root.moves; m != list_end; m++) {
            make_move(ctx, root, *m);
            if (!square_attacked(ctx, king_square(ctx, s), s ^ 1)) {
                uint64_t count = 1;
                if (depth > 1) {
                    ctx.ply[1].in_check = square_attacked(ctx, king_square(ctx, s ^ 1), s);
                    count = perft(ctx, ctx.ply[1], int(depth) - 1);
                }
                move_to_text(*m, text);
                printf("%s: %llu\n", text, static_cast<unsigned long long>(count));
                nodes += count;
            }
            unmake_move(ctx, root, *m);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double rate = seconds > 0 ? double(nodes) / seconds : 0.0;
    printf("Nodes searched: %llu\n", static_cast<unsigned long long>(nodes));
    printf("Nodes/second: %.0f\n", rate);
    return 0;
}
