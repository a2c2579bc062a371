/*
 * Keeps a text in one owned character array together with its length, its capacity and a scan
 * offset. Between calls the array is non-null, len stays below cap and a terminator sits at
 * text[len], so the text can be handed straight to C functions and to StrLib. Construction and
 * resizing go through reallocate(), copying goes through store(), and append() does its own
 * growing. StrLib edits the characters without knowing about len, so operations that can shorten
 * the text call reset() afterwards. scanp() reads on from scanOff, and other methods rewind that
 * offset or clamp it to the new length.
 */
#include "core/String.h"

#include "core/StrLib.h"
#include "core/Tools.h"
#include "core/Vyk.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

// std::isspace is undefined for negative values, which a plain char above 127 may have, hence the
// cast.
inline bool isWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int DEFAULT_CAPACITY = 80;
constexpr int DEFAULT_SCAN_WIDTH = 9999;

} // namespace

String::String() : len(0), cap(0), scanOff(0) { reallocate(DEFAULT_CAPACITY); }

String::String(int n) : len(0), cap(0), scanOff(0) { reallocate(n); }

String::String(char const* s) : len(0), cap(0), scanOff(0) {
    if (!s) {
        reallocate(DEFAULT_CAPACITY);
        return;
    }
    // The array is sized for the text and its terminator first, so store() copies in place and
    // does not allocate again.
    int n = StrLib::length(s);
    reallocate(n + 1);
    store(s, n);
}

// A copy keeps its source's room: printf never grows, so a copy cut down to its text (objects
// holding a String are copied by containers) would silently drop what is printed into it later.
String::String(String const& other) : len(0), cap(0), scanOff(0) {
    reallocate(other.cap > other.len ? other.cap : other.len + 1);
    store(other.text.get(), other.len);
}

// Unlike the copy constructor, assignment keeps this object's own capacity when the text fits.
// Assigning to itself is skipped, which also leaves the scan position where it was.
String& String::operator=(String const& other) {
    if (this != &other)
        copy(other);
    return *this;
}

// Declaring the copy operations and the destructor suppresses implicit moves: moving a String
// copies it, so no object is left with a null array.
String::~String() = default;

int String::init() { return clear(); }

// Reallocates to capacity n (at least 1), keeping as much of the text as fits.
int String::reallocate(int n) {
    if (n < 1)
        n = 1;
    std::unique_ptr<char[]> fresh(new char[static_cast<size_t>(n)]);
    // One place is reserved for the terminator: "hello" reallocated to 4 keeps 3 characters,
    // "hel". On construction text is still null, so nothing is copied.
    int keep = len < n - 1 ? len : n - 1;
    if (text && keep > 0)
        std::memcpy(fresh.get(), text.get(), static_cast<size_t>(keep));
    fresh[keep] = 0;
    text = std::move(fresh);
    cap = n;
    len = keep;
    if (scanOff > len)
        scanOff = len;
    return 1;
}

// Replaces the text by the n characters at src, which may lie inside the text itself; grows to
// exactly n+1 when the array is too small.
int String::store(char const* src, int n) {
    if (n < 0)
        n = 0;
    // Equality also means too small, because n characters need n+1 places. The new array is filled
    // before the old one is released, since src may point into the old one.
    if (cap <= n) {
        std::unique_ptr<char[]> fresh(new char[static_cast<size_t>(n) + 1]);
        std::memcpy(fresh.get(), src, static_cast<size_t>(n));
        text = std::move(fresh);
        cap = n + 1;
    } else {
        // memmove, because src may overlap the destination when it lies inside this text.
        std::memmove(text.get(), src, static_cast<size_t>(n));
    }
    text[n] = 0;
    len = n;
    return 1;
}

char* String::get() { return text.get(); }
char const* String::get() const { return text.get(); }

namespace {

// Index rule of get(i)/getChar(i): beyond the length the last character, at the length the
// terminator, negative from the end clamped to the start.
inline int clampIndex(int i, int len) {
    // With length 5, index 9 gives 4, 5 gives 5, -2 gives 3 and -8 gives 0.
    if (i > len)
        return len > 0 ? len - 1 : 0;
    if (i < 0)
        return len + i > 0 ? len + i : 0;
    return i;
}

} // namespace

char* String::get(int i) { return text.get() + clampIndex(i, len); }

char String::getChar(int i) const { return text[clampIndex(i, len)]; }

int String::length() const { return len; }
int String::maxLength() const { return cap; }
bool String::valid() const { return len > 0; }
bool String::isAlphaNum() const { return StrLib::isAlphaNum(text.get()); }

int String::clear() {
    text[0] = 0;
    len = 0;
    scanOff = 0;
    return 1;
}

// Recomputes len from the characters themselves, for use after the array was written through get()
// or by StrLib. The search stops at cap, so a missing terminator does not lead it past the array.
int String::reset() {
    len = static_cast<int>(strnlen(text.get(), static_cast<size_t>(cap)));
    if (len == cap) { // written without a terminator: cut the last character
        len = cap - 1;
        text[len] = 0;
    }
    if (scanOff > len)
        scanOff = len;
    return 1;
}

int String::rewind() {
    scanOff = 0;
    return 1;
}

int String::resize(int n) { return reallocate(n); }

int String::resize() {
    // Doubling a larger capacity would overflow int; the text is then left as it is and 0 is
    // returned.
    if (cap > INT_MAX / 2)
        return 0;
    return reallocate(cap * 2);
}

int String::copy(char const* s) {
    if (!s) {
        clear();
        return 0;
    }
    store(s, StrLib::length(s));
    scanOff = 0;
    return 1;
}

int String::set(char const* s) { return copy(s); }
int String::set(String const& other) { return copy(other); }
int String::copy(String const& other) {
    store(other.text.get(), other.len);
    scanOff = 0;
    return 1;
}

int String::copy(char const* s, int n) {
    if (!s) {
        clear();
        return 0;
    }
    int count;
    // A negative n counts from the end, with -1 taking the whole text: "hello" with -2 gives 5 - 2
    // + 1 = 4 characters, "hell". Otherwise n is an upper limit, and s needs no terminator within
    // those n characters.
    if (n < 0) {
        count = StrLib::length(s) + n + 1;
        if (count < 0)
            count = 0;
    } else {
        count = static_cast<int>(strnlen(s, static_cast<size_t>(n)));
    }
    store(s, count);
    if (scanOff > len)
        scanOff = len;
    return 1;
}

int String::append(char const* s) { return s ? append(s, INT_MAX) : 0; }

int String::append(String const& other) { return append(other.text.get(), other.len); }

int String::append(char const* s, int n) {
    if (!s || n < 0)
        return 0;
    int k = static_cast<int>(strnlen(s, static_cast<size_t>(n)));
    // The new length plus its terminator must still fit in an int.
    if (k > INT_MAX - 1 - len)
        return 0;
    int newLen = len + k;
    if (cap <= newLen) {
        // s may point into the old array, so it is read before that array is freed.
        std::unique_ptr<char[]> fresh(new char[static_cast<size_t>(newLen) + 1]);
        std::memcpy(fresh.get(), text.get(), static_cast<size_t>(len));
        std::memcpy(fresh.get() + len, s, static_cast<size_t>(k));
        text = std::move(fresh);
        cap = newLen + 1;
    } else {
        std::memmove(text.get() + len, s, static_cast<size_t>(k));
    }
    text[newLen] = 0;
    len = newLen;
    return 1;
}

int String::append(char c) {
    if (c == 0)
        return 0;
    // The single character has no terminator after it; the limit of 1 keeps strnlen from reading
    // further.
    return append(&c, 1);
}

int String::printf(char const* format, ...) {
    if (!format) {
        clear();
        return 0;
    }
    va_list args;
    va_start(args, format);
    int r = std::vsnprintf(text.get(), static_cast<size_t>(cap), format, args);
    va_end(args);
    if (r < 0) {
        text[0] = 0;
        len = 0;
        return 0;
    }
    // vsnprintf returns the full length even when it cut the output: with capacity 10 and 12
    // characters produced, len becomes 9 and 12 is returned. A result of cap or more therefore
    // tells the caller that text was lost.
    len = r < cap - 1 ? r : cap - 1;
    if (scanOff > len)
        scanOff = len;
    return r;
}

int String::aprintf(char const* format, ...) {
    if (!format)
        return 0;
    // The room includes the terminator's place: capacity 10 and length 7 leave 3, so at most 2
    // characters are added.
    int room = cap - len;
    va_list args;
    va_start(args, format);
    int r = std::vsnprintf(text.get() + len, static_cast<size_t>(room), format, args);
    va_end(args);
    if (r < 0) {
        text[len] = 0;
        return 0;
    }
    len += r < room - 1 ? r : room - 1;
    return r;
}

int String::trunc(int n) {
    if (n > len)
        return 1;
    // A negative n drops characters from the end: "hello" with -2 becomes "hel". Dropping more
    // than there are empties the text.
    if (n < 0)
        n = len + n > 0 ? len + n : 0;
    text[n] = 0;
    len = n;
    if (scanOff > len)
        scanOff = len;
    return 1;
}

int String::chop() {
    if (len == 0)
        return 0;
    return trunc(len - 1);
}

int String::trimWS() {
    StrLib::trimWS(text.get());
    return reset();
}

int String::stripWS() {
    StrLib::stripWS(text.get());
    return reset();
}

// Changing case keeps the length, so no reset() is needed.
int String::upCase() { return StrLib::upCase(text.get()); }
int String::lowCase() { return StrLib::lowCase(text.get()); }

int String::replace(char a, char b) {
    StrLib::replace(text.get(), a, b);
    return reset(); // b may be the terminator
}

int String::index(char c) const { return StrLib::index(text.get(), c); }
int String::occurs(char c) const { return StrLib::occurs(text.get(), c); }
bool String::contains(char const* s) const { return StrLib::contains(text.get(), s); }

bool String::equal(char const* s) const { return StrLib::equal(text.get(), s); }
bool String::iequal(char const* s) const { return StrLib::iequal(text.get(), s); }
// At least one character is compared, even when n is zero or negative.
bool String::equal(char const* s, int n) const { return StrLib::equal(text.get(), s, n < 1 ? 1 : n); }
bool String::iequal(char const* s, int n) const { return StrLib::iequal(text.get(), s, n < 1 ? 1 : n); }

// Reads from the start of the text and neither uses nor moves the scan position.
int String::scanf(char const* format, ...) const {
    if (!format)
        return 0;
    va_list args;
    va_start(args, format);
    int r = std::vsscanf(text.get(), format, args);
    va_end(args);
    return r;
}

// Walks format and text side by side and returns how many values were stored. On "12.5 ab", "%f
// %s" stores 12.5, matches the space, stores "ab" and returns 2 with the offset at 7.
int String::scanp(char const* format, ...) {
    if (!format || !*format)
        return 0;
    if (scanOff > len)
        scanOff = len;
    char const* t = text.get();
    int pos = scanOff;
    int stored = 0;
    va_list args;
    va_start(args, format);
    char const* f = format;
    while (*f) {
        if (*f != '%') {
            // A space in the format matches exactly one space, not a run of white space as in
            // scanf. At the end of the text the terminator equals no format character, so pos
            // cannot run past it.
            if (t[pos] != *f)
                break;
            pos++;
            f++;
            continue;
        }
        f++;
        int width = 0;
        bool hasWidth = false;
        while (isDigit(*f)) {
            // Stops taking in digits once the width is large, so a long digit string cannot
            // overflow the int.
            if (width < DEFAULT_SCAN_WIDTH)
                width = width * 10 + (*f - '0');
            hasWidth = true;
            f++;
        }
        if (!hasWidth || width <= 0)
            width = DEFAULT_SCAN_WIDTH;
        char conv = *f;
        if (!conv)
            break;
        f++;
        if (conv == 's') {
            while (isWhite(t[pos]))
                pos++;
            if (!t[pos])
                break;
            // The caller's array needs width + 1 bytes. The argument is fetched only once there is
            // something to store, so a failed conversion leaves its target untouched.
            char* out = va_arg(args, char*);
            int n = 0;
            while (n < width && t[pos] && !isWhite(t[pos]))
                out[n++] = t[pos++];
            out[n] = 0;
            stored++;
        } else if (conv == 'f') {
            while (isWhite(t[pos]))
                pos++;
            char c = t[pos];
            if (!isDigit(c) && c != '-' && c != '.')
                break;
            double sign = 1.0;
            if (c == '-') {
                sign = -1.0;
                pos++;
            }
            double value = 0.0;
            int used = 0;
            // Digits and the point count towards the width, the sign does not.
            while (used < width && isDigit(t[pos])) {
                value = value * 10.0 + (t[pos++] - '0');
                used++;
            }
            if (t[pos] == '.' && used < width) {
                pos++;
                used++;
                double scale = 0.1;
                while (used < width && isDigit(t[pos])) {
                    value += (t[pos++] - '0') * scale;
                    scale *= 0.1;
                    used++;
                }
            }
            *va_arg(args, float*) = Tools::toFloat(sign * value);
            stored++;
        } else {
            // Any other character after % is matched literally, so "%%" matches a percent sign.
            if (t[pos] != conv)
                break;
            pos++;
        }
    }
    va_end(args);
    // Saved after a mismatch too, so the next call goes on from where this one stopped.
    scanOff = pos;
    return stored;
}

int String::print() const {
    // printf() cuts at the capacity, so the line is sized beforehand: 16 extra places cover the
    // digits of an int, the space, the newline and the terminator.
    String line(len + 16);
    line.printf("%d %s\n", len, text.get());
    return Vyk::print(line.get());
}

} // namespace VYK
