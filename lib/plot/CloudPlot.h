#ifndef VYK_PLOT_CLOUDPLOT_H
#define VYK_PLOT_CLOUDPLOT_H

#include "geo/Point.h"

namespace VYK {

class Plot;

// The station-model sky-cover symbol: a circle filled in proportion to the cloud amount of one
// cover code. Codes: '0' 'C' and the lower-case 'b' 'o' 's' 'x' clear; '1' 'F' a vertical bar;
// '2' 'S' a quarter; '3' a quarter and a bar; '4' the right half; '5' a half and a bar; '6'
// 'B' three quarters; '7' all but a vertical band; '8' 'O' full; '9' 'X' obscured (a cross);
// anything else missing (an "M" in the circle).
class CloudPlot {
public:
    // The symbol of `code` centred at p (window coordinates of the plot) with radius r: the
    // outline first, then the code's lines and fills (solid fill style). Always 1.
    static int draw(Plot& plot, Point p, float r, char code);
};

} // namespace VYK

#endif
