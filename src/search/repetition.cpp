// The repetition table's filling from the game record.
#include "search/repetition.h"

// Every game position that occurs at least twice goes in once, by its search
// key; full keys tell positions with other castling or en-passant rights apart.
void fill_repetition_table(RepetitionTable& table, const GameRecord& g) {
    table = RepetitionTable{};
    int32_t m = g.move_count;
    if (m < 0) m = 0;
    if (m > MAX_GAME_MOVES) m = MAX_GAME_MOVES;
    for (int32_t i = 0; i <= m; ++i) {
        for (int32_t j = i + 1; j <= m; ++j) {
            if (!(g.full_keys[i] == g.full_keys[j])) continue;
            if (!table_contains(table, g.keys[i])) {
                table_insert(table, g.keys[i]);
                break;
            }
        }
    }
}
