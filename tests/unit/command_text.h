// Engine command records as short lines, for tables of cases: text_of
// writes a record as a line ("level 40 300000 0", "think 2000 2000 0 e2e4"),
// command_of reads such a line back into a record.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/command.h"
#include "io/words.h"

namespace command_text {

// Both directions rest on one table that pairs a command's kind with its word. Ponder and post are
// settled before the table is searched, because number[0] decides which of their two words is
// used. text_of then appends the fields that matter for the kind; command_of splits a copy of the
// line, finds the kind, reads up to three numbers and lets a per-kind switch fill or replace
// fields. A command with parameters therefore needs a table row and matching cases in both
// switches, with the words in the same order.
struct Name {
    Command kind;
    const char* word;
};

// PONDER and POST are written by their value: ponder/noponder, post/nopost.
inline constexpr Name names[] = {
    {Command::NEW_GAME, "newgame"},
    {Command::SET_POSITION, "setboard"},
    {Command::PLAY_MOVE, "move"},
    {Command::UNDO, "undo"},
    {Command::REMOVE, "remove"},
    {Command::THINK, "think"},
    {Command::ANALYSE, "analyze"},
    {Command::GO, "go"},
    {Command::ABORT, "abort"},
    {Command::STOP, "stop"},
    {Command::PONDER_HIT, "ponderhit"},
    {Command::MOVE_NOW, "movenow"},
    {Command::LEVEL, "level"},
    {Command::FIXED_TIME, "st"},
    {Command::DEPTH_LIMIT, "sd"},
    {Command::DRAW_OFFER, "draw"},
    {Command::MEMORY, "memory"},
    {Command::CORES, "cores"},
    {Command::OPTION, "option"},
    {Command::EXCLUDE, "exclude"},
    {Command::INCLUDE, "include"},
    {Command::PING, "ping"},
    {Command::HINT, "hint"},
    {Command::BOOK_MOVES, "bk"},
    {Command::STATUS, "status"},
    {Command::READY, "ready"},
    {Command::REMARK, "remark"},
};

inline std::string text_of(const EngineCommand& c) {
    if (c.kind == Command::PONDER) return c.number[0] ? "ponder" : "noponder";
    if (c.kind == Command::POST) return c.number[0] ? "post" : "nopost";
    // A kind without a table row is written as "?", so it shows up in a comparison.
    std::string out = "?";
    for (const Name& n : names)
        if (n.kind == c.kind) out = n.word;
    // Appends each part behind a blank; an empty part adds nothing.
    auto add = [&out](const std::string& part) {
        // Skipping empty parts avoids a trailing blank: a think record without a move gives "think
        // 2000 2000 0".
        if (part.empty()) return;
        out += ' ';
        out += part;
    };
    auto number = [&c](int i) { return std::to_string(c.number[i]); };
    switch (c.kind) {
    case Command::SET_POSITION:
        add(c.position.fen);
        break;
    case Command::PLAY_MOVE:
    case Command::ANALYSE:
    case Command::PING:
    case Command::REMARK:
        add(c.text);
        break;
    case Command::THINK:
        add(std::to_string(c.limits.time[0]));
        add(std::to_string(c.limits.time[1]));
        add(c.limits.clock_sent ? "1" : "0");
        add(c.text);
        break;
    case Command::LEVEL:
        add(number(0));
        add(number(1));
        add(number(2));
        break;
    case Command::FIXED_TIME:
    case Command::DEPTH_LIMIT:
    case Command::MEMORY:
    case Command::CORES:
        add(number(0));
        break;
    case Command::OPTION:
        add(number(0));
        add(number(1));
        add(c.text);
        break;
    case Command::EXCLUDE:
    case Command::INCLUDE:
        add(c.text);
        // The flag becomes a trailing word, as in "exclude e2e4 analyze"; command_of sets it again
        // from the word count.
        if (c.number[0]) add("analyze");
        break;
    default:
        break;
    }
    return out;
}

// The words after the command word, joined by single blanks.
inline std::string rest_of(char** words, int count, int from) {
    // Stays empty when from is not below count, so a command without parameters gets an empty
    // text.
    std::string rest;
    for (int i = from; i < count; ++i) {
        if (i > from) rest += ' ';
        rest += words[i];
    }
    return rest;
}

inline EngineCommand command_of(const char* line) {
    // The line is const, so splitting works on a writable copy, cut to COMMAND_TEXT_SIZE - 1
    // characters.
    char copy[COMMAND_TEXT_SIZE];
    std::snprintf(copy, sizeof copy, "%s", line);
    char* words[MAX_WORDS];
    const int count = split_words(copy, words);
    EngineCommand c = make_command(Command::NEW_GAME);
    // An empty line yields the plain NEW_GAME record, as does an unknown word without parameters.
    if (count == 0) return c;
    const std::string word = words[0];
    if (word == "ponder" || word == "noponder")
        return make_command(Command::PONDER, word == "ponder");
    if (word == "post" || word == "nopost") return make_command(Command::POST, word == "post");
    for (const Name& n : names)
        if (word == n.word) c.kind = n.kind;
    // Runs for every kind that gets here, before the switch: "level 40 300000 0" fills number with
    // 40, 300000 and 0, and a shorter line leaves the rest as make_command set them.
    for (int i = 0; i < 3 && i + 1 < count; ++i) c.number[i] = read_number(words[i + 1]);
    switch (c.kind) {
    case Command::SET_POSITION:
        std::snprintf(c.position.fen, sizeof c.position.fen, "%s",
                      rest_of(words, count, 1).c_str());
        // Not part of the text form: a setboard line always reads back with new_game set, and the
        // same goes for own_first in think.
        c.position.new_game = true;
        break;
    case Command::THINK:
        c.limits.own_first = true;
        c.limits.time[0] = read_number(words[1]);
        c.limits.time[1] = read_number(words[2]);
        c.limits.clock_sent = read_number(words[3]) != 0;
        // The move is optional: "think 2000 2000 0" has four words and leaves the text empty, a
        // fifth word is the move.
        std::snprintf(c.text, sizeof c.text, "%s", count > 4 ? words[4] : "");
        break;
    case Command::EXCLUDE:
    case Command::INCLUDE:
        std::snprintf(c.text, sizeof c.text, "%s", words[1]);
        // Replaces what the number loop read from the move text; any third word sets the flag, not
        // just "analyze".
        c.number[0] = count > 2;
        break;
    case Command::OPTION:
        // Words 1 and 2 are already in number[0] and number[1], so the text starts at word 3 and
        // may hold blanks.
        std::snprintf(c.text, sizeof c.text, "%s", rest_of(words, count, 3).c_str());
        break;
    case Command::PLAY_MOVE:
    case Command::ANALYSE:
    case Command::PING:
    case Command::REMARK:
        std::snprintf(c.text, sizeof c.text, "%s", rest_of(words, count, 1).c_str());
        break;
    default:
        break;
    }
    return c;
}

} // namespace command_text
