// The flags the front end and the engine thread share: the protocol
// version, the side to move and the GUI's letter for the one-step piece,
// and move text written in that letter.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

struct SharedFlags {
    std::atomic<int32_t> protocol_version; // read by the engine thread
    std::atomic<int32_t> side_to_move;     // flipped by the engine thread too
    // 1 once the GUI has sent "variant knightmate": xboard writes the
    // one-step piece as M, so promotions to it go out with the letter m.
    std::atomic<int32_t> knightmate_letters;
};

// Set by the front end in charge, read by both threads.
extern SharedFlags shared_flags;

// Copies coordinate move text into out (size bytes) for a line to the GUI,
// with the promotion letter m for the one-step piece while
// knightmate_letters is set.
void gui_move_text(const char* move_text, char* out, size_t size);
// Copies algebraic text (moves, variations, book lists) into out (size
// bytes) for a line to the GUI: while knightmate_letters is set, the
// one-step piece's letter N is written M, as xboard writes it.
void gui_san_text(const char* san_text, char* out, size_t size);
