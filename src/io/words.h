// Command words: splitting a line into words and reading a word as a number.
#pragma once

#include <cstdint>

constexpr int32_t MAX_WORDS = 256;

// Splits text in place at blanks; fills words with at most MAX_WORDS pointers
// (the words after the first MAX_WORDS are dropped) and returns their number.
int split_words(char* text, char** words);
// A command word as a 32-bit signed decimal number: leading blanks and one
// sign, digits up to the first non-digit, 0 without digits; values beyond
// 32 bits saturate.
int32_t read_number(const char* text);
// A command word as a decimal number of seconds ("2", "0.5", "2.25", one sign
// allowed) in milliseconds: digits past the third decimal are dropped, values
// beyond 32 bits saturate. False, with ms unchanged, for any other word.
bool read_seconds(const char* text, int32_t& ms);
