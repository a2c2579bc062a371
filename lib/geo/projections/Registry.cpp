/*
 * Turns a projection number into the function that sets that projection up, by its position in a
 * constant table. The lookup computes nothing and touches no domain: the transforms are picked
 * only when the caller runs the returned set-up.
 */
#include "geo/projections/Projection.h"

namespace VYK {

namespace {

using namespace projections;
using namespace diagrams;

// Set-up of every projection number from 0 to 44; a number with no formulas of its own (6, the
// gnomonic name, 12-19, 27-39) passes its coordinates through as the plain plane does.
ProjSetup const TABLE[] = {
    /*  0 */ setupPlane,
    /*  1 */ setupPolarStereo,
    /*  2 */ setupLatLon,
    /*  3 */ setupMercator,
    /*  4 */ setupLambertConformal,
    /*  5 */ setupOrthographic,
    /*  6 */ setupPlane,
    /*  7 */ setupMollweide,
    /*  8 */ setupLambertAzimuthal,
    /*  9 */ setupAlbers,
    /* 10 */ setupSatelliteView,
    /* 11 */ setupRadial,
    /* 12 */ setupPlane,
    /* 13 */ setupPlane,
    /* 14 */ setupPlane,
    /* 15 */ setupPlane,
    /* 16 */ setupPlane,
    /* 17 */ setupPlane,
    /* 18 */ setupPlane,
    /* 19 */ setupPlane,
    /* 20 */ setupPixel,
    /* 21 */ setupPlane,
    /* 22 */ setupPlane,
    /* 23 */ setupScaledPlane,
    /* 24 */ setupLogPressure,
    /* 25 */ setupHodograph,
    /* 26 */ setupPlane,
    /* 27 */ setupPlane,
    /* 28 */ setupPlane,
    /* 29 */ setupPlane,
    /* 30 */ setupPlane,
    /* 31 */ setupPlane,
    /* 32 */ setupPlane,
    /* 33 */ setupPlane,
    /* 34 */ setupPlane,
    /* 35 */ setupPlane,
    /* 36 */ setupPlane,
    /* 37 */ setupPlane,
    /* 38 */ setupPlane,
    /* 39 */ setupPlane,
    /* 40 */ setupSkewT,
    /* 41 */ setupStuve,
    /* 42 */ setupLogPressure,
    /* 43 */ setupTephigram,
    /* 44 */ setupTephigramUnrotated,
};

// Follows the rows, since the table is declared without a size; an int, so the bound test below
// compares signed with signed.
constexpr int COUNT = sizeof TABLE / sizeof TABLE[0];
// Catches a row added or dropped, but not two swapped: the numbers beside the rows are only
// comments, and position alone decides.
static_assert(COUNT == 45, "one set-up per projection number 0..44");

} // namespace

// Both bounds are tested before the table is read: 44 gives its last row, -1 and 45 the plain
// plane, so the result is never null.
ProjSetup findProjection(int proj) { return proj >= 0 && proj < COUNT ? TABLE[proj] : setupPlane; }

} // namespace VYK
