#ifndef VYK_PLOT_ENHANCE_H
#define VYK_PLOT_ENHANCE_H

#include <functional>
#include <memory>

namespace VYK {

class ColorMap;
class PlotAttr;

// An image enhancement: a table of steps, each a threshold value and a colour index, that
// turns a data value into a colour. Thresholds of the steps in use either ascend or descend
// (the first two tell which); a missing one is Const::MISS until validateValues() fills it.
//
// Text: comma-separated fields, each "attr1-attr2" (a run over the colour indexes between the
// two colours, thresholds missing), "cV:attr" (threshold V, the values-given flag set),
// "V:attr" (threshold V) or "attr" (threshold = its step number). A field beginning with 'c'
// is never a run. A single field without '-' names an enhancement file on the database path:
// lines of fields, "#" comments, "@value"/"@index" set/clear the flag, "@name X"/"@label X".
class Enhance {
public:
    static constexpr int SIZE = 256;
    static constexpr int NAME_SIZE = 20;
    static constexpr int SIDE_SIZE = 40; // each side of a run, cut to 39 characters

    char name[NAME_SIZE];
    std::unique_ptr<int[]> indexes;
    std::unique_ptr<float[]> values;
    bool valuesGiven;
    int count;
    int size;

    Enhance();
    Enhance(ColorMap& map, const char* spec);
    Enhance(const Enhance& other);
    Enhance& operator=(const Enhance& other);

    int init();
    int set(const Enhance& other);
    int set(ColorMap& map, const char* spec);
    int decode(ColorMap& map, const char* field);
    int readFile(ColorMap& map, const char* file);
    int validateValues();

    int getNum() const { return count; }
    int setIndex(int step, int colour);
    int getIndex(int step) const;
    float getValue(int step) const;
    int getIndex(float value) const; // -1 below (ascending) or above (descending) the table
    int getColor(float value) const;
    int print() const;

    // A run "attr1-attr2": the first side's attributes and the colour indexes of both ends.
    // False when `text` is no run or an end is not a colour of the map (the run would
    // otherwise count through the missing-value marker).
    static bool parseRun(ColorMap& map, const char* text, PlotAttr& first, int& from, int& to);
    // The missing values of v[0 .. n-1] between given ones, interpolated by position, and
    // after the last given one continued by the last step; missing ones before the first stay.
    static void fillMissing(float* v, int n);
    // Every line of a fill or enhancement file found along the database path, trimmed, without
    // comments and blank lines, cut to 79 characters; 0 with a warning naming `who` when the
    // file cannot be opened.
    static int readLines(const char* who, const char* file, const std::function<void(const char*)>& each);
};

} // namespace VYK

#endif
