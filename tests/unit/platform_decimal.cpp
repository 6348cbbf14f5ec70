// The decimal-digit reader under every number grammar: where it stops and
// how a value past its limit stops growing.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/decimal.h"

namespace {

TEST(ReadDecimal, DigitsLimitAndEnd) {
    struct Case {
        const char* text;
        int64_t limit;
        int64_t value;
        int read; // characters passed over
    };
    const Case cases[] = {
        {"", 100, 0, 0},
        {"x12", 100, 0, 0},
        {"-12", 100, 0, 0}, // signs belong to the grammars
        {" 12", 100, 0, 0}, // and so do blanks
        {"0", 100, 0, 1},
        {"007:30", 100, 7, 3},
        {"12.5", 100, 12, 2},
        {"99", 100, 99, 2},
        {"100", 100, 100, 3},
        {"123456", 100, 123, 6}, // stops growing once at the limit, reads on
        {"2147483647", INT32_MAX, INT32_MAX, 10},
        {"2147483648", INT32_MAX, 2147483648, 10},
        {"99999999999999999999999999", int64_t(INT32_MAX) + 1, 9999999999, 26},
    };
    for (const Case& c : cases) {
        int64_t value = -1;
        const char* end = read_decimal(c.text, c.limit, value);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(end - c.text, c.read) << c.text;
    }
    static_assert([] {
        int64_t v = 0;
        return *read_decimal("42!", 100, v) == '!' && v == 42;
    }());
}

} // namespace
