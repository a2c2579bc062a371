#ifndef VYK_FIELDS_DATUM_H
#define VYK_FIELDS_DATUM_H

#include "geo/EarthPoint.h"

namespace VYK {

// One plottable element at one place (a number, a text, a marker, a sky-cover circle, a wind
// glyph, a stroke symbol or a line) with the attribute string that says how to draw it. A plain
// value: fixed-size texts, no heap storage, copied by assignment. Every text is stored with a
// bounded copy that always terminates; a null text leaves the field empty.
class Datum {
public:
    // Datum type codes; any other code (and Const::MISS) is no type.
    enum Type {
        DATA = 1,   // value 0 as a number (the text when value 0 is missing), or a marker
        VALUE = 2,  // value 0 as a number
        TEXT = 3,   // the text
        MARK = 4,   // a marker named by the text
        INT = 5,    // reserved, draws nothing
        CLOUD = 6,  // sky-cover circle of the cover code in the text
        WBARB = 7,  // wind barb from the station; value 0 direction, value 1 speed
        CBARB = 8,  // wind barb from the edge of the station circle
        DBARB = 9,  // wind barb with a dot at the station
        VECT = 10,  // wind arrow as long as the speed
        AVECT = 11, // fixed-length wind arrow labelled with the speed
        TRACK = 12, // storm-motion track with time ticks
        SYMB = 13,  // stroke symbol named by the text
        LINE = 14,  // line to a point or to the previous datum
        CONST = 15, // reserved, draws nothing
    };
    static constexpr int ID_SIZE = 20;
    static constexpr int FORMAT_SIZE = 80;
    static constexpr int DATA_SIZE = 40;
    static constexpr int NUM_VALUES = 5;

    char id[ID_SIZE];         // station or element identifier; empty when unset
    EarthPoint loc;           // where the element is drawn
    int type;                 // a Type code; Const::MISS when unset
    int index;                // carried for the caller; Const::MISS when unset
    char format[FORMAT_SIZE]; // attribute string
    char data[DATA_SIZE];     // text of a text, mark, cloud, symbol or line datum
    float value[NUM_VALUES];  // Const::MISS when unset

    Datum();

    int init();
    // Clears what describes one element (type, format, text, values) and keeps the station
    // (id, location, index), so that a datum can be reused for the next element.
    int initVals();

    int setId(char const* text);
    int setFormat(char const* text);
    int setData(char const* text);
    int setData(char c);
    int formatData(char const* fmt, ...) __attribute__((format(printf, 2, 3)));
    int clearData();
    // Appends one attribute item, comma-separated; 0 for an empty item.
    int addFormat(char const* item);

    int setLoc(EarthPoint const& p);
    int setLoc(float lat, float lon);
    int setType(int t);

    // Value i in 0..4; any other i is refused (0) and nothing changes.
    int setValue(int i, float v);
    int setValue(float v0);
    int setValue(float v0, float v1);
    float getValue(int i) const; // Const::MISS outside 0..4
    int offsetValue(int i, float d);
    int scaleValue(int i, float f);

    int set(float lat, float lon, int type, char const* text, char const* format);
    int set(EarthPoint const& p, int type, char const* text, char const* format);
    int set(float lat, float lon, int type, float v0, char const* format);
    int set(EarthPoint const& p, int type, float v0, char const* format);
    int set(float lat, float lon, int type, float v0, float v1, char const* format);
    int set(EarthPoint const& p, int type, float v0, float v1, char const* format);

    // Keyword of a type code ("none" for codes without one).
    static char const* getTypeName(int type);

    int print() const;
};

} // namespace VYK

#endif
