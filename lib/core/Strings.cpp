#include "core/Strings.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Tools.h"
#include "core/Vyk.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VYK {

namespace {

inline bool isWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The character that closes a group opened by c; characters without a partner close themselves.
char partner(char c) {
    static char const pairs[][2] = {{'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}};
    for (auto const& p : pairs)
        if (p[0] == c)
            return p[1];
    return c;
}

// End of the field that starts at p: the position of the delimiter that splits it off, or of
// the end of the text. Without pairs only a double quote at the field's start groups, and it
// closes at a quote that ends the text or stands before a delimiter. With pairs any opening
// character of the set groups until its partner, anywhere in the field.
int fieldEnd(char const* text, int p, char delim, char const* pairs) {
    if (!pairs) {
        if (text[p] == '"') {
            for (int q = p + 1; text[q]; q++)
                if (text[q] == '"' && (text[q + 1] == 0 || text[q + 1] == delim))
                    return q + 1;
            return p + static_cast<int>(std::strlen(text + p));
        }
        int q = p;
        while (text[q] && text[q] != delim)
            q++;
        return q;
    }
    int q = p;
    while (text[q] && text[q] != delim) {
        if (std::strchr(pairs, text[q])) {
            char close = partner(text[q]);
            int r = q + 1;
            while (text[r] && text[r] != close)
                r++;
            if (!text[r]) // an unclosed group takes the rest of the text
                return r;
            q = r + 1;
        } else {
            q++;
        }
    }
    return q;
}

// Calls put(start, length) for every field of the delimiter split, in order, and returns the
// count. With max >= 0 at most max fields are made, the last holding the rest of the text.
template <typename Put> int splitFields(char const* text, char delim, int max, char const* pairs, Put put) {
    int count = 0;
    int p = 0;
    for (;;) {
        if (max >= 0 && count == max - 1) {
            put(p, static_cast<int>(std::strlen(text + p)));
            return count + 1;
        }
        int e = fieldEnd(text, p, delim, pairs);
        put(p, e - p);
        count++;
        if (!text[e])
            return count;
        p = e + 1;
    }
}

// Calls put(start, length) for every run of non-white characters and returns the count.
template <typename Put> int splitWhite(char const* text, Put put) {
    int count = 0;
    int p = 0;
    for (;;) {
        while (isWhite(text[p]))
            p++;
        if (!text[p])
            return count;
        int e = p;
        while (text[e] && !isWhite(text[e]))
            e++;
        put(p, e - p);
        count++;
        p = e;
    }
}

// Position after an integer (optional sign, digits) at p, or -1 when there are no digits.
int integerEnd(char const* t, int p) {
    if (t[p] == '+' || t[p] == '-')
        p++;
    if (!isDigit(t[p]))
        return -1;
    while (isDigit(t[p]))
        p++;
    return p;
}

// Position after a decimal number (optional sign, digits, optional point and digits) at p, or
// -1 when there is no digit at all.
int decimalEnd(char const* t, int p) {
    if (t[p] == '+' || t[p] == '-')
        p++;
    int digits = 0;
    while (isDigit(t[p]))
        p++, digits++;
    if (t[p] == '.') {
        p++;
        while (isDigit(t[p]))
            p++, digits++;
    }
    return digits > 0 ? p : -1;
}

char* newText(char const* s, int n) {
    char* d = new char[static_cast<size_t>(n) + 1];
    std::memcpy(d, s, static_cast<size_t>(n));
    d[n] = 0;
    return d;
}

} // namespace

Strings::Strings() : num(0) {}
Strings::Strings(int n) : num(0) { set(n); }
Strings::Strings(int argc, char const* const* argv) : num(0) { set(argc, argv); }
Strings::Strings(char const* text) : num(0) { set(text); }
Strings::Strings(char const* text, char delim) : num(0) { set(text, delim); }
Strings::Strings(char const* text, char delim, int max) : num(0) { set(text, delim, max); }
Strings::Strings(char const* text, char delim, int max, char const* pairs) : num(0) {
    set(text, delim, max, pairs);
}
Strings::Strings(Strings const& other) : num(0) { set(other); }

Strings& Strings::operator=(Strings const& other) {
    set(other);
    return *this;
}

Strings::~Strings() = default;

int Strings::init() {
    slots.clear();
    num = 0;
    return 1;
}

int Strings::set(int n) {
    init();
    slots.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return 0;
}

int Strings::set(int argc, char const* const* argv) {
    init();
    if (!argv || argc <= 0)
        return 0;
    slots.resize(static_cast<size_t>(argc));
    for (int i = 0; i < argc; i++)
        if (argv[i])
            storeField(i, argv[i], StrLib::length(argv[i]));
    num = argc;
    return num;
}

int Strings::set(Strings const& other) {
    if (this == &other)
        return num;
    init();
    slots.resize(other.slots.size());
    for (size_t i = 0; i < other.slots.size(); i++)
        if (other.slots[i])
            storeField(static_cast<int>(i), other.slots[i].get(), StrLib::length(other.slots[i].get()));
    num = other.num;
    return num;
}

// Stores a copy of the n characters at s in slot i, which must exist.
int Strings::storeField(int i, char const* s, int n) {
    slots[static_cast<size_t>(i)].reset(newText(s, n));
    return 1;
}

int Strings::set(char const* text) {
    init();
    if (!text || !*text)
        return 0;
    int count = splitWhite(text, [](int, int) {});
    slots.resize(static_cast<size_t>(count));
    splitWhite(text, [&](int start, int n) { storeField(num++, text + start, n); });
    return num;
}

int Strings::set(char const* text, char delim) { return set(text, delim, -1); }

int Strings::set(char const* text, char delim, int max) { return set(text, delim, max, nullptr); }

int Strings::set(char const* text, char delim, int max, char const* pairs) {
    init();
    if (!text || !*text || max == 0)
        return 0;
    int count = splitFields(text, delim, max, pairs, [](int, int) {});
    slots.resize(static_cast<size_t>(count));
    splitFields(text, delim, max, pairs, [&](int start, int n) {
        // A field wrapped in double quotes is stored without them, however it was grouped.
        if (n >= 2 && text[start] == '"' && text[start + n - 1] == '"') {
            start++;
            n -= 2;
        }
        storeField(num++, text + start, n);
    });
    return num;
}

int Strings::set(char const* text, char const* templ) {
    init();
    if (!text || !templ)
        return 0;
    slots.resize(static_cast<size_t>(StrLib::occurs(templ, '%')) + 1);
    num = static_cast<int>(slots.size());
    int k = 0;
    int p = 0;
    for (char const* f = templ; *f;) {
        if (*f != '%') {
            if (text[p] != *f)
                break;
            p++;
            f++;
            continue;
        }
        f++;
        while (isDigit(*f)) // a width is allowed but has no effect
            f++;
        char conv = *f;
        if (!conv)
            break;
        f++;
        if (conv == 'c') {
            if (!text[p])
                break;
            storeField(k++, text + p, 1);
            p++;
        } else if (conv == 'd' || conv == 'D' || conv == 'f') {
            int lead = p;
            while (isWhite(text[p]))
                p++;
            int e = conv == 'f' ? decimalEnd(text, p) : integerEnd(text, p);
            if (e < 0)
                break;
            int start = conv == 'D' ? lead : p;
            storeField(k++, text + start, e - start);
            p = e;
        }
    }
    return num;
}

int Strings::set(int i, char const* text) {
    if (i < 0)
        return 0;
    if (static_cast<size_t>(i) >= slots.size())
        slots.resize(static_cast<size_t>(i) + 1);
    if (!text || !*text) {
        slots[static_cast<size_t>(i)].reset();
        return 0;
    }
    storeField(i, text, StrLib::length(text));
    if (i >= num)
        num = i + 1;
    return 1;
}

int Strings::clear() {
    for (auto& s : slots)
        s.reset();
    num = 0;
    return 1;
}

int Strings::expand(int n) {
    if (n < 0)
        n = 0;
    slots.resize(static_cast<size_t>(n));
    if (num > n)
        num = n;
    return 1;
}

int Strings::add(char const* text) {
    if (!text || !*text)
        return 0;
    if (static_cast<size_t>(num) >= slots.size())
        expand(num + 10);
    storeField(num++, text, StrLib::length(text));
    return 1;
}

int Strings::getNum() const { return num; }

char const* Strings::field(int i) const {
    if (i < 0 || i >= num)
        return nullptr;
    return slots[static_cast<size_t>(i)].get();
}

char const* Strings::getString(int i) const { return field(i); }

char const* Strings::getString(int i, char c) const {
    char const* s = field(i);
    int k = StrLib::index(s, c);
    return k >= 0 ? s + k : nullptr;
}

char const* Strings::getString(int i, int k) const {
    char const* s = field(i);
    if (!s || k < 0 || k >= StrLib::length(s))
        return nullptr;
    return s + k;
}

char const* Strings::getStringAfter(int i, char c) const {
    char const* s = getString(i, c);
    return s ? s + 1 : nullptr;
}

char Strings::getChar(int i, int k) const {
    char const* s = getString(i, k);
    return s ? *s : 0;
}

bool Strings::valid(int i) const { return StrLib::valid(field(i)); }

int Strings::getLength(int i) const { return StrLib::length(field(i)); }

bool Strings::equal(int i, char const* s) const { return StrLib::equal(field(i), s); }
bool Strings::iequal(int i, char const* s) const { return StrLib::iequal(field(i), s); }

namespace {

// Field f from character k on; null when k lies beyond it (k at its end gives the empty rest).
char const* fromChar(char const* f, int k) {
    if (!f || k < 0 || k > StrLib::length(f))
        return nullptr;
    return f + k;
}

} // namespace

bool Strings::equal(int i, int k, char const* s) const { return StrLib::equal(fromChar(field(i), k), s); }
bool Strings::iequal(int i, int k, char const* s) const { return StrLib::iequal(fromChar(field(i), k), s); }
bool Strings::equal(int i, char const* s, int n) const { return StrLib::equal(field(i), s, n); }
bool Strings::iequal(int i, char const* s, int n) const { return StrLib::iequal(field(i), s, n); }

int Strings::find(char const* s) const {
    for (int i = 0; i < num; i++)
        if (StrLib::equal(field(i), s))
            return i;
    return -1;
}

int Strings::index(int i, char c) const { return StrLib::index(field(i), c); }
bool Strings::contains(int i, char const* s) const { return StrLib::contains(field(i), s); }
int Strings::occurs(int i, char c) const { return StrLib::occurs(field(i), c); }

bool Strings::check(int i, char const* pattern) const {
    char const* f = field(i);
    return f && StrLib::check(f, pattern);
}

namespace {

long long longOf(char const* s) { return Tools::isInt(s) ? std::strtoll(s, nullptr, 10) : Const::MISS; }

} // namespace

int Strings::getInt(int i) const { return StrLib::getInt(field(i)); }
int Strings::getInt(int i, int k) const { return StrLib::getInt(getString(i, k)); }
int Strings::getIntAfter(int i, char c) const { return StrLib::getInt(getStringAfter(i, c)); }
long long Strings::getLong(int i) const { return longOf(field(i)); }
long long Strings::getLong(int i, int k) const { return longOf(getString(i, k)); }
long long Strings::getLongAfter(int i, char c) const { return longOf(getStringAfter(i, c)); }
float Strings::getFloat(int i) const { return StrLib::getFloat(field(i)); }
float Strings::getFloat(int i, int k) const { return StrLib::getFloat(getString(i, k)); }
float Strings::getFloatAfter(int i, char c) const { return StrLib::getFloat(getStringAfter(i, c)); }

int Strings::scanf(int i, char const* format, ...) const {
    char const* s = field(i);
    if (!s || !format)
        return 0;
    va_list args;
    va_start(args, format);
    int r = std::vsscanf(s, format, args);
    va_end(args);
    return r;
}

int Strings::scanf(int i, int k, char const* format, ...) const {
    char const* s = getString(i, k);
    if (!s || !format)
        return 0;
    va_list args;
    va_start(args, format);
    int r = std::vsscanf(s, format, args);
    va_end(args);
    return r;
}

int Strings::print() const {
    std::string out;
    char head[16];
    for (int i = 0; i < num; i++) {
        std::snprintf(head, sizeof head, "%d=", i);
        out += head;
        if (char const* f = field(i))
            out += f;
        out += '\n';
    }
    return Vyk::print(out.c_str());
}

} // namespace VYK
