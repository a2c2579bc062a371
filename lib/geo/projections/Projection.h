#ifndef VYK_GEO_PROJECTIONS_PROJECTION_H
#define VYK_GEO_PROJECTIONS_PROJECTION_H

namespace VYK {

class Domain;
class EarthPoint;
class Point;

// What a projection's transform answers instead of throwing.
enum class ProjStatus {
    OK,
    OUT_OF_RANGE,  // the input lies outside what the formulas take (a negative pressure ...)
    HIDDEN,        // far side of the globe, antipode, line of sight missing the earth
    OFF_MAP,       // a plane point outside the map's disc or ellipse
    AT_CENTRE,     // the output is the centre itself, but the result counts as a failure
    BAD_PARAMETERS // the set-up refused the domain's parameters
};

// One projection variant: forward (earth to plane) and inverse (plane to earth). Forward may
// change its input the way the projection clamps or folds it. Both run only after the set-up
// has cached the constants in the domain, and only with non-missing input.
//
// A variant may also transform a row of n points at once, for the remap's millions of cells:
// the set-up is read and the call made once a row, and the points go through the formulas side
// by side. Each point of a row gets what the point transform gives it, to the bit, with its
// status; the inputs are left as they are. The forward row takes only latitudes and longitudes
// already within range (the domain sends the others point by point), the inverse row a row of
// plane points of one y. Null where a variant has none: the domain then goes point by point.
struct Projection {
    ProjStatus (*forward)(Domain const& d, EarthPoint& in, Point& out);
    ProjStatus (*inverse)(Domain const& d, Point const& in, EarthPoint& out);
    void (*forwardRow)(Domain const& d, int n, float const* lat, float const* lon, float* x, float* y,
                       ProjStatus* status) = nullptr;
    void (*inverseRow)(Domain const& d, int n, float const* x, float y, float* lat, float* lon,
                       ProjStatus* status) = nullptr;
};

// A projection's set-up: checks the parameters once, caches the constants in the domain and
// picks the variant's functions (OK), or refuses the parameters (BAD_PARAMETERS).
using ProjSetup = ProjStatus (*)(Domain& d, Projection& variant);

// The set-up of a projection number; numbers without formulas get the plain plane.
ProjSetup findProjection(int proj);

namespace projections {
ProjStatus setupPolarStereo(Domain& d, Projection& variant);      // 1
ProjStatus setupLatLon(Domain& d, Projection& variant);           // 2
ProjStatus setupMercator(Domain& d, Projection& variant);         // 3
ProjStatus setupLambertConformal(Domain& d, Projection& variant); // 4
ProjStatus setupOrthographic(Domain& d, Projection& variant);     // 5
ProjStatus setupMollweide(Domain& d, Projection& variant);        // 7
ProjStatus setupLambertAzimuthal(Domain& d, Projection& variant); // 8
ProjStatus setupAlbers(Domain& d, Projection& variant);           // 9
ProjStatus setupSatelliteView(Domain& d, Projection& variant);    // 10
ProjStatus setupRadial(Domain& d, Projection& variant);           // 11

// The hemisphere of a set-up Lambert conformal cone's apex: +1 north, -1 south.
double lambertApex(Domain const& d);

// The polar stereographic plane that the radial projection measures azimuth and range on.
ProjStatus polarStereoForward(Domain const& d, EarthPoint& in, Point& out);
ProjStatus polarStereoInverse(Domain const& d, Point const& in, EarthPoint& out);
} // namespace projections

namespace diagrams {
ProjStatus setupPlane(Domain& d, Projection& variant);              // 21, 22, 26 and numbers without formulas
ProjStatus setupPixel(Domain& d, Projection& variant);              // 20
ProjStatus setupScaledPlane(Domain& d, Projection& variant);        // 23
ProjStatus setupLogPressure(Domain& d, Projection& variant);        // 24, 42
ProjStatus setupHodograph(Domain& d, Projection& variant);          // 25
ProjStatus setupSkewT(Domain& d, Projection& variant);              // 40
ProjStatus setupStuve(Domain& d, Projection& variant);              // 41
ProjStatus setupTephigram(Domain& d, Projection& variant);          // 43
ProjStatus setupTephigramUnrotated(Domain& d, Projection& variant); // 44
} // namespace diagrams

} // namespace VYK

#endif
