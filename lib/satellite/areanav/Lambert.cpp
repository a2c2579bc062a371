// Lambert conformal: the pole's image line and element, two standard latitudes, the spacing in
// metres and the planet radius; longitudes count westward.

#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "core/Const.h"
#include "geo/DomainVal.h"

#include <cmath>

namespace VYK {
namespace areanav {

bool lambert(Input const& in, DomainVal& v) {
    AreaNav const& n = in.nav;
    v.proj = 4;
    v.p1 = n.word(12) == 0 ? 90.0f : static_cast<float>(n.angle(12));
    v.p2 = static_cast<float>(-n.angle(7));
    v.p3 = static_cast<float>(n.angle(4));
    v.p4 = static_cast<float>(n.angle(5));
    return finishPlane(in, v, planeSpacing(in, 6, 8));
}

} // namespace areanav
} // namespace VYK
