// UCI's go parameters, read from the GUI's words.
#include "uci/go.h"

#include <cstdio>
#include <cstring>

#include "platform/decimal.h"

namespace {

// Turns the words after go into a SearchLimits. read_go walks them once from left to right:
// infinite and ponder stand alone, searchmoves takes the words up to the next parameter, and the
// others are looked up in number_params and need a number after them. Bad words are skipped and
// reading goes on, with the first one reported through problem. A repeated number parameter writes
// its field again, so the last value wins.
enum class Param { WTIME, BTIME, WINC, BINC, MOVESTOGO, MOVETIME, DEPTH, NODES, MATE };

struct ParamRow {
    const char* word;
    Param param;
};

constexpr ParamRow number_params[] = {
    {"wtime", Param::WTIME}, {"btime", Param::BTIME},         {"winc", Param::WINC},
    {"binc", Param::BINC},   {"movestogo", Param::MOVESTOGO}, {"movetime", Param::MOVETIME},
    {"depth", Param::DEPTH}, {"nodes", Param::NODES},         {"mate", Param::MATE},
};

// A decimal number, one sign allowed, at most 18 digits and nothing after
// them; saturated to 32 bits where the field is one.
bool read_integer(const char* text, int64_t& out) {
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    // A lone sign leaves p at the terminator and is refused. With at most 18 digits the value
    // stays well inside 64 bits, so negating it cannot overflow.
    if (*p == '\0' || std::strlen(p) > 18) return false;
    int64_t v = 0;
    if (*read_decimal(p, INT64_MAX / 10 - 1, v) != '\0') return false;
    out = negative ? -v : v;
    return true;
}

int32_t at_least_zero(int64_t v) {
    return v < 0 ? 0 : clamp32(v);
}

bool is_param_word(const char* word) {
    for (const ParamRow& row : number_params)
        if (std::strcmp(row.word, word) == 0) return true;
    return std::strcmp(word, "infinite") == 0 || std::strcmp(word, "ponder") == 0 ||
           std::strcmp(word, "searchmoves") == 0;
}

void note(char* problem, size_t size, const char* format, const char* word) {
    // The first note stays because later ones find the text filled; with size 0 problem is never
    // touched.
    if (size > 0 && problem[0] == '\0') std::snprintf(problem, size, format, word);
}

} // namespace

void read_go(char** words, int count, SearchLimits& limits, char* problem, size_t size) {
    limits = SearchLimits{};
    if (size > 0) problem[0] = '\0';
    for (int i = 0; i < count; ++i) {
        const char* word = words[i];
        if (std::strcmp(word, "infinite") == 0) {
            limits.infinite = true;
            continue;
        }
        if (std::strcmp(word, "ponder") == 0) {
            limits.ponder = true;
            continue;
        }
        if (std::strcmp(word, "searchmoves") == 0) {
            // Words such as mate and depth would pass the length test below, so the list must stop
            // at them: searchmoves e2e4 d2d4 depth 5 takes two moves and leaves depth to the outer
            // loop.
            while (i + 1 < count && !is_param_word(words[i + 1])) {
                const char* move = words[++i];
                const size_t length = std::strlen(move);
                if (length < 4 || length > 5) {
                    note(problem, size, "Not a move after searchmoves: %s", move);
                } else if (limits.search_move_count == MAX_SEARCH_MOVES) {
                    note(problem, size, "Too many moves after searchmoves: %s", move);
                } else {
                    std::memcpy(limits.search_moves[limits.search_move_count++], move, length + 1);
                }
            }
            continue;
        }
        const ParamRow* row = nullptr;
        for (const ParamRow& r : number_params)
            if (std::strcmp(r.word, word) == 0) row = &r;
        if (!row) {
            note(problem, size, "Unknown go parameter: %s", word);
            continue;
        }
        int64_t v = 0;
        // On failure i stays on the parameter, so the next word is read in its own right: wtime
        // btime 1000 reports wtime and still sets btime to 1000.
        if (i + 1 >= count || !read_integer(words[i + 1], v)) {
            note(problem, size, "Bad or missing number after %s", word);
            continue;
        }
        ++i;
        switch (row->param) {
        case Param::WTIME:
        case Param::BTIME: {
            const int side = row->param == Param::WTIME ? 0 : 1;
            limits.time[side] = clamp32(v);
            // Tells a clock sent as 0 from one not sent, which set_go_clock treats as no time.
            limits.has_time[side] = true;
            break;
        }
        case Param::WINC:
            limits.increment[0] = at_least_zero(v);
            break;
        case Param::BINC:
            limits.increment[1] = at_least_zero(v);
            break;
        case Param::MOVESTOGO:
            limits.moves_to_go = at_least_zero(v);
            break;
        case Param::MOVETIME:
            limits.move_time = at_least_zero(v);
            break;
        case Param::DEPTH:
            limits.depth = at_least_zero(v);
            break;
        case Param::NODES:
            limits.nodes = v < 0 ? 0 : uint64_t(v);
            break;
        // The count is held to 0 to 1000 before doubling: mate 3 gives depth 6, mate 5000 gives
        // depth 2000.
        case Param::MATE:
            // A mate in n moves lies within 2n plies.
            limits.depth = at_least_zero(2 * (v < 0 ? 0 : v < 1000 ? v : 1000));
            break;
        }
    }
}
