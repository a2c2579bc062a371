#ifndef VYK_RADAR_MDRDOMAIN_H
#define VYK_RADAR_MDRDOMAIN_H

#include "radar/RadSiteDomain.h"

namespace VYK {

// The national polar stereographic grid of digitized radar (113 by 89 boxes of 47.624 km). A
// report's 26 by 26 boxes are centred on its site, which is rounded to the nearest whole box:
// the local box (c, r) lies at national box site - 12 + (c, r).
class MdrDomain : public RadSiteDomain {
public:
    static constexpr int NX = 113;
    static constexpr int NY = 89;
    static constexpr float SPACING = 0.47624f;
    static constexpr int LOCAL_OFFSET = 12;

    MdrDomain();

    int init();
};

} // namespace VYK

#endif
