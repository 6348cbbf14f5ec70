// Front end: state, output routines and word splitting.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>

constexpr int32_t INPUT_LINE_SIZE = 1024;
constexpr int32_t MAX_WORDS = 256;
constexpr int32_t OUTPUT_LINE_SIZE = 1024;
constexpr int32_t COMMENT_SIZE = 256;

inline constexpr const char* ENGINE_NAME = "TavrinKM, Release 02 QX";

struct EditSquare {
    uint8_t kind;  // 0..5 as in "PNBRQK", 6 empty
    uint8_t owner; // 0 white, 1 black, 2 none
};

struct FrontEndState {
    int32_t mode; // 1 play, 0 analysis
    int32_t force_mode;
    int32_t engine_started;
    int32_t own_clock;
    int32_t opponent_clock;
    std::atomic<int32_t> protocol_version; // read by the engine thread
    std::atomic<int32_t> side_to_move;     // flipped by the engine thread too
    // 1 once the GUI has sent "variant knightmate": xboard writes the
    // one-step piece as M, so promotions to it go out with the letter m.
    std::atomic<int32_t> knightmate_letters;
    int32_t edit_mode;
    int32_t edit_colour;
    EditSquare edit_board[64];
};

extern FrontEndState front_end;

void send_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void send_comment(const char* format, ...) __attribute__((format(printf, 1, 2)));
void send_error(const char* kind, const char* text);
[[noreturn]] void assert_failed(const char* module, int line);
// Splits text in place at blanks; fills words with at most MAX_WORDS pointers
// (the words after the first MAX_WORDS are dropped) and returns their number.
int split_words(char* text, char** words);
void play_user_move(char** words, int count);
// Copies coordinate move text into out (size bytes) for a line to the GUI,
// with the promotion letter m for the one-step piece while
// knightmate_letters is set.
void gui_move_text(const char* move_text, char* out, size_t size);
// Starts the engine thread unless it runs already; 0 when it cannot be started.
int ensure_engine();
// A command word as a 32-bit signed decimal number: leading blanks and one
// sign, digits up to the first non-digit, 0 without digits; values beyond
// 32 bits saturate.
int32_t read_number(const char* text);

// The start values of the front end's state.
void init_front_end();
// Reads and carries out lines until the end of input or a handler ends it.
void input_loop(FILE* in);
// The program's entry: banner, input loop; returns the exit status (1).
int front_end_main(int argc, char** argv);
