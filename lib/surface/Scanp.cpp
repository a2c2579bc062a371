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
// Both are asked at nearly every character a scan passes: one test of a bit, not four
// comparisons.
constexpr uint64_t BLANKS = 1ULL << ' ' | 1ULL << '\t' | 1ULL << '\n' | 1ULL << '\r';
constexpr uint64_t SPACES = BLANKS | 1ULL << '\v' | 1ULL << '\f';
inline bool isBlank(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= ' ' && ((BLANKS >> u) & 1);
}
// White space as the C locale classifies it, for D, F and s.
inline bool isSpace(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u <= ' ' && ((SPACES >> u) & 1);
}
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A field read from the text at one position: `n` characters covered, or no number at all.
enum class Read { OK, NONE, FAIL };

int toInt(long long v) { return static_cast<int>(v > 2147483647LL ? 2147483647LL : v); }

// Whether the `width` characters at s are all digits, and their value. Most numbers of a report
// are a fixed number of figures ("251853Z", "31012KT", "A3012"), read here without the sign,
// blank, point and exponent tests of the general reading.
inline __attribute__((always_inline)) bool plainDigits(char const* s, int avail, int width,
                                                       long long& value) {
    if (avail < width)
        return false;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Where eight characters stand before the end of the text, the figures are tested and
    // added up at once, without a branch for each figure for the processor to guess. They
    // are moved to the top of the word, the characters after them shifted out; a figure is
    // 0x30-0x39, so once 0x30 is taken away no bit above the low four is left, and adding 6
    // to those does not carry.
    if (avail >= 8 && width <= 8) {
        uint64_t eight;
        std::memcpy(&eight, s, 8);
        uint64_t v = (eight ^ 0x3030303030303030ULL) << (64 - 8 * width);
        if (((v | (v + 0x0606060606060606ULL)) & 0xF0F0F0F0F0F0F0F0ULL) != 0)
            return false;
        v = (v * 2561) >> 8 & 0x00FF00FF00FF00FFULL;                   // pairs
        v = (v * 6553601) >> 16 & 0x0000FFFF0000FFFFULL;               // fours
        value = static_cast<long long>((v * 42949672960001ULL) >> 32); // eight
        return true;
    }
#endif
    long long v = 0;
    for (int k = 0; k < width; ++k) {
        if (!isDigit(s[k]))
            return false;
        v = v * 10 + (s[k] - '0');
    }
    value = v;
    return true;
}
inline bool plainDigits(char const* s, int avail, Element const& d, long long& value) {
    return d.exact && d.width <= 9 && plainDigits(s, avail, d.width, value);
}

// The number of a WHOLE or REAL step where it is plain digits, as most numbers of a report are:
// the characters it covers (its value in `value`), or 0 where it has to be read in full (a
// sign, a point, an exponent, ten figures or more, too few for an exact width) - what the full
// reading gives for plain digits, without its tests.
inline __attribute__((always_inline)) int plainNumber(char const* s, int avail, ScanPattern::Op const& op,
                                                      long long& value) {
    int lim = avail < op.width ? avail : op.width;
    if (op.exact)
        return plainDigits(s, avail, op.width, value) ? op.width : 0;
    long long v = 0;
    int k = 0;
    for (; k < lim && k < 10 && isDigit(s[k]); ++k)
        v = v * 10 + (s[k] - '0');
    if (k == 0 || k == 10)
        return 0;
    if (op.code == ScanPattern::Op::REAL && k < lim && (s[k] == '.' || s[k] == 'e' || s[k] == 'E'))
        return 0;
    value = v;
    return k;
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

// Copies a field of n characters (never more than a field buffer holds) and, for a text, its
// terminator; nothing without a destination. Most fields are a few characters long, for which
// a library call costs more than the copy: those go in two overlapping pieces of fixed size.
// Nothing past dst[n] is ever written: a caller may hand a buffer just big enough.
inline void storeText(char* dst, char const* src, int n, bool terminate) {
    if (!dst)
        return;
    if (n >= 4 && n <= 8) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + n - 4, src + n - 4, 4);
    } else if (n > 0 && n < 4) {
        dst[0] = src[0];
        dst[n >> 1] = src[n >> 1];
        dst[n - 1] = src[n - 1];
    } else if (n > 8) {
        std::memcpy(dst, src, n);
    }
    if (terminate)
        dst[n] = 0;
}

// Where a scan stores its fields, in the order of the storing directives: nowhere, an array of
// pointers (one a directive, of the type its conversion stores), or the caller's variable
// arguments, taken only as the directives are reached, as a scanf would. Each is a type of its
// own, so that a scan does not ask at every field which one it has.
struct Nowhere {
    static int* intField() { return nullptr; }
    static float* floatField() { return nullptr; }
    static char* textField() { return nullptr; }
};
struct Array {
    void* const* next;
    int* intField() { return static_cast<int*>(*next++); }
    float* floatField() { return static_cast<float*>(*next++); }
    char* textField() { return static_cast<char*>(*next++); }
};
struct Arguments {
    va_list* args;
    int* intField() { return va_arg(*args, int*); }
    float* floatField() { return va_arg(*args, float*); }
    char* textField() { return va_arg(*args, char*); }
};

// A word choice none of whose words stands at s: a missing text covers as much of itself as
// stands there and stores an empty text, and an optional choice covers nothing. Otherwise it
// fails.
inline bool noChoice(ScanPattern const& pattern, Element const& d, char const* s, int avail, char* dst,
                     int& n) {
    if (d.hasMiss) {
        char const* miss = pattern.text() + d.missAt;
        int lim = d.width < d.missLen ? d.width : d.missLen;
        while (n < lim && n < avail && s[n] == miss[n])
            ++n;
        storeText(dst, s, 0, true);
        return true;
    }
    return d.optional;
}

// A word choice at s: the first alternative that stands there is covered (and stored); with
// none, as noChoice. Where eight characters stand before the end of the text, each alternative
// of up to eight characters is compared with them at once. A choice with a table of first
// characters (`chain`, see ScanPattern::chains()) tries only the alternatives that begin with
// the character at s, in their order.
template <class Out>
inline __attribute__((always_inline)) bool choice(ScanPattern const& pattern, Element const& d, int chain,
                                                  char const* s, int avail, Out& out, int& n, int& diag) {
    char* dst = d.store ? out.textField() : nullptr;
    ScanPattern::Choice const* alts = pattern.choices() + d.firstChoice;
    uint64_t eight = 0;
    bool wide = avail >= 8;
    if (wide)
        std::memcpy(&eight, s, 8);
    auto fits = [&](ScanPattern::Choice const& alt) {
        return wide && alt.len <= 8 ? (eight & alt.mask) == alt.word
                                    : startsWith(s, avail, alt.text, alt.len);
    };
    if (chain >= 0) {
        for (int k = avail > 0 ? pattern.chains()[chain + static_cast<unsigned char>(*s)]
                               : ScanPattern::NO_CHOICE;
             k != ScanPattern::NO_CHOICE; k = alts[k].next) {
            if (fits(alts[k])) {
                n = alts[k].len;
                storeText(dst, alts[k].text, alts[k].len, true);
                diag = 1;
                return true;
            }
        }
        return noChoice(pattern, d, s, avail, dst, n);
    }
    ScanPattern::Choice const* alt = alts;
    for (int k = 0; k < d.numChoices; ++k, ++alt) {
        if (fits(*alt)) {
            n = alt->len;
            storeText(dst, alt->text, alt->len, true);
            diag = 1;
            return true;
        }
    }
    return noChoice(pattern, d, s, avail, dst, n);
}

// A choice of single characters, and perhaps an empty word after them ("(M|)", "(/|G)",
// "(E)" with an empty missing text): one test of the character's bit in the set of those
// before the first empty word, which are all that can ever be taken.
template <class Out>
inline __attribute__((always_inline)) bool characters(ScanPattern const& pattern, ScanPattern::Op const& op,
                                                      char const* s, int avail, Out& out, int& n, int& diag) {
    char* dst = op.store ? out.textField() : nullptr;
    if (avail > 0 && pattern.classes()[op.cls].admits(*s)) {
        if (dst) {
            dst[0] = *s;
            dst[1] = 0;
        }
        n = 1;
        diag = 1;
        return true;
    }
    if (op.exact) { // the empty word
        if (dst)
            dst[0] = 0;
        diag = 1;
        return true;
    }
    return noChoice(pattern, pattern.elements()[op.element], s, avail, dst, n);
}

// An s field: the characters up to white space, or 0 where there are none or they break an
// exact width.
inline int textRun(char const* s, int avail, Element const& d) {
    int lim = avail < d.width ? avail : d.width;
    if (lim > FIELD_MAX)
        lim = FIELD_MAX;
    int n = 0;
    while (n < lim && !isSpace(s[n]))
        ++n;
    return n > 0 && !(d.exact && n != d.width) ? n : 0;
}

// A [class] field: the run of the class's characters (-1 where it is refused, 0 where there
// is none); one that stops before its width is noted for the traces.
inline int classRun(ScanPattern const& pattern, Element const& d, char const* s, int avail, int& diag) {
    ScanPattern::CharClass const& cls = pattern.classes()[d.cls];
    bool stopped = false;
    int n = runLength(
        s, avail, d, [&cls](char c) { return cls.admits(c); }, stopped);
    if (stopped)
        diag = 1;
    return n;
}

// Any directive at s, `at` characters into the scan: whether it matched, `n` the characters
// covered, `passed` for a number field passed over (its missing text does not stand there).
template <class Out>
inline __attribute__((always_inline)) bool field(ScanPattern const& pattern, Element const& d, char const* s,
                                                 int avail, int at, Out& out, int& n, bool& passed) {
    char const* const ptext = pattern.text();
    bool ok = true;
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
            *dst = at;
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
    case 'W': {
        char* dst = d.store ? out.textField() : nullptr;
        bool stopped = false;
        if (d.conv == 'A')
            n = runLength(s, avail, d, isLetter, stopped);
        else if (d.conv == 'N')
            n = runLength(s, avail, d, isDigit, stopped);
        else if (d.conv == 'w')
            n = runLength(s, avail, d, isBlank, stopped);
        else
            n = runLength(
                s, avail, d, [](char c) { return c == ' ' || c == '\t' || c == '\r'; }, stopped);
        ok = n > 0;
        if (ok)
            storeText(dst, s, n, true);
        else
            n = 0;
        break;
    }
    default:
        break;
    }
    return ok;
}

} // namespace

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
    Nowhere none;
    return walk(pattern, none);
}

int Scanp::vscan(ScanPattern const& pattern, va_list args) {
    va_list copy;
    va_copy(copy, args);
    Arguments out{&copy};
    int r = walk(pattern, out);
    va_end(copy);
    return r;
}

int Scanp::scanFields(ScanPattern const& pattern, void* const* fields) {
    Array out{fields};
    return walk(pattern, out);
}

// The traces of debug level 5 are asked once a scan, not once an element.
template <class Out> int Scanp::walk(ScanPattern const& pattern, Out& out) {
    return Vyk::isDebug(5) ? run<true>(pattern, out) : run<false>(pattern, out);
}

template <bool TRACE, class Out> int Scanp::run(ScanPattern const& pattern, Out& out) {
    using Op = ScanPattern::Op;
    init();
    if (pattern.empty() || position < 0 || position >= length)
        return -1;
    char const* const base = text + position;
    char const* const end = text + length;
    char const* s = base; // where the next element starts
    int diag = 0;
    // Counted here, not in the members: the stores through the callers' pointers could reach
    // them, so the compiler would keep writing them back.
    int nMatched = 0;
    int nAssigned = 0;
    int n = 0; // characters covered by the element
    long long plain = 0;
    // Each step jumps to the next one itself: one jump for each kind of step, rather than
    // one for all, lets the processor foresee the next step from the one it is in (a blank
    // mostly follows a choice, a number a number). A step that does not fit goes to `stop`
    // where it stands, as does the end of the pattern.
    static void* const steps[] = {&&end_,    &&blank_, &&literal_, &&fail_,  &&whole_, &&real_,
                                  &&choice_, &&chars_, &&text_,    &&class_, &&field_};
    static_assert(Op::END == 0 && Op::BLANK == 1 && Op::LITERAL == 2 && Op::FAIL == 3 && Op::WHOLE == 4 &&
                      Op::REAL == 5 && Op::CHOICE == 6 && Op::CHARS == 7 && Op::TEXT == 8 && Op::CLASS == 9 &&
                      Op::FIELD == 10,
                  "the steps are listed in the order of their codes");
    Op const* op = pattern.ops();
    goto* steps[op->code];

// Past the element that fitted, to the next step.
#define SCANP_NEXT()                                                                                         \
    do {                                                                                                     \
        if (TRACE)                                                                                           \
            Vyk::outDebug(5, "     :%s:%.50s:\n", pattern.text() + pattern.elements()[op->element].restAt,   \
                          s);                                                                                \
        ++op;                                                                                                \
        goto* steps[op->code];                                                                               \
    } while (0)
// A directive that matched, covering n characters.
#define SCANP_MATCHED()                                                                                      \
    do {                                                                                                     \
        s += n;                                                                                              \
        ++nMatched;                                                                                          \
        nAssigned += op->store;                                                                              \
        SCANP_NEXT();                                                                                        \
    } while (0)

blank_:
    if (s < end && isBlank(*s)) {
        do
            ++s;
        while (s < end && isBlank(*s));
        SCANP_NEXT();
    }
    goto stop;
literal_:
    if (s < end && *s == op->literal) {
        ++s;
        SCANP_NEXT();
    }
    goto stop;
whole_:
    if ((n = plainNumber(s, static_cast<int>(end - s), *op, plain)) > 0) {
        if (int* dst = op->store ? out.intField() : nullptr)
            *dst = static_cast<int>(plain);
        SCANP_MATCHED();
    }
    goto field_;
real_:
    if ((n = plainNumber(s, static_cast<int>(end - s), *op, plain)) > 0) {
        if (float* dst = op->store ? out.floatField() : nullptr)
            *dst = static_cast<float>(static_cast<double>(plain));
        SCANP_MATCHED();
    }
    goto field_;
choice_:
    n = 0;
    if (choice(pattern, pattern.elements()[op->element], op->cls, s, static_cast<int>(end - s), out, n, diag))
        SCANP_MATCHED();
    goto stop;
chars_:
    n = 0;
    if (characters(pattern, *op, s, static_cast<int>(end - s), out, n, diag))
        SCANP_MATCHED();
    goto stop;
text_:
    if ((n = textRun(s, static_cast<int>(end - s), pattern.elements()[op->element])) > 0) {
        storeText(op->store ? out.textField() : nullptr, s, n, true);
        SCANP_MATCHED();
    }
    goto stop;
class_:
    if ((n = classRun(pattern, pattern.elements()[op->element], s, static_cast<int>(end - s), diag)) > 0) {
        storeText(op->store ? out.textField() : nullptr, s, n, true);
        SCANP_MATCHED();
    }
    goto stop;
field_ : {
    bool passed = false;
    n = 0;
    if (field(pattern, pattern.elements()[op->element], s, static_cast<int>(end - s),
              static_cast<int>(s - base), out, n, passed)) {
        if (passed)
            SCANP_NEXT();
        SCANP_MATCHED();
    }
    goto stop;
}
#undef SCANP_MATCHED
#undef SCANP_NEXT

fail_:
end_:
stop:
    // Reaching the end of the pattern completes the scan, and so does a failure of its last
    // directive; a blank or a literal that fails never does.
    bool done = op->code == Op::END ||
                (op->code >= Op::WHOLE && pattern.text()[pattern.elements()[op->element].restAt] == 0);
    advance = static_cast<int>(s - base);
    matched = nMatched;
    assigned = nAssigned;
    complete = done;
    if (Vyk::isDebug(4))
        Vyk::outDebug(4, "SCANP:%.50s:%s:%d:%d:%d:%d\n", base, pattern.text(), advance, diag, assigned,
                      matched);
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
