/*
 * Fills, edits and prints a single plottable element held in fixed-size buffers. The set overloads
 * all start with initVals, so nothing of the previous element's text, values or format remains,
 * while the identifier and index survive for the next element at the same station. Indexed access
 * to the values goes through one range check.
 */
#include "fields/Datum.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cstdarg>
#include <cstdio>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

// Keywords of the type codes 1..15, in code order.
constexpr char const* TYPE_NAMES[] = {"data",  "value", "text",  "mark",  "int",  "cloud", "wbarb", "cbarb",
                                      "dbarb", "vect",  "avect", "track", "symb", "line",  "const"};
constexpr int NUM_TYPES = sizeof TYPE_NAMES / sizeof TYPE_NAMES[0];

inline bool validIndex(int i) { return i >= 0 && i < Datum::NUM_VALUES; }

} // namespace

Datum::Datum() { init(); }

int Datum::init() {
    id[0] = 0;
    loc.init();
    index = Const::MISS;
    return initVals();
}

// A zero in the first byte is enough to empty a text; the bytes after it keep their old content.
int Datum::initVals() {
    type = Const::MISS;
    format[0] = 0;
    data[0] = 0;
    for (float& v : value)
        v = MISSF;
    return 1;
}

int Datum::setId(char const* text) {
    StrLib::copy(id, ID_SIZE, text);
    return 1;
}

int Datum::setFormat(char const* text) {
    StrLib::copy(format, FORMAT_SIZE, text);
    return 1;
}

int Datum::setData(char const* text) {
    StrLib::copy(data, DATA_SIZE, text);
    return 1;
}

int Datum::setData(char c) {
    data[0] = c;
    data[1] = 0;
    return 1;
}

// Output is cut to 39 characters plus the terminator. No argument may point into data itself,
// since vsnprintf is undefined when source and destination overlap. A null fmt empties the text.
int Datum::formatData(char const* fmt, ...) {
    if (!fmt)
        return clearData();
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(data, DATA_SIZE, fmt, args);
    va_end(args);
    return 1;
}

int Datum::clearData() {
    data[0] = 0;
    return 1;
}

// The comma is written only when an item is already there, so "a" and then "b" give "a,b" with no
// leading separator.
int Datum::addFormat(char const* item) {
    if (!StrLib::valid(item))
        return 0;
    if (format[0])
        StrLib::append(format, FORMAT_SIZE, ",");
    StrLib::append(format, FORMAT_SIZE, item);
    return 1;
}

int Datum::setLoc(EarthPoint const& p) {
    loc = p;
    return 1;
}

int Datum::setLoc(float lat, float lon) { return loc.set(lat, lon); }

int Datum::setType(int t) {
    type = t;
    return 1;
}

int Datum::setValue(int i, float v) {
    if (!validIndex(i))
        return 0;
    value[i] = v;
    return 1;
}

int Datum::setValue(float v0) { return setValue(0, v0); }

int Datum::setValue(float v0, float v1) {
    value[0] = v0;
    value[1] = v1;
    return 1;
}

// An index out of range and a value never set give the same answer, so callers cannot tell them
// apart.
float Datum::getValue(int i) const { return validIndex(i) ? value[i] : MISSF; }

int Datum::offsetValue(int i, float d) {
    if (!validIndex(i))
        return 0;
    value[i] += d;
    return 1;
}

int Datum::scaleValue(int i, float f) {
    if (!validIndex(i))
        return 0;
    value[i] *= f;
    return 1;
}

// Neither text nor fmt may point into this datum's own buffers: initVals empties those before they
// are read.
int Datum::set(float lat, float lon, int t, char const* text, char const* fmt) {
    initVals();
    setLoc(lat, lon);
    type = t;
    setData(text);
    return setFormat(fmt);
}

int Datum::set(EarthPoint const& p, int t, char const* text, char const* fmt) {
    initVals();
    loc = p;
    type = t;
    setData(text);
    return setFormat(fmt);
}

// The numeric forms leave the text empty and the values they are not given missing, as initVals
// set them.
int Datum::set(float lat, float lon, int t, float v0, char const* fmt) {
    initVals();
    setLoc(lat, lon);
    type = t;
    value[0] = v0;
    return setFormat(fmt);
}

int Datum::set(EarthPoint const& p, int t, float v0, char const* fmt) {
    initVals();
    loc = p;
    type = t;
    value[0] = v0;
    return setFormat(fmt);
}

int Datum::set(float lat, float lon, int t, float v0, float v1, char const* fmt) {
    initVals();
    setLoc(lat, lon);
    type = t;
    setValue(v0, v1);
    return setFormat(fmt);
}

int Datum::set(EarthPoint const& p, int t, float v0, float v1, char const* fmt) {
    initVals();
    loc = p;
    type = t;
    setValue(v0, v1);
    return setFormat(fmt);
}

// Codes start at 1 and the table at 0: code 1 gives "data", 15 gives "const", 0 and 16 give
// "none".
char const* Datum::getTypeName(int t) { return t >= 1 && t <= NUM_TYPES ? TYPE_NAMES[t - 1] : "none"; }

int Datum::print() const {
    if (id[0])
        Vyk::printf("Id: %s\n", id);
    Vyk::printf("Location: %f,%f\n", loc.lat, loc.lon);
    Vyk::printf("Index:%d\n", index);
    Vyk::printf("Type: %s\n", getTypeName(type));
    Vyk::printf("Data: %s\n", data);
    // Value 1 decides the layout: when it is missing, value 0 is printed alone, even if it is
    // missing too.
    if (value[1] == MISSF)
        Vyk::printf("Value: %f\n", value[0]);
    else
        Vyk::printf("Value: %f,%f\n", value[0], value[1]);
    Vyk::printf("Format: %s\n", format);
    return 1;
}

} // namespace VYK
