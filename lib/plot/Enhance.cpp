/*
 * Maps a data value to a colour through two parallel arrays, the colour index of each step and the
 * threshold where it begins. Steps come from a colour map's fill colours, an inline list or a
 * file; lists and files pass through decode() field by field, which may leave thresholds missing.
 * validateValues() must then run once over the whole table to fill those gaps, before getIndex()
 * and getColor() search it. Only the first count entries are steps.
 */
#include "plot/Enhance.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/TableFile.h"
#include "core/Vyk.h"
#include "graphics/ColorMap.h"
#include "plot/PlotAttr.h"

#include <algorithm>
#include <cstdio>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr int LINE_SIZE = 80;

bool missing(float v) { return v == FMISS; }

// The threshold before a ':' when the text there reads as a number.
bool readValue(const char* text, float& value, const char*& attr) {
    int colon = StrLib::index(text, ':');
    if (colon < 1)
        return false;
    float v;
    if (std::sscanf(text, "%f", &v) != 1)
        return false;
    value = v;
    attr = text + colon + 1;
    return true;
}

} // namespace

Enhance::Enhance() { init(); }

// The steps hold index numbers of this map, so they mean nothing with another one.
Enhance::Enhance(ColorMap& map, const char* spec) {
    init();
    set(map, spec);
}

Enhance::Enhance(const Enhance& other) {
    init();
    set(other);
}

Enhance& Enhance::operator=(const Enhance& other) {
    // set() replaces the arrays before it copies, so assigning an object to itself would lose its
    // steps.
    if (this != &other)
        set(other);
    return *this;
}

// Each threshold starts as its own position, and a lone colour given without a value keeps that
// number.
int Enhance::init() {
    size = SIZE;
    indexes.reset(new int[size]);
    values.reset(new float[size]);
    for (int i = 0; i < size; i++) {
        indexes[i] = 0;
        values[i] = static_cast<float>(i);
    }
    name[0] = '\0';
    valuesGiven = false;
    count = 0;
    return 1;
}

int Enhance::set(const Enhance& other) {
    size = other.size;
    indexes.reset(new int[size]);
    values.reset(new float[size]);
    std::copy_n(other.indexes.get(), size, indexes.get());
    std::copy_n(other.values.get(), size, values.get());
    StrLib::copy(name, sizeof name, other.name);
    valuesGiven = other.valuesGiven;
    count = other.count;
    return 1;
}

// An empty specification spreads the map's fill colours evenly over 0 to 255: four colours start
// at 0, 63.75, 127.5 and 191.25.
int Enhance::set(ColorMap& map, const char* spec) {
    init();
    if (!spec || !spec[0]) {
        int n = map.getNumFill();
        if (n > size)
            n = size;
        for (int i = 0; i < n; i++) {
            indexes[i] = i;
            values[i] = static_cast<float>(i * 255.0 / n);
        }
        count = n;
        return 1;
    }
    // Text without a comma or dash is taken as a file name, so a single colour name is looked for
    // as a file too.
    if (StrLib::index(spec, ',') < 0 && StrLib::index(spec, '-') < 0) {
        readFile(map, spec);
        return 1;
    }
    Strings fields;
    fields.set(spec, ',');
    for (int i = 0; i < fields.getNum(); i++)
        decode(map, fields.getString(i));
    validateValues();
    return 1;
}

// Splits at the first dash after the first character, so a leading '-' stays with the left side.
// The outputs are meaningful only when it returns true.
bool Enhance::parseRun(ColorMap& map, const char* text, PlotAttr& first, int& from, int& to) {
    int dash = text && text[0] ? StrLib::index(text + 1, '-') : -1;
    if (dash < 0)
        return false;
    // The search began one character in; this makes dash an offset from text itself.
    ++dash;
    char a[SIDE_SIZE], b[SIDE_SIZE];
    StrLib::copy(a, sizeof a, text, dash < SIDE_SIZE - 1 ? dash : SIDE_SIZE - 1);
    StrLib::copy(b, sizeof b, text + dash + 1);
    PlotAttr second;
    first.set(a);
    second.set(b);
    from = map.getInd(first.color_name);
    to = map.getInd(second.color_name);
    if (from < 0 || to < 0) {
        Vyk::outWarning("Colour run without two colours of the map: %s\n", text);
        return false;
    }
    return true;
}

// Fills gaps on a straight line between given neighbours: 10, missing, missing, 40 becomes 10, 20,
// 30, 40. A gap at the start is left alone, so v[0] must be given for the rest to be complete.
void Enhance::fillMissing(float* v, int n) {
    int before = -1;
    for (int i = 0; i < n; i++) {
        if (missing(v[i]))
            continue;
        if (before >= 0)
            for (int k = before + 1; k < i; k++)
                v[k] = v[before] + (k - before) * (v[i] - v[before]) / (i - before);
        before = i;
    }
    // After the last given value the steps go on as the last one did.
    if (before >= 1 && before < n - 1) {
        int prev = before - 1;
        float step = v[before] - v[prev];
        for (int k = before + 1; k < n; k++)
            v[k] = v[before] + (k - before) * step;
    }
}

// Appends the steps of one field, a single colour or a run, and returns 0 only when the table is
// already full.
int Enhance::decode(ColorMap& map, const char* field) {
    if (count >= size)
        return 0;
    if (!field)
        return 1;
    while (*field == ' ')
        ++field;
    float value;
    const char* attr = nullptr;
    // The letter may introduce a threshold, as in "c10:red", or simply begin a colour attribute,
    // so the number and colon decide.
    if (field[0] == 'c' || field[0] == 'C') {
        if (readValue(field + 1, value, attr)) {
            valuesGiven = true;
        } else {
            attr = field;
        }
        PlotAttr a(attr);
        indexes[count] = map.getInd(a.color_name);
        if (attr != field)
            values[count] = value;
        ++count;
        return 1;
    }
    PlotAttr first;
    int from, to;
    // Skipping the first character keeps a negative threshold such as "-10:blue" from passing as a
    // run; an empty field is not skipped past its end.
    if (StrLib::index(field + (field[0] ? 1 : 0), '-') >= 0) {
        if (parseRun(map, field, first, from, to)) {
            // Runs may go down: 12 to 9 adds 12, 11, 10 and 9. The end is tested after storing, so
            // both ends are included.
            int step = from <= to ? 1 : -1;
            for (int c = from; count < size; c += step) {
                indexes[count] = c;
                // Marked missing so that validateValues() spaces the run between its neighbours.
                values[count] = FMISS;
                ++count;
                if (c == to)
                    break;
            }
        }
        return 1;
    }
    bool hasValue = readValue(field, value, attr);
    PlotAttr a(hasValue ? attr : field);
    indexes[count] = map.getInd(a.color_name);
    if (hasValue)
        values[count] = value;
    ++count;
    return 1;
}

// The line passed to each lies in a buffer that the next read overwrites, so a callback must copy
// what it keeps.
int Enhance::readLines(const char* who, const char* file, const std::function<void(const char*)>& each) {
    File in;
    String path;
    if (!file || !TableFile::open(in, file, path)) {
        Vyk::outWarning("%s: Unable to read color fill file: %s\n", who, path.get());
        return 0;
    }
    char line[LINE_SIZE];
    while (TableFile::getLine(in, line, sizeof line)) {
        StrLib::trimWS(line);
        if (line[0] && line[0] != '#')
            each(line);
    }
    return 1;
}

// Lines starting with '@' are directives and the rest are fields for decode(). Thresholds are
// completed only after the last line, so a directive may stand anywhere.
int Enhance::readFile(ColorMap& map, const char* file) {
    int ok = readLines("Enhance", file, [&](const char* line) {
        if (line[0] != '@')
            decode(map, line);
        else if (StrLib::equal(line, "@value", 6))
            valuesGiven = true;
        else if (StrLib::equal(line, "@index", 6))
            valuesGiven = false;
        else if (StrLib::equal(line, "@name ", 6))
            StrLib::copy(name, sizeof name, line + 6);
        else if (StrLib::equal(line, "@label ", 7))
            StrLib::copy(name, sizeof name, line + 7);
    });
    if (!ok)
        return 0;
    validateValues();
    return 1;
}

int Enhance::validateValues() {
    if (count < 1)
        return 1;
    if (missing(values[0])) {
        // Given thresholds without a first one cannot be placed.
        if (valuesGiven)
            return 1;
        values[0] = 0;
    }
    // A run of four colours without values gets 3 * 255 / 4 = 191 as its last threshold, in whole
    // numbers, and the two between become 63.67 and 127.33.
    if (!valuesGiven && missing(values[count - 1]))
        values[count - 1] = static_cast<float>((count - 1) * 255 / count);
    fillMissing(values.get(), count);
    return 1;
}

// Recolours an existing step only; it cannot add one.
int Enhance::setIndex(int step, int colour) {
    if (step < 0 || step >= count)
        return 0;
    indexes[step] = colour;
    return 1;
}

int Enhance::getIndex(int step) const { return step < 0 || step >= count ? 0 : indexes[step]; }

float Enhance::getValue(int step) const { return step < 0 || step >= count ? FMISS : values[step]; }

int Enhance::getIndex(float value) const {
    if (count < 1)
        return -1;
    const float* t = values.get();
    bool ascending = t[1] > t[0];
    if (ascending ? value < t[0] : value > t[0])
        return -1;
    if (count < 2)
        return 0;
    for (int i = 0; i < count - 1; i++)
        if (ascending ? (t[i] <= value && value < t[i + 1]) : (t[i] >= value && value > t[i + 1]))
            return i;
    // The last step has no upper end.
    return count - 1;
}

// Returns -1 for a value before the first threshold, so callers must test for it before using the
// index.
int Enhance::getColor(float value) const {
    int step = getIndex(value);
    return step < 0 ? -1 : indexes[step];
}

int Enhance::print() const {
    Vyk::printf("Enhance\n");
    if (name[0])
        Vyk::printf("Name: %s\n", name);
    for (int i = 0; i < count; i++)
        Vyk::printf("Val: %.2f Color: %d\n", static_cast<double>(values[i]), indexes[i]);
    return 1;
}

} // namespace VYK
