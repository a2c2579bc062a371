// Rectilinear (latitude/longitude): a reference line with its latitude, a reference element
// with its longitude and the degrees per element and per line, each a whole number over a power
// of ten given in the block (10^4 when the power is 0). Longitudes count westward unless word 10
// is negative.

#include "satellite/AreaDir.h"
#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/DomainVal.h"

#include <cmath>

namespace VYK {
namespace areanav {

namespace {

double scaled(AreaNav const& n, int word, int powerWord) {
    int e = n.word(powerWord);
    if (e == 0)
        e = 4;
    if (e < 0 || e > 12)
        return NAN;
    return n.word(word) / std::pow(10.0, e);
}

} // namespace

bool rectilinear(Input const& in, DomainVal& v) {
    AreaNav const& n = in.nav;
    AreaDir const& dir = in.dir;
    v.proj = 2;
    v.p1 = Const::MISS; // an unrotated grid
    v.p2 = 0;
    double dx0 = scaled(n, 6, 14), dy0 = scaled(n, 7, 15);
    double lat0 = scaled(n, 3, 12), lon0 = scaled(n, 5, 13);
    Vyk::outDebug(3, "Dx %d = %f\n", n.word(6), dx0);
    Vyk::outDebug(3, "Dy %d = %f\n", n.word(7), dy0);
    if (!std::isfinite(dx0 + dy0 + lat0 + lon0))
        return false;
    if (n.word(10) >= 0)
        lon0 = -lon0;
    Vyk::outMessage(8, "Nav Loc: %f %f\n", lon0, lat0);
    double line = centreLine(dir), elem = centreElem(dir);
    Vyk::outDebug(3, "LE %f,%f\n", line, elem);
    // Lines run southward from the reference line.
    double x = (elem - n.word(4)) * dx0 + lon0;
    double y = lat0 - (line - n.word(2)) * dy0;
    Vyk::outDebug(3, "Pt %f,%f\n", x, y);
    if (!placeCentre(v, x, y))
        return false;
    Vyk::outDebug(3, "Center Pt %f,%f\n", v.clat, v.clon);
    v.p2 = v.clon;
    v.dx = static_cast<float>(dx0 * dir.elemRes());
    v.dy = static_cast<float>(dy0 * dir.lineRes());
    return true;
}

} // namespace areanav
} // namespace VYK
