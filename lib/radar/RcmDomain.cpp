#include "radar/RcmDomain.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cmath>

namespace VYK {

static float const FMISS = static_cast<float>(Const::MISS);

RcmDomain::RcmDomain() { init(); }

int RcmDomain::init() {
    DomainVal v;
    v.proj = 1;
    v.p1 = 90.0f;
    v.p2 = -105.0f;
    v.clat = 39.579372f;
    v.clon = -97.421463f;
    v.nx = NX;
    v.ny = NY;
    v.dx = SPACING;
    v.dy = SPACING;
    Domain::set(v);
    setParam();
    site.init();
    return 1;
}

DomainVal RcmDomain::get() const { return Domain::get(); }

int RcmDomain::setSite(float lat, float lon) {
    site.init();
    if (lat == FMISS || lon == FMISS)
        return 0;
    EarthPoint e(lat, lon);
    GridPoint g;
    if (!tran(e, g) || g.x == FMISS || g.y == FMISS)
        return 0;
    site.set(4.0f * std::trunc((g.x + 0.5f) / 4.0f), 4.0f * std::trunc((g.y + 0.5f) / 4.0f));
    return 1;
}

GridPoint RcmDomain::getSite() const { return site; }

int RcmDomain::tranSite(float x, float y, GridPoint& g) const {
    if (x == FMISS || y == FMISS || site.x == FMISS) {
        g.init();
        return 0;
    }
    g.set(site.x - LOCAL_OFFSET + x, site.y - LOCAL_OFFSET + y);
    return 1;
}

int RcmDomain::tranSite(float x, float y, EarthPoint& e) {
    GridPoint g;
    if (!tranSite(x, y, g)) {
        e.init();
        return 0;
    }
    tran(g, e);
    return 1;
}

int RcmDomain::print() const {
    Vyk::printf("Domain: ");
    Domain::print();
    Vyk::printf("Site: ");
    site.print();
    return 1;
}

} // namespace VYK
