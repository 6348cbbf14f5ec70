// Command words: splitting a line into words and reading a word as a number.
#pragma once

#include <cstdint>
#include <string_view>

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
// Whether a and b are the same word, letters compared in any case.
bool same_word_any_case(std::string_view a, std::string_view b);
// A check's value: 1 for true, 0 for false, -1 for anything else. The
// protocols' grammars differ: with digits, 1 and 0 are taken too; with
// any_case, the words are read in any case.
int32_t read_check(std::string_view text, bool digits, bool any_case);
