// The root lines of a deepening: kept, put back and sorted.
#include "search/lines.h"

#include <cstring>

#include "board/types.h"

// Only the first pv_length moves are copied; later entries of line.pv keep their old contents, so
// length must be heeded.
void copy_line(RootLine& line, const Position& root, int32_t score) {
    line.score = score;
    line.length = root.pv_length;
    std::memcpy(line.pv, root.pv, sizeof(Move) * size_t(root.pv_length));
}

void restore_line(Position& root, const RootLine& line) {
    root.pv_length = line.length;
    std::memcpy(root.pv, line.pv, sizeof(Move) * size_t(line.length));
}

// Insertion sort; equal scores stop the climb and so keep their order: 30, 50, 50 becomes 50, 50,
// 30.
void sort_lines(RootLines& r) {
    for (int32_t j = 1; j < r.count; ++j) {
        for (int32_t k = j; k > 0 && r.line[k].score > r.line[k - 1].score; --k) {
            RootLine t;
            std::memcpy(&t, &r.line[k], sizeof t);
            std::memcpy(&r.line[k], &r.line[k - 1], sizeof t);
            std::memcpy(&r.line[k - 1], &t, sizeof t);
        }
    }
}
