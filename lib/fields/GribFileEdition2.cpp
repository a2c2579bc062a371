// Edition 2 of GribFile: identification (section 1), grid definition (section 3) and product
// definition (section 4). Each template is one row of a table; the decoders read only octets
// that lie inside the section.
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "geo/Domain.h"

#include <cmath>

namespace VYK {

namespace {

// In units of 100 km, like DomainVal::p5: 63.6747 is the sphere of 6367.47 km that SHAPES lists
// under code 0.
constexpr float RADIUS_DEFAULT = 63.6747f;

// Longitudes may come as 0 to 360. 350 becomes -10, while 180 itself stays 180.
float bringWest(float lon) { return lon > 180 ? lon - 360 : lon; }

// Shapes of the earth (code table 3.2): spheres by radius, ellipsoids by their semi-major
// axis, in metres. Shapes 1, 3 and 7 carry their own sizes in the section.
struct Shape {
    int code;
    double radius;
    bool ellipsoid;
};
constexpr Shape SHAPES[] = {
    {0, 6367470.0, false}, {2, 6378160.0, true},  {4, 6378137.0, true},   {5, 6378137.0, true},
    {6, 6371229.0, false}, {8, 6371200.0, false}, {9, 6377563.396, true}, {10, 6378137.0, true},
};

// Grid definition templates: minimal section length and the octet of the scanning mode.
struct GridTemplate {
    int templ;
    int minLen;
    int scanAt;
};
// minLen reaches at least the last octet that the matching decoder reads. For template 30 the
// second parallel starts at octet 70 and ends at 73, which is its minLen. A decoder that reads
// further needs a larger minLen here.
constexpr GridTemplate GRID_TEMPLATES[] = {{0, 72, 72},  {1, 84, 72},  {10, 72, 60},
                                           {20, 65, 65}, {30, 73, 65}, {40, 72, 72}};

// Product definition templates: what the variable carries, and where the statistical process,
// the length of the time range and the end of the overall interval are (0: not in the
// template).
enum VarKind { PLAIN, MEMBER, DERIVED, PROBABILITY, PERCENTILE, SPATIAL };
// The positions are octet numbers counted from 1 at the start of the section. readPDS hands them
// to foreTime2, where a processAt of 0 marks a field valid at a fixed time.
struct ProductTemplate {
    int templ;
    int minLen;
    VarKind kind;
    int processAt;
    // The octet just before lengthAt is read as the unit of the length, so for template 8 the unit
    // is at 49 and the length at 50 to 53.
    int lengthAt;
    // Seven octets are read from here: two for the year, then one each for month, day, hour,
    // minute and second.
    int endAt;
    char const* text;
};
// A new row is enough only if the template keeps the common layout: level2 reads the surfaces from
// octet 23 and variable2 reads from octet 35 on, both at fixed places that no column can shift.
constexpr ProductTemplate PRODUCT_TEMPLATES[] = {
    {0, 34, PLAIN, 0, 0, 0, "4.0: Analysis or forecast on horizontal level at a fixed time\n"},
    {1, 37, MEMBER, 0, 0, 0, "4.1: Individual ensemble member, horizontal level, fixed time\n"},
    {2, 36, DERIVED, 0, 0, 0,
     "4.2: Derived forecast based on all ensemble members, horizontal level, fixed time\n"},
    {5, 47, PROBABILITY, 0, 0, 0, "4.5: Probability forecast, horizontal level, fixed time\n"},
    {8, 58, PLAIN, 47, 50, 35,
     "4.8: Average, accumulation or extreme value on horizontal level over a period of time\n"},
    {9, 71, PROBABILITY, 60, 63, 48, "4.9: Probability forecasts at a horizontal level/layer, time range\n"},
    {10, 59, PERCENTILE, 48, 51, 36, "4.10: Percentile forecasts at a horizontal level/layer, time range\n"},
    {11, 61, MEMBER, 50, 53, 0, "4.11: Individual ensemble member, horizontal level, time range\n"},
    {12, 60, DERIVED, 49, 52, 0,
     "4.12: Derived forecast based on all ensemble members, horizontal level, time range\n"},
    {15, 37, SPATIAL, 0, 0, 0,
     "4.15: Average, accumulation or extreme value over a spatial area at a fixed time\n"},
};
// Has no row in the table. readPDS accepts it by number and gives it a fixed time and level
// instead of decoding them.
constexpr int JMA_TEMPLATE = 50008;

// Variable types of probability templates by generating process type and probability type.
int probabilityType(int process, int probType, int templ) {
    // The arrays are indexed by probability type, and the bound in each condition below must match
    // the array's size. Process 4 with type 1 gives 14; a pair that no condition takes gives 0.
    static constexpr int ENSEMBLE[] = {13, 14, 15};
    static constexpr int PROB[] = {5, 6, 9};
    static constexpr int FCST5[] = {5, 6, 9, 6, 5};
    static constexpr int FCST9[] = {5, 6, 9, 8, 7};
    if (probType < 0)
        return 0;
    if (process == 4 && probType < 3)
        return ENSEMBLE[probType];
    if (process == 5 && probType < 3)
        return PROB[probType];
    // The template matters only for process 2: type 3 gives 6 under template 5 but 8 under
    // template 9.
    if (process == 2 && probType < 5)
        return templ == 5 ? FCST5[probType] : FCST9[probType];
    return 0;
}

// A time value in a unit of code table 4.4 as (ForeTime unit, value).
void timeUnit(int code, float value, int& unit, float& out) {
    // Indexed by the unit code itself, so the first ten entries are only filler. Code 11 with
    // value 4 means four steps of 6 hours and comes out as 24 in unit 1.
    static constexpr int HOURS[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 6, 12};
    out = value;
    unit = 1;
    if (code >= 0 && code <= 3)
        unit = code;
    else if (code >= 10 && code <= 12)
        out = value * HOURS[code];
    else if (code == 13) {
        // Seconds have no unit of their own and become minutes, fractions kept: 90 s gives 1.5 in
        // unit 0.
        unit = 0;
        out = value / 60;
    }
}

// Unit 0 is minutes and unit 2 days. Any other unit passes through unchanged, months (3) included,
// so foreTime2 keeps months away from this call.
float toHours(int unit, float v) { return unit == 0 ? v / 60 : unit == 2 ? v * 24 : v; }

} // namespace

// Must run before readPDS for the same message: the parameter lookup there uses p.source, and
// foreTime2 may subtract p.refTime from the end of the interval.
int GribFile::readIDS(GribPDB& p) {
    if (!bufferSection(sectLen, 21, "identification"))
        return 0;
    p.version = 2;
    p.source = u2(6);
    p.subcentre = u2(8);
    p.refTime.set(u2(13), oct(15), oct(16), oct(17), oct(18), static_cast<float>(oct(19)));
    p.grid = 0;
    p.sectFlag = 0;
    Vyk::outDebug(3, "Identification section ver: %d src: %d/%d init: %4.4d/%2.2d/%2.2d-%2.2d:%2.2d:%2.2d\n",
                  2, p.source, p.subcentre, p.refTime.year, p.refTime.month, p.refTime.day, p.refTime.hour,
                  p.refTime.minute, oct(19));
    dropSection();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Grid definition

int GribFile::earthRadius(DomainVal& d) {
    int shape = oct(15);
    // The sphere is set first and replaced only by a plausible radius. Both p5 and e must be in
    // place before a gds2 method runs, since those build a Domain from d and gds2Mercator also
    // tests d.e.
    d.p5 = RADIUS_DEFAULT;
    d.e = false;
    double radius = 0;
    bool ellipsoid = false;
    if (shape == 1) {
        int scale = oct(16);
        radius = u4(17) * std::pow(10.0, -scale);
    } else if (shape == 3 || shape == 7) {
        // The producer's ellipsoid, its axes in kilometres (3) or metres (7).
        radius = u4(22) * std::pow(10.0, -oct(21)) * (shape == 3 ? 1000 : 1);
        ellipsoid = true;
    } else
        for (Shape const& s : SHAPES)
            if (s.code == shape) {
                // A code that is not in the table leaves radius at 0, which fails the range test
                // below and so keeps the default sphere.
                radius = s.radius;
                ellipsoid = s.ellipsoid;
            }
    // The limits are in metres and also catch a wrong scale factor in the section. An axis of
    // 63781370 with scale 4 under shape 3 is 6378.137 km, thus 6378137 m, and is stored as
    // 63.78137.
    if (radius > 1e6 && radius < 1e7) {
        d.p5 = static_cast<float>(radius / 100000.0);
        d.e = ellipsoid;
    } else
        Vyk::outWarning(
            "GribFile: shape of the earth %d with radius %g not known, the sphere of %.4f taken\n", shape,
            radius, RADIUS_DEFAULT);
    return 1;
}

// Reads the number of points in each row of a thinned grid and returns the longest row, which
// readGDS takes as nx. A result of 0 makes readGDS give up the section.
int GribFile::rowLengths(int at, int ny, int count) {
    int size = oct(11);
    if (size != 1 && size != 2 && size != 4)
        return refuseSection("GribFile: row lengths of %lld octets refused (%lld rows)\n", size, ny);
    // The list must end inside the section before anything is read. With at = 73, two octets per
    // length and 3 rows, the last octet is 78. The product is formed in long long so that a large
    // ny cannot overflow it.
    if (at + static_cast<long long>(size) * ny - 1 > curLen)
        return refuseSection("GribFile: row lengths at octet %lld run past the section (%lld)\n", at, curLen);
    rowLen.clear();
    long long sum = 0;
    int nx = 0;
    for (int j = 0; j < ny; j++) {
        int o = at + size * j;
        long long n = size == 1 ? oct(o) : size == 2 ? u2(o) : u4(o);
        if (n > MAX_POINTS)
            return refuseSection("GribFile: row of %lld points refused (row %lld)\n", n, j);
        rowLen.push_back(static_cast<int>(n));
        sum += n;
        nx = n > nx ? static_cast<int>(n) : nx;
    }
    // The rows must account for exactly the point count in the section header, otherwise values
    // would be assigned to the wrong rows. Only after this test is the grid marked as thinned.
    if (sum != count)
        return refuseSection("GribFile: row lengths add up to %lld points, the grid has %lld\n", sum, count);
    thinned = 1;
    Vyk::outDebug(3, "Thinning grid\n");
    return nx;
}

int GribFile::gridCode(int) {
    gridNum = gridCodeOf(buffer.data(), curLen);
    return gridNum;
}

// Packs template, first point, point count and spacing into one decimal number. It works on a
// plain block of bytes: the local readers stand in for the members of the same names and give 0
// for octets outside the block.
int GribFile::gridCodeOf(unsigned char const* s, long long len) {
    auto oct = [s, len](int o) { return o >= 1 && o <= len ? s[o - 1] : 0; };
    auto u4 = [&oct](int o) {
        return (static_cast<unsigned>(oct(o)) << 24) | (oct(o + 1) << 16) | (oct(o + 2) << 8) | oct(o + 3);
    };
    auto sm4 = [&u4](int o) {
        unsigned v = u4(o);
        return v & 0x80000000u ? -static_cast<long long>(v & 0x7FFFFFFFu) : static_cast<long long>(v);
    };
    int templ = (oct(13) << 8) | oct(14);
    long long n = u4(31);
    int latAt = templ == 0 ? 47 : 39;
    int lonAt = templ == 0 ? 51 : 43;
    long long la1 = sm4(latAt);
    long long lo1 = sm4(lonAt);
    long long a = std::llabs(la1) / 10000000;
    long long b = std::llabs(lo1) / 10000000;
    // The tens of degrees west are counted down from 36, and southern latitudes shift the result
    // by another 36. So 20 W gives 34 in the north and 70 in the south.
    if (lo1 < 0)
        b = 36 - b;
    if (la1 < 0)
        b += 36;
    long long c;
    if (templ == 0) {
        float l1 = bringWest(sm4(51) * 1e-6f);
        float l2 = bringWest(sm4(60) * 1e-6f);
        if (l1 >= l2)
            l2 += 360;
        c = n > 1 ? static_cast<long long>((l2 - l1) / (n - 1) * 10) : 0;
    } else
        c = u4(56) / 1000000;
    // Template 0 starting at 60 N 10 E, with 100 columns reaching 40 E: a = 6, b = 1, n / 10 = 10
    // and c = 3 (30 degrees over 99 steps, in tenths), giving 6011003.
    long long code = templ * 10000000LL + a * 1000000 + b * 10000 + (n / 10) * 100 + c;
    // High template numbers exceed 31 bits. The mask folds them into an int that is never
    // negative.
    return static_cast<int>(code & 0x7FFFFFFF);
}

int GribFile::readGDS(DomainVal& d) {
    d.init();
    thinned = 0;
    rowLen.clear();
    if (!bufferSection(sectLen, 14, "grid definition"))
        return 0;
    int templ = u2(13);
    Vyk::outDebug(3, "Grid description section %d\n", templ);
    GridTemplate const* t = nullptr;
    for (GridTemplate const& g : GRID_TEMPLATES)
        if (g.templ == templ)
            t = &g;
    pointCount = u4(7);
    // Done before the template is checked, so a grid of an unknown template gets its number and
    // point count too.
    gridCode(templ);
    if (!t) {
        Vyk::outWarning("************* Unknown GDS Temp: %d *************\n", templ);
        // An unknown template is not a failure: the method returns 1 and leaves d as init() set
        // it.
        overrun = false;
        dropSection();
        return 1;
    }
    if (sectLen < t->minLen) {
        dropSection();
        return refuseSection("GribFile: grid definition of %lld bytes too short for template %lld\n", sectLen,
                             templ);
    }
    unsigned nx = u4(31);
    unsigned ny = u4(35);
    int scan = oct(t->scanAt);
    // Bit 0x40 says that rows run from south to north. The Mercator and polar decoders multiply by
    // scanDir to step from the first row towards the middle one, so it has to be set before they
    // are called.
    scanDir = scan & 0x40 ? 1 : -1;
    // Bit 0x10 says that neighbouring rows are scanned in opposite directions.
    boust = scan & 0x10 ? 1 : 0;
    Vyk::outDebug(3,
                  scanDir > 0 ? "Gridpoint direction: %x : south to north\n"
                              : "Gridpoint direction: %x : north to south\n",
                  scan);
    // All bits set means a missing value: the rows differ in length and are listed after the fixed
    // part of the template.
    bool thin = (templ == 0 || templ == 1) && nx == 0xFFFFFFFFu;
    // Compared while still unsigned, before the casts to int below. Like an unknown template, a
    // refused size returns 1 and leaves d without a size.
    if (ny > MAX_POINTS || ny < 1 || (!thin && (nx > MAX_POINTS || nx < 1))) {
        Vyk::outWarning("Grid too large: %d\n", static_cast<int>(ny > MAX_POINTS ? ny : nx));
        dropSection();
        return 1;
    }
    d.nx = static_cast<int>(thin ? 0 : nx);
    d.ny = static_cast<int>(ny);
    earthRadius(d);
    if (thin) {
        // The list follows the last fixed octet, 72 for template 0 and 84 for template 1. It must
        // be read before gds2LatLon, which divides by d.nx - 1.
        int longest = rowLengths(templ == 0 ? 73 : 85, d.ny, static_cast<int>(pointCount));
        if (!longest) {
            dropSection();
            return 0;
        }
        d.nx = longest;
    }
    if (templ == 0 || templ == 1)
        gds2LatLon(d, templ);
    else if (templ == 10)
        gds2Mercator(d);
    else if (templ == 40)
        // No projection of the system draws a Gaussian grid: its size and scan order still
        // let its values be read.
        Vyk::outWarning("GribFile: grid template 3.40 (Gaussian latitude/longitude) cannot be placed: its "
                        "values come without positions\n");
    else
        gds2Polar(d, templ);
    dropSection();
    if (overrun)
        return refuseSection("GribFile: grid definition of %lld bytes too short for template %lld\n", sectLen,
                             templ);
    return 1;
}

int GribFile::gds2LatLon(DomainVal& d, int templ) {
    Vyk::outDebug(3, templ == 0 ? "3.0: Lat-Lon Grid\n" : "3.1: Rotated Lat-Lon Grid\n");
    d.proj = 2;
    float la1 = sm4(47) * 1e-6f;
    float lo1 = bringWest(sm4(51) * 1e-6f);
    float la2 = sm4(56) * 1e-6f;
    float lo2 = bringWest(sm4(60) * 1e-6f);
    // The end must lie east of the start. A grid from 170 E to 190 E has its end turned into -170
    // by bringWest; adding 360 restores 190, and the middle comes out as 180 instead of 0.
    if (lo1 >= lo2)
        lo2 += 360;
    Vyk::outDebug(3, "Grid start: %3.2f N, %3.2f E\n", la1, lo1);
    Vyk::outDebug(3, "Grid end: %3.2f N, %3.2f E\n", la2, lo2);
    // The spacing comes from the corners, not from the increments in the section. From 0 to 359
    // with 360 columns it is 359 / 359 = 1 degree; a single column or row gets 0.
    d.dx = d.nx > 1 ? std::fabs(lo2 - lo1) / (d.nx - 1) : 0;
    d.dy = d.ny > 1 ? std::fabs(la2 - la1) / (d.ny - 1) : 0;
    d.p2 = d.clon = (lo1 + lo2) / 2;
    d.clat = (la1 + la2) / 2;
    if (templ == 1) {
        // The pole of the rotation has to be in d before the Domain is built. The corners are
        // rotated coordinates, so their midpoint must be transformed to get the centre on the
        // earth.
        d.p1 = sm4(73) * 1e-6f;
        d.p2 = sm4(77) * 1e-6f;
        Domain dom(d);
        EarthPoint e;
        dom.tran(Point((lo1 + lo2) / 2, (la1 + la2) / 2), e);
        d.clat = e.lat;
        d.clon = e.lon;
    }
    // A grid around the globe gets one more column to close the gap. With 360 columns from 0 to
    // 359, nx becomes 361 and the centre moves by half a step, from 179.5 to 180.
    if (wrap) {
        d.nx += 1;
        d.clon += d.dx / 2;
        d.p2 += d.dx / 2;
    }
    Vyk::outDebug(3, "Grid size: %.3fx%.3f\n", d.dx, d.dy);
    return 1;
}

int GribFile::gds2Mercator(DomainVal& d) {
    Vyk::outDebug(3, "3.10: Mercator Grid\n");
    d.proj = 3;
    float la1 = sm4(39) * 1e-6f;
    float lo1 = bringWest(sm4(43) * 1e-6f);
    float la2 = sm4(52) * 1e-6f;
    float lo2 = bringWest(sm4(56) * 1e-6f);
    if (lo1 >= lo2)
        lo2 += 360;
    float lad = sm4(48) * 1e-6f;
    d.p1 = 0;
    // The Domain below is built from d, so the central meridian must be set first, and lo2 must
    // already lie east of lo1 for the mean to fall inside the grid.
    d.p2 = (lo1 + lo2) / 2;
    Domain dom(d);
    EarthPoint e1(la1, lo1);
    EarthPoint e2(la2, lo2);
    Point a;
    Point b;
    dom.tran(e1, a);
    dom.tran(e2, b);
    // The grid lies from its first point by the spacings Di, Dj (mm, true at latitude LaD);
    // the plane is true at the equator in units of 100 km. The last point is rounded to a
    // micro-degree and only stands in for a spacing the message does not give.
    double scale = 1e-8 / std::cos(lad * Const::DRC);
    // Up to here scale converts mm to 100 km (1e-8) and stretches from latitude LaD to the
    // equator: 10 km at 60 degrees is 0.1 / 0.5 = 0.2 on a sphere. An ellipsoid needs the further
    // factor below, which is 1 at the equator.
    if (d.e) {
        // The squared eccentricity. Inside this block it hides the point e2 declared above.
        double e2 = 1 - Const::EARTH_MIN * Const::EARTH_MIN / (Const::EARTH_MAJ * Const::EARTH_MAJ);
        double s = std::sin(lad * Const::DRC);
        scale *= std::sqrt(1 - e2 * s * s);
    }
    unsigned di = u4(65), dj = u4(69);
    // Near the poles the cosine tends to 0 and the scale grows without bound, hence the limit of
    // 89 degrees. Zero or all bits set means that the spacing is not given, and then the distance
    // between the corners is divided by the number of steps.
    bool spaced = std::fabs(lad) < 89 && di > 0 && dj > 0 && di != 0xFFFFFFFFu && dj != 0xFFFFFFFFu;
    d.dx = spaced ? static_cast<float>(di * scale) : d.nx > 1 ? std::fabs(b.x - a.x) / (d.nx - 1) : 0;
    d.dy = spaced ? static_cast<float>(dj * scale) : d.ny > 1 ? std::fabs(b.y - a.y) / (d.ny - 1) : 0;
    float xDir = b.x >= a.x ? 1.0f : -1.0f;
    EarthPoint c;
    // The centre lies half of the n - 1 steps from the first point: with 5 columns of 0.2 that is
    // 0.4. It is found in the plane and transformed back, because the middle latitude of a
    // Mercator grid is not the mean of its edge latitudes.
    dom.tran(Point(a.x + xDir * (d.nx - 1) * 0.5f * d.dx, a.y + scanDir * (d.ny - 1) * 0.5f * d.dy), c);
    d.clat = c.lat;
    d.clon = c.lon;
    Vyk::outDebug(3, "Grid center: %3.2f N, %3.2f E\n", d.clat, d.clon);
    return 1;
}

// Polar stereographic (3.20) and Lambert conformal (3.30) grids: both are given by their
// first point and their spacing.
int GribFile::gds2Polar(DomainVal& d, int templ) {
    float la1 = sm4(39) * 1e-6f;
    float lo1 = bringWest(sm4(43) * 1e-6f);
    float lov = bringWest(sm4(52) * 1e-6f);
    // The top bit of the projection centre flag puts the South Pole on the projection plane.
    bool south = oct(64) & 0x80;
    d.p1 = south ? -90 : 90;
    d.p2 = lov;
    if (templ == 20) {
        Vyk::outDebug(3, "3.20: Polar Stereographic Grid\n");
        d.proj = 1;
        d.p3 = sm4(48) * 1e-6f;
    } else {
        Vyk::outDebug(3, "3.30: Lambert Conformal Grid\n");
        d.proj = 4;
        d.clon = lov;
        d.p3 = sm4(66) * 1e-6f;
        d.p4 = sm4(70) * 1e-6f;
        Vyk::outDebug(3, "Grid parallels: %3.2f N, %3.2f N\n", d.p3, d.p4);
    }
    // From mm to units of 100 km: 3000000 mm, or 3 km, becomes 0.03. No latitude factor is applied
    // as in gds2Mercator; the latitude of true scale goes into p3, or the two parallels into p3
    // and p4.
    d.dx = u4(56) * 1e-8f;
    d.dy = u4(60) * 1e-8f;
    // Projection, pole, meridian and parallels must all be in d by now. The first point is
    // projected, half the extent is added in the plane, and the result is transformed back for the
    // centre.
    Domain dom(d);
    EarthPoint e1(la1, lo1);
    Point a;
    dom.tran(e1, a);
    Point c(a.x + (d.nx - 1) * 0.5f * d.dx, a.y + scanDir * (d.ny - 1) * 0.5f * d.dy);
    EarthPoint e;
    dom.tran(c, e);
    d.clat = e.lat;
    d.clon = e.lon;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Product definition

int GribFile::level2(GribPDB& p) {
    int type[2] = {oct(23), oct(29)};
    float value[2];
    for (int k = 0; k < 2; k++) {
        // Each surface takes six octets: type, scale factor and a value of four. The second group
        // therefore starts at 29, with its scale at 30.
        int at = 24 + 6 * k;
        int scale = oct(at);
        if (isMissing4(at + 1) || scale == 255) {
            value[k] = Const::MISS;
            continue;
        }
        // The scale factor carries its sign in the top bit: 129 becomes -1, so the value is
        // multiplied by 10.
        if (scale > 128)
            scale = 128 - scale;
        value[k] = static_cast<float>(sm4(at + 1) * std::pow(10.0, -scale));
        // Both values are converted by the type of the first surface. Pressure goes from Pa to hPa
        // (85000 becomes 850), depth below ground from m to cm, and potential vorticity into units
        // of 1e-6.
        if (type[0] == 100 || type[0] == 108)
            value[k] /= 100;
        else if (type[0] == 106)
            value[k] *= 100;
        else if (type[0] == 109)
            value[k] *= 1e6f;
    }
    int type2 = type[1];
    // Type 255 means that there is no second surface, so its value is dropped even if the octets
    // hold a number.
    if (type2 == 255) {
        type2 = Const::MISS;
        value[1] = Const::MISS;
    }
    p.level.set(type[0], value[0], type2, value[1]);
    Vyk::outDebug(3, "Level type: %d %d - val: %f %f\n", type[0], type[1], value[0], value[1]);
    return 1;
}

int GribFile::foreTime2(GribPDB& p, int templ, int processAt, int lengthAt, int endAt) {
    int unit;
    float t;
    timeUnit(oct(18), static_cast<float>(u4(19)), unit, t);
    if (!processAt) {
        p.foreTime.set(0, unit, t, Const::MISS);
        return 1;
    }
    int process = oct(processAt);
    int lunit;
    float length;
    timeUnit(oct(lengthAt - 1), static_cast<float>(u4(lengthAt)), lunit, length);
    // Start and length must share a unit before they are added. A start of 30 minutes and a length
    // of 6 hours become 0.5 and 6 in hours. Months have no fixed number of hours and are left as
    // they are.
    if (lunit != unit && unit != 3 && lunit != 3) {
        t = toHours(unit, t);
        length = toHours(lunit, length);
        // Only after both conversions, as toHours still needs the old unit.
        unit = 1;
    }
    // Template 8 uses the end time only when the process is missing (255). Templates 9 and 10 have
    // it read regardless, and 11 and 12 have no position for it in the table.
    bool readEnd = templ != 8 || process == 255;
    DateVal end;
    if (readEnd && endAt) {
        end.set(u2(endAt), oct(endAt + 2), oct(endAt + 3), oct(endAt + 4), oct(endAt + 5),
                static_cast<float>(oct(endAt + 6)));
        p.foreTime.setEnd(end);
        // A missing process with a length of 251 or more gives the length by the end time.
        if (templ == 8 && unit == 1 && length >= 251) {
            Date e(end);
            Date r(p.refTime);
            // The date difference is in seconds. An end 300 hours after the reference time with a
            // start of 6 gives a length of 294, so that t + length below is 300 again.
            length = static_cast<float>((e - r) / 3600) - t;
        }
    }
    static constexpr int KINDS[] = {3, 4, 6, 7, 5};
    // Processes 0 to 4 are average, accumulation, maximum, minimum and difference. Accumulation
    // from hour 6 over 6 hours ends as set(4, 1, 6, 12).
    int kind = process >= 0 && process <= 4 ? KINDS[process] : templ == 8 ? 2 : Const::MISS;
    Vyk::outDebug(3, "Time type: %d unit: %d - val: %f %f\n", kind, unit, t, t + length);
    // With no known kind nothing is set here, and the forecast time keeps what init() in readPDS
    // gave it, apart from the end time.
    if (kind != Const::MISS)
        p.foreTime.set(kind, unit, t, t + length);
    return 1;
}

int GribFile::variable2(GribPDB& p, int templ, int kind) {
    Variable& v = p.var;
    if (kind == MEMBER) {
        v.setType(Variable::ENS_MEMBER);
        // Type 2 is a negatively perturbed member, told apart by its sign: member 5 is stored as
        // -5.
        v.low = static_cast<float>(oct(35) == 2 ? -oct(36) : oct(36));
        Vyk::outDebug(3, "Ens type: %d %d - %d %d\n", oct(35), oct(36), oct(37), 0);
    } else if (kind == DERIVED) {
        int derived = oct(35);
        v.setType(derived == 1 ? Variable::ENS_MEAN : derived == 2 ? Variable::ENS_DEV : 0);
        Vyk::outDebug(3, "Ens type: %d %d\n", derived, oct(36));
    } else if (kind == PERCENTILE) {
        v.setType(Variable::PERCENTILE);
        // The percentile itself is kept in low, the field that holds the member number or the
        // lower limit for other kinds.
        v.low = static_cast<float>(oct(35));
        Vyk::outDebug(3, "Perc process: %d val: %d\n", oct(48), oct(35));
    } else if (kind == SPATIAL) {
        static constexpr int TYPES[] = {Variable::MEAN, Variable::ACCUM, Variable::MAX, Variable::MIN};
        int stat = oct(35);
        v.setType(stat >= 0 && stat <= 3 ? TYPES[stat] : 0);
        Vyk::outDebug(3, "Stat: %d Process: %d\n", stat, oct(36));
    } else if (kind == PROBABILITY) {
        int probType = oct(37);
        float limit[2];
        for (int k = 0; k < 2; k++) {
            // Each limit is a scale factor followed by four octets: 38 to 42 for the lower one and
            // 43 to 47 for the upper, which ends exactly at the minimal length of template 5.
            int at = 38 + 5 * k;
            limit[k] = isMissing4(at + 1)
                           ? static_cast<float>(Const::MISS)
                           : static_cast<float>(static_cast<int32_t>(u4(at + 1)) * std::pow(10.0, -oct(at)));
        }
        v.setType(probabilityType(oct(12), probType, templ));
        v.low = limit[0];
        v.high = limit[1];
        Vyk::outDebug(3, "Prob type: %d %d\n", oct(12), probType);
        Vyk::outDebug(3, "Var ind: %d type: %d val: %f %f\n", v.ind, v.type, v.low, v.high);
    } else
        v.setType(0);
    return 1;
}

int GribFile::readPDS(GribPDB& p) {
    // Eleven octets are enough for the template number and the parameter. The full length is
    // checked only once the template is known.
    if (!bufferSection(sectLen, 11, "product definition"))
        return 0;
    int templ = u2(8);
    Vyk::outDebug(3, "Product description section %d\n", templ);
    ProductTemplate const* t = nullptr;
    for (ProductTemplate const& r : PRODUCT_TEMPLATES)
        if (r.templ == templ)
            t = &r;
    if (!t && templ != JMA_TEMPLATE) {
        Vyk::outWarning("************* Unknown PDS Temp: %d *************\n", templ);
        dropSection();
        // As in readGDS, an unknown template returns 1. The variable, level and forecast time in p
        // are not touched.
        return 1;
    }
    int minLen = t ? t->minLen : 41;
    if (sectLen < minLen) {
        dropSection();
        return refuseSection("GribFile: product definition of %lld bytes too short for template %lld\n",
                             sectLen, templ);
    }
    // Through the reader's cache: a file of many fields names few parameters, and each
    // uncached lookup reads the whole table.
    GribParam g = getVer2Param(p.source, discipline, oct(10), oct(11));
    Vyk::outDebug(3, "Param: %d %d %d = %d %s\n", discipline, oct(10), oct(11), g.ind, g.abbr);
    // Cleared for each field, since p may still hold the previous one. This must come before
    // variable2, which sets only the type and, for some kinds, the limits.
    p.var.init();
    p.var.setInd(g.ind);
    p.var.setAbbr(g.abbr);
    p.var.setName(g.desc);
    p.var.setUnits(g.units);
    p.foreTime.init();
    if (!t) {
        Vyk::outDebug(3, "4.50008: JMA Surface analysis\n");
        p.foreTime.set(1, 0, 0, Const::MISS);
        p.level.set(1, 0);
        Vyk::outDebug(3, "Deadline time (min): %d\n", oct(17));
        Vyk::outDebug(3, "End Year: %d\n", u2(35));
        dropSection();
        return 1;
    }
    Vyk::outDebug(3, "%s", t->text);
    p.model = oct(14);
    Vyk::outDebug(3, "Process id-type: %d back: %d fcst: %d\n", oct(12), oct(13), oct(14));
    level2(p);
    foreTime2(p, templ, t->processAt, t->lengthAt, t->endAt);
    variable2(p, templ, t->kind);
    if (templ == 15 && Vyk::isDebug(5))
        for (int o = 1; o <= curLen; o++)
            Vyk::outDebug(5, "%2.2X%s", oct(o), o % 16 ? " " : "\n");
    dropSection();
    // Tested last, after the decoders have done their reading, so p may already be partly filled
    // when the section is refused.
    if (overrun)
        return refuseSection("GribFile: product definition of %lld bytes too short for template %lld\n",
                             sectLen, templ);
    return 1;
}

} // namespace VYK
