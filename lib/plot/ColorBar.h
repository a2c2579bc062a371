#ifndef VYK_PLOT_COLORBAR_H
#define VYK_PLOT_COLORBAR_H

#include "core/Range.h"
#include "plot/ColorFill.h"
#include "plot/Enhance.h"

namespace VYK {

// The settings of a colour bar legend: what it shows (kind 0 a colour fill, 1 an
// enhancement), the value range and the location code ("ll" lower left by default).
class ColorBar {
public:
    static constexpr int LOCATE_SIZE = 10;

    int kind;
    ColorFill fill;
    Enhance enhancement;
    Range range;
    char location[LOCATE_SIZE];

    ColorBar();

    int init();
    int setFill(ColorFill& f);
    int setEnhance(Enhance& e);
    int setLocate(const char* code);
    int setRange(Range& r);
    // "lo=CODE" sets the location, "ra=MIN:MAX" the range; other pieces are ignored.
    int setParam(const char* text);
    int print() const;
};

} // namespace VYK

#endif
