/*
 * Keeps plot colours in a table of fixed capacity and turns colour names into indexes into it.
 * Adding fills slots from the front and never moves an entry, so an index holds until the table is
 * emptied or replaced. Looking up a name can itself add an entry, so the name lookups are not
 * const. Reads bring an index past the end to the last entry, while writes refuse it.
 */
#include "graphics/ColorMap.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "graphics/RGB.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

struct NamedCode {
    const char* name;
    int code;
};

// Keywords of the colour-name syntax, looked for before the names of the map.
NamedCode const keywords[] = {
    {"end", ColorMap::END}, {"none", ColorMap::NONE}, {"off", ColorMap::NONE}, {"back", ColorMap::NONE},
    {"pblk", 500},          {"pbblk", 501},           {"ptblk", 502},          {"pwht", 503},
    {"pbwht", 504},         {"ptwht", 505},           {"pgry", 506},           {"pbgry", 507},
    {"ptgry", 508},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The components of "#rrggbb" (hexadecimal) or "#rrrgggbbb" (decimal 0-255) as fractions;
// false when the text is neither.
bool parseHashColor(const char* s, int len, float& r, float& g, float& b) {
    unsigned c[3];
    if (len == 7) {
        // sscanf alone would take blanks, signs or fewer digits, so the characters are checked
        // first.
        for (int i = 1; i < 7; ++i)
            if (!isHexDigit(s[i]))
                return false;
        if (std::sscanf(s + 1, "%2x%2x%2x", &c[0], &c[1], &c[2]) != 3)
            return false;
    } else {
        for (int i = 1; i < 10; ++i)
            if (!isDigit(s[i]))
                return false;
        if (std::sscanf(s + 1, "%3u%3u%3u", &c[0], &c[1], &c[2]) != 3)
            return false;
        if (c[0] > 255 || c[1] > 255 || c[2] > 255)
            return false;
    }
    r = c[0] / 255.0f;
    g = c[1] / 255.0f;
    b = c[2] / 255.0f;
    return true;
}

// The decimal number at the start of a text, saturated so that a long run of digits cannot
// overflow.
int leadingNumber(const char* s) {
    // The ninth significant digit is the last to be added: 99999999 grows to at most 999999999,
    // which fits an int, and "12345678901" gives 123456789.
    long v = 0;
    for (; isDigit(*s); ++s)
        if (v < 100000000L)
            v = v * 10 + (*s - '0');
    return static_cast<int>(v);
}

// A fraction as an integer 0-255, truncated; values outside 0-1 (or NaN from a garbled table)
// are brought into range instead of overflowing the conversion.
int toByte(float f) {
    if (!(f > 0))
        return 0;
    if (f >= 1)
        return 255;
    return static_cast<int>(f * 255);
}

} // namespace

ColorMap::ColorMap() : count(0), size(0), numFill(0) { init(256); }

ColorMap::ColorMap(int n) : count(0), size(0), numFill(0) { init(n); }

ColorMap::ColorMap(const ColorMap& other) : count(0), size(0), numFill(0) { set(other); }

ColorMap& ColorMap::operator=(const ColorMap& other) {
    set(other);
    return *this;
}

int ColorMap::init(int n) {
    // The old table is freed here, and name pointers from getName() die with it. Each new entry
    // starts blank through its constructor.
    entries.reset(n >= 1 ? new Color[n] : nullptr);
    size = n >= 1 ? n : 0;
    count = 0;
    numFill = 0;
    return 1;
}

int ColorMap::init() {
    count = 0;
    numFill = 0;
    return 1;
}

int ColorMap::set(const ColorMap& other) {
    // init() below would free the entries about to be copied.
    if (&other == this)
        return 1;
    init(other.size);
    for (int i = 0; i < other.count; ++i)
        entries[i] = other.entries[i];
    count = other.count;
    numFill = other.numFill;
    return 1;
}

int ColorMap::add(const char* name, float r, float g, float b) {
    if (count >= size) {
        Vyk::outWarning("Color map size exceeded %d > %d\n", count, size);
        return -1;
    }
    // Cut as the table stores it, so that a long name finds the entry it made earlier. The
    // comparison heeds case: "Red" and "red" become two entries, of which getInd() answers the
    // first.
    char stored[Color::NAME_SIZE];
    StrLib::copy(stored, sizeof stored, name);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(entries[i].name, stored) == 0) {
            entries[i].red = r;
            entries[i].green = g;
            entries[i].blue = b;
            return i;
        }
    Color& c = entries[count];
    // After init() without a size the slot may still hold an earlier colour and its device value.
    c.init();
    StrLib::copy(c.name, sizeof c.name, stored);
    c.red = r;
    c.green = g;
    c.blue = b;
    return count++;
}

int ColorMap::add(const char* name, RGB& c) { return add(name, c.r, c.g, c.b); }

int ColorMap::getInd(const char* name) {
    if (!name || !*name)
        return Const::MISS;
    // Checked first, so an entry named like a keyword cannot be reached by name.
    for (auto const& k : keywords)
        if (StrLib::iequal(name, k.name))
            return k.code;
    // Entries hold names cut to their field, so a longer query is compared as it was stored.
    char query[Color::NAME_SIZE];
    StrLib::copy(query, sizeof query, name);
    for (int i = 0; i < count; ++i)
        if (StrLib::iequal(entries[i].name, query))
            return i;
    int len = static_cast<int>(std::strlen(name));
    float r, g, b;
    // A hash colour added before was found by its name above, so asking again gives the same index
    // instead of a second entry.
    if (name[0] == '#' && (len == 7 || len == 10)) {
        if (!parseHashColor(name, len, r, g, b))
            return -1;
        return add(name, r, g, b);
    }
    // Not checked against the entries: "12" gives 12 in a map of five, and the reading methods
    // then limit it.
    if (isDigit(name[0]))
        return leadingNumber(name);
    return -1;
}

const char* ColorMap::getName(int n) const {
    Color const* c = entryOf(n);
    return c ? c->name : "";
}

// With five entries, 9 gives entry 4 and -1 gives null, for which each caller has its own "no
// colour" answer.
Color const* ColorMap::entryOf(int n) const {
    if (n < 0 || count < 1)
        return nullptr;
    return &entries[n < count ? n : count - 1];
}

int ColorMap::get(int n, RGB& c) const { return getRGB(n, c.r, c.g, c.b); }

int ColorMap::getRGB(int n, float& r, float& g, float& b) const {
    Color const* c = entryOf(n);
    if (!c) {
        r = g = b = -1;
        return 1;
    }
    r = c->red;
    g = c->green;
    b = c->blue;
    return 1;
}

int ColorMap::getIRGB(int n, int& r, int& g, int& b) const {
    Color const* c = entryOf(n);
    if (!c) {
        r = g = b = -1;
        return 1;
    }
    r = toByte(c->red);
    g = toByte(c->green);
    b = toByte(c->blue);
    return 1;
}

int ColorMap::setValue(int n, int value) {
    if (n < 0 || n >= count)
        return 0;
    entries[n].value = value;
    return 1;
}

// Unlike entryOf(), a negative index counts as 0 here, so -1 answers the first entry's device
// value.
int ColorMap::getValue(int n) const {
    if (count < 1)
        return -1;
    if (n < 0)
        n = 0;
    if (n >= count)
        n = count - 1;
    return entries[n].value;
}

// A hash colour new to the map is added by the lookup when there is room, and answers -1, having
// no device value yet.
int ColorMap::getValue(const char* name) { return getValue(getInd(name)); }

int ColorMap::setNumFill(int n) {
    if (n < 0 || n > count)
        return 0;
    numFill = n;
    return 1;
}

bool ColorMap::isColorNear(int n, RGB& c) const {
    Color const* e = entryOf(n);
    if (!e)
        return false;
    // The three differences are summed: a total of two steps of 1/255 (0.0078) is near, three
    // (0.0118) is not.
    return std::fabs(c.r - e->red) + std::fabs(c.g - e->green) + std::fabs(c.b - e->blue) < 0.01f;
}

int ColorMap::print() const {
    Vyk::printf("Fill: %d\n", numFill);
    for (int i = 0; i < count; ++i) {
        Color const& c = entries[i];
        Vyk::printf("%3d - %8d (%4.2f,%4.2f,%4.2f) %s\n", i, c.value, c.red, c.green, c.blue, c.name);
    }
    return 1;
}

} // namespace VYK
