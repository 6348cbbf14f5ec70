// Move text: the first line is a FEN (the initial position when it is
// refused), then words separated by blanks or line ends. Each word is played
// as coordinate text, as the GUI or a person types it; a word that is not a
// legal move in coordinates is read as algebraic text, as the book does.
// The word "-" takes the last move back, which must give the position it
// was played from.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "board/game.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "book/book_text.h"
#include "fuzz_support.h"

namespace {

using fuzz::check;

constexpr size_t INPUT_SIZE = 16384;

HashKey played_from[MAX_GAME_MOVES + 1];

bool is_separator(char c) {
    return c == ' ' || c == '\n';
}

void play_word(EngineContext& ctx, const char* word) {
    GameRecord& game = ctx.game;
    const int32_t before = game.move_count;
    if (strcmp(word, "-") == 0) {
        if (before == 0) return;
        take_back_move(ctx);
        check(game.move_count == before - 1, "take-back did not remove one move");
        check(game.full_keys[game.move_count] == played_from[game.move_count] &&
                  full_key(ctx, ctx.ply[0]) == played_from[game.move_count],
              "take-back gives another position");
        return;
    }
    played_from[before] = game.full_keys[before];
    if (play_move_text(ctx, word) == 1) {
        check(game.move_count == before + 1, "coordinate move not recorded");
        char text[MOVE_TEXT_SIZE];
        move_to_text(game.moves[before], text);
        // A promotion letter may be upper case, and xboard's m for the
        // one-step piece reads as n.
        const size_t n = strlen(word);
        const char letter = n > 4 ? char(tolower(static_cast<unsigned char>(word[4]))) : 0;
        check(strncmp(text, word, 4) == 0 && strlen(text) == n &&
                  (n == 4 || text[4] == letter || (letter == 'm' && text[4] == 'n')),
              "coordinate text played another move");
        return;
    }
    check(game.move_count == before, "refused move changed the game");
    generate_legal_moves(ctx, ctx.ply[0]);
    const Move* m = find_book_move(ctx, word);
    if (!m) return;
    const Move found = *m;
    char san[SAN_TEXT_SIZE];
    move_to_san(ctx, ctx.ply[0], found, san);
    check(strcmp(san, word) == 0, "algebraic text matched a move that is written otherwise");
    char text[MOVE_TEXT_SIZE];
    move_to_text(found, text);
    check(play_move_text(ctx, text) == 1, "move read from algebraic text cannot be played");
    check(fuzz::same_move(game.moves[before], found), "algebraic text played another move");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineContext& ctx = board_context();
    static char text[INPUT_SIZE];
    if (size > INPUT_SIZE - 1) size = INPUT_SIZE - 1;
    memcpy(text, data, size);
    text[size] = 0;

    char* newline = strchr(text, '\n');
    if (newline) *newline = 0;
    char* words = newline ? newline + 1 : text + size;
    if (read_fen(ctx, text) != 1) {
        read_fen(ctx, INITIAL_FEN);
        if (newline) *newline = '\n';
        words = text;
    }
    for (char* p = words; *p;) {
        while (is_separator(*p)) p++;
        if (!*p) break;
        char* word = p;
        while (*p && !is_separator(*p)) p++;
        if (*p) *p++ = 0;
        play_word(ctx, word);
    }
    return 0;
}
