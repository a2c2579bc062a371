#ifndef VYK_RADAR_RADSITEDOMAIN_H
#define VYK_RADAR_RADSITEDOMAIN_H

#include "geo/Domain.h"
#include "geo/GridPoint.h"

namespace VYK {

// A national polar stereographic grid on which the local box grid of one radar is placed: the
// site is projected and snapped to a whole multiple of the snap step, and the local box (x, y)
// lies at the national position site - offset + (x, y). The coded-message and the digitized
// radar grids differ only in size, spacing, step and offset.
class RadSiteDomain : public Domain {
public:
    // Projects the site and snaps it; 0 (and an empty site) when either value is MISS.
    int setSite(float lat, float lon);
    GridPoint getSite() const;

    int tranSite(float x, float y, GridPoint& g) const;
    int tranSite(float x, float y, EarthPoint& e);

    int print() const;

protected:
    RadSiteDomain(int snapStep, int localOffset, char const* label);
    // The national grid of nx by ny boxes of the given spacing (in 100 km); the site is unset.
    int setNational(int nx, int ny, float spacing);

private:
    GridPoint site;
    int snap;
    int offset;
    char const* label;
};

} // namespace VYK

#endif
