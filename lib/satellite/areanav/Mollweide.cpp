// Mollweide: the image line and element of the origin, a resolution (kilometres per pixel when
// word 15 says "KMPP") and the central longitude, westward.

#include "satellite/AreaDir.h"
#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "geo/DomainVal.h"

#include <cstring>

namespace VYK {
namespace areanav {

namespace {

bool isKmpp(int word) {
    unsigned char b[4];
    std::memcpy(b, &word, 4);
    return std::memcmp(b, "KMPP", 4) == 0 || std::memcmp(b, "PPMK", 4) == 0;
}

} // namespace

bool mollweide(Input const& in, DomainVal& v) {
    AreaNav const& n = in.nav;
    AreaDir const& dir = in.dir;
    double f;
    if (isKmpp(n.word(15))) {
        if (n.word(4) == 0)
            return false;
        f = n.word(7) * 0.7071 / 1000 / (n.word(4) * 380.344);
    } else {
        f = n.word(4) * 0.62 / 1000;
    }
    if (!(f > 0))
        return false;
    v.proj = 7;
    v.p1 = 0;
    v.p2 = static_cast<float>(-n.angle(5));
    v.dx = static_cast<float>(dir.elemRes() * f);
    v.dy = static_cast<float>(dir.lineRes() * f);
    // Lines run southward from the origin.
    double x = (centreElem(dir) - n.word(3)) * v.dx;
    double y = -(centreLine(dir) - n.word(2)) * v.dy;
    return placeCentre(v, x, y);
}

} // namespace areanav
} // namespace VYK
