// Reading piece letters. xboard's Knightmate writes the one-step piece as M
// (m for Black and in promotions); this engine's letter for it is N (n).
// Every reader (positions, move text, edit mode) takes both.
#pragma once

// The letter in this engine's set: M and m become N and n, any other
// character stays as it is.
constexpr char read_piece_letter(char ch) {
    return ch == 'M' ? 'N' : ch == 'm' ? 'n' : ch;
}
