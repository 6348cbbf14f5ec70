// Reading piece letters. xboard's Knightmate writes the one-step piece as M
// (m for Black and in promotions); this engine's letter for it is N (n).
// Every reader (positions, move text, edit mode) takes both.
#pragma once

// The letter in this engine's set: M and m become N and n, any other
// character stays as it is.
constexpr char read_piece_letter(char ch) {
    return ch == 'M' ? 'N' : ch == 'm' ? 'n' : ch;
}

// The letter of a promotion in move text: this engine's lower-case letter,
// whatever the case written (a7a8Q is a7a8q, e7e8M is e7e8n).
constexpr char read_promotion_letter(char ch) {
    return read_piece_letter(ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch);
}
