// Feeds lines to the front end's input loop, with the stand-in engine side
// already started, and collects what it posted and printed. The lines are read
// from memory through fmemopen, so the tests that use this are POSIX only.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "engine_standin.h"
#include "winboard/winboard.h"

namespace standin {

using Lines = std::vector<std::string>;

struct Outcome {
    Lines posted;
    Lines printed;
};

inline Outcome run_input(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    FILE* in = fmemopen(text.data(), text.size(), "r");
    CapturedOutput out;
    input_loop(in);
    fclose(in);
    sync();
    return {take_log(), out.lines()};
}

} // namespace standin
