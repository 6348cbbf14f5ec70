// Setting up a search worker from the game.
#include "search/worker.h"

#include "board/game.h"

void set_up_worker(SearchWorker& worker, const BoardState& game) {
    replay_game(worker, game.game, game.game.move_count);
}
