// Command words: splitting a line and reading a word as a number.
#include <cctype>
#include <cstdint>

#include "io/words.h"
#include "platform/decimal.h"

int split_words(char* text, char** words) {
    int count = 0;
    char* p = text;
    while (*p && count < MAX_WORDS) {
        while (*p == ' ') ++p;
        // Blanks at the end of the text make no empty word.
        if (!*p) break;
        words[count++] = p;
        while (*p && *p != ' ') ++p;
        // Ends the word in place and steps past its blank; at the end of the text p stays on the
        // terminator, which stops the loop.
        if (*p) *p++ = 0;
    }
    return count;
}

int32_t read_number(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // One past INT32_MAX, so that -2147483648 is read exactly; 64 bits let it be negated without
    // overflow.
    constexpr int64_t most = int64_t(INT32_MAX) + 1; // saturate
    int64_t value = 0;
    read_decimal(text, most, value);
    if (value > most) value = most;
    if (negative) return int32_t(-value);
    return value > INT32_MAX ? INT32_MAX : int32_t(value);
}

bool read_seconds(const char* text, int32_t& ms) {
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Whole seconds past 32 bits of milliseconds saturate below.
    int64_t seconds = 0;
    // The limit is 2147484: from there on, times 1000 exceeds INT32_MAX, so the clamp below still
    // sees the overflow.
    const char* end = read_decimal(text, INT32_MAX / 1000 + 1, seconds);
    // Digits on both sides of the point count, so ".5" and "2." pass but "." does not.
    int digits = int(end - text);
    text = end;
    int64_t value = seconds * 1000; // milliseconds
    if (*text == '.') {
        // The place goes 100, 10, 1, then 0: "2.2567" gives 2000 + 200 + 50 + 6 = 2256.
        int64_t place = 100;
        for (++text; *text >= '0' && *text <= '9'; ++text, ++digits, place /= 10)
            value += (*text - '0') * place;
    }
    if (digits == 0 || *text) return false;
    if (value > INT32_MAX) value = INT32_MAX;
    ms = int32_t(negative ? -value : value);
    return true;
}

bool same_word_any_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is defined only for unsigned char values and EOF, hence the casts of a char that may
    // be negative.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int32_t read_check(std::string_view text, bool digits, bool any_case) {
    auto is = [&](std::string_view word) {
        return any_case ? same_word_any_case(text, word) : text == word;
    };
    if (is("true") || (digits && text == "1")) return 1;
    if (is("false") || (digits && text == "0")) return 0;
    return -1;
}
