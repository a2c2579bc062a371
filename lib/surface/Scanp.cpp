#include "surface/Scanp.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>

namespace VYK {

namespace {

constexpr int NO_WIDTH = 999;
// Width digits are clamped while they are read so that a garbled pattern cannot overflow.
constexpr int WIDTH_CAP = 100000;
constexpr int FIELD_MAX = Scanp::FIELD_SIZE - 1;

// Blanks of the pattern and of the w conversion: vertical tab and form feed do not occur
// between the groups of a report.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// White space as the C locale classifies it, for D, F and s.
inline bool isSpace(char c) { return isBlank(c) || c == '\v' || c == '\f'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One parsed directive of a pattern.
struct Directive {
    bool store = true;
    bool optional = false; // '<' without a width on an alternative group
    bool exact = false;
    int width = NO_WIDTH;
    bool hasMiss = false;
    char const* miss = nullptr;
    int missLen = 0;
    char conv = 0;
    char const* body = nullptr; // members of a class, alternatives of a group
    int bodyLen = 0;
};

enum class Parse { OK, LITERAL, BAD };

// Reads the directive after a '%'; `p` is left after it (or, for LITERAL, at the character
// that is to be taken as the next pattern element).
Parse parseDirective(char const*& p, Directive& d) {
    if (*p == '*') {
        d.store = false;
        ++p;
    }
    bool less = false;
    if (*p == '<') {
        less = true;
        ++p;
    }
    bool digits = false;
    int width = 0;
    while (isDigit(*p)) {
        digits = true;
        width = width * 10 + (*p - '0');
        if (width > WIDTH_CAP)
            width = WIDTH_CAP;
        ++p;
    }
    if (*p == '!') {
        char const* end = std::strchr(p + 1, '!');
        if (!end)
            return Parse::BAD;
        d.hasMiss = true;
        d.miss = p + 1;
        d.missLen = static_cast<int>(end - d.miss);
        if (d.missLen > FIELD_MAX)
            return Parse::BAD;
        p = end + 1;
    }
    d.conv = *p;
    switch (d.conv) {
    case 'd':
    case 'D':
    case 'f':
    case 'F':
    case 's':
    case 'S':
    case 'c':
    case 'A':
    case 'N':
    case 'w':
    case 'W':
    case 'n':
        ++p;
        break;
    case '[':
    case '(': {
        char const* end = std::strchr(p + 1, d.conv == '[' ? ']' : ')');
        if (!end)
            return Parse::BAD;
        d.body = p + 1;
        d.bodyLen = static_cast<int>(end - d.body);
        p = end + 1;
        break;
    }
    default:
        return Parse::LITERAL;
    }
    if (digits) {
        d.width = width;
        d.exact = !less;
    } else if (d.conv == 'c') {
        d.width = 1;
        d.exact = true;
    } else {
        d.optional = less;
    }
    // Whatever a string directive stores must fit a field buffer.
    bool stored = !(d.conv == 'd' || d.conv == 'D' || d.conv == 'f' || d.conv == 'F' || d.conv == 'n');
    if (stored && d.exact && d.width > FIELD_MAX)
        return Parse::BAD;
    // No word of a shorter choice can be too long.
    if (d.conv == '(' && d.bodyLen > FIELD_MAX) {
        int run = 0; // the alternative so far
        for (int k = 0; k < d.bodyLen; ++k) {
            run = d.body[k] == '|' ? 0 : run + 1;
            if (run > FIELD_MAX)
                return Parse::BAD;
        }
    }
    return Parse::OK;
}

// Membership of the characters of a class: "/A" letters, "/N" digits, "//" a slash, any
// other character itself; a slash before anything else admits both characters.
struct CharClass {
    unsigned char bits[32] = {};
    bool negate = false;

    void add(unsigned char c) { bits[c >> 3] |= static_cast<unsigned char>(1u << (c & 7)); }
    bool has(unsigned char c) const { return (bits[c >> 3] >> (c & 7)) & 1; }
    bool admits(char c) const { return has(static_cast<unsigned char>(c)) != negate; }

    // Letters and digits as whole sets: classes are built on every scan, and adding the
    // letters one at a time was the scanner's largest cost.
    void addAll(unsigned char const* set) {
        for (int k = 0; k < 32; ++k)
            bits[k] |= set[k];
    }
    static unsigned char const* letterBits() {
        static CharClass const letters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52);
        return letters.bits;
    }
    static unsigned char const* digitBits() {
        static CharClass const digits("0123456789", 10);
        return digits.bits;
    }

    CharClass(char const* s, int n) {
        int k = 0;
        if (n > 0 && s[0] == '^') {
            negate = true;
            k = 1;
        }
        for (; k < n; ++k) {
            char c = s[k];
            if (c != '/' || k + 1 >= n) {
                add(static_cast<unsigned char>(c));
                continue;
            }
            char next = s[++k];
            if (next == 'A') {
                addAll(letterBits());
            } else if (next == 'N') {
                addAll(digitBits());
                add('N');
            } else if (next == '/') {
                add('/');
            } else {
                add('/');
                add(static_cast<unsigned char>(next));
            }
        }
    }
};

// A field read from the text at one position: `n` characters covered, or no number at all.
enum class Read { OK, NONE, FAIL };

int toInt(long long v) { return static_cast<int>(v > 2147483647LL ? 2147483647LL : v); }

// d and D: optional sign and digits, for D inside white space.
Read readInt(char const* s, int avail, Directive const& d, bool spaces, int& n, int& value) {
    int lim = avail < d.width ? avail : d.width;
    int k = 0;
    if (spaces)
        while (k < lim && isSpace(s[k]))
            ++k;
    bool neg = false;
    if (k < lim && s[k] == '-') {
        neg = true;
        ++k;
    }
    long long v = 0;
    int nd = 0;
    for (; k < lim && isDigit(s[k]); ++k, ++nd)
        if (v < 10000000000LL)
            v = v * 10 + (s[k] - '0');
    if (nd == 0)
        return Read::NONE;
    if (spaces)
        while (k < lim && isSpace(s[k]))
            ++k;
    if (d.exact && k != d.width)
        return Read::FAIL;
    n = k;
    value = neg ? -toInt(v) : toInt(v);
    return Read::OK;
}

// f and F: sign, digits with at most one point, an optional exponent; F inside white space,
// and for F an exponent letter without an exponent digit spoils the field.
Read readFloat(char const* s, int avail, Directive const& d, bool spaces, int& n, float& value) {
    int lim = avail < d.width ? avail : d.width;
    int k = 0;
    if (spaces)
        while (k < lim && isSpace(s[k]))
            ++k;
    int start = k;
    if (k < lim && s[k] == '-')
        ++k;
    int nd = 0;
    bool point = false;
    bool tiny = false; // a negative exponent: out of range means underflow
    for (; k < lim; ++k) {
        if (isDigit(s[k]))
            ++nd;
        else if (s[k] == '.' && !point)
            point = true;
        else
            break;
    }
    if (nd == 0 && !point)
        return Read::NONE;
    if (k < lim && (s[k] == 'e' || s[k] == 'E')) {
        int j = k + 1;
        if (j < lim && (s[j] == '+' || s[j] == '-'))
            tiny = s[j++] == '-';
        if (j < lim && isDigit(s[j])) {
            while (j < lim && isDigit(s[j]))
                ++j;
            k = j;
        } else if (spaces) {
            return Read::FAIL;
        }
    }
    int numLen = k - start;
    if (spaces)
        while (k < lim && isSpace(s[k]))
            ++k;
    if (d.exact && k != d.width)
        return Read::FAIL;
    if (numLen > FIELD_MAX)
        return Read::FAIL;
    // from_chars reads the C locale's form whatever locale the program set.
    double v = 0.0;
    if (nd > 0) {
        auto res = std::from_chars(s + start, s + start + numLen, v);
        if (res.ec == std::errc::result_out_of_range)
            v = tiny ? 0.0 : DBL_MAX;
        if (s[start] == '-' && v > 0)
            v = -v;
    }
    // Beyond the float range there is no float value; keep the sign and saturate.
    if (v > FLT_MAX)
        v = FLT_MAX;
    else if (v < -FLT_MAX)
        v = -FLT_MAX;
    n = k;
    value = static_cast<float>(v);
    return Read::OK;
}

// Characters covered by a run of qualifying characters, refused (-1) when the run is longer
// than a field buffer or breaks an exact width, 0 when there is none.
template <class Pred>
int runLength(char const* s, int avail, Directive const& d, Pred qualifies, bool& stopped) {
    int lim = avail < d.width ? avail : d.width;
    int k = 0;
    while (k < lim && k <= FIELD_MAX && qualifies(s[k]))
        ++k;
    stopped = k < lim && k <= FIELD_MAX;
    if (k > FIELD_MAX || k == 0 || (d.exact && k != d.width))
        return -1;
    return k;
}

// A number field without a number: when the missing text stands at the position it is
// covered (and the field stores Const::MISS); when it does not, the directive is passed over.
// Without a missing text the field fails.
bool missingText(char const* s, int avail, Directive const& d, int& n, bool& passed) {
    if (!d.hasMiss)
        return false;
    int cmp = d.missLen < d.width ? d.missLen : d.width;
    if (cmp <= avail && std::memcmp(s, d.miss, cmp) == 0)
        n = cmp;
    else
        passed = true;
    return true;
}

inline void storeText(char* dst, char const* src, int n, bool terminate) {
    if (!dst)
        return;
    std::memcpy(dst, src, n);
    if (terminate)
        dst[n] = 0;
}

} // namespace

Scanp::Scanp() : text(""), length(0), position(0) { init(); }

Scanp::Scanp(char const* t) : Scanp() { set(t); }

int Scanp::init() {
    advance = 0;
    assigned = 0;
    matched = 0;
    complete = false;
    return 1;
}

int Scanp::set(char const* t) {
    text = t ? t : "";
    length = static_cast<int>(std::strlen(text));
    position = 0;
    return 1;
}

int Scanp::scan(char const* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    int r = vscan(pattern, args);
    va_end(args);
    return r;
}

int Scanp::vscan(char const* pattern, va_list args) {
    init();
    if (!pattern || !*pattern || position < 0 || position >= length)
        return -1;
    bool const trace = Vyk::isDebug(5);
    char const* const base = text + position;
    int const avail0 = length - position;
    int i = 0;
    int diag = 0;
    char const* p = pattern;

    while (*p) {
        char const* s = base + i;
        int avail = avail0 - i;
        if (*p == ' ') {
            int k = 0;
            while (k < avail && isBlank(s[k]))
                ++k;
            if (k == 0)
                break;
            i += k;
            ++p;
        } else if (*p != '%') {
            if (avail <= 0 || *s != *p)
                break;
            ++i;
            ++p;
        } else {
            char const* at = p;
            ++p;
            Directive d;
            Parse parsed = parseDirective(p, d);
            if (parsed == Parse::BAD) {
                p = at;
                break;
            }
            if (parsed == Parse::LITERAL)
                continue;

            int n = 0;      // characters covered
            bool ok = true; // the directive matched
            bool passed = false;
            switch (d.conv) {
            case 'd':
            case 'D': {
                int* dst = d.store ? va_arg(args, int*) : nullptr;
                int value = Const::MISS;
                Read r = readInt(s, avail, d, d.conv == 'D', n, value);
                ok = r == Read::NONE ? missingText(s, avail, d, n, passed) : r == Read::OK;
                if (ok && !passed && dst)
                    *dst = value;
                break;
            }
            case 'f':
            case 'F': {
                float* dst = d.store ? va_arg(args, float*) : nullptr;
                float value = static_cast<float>(Const::MISS);
                Read r = readFloat(s, avail, d, d.conv == 'F', n, value);
                ok = r == Read::NONE ? missingText(s, avail, d, n, passed) : r == Read::OK;
                if (ok && !passed && dst)
                    *dst = value;
                break;
            }
            case 'n': {
                int* dst = d.store ? va_arg(args, int*) : nullptr;
                if (dst)
                    *dst = i;
                break;
            }
            case 's': {
                char* dst = d.store ? va_arg(args, char*) : nullptr;
                int lim = avail < d.width ? avail : d.width;
                if (lim > FIELD_MAX)
                    lim = FIELD_MAX;
                while (n < lim && !isSpace(s[n]))
                    ++n;
                ok = n > 0 && !(d.exact && n != d.width);
                if (ok)
                    storeText(dst, s, n, true);
                break;
            }
            case 'S':
            case 'c': {
                char* dst = d.store ? va_arg(args, char*) : nullptr;
                n = avail < d.width ? avail : d.width;
                ok = n > 0 && n <= FIELD_MAX && !(d.exact && n != d.width);
                if (ok)
                    storeText(dst, s, n, d.conv == 'S');
                break;
            }
            case 'A':
            case 'N':
            case 'w':
            case 'W':
            case '[': {
                char* dst = d.store ? va_arg(args, char*) : nullptr;
                bool stopped = false;
                if (d.conv == 'A')
                    n = runLength(s, avail, d, isLetter, stopped);
                else if (d.conv == 'N')
                    n = runLength(s, avail, d, isDigit, stopped);
                else if (d.conv == 'w')
                    n = runLength(s, avail, d, isBlank, stopped);
                else if (d.conv == 'W')
                    n = runLength(
                        s, avail, d, [](char c) { return c == ' ' || c == '\t' || c == '\r'; }, stopped);
                else {
                    CharClass cls(d.body, d.bodyLen);
                    n = runLength(
                        s, avail, d, [&cls](char c) { return cls.admits(c); }, stopped);
                    if (stopped)
                        diag = 1;
                }
                ok = n > 0;
                if (ok)
                    storeText(dst, s, n, true);
                else
                    n = 0;
                break;
            }
            case '(': {
                char* dst = d.store ? va_arg(args, char*) : nullptr;
                bool found = false;
                char const* end = d.body + d.bodyLen;
                for (char const* a = d.body; a <= end && !found;) {
                    char const* bar = static_cast<char const*>(std::memchr(a, '|', end - a));
                    char const* stop = bar ? bar : end;
                    int len = static_cast<int>(stop - a);
                    if (len <= avail && std::memcmp(s, a, len) == 0) {
                        found = true;
                        n = len;
                        storeText(dst, a, len, true);
                    }
                    a = stop + 1;
                }
                if (found) {
                    diag = 1;
                } else if (d.hasMiss) {
                    int lim = d.width < d.missLen ? d.width : d.missLen;
                    while (n < lim && n < avail && s[n] == d.miss[n])
                        ++n;
                    storeText(dst, s, 0, true);
                } else if (d.optional) {
                    n = 0;
                } else {
                    ok = false;
                }
                break;
            }
            default:
                break;
            }
            if (!ok)
                break;
            if (!passed) {
                ++matched;
                if (d.store)
                    ++assigned;
                i += n;
            }
        }
        if (trace)
            Vyk::outDebug(5, "     :%s:%.50s:\n", p, base + i);
    }

    advance = i;
    complete = *p == 0;
    if (Vyk::isDebug(4))
        Vyk::outDebug(4, "SCANP:%.50s:%s:%d:%d:%d:%d\n", base, pattern, i, diag, assigned, matched);
    return matched;
}

int Scanp::inc() {
    position += advance;
    return 1;
}

int Scanp::inc(int n) {
    position += n;
    return 1;
}

int Scanp::offset(int n) {
    position = n;
    return 1;
}

int Scanp::getOffset() const { return position; }

char const* Scanp::string() const {
    if (position <= 0)
        return text;
    return text + (position < length ? position : length);
}

char Scanp::getChar(int i) const {
    long k = static_cast<long>(position) + i;
    return k >= 0 && k < length ? text[k] : 0;
}

int Scanp::search(char const* s) {
    if (!s || position < 0 || position > length)
        return 0;
    std::string_view rest(text + position, length - position);
    std::size_t at = rest.find(s);
    if (at == std::string_view::npos)
        return 0;
    advance = static_cast<int>(at);
    return 1;
}

int Scanp::print() const {
    char tail[64];
    std::snprintf(tail, sizeof tail, ":%d:%d:%d:%d\n", advance, complete ? 1 : 0, assigned, matched);
    Vyk::print(string());
    Vyk::print(tail);
    return 1;
}

} // namespace VYK
