// Word splitting, number reading and edit-mode placements.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "winboard/commands.h"
#include "winboard/winboard.h"

namespace {

// Splitting writes terminators into its text, so it works on a copy in a local buffer. The words
// are copied into strings before that buffer goes out of scope.
std::vector<std::string> split(const std::string& text) {
    char buffer[INPUT_LINE_SIZE * 4];
    snprintf(buffer, sizeof buffer, "%s", text.c_str());
    char* words[MAX_WORDS];
    int count = split_words(buffer, words);
    return std::vector<std::string>(words, words + count);
}

using Words = std::vector<std::string>;

// A run of blanks counts as one separator, and blanks at either end add no empty word. A tab or a
// carriage return stays part of its word.
TEST(SplitWords, BlanksSeparateWords) {
    struct Case {
        const char* text;
        Words words;
    } cases[] = {
        {"", {}},
        {"     ", {}},
        {"new", {"new"}},
        {"  new  ", {"new"}},
        {"level 40   5 0", {"level", "40", "5", "0"}},
        {"name  Some  Body ", {"name", "Some", "Body"}},
        {"a\tb c", {"a\tb", "c"}}, // only the blank separates
        {"x\r", {"x\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text), c.words) << '"' << c.text << '"';
}

TEST(SplitWords, KeepsTheFirst256Words) {
    std::string text;
    // Each word is its own index, so the front and back words show which part of the 400 was kept.
    for (int i = 0; i < 400; ++i) text += std::to_string(i) + " ";
    Words got = split(text);
    ASSERT_EQ(got.size(), size_t(MAX_WORDS));
    EXPECT_EQ(got.front(), "0");
    EXPECT_EQ(got.back(), "255"); // terminated, not running into the rest
}

// The words point into the caller's text, which must therefore outlive them. Here "go" starts at
// offset 1 and "now" at offset 5, after two blanks, and the blank behind "go" becomes its
// terminator.
TEST(SplitWords, CutsTheTextInPlace) {
    char text[] = " go  now";
    char* words[MAX_WORDS];
    ASSERT_EQ(split_words(text, words), 2);
    EXPECT_EQ(words[0], text + 1);
    EXPECT_EQ(words[1], text + 5);
    EXPECT_STREQ(words[0], "go");
}

// Numbers in command words, and in book lines, where a token with a non-zero
// value is a move number.
TEST(ReadNumber, SignedDecimalThatSaturates) {
    // Leading blanks are skipped, one sign is taken, and reading stops at the first character that
    // is not a digit. Text without a number there gives 0, so a caller cannot tell "abc" from "0"
    // by the value. "--5" and "- 3" give 0 because no digit follows the first sign directly.
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"  12", 12},
        {"  17", 17},
        {"-5", -5},
        {"-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"0.5", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"--3", 0},
        {"--5", 0},
        {"- 3", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999", INT32_MIN},
        {"13.", 13},
        {"12...", 12},
        {"1.e4", 1},
        {"0-0", 0},
        {"e4", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
}

// Times that GUIs write in seconds, with decimals: milliseconds, or refused.
TEST(ReadSeconds, DecimalSecondsToTheMillisecond) {
    // Unlike read_number, this refuses the text unless all of it is a number, so "5s" and " 1"
    // fail. Digits after the third decimal are dropped, not rounded: "1.23456" gives 1234.
    // "2147484" would be 2147484000 ms, above INT32_MAX, and is held at that limit; the negative
    // limit is -INT32_MAX, not INT32_MIN.
    struct Case {
        const char* text;
        bool read;
        int32_t ms;
    } cases[] = {
        {"0", true, 0},
        {"1", true, 1000},
        {"0.1", true, 100},
        {"0.5", true, 500},
        {"2.25", true, 2250},
        {"0.001", true, 1},
        {"0.0009", true, 0}, // below the millisecond
        {"1.23456", true, 1234},
        {".5", true, 500},
        {"5.", true, 5000},
        {"+3", true, 3000},
        {"-0.5", true, -500},
        {"2147483.647", true, INT32_MAX},
        {"2147484", true, INT32_MAX},
        {"99999999999999999999.5", true, INT32_MAX},
        {"-99999999999999999999", true, -INT32_MAX},
        {"", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"0.5x", false, 0},
        {"5s", false, 0},
        {"1.2.3", false, 0},
        {"0,5", false, 0},
        {"1e3", false, 0},
        {"--1", false, 0},
        {" 1", false, 0},
    };
    for (const Case& c : cases) {
        // No case expects -7, so finding it afterwards shows that refused text left the caller's
        // value untouched.
        int32_t ms = -7;
        EXPECT_EQ(read_seconds(c.text, ms), c.read) << '"' << c.text << '"';
        EXPECT_EQ(ms, c.read ? c.ms : -7) << '"' << c.text << '"';
    }
}

// The two protocols' checks: xboard's 0, 1, true and false as written,
// UCI's true and false in any case.
TEST(ReadCheck, EachProtocolsWords) {
    // The two columns are the results for the two flag settings used below, and -1 means the word
    // is refused. "TRUE" is refused by the first and gives 1 by the second, while "1" does the
    // opposite.
    struct Case {
        const char* text;
        int32_t digits_exact, words_any_case;
    } cases[] = {
        {"1", 1, -1},    {"0", 0, -1},      {"true", 1, 1},  {"false", 0, 0},
        {"TRUE", -1, 1}, {"False", -1, 0},  {"yes", -1, -1}, {"", -1, -1},
        {"10", -1, -1},  {"true ", -1, -1}, {"tru", -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_check(c.text, true, false), c.digits_exact) << c.text;
        EXPECT_EQ(read_check(c.text, false, true), c.words_any_case) << c.text;
    }
}

TEST(PlaceEditPiece, OnlyExactPlacementWords) {
    // {6, 2} stands for an empty square, so a piece found later can only come from a word accepted
    // below. The edit colour 1 becomes the owner of those pieces.
    for (EditSquare& cell : front_end.edit_board) cell = {6, 2};
    front_end.edit_colour = 1;
    // An accepted word has exactly three characters: a capital piece letter or a small x, a file
    // from a to h and a rank from 1 to 8. "Ke9" fails on the rank, "Ki1" on the file and "Ke11" on
    // its length.
    struct Case {
        const char* word;
        int accepted;
    } cases[] = {
        {"Qd1", 1}, {"Ph8", 1}, {"xa1", 1},  {"pe2", 0}, {"Ke9", 0}, {"Ki1", 0},
        {"K1e", 0}, {"Ke", 0},  {"Ke11", 0}, {"Xe1", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        char word[16];
        snprintf(word, sizeof word, "%s", c.word);
        char* words[] = {word};
        EXPECT_EQ(place_edit_piece(words, 1), c.accepted) << c.word;
    }
    // The index is the rank times 8 plus the file, both from 0: d1 is 0 * 8 + 3 = 3 and h8 is 7 *
    // 8 + 7 = 63.
    EXPECT_EQ(front_end.edit_board[3].kind, 4); // d1: queen
    EXPECT_EQ(front_end.edit_board[3].owner, 1);
    EXPECT_EQ(front_end.edit_board[63].kind, 0); // h8: pawn
    EXPECT_EQ(front_end.edit_board[0].kind, 6);  // a1 emptied

    // The first word alone would be a valid placement; the second word makes the whole line
    // refused.
    char a[] = "Ke1", b[] = "more";
    char* two[] = {a, b};
    EXPECT_EQ(place_edit_piece(two, 2), 0);
}

} // namespace
