// Thinking output: one line per change of the root's principal variation.
#include "winboard/thinking.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "io/flags.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/search.h"
#include "search/worker.h"

namespace {

// Writes the algebraic text of the root's principal variation, moves joined
// by blanks. Each move is written in the position it is played from, so the
// variation is made move by move and taken back afterwards. The text stops
// at a move boundary when the buffer is full.
void variation_text(SearchWorker& ctx, char* text, size_t size) {
    text[0] = 0;
    size_t length = 0;
    Position* ply = ctx.ply;
    const int32_t count = ply[0].pv_length;
    int32_t made = 0;
    // move_to_san uses the two records after the one it writes for.
    while (made < count && made < MAX_PLY - 2) {
        Position& p = ply[made];
        const Move m = ply[0].pv[made];
        if (made >= 1) {
            if (!move_stack_has_room(ctx, p)) break;
            generate_moves(ctx, p, false);
        }
        char san[SAN_TEXT_SIZE];
        move_to_san(ctx, p, m, san);
        size_t n = std::strlen(san) + (made > 0 ? 1 : 0);
        if (length + n + 1 > size) break;
        if (made > 0) text[length++] = ' ';
        std::memcpy(text + length, san, std::strlen(san) + 1);
        length += std::strlen(san);
        make_move(ctx, p, m);
        Position& q = ply[made + 1];
        q.in_check = square_attacked(ctx, king_square(ctx, q.side), q.side ^ 1) ? 1 : 0;
        ++made;
    }
    while (made > 0) {
        --made;
        unmake_move(ctx, ply[made], ply[0].pv[made]);
    }
}

void print_mark(int32_t kind) {
    if (kind == LINE_FAIL_HIGH) send_line("++");
    if (kind == LINE_FAIL_LOW) send_line("--");
}

} // namespace

void print_thinking(SearchWorker& ctx, uint64_t nodes, uint32_t search_start, int32_t depth,
                    int32_t score, int32_t kind, const char* pondered) {
    char text[OUTPUT_LINE_SIZE];
    // While pondering, the line starts with the move pondered on, in
    // parentheses: the variation is played from the position after it, and
    // xboard walks it from there.
    size_t prefix = 0;
    if (pondered != nullptr && pondered[0] != 0) {
        int n = std::snprintf(text, sizeof text, "(%s)%s", pondered,
                              ctx.ply[0].pv_length > 0 ? " " : "");
        if (n > 0) prefix = size_t(n);
    }
    variation_text(ctx, text + prefix, sizeof text - prefix);
    print_thinking_line(depth, score, tick_count() - search_start, nodes, text, kind);
}

int32_t gui_score(int32_t score) {
    if (shared_flags.protocol_version.load() < 2) return score;
    if (score >= MATE_THRESHOLD) return GUI_MATE + (MATE_SCORE - score + 1) / 2;
    if (score <= -MATE_THRESHOLD) return -(GUI_MATE + (MATE_SCORE + score + 1) / 2);
    return score;
}

void print_thinking_line(int32_t depth, int32_t score, uint32_t elapsed_ms, uint64_t nodes,
                         const char* text, int32_t kind) {
    char head[64];
    int n = std::snprintf(head, sizeof head, "%d %d %lu %" PRIu64 " ", depth, gui_score(score),
                          static_cast<unsigned long>(elapsed_ms / 10), nodes);
    if (n < 0) n = 0;
    char gui_text[OUTPUT_LINE_SIZE];
    gui_san_text(text, gui_text, sizeof gui_text);
    // The whole line must fit one output line; a longer text loses its last
    // moves (it is cut at the last blank that fits).
    size_t room = size_t(OUTPUT_LINE_SIZE - 1) - size_t(n);
    size_t length = std::strlen(gui_text);
    if (length > room) {
        length = room;
        while (length > 0 && gui_text[length] != ' ') --length;
    }
    send_line("%s%.*s", head, int(length), gui_text);
    print_mark(kind);
}

void print_hint(const char* move_text) {
    send_line("Hint: %s", move_text);
}
