#include "surface/Scanp.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "surface/ScanPattern.h"

#include <cfloat>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace VYK {

namespace {

using Element = ScanPattern::Element;

constexpr int FIELD_MAX = Scanp::FIELD_SIZE - 1;

// Blanks of the pattern and of the w conversion: vertical tab and form feed do not occur
// between the groups of a report.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// White space as the C locale classifies it, for D, F and s.
inline bool isSpace(char c) { return isBlank(c) || c == '\v' || c == '\f'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A field read from the text at one position: `n` characters covered, or no number at all.
enum class Read { OK, NONE, FAIL };

int toInt(long long v) { return static_cast<int>(v > 2147483647LL ? 2147483647LL : v); }

// Whether the `width` characters at s are all digits, and their value. Most numbers of a report
// are a fixed number of figures ("251853Z", "31012KT", "A3012"), read here without the sign,
// blank, point and exponent tests of the general reading.
inline bool plainDigits(char const* s, int avail, Element const& d, long long& value) {
    if (!d.exact || d.width > 9 || avail < d.width)
        return false;
    long long v = 0;
    for (int k = 0; k < d.width; ++k) {
        if (!isDigit(s[k]))
            return false;
        v = v * 10 + (s[k] - '0');
    }
    value = v;
    return true;
}

// d and D: optional sign and digits, for D inside white space.
Read readInt(char const* s, int avail, Element const& d, bool spaces, int& n, int& value) {
    long long plain = 0;
    if (!spaces && plainDigits(s, avail, d, plain)) {
        n = d.width;
        value = static_cast<int>(plain);
        return Read::OK;
    }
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
Read readFloat(char const* s, int avail, Element const& d, bool spaces, int& n, float& value) {
    long long plain = 0;
    if (!spaces && plainDigits(s, avail, d, plain)) {
        n = d.width;
        value = static_cast<float>(static_cast<double>(plain));
        return Read::OK;
    }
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
    bool minus = nd > 0 && s[start] == '-';
    if (nd > 0 && nd <= 15 && numLen == nd + (minus ? 1 : 0)) {
        // A plain whole number (most fields of a report) is exact as a double: what
        // from_chars gives, without the call.
        long long whole = 0;
        for (int j = start + (minus ? 1 : 0); j < start + numLen; ++j)
            whole = whole * 10 + (s[j] - '0');
        v = minus ? -static_cast<double>(whole) : static_cast<double>(whole);
    } else if (nd > 0) {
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
int runLength(char const* s, int avail, Element const& d, Pred qualifies, bool& stopped) {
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
bool missingText(char const* s, int avail, Element const& d, char const* miss, int& n, bool& passed) {
    if (!d.hasMiss)
        return false;
    int cmp = d.missLen < d.width ? d.missLen : d.width;
    if (cmp <= avail && std::memcmp(s, miss, cmp) == 0)
        n = cmp;
    else
        passed = true;
    return true;
}

// Whether the text at s (avail characters) begins with the n characters of word. Written out
// because most alternatives differ at the first character, where a library call costs more
// than the comparison.
inline bool startsWith(char const* s, int avail, char const* word, int n) {
    if (n > avail)
        return false;
    for (int k = 0; k < n; ++k)
        if (s[k] != word[k])
            return false;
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

// Where a scan stores its fields, in the order of the storing directives: the caller's
// variable arguments, or an array of pointers (one a directive, of the type its conversion
// stores), or nowhere. Arguments are taken only as the directives are reached, as a scanf would.
struct Scanp::Destinations {
    va_list* args = nullptr;
    void* const* array = nullptr;

    int* intField() { return array ? static_cast<int*>(*array++) : args ? va_arg(*args, int*) : nullptr; }
    float* floatField() {
        return array ? static_cast<float*>(*array++) : args ? va_arg(*args, float*) : nullptr;
    }
    char* textField() { return array ? static_cast<char*>(*array++) : args ? va_arg(*args, char*) : nullptr; }
};

Scanp::Scanp() : text(""), length(0), position(0) { init(); }

Scanp::Scanp(char const* t) : Scanp() { set(t); }

// Decoders offer the same few hundred table patterns over and over. Each is read into its
// elements once per thread and found again by its address; the text is compared too, so a
// caller that builds patterns in a buffer of its own never gets the form of an older text.
ScanPattern const& Scanp::prepare(char const* pattern) {
    struct Slot {
        char const* key = nullptr;
        std::unique_ptr<ScanPattern> form;
    };
    constexpr int SLOTS = 1024; // well above the patterns of all decoders together
    thread_local Slot slots[SLOTS];
    uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pattern)) * 0x9E3779B97F4A7C15ULL;
    Slot& slot = slots[h >> 54];
    if (slot.key != pattern || std::strcmp(slot.form->text(), pattern) != 0) {
        slot.form = std::make_unique<ScanPattern>(pattern);
        slot.key = pattern;
    }
    return *slot.form;
}

int Scanp::set(char const* t) { return set(t, t ? static_cast<int>(std::strlen(t)) : 0); }

int Scanp::set(char const* t, int n) {
    text = t && n > 0 ? t : "";
    length = t && n > 0 ? n : 0;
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
    if (!pattern || !*pattern)
        return -1;
    return vscan(prepare(pattern), args);
}

int Scanp::scan(ScanPattern const& pattern) {
    Destinations none;
    return walk(pattern, none);
}

int Scanp::vscan(ScanPattern const& pattern, va_list args) {
    Destinations out;
    va_list copy;
    va_copy(copy, args);
    out.args = &copy;
    int r = walk(pattern, out);
    va_end(copy);
    return r;
}

int Scanp::scanFields(ScanPattern const& pattern, void* const* fields) {
    Destinations out;
    out.array = fields;
    return walk(pattern, out);
}

int Scanp::walk(ScanPattern const& pattern, Destinations& out) {
    init();
    if ((pattern.elements().empty() && !*pattern.text()) || position < 0 || position >= length)
        return -1;
    bool const trace = Vyk::isDebug(5);
    char const* const ptext = pattern.text();
    char const* const base = text + position;
    int const avail0 = length - position;
    int i = 0;
    int diag = 0;
    // Counted here, not in the members: the stores through the callers' pointers could reach
    // them, so the compiler would keep writing them back.
    int nMatched = 0;
    int nAssigned = 0;
    // Reaching the end of the pattern completes the scan, and so does a failure of its last
    // directive; a blank or a literal that fails never does.
    bool done = true;

    for (Element const& d : pattern.elements()) {
        char const* s = base + i;
        int avail = avail0 - i;
        if (d.kind != Element::FIELD) {
            int k = 0;
            if (d.kind == Element::BLANK)
                while (k < avail && isBlank(s[k]))
                    ++k;
            else if (d.kind == Element::LITERAL && avail > 0 && *s == d.literal)
                k = 1;
            if (k == 0) {
                done = false;
                break;
            }
            i += k;
        } else {
            int n = 0;      // characters covered
            bool ok = true; // the directive matched
            bool passed = false;
            switch (d.conv) {
            case 'd':
            case 'D': {
                int* dst = d.store ? out.intField() : nullptr;
                int value = Const::MISS;
                Read r = readInt(s, avail, d, d.conv == 'D', n, value);
                ok = r == Read::NONE ? missingText(s, avail, d, ptext + d.missAt, n, passed) : r == Read::OK;
                if (ok && !passed && dst)
                    *dst = value;
                break;
            }
            case 'f':
            case 'F': {
                float* dst = d.store ? out.floatField() : nullptr;
                float value = static_cast<float>(Const::MISS);
                Read r = readFloat(s, avail, d, d.conv == 'F', n, value);
                ok = r == Read::NONE ? missingText(s, avail, d, ptext + d.missAt, n, passed) : r == Read::OK;
                if (ok && !passed && dst)
                    *dst = value;
                break;
            }
            case 'n': {
                int* dst = d.store ? out.intField() : nullptr;
                if (dst)
                    *dst = i;
                break;
            }
            case 's': {
                char* dst = d.store ? out.textField() : nullptr;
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
                char* dst = d.store ? out.textField() : nullptr;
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
                char* dst = d.store ? out.textField() : nullptr;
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
                    ScanPattern::CharClass const& cls = pattern.classes()[d.cls];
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
                char* dst = d.store ? out.textField() : nullptr;
                bool found = false;
                ScanPattern::Choice const* choice = pattern.choices() + d.firstChoice;
                int tries = d.numChoices;
                if (d.cls >= 0 && (avail <= 0 || !pattern.classes()[d.cls].admits(*s)))
                    tries = 0; // no alternative can begin here
                for (int k = 0; k < tries; ++k, ++choice) {
                    if (startsWith(s, avail, choice->text, choice->len)) {
                        found = true;
                        n = choice->len;
                        storeText(dst, choice->text, choice->len, true);
                        break;
                    }
                }
                if (found) {
                    diag = 1;
                } else if (d.hasMiss) {
                    int lim = d.width < d.missLen ? d.width : d.missLen;
                    while (n < lim && n < avail && s[n] == ptext[d.missAt + n])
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
            if (!ok) {
                done = ptext[d.restAt] == 0;
                break;
            }
            if (!passed) {
                ++nMatched;
                if (d.store)
                    ++nAssigned;
                i += n;
            }
        }
        if (trace)
            Vyk::outDebug(5, "     :%s:%.50s:\n", ptext + d.restAt, base + i);
    }

    advance = i;
    matched = nMatched;
    assigned = nAssigned;
    complete = done;
    if (Vyk::isDebug(4))
        Vyk::outDebug(4, "SCANP:%.50s:%s:%d:%d:%d:%d\n", base, pattern.text(), i, diag, assigned, matched);
    return matched;
}

int Scanp::offset(int n) {
    position = n;
    return 1;
}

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
