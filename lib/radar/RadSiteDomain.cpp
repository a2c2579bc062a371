/*
 * Places one radar's box grid on a national grid. setNational comes first, because setSite
 * projects through that grid and stores the snapped position from which both tranSite overloads
 * work. A failed setSite leaves the site reset, and tranSite answers 0 while its x is MISS.
 */
#include "radar/RadSiteDomain.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cmath>

namespace VYK {

static float const FMISS = static_cast<float>(Const::MISS);

RadSiteDomain::RadSiteDomain(int snapStep, int localOffset, char const* text)
    : snap(snapStep), offset(localOffset), label(text) {}

int RadSiteDomain::setNational(int nx, int ny, float spacing) {
    DomainVal v;
    v.proj = 1;
    v.p1 = 90.0f;
    v.p2 = -105.0f;
    v.clat = 39.579372f;
    v.clon = -97.421463f;
    v.nx = nx;
    v.ny = ny;
    v.dx = spacing;
    v.dy = spacing;
    Domain::set(v);
    setParam();
    // A site snapped on an earlier grid has no meaning on the new one, so it is dropped.
    site.init();
    return 1;
}

int RadSiteDomain::setSite(float lat, float lon) {
    site.init();
    if (lat == FMISS || lon == FMISS)
        return 0;
    EarthPoint e(lat, lon);
    GridPoint g;
    if (!tran(e, g) || g.x == FMISS || g.y == FMISS)
        return 0;
    float step = static_cast<float>(snap);
    // Adding half a box before trunc keeps a site just short of a multiple from dropping a whole
    // step: with step 4, 101.6 gives 102.1 / 4 = 25.525, so 100, while 103.6 gives 104.
    site.set(step * std::trunc((g.x + 0.5f) / step), step * std::trunc((g.y + 0.5f) / step));
    return 1;
}

GridPoint RadSiteDomain::getSite() const { return site; }

int RadSiteDomain::tranSite(float x, float y, GridPoint& g) const {
    if (x == FMISS || y == FMISS || site.x == FMISS) {
        g.init();
        return 0;
    }
    g.set(site.x - offset + x, site.y - offset + y);
    return 1;
}

int RadSiteDomain::tranSite(float x, float y, EarthPoint& e) {
    GridPoint g;
    if (!tranSite(x, y, g)) {
        e.init();
        return 0;
    }
    tran(g, e);
    return 1;
}

int RadSiteDomain::print() const {
    Vyk::printf("%s", label);
    Domain::print();
    Vyk::printf("Site: ");
    site.print();
    return 1;
}

} // namespace VYK
