// Mercator: the equator's image line and the normal longitude's element, the standard latitude,
// the spacing in metres there and the planet radius. The plane's scale is true at the equator,
// so the spacing is brought there from the standard latitude.

#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "core/Const.h"
#include "geo/DomainVal.h"

#include <cmath>

namespace VYK {
namespace areanav {

bool mercator(Input const& in, DomainVal& v) {
    AreaNav const& n = in.nav;
    v.proj = 3;
    v.p1 = 0;
    v.p2 = static_cast<float>(-n.angle(6));
    double c = std::cos(n.angle(4) * Const::DRC);
    return c > 0.01 && finishPlane(in, v, planeSpacing(in, 5, 7) / c);
}

} // namespace areanav
} // namespace VYK
