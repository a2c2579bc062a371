// GOES I-M imager and sounder ("GVAR"): the satellite view from the sub-satellite point, spaced
// by the instrument's steps, centred where the orbit and attitude set places the image centre.

#include "satellite/AreaDir.h"
#include "satellite/Gvar.h"
#include "satellite/areanav/AreaNavigation.h"

#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"

namespace VYK {
namespace areanav {

bool goesImager(Input const& in, DomainVal& v) {
    AreaDir const& dir = in.dir;
    Gvar const& g = in.gvar;
    EarthPoint sub;
    g.getSubPoint(sub);
    v.proj = 10;
    v.e = true;
    v.p1 = sub.lat;
    v.p2 = sub.lon;
    v.p3 = 421.643f;
    v.p4 = 1;
    v.dx = static_cast<float>(dir.elemRes() * g.getScanDelta() * v.p3);
    v.dy = static_cast<float>(dir.lineRes() * g.getElevDelta() * v.p3);
    SatPoint centre(static_cast<float>(centreLine(dir)), static_cast<float>(centreElem(dir)));
    EarthPoint e;
    if (!g.tran(centre, e))
        return false;
    v.clat = e.lat;
    v.clon = e.lon;
    return true;
}

} // namespace areanav
} // namespace VYK
