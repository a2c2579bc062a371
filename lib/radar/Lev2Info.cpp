/*
 * Starts a volume's header data with its position at MISS, prints it, and lays out the plane
 * centred on a radar.
 */
#include "radar/Lev2Info.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"

#include <cstdio>

namespace VYK {

Lev2Info::Lev2Info() : identifier{}, latitude(Const::MISS), longitude(Const::MISS) {}

int Lev2Info::print() const {
    Vyk::printf("Id: %s %.3f %.3f\n", identifier, latitude, longitude);
    date.print();
    return 1;
}

int Lev2Info::getPlane(EarthPoint const& at, int n, float km, Domain& d) {
    DomainVal v;
    v.proj = 1;
    v.p1 = at.lat;
    v.p2 = at.lon;
    v.clat = at.lat;
    v.clon = at.lon;
    v.nx = 3 * n + 1;
    v.ny = 2 * n + 1;
    v.dx = v.dy = km;
    d.set(v);
    EarthPoint e = at;
    // The plane has to be set once before its map factor can be asked for; the second set() then
    // stores the scaled spacing in hundreds of km.
    float factor = d.getMapFactor(e);
    if (factor == static_cast<float>(Const::MISS))
        factor = 1;
    v.dx = v.dy = factor * km / 100;
    d.set(v);
    return 1;
}

} // namespace VYK
