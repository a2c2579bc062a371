#ifndef VYK_SATELLITE_AREANAV_AREANAVIGATION_H
#define VYK_SATELLITE_AREANAV_AREANAVIGATION_H

namespace VYK {

class AreaDir;
class AreaNav;
class DomainVal;
class Gvar;

namespace areanav {

// What a navigation reads: the directory, the generic navigation block and the GOES I-M
// navigation (set up only for "GVAR" files).
struct Input {
    AreaDir const& dir;
    AreaNav const& nav;
    Gvar& gvar;
};

// One navigation type: the type word it answers (compared on `length` characters) and the
// domain it builds; false when the block cannot be placed.
struct Navigation {
    char const* type;
    int length;
    bool (*domain)(Input const& in, DomainVal& v);
};

// The navigation of a type word; null for one not known.
Navigation const* find(char const* type);

// Centre line and element of the image in the navigation's full-resolution coordinates.
double centreLine(AreaDir const& dir);
double centreElem(AreaDir const& dir);
// The earth position of plane point (x, y) in the projection of v becomes v's centre.
bool placeCentre(DomainVal& v, double x, double y);
// The conformal planes: spacing d of one full-resolution pixel from the block's metres and
// planet radius, then the centre from the image line and element of the plane's origin
// (words 2 and 3) and the image's spacing.
double planeSpacing(Input const& in, int metresWord, int radiusWord);
bool finishPlane(Input const& in, DomainVal& v, double d);

bool polarStereo(Input const& in, DomainVal& v);
bool lambert(Input const& in, DomainVal& v);
bool mercator(Input const& in, DomainVal& v);
bool rectilinear(Input const& in, DomainVal& v);
bool meteosat(Input const& in, DomainVal& v);
bool mollweide(Input const& in, DomainVal& v);
bool goesImager(Input const& in, DomainVal& v);

} // namespace areanav
} // namespace VYK

#endif
