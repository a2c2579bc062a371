// Meteosat: the disc seen from 42164 km over the equator at the sub-satellite longitude, 2500
// full-resolution elements across, half-resolution image coordinates.

#include "satellite/AreaDir.h"
#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "geo/DomainVal.h"

namespace VYK {
namespace areanav {

bool meteosat(Input const& in, DomainVal& v) {
    AreaNav const& n = in.nav;
    AreaDir const& dir = in.dir;
    v.proj = 10;
    v.e = true;
    v.p1 = 0;
    v.p2 = static_cast<float>(-n.angle(7));
    v.p3 = 421.64f;
    v.p4 = 1;
    double line = centreLine(dir), elem = centreElem(dir);
    double x = (1250.5 - elem * 0.5) * 0.052984800189733505;
    double y = (n.word(6) - (n.word(5) + line * 0.5 - n.word(4))) * 0.0529848;
    if (!placeCentre(v, x, y))
        return false;
    v.dx = static_cast<float>(dir.elemRes() * 0.0264924);
    v.dy = static_cast<float>(dir.lineRes() * 0.0264924);
    return true;
}

} // namespace areanav
} // namespace VYK
