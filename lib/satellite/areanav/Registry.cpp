/*
 * Picks the navigation for a type word and supplies the geometry its builders share. The conformal
 * builders get a spacing from planeSpacing and pass it to finishPlane, which has placeCentre turn
 * plane offsets into the centre latitude and longitude.
 */
#include "satellite/AreaDir.h"
#include "satellite/AreaNav.h"
#include "satellite/areanav/AreaNavigation.h"

#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"

#include <cmath>
#include <cstring>

namespace VYK {
namespace areanav {

namespace {

Navigation const NAVIGATIONS[] = {
    {"PS", 2, polarStereo}, {"LAMB", 4, lambert},   {"MERC", 4, mercator},   {"RECT", 4, rectilinear},
    {"MSAT", 4, meteosat},  {"MOLL", 4, mollweide}, {"GVAR", 4, goesImager},
};

} // namespace

Navigation const* find(char const* type) {
    // Only the entry's own length is compared, so text after the prefix is ignored.
    for (Navigation const& n : NAVIGATIONS)
        if (std::strncmp(type, n.type, n.length) == 0)
            return &n;
    return nullptr;
}

double centreLine(AreaDir const& dir) {
    // Midway between the first and last lines: corner 1000, resolution 4 and 500 lines give 1998.
    return dir.lineCorner() + static_cast<double>(dir.lineRes()) * (dir.lines() - 1.0) / 2;
}

double centreElem(AreaDir const& dir) {
    return dir.elemCorner() + static_cast<double>(dir.elemRes()) * (dir.elems() - 1.0) / 2;
}

bool placeCentre(DomainVal& v, double x, double y) {
    DomainVal probe = v;
    probe.clat = v.proj == 1 ? v.p1 : 0;
    probe.clon = v.p2 == Const::MISS ? 0 : v.p2;
    // Unit spacing makes x and y plane distances rather than pixel counts; v itself changes only
    // on success.
    probe.dx = probe.dy = 1;
    Domain d;
    d.set(probe);
    EarthPoint e;
    if (!d.tran(Point(static_cast<float>(x), static_cast<float>(y)), e) || e.lat == Const::MISS)
        return false;
    v.clat = e.lat;
    v.clon = e.lon;
    return true;
}

double planeSpacing(Input const& in, int metresWord, int radiusWord) {
    int r = in.nav.word(radiusWord);
    // A radius that is not positive yields 0, which finishPlane rejects.
    return r > 0 ? in.nav.word(metresWord) * Const::EARTH_MEAN / r : 0;
}

bool finishPlane(Input const& in, DomainVal& v, double d) {
    if (!std::isfinite(d) || d <= 0)
        return false;
    AreaDir const& dir = in.dir;
    double x = (centreElem(dir) - in.nav.word(3)) * d;
    // Negated because image lines count downwards while y grows upwards.
    double y = -(centreLine(dir) - in.nav.word(2)) * d;
    if (!placeCentre(v, x, y))
        return false;
    v.dx = static_cast<float>(d * dir.elemRes());
    v.dy = static_cast<float>(d * dir.lineRes());
    return true;
}

} // namespace areanav
} // namespace VYK
