#ifndef VYK_UPPERAIR_HODODIAG_H
#define VYK_UPPERAIR_HODODIAG_H

#include "geo/DomainVal.h"

namespace VYK {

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
    int draw(Plot& plot);
};

} // namespace VYK

#endif
