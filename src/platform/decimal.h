// Decimal digits: the one reader under every number grammar of the engine
// (command words, FEN counters, flags, the settings file, book move
// numbers). Each grammar keeps its own rules around it: blanks, a sign, its
// limit and what may follow the digits.
#pragma once

#include <cstdint>

// Reads the decimal digits at text into value; once value reaches limit it
// stops growing, while the rest of the digits are still passed over, so
// that a caller clamps to the limit or looks at what follows them. Returns
// the first character after the digits: text itself, with value 0, when
// there are none. limit must stay below INT64_MAX / 10.
constexpr const char* read_decimal(const char* text, int64_t limit, int64_t& value) {
    value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        if (value < limit) value = value * 10 + (*text - '0');
    return text;
}

// v brought into the 32-bit signed range.
constexpr int32_t clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}
