#ifndef VYK_GRAPHICS_COLORMAP_H
#define VYK_GRAPHICS_COLORMAP_H

#include "graphics/Color.h"

#include <memory>

namespace VYK {

class RGB;

// The colour table of a plot: names with their RGB fractions and device values. getInd() is
// the colour-name syntax of every colour setting and attribute:
//   null or empty          Const::MISS (no colour given)
//   "end"                  -2
//   "none", "off", "back"  -1
//   "pblk" ... "ptgry"     500 ... 508, the pattern names
//   an entry's name        its index (names compared without regard to case)
//   "#rrggbb"              hexadecimal components, added to the map under that name
//   "#rrrgggbbb"           decimal components 0-255, added likewise
//   digits                 the number, taken as an index as it is
//   anything else          -1
// The first `numFill` entries are the fill colours that colour fills use when none is given.
class ColorMap {
public:
    static constexpr int END = -2;
    static constexpr int NONE = -1;

    std::unique_ptr<Color[]> entries;
    int count;   // entries in use
    int size;    // entries allocated
    int numFill; // fill colours among the first entries

    ColorMap(); // 256 entries
    explicit ColorMap(int n);
    ColorMap(const ColorMap& other);
    ColorMap& operator=(const ColorMap& other);

    int init(int n); // a new table of n entries (none for n < 1), empty
    int init();      // empty, table kept
    int set(const ColorMap& other);

    // The index of the entry named exactly `name` (given new components), or of a new entry;
    // -1 with a warning when the table is full.
    int add(const char* name, float r, float g, float b);
    int add(const char* name, RGB& c);

    int getInd(const char* name);
    const char* getName(int n) const; // n beyond the entries gives the last; "" for none

    // n beyond the entries gives the last entry; -1 (and any other negative index) or an
    // empty map gives the "off" colour (-1, -1, -1), -1 each from getIRGB.
    int get(int n, RGB& c) const;
    int getRGB(int n, float& r, float& g, float& b) const;
    int getIRGB(int n, int& r, int& g, int& b) const;

    int setValue(int n, int value);
    int getValue(int n) const; // n limited to the entries in use; -1 for an empty map
    int getValue(const char* name);

    int setNumFill(int n);
    int getNumFill() const { return numFill; }
    int getNum() const { return count; }

    bool isColorNear(int n, RGB& c) const;
    int print() const;

private:
    Color const* entryOf(int n) const;
};

} // namespace VYK

#endif
