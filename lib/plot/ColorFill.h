#ifndef VYK_PLOT_COLORFILL_H
#define VYK_PLOT_COLORFILL_H

#include "plot/PlotAttr.h"

#include <memory>

namespace VYK {

class ColorMap;

// Maps a data value to drawing attributes (colour, style, width, label) by a list of entries.
// Explicit mode (the first threshold set): entry i covers values[i] <= v < values[i+1].
// Interval mode: the entries repeat cyclically from `base` in steps of `interval`.
//
// Specification: comma-separated entries "V:attr" (threshold V), "attr", or, with a colour
// map, "attr1-attr2" (one entry per colour index from the first colour to the second). A
// single word without commas, a leading digit or a '-' names a fill file on the database
// path: one entry a line, "#" comments, "@name X" / "@label X" naming the fill.
//
// Thresholds must not decrease: a fill whose thresholds do is warned about and keeps no
// thresholds; an interval of 0 or less is refused with a warning.
class ColorFill {
public:
    static constexpr int SIZE = 256;
    static constexpr int NAME_SIZE = 20;

    std::unique_ptr<PlotAttr[]> entries;
    std::unique_ptr<float[]> values;
    char name[NAME_SIZE];
    float base;
    float interval;
    int count;
    int size;

    ColorFill();
    ColorFill(ColorMap& map, const char* spec);
    ColorFill(const ColorFill& other);
    ColorFill& operator=(const ColorFill& other);

    int init();
    int set(const ColorFill& other);
    int set(ColorMap& map, const char* spec);
    int set(const char* spec);
    // The setting "color_fill" when it is given (answer 2), else `def` (answer 1).
    int setFill(ColorMap& map, const char* def);
    int decode(ColorMap& map, const char* entry);
    int decode(const char* entry);
    int readFile(ColorMap& map, const char* file);
    int readFile(const char* file);
    int validateValues();
    int setValues(float* v, int n); // 0 and nothing changed when the values decrease

    bool areValuesSet() const;
    int getNum() const { return count; }
    float getBaseVal() const { return values[0]; }
    float getMinVal() const;
    float getValue(int n) const;
    int setBase(float b);
    int setInterval(float i); // Const::MISS unsets; 0 or less is refused

    int getInd(float v) const; // -1 below the first threshold, Const::MISS for a missing v
    PlotAttr get(float v) const;
    PlotAttr get(int n) const;
    int getColor(float v) const;
    int getColor(int n) const;
    const char* getColorName(int n) const;
    bool validLabel(int n) const;
    const char* getLabel(int n) const;
    int print() const;

private:
    int setSpec(ColorMap* map, const char* spec);
    int decodeEntry(ColorMap* map, const char* entry);
    int readFrom(ColorMap* map, const char* file);
    bool inOrder(const float* v, int n) const;
};

} // namespace VYK

#endif
