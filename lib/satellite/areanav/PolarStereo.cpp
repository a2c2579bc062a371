// Polar stereographic: the pole's image line and element, the spacing in metres at the
// standard latitude, the planet radius; longitudes count westward.

#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "core/Const.h"
#include "geo/DomainVal.h"

#include <cmath>

namespace VYK {
namespace areanav {

bool polarStereo(Input const& in, DomainVal& v) {
    AreaNav const& n = in.nav;
    v.proj = 1;
    v.p1 = n.word(11) == 0 ? 90.0f : static_cast<float>(n.angle(11));
    v.p2 = static_cast<float>(-n.angle(6));
    v.p3 = static_cast<float>(n.angle(4));
    return finishPlane(in, v, planeSpacing(in, 5, 7));
}

} // namespace areanav
} // namespace VYK
