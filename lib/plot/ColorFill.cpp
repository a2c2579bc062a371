/*
 * Builds a table of drawing attributes from a text, a fill file or a colour map, and finds the
 * entry for a data value. set() with a specification clears the table, lets setSpec() choose the
 * source and ends in validateValues(); list items and file lines both go through decodeEntry(),
 * which appends at count. Lookups by value go through getInd(), which uses the thresholds when
 * values[0] is set and base and interval otherwise. Since set() clears base and interval too, they
 * have to be given after it.
 */
#include "plot/ColorFill.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "graphics/ColorMap.h"
#include "plot/Enhance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

bool missing(float v) { return v == FMISS; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// Helps setSpec() tell a list from a file name: "12" and "-3" count as entries, "rain" does not.
bool likeInteger(const char* s) { return digit(s[0]) || (s[0] == '-' && digit(s[1])); }
bool likeNumber(const char* s) {
    if (s[0] == '-')
        ++s;
    return digit(s[0]) || (s[0] == '.' && digit(s[1]));
}

} // namespace

ColorFill::ColorFill() : size(SIZE) {
    entries.reset(new PlotAttr[size]);
    values.reset(new float[size]);
    init();
}

ColorFill::ColorFill(ColorMap& map, const char* spec) : ColorFill() { set(map, spec); }

ColorFill::ColorFill(const ColorFill& other) : ColorFill() { set(other); }

ColorFill& ColorFill::operator=(const ColorFill& other) {
    // set() replaces the arrays before it copies, so a fill assigned to itself would lose its
    // entries without this test.
    if (this != &other)
        set(other);
    return *this;
}

int ColorFill::init() {
    count = 0;
    name[0] = '\0';
    base = interval = FMISS;
    for (int i = 0; i < size; i++) {
        entries[i].init();
        values[i] = FMISS;
    }
    return 1;
}

int ColorFill::set(const ColorFill& other) {
    size = other.size;
    entries.reset(new PlotAttr[size]);
    values.reset(new float[size]);
    std::copy_n(other.entries.get(), size, entries.get());
    std::copy_n(other.values.get(), size, values.get());
    StrLib::copy(name, sizeof name, other.name);
    base = other.base;
    interval = other.interval;
    count = other.count;
    return 1;
}

int ColorFill::set(ColorMap& map, const char* spec) {
    init();
    setSpec(&map, spec);
    validateValues();
    return 1;
}

int ColorFill::set(const char* spec) {
    init();
    setSpec(nullptr, spec);
    validateValues();
    return 1;
}

int ColorFill::setSpec(ColorMap* map, const char* spec) {
    if (!spec) {
        if (!map)
            return 1;
        // Without a specification the fill colours of the map become the entries, cut at size,
        // each with its own position as colour index. No thresholds are set, so lookups use the
        // interval.
        int n = map->getNumFill() < size ? map->getNumFill() : size;
        for (int i = 0; i < n; i++) {
            StrLib::copy(entries[i].color_name, sizeof entries[i].color_name, map->getName(i));
            entries[i].color = i;
        }
        count = n;
        return 1;
    }
    if (!spec[0])
        return 1;
    // A comma, a leading integer or a '-' after the first character marks a list. A file name that
    // contains a hyphen is therefore decoded as an entry and not opened.
    if (StrLib::index(spec, ',') < 0 && !likeInteger(spec) && StrLib::index(spec + 1, '-') < 0)
        return readFrom(map, spec);
    Strings pieces;
    pieces.set(spec, ',');
    for (int i = 0; i < pieces.getNum(); i++)
        decodeEntry(map, pieces.getString(i));
    return 1;
}

int ColorFill::setFill(ColorMap& map, const char* def) {
    const char* given = Vyk::resrc.get("color_fill");
    if (!given || StrLib::iequal(given, "miss") || StrLib::iequal(given, "def")) {
        set(map, def);
        return 1;
    }
    set(map, given);
    return 2;
}

int ColorFill::decode(ColorMap& map, const char* entry) { return decodeEntry(&map, entry); }
int ColorFill::decode(const char* entry) { return decodeEntry(nullptr, entry); }

// Appends at count. The answer 0 means that the table is full and the entry was dropped; 1 also
// covers an entry that added nothing.
int ColorFill::decodeEntry(ColorMap* map, const char* entry) {
    if (count >= size)
        return 0;
    if (!entry)
        return 1;
    while (*entry == ' ')
        ++entry;
    // The search starts at the second character so that a leading minus is not taken for the
    // hyphen of a run.
    if (map && entry[0] && StrLib::index(entry + 1, '-') >= 0) {
        PlotAttr first;
        int from, to;
        if (Enhance::parseRun(*map, entry, first, from, to)) {
            // A run may go up or down: from 3 to 6 it adds colours 3, 4, 5, 6, from 6 to 3 the
            // reverse. The end is tested after the entry is stored, so the last colour is
            // included, and a full table cuts the run short.
            int step = from <= to ? 1 : -1;
            for (int c = from; count < size; c += step) {
                entries[count] = first;
                entries[count].color = c;
                StrLib::printf(entries[count].color_name, sizeof entries[count].color_name, "%d", c);
                values[count] = FMISS;
                ++count;
                if (c == to)
                    break;
            }
        }
        return 1;
    }
    const char* attr = entry;
    float v = FMISS;
    int colon = StrLib::index(entry, ':');
    // For "10:red" v becomes 10 and attr points at "red". A colon after text that does not begin
    // like a number stays part of the attribute.
    if (likeNumber(entry) && colon > 0 && std::sscanf(entry, "%f", &v) == 1)
        attr = entry + colon + 1;
    entries[count].init();
    entries[count].parse(attr);
    if (map)
        entries[count].color = map->getInd(entries[count].color_name);
    values[count] = v;
    ++count;
    return 1;
}

int ColorFill::readFile(ColorMap& map, const char* file) {
    int ok = readFrom(&map, file);
    validateValues();
    return ok;
}

int ColorFill::readFile(const char* file) { return readFrom(nullptr, file); }

int ColorFill::readFrom(ColorMap* map, const char* file) {
    return Enhance::readLines("ColorFill", file, [&](const char* line) {
        if (line[0] != '@')
            decodeEntry(map, line);
        else if (StrLib::equal(line, "@label", 6))
            StrLib::copy(name, sizeof name, StrLib::length(line) > 7 ? line + 7 : "");
        else if (StrLib::equal(line, "@name", 5))
            StrLib::copy(name, sizeof name, StrLib::length(line) > 6 ? line + 6 : "");
    });
}

// Equal neighbours pass, and a pair with a missing member is skipped, which is why
// validateValues() calls fillMissing() before this test.
bool ColorFill::inOrder(const float* v, int n) const {
    for (int i = 0; i + 1 < n; i++)
        if (!missing(v[i]) && !missing(v[i + 1]) && v[i + 1] < v[i])
            return false;
    return true;
}

int ColorFill::validateValues() {
    if (!areValuesSet())
        return 1;
    Enhance::fillMissing(values.get(), count);
    // Decreasing thresholds would select entries out of any order the legend could show.
    if (!inOrder(values.get(), count)) {
        Vyk::outWarning("ColorFill: thresholds out of order, ignored\n");
        // With values[0] missing, areValuesSet() turns false and getInd() falls back on base and
        // interval.
        for (int i = 0; i < size; i++)
            values[i] = FMISS;
    }
    return 1;
}

int ColorFill::setValues(float* v, int n) {
    if (!v)
        return 0;
    // Thresholds beyond count have no entry and are left out. When fewer than count are given, the
    // remaining entries lose theirs.
    int m = n < count ? n : count;
    if (!inOrder(v, m)) {
        Vyk::outWarning("ColorFill: thresholds out of order, refused\n");
        return 0;
    }
    for (int i = 0; i < count; i++)
        values[i] = i < m ? v[i] : FMISS;
    return 1;
}

bool ColorFill::areValuesSet() const { return !missing(values[0]); }

float ColorFill::getMinVal() const {
    if (count > 1 && values[1] > values[0])
        return values[0];
    return count > 0 ? values[count - 1] : values[0];
}

float ColorFill::getValue(int n) const { return n < 0 || n >= count ? FMISS : values[n]; }

int ColorFill::setBase(float b) {
    base = b;
    return 1;
}

int ColorFill::setInterval(float i) {
    // Contour drawings pass the missing value when they have no interval.
    if (missing(i)) {
        interval = FMISS;
        return 1;
    }
    // Written as !(i > 0) so that NaN is refused as well.
    if (!(i > 0) || !std::isfinite(i)) {
        Vyk::outWarning("ColorFill: interval %g refused, it must be above 0\n", static_cast<double>(i));
        return 0;
    }
    interval = i;
    return 1;
}

int ColorFill::getInd(float v) const {
    if (missing(v) || std::isnan(v) || count < 1)
        return Const::MISS;
    if (areValuesSet()) {
        if (v < values[0])
            return -1;
        // With thresholds 0, 10, 20 a value of -1 has answered -1 above, 10 gives entry 1, and 25
        // matches no pair and takes the last entry, 2. Of two equal thresholds the later entry
        // wins, as the first covers an empty span.
        for (int i = 0; i + 1 < count; i++)
            if (values[i] <= v && v < values[i + 1])
                return i;
        return count - 1;
    }
    // Without an interval every value takes the first entry.
    if (missing(interval) || !(interval > 0))
        return 0;
    double from = missing(base) ? 0.0 : static_cast<double>(base);
    // The 0.01 lifts a value that lies within a hundredth of an interval below a step onto that
    // step, which absorbs rounding. With base 0 and interval 5, 9.96 gives 1.992 + 0.01 and so
    // step 2, while 9.9 stays in step 1.
    double q = std::floor((static_cast<double>(v) - from) / interval + 0.01);
    if (!std::isfinite(q))
        return 0;
    // The remainder is taken in double because q may be too large for an int. fmod keeps the sign
    // of q, so with 4 entries step -1 gives -1 and the correction below makes it 3; step 4 wraps
    // to 0.
    double r = std::fmod(q, static_cast<double>(count));
    if (r < 0)
        r += count;
    int i = static_cast<int>(r);
    return i >= 0 && i < count ? i : 0;
}

PlotAttr ColorFill::get(float v) const {
    int i = getInd(v);
    return i >= 0 && i < count ? entries[i] : PlotAttr();
}

PlotAttr ColorFill::get(int n) const { return n >= 0 && n < count ? entries[n] : PlotAttr(); }

int ColorFill::getColor(float v) const {
    int i = getInd(v);
    // Two cases are told apart here: a fill without entries or thresholds still answers a value
    // that is not missing with the colour held in slot 0, and the rest get -1.
    if (i == Const::MISS)
        return count < 1 && !areValuesSet() && !missing(v) ? entries[0].color : -1;
    return i < 0 ? -1 : entries[i].color;
}

int ColorFill::getColor(int n) const { return n >= 0 && n < count ? entries[n].color : -1; }

const char* ColorFill::getColorName(int n) const {
    return n >= 0 && n < count ? entries[n].color_name : nullptr;
}

bool ColorFill::validLabel(int n) const { return n >= 0 && n < count && entries[n].label[0] != '\0'; }

const char* ColorFill::getLabel(int n) const { return n >= 0 && n < count ? entries[n].label : ""; }

int ColorFill::print() const {
    Vyk::printf("ColorFill\n");
    if (name[0])
        Vyk::printf("Name: %s\n", name);
    Vyk::printf("Intrvl: %.2f Base: %.2f\n", static_cast<double>(interval), static_cast<double>(base));
    for (int i = 0; i < count; i++) {
        if (!missing(values[i]))
            Vyk::printf("val: %.2f\n", static_cast<double>(values[i]));
        entries[i].print();
    }
    return 1;
}

} // namespace VYK
