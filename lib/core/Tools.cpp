#include "core/Tools.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

namespace {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool printable(unsigned char c) { return c >= 32 && c <= 126; }

// Collects dump text and hands it to Vyk::print in pieces, so a dump of a whole file neither
// holds all of it in memory nor prints it a byte at a time.
class DumpOut {
public:
    ~DumpOut() { flush(); }
    void put(char c) {
        text.push_back(c);
        if (text.size() >= LIMIT)
            flush();
    }
    void put(char const* s) {
        text.append(s);
        if (text.size() >= LIMIT)
            flush();
    }
    template <typename... Args> void format(char const* fmt, Args... args) {
        char buf[32];
        std::snprintf(buf, sizeof buf, fmt, args...);
        put(buf);
    }
    void flush() {
        if (!text.empty())
            Vyk::print(text.c_str());
        text.clear();
    }

private:
    static constexpr size_t LIMIT = 64 * 1024;
    std::string text;
};

// Drops the trailing zeros of the decimals of a "%f" text, and the point when none are left.
void dropTrailingZeros(char* s) {
    if (!std::strchr(s, '.'))
        return;
    size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == '0')
        n--;
    if (n > 0 && s[n - 1] == '.')
        n--;
    s[n] = 0;
}

// Writes v with the given decimals as "%.*f" without trailing zeros, or as "%.*e" when the
// decimal exponent e is beyond +-5; precision below 0 means the C library default.
int formatNumber(float v, int e, int fixedDecimals, int expDecimals, String& out) {
    char buf[128];
    if (e > 5 || e < -5) {
        if (expDecimals < 0)
            std::snprintf(buf, sizeof buf, "%e", static_cast<double>(v));
        else
            std::snprintf(buf, sizeof buf, "%.*e", expDecimals, static_cast<double>(v));
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", fixedDecimals < 0 ? 0 : fixedDecimals, static_cast<double>(v));
        dropTrailingZeros(buf);
    }
    return out.copy(buf);
}

// 10^k exactly for the small k used here (pow() is not exact on every library).
double power10(int k) {
    double p = 1.0;
    for (int i = 0; i < k; i++)
        p *= 10.0;
    return p;
}

// Float inputs such as 0.7 or 0.01 lie a hair below their decimal value; without this margin
// their decades and two-digit mantissas truncate one step low (0.01 would code as 799).
constexpr double LOG_MARGIN = 1e-6;
constexpr double MANTISSA_MARGIN = 1e-4;

// The same margin for interval rounding: 0.3 must stay 0.3, not round up to 0.4.
constexpr double ROUND_MARGIN = 1e-4;

} // namespace

bool Tools::isInt(char const* s) {
    if (!s || !*s)
        return false;
    return isDigit(s[0]) || (s[0] == '-' && isDigit(s[1]));
}

bool Tools::isFloat(char const* s) {
    if (!s || !*s)
        return false;
    if (s[0] == '-')
        s++;
    return isDigit(s[0]) || (s[0] == '.' && isDigit(s[1]));
}

int Tools::printClean(unsigned char const* p, int n) {
    if (!p || n <= 0)
        return 0;
    DumpOut out;
    for (int i = 0; i < n; i++)
        if (printable(p[i]) || p[i] == '\n')
            out.put(static_cast<char>(p[i]));
    return 1;
}

int Tools::printControl(unsigned char const* p, int n) {
    if (!p || n <= 0)
        return 0;
    DumpOut out;
    for (int i = 0; i < n; i++) {
        if (printable(p[i]))
            out.put(static_cast<char>(p[i]));
        else if (p[i] == '\n')
            out.put("[0A]\n");
        else
            out.format("[%2.2X]", p[i]);
    }
    return 1;
}

int Tools::dumpHex(unsigned char const* p, int n) {
    if (!p || n <= 0)
        return 0;
    DumpOut out;
    for (int line = 0; line < n; line += 16) {
        int count = n - line < 16 ? n - line : 16;
        out.format("%8d: ", line);
        for (int i = 0; i < 16; i++) {
            if (i < count)
                out.format("%02X%c", p[line + i], i == 7 ? '|' : ' ');
            else
                out.put("   ");
        }
        for (int i = 0; i < count; i++)
            out.put(printable(p[line + i]) ? static_cast<char>(p[line + i]) : '~');
        out.put('\n');
    }
    return 1;
}

int Tools::toString(float v, String& out) {
    if (v == 0.0f)
        return out.copy("0");
    if (!std::isfinite(v))
        return formatNumber(v, 99, 0, -1, out);
    int e = static_cast<int>(std::log10(std::fabs(static_cast<double>(v))) + 0.0001);
    return formatNumber(v, e, 4 - e, -1, out);
}

int Tools::toString(float v, int n, String& out) {
    if (v == 0.0f)
        return out.copy("0");
    if (!std::isfinite(v))
        return formatNumber(v, 99, 0, -1, out);
    // Beyond the digits a float holds the text only grows; the bound keeps it within the buffer.
    if (n < 1)
        n = 1;
    if (n > 40)
        n = 40;
    int e = static_cast<int>(std::ceil(std::log10(std::fabs(static_cast<double>(v))) + 0.0001));
    return formatNumber(v, e, n - e, n - 1, out);
}

float Tools::toFloat(double d) {
    if (d > FLT_MAX)
        return HUGE_VALF;
    if (d < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(d);
}

int Tools::toInt(float v) {
    if (v == 0.0f)
        return 0;
    if (!std::isfinite(v))
        return Const::MISS;
    double a = std::fabs(static_cast<double>(v));
    int e = static_cast<int>(std::log10(a) + LOG_MARGIN + 5.0) - 5;
    double x = e >= 1 ? a / power10(e - 1) : a * power10(1 - e);
    int mantissa = static_cast<int>(x + MANTISSA_MARGIN) % 100;
    int code = e >= 0 ? e : e + 10;
    int result = code * 100 + mantissa;
    return v < 0 ? -result : result;
}

float Tools::calcInterval(float max, float min, int n) {
    if (n < 1)
        n = 1;
    double x = (static_cast<double>(max) - static_cast<double>(min)) / n;
    if (x == 0.0)
        return 1.0f;
    // Whole numbers for x >= 1, else one to four decimals by the decade of x.
    static double const decades[] = {1.0, 0.1, 0.01, 0.001, 0.0001};
    for (int k = 0; k < 5; k++) {
        if (x >= decades[k] && (k == 0 || x < decades[k - 1])) {
            double scale = power10(k);
            return toFloat(std::ceil(x * scale - ROUND_MARGIN) / scale);
        }
    }
    return toFloat(x);
}

int Tools::swap(float, float) { return 1; }

} // namespace VYK
