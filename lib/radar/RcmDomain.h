#ifndef VYK_RADAR_RCMDOMAIN_H
#define VYK_RADAR_RCMDOMAIN_H

#include "radar/RadSiteDomain.h"

namespace VYK {

// The national polar stereographic grid (452 by 356 pixels of 11.906 km) on which coded messages
// are mosaicked. A site's local box (x, y) lies at national pixel site - 48 + (x, y); the site is
// snapped to a multiple of 4 in each direction so that local boxes fall on whole pixels.
class RcmDomain : public RadSiteDomain {
public:
    static constexpr int NX = 452;
    static constexpr int NY = 356;
    static constexpr float SPACING = 0.11906f;
    static constexpr int LOCAL_OFFSET = 48;

    RcmDomain();

    int init();
};

} // namespace VYK

#endif
