// UCI's info lines: depth, score, nodes, speed, time and the principal
// variation in coordinates.
#include "uci/info.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "board/notation.h"
#include "io/flags.h"
#include "io/output.h"
#include "platform/platform.h"
#include "search/search.h"
#include "search/tt.h"
#include "search/worker.h"

// Builds the text of info lines and sends it. print_info wraps the worker's root variation in an
// InfoLine, format_info writes it into the caller's buffer and send_line puts it out; final_line
// in player.cpp calls format_info directly to keep the text for a waiting bestmove. score_text
// gives mates in moves, not plies: a mate 5 plies away is mate 3, and being mated in 4 plies is
// mate -2.
void score_text(int32_t score, char* out, size_t size) {
    if (score >= MATE_THRESHOLD) {
        const int32_t plies = MATE_SCORE - score; // to the mated side's move
        std::snprintf(out, size, "mate %d", int((plies + 1) / 2));
    } else if (score <= -MATE_THRESHOLD) {
        const int32_t plies = MATE_SCORE + score;
        std::snprintf(out, size, "mate %d", int(-(plies / 2)));
    } else {
        std::snprintf(out, size, "cp %d", int(score));
    }
}

// Goes through the engine's own text, which gui_move_text then rewrites for the GUI. take_result
// uses it too, so bestmove and the variations spell a move alike.
void uci_move_text(const Move& m, char* out, size_t size) {
    char text[MOVE_TEXT_SIZE];
    move_to_text(m, text);
    gui_move_text(text, out, size);
}

void print_info(const SearchWorker& worker, uint64_t nodes, uint32_t search_start, int32_t depth,
                int32_t score, int32_t kind, int32_t line_number) {
    char line[OUTPUT_LINE_SIZE];
    const InfoLine info{depth, score, kind, line_number, worker.ply[0].pv_length, worker.ply[0].pv};
    format_info(worker, nodes, search_start, info, line);
    send_line("%s", line);
}

void format_info(const SearchWorker& worker, uint64_t nodes, uint32_t search_start,
                 const InfoLine& info, char (&line)[OUTPUT_LINE_SIZE]) {
    const int32_t depth = info.depth, kind = info.kind, line_number = info.line_number;
    // Unsigned subtraction keeps the span right even if a 32-bit tick count wraps between the two
    // readings.
    const uint32_t elapsed = tick_count() - search_start;
    // A search still in its first millisecond shows 0 instead of dividing by zero; 5000 nodes in
    // 20 ms give 250000.
    const uint64_t nps = elapsed > 0 ? nodes * 1000 / elapsed : 0;
    char score_words[32];
    score_text(info.score, score_words, sizeof score_words);
    const char* bound = kind == LINE_FAIL_HIGH  ? " lowerbound"
                        : kind == LINE_FAIL_LOW ? " upperbound"
                                                : "";
    char multipv[24] = "";
    if (line_number > 0) std::snprintf(multipv, sizeof multipv, " multipv %d", int(line_number));
    // The selective depth is the iteration's at least, as GUIs show them.
    const int32_t reached = selective_depth(worker.search, worker.ply);
    const int32_t seldepth = reached > depth ? reached : depth;
    // A worker without a table reports 0.
    const int32_t hashfull = worker.table != nullptr ? table_fill_per_mille(*worker.table) : 0;
    line[0] = '\0';
    int n = std::snprintf(line, sizeof line,
                          "info depth %d seldepth %d%s score %s%s nodes %" PRIu64 " nps %" PRIu64
                          " hashfull %d time %lu",
                          int(depth), int(seldepth), multipv, score_words, bound, nodes, nps,
                          int(hashfull), static_cast<unsigned long>(elapsed));
    if (n < 0) return;
    // The variation stops at the last move that fits the line.
    if (info.length > 0) n += std::snprintf(line + n, sizeof line - size_t(n), " pv");
    for (int32_t i = 0; i < info.length && i < MAX_PLY; ++i) {
        char move[MOVE_TEXT_SIZE];
        uci_move_text(info.pv[i], move, sizeof move);
        const size_t need = std::strlen(move) + 1;
        // need counts the leading space, so e2e4 takes 5. Stopping before a move that would not
        // fit keeps n inside the buffer, with room for the terminator, and never sends half a
        // move. It must break, not skip, or later moves would follow a gap.
        if (size_t(n) + need >= size_t(OUTPUT_LINE_SIZE - 1)) break;
        n += std::snprintf(line + n, sizeof line - size_t(n), " %s", move);
    }
}

void print_current_move(const SearchWorker& worker) {
    const SearchState& s = worker.search;
    const int32_t index = s.root_move_index;
    // Without a valid root index there is no move to name, so nothing is sent. The index counts
    // from 0, the number shown from 1.
    if (index < 0 || index >= s.root_move_count) return;
    char move[MOVE_TEXT_SIZE];
    uci_move_text(s.root_move, move, sizeof move);
    send_line("info depth %d currmove %s currmovenumber %d", int(s.iteration), move,
              int(index + 1));
}

void print_book_moves(const char* text) {
    char gui_text[OUTPUT_LINE_SIZE];
    gui_san_text(text, gui_text, sizeof gui_text);
    // The precision cuts a long list after 900 characters.
    send_line("info string book moves %.900s", gui_text);
}
