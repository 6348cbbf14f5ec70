// Book file text: lines, tokens, move numbers and move matching.
#include "book/book_text.h"

#include <cstring>

#include "board/notation.h"
#include "board/state.h"
#include "platform/decimal.h"

bool read_book_line(FILE* file, char* line) {
    if (!fgets(line, BOOK_LINE_SIZE + 1, file)) return false;
    size_t n = strlen(line);
    // A line cut at BOOK_LINE_SIZE characters has no newline, so nothing is removed and its
    // remainder arrives as the next line. A carriage return goes only when a newline followed it.
    if (n > 0 && line[n - 1] == '\n') {
        line[--n] = 0;
        if (n > 0 && line[n - 1] == '\r') line[--n] = 0;
    }
    return true;
}

void skip_byte_order_mark(char* line) {
    // The count includes the terminator, so the shifted text stays a valid string.
    if (memcmp(line, "\xEF\xBB\xBF", 3) == 0) memmove(line, line + 3, strlen(line + 3) + 1);
}

bool is_book_comment(const char* line) {
    return line[0] == 0 || line[0] == '#' || line[0] == '*' || line[0] == '/' || line[0] == ';';
}

void split_book_line(char* line, BookTokens& tokens) {
    tokens.count = 0;
    char* p = line;
    // One-character tokens with single blanks give 256 tokens in 511 characters, exactly
    // BOOK_MAX_TOKENS, so a full line still fits.
    while (tokens.count < BOOK_MAX_TOKENS) {
        while (*p == ' ' || *p == '\t') p++;
        if (*p == 0) break;
        tokens.text[tokens.count++] = p;
        if (*p == '(') break; // the comment keeps its blanks
        while (*p != 0 && *p != ' ' && *p != '\t') p++;
        if (*p == 0) break;
        *p++ = 0;
    }
}

char* move_after_number(char* token) {
    char* p = token;
    while (*p >= '0' && *p <= '9') p++;
    // A bare "13." gets past this test but has no letter after the dots, so it also ends as null.
    if (p == token || *p != '.') return nullptr;
    while (*p == '.') p++;
    const bool letter = (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z');
    return letter ? p : nullptr;
}

int32_t book_line_start(BookTokens& tokens, int32_t& start) {
    start = 0;
    if (tokens.count == 0) return 0;
    char* first = tokens.text[0];
    if (first[0] < '0' || first[0] > '9') return 0;
    // Numbers past any line's length only need to stay past it.
    int64_t number = 0;
    const char* p = read_decimal(first, 100000, number);
    bool black = p[0] == '.' && p[1] == '.';
    // Plies count from 0: "12." gives 2 * 12 - 2 = 22 and "12..." gives 23. "0." gives -2, which
    // the loader rejects as a negative start.
    start = int32_t(2 * number - (black ? 1 : 2));
    if (char* move = move_after_number(first)) {
        tokens.text[0] = move;
        return 0;
    }
    int32_t next = 1;
    // For "12. ..." the separate dots turn ply 22 into 23. The parity test keeps a number that
    // already meant Black from being advanced twice.
    if ((start & 1) == 0 && next < tokens.count && strcmp(tokens.text[next], "...") == 0) {
        start++;
        next++;
    }
    return next;
}

namespace {

// Whether the algebraic text of m could be the token, judged from the
// piece letter (or pawn file), the target square and the promotion alone:
// write_san always writes these, so a move failing here cannot match.
bool may_match(const BoardState& ctx, const Move& m, const char* token, size_t length) {
    if (m.flags & FLAG_CASTLING) return token[0] == 'O';
    while (length > 0 && (token[length - 1] == '+' || token[length - 1] == '#')) length--;
    int32_t promotion = m.flags & FLAG_PROMOTION_MASK;
    if (promotion != 0) {
        if (length < 2 || token[length - 2] != '=' || token[length - 1] != "PNBRQK"[promotion])
            return false;
        length -= 2;
    }
    // A square holds its file in the low four bits and its rank above them: 37 is file 5 and rank
    // 2, "f3".
    if (length < 2 || token[length - 2] != 'a' + (m.to & 15) ||
        token[length - 1] != '1' + (m.to >> 4))
        return false;
    const Piece* piece = ctx.board[m.from].piece;
    if (!piece) return false;
    char lead = piece->type == PAWN ? char('a' + (m.from & 15)) : "PNBRQK"[piece->type];
    return token[0] == lead;
}

} // namespace

const Move* find_book_move(BoardState& ctx, const char* token) {
    size_t length = strlen(token);
    if (length == 0 || length >= size_t(SAN_TEXT_SIZE)) return nullptr;
    Position& p = ctx.ply[0];
    // The next ply's list begins where this one ends. The result points into that list, so the
    // loader copies the move before playing it.
    for (const Move* m = p.moves; m < ctx.ply[1].moves; m++) {
        if (!may_match(ctx, *m, token, length)) continue;
        char text[SAN_TEXT_SIZE];
        move_to_san(ctx, p, *m, text);
        if (strcmp(text, token) == 0) return m;
    }
    return nullptr;
}
