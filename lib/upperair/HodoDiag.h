#ifndef VYK_UPPERAIR_HODODIAG_H
#define VYK_UPPERAIR_HODODIAG_H

#include "geo/DomainVal.h"

namespace VYK {

class LabelSpace;
class Plot;

// The grid of a hodograph: radial lines every dir_step degrees and speed rings every
// speed_step knots on the polar plane (direction up from the centre, speed as the radius),
// with direction and speed labels.
class HodoDiag {
public:
    float dir_step;   // degrees
    float speed_step; // knots

    HodoDiag();

    int init();
    // The polar plane of +-150 knots about the centre; the argument is not used.
    static DomainVal getDomain(int type = 0);
    // Rings every speed_step knots out to 125 knots, at their own radii.
    int draw(Plot& plot);
    // Rings every 10 knots out to `outer` knots (a multiple of 10), the outer ring where the
    // 125-knot ring would be, so that a weak-wind hodograph fills the panel; its labels' boxes
    // (in window units) go into space when given.
    int draw(Plot& plot, float outer, LabelSpace* space);
    // The smallest multiple of 10 knots that holds speed (10 for a calm or missing one).
    static float outerRing(float speed);
    // Window units per knot of the grid of outer ring `outer`.
    static float scale(float outer);
};

} // namespace VYK

#endif
