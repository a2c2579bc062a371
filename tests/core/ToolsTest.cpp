/*
 * Checks number tests, number formatting, threshold codes, contour-like intervals and byte dumps,
 * all through static functions of Tools. The value functions run over tables of inputs and
 * expected results. The dump functions write to stdout, so a helper captures their output as a
 * string for comparison.
 */
#include "core/Tools.h"

#include "core/Const.h"
#include "core/String.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::String;
using VYK::Tools;

namespace {

// The dump comes in as a function because it has to run between the start and the end of the
// capture.
std::string captured(std::function<void()> const& dump) {
    testing::internal::CaptureStdout();
    dump();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

} // namespace

// Only the start of the text has to be a number, so 1x passes. A minus may lead, a plus or a blank
// may not, and at least one digit is needed.
TEST(Tools, NumberTests) {
    struct Case {
        char const* s;
        bool isInt;
        bool isFloat;
    } cases[] = {
        {"12", true, true},   {"-1", true, true},    {"1x", true, true},  {".5", false, true},
        {"-.5", false, true}, {"-", false, false},   {".", false, false}, {"-.", false, false},
        {"+1", false, false}, {" 1", false, false},  {"", false, false},  {nullptr, false, false},
        {"x1", false, false}, {"--1", false, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Tools::isInt(c.s), c.isInt) << (c.s ? c.s : "null");
        EXPECT_EQ(Tools::isFloat(c.s), c.isFloat) << (c.s ? c.s : "null");
    }
}

TEST(Tools, ToStringFiveSignificantDigits) {
    // Plain notation rounds to five significant digits and drops trailing zeros, so 3.14159 gives
    // 3.1416. Whole digits are not cut: 123456 stays as it is, while 1234567 goes over to exponent
    // form.
    struct Case {
        float v;
        char const* want;
    } cases[] = {
        {0.0f, "0"},
        {1.5f, "1.5"},
        {100.0f, "100"},
        {0.05f, "0.05"},
        {12.5f, "12.5"},
        {-2.25f, "-2.25"},
        {3.14159f, "3.1416"},
        {123456.0f, "123456"},
        {1234567.0f, "1.234567e+06"},
        {1e-7f, "1.000000e-07"},
        {-9999.0f, "-9999"},
    };
    for (auto const& c : cases) {
        String out(2); // grows to the text, whatever room it had
        EXPECT_EQ(Tools::toString(c.v, out), 1);
        EXPECT_STREQ(out.get(), c.want) << c.v;
    }
}

TEST(Tools, ToStringSignificantDigits) {
    // Zeros after the point do not count as significant, so 0.012345 with n = 2 gives 0.012. In
    // exponent form n counts all digits of the mantissa: 3 gives 1.23e+06.
    struct Case {
        float v;
        int n;
        char const* want;
    } cases[] = {
        {1.5f, 3, "1.5"}, {100.0f, 3, "100"},          {0.012345f, 2, "0.012"},
        {0.5f, 1, "0.5"}, {1234567.0f, 3, "1.23e+06"}, {2.0f / 3.0f, 4, "0.6667"},
        {0.0f, 4, "0"},
    };
    for (auto const& c : cases) {
        String out;
        Tools::toString(c.v, c.n, out);
        EXPECT_STREQ(out.get(), c.want) << c.v << " n=" << c.n;
    }
}

TEST(Tools, ToIntCodes) {
    // The last two digits of a code are the first two significant digits of the value, and the
    // hundreds digit is its power of ten, with 9 for -1 and 8 for -2. So 250 = 2.5 x 10^2 gives
    // 225, and 0.025 = 2.5 x 10^-2 gives 825. Further digits are dropped, 1234 giving 312, and a
    // minus carries over to the code.
    struct Case {
        float v;
        int want;
    } cases[] = {
        {0.0f, 0},
        {5.0f, 50},
        {1.0f, 10},
        {25.0f, 125},
        {250.0f, 225},
        {-25.0f, -125},
        {10.0f, 110},
        {99.0f, 199},
        {1234.0f, 312},
        {0.5f, 950},
        {0.25f, 925},
        {0.025f, 825},
        // Decimal thresholds that a float holds a hair low still code as written.
        {0.7f, 970},
        {0.9f, 990},
        {0.01f, 810},
        {0.1f, 910},
        {0.3f, 930},
    };
    for (auto const& c : cases)
        EXPECT_EQ(Tools::toInt(c.v), c.want) << c.v;
    // Different thresholds below 1 get different codes.
    EXPECT_NE(Tools::toInt(0.1f), Tools::toInt(0.2f));
}

TEST(Tools, CalcInterval) {
    // The range is divided by n and rounded up to a round step: 1/3 gives 0.4 and 7/2 gives 4,
    // while 10 and 250 stay. An empty range or n = 0 gives 1, and a max below min gives -1.
    struct Case {
        float max;
        float min;
        int n;
        float want;
    } cases[] = {
        {100, 0, 10, 10},
        {2500, 0, 10, 250},
        {1, 0, 3, 0.4f},
        {5, 5, 10, 1},
        {7, 0, 2, 4},
        {1, 0, 0, 1},
        {0.3f, 0, 1, 0.3f},
        {0.05f, 0, 1, 0.05f},
        {0.0123f, 0, 1, 0.02f},
        {0.00012f, 0, 1, 0.0002f},
        {0.00001f, 0, 1, 0.00001f},
        {0, 10, 10, -1},
    };
    for (auto const& c : cases)
        EXPECT_FLOAT_EQ(Tools::calcInterval(c.max, c.min, c.n), c.want)
            << c.max << " " << c.min << " " << c.n;
}

TEST(Tools, Dumps) {
    unsigned char bytes[20];
    for (int i = 0; i < 20; i++)
        bytes[i] = static_cast<unsigned char>('A' + i);
    bytes[1] = 0;
    bytes[17] = 0x7f;
    // A line shows 16 bytes, with a bar after the eighth and ~ in the text column for 00 and 7F.
    // The second line has 4 bytes, so 12 groups of three blanks keep its text column in place.
    std::string want =
        std::string("       0: 41 00 43 44 45 46 47 48|49 4A 4B 4C 4D 4E 4F 50 A~CDEFGHIJKLMNOP\n") +
        "      16: 51 7F 53 54 " + std::string(12 * 3, ' ') + "Q~ST\n"; // 12 blank groups
    EXPECT_EQ(captured([&] { Tools::dumpHex(bytes, 20); }), want);
    EXPECT_EQ(captured([&] { Tools::dumpHex(bytes, 0); }), "");

    unsigned char const text[] = {'a', '\n', 0x01, 'b', 0xff, '\r'};
    // printClean keeps the newline and drops the other control bytes and FF. printControl shows
    // them as bracketed hex, and still breaks the line after [0A].
    EXPECT_EQ(captured([&] { Tools::printClean(text, 6); }), "a\nb");
    EXPECT_EQ(captured([&] { Tools::printControl(text, 6); }), "a[0A]\n[01]b[FF][0D]");

    // A dump larger than one piece of output arrives whole.
    std::string big(200000, 'x');
    std::string out = captured([&] {
        Tools::printClean(reinterpret_cast<unsigned char const*>(big.data()), static_cast<int>(big.size()));
    });
    EXPECT_EQ(out, big);
}

// Both arguments are literals, so the returned 1 is all there is to check.
TEST(Tools, SwapDoesNothing) { EXPECT_EQ(Tools::swap(1.0f, 2.0f), 1); }
