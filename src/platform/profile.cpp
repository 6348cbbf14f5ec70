// Private-profile (INI) reader in portable C++.
//
// The file is read line by line: "[name]" opens a section, "key=value"
// gives a value, lines whose first non-blank character is ';' are
// comments, and anything else is ignored. Section and key names compare
// without regard to case; blanks around names and values are dropped,
// and one pair of matching quotes around a value is removed. The first
// matching key of a matching section wins.
#include "platform/profile.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/decimal.h"

namespace {

constexpr size_t PROFILE_LINE_SIZE = 1024;

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Cuts blanks from both ends of [begin, end) and returns the new begin; end moves too.
char* trim(char* begin, char*& end) {
    while (begin < end && is_blank(*begin)) ++begin;
    while (end > begin && is_blank(end[-1])) --end;
    *end = '\0';
    return begin;
}

bool same_name(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

// Reads one line into buffer; a longer line is cut and its rest skipped.
bool read_line(FILE* file, char* buffer, size_t size) {
    if (!std::fgets(buffer, static_cast<int>(size), file)) return false;
    if (!std::strchr(buffer, '\n')) {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    return true;
}

// Finds the value of key in section; copies it into out (cut to size) and
// returns true, or returns false when the file, section or key is missing.
bool find_value(const char* section, const char* key, char* out, size_t size, const char* path) {
    if (!path || !section || !key) return false;
    FILE* file = std::fopen(path, "r");
    if (!file) return false;
    char line[PROFILE_LINE_SIZE];
    bool in_section = false;
    bool first_line = true;
    bool found = false;
    while (!found && read_line(file, line, sizeof line)) {
        char* begin = line;
        if (first_line && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3; // UTF-8 mark
        first_line = false;
        char* end = begin + std::strlen(begin);
        begin = trim(begin, end);
        if (*begin == '\0' || *begin == ';') continue;
        if (*begin == '[') {
            char* name_end = std::strchr(begin + 1, ']');
            if (!name_end) name_end = end;
            char* name = trim(begin + 1, name_end);
            in_section = same_name(name, section);
            continue;
        }
        if (!in_section) continue;
        char* equals = std::strchr(begin, '=');
        if (!equals) continue;
        char* name_end = equals;
        char* name = trim(begin, name_end);
        if (!same_name(name, key)) continue;
        char* value_end = end;
        char* value = trim(equals + 1, value_end);
        size_t length = static_cast<size_t>(value_end - value);
        if (length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0]) {
            ++value;
            length -= 2;
        }
        if (size > 0) {
            if (length > size - 1) length = size - 1;
            std::memcpy(out, value, length);
            out[length] = '\0';
        }
        found = true;
    }
    std::fclose(file);
    return found;
}

} // namespace

void profile_string(const char* section, const char* key, const char* def, char* out, size_t size,
                    const char* path) {
    if (size == 0) return;
    if (!find_value(section, key, out, size, path)) std::snprintf(out, size, "%s", def ? def : "");
}

int32_t profile_int(const char* section, const char* key, int32_t def, const char* path) {
    char text[PROFILE_LINE_SIZE];
    if (!find_value(section, key, text, sizeof text, path) || text[0] == '\0') return def;
    // Leading digits with an optional sign; no digits read as 0. Values
    // beyond 32 bits stop at the nearest limit.
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    constexpr int64_t most = int64_t(INT32_MAX) + 1;
    int64_t value = 0;
    read_decimal(p, most, value);
    if (value > most) value = most;
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}
