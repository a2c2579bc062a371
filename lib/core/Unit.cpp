/*
 * Both convert() and valid() go through lookup(), which answers from the cache or splits each name
 * into factor and bare unit, reads the rule with readFile() and stores the outcome, failure
 * included. convert() then applies prefix, rule and target prefix to the value. The entries, their
 * keys and num change together on a miss, so even valid() modifies the object, and threads sharing
 * one need a lock. The static label helpers touch none of that state; scale() shares the prefix
 * parser, and change() builds on parse().
 */
#include "core/Unit.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/TableFile.h"
#include "core/Vyk.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

namespace {

// Float form of the missing value, so that comparing it with float values and factors is exact.
constexpr float FMISS = static_cast<float>(Const::MISS);

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A plain decimal number at p ("1.8", ".5", "3", "2.5e-3"); p is advanced past it. No sign,
// no hexadecimal, no "inf": a unit name such as "in" must never read as a number.
bool scanNumber(char const*& p, double& value) {
    // Works on a copy of the pointer and collects just the accepted characters, so strtod cannot
    // read further than this grammar: "0x10" gives 0 and leaves "x10".
    char const* q = p;
    std::string digits;
    while (isDigit(*q))
        digits += *q++;
    if (*q == '.') {
        digits += *q++;
        while (isDigit(*q))
            digits += *q++;
    }
    if (digits.empty() || digits == ".")
        return false;
    // An 'e' belongs to the number only when an exponent really follows. "2erg" therefore gives 2
    // and leaves the unit "erg", while "2e3m" gives 2000 and leaves "m".
    if ((*q == 'e' || *q == 'E') && (isDigit(q[1]) || ((q[1] == '+' || q[1] == '-') && isDigit(q[2])))) {
        digits += *q++;
        if (*q == '+' || *q == '-')
            digits += *q++;
        while (isDigit(*q))
            digits += *q++;
    }
    value = std::strtod(digits.c_str(), nullptr);
    p = q;
    return std::isfinite(value);
}

// On failure p stays where it was, sign included, so the caller can still treat the text as part
// of a unit.
bool scanSigned(char const*& p, double& value) {
    char const* q = p;
    bool negative = *q == '-';
    if (*q == '-' || *q == '+')
        q++;
    if (!scanNumber(q, value))
        return false;
    if (negative)
        value = -value;
    p = q;
    return true;
}

// The numeric prefix of a unit name and the unit after it (blanks written as '_').
float splitPrefix(char const* name, std::string& unit) {
    char const* p = name;
    while (*p == ' ')
        p++;
    double factor = 1.0;
    double a;
    if (scanNumber(p, a)) {
        factor = a;
        double b;
        char const* q = p + 1;
        // q may be looked at only after '^' has been seen: for a name that ends with its number,
        // such as "100", it points past the terminator. "10^3 m" gives 1000 and "m"; when no
        // exponent follows, the factor stays a and '^' remains in the unit.
        if (*p == '^' && scanSigned(q, b)) {
            factor = std::pow(a, b);
            p = q;
        }
    } else if (*p == '-') {
        factor = -1.0;
        p++;
    }
    unit = p;
    while (!unit.empty() && unit.front() == ' ')
        unit.erase(0, 1);
    while (!unit.empty() && unit.back() == ' ')
        unit.pop_back();
    // Inner blanks become '_' because readFile() reads the table word by word, and a name with a
    // blank could never match a single word.
    for (char& c : unit)
        if (c == ' ')
            c = '_';
    // An infinite or undefined power, as in "10^400 m", is reported as missing, which convert()
    // and valid() check for.
    return std::isfinite(factor) ? static_cast<float>(factor) : FMISS;
}

// The name as the cache and the comparisons see it: cut to the buffer, '_' read as a blank.
void copyName(char* dst, int size, char const* src) {
    StrLib::copy(dst, size, src ? src : "");
    StrLib::replace(dst, '_', ' ');
}

// Folds ASCII letters only, independent of the locale.
char folded(char c) {
    if (c == '_')
        return ' ';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether two names are equal as copyName would leave them, ignoring case; no copies, since
// this runs for every converted value.
bool sameName(char const* a, char const* b) {
    a = a ? a : "";
    b = b ? b : "";
    // Stops after 29 characters, the length a stored key can have. Comparing further would make a
    // longer name miss its own cut key and be looked up again for every value.
    for (int i = 0; i < Unit::NAME_SIZE - 1; i++) {
        if (folded(a[i]) != folded(b[i]))
            return false;
        if (!a[i])
            return true;
    }
    return true;
}

} // namespace

Unit::Unit() { init(); }

// Setting num to 0 is what empties the cache, since lookup() scans only the first num entries.
// Failed lookups are forgotten too, so the table is read again for them.
int Unit::init() {
    for (int i = 0; i < NUM_CACHE; i++) {
        cache[i].init();
        keys[i][0][0] = 0;
        keys[i][1][0] = 0;
    }
    num = 0;
    return 1;
}

// Finds how a pair converts, filling a cache entry on a miss. Equal names return at once with
// factors of 1 and no data, so data may be read only when same is false.
Unit::Pair Unit::lookup(char const* fromName, char const* toName) {
    Pair pair{true, 1.0f, 1.0f, nullptr};
    if (sameName(fromName, toName))
        return pair;
    for (int i = 0; i < num; i++) {
        if (sameName(keys[i][0], fromName) && sameName(keys[i][1], toName)) {
            pair.same = false;
            pair.fromFactor = cache[i].fromFactor;
            pair.toFactor = cache[i].toFactor;
            pair.data = &cache[i];
            return pair;
        }
    }

    int slot;
    if (num < NUM_CACHE) {
        slot = num;
        cache[slot].stamp = num + 1;
        num++;
    } else {
        slot = 0;
        for (int i = 1; i < NUM_CACHE; i++)
            if (cache[i].stamp < cache[slot].stamp)
                slot = i;
        cache[slot].stamp++;
    }
    char from[NAME_SIZE];
    char to[NAME_SIZE];
    copyName(from, sizeof from, fromName);
    copyName(to, sizeof to, toName);
    Vyk::outDebug(5, "UNIT: %s %s - %d %d - %d %d\n", from, to, slot, cache[slot].stamp, num, NUM_CACHE);
    // UnitData::init() resets the stamp to -1, so the slot's number is carried across the reset.
    int stamp = cache[slot].stamp;
    cache[slot].init();
    cache[slot].stamp = stamp;
    keys[slot][0][0] = 0;
    keys[slot][1][0] = 0;

    std::string fromUnit;
    std::string toUnit;
    pair.fromFactor = splitPrefix(from, fromUnit);
    pair.toFactor = splitPrefix(to, toUnit);
    pair.same = false;
    UnitData& d = cache[slot];
    // The bare units are compared here: "100ft" to "ft" ends up with factors 100 and 1, scale 1
    // and offset 0, and needs no table.
    if (StrLib::iequal(fromUnit.c_str(), toUnit.c_str())) {
        // The same unit with other prefixes: nothing to look up, but the entry is kept so that
        // converting value after value neither parses the prefixes again nor pushes the rules
        // of other pairs out of the cache.
        StrLib::copy(d.from, sizeof d.from, fromUnit.c_str());
        StrLib::copy(d.to, sizeof d.to, toUnit.c_str());
        d.found = 1;
    } else {
        // The result is deliberately not tested: an entry with found 0 is kept as well, so an
        // unknown pair does not cause a new read of the table for each value.
        readFile(fromUnit.c_str(), toUnit.c_str(), d);
    }
    d.fromFactor = pair.fromFactor;
    d.toFactor = pair.toFactor;
    StrLib::copy(keys[slot][0], NAME_SIZE, from);
    StrLib::copy(keys[slot][1], NAME_SIZE, to);
    // Points into the cache, so it holds only until a later lookup reuses the slot or init() runs.
    pair.data = &d;
    if (Vyk::isDebug(5)) {
        d.print();
        printCache();
    }
    return pair;
}

float Unit::convert(float value, char const* from, char const* to) {
    if (value == FMISS)
        return FMISS;
    if (!StrLib::valid(from) && !StrLib::valid(to))
        return value;
    Pair p = lookup(from, to);
    // A zero target prefix, as in "0 m", would divide by zero, so it counts as no conversion.
    if (p.fromFactor == FMISS || p.toFactor == FMISS || p.toFactor == 0.0f)
        return FMISS;
    if (p.same)
        return p.fromFactor * value / p.toFactor;
    if (!p.data->found)
        return FMISS;
    // The rule applies to bare units, so the source prefix goes in before it and the target prefix
    // comes out after the offset. With the rule "*1.8+32", 10 becomes 50, and 5 if the target name
    // starts with 10.
    return (value * p.fromFactor * p.data->scale + p.data->offset) / p.toFactor;
}

bool Unit::valid(char const* from, char const* to) {
    if (!StrLib::valid(from) && !StrLib::valid(to))
        return false;
    Pair p = lookup(from, to);
    if (p.fromFactor == FMISS || p.toFactor == FMISS || p.toFactor == 0.0f)
        return false;
    return p.same || p.data->found;
}

bool Unit::readFile(char const* from, char const* to, UnitData& data) {
    StrLib::copy(data.from, sizeof data.from, from ? from : "");
    StrLib::copy(data.to, sizeof data.to, to ? to : "");
    // Neutral values are set before the file is opened, so a failure leaves a complete entry
    // marked as not found.
    data.scale = 1.0f;
    data.offset = 0.0f;
    data.found = 0;
    File file;
    String path;
    if (!TableFile::open(file, "units.lup", path))
        return false;
    char word[NAME_SIZE];
    char target[UnitData::UNIT_SIZE];
    char rule[UnitData::RULE_SIZE];
    // The widths here and below are one less than NAME_SIZE, UNIT_SIZE and RULE_SIZE, leaving room
    // for the terminator. They are literals and must change with those constants.
    while (file.scanf("%29s", word) == 1) {
        if (word[0] == '#') {
            file.skipLine();
            continue;
        }
        if (file.scanf("%14s %39s", target, rule) != 2)
            break;
        if (!StrLib::iequal(word, data.from) || !StrLib::iequal(target, data.to))
            continue;
        // "*scale", then "+offset" or "-offset"; either part may be absent.
        char const* p = rule;
        double v;
        if (*p == '*') {
            p++;
            if (scanNumber(p, v))
                data.scale = static_cast<float>(v);
        }
        // scanNumber() stops at the sign, so "*1.8+32" gives scale 1.8 here and then offset 32;
        // "+273.15" alone keeps scale 1.
        if ((*p == '+' || *p == '-') && scanSigned(p, v))
            data.offset = static_cast<float>(v);
        StrLib::copy(data.rule, sizeof data.rule, rule);
        data.found = 1;
        return true;
    }
    return false;
}

int Unit::printCache() const {
    String line(200);
    for (int i = 0; i < num; i++) {
        UnitData const& d = cache[i];
        line.printf("%d %s %s %s - %f %f - %f %f - %d %d\n", i, d.from, d.to, d.rule, d.scale, d.offset,
                    d.fromFactor, d.toFactor, d.found, d.stamp);
        Vyk::print(line.get());
    }
    return 1;
}

// The prefix of the unit is multiplied into the value: "100ft" with 10 gives 1000 and the label
// "10^3 ft". A product that is no power of ten is written like "3e+03 ft".
int Unit::scale(char const* unit, float value, char const* suffix, String& out) {
    std::string bare;
    float f = splitPrefix(unit ? unit : "", bare);
    // The label shows the unit as written, blanks and all.
    for (char& c : bare)
        if (c == '_')
            c = ' ';
    double x = static_cast<double>(f) * value;
    // Zero and negative products have no logarithm; NAN sends them to the exponent format below.
    double power = x > 0 ? std::log10(x) : NAN;
    char const* s = suffix ? suffix : "";
    std::string label(bare.size() + std::strlen(s) + 40, '\0');
    // The tolerance absorbs float rounding, so that 0.1f still reads as 10^-1.
    if (std::isfinite(power) && std::fabs(power - std::round(power)) < 1e-5)
        std::snprintf(&label[0], label.size(), "10^%.0f %s%s", std::round(power), bare.c_str(), s);
    else
        std::snprintf(&label[0], label.size(), "%.0e %s%s", x, bare.c_str(), s);
    // The buffer is longer than the text, so the copy goes through c_str() and ends at the first
    // zero.
    out.copy(label.c_str());
    return 1;
}

int Unit::parse(char const* label, String& name, String& unit) {
    name.clear();
    unit.clear();
    if (!label)
        return 0;
    // Square brackets are tried first: "Wind (10m) [m/s]" gives the name "Wind (10m)" and the unit
    // "m/s". An opening bracket without its closing one falls through to the next pair.
    static const char pairs[][2] = {{'[', ']'}, {'(', ')'}};
    for (auto const& pr : pairs) {
        char const* open = std::strchr(label, pr[0]);
        char const* close = open ? std::strchr(open + 1, pr[1]) : nullptr;
        if (!close)
            continue;
        int n = static_cast<int>(close - open - 1);
        // The unit is cut to 50 characters, and text after the closing bracket is dropped.
        unit.copy(open + 1, n > 50 ? 50 : n);
        char const* start = label;
        while (start < open && std::isspace(static_cast<unsigned char>(*start)))
            start++;
        name.copy(start, static_cast<int>(open - start));
        name.trimWS();
        return 1;
    }
    return 0;
}

// Round brackets turn into square ones: "Wind (m/s)" with "kt" becomes "Wind [kt]". A null unit
// leaves empty brackets.
int Unit::change(String& label, char const* unit) {
    String name;
    String old;
    // A label without a unit keeps all of its text as the name.
    if (!parse(label.get(), name, old)) {
        char const* start = label.get();
        while (std::isspace(static_cast<unsigned char>(*start)))
            start++;
        name.copy(start);
        name.trimWS();
    }
    // The whole text is built before label is overwritten, so unit may point into the label's own
    // characters.
    std::string text = std::string(name.get()) + " [" + (unit ? unit : "") + "]";
    label.copy(text.c_str());
    return 1;
}

bool Unit::equal(char const* a, char const* b) { return StrLib::equal(a, b); }

int Unit::simplify(char* text) {
    if (!text)
        return 0;
    static char const* const cancels[] = {"kg/kg", "g/g"};
    for (char const* c : cancels) {
        char* p = std::strstr(text, c);
        if (p) {
            size_t n = std::strlen(c);
            // The ranges overlap, hence memmove; the extra byte moves the terminator along.
            std::memmove(p, p + n, std::strlen(p + n) + 1);
        }
    }
    // "/s^2" is never longer than the "/s/s..." it replaces, so the text cannot grow.
    char* p = std::strstr(text, "/s/s");
    if (p)
        std::memcpy(p, "/s^2", 5);
    return 1;
}

int Unit::simplify(String& text) {
    std::string buf(text.get());
    simplify(&buf[0]);
    // Copied through c_str() because the edit in place may shorten the text without changing the
    // size buf reports.
    text.copy(buf.c_str());
    return 1;
}

} // namespace VYK
