// book_lines: turns opening lines in coordinate moves into book lines in
// this engine's algebraic text.
//
// Input (standard input): one line per opening line, moves in coordinate
// text from the initial position separated by blanks, e.g. "e2e4 d7d5?".
// A move followed by "?" is written as a bad move. A promotion to the
// one-step piece may be written with 'm' as well as 'n'.
//
// Output (standard output): one book line per input line. A line that
// shares its first moves with the line before it starts with a move number
// at the first new move ("7. ..." for Black), indented by two blanks per
// shared move, so the book loads as a tree without repeating the shared
// moves. Exit status 1 when a move is not legal in this engine.
#include <cstdio>
#include <cstring>

#include "board/game.h"
#include "board/letters.h"
#include "board/movegen.h"
#include "board/notation.h"
#include "board/position.h"
#include "board/state.h"
#include "book/book_layout.h"

namespace {

constexpr int32_t LINE_SIZE = 8192;

struct Line {
    char moves[MAX_PLY][MOVE_TEXT_SIZE];
    bool bad[MAX_PLY];
    int32_t length;
};

Line previous, current;
BookLayoutLine out;

bool parse(char* text, Line& line) {
    line.length = 0;
    for (char* word = strtok(text, " \t\r\n"); word; word = strtok(nullptr, " \t\r\n")) {
        if (line.length == MAX_PLY) return false;
        size_t n = strlen(word);
        bool bad = n > 0 && word[n - 1] == '?';
        if (bad) word[--n] = 0;
        if (n < 4 || n > 5) return false;
        if (n == 5 && read_piece_letter(word[4]) == 'n') word[4] = 'n';
        memcpy(line.moves[line.length], word, n + 1);
        line.bad[line.length] = bad;
        line.length++;
    }
    return true;
}

} // namespace

int main() {
    // A board of the tool's own, off the stack; it lives until the tool ends.
    BoardState& ctx = *new BoardState();
    static char input[LINE_SIZE];
    int32_t line_number = 0;
    previous.length = 0;
    while (fgets(input, sizeof input, stdin)) {
        line_number++;
        if (!parse(input, current)) {
            fprintf(stderr, "line %d: bad move list\n", line_number);
            return 1;
        }
        if (current.length == 0) continue;
        int32_t shared = 0;
        while (shared < current.length && shared < previous.length &&
               strcmp(current.moves[shared], previous.moves[shared]) == 0)
            shared++;
        if (shared == current.length) continue; // nothing new in this line

        read_fen(ctx, INITIAL_FEN);
        start_layout_line(out);
        for (int32_t ply = 0; ply < current.length; ply++) {
            const char* text = current.moves[ply];
            if (ply < shared) {
                add_compact_move(out, ply, "", false, true);
            } else {
                generate_legal_moves(ctx, ctx.ply[0]);
                const Move* found = nullptr;
                for (const Move* m = ctx.ply[0].moves; m < ctx.ply[1].moves; m++) {
                    char t[MOVE_TEXT_SIZE];
                    move_to_text(*m, t);
                    if (strcmp(t, text) == 0) {
                        found = m;
                        break;
                    }
                }
                if (!found) {
                    fprintf(stderr, "line %d: %s is not a legal move at ply %d\n", line_number,
                            text, ply);
                    return 1;
                }
                char san[SAN_TEXT_SIZE];
                move_to_san(ctx, ctx.ply[0], *found, san);
                add_compact_move(out, ply, san, current.bad[ply], false);
            }
            if (!play_move_text(ctx, text)) {
                fprintf(stderr, "line %d: %s could not be played\n", line_number, text);
                return 1;
            }
        }
        // The layout ends every move with a blank; a book file needs none.
        if (out.length > 0 && out.text[out.length - 1] == ' ') out.text[--out.length] = 0;
        printf("%s\n", out.text);
        previous = current;
    }
    return 0;
}
