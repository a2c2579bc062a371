#include "core/StrLib.h"

#include "core/Const.h"
#include "core/Tools.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

// The <cctype> tests are undefined for negative chars, which bulletins with 8-bit bytes deliver.
inline unsigned char uc(char c) { return static_cast<unsigned char>(c); }
inline bool isWhite(char c) { return std::isspace(uc(c)) != 0; }
inline char lower(char c) { return static_cast<char>(std::tolower(uc(c))); }

// Length of s, never reading more than size bytes (a buffer that lost its terminator).
inline int boundedLength(char const* s, int size) {
    return size > 0 ? static_cast<int>(strnlen(s, static_cast<size_t>(size))) : 0;
}

// The count of characters a negative n selects: n = -1 the whole text, n = -2 all but the last.
inline int countFromEnd(int len, int n) {
    int k = len + n + 1;
    return k < 0 ? 0 : k;
}

// Decimal conversion of the leading number. strtol/strtof would also read hexadecimal ("0x1A")
// and atoi overflows into undefined behaviour; fields of reports are decimal only, so a "0x"
// prefix reads as the number 0, and out-of-range values are clamped.
inline bool hexPrefix(char const* s) {
    while (isWhite(*s))
        s++;
    if (*s == '-' || *s == '+')
        s++;
    return s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
}

long long decimalLong(char const* s) {
    if (hexPrefix(s))
        return 0;
    return std::strtoll(s, nullptr, 10); // clamps to LLONG_MIN/MAX on overflow
}

int decimalInt(char const* s) {
    long long v = decimalLong(s);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

float decimalFloat(char const* s) {
    if (hexPrefix(s))
        return 0.0f;
    return std::strtof(s, nullptr); // gives +-HUGE_VALF on overflow
}

// Copies the fixed-column field s[start, start+n) (at most 55 characters) without its trailing
// white space into buf; false when nothing is left or start lies beyond the end.
bool columnField(char const* s, int start, int n, char (&buf)[56]) {
    if (!s || start < 0)
        return false;
    int len = StrLib::length(s);
    if (start > len)
        return false;
    if (n > len - start)
        n = len - start;
    if (n > 55)
        n = 55;
    if (n <= 0)
        return false;
    std::memcpy(buf, s + start, static_cast<size_t>(n));
    buf[n] = 0;
    StrLib::trimWS(buf);
    return buf[0] != 0;
}

// The formatted output of vsnprintf into d[0, size); returns the full length of the output.
int formatInto(char* d, int size, char const* format, va_list args) {
    if (!format) {
        if (d && size > 0)
            d[0] = 0;
        return 0;
    }
    char scratch[1]; // only measures the output when there is no room at all
    if (!d || size < 1) {
        d = scratch;
        size = 1;
    }
    int r = std::vsnprintf(d, static_cast<size_t>(size), format, args);
    if (r < 0) {
        d[0] = 0;
        return 0;
    }
    return r;
}

// One element of a character class pattern ('A', 'a', 'd', ...) tested against c.
bool classMatches(char cls, char c) {
    unsigned char u = uc(c);
    switch (cls) {
    case 'A':
        return std::isalnum(u);
    case 'a':
        return std::isalpha(u);
    case 'd':
        return std::isdigit(u);
    case 'b':
        return c == ' ' || c == '\t';
    case 'c':
        return std::iscntrl(u);
    case 'l':
        return std::islower(u);
    case 'u':
        return std::isupper(u);
    case 'p':
        return std::ispunct(u);
    case 's':
        return std::isspace(u);
    case 'g':
        return std::isgraph(u);
    default:
        return c == cls;
    }
}

// The end of a bracketed set whose '[' is at p: the position of its ']' or of the pattern's end.
char const* setEnd(char const* p) {
    char const* q = p + 1;
    while (*q && *q != ']')
        q++;
    return q;
}

// Whether c is one of the set [p+1, end); a leading '^' negates when allowed.
bool inSet(char const* p, char const* end, char c, bool allowNegation) {
    char const* q = p + 1;
    bool negate = allowNegation && q < end && *q == '^';
    if (negate)
        q++;
    bool found = false;
    for (; q < end; q++)
        if (*q == c) {
            found = true;
            break;
        }
    return negate ? !found : found;
}

// A '_' of a header pattern stands for the blank that separates header groups.
inline bool blankMatches(char c) { return c == ' ' || c == '_'; }

// Pointer past the element at p (a set including its ']', or one character).
char const* nextElement(char const* p) {
    if (*p == '[') {
        char const* e = setEnd(p);
        return *e ? e + 1 : e;
    }
    return p + 1;
}

// Tries one alternative of a group, [p, end). On success returns true and moves t past the
// matched text; endedInside tells whether the text ran out before the alternative did.
bool matchAlternative(char const* p, char const* end, char const*& t, bool& endedInside) {
    char const* s = t;
    endedInside = false;
    while (p < end) {
        if (!*s) {
            endedInside = true;
            return false;
        }
        bool ok;
        if (*p == '.' || *p == '?')
            ok = true;
        else if (*p == '_')
            ok = blankMatches(*s);
        else if (*p == '[')
            ok = inSet(p, setEnd(p) < end ? setEnd(p) : end, *s, false);
        else
            ok = *p == *s;
        if (!ok)
            return false;
        s++;
        p = nextElement(p);
    }
    t = s;
    return true;
}

// The end of the alternative starting at p: its '|' or ')' (sets may hold both), or the end.
char const* alternativeEnd(char const* p) {
    while (*p && *p != '|' && *p != ')')
        p = nextElement(p);
    return p;
}

} // namespace

// ---- Copying and building ----

int StrLib::clear(char* s) {
    if (!s)
        return 0;
    s[0] = 0;
    return 1;
}

int StrLib::copy(char* d, int size, char c) {
    if (!d || size < 1)
        return 0;
    if (size < 2) {
        d[0] = 0;
        return 0;
    }
    d[0] = c;
    d[1] = 0;
    return 1;
}

int StrLib::copy(char* d, int size, char const* s) { return copy(d, size, s, -1); }

int StrLib::copy(char* d, int size, char const* s, int n) {
    if (!d || size < 1)
        return 0;
    if (!s || size < 2) {
        d[0] = 0;
        return 0;
    }
    int len = boundedLength(s, n < 0 ? INT_MAX : n);
    if (n < 0)
        n = countFromEnd(len, n);
    if (n > len)
        n = len;
    if (n > size - 1)
        n = size - 1;
    std::memmove(d, s, static_cast<size_t>(n));
    d[n] = 0;
    return 1;
}

int StrLib::bcopy(unsigned char* d, int size, unsigned char const* s, int n) {
    if (!d || !s)
        return 0;
    if (n > size)
        n = size;
    if (n > 0)
        std::memmove(d, s, static_cast<size_t>(n));
    return 1;
}

int StrLib::append(char* d, int size, char const* s) { return append(d, size, s, INT_MAX); }

int StrLib::append(char* d, int size, char const* s, int n) {
    if (!d || !s || size < 1)
        return 0;
    int len = boundedLength(d, size);
    if (len >= size) // no terminator within the buffer: leave it alone
        return 0;
    int room = size - 1 - len;
    if (n > room)
        n = room;
    if (n < 0)
        n = 0;
    n = boundedLength(s, n);
    std::memmove(d + len, s, static_cast<size_t>(n));
    d[len + n] = 0;
    return 1;
}

char* StrLib::acopy(char const* s) { return acopy(s, -1); }

char* StrLib::acopy(char const* s, int n) {
    if (!s)
        return nullptr;
    int len = length(s);
    if (n < 0)
        n = countFromEnd(len, n);
    if (n > len)
        n = len;
    char* d = new char[static_cast<size_t>(n) + 1];
    std::memcpy(d, s, static_cast<size_t>(n));
    d[n] = 0;
    return d;
}

int StrLib::printf(char* d, int size, char const* format, ...) {
    if (!d)
        size = 0;
    va_list args;
    va_start(args, format);
    int r = formatInto(d, size, format, args);
    va_end(args);
    return r;
}

char const* StrLib::number(char* d, int size, double v) {
    double a = std::fabs(v);
    printf(d, size, v == 0 || (a >= 0.1 && a < 1e15) || !std::isfinite(v) ? "%f" : "%.6e", v);
    return d;
}

int StrLib::aprintf(char* d, int size, char const* format, ...) {
    if (!d)
        size = 0;
    int len = boundedLength(d, size);
    if (len >= size) { // full, or no terminator within the buffer: only measure
        d = nullptr;
        len = size = 0;
    }
    va_list args;
    va_start(args, format);
    int r = formatInto(d ? d + len : nullptr, size - len, format, args);
    va_end(args);
    return r;
}

int StrLib::subString(char const* s, int start, int n, char* d, int max) {
    if (!s || !d)
        return 0;
    int len = length(s);
    if (start < 0 || start > len) {
        d[0] = 0;
        return 0;
    }
    if (n > len - start)
        n = len - start;
    if (n > max)
        n = max;
    if (n < 0)
        n = 0;
    std::memmove(d, s + start, static_cast<size_t>(n));
    d[n] = 0;
    return 1;
}

int StrLib::splice(char* s, int size, int pos, int n, char const* t) {
    if (!s || size < 1)
        return 0;
    int len = boundedLength(s, size);
    if (len >= size)
        return 0;
    if (pos < 0)
        pos = 0;
    if (pos > len)
        pos = len;
    if (n < 0)
        n = 0;
    if (n > len - pos)
        n = len - pos;
    int tlen = length(t);
    // Refuse rather than write past the buffer when the caller's room guarantee does not hold.
    if (len - n + tlen > size - 1)
        return 0;
    std::memmove(s + pos + tlen, s + pos + n, static_cast<size_t>(len - pos - n + 1));
    if (tlen > 0)
        std::memmove(s + pos, t, static_cast<size_t>(tlen));
    return 1;
}

int StrLib::setChar(char* s, int i, char c) {
    int len = length(s);
    if (i < -len || i >= len)
        return 0;
    s[i < 0 ? len + i : i] = c;
    return 1;
}

char StrLib::getChar(char const* s, int i) {
    int len = length(s);
    if (i < -len || i >= len)
        return 0;
    return s[i < 0 ? len + i : i];
}

// ---- Editing in place ----

int StrLib::replace(char* s, char a, char b) {
    if (!s)
        return 0;
    for (; *s; s++)
        if (*s == a)
            *s = b;
    return 1;
}

int StrLib::trimWS(char* s) {
    if (!s)
        return 0;
    int len = length(s);
    while (len > 0 && isWhite(s[len - 1]))
        len--;
    s[len] = 0;
    return 1;
}

int StrLib::stripWS(char* s) {
    if (!s)
        return 0;
    char* d = s;
    for (char const* p = s; *p; p++)
        if (!isWhite(*p))
            *d++ = *p;
    *d = 0;
    return 1;
}

int StrLib::chop(char* s) {
    int len = length(s);
    if (len == 0)
        return 0;
    s[len - 1] = 0;
    return 1;
}

int StrLib::upCase(char* s) {
    if (!valid(s))
        return 0;
    for (; *s; s++)
        if (*s >= 'a' && *s <= 'z')
            *s = static_cast<char>(*s - 'a' + 'A');
    return 1;
}

int StrLib::lowCase(char* s) {
    if (!valid(s))
        return 0;
    for (; *s; s++)
        if (*s >= 'A' && *s <= 'Z')
            *s = static_cast<char>(*s - 'A' + 'a');
    return 1;
}

int StrLib::upCaseFirst(char* s) {
    if (!valid(s))
        return 0;
    for (char* p = s + 1; *p; p++)
        if (p[-1] != ' ' && *p >= 'A' && *p <= 'Z')
            *p = static_cast<char>(*p - 'A' + 'a');
    return 1;
}

int StrLib::clean(char* s) {
    if (!valid(s))
        return 0;
    auto unprintable = [](char c) { return uc(c) < 32 || uc(c) > 127; };
    int len = length(s);
    while (len > 0 && unprintable(s[len - 1]))
        len--;
    s[len] = 0;
    for (int i = 0; i < len; i++)
        if (unprintable(s[i]))
            s[i] = ' ';
    return 1;
}

// ---- Searching and comparing ----

int StrLib::length(char const* s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

int StrLib::index(char const* s, char c) { return index(s, c, 1); }

int StrLib::lastIndex(char const* s, char c) {
    if (!s)
        return -1;
    int last = -1;
    for (int i = 0; s[i]; i++)
        if (s[i] == c)
            last = i;
    return last;
}

int StrLib::index(char const* s, char c, int k) {
    if (!s || k < 1)
        return -1;
    for (int i = 0; s[i]; i++)
        if (s[i] == c && --k == 0)
            return i;
    return -1;
}

int StrLib::occurs(char const* s, char c) {
    if (!s)
        return 0;
    int n = 0;
    for (; *s; s++)
        if (*s == c)
            n++;
    return n;
}

int StrLib::where(char const* s, char const* t) {
    if (!s || !t)
        return -1;
    char const* p = std::strstr(s, t);
    return p ? static_cast<int>(p - s) : -1;
}

bool StrLib::contains(char const* s, char const* t) { return where(s, t) >= 0; }

char const* StrLib::getField(char const* s, char d, int n) {
    if (!s || n < 0)
        return nullptr;
    while (*s == d && *s)
        s++;
    for (; n > 0; n--) {
        while (*s && *s != d)
            s++;
        while (*s && *s == d)
            s++;
    }
    return *s ? s : nullptr;
}

bool StrLib::hasToken(char const* s, char d, char const* t) {
    if (!s || !t)
        return false;
    size_t tlen = std::strlen(t);
    for (char const* p = s;; p++) {
        char const* e = p;
        while (*e && *e != d)
            e++;
        if (static_cast<size_t>(e - p) == tlen && std::strncmp(p, t, tlen) == 0)
            return true;
        if (!*e)
            return false;
        p = e;
    }
}

bool StrLib::equal(char const* a, char const* b) { return a && b && std::strcmp(a, b) == 0; }

bool StrLib::iequal(char const* a, char const* b) { return a && b && icmp(a, b) == 0; }

int StrLib::icmp(char const* a, char const* b) { return icmp(a, b, INT_MAX); }

int StrLib::icmp(char const* a, char const* b, int n) {
    if (!a || !b)
        return 0;
    for (int i = 0; i < n; i++) {
        char ca = lower(a[i]), cb = lower(b[i]);
        if (ca != cb)
            return uc(ca) - uc(cb);
        if (!ca)
            break;
    }
    return 0;
}

namespace {

// The count rules shared by equal and iequal: n >= 1 compares the first n characters; n <= 0
// compares the last -n characters of a with the whole of b.
template <typename Cmp> bool equalCounted(char const* a, char const* b, int n, Cmp cmp) {
    if (!a || !b)
        return false;
    if (n >= 1)
        return cmp(a, b, n) == 0;
    int len = StrLib::length(a);
    if (len < -n)
        return false;
    return cmp(a + len + n, b, INT_MAX) == 0;
}

int caseCmp(char const* a, char const* b, int n) { return std::strncmp(a, b, static_cast<size_t>(n)); }

} // namespace

bool StrLib::equal(char const* a, char const* b, int n) { return equalCounted(a, b, n, caseCmp); }

bool StrLib::iequal(char const* a, char const* b, int n) {
    return equalCounted(a, b, n, [](char const* x, char const* y, int k) { return icmp(x, y, k); });
}

bool StrLib::equal(char const* a, int n, char const* b) {
    if (!a || !b || length(b) != n)
        return false;
    return std::strncmp(a, b, static_cast<size_t>(n)) == 0;
}

// ---- Tests and numbers ----

bool StrLib::valid(char const* s) { return s && *s; }

char const* StrLib::valid(char const* s, char const* t) { return valid(s) ? s : t; }

bool StrLib::validData(char const* s) {
    if (!valid(s))
        return false;
    for (; *s; s++)
        if (*s != ' ')
            return true;
    return false;
}

bool StrLib::isAlphaNum(char const* s) {
    if (!s)
        return false;
    for (; *s; s++)
        if (std::isalnum(uc(*s)))
            return true;
    return false;
}

bool StrLib::isNum(char const* s) {
    if (!valid(s))
        return false;
    if (*s == '-')
        s++;
    for (; *s; s++)
        if (!std::isdigit(uc(*s)))
            return false;
    return true;
}

bool StrLib::isNum(char const* s, int n) {
    if (n < 1)
        return valid(s);
    if (!s)
        return false;
    for (int i = 0; i < n; i++)
        if (!std::isdigit(uc(s[i]))) // the terminator is no digit, so a short text fails here
            return false;
    return true;
}

bool StrLib::isFloatFormat(char const* f) {
    if (!f)
        return false;
    int conversions = 0;
    for (char const* p = f; *p; p++) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            p++;
            continue;
        }
        p++;
        while (*p && std::strchr("-+ #0", *p))
            p++;
        while (std::isdigit(uc(*p)))
            p++;
        if (*p == '.') {
            p++;
            while (std::isdigit(uc(*p)))
                p++;
        }
        if (!*p || !std::strchr("eEfFgGaA", *p))
            return false;
        conversions++;
    }
    return conversions == 1;
}

int StrLib::getInt(char const* s) { return Tools::isInt(s) ? decimalInt(s) : Const::MISS; }

float StrLib::getFloat(char const* s) {
    return Tools::isFloat(s) ? decimalFloat(s) : static_cast<float>(Const::MISS);
}

int StrLib::toInt(char const* s) { return s ? decimalInt(s) : Const::MISS; }

int StrLib::toInt(char const* s, int start) {
    if (!s || start < 0 || start > length(s))
        return Const::MISS;
    return decimalInt(s + start);
}

int StrLib::toInt(char const* s, int start, int n) {
    char buf[56];
    return columnField(s, start, n, buf) ? decimalInt(buf) : Const::MISS;
}

float StrLib::toFloat(char const* s) { return s ? decimalFloat(s) : static_cast<float>(Const::MISS); }

float StrLib::toFloat(char const* s, int start) {
    if (!s || start < 0 || start > length(s))
        return static_cast<float>(Const::MISS);
    return decimalFloat(s + start);
}

float StrLib::toFloat(char const* s, int start, int n) {
    char buf[56];
    return columnField(s, start, n, buf) ? decimalFloat(buf) : static_cast<float>(Const::MISS);
}

bool StrLib::check(char const* s, char const* pattern) {
    if (!pattern || !*pattern)
        return true;
    if (!s)
        return false;
    for (char const* p = pattern; *p; s++) {
        if (!*s)
            return false;
        if (*p == '[') {
            char const* e = setEnd(p);
            if (!inSet(p, e, *s, false))
                return false;
            p = *e ? e + 1 : e;
        } else {
            if (!classMatches(*p, *s))
                return false;
            p++;
        }
    }
    return true;
}

bool StrLib::match(char const* s, char const* pattern) {
    if (!pattern || !*pattern)
        return true;
    if (!s)
        return false;
    char const* t = s;
    char const* p = pattern;
    while (*p) {
        switch (*p) {
        case '.':
        case '?':
            if (!*t)
                return false;
            t++;
            p++;
            break;
        case '*':
        case '-': {
            if (!p[1])
                return true;
            char target = p[1] == '_' ? ' ' : p[1];
            while (*t && *t != target)
                t++;
            if (!*t)
                return false;
            p++;
            break;
        }
        case '_':
            if (!blankMatches(*t))
                return false;
            t++;
            p++;
            break;
        case '[': {
            if (!*t)
                return false;
            char const* e = setEnd(p);
            if (!inSet(p, e, *t, true))
                return false;
            t++;
            p = *e ? e + 1 : e;
            break;
        }
        case '(': {
            char const* alt = p + 1;
            bool matched = false, endedInside = false;
            for (;;) {
                char const* end = alternativeEnd(alt);
                if (matchAlternative(alt, end, t, endedInside)) {
                    matched = true;
                    alt = end;
                    break;
                }
                if (*end != '|') {
                    alt = end;
                    break;
                }
                alt = end + 1;
            }
            if (!matched)
                return endedInside;
            while (*alt && *alt != ')') // skip the alternatives not tried
                alt = nextElement(alt);
            p = *alt ? alt + 1 : alt;
            break;
        }
        default:
            if (*t != *p)
                return false;
            t++;
            p++;
            break;
        }
    }
    return true;
}

} // namespace VYK
