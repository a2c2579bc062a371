// Editions 0 and 1 of GribFile: product definition, grid description (or the predefined grid
// of the grid number), bitmap and binary data sections.
#include "core/Const.h"
#include "core/Processors.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "geo/Domain.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

#include <unistd.h>

namespace VYK {

namespace {

constexpr float RADIUS1 = 63.6747f; // the earth radius edition 1 grids are defined on (100 km)

// Level types of the product definition (octet 10) as the system's levels: value = offset +
// scale * x, with x the 16-bit value of octets 11-12 for a single level and each of the two
// octets for a layer (octet 12 first).
struct Level1 {
    int code;
    bool layer;
    int type;
    float scale;
    float offset;
};
// Depths below the land surface stay in centimetres and hybrid levels stay hybrid levels, as
// the system's level types define them and edition 2 gives them.
constexpr Level1 LEVELS1[] = {
    {100, false, 100, 1, 0},    {101, true, 100, 10, 0},   {102, false, 101, 0, 0},
    {103, false, 102, 1, 0},    {104, true, 102, 100, 0},  {105, false, 103, 1, 0},
    {109, false, 105, 1, 0},    {106, true, 103, 100, 0},  {107, false, 104, 1e-4f, 0},
    {108, true, 104, 0.01f, 0}, {111, false, 106, 1, 0},   {112, true, 106, 1, 0},
    {113, false, 107, 1, 0},    {114, true, 107, -1, 475}, {115, false, 108, 1, 0},
    {116, true, 108, 1, 0},     {119, false, 111, 1, 0},   {120, true, 111, 1, 0},
};

// Time units of edition 1 (and of edition 2, code table 4.4) that are whole multiples of an
// hour.
int hourMultiple(int unit) { return unit == 10 ? 3 : unit == 11 ? 6 : unit == 12 ? 12 : 0; }

// The predefined grids used when a message carries no grid description.
struct Grid1 {
    int first;
    int last;
    int nx;
    int ny;
    int proj;
    float dx;
    float dy;
    float clat[8];
    float clon[8];
};
constexpr Grid1 GRIDS1[] = {
    {21, 24, 37, 37, 2, 5, 2.5f, {45, 45, -45, -45}, {90, -90, 90, -90}},
    {25, 26, 73, 19, 2, 5, 5, {45, -45}, {180, 180}},
    {37,
     44,
     73,
     73,
     2,
     1.25f,
     1.25f,
     {45, 45, 45, 45, -45, -45, -45, -45},
     {15, 105, -165, -75, 15, 105, -165, -75}},
    {50, 50, 36, 33, 2, 2.5f, 1.25f, {40}, {-96.25f}},
    {61, 64, 91, 46, 2, 2, 2, {45, 45, -45, -45}, {90, -90, 90, -90}},
    {211, 211, 93, 65, 4, 0.8127f, 0.8127f, {40.607f}, {-100.553f}},
    {212, 212, 185, 129, 4, 0.4063f, 0.4063f, {40.606f}, {-100.554f}},
    {215, 215, 369, 257, 4, 0.2032f, 0.2032f, {40.607f}, {-100.553f}},
    {218, 218, 614, 428, 4, 0.1219f, 0.1219f, {40.568f}, {-100.645f}},
};

// The plane point of (lat, lon) in a domain set from d.
Point project(DomainVal const& d, float lat, float lon) {
    Domain dom(d);
    EarthPoint e(lat, lon);
    Point p;
    dom.tran(e, p);
    return p;
}

// The earth point of a plane point in a domain set from d.
EarthPoint unproject(DomainVal const& d, Point const& p) {
    Domain dom(d);
    EarthPoint e;
    dom.tran(p, e);
    return e;
}

float bringWest(float lon) { return lon > 180 ? lon - 360 : lon; }

// The points each bitmap octet marks present.
struct OctetCounts {
    unsigned char count[256];
    constexpr OctetCounts() : count() {
        for (int b = 0; b < 256; b++)
            for (int t = 0; t < 8; t++)
                count[b] = static_cast<unsigned char>(count[b] + ((b >> t) & 1));
    }
};
constexpr OctetCounts OCTET_COUNTS;

} // namespace

// ---------------------------------------------------------------------------------------------
// Product definition

int GribFile::readPDB(GribPDB& p) {
    readData(3);
    long long len = (getByte(0) << 16) | (getByte(1) << 8) | getByte(2);
    if (!bufferSection(len, 28, "product definition"))
        return 0;
    p.init();
    p.version = edition;
    p.table = oct(4);
    p.source = oct(5);
    p.model = oct(6);
    p.grid = gridNum = oct(7);
    p.sectFlag = sectFlag = oct(8);

    GribParam g = getVer1Param(edition, p.source, p.table, oct(9));
    p.var.setType(0);
    p.var.setInd(g.ind);
    p.var.setAbbr(g.abbr);
    p.var.setName(g.desc);
    p.var.setUnits(g.units);
    Vyk::outDebug(3, "Var: %d %d %d %d = %d %s\n", edition, p.source, p.table, oct(9), g.ind, g.abbr);

    level1(p.level, oct(10), oct(11), oct(12));
    Vyk::outDebug(3, "Lev: %d %d %d\n", oct(10), oct(11), oct(12));
    levelCode = p.level.toTypeCode();

    // Octet 25 (the century) is in every edition 1 header; edition 0 headers end before it.
    int year = year1(oct(13), edition == 1 && curLen >= 25 ? oct(25) : 0);
    p.refTime.set(year, oct(14), oct(15), oct(16), oct(17), 0);
    Vyk::outDebug(3, "InitTime: %4.4d/%2.2d/%2.2d-%2.2d:%2.2d%2.0f\n", p.refTime.year, p.refTime.month,
                  p.refTime.day, p.refTime.hour, p.refTime.minute, 0.0);

    p.avgCount = u2(22);
    Vyk::outDebug(3, "Time: u:%d t:%d t1:%d t2:%d\n", oct(18), oct(21), oct(19), oct(20));
    time1(p.foreTime, oct(18), oct(19), oct(20), oct(21), p.avgCount);
    p.subcentre = oct(26);
    ensemble1(p);

    decScale = 1;
    if (edition == 1) {
        int d = sm2(27);
        decScale = static_cast<float>(std::pow(10.0, -d));
    }
    scanDir = 1;
    capFlag = (gridNum >= 21 && gridNum <= 26) || (gridNum >= 61 && gridNum <= 64);
    if (gridNum == 21 || gridNum == 22 || gridNum == 25 || gridNum == 61 || gridNum == 62)
        curLat = 0;
    else if (capFlag)
        curLat = -90;
    dropSection();
    return 1;
}

int GribFile::level1(Level& level, int type, int o11, int o12) {
    int v = o11 * 256 + o12;
    Level1 const* row = nullptr;
    for (Level1 const& l : LEVELS1)
        if (l.code == type)
            row = &l;
    if (!row)
        level.set(type, static_cast<float>(o11));
    else if (row->layer)
        // Both bounds of one type: the system's order of a layer (the larger pressure first).
        level.set(row->type, row->offset + row->scale * o12, row->type, row->offset + row->scale * o11);
    else
        level.set(row->type, row->offset + row->scale * v);
    return 1;
}

int GribFile::year1(int yearOfCentury, int century) {
    if (century >= 1 && yearOfCentury >= 1 && yearOfCentury <= 100)
        return (century - 1) * 100 + yearOfCentury;
    return DateVal::fullYear(yearOfCentury);
}

int GribFile::time1(ForeTime& f, int unit, int p1, int p2, int range, int n) {
    int times = hourMultiple(unit);
    if (times) {
        unit = 1;
        p1 *= times;
        p2 *= times;
    } else if (unit != 0 && unit != 2 && unit != 3)
        unit = 1;
    if (range == 0)
        f.set(0, unit, static_cast<float>(p1), Const::MISS);
    else if (range == 1)
        f.set(1, unit, 0, Const::MISS);
    else if (range >= 2 && range <= 5)
        f.set(range, unit, static_cast<float>(p1), static_cast<float>(p2));
    else if (range == 10)
        f.set(0, unit, static_cast<float>(p1 * 256 + p2), Const::MISS);
    else if (range == 113 || range == 123)
        f.set(0, unit, static_cast<float>(p1), static_cast<float>(n * p2));
    return 1;
}

int GribFile::ensemble1(GribPDB& p) {
    if (p.source != 7 || p.subcentre != 2 || curLen < 45)
        return 1;
    p.ensemble = 1;
    p.ensType = oct(42);
    p.ensId = oct(43);
    p.ensProduct = oct(44);
    p.ensSmooth = oct(45);
    Vyk::outDebug(3, "Ens: %d %d %d %d\n", p.ensType, p.ensId, p.ensProduct, p.ensSmooth);
    if (p.ensType == 5 && p.ensProduct == 2)
        p.var.setType(Variable::ENS_MEAN);
    else if (p.ensType == 5 && p.ensProduct == 11)
        p.var.setType(Variable::ENS_DEV);
    else if (p.ensType >= 1 && p.ensType <= 3) {
        p.var.setType(Variable::ENS_MEMBER);
        p.var.low = p.ensType == 1 ? 0.0f : p.ensType == 2 ? -p.ensId : p.ensId;
    }
    int param = oct(9);
    if ((param == 191 || param == 192) && curLen >= 55) {
        int kind = oct(47);
        float low = convIBMFloat(buffer.data() + 47);
        float high = convIBMFloat(buffer.data() + 51);
        if (kind == 1) {
            p.var.setType(Variable::ENS_PROB_BELOW);
            p.var.low = low;
        } else if (kind == 2) {
            p.var.setType(Variable::ENS_PROB_ABOVE);
            p.var.high = high;
        } else if (kind == 3) {
            p.var.setType(Variable::ENS_PROB_BETWEEN);
            p.var.low = low;
            p.var.high = high;
        }
        GribParam g = getVer1Param(edition, p.source, p.table, oct(46));
        p.var.setInd(g.ind);
        p.var.setAbbr(g.abbr);
        p.var.setName(g.desc);
        p.var.setUnits(g.units);
        Vyk::outDebug(5, "%d %d %f %f\n", kind, oct(46), low, high);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Grid description

int GribFile::readGDB(DomainVal& d) {
    d.init();
    rowLen.clear();
    plPos = 0;
    thinned = 0;
    if (!(sectFlag & 0x80))
        return 0;
    readData(3);
    long long len = (getByte(0) << 16) | (getByte(1) << 8) | getByte(2);
    if (!bufferSection(len, 32, "grid description"))
        return 0;
    Vyk::outDebug(3, "Grid description block\n");
    int nv = oct(4);
    int pvpl = oct(5);
    int nx = u2(7);
    int ny = u2(9);
    // A quasi-regular grid has no column count; its row lengths follow the vertical
    // coordinate parameters, when there are any.
    if (nx == 0xFFFF && pvpl >= 1 && pvpl <= 254) {
        plPos = pvpl + 4 * nv;
        Vyk::outDebug(3, "Thinning grid\n");
    }
    int scan = oct(28);
    scanDir = scan & 0x40 ? 1 : -1;
    Vyk::outDebug(3,
                  scanDir > 0 ? "Gridpoint direction: %x : south to north\n"
                              : "Gridpoint direction: %x : north to south\n",
                  scan);
    if (ny > MAX_POINTS || ny < 1) {
        Vyk::outWarning("NY too large\n");
        dropSection();
        return 0;
    }
    if (plPos) {
        if (plPos + 2LL * ny - 1 > curLen)
            return refuseSection("GribFile: row lengths at octet %lld run past the section (%lld)\n", plPos,
                                 curLen);
        nx = 0;
        for (int j = 0; j < ny; j++) {
            rowLen.push_back(u2(plPos + 2 * j));
            nx = rowLen.back() > nx ? rowLen.back() : nx;
        }
        thinned = 1;
    }
    if (nx > MAX_POINTS || nx < 1) {
        Vyk::outWarning("NX too large\n");
        rowLen.clear();
        plPos = 0;
        thinned = 0;
        dropSection();
        return 0;
    }
    Vyk::outDebug(3, "Number of gridpoints: %dx%d\n", nx, ny);
    d.nx = nx;
    d.ny = ny;
    int type = oct(6);
    if (type == 0)
        gds1LatLon(d);
    else if (type == 1 || type == 3 || type == 5)
        gds1Projected(d, type);
    else
        notPlaced(type);
    dropSection();
    if (overrun)
        return refuseSection("GribFile: grid description of %lld bytes too short for type %lld\n", sectLen,
                             type);
    return 1;
}

// A grid of a kind no projection here draws still delivers its values; the message says why
// they come without positions.
int GribFile::notPlaced(int type) {
    struct Kind {
        int type;
        char const* name;
    };
    static Kind const kinds[] = {
        {4, "Gaussian latitude/longitude"},
        {10, "rotated latitude/longitude"},
        {13, "oblique Lambert conformal"},
        {14, "rotated Gaussian latitude/longitude"},
        {20, "stretched latitude/longitude"},
        {24, "stretched Gaussian latitude/longitude"},
        {30, "stretched and rotated latitude/longitude"},
        {34, "stretched and rotated Gaussian latitude/longitude"},
        {50, "spherical harmonic coefficients"},
        {60, "rotated spherical harmonic coefficients"},
        {70, "stretched spherical harmonic coefficients"},
        {80, "stretched and rotated spherical harmonic coefficients"},
        {90, "space view"},
    };
    char const* name = "not known";
    for (Kind const& k : kinds)
        if (k.type == type)
            name = k.name;
    Vyk::outWarning("GribFile: grid type %d (%s) cannot be placed: its values come without positions\n", type,
                    name);
    return 1;
}

int GribFile::gds1LatLon(DomainVal& d) {
    Vyk::outDebug(3, "Lat-Lon Grid\n");
    d.proj = 2;
    float la1 = sm3(11) / 1000.0f;
    float lo1 = sm3(14) / 1000.0f;
    float la2 = sm3(18) / 1000.0f;
    float lo2 = sm3(21) / 1000.0f;
    int res = oct(17);
    Vyk::outDebug(3, "Res/comp flag: %X\n", res);
    if (res & 0x80) {
        int di = u2(24);
        d.dx = di / 1000.0f;
        d.dy = u2(26) / 1000.0f;
        // A quasi-regular grid has no column increment: its longitudes span the longest row.
        if (di == 0xFFFF && d.nx > 1) {
            float span = lo2 - lo1;
            if (span < 0)
                span += 360;
            d.dx = span / (d.nx - 1);
        }
    } else
        d.dx = d.dy = d.ny > 1 ? scanDir * (la2 - la1) / (d.ny - 1) : 0;
    if (d.dx > 30 && gridNum >= 37 && gridNum <= 44)
        d.dx = 1.25f;
    float clon = lo1 + (d.nx - 1) * 0.5f * d.dx;
    if (clon > 180)
        clon -= 360;
    d.p2 = d.clon = clon;
    d.clat = la1 + scanDir * (d.ny - 1) * 0.5f * d.dy;
    Vyk::outDebug(3, "Grid locate: %3.2f N, %3.2f N, %3.2f E\n", la1, la2, lo1);
    Vyk::outDebug(3, "Grid size: %.3fx%.3f\n", d.dx, d.dy);
    return 1;
}

int GribFile::gds1Projected(DomainVal& d, int type) {
    float la1 = sm3(11) / 1000.0f;
    float lo1 = sm3(14) / 1000.0f;
    d.p5 = RADIUS1;
    if (type == 1) {
        Vyk::outDebug(3, "Mercator Grid\n");
        float la2 = sm3(18) / 1000.0f;
        float lo2 = sm3(21) / 1000.0f;
        d.proj = 3;
        d.p1 = 0;
        if (lo1 > lo2) {
            d.p2 = (lo1 - 360 + lo2) / 2;
            if (d.p2 < -180)
                d.p2 += 360;
        } else
            d.p2 = (lo1 + lo2) / 2;
        Point a = project(d, la1, lo1);
        Point b = project(d, la2, lo2);
        d.dx = d.nx > 1 ? std::fabs(b.x - a.x) / (d.nx - 1) : 0;
        d.dy = d.ny > 1 ? std::fabs(b.y - a.y) / (d.ny - 1) : 0;
        EarthPoint c = unproject(d, Point((a.x + b.x) / 2, (a.y + b.y) / 2));
        d.clat = c.lat;
        d.clon = c.lon;
        return 1;
    }
    float lov = bringWest(sm3(18) / 1000.0f);
    bool south = oct(27) & 0x80;
    d.p2 = lov;
    if (type == 3) {
        Vyk::outDebug(3, "Lambert Conformal Grid\n");
        d.proj = 4;
        d.clon = lov;
        d.p1 = south ? -90 : 90;
        d.p3 = sm3(29) / 1000.0f;
        d.p4 = sm3(32) / 1000.0f;
        Vyk::outDebug(3, "Grid parallels: %3.2f N, %3.2f N\n", d.p3, d.p4);
    } else {
        Vyk::outDebug(3, "Polar Stereographic Grid\n");
        d.proj = 1;
        d.p1 = south ? -90 : 90;
        d.p3 = south ? -60 : 60;
    }
    d.dx = u3(21) / 100000.0f;
    d.dy = u3(24) / 100000.0f;
    Point a = project(d, la1, lo1);
    Point c(a.x + (d.nx - 1) / 2.0f * d.dx, a.y + scanDir * (d.ny - 1) / 2.0f * d.dy);
    EarthPoint e = unproject(d, c);
    d.clat = e.lat;
    d.clon = e.lon;
    Vyk::outDebug(3, "Grid locate: %3.2f N, %3.2f E - %3.2f E %f %f\n", la1, lo1, lov, d.dx, d.dy);
    return 1;
}

int GribFile::setDomain(int grid, DomainVal& d) {
    d.init();
    d.proj = 2;
    for (Grid1 const& g : GRIDS1) {
        if (grid < g.first || grid > g.last)
            continue;
        int k = grid - g.first;
        d.proj = g.proj;
        d.nx = g.nx;
        d.ny = g.ny;
        d.dx = g.dx;
        d.dy = g.dy;
        d.clat = g.clat[k];
        d.clon = g.clon[k];
        if (g.proj == 4) {
            // The northern form of the cone, as the grid description gives for these grids.
            d.p1 = 90;
            d.p2 = -95;
            d.p3 = d.p4 = 25;
        }
        return 1;
    }
    d.nx = 73;
    d.ny = 37;
    d.dx = d.dy = 5;
    d.clat = d.clon = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Bitmap

int GribFile::readBMB() {
    bitmapLen = 0;
    bitmapUnused = 0;
    bitmap.clear();
    bitIndex = 0;
    if (!(sectFlag & 0x40))
        return 1;
    readData(6);
    long long len = (getByte(0) << 16) | (getByte(1) << 8) | getByte(2);
    if (!bufferSection(len, 6, "bitmap", 6))
        return 0;
    Vyk::outDebug(3, "Bit Map section: %lld\n", len);
    bitmapUnused = oct(4) & 7;
    if (u2(5) != 0)
        return refuseSection("GribFile: predefined bitmap %lld is not known (%lld)\n", u2(5), len);
    long long start = tellData() + 6;
    dataFile.seek(start, SEEK_SET);
    dataSize = 0;
    bitmap.resize(static_cast<size_t>(len - 6));
    int got = len > 6 ? dataFile.read(bitmap.data(), static_cast<int>(len - 6)) : 0;
    if (got != len - 6) {
        bitmap.clear();
        return refuseSection("GribFile: bitmap of %lld bytes cut short at %lld\n", len - 6, got);
    }
    bitmapLen = static_cast<int>(len - 6);
    return 1;
}

bool GribFile::checkBMB() {
    if (bitmapLen == 0)
        return true;
    if (bitIndex >= 8LL * bitmapLen)
        return false;
    long long i = bitIndex++;
    return (bitmap[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1;
}

// The points of a grid of npoints the bitmap marks present, in packed; 0 when the bitmap does
// not cover the grid.
int GribFile::bitmapPoints(long long npoints, long long& packed) {
    packed = npoints;
    if (bitmapLen == 0)
        return 1;
    if (8LL * bitmapLen - bitmapUnused < npoints)
        return refuseSection("GribFile: bitmap of %lld points for a grid of %lld\n",
                             8LL * bitmapLen - bitmapUnused, npoints);
    // Counted by whole octets, then the bits of the last few points.
    unsigned char const* bits = bitmap.data();
    long long octets = npoints / 8;
    packed = 0;
    for (long long o = 0; o < octets; o++)
        packed += OCTET_COUNTS.count[bits[o]];
    int rest = static_cast<int>(npoints % 8);
    if (rest > 0)
        packed += OCTET_COUNTS.count[bits[octets] & (0xFF00 >> rest)];
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Binary data

float GribFile::unpackValue() {
    if (!checkBMB())
        return missValue;
    unsigned x = readBits();
    if (badFlag == 1)
        return gridNum == 50 ? missValue : static_cast<float>(Const::MISS);
    return (x * binScale + refValue) * decScale;
}

int GribFile::readBDB(Grid& g) {
    readData(11);
    long long len = (getByte(0) << 16) | (getByte(1) << 8) | getByte(2);
    if (!bufferSection(len, 11, "binary data", 11))
        return 0;
    Vyk::outDebug(3, "Binary data block-len: %lld\n", len);
    int flags = oct(4);
    if (flags & 0x80)
        return refuseSection("GribFile: spherical-harmonic data are not decoded (flags %llX, %lld bytes)\n",
                             flags, len);
    if (flags & 0x40)
        return refuseSection(
            "GribFile: complex or second-order packing is not decoded (flags %llX, %lld bytes)\n", flags,
            len);
    binScale = convScale(buffer.data() + 4);
    refValue = convIBMFloat(buffer.data() + 6);
    nbits = oct(11);
    if (nbits > 31)
        return refuseSection("GribFile: %lld bits per value refused (%lld bytes)\n", nbits, len);

    int nx = g.getNx();
    int ny = g.getNy();
    if (nx < 1 || ny < 1 || nx > MAX_POINTS + 1 || ny > MAX_POINTS)
        return refuseSection("GribFile: no grid of %lld x %lld to unpack into\n", nx, ny);
    bool thin = thinned && static_cast<int>(rowLen.size()) == ny;
    long long npoints = 0;
    if (thin)
        for (int n : rowLen)
            npoints += n;
    else
        npoints = static_cast<long long>(nx) * ny;
    long long packed;
    if (!bitmapPoints(npoints, packed))
        return 0;
    long long bitsHeld = (len - 11) * 8 - (flags & 0x0F);
    long long capacity = nbits > 0 ? bitsHeld / nbits : packed;
    bool special = gridNum == 50 || capFlag;
    if (!special && packed > capacity)
        return refuseSection("GribFile: %lld values announced, the data hold %lld\n", packed, capacity);
    // The row lengths of a quasi-regular grid must account for every packed value.
    if (thin && bitmapLen == 0 && nbits > 0 && (capacity - packed) * nbits >= 16)
        return refuseSection("GribFile: row lengths add up to %lld points, the data hold %lld\n", packed,
                             capacity);

    long limit = nbits > 0 ? 1L << (nbits - 1) : 0;
    if (badFlag == -9 && (levelCode == 6 || levelCode == 7 || levelCode >= 90))
        limit = 1L << nbits;
    spikeLimit = limit > INT_MAX ? INT_MAX : static_cast<int>(limit);
    badFlag = 0;
    resetSpike();
    prevValue = -1;
    Vyk::outDebug(3, "Decimal scale factor: %f\n", decScale);
    Vyk::outDebug(3, "Binary scale factor: %f\n", binScale);
    Vyk::outDebug(3, "Reference value: %f\n", refValue);
    Vyk::outDebug(3, "Bits per value: %d\n", nbits);
    Vyk::outDebug(3, "Bad limit value: %d\n", spikeLimit);
    Vyk::outDebug(3, "Miss value: %f\n", missValue);

    // The packed values follow the 11 octets of the header.
    seekData(11);
    startBits(len - 11);
    // A plain grid without the spike filter is read whole and unpacked in bulk, writing every
    // point, so its values need not be set missing first; the spike filter, the special grids
    // and the thinned rows take their value-by-value path.
    bool plain = !thin && !special && gridNum != 25 && gridNum != 26 && maxBad < 1;
    if (plain && g.allocDataUnfilled() && unpackWhole(g.getData(), nx, ny, npoints, packed, len - 11)) {
        bitmap.clear();
        bitmapLen = 0;
        dataSize = 0;
        return 1;
    }
    if (!g.allocData())
        return refuseSection("GribFile: no memory for %lld x %lld values\n", nx, ny);
    float* v = g.getData();

    if (gridNum == 50 && nx == 36 && ny == 33) {
        int k = 27;
        for (int row = 32; row >= 0; row--, k--) {
            resetSpike();
            float* out = v + row * nx;
            if (row < 5) {
                for (int i = 0; i < 36; i++)
                    out[i] = unpackValue();
                continue;
            }
            int m = k / 4;
            int i = 0;
            for (; i <= m; i++)
                out[i] = Const::MISS;
            for (int n = 0; n < (17 - m) * 2; n++)
                out[i++] = unpackValue();
            for (; i < 36; i++)
                out[i] = Const::MISS;
        }
    } else {
        for (int r = 0; r < ny; r++) {
            int row = scanDir < 0 ? r : ny - 1 - r;
            resetSpike();
            if (thin) {
                unpackThinnedRow(g, row, rowLen[r], nx);
                continue;
            }
            if (capFlag && std::fabs(curLat) == 90) {
                float pole = unpackValue();
                for (int i = 0; i < nx; i++)
                    v[row * nx + i] = pole;
                if (r > 0)
                    break;
                curLat += scanDir * g.getDy();
                continue;
            }
            unpackRow(g, row, nx);
            if (capFlag)
                curLat += scanDir * g.getDy();
        }
    }
    bitmap.clear();
    bitmapLen = 0;
    rowLen.clear();
    thinned = 0;
    dataSize = 0;
    if (bitShort)
        return refuseSection("GribFile: packed data end after %lld of %lld bytes\n", bytesRead, len - 11);
    return 1;
}

// The packed values of the whole section at once by the simple unpacker, spread over the
// points the bitmap marks and turned into rows in the scanning direction; 0 (with the file
// back where it was) when the section cannot be read whole, for the value-by-value path to
// decode what there is. Every one of the nx x ny points at v is written.
int GribFile::unpackWhole(float* v, int nx, int ny, long long npoints, long long packed, long long bytes) {
    if (bytes < 1 || bytes > INT_MAX)
        return 0;
    long long start = tellData();
    // Read and unpacked a piece at a time, so that the packed octets are still in the cache
    // when they are unpacked. A piece holds a multiple of eight values, so that every piece
    // starts on an octet; the last takes the octets its values reach into.
    long long per = nbits > 0 ? WHOLE_PIECE : packed;
    long long room = std::min(bytes, (per * nbits + 7) / 8);
    bool ok = true;
    // The buffers are kept between fields: the next field of the same size takes them as
    // they are, with no fresh memory to fault in.
    try {
        dataBytes.resize(static_cast<size_t>(room));
        if (bitmapLen > 0)
            unpacked.resize(static_cast<size_t>(packed) + 1);
    } catch (std::exception const&) {
        ok = false;
    }
    GribPacking p{};
    p.templ = 0;
    p.refValue = refValue;
    p.binScale = binScale;
    p.decScale = decScale;
    p.nbits = nbits;
    float* into = bitmapLen > 0 ? unpacked.data() : v;
    long long left = bytes;
    long long shared = ok ? unpackShared(p, packed, start, bytes, into) : 0;
    if (shared > 0) {
        left -= shared;
        dataFile.seek(start + shared, SEEK_SET);
    }
    for (long long done = 0; ok && shared == 0 && done < packed; done += p.npts) {
        p.npts = std::min(per, packed - done);
        long long len = std::min(left, (p.npts * nbits + 7) / 8);
        ok = (len == 0 || dataFile.read(dataBytes.data(), static_cast<int>(len)) == len) &&
             packings::unpackSimple(p, dataBytes.data(), len, into + done);
        left -= len;
    }
    if (!ok) {
        dataFile.seek(start, SEEK_SET);
        startBits(bytes);
        return 0;
    }
    if (bitmapLen > 0)
        scatterByBitmap(unpacked.data(), v, npoints);
    bytesRead = bytes - left;
    // Scanning the other way, the packed rows fill the grid from its last row back.
    if (scanDir >= 0)
        packings::reverseRows(v, nx, ny);
    return 1;
}

namespace {

// The n values from the first one on (a multiple of eight, so on an octet) of the packed data
// at offset start of the file, read by position piece values at a time into buf, at most bytes
// octets of data in all; the octets read, or -1 when the data could not be read or unpacked.
long long unpackRange(int fd, long long start, long long bytes, GribPacking p, long long first, long long n,
                      long long piece, std::vector<unsigned char>& buf, float* out) {
    long long at = first * p.nbits / 8;
    long long used = 0;
    for (long long done = 0; done < n; done += p.npts) {
        p.npts = std::min(piece, n - done);
        long long len = std::min(bytes - at, (p.npts * p.nbits + 7) / 8);
        if (len < 0)
            return -1;
        if (len > 0 && pread(fd, buf.data(), static_cast<size_t>(len), start + at) != len)
            return -1;
        if (!packings::unpackSimple(p, buf.data(), len, out + first + done))
            return -1;
        at += len;
        used += len;
    }
    return used;
}

} // namespace

// A large field's packed values shared among a few threads, each reading its own values'
// octets by position and unpacking them, so that both the copy out of the system's file cache
// and the writing of the values go on side by side; each value is unpacked as one thread
// alone would. The octets read from start on, 0 when the field is too small to share, the
// machine too busy, or the file cannot be read by position (a pipe, a stream), for the caller
// to read it in order.
long long GribFile::unpackShared(GribPacking const& p, long long packed, long long start, long long bytes,
                                 float* into) {
    if (packed < SPLIT_VALUES || p.nbits == 0 || dataFile.getKind() != File::PLAIN || !dataFile.getFP())
        return 0;
    int fd = fileno(dataFile.getFP());
    // On a machine whose processors are all busy the other threads would wait for one longer
    // than the whole field takes here alone: only the processors the recent load leaves idle
    // are asked for.
    long long cpus = Processors::held();
    double load[1];
    long long idle = getloadavg(load, 1) == 1 ? cpus - static_cast<long long>(std::ceil(load[0])) : 0;
    int threads =
        static_cast<int>(std::min<long long>({cpus, 1 + idle, SPLIT_THREADS, packed / (SPLIT_VALUES / 4)}));
    if (fd < 0 || threads < 2)
        return 0;
    long long each = (packed / threads + 7) / 8 * 8;
    std::vector<long long> used(static_cast<size_t>(threads), -1);
    std::vector<std::thread> workers;
    try {
        shareBytes.resize(static_cast<size_t>(threads));
        for (auto& b : shareBytes)
            b.resize(static_cast<size_t>((WHOLE_PIECE * p.nbits + 7) / 8));
        for (int t = 1; t < threads; t++) {
            long long first = t * each;
            long long n = std::max(0LL, std::min(packed, first + each) - first);
            workers.emplace_back([&, t, first, n] {
                used[t] = unpackRange(fd, start, bytes, p, first, n, WHOLE_PIECE, shareBytes[t], into);
            });
        }
    } catch (std::exception const&) {
        // No room or no thread: what did start is waited for, and the field is read in order.
        for (std::thread& w : workers)
            w.join();
        return 0;
    }
    used[0] = unpackRange(fd, start, bytes, p, 0, std::min(packed, each), WHOLE_PIECE, shareBytes[0], into);
    for (std::thread& w : workers)
        w.join();
    long long total = 0;
    for (long long u : used) {
        if (u < 0)
            return 0;
        total += u;
    }
    return total;
}

// The packed values in, one after another, onto the npoints points at v that the bitmap marks
// present, missValue on the others. Each point takes the next packed value or the missing one
// by a mask rather than a branch, as a bitmap of scattered points would mislead the branch
// predictor at nearly every point; in holds one value past the packed ones for a point that is
// not present to read. Whole octets present or absent are copied or filled at once.
void GribFile::scatterByBitmap(float const* in, float* v, long long npoints) {
    unsigned char const* bits = bitmap.data();
    float miss = missValue;
    uint32_t missBits;
    std::memcpy(&missBits, &miss, sizeof missBits);
    long long k = 0;
    for (long long i = 0; i < npoints; i += 8) {
        unsigned b = bits[i >> 3];
        int n = npoints - i < 8 ? static_cast<int>(npoints - i) : 8;
        if (b == 0xFF && n == 8) {
            std::memcpy(v + i, in + k, 8 * sizeof(float));
            k += 8;
        } else if (b == 0) {
            std::fill_n(v + i, n, miss);
        } else {
            for (int t = 0; t < n; t++) {
                uint32_t present = (b >> (7 - t)) & 1;
                uint32_t take = 0u - present;
                uint32_t x;
                std::memcpy(&x, in + k, sizeof x);
                x = (x & take) | (missBits & ~take);
                std::memcpy(v + i + t, &x, sizeof x);
                k += present;
            }
        }
    }
}

int GribFile::unpackRow(Grid& g, int row, int nx) {
    float* out = g.getData() + static_cast<long long>(row) * nx;
    // Grids 25 and 26 repeat their first column at the end of each row.
    int n = gridNum == 25 || gridNum == 26 ? nx - 1 : nx;
    for (int i = 0; i < n; i++)
        out[i] = unpackValue();
    if (n < nx)
        out[nx - 1] = out[0];
    return 1;
}

// One row of n points of a quasi-regular grid, stretched over nx columns by linear
// interpolation; the row's packed values left after the last column are read and dropped.
int GribFile::unpackThinnedRow(Grid& g, int row, int n, int nx) {
    float* out = g.getData() + static_cast<long long>(row) * nx;
    auto missing = [](float x) { return x == static_cast<float>(Const::MISS); };
    if (n < 2) {
        float only = n == 1 ? unpackValue() : static_cast<float>(Const::MISS);
        for (int i = 0; i < nx; i++)
            out[i] = only;
        return 1;
    }
    float s = nx > 1 ? static_cast<float>(n - 1) / (nx - 1) : 0;
    float a = unpackValue();
    float b = unpackValue();
    resetSpike();
    float f = 0;
    int k = 2;
    for (int i = 0; i < nx; i++) {
        if (f >= 1 && k < n) {
            float c = unpackValue();
            f -= 1;
            a = b;
            b = c;
            k++;
        }
        out[i] = missing(a) || missing(b) ? static_cast<float>(Const::MISS) : (1 - f) * a + f * b;
        f += s;
    }
    for (; k < n; k++)
        unpackValue();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Number conversions

float GribFile::convIBMFloat(unsigned char const* b) {
    if (b[0] == 0)
        return 0;
    long m = (static_cast<long>(b[1]) << 16) | (b[2] << 8) | b[3];
    double v = std::ldexp(static_cast<double>(m), 4 * ((b[0] & 127) - 64) - 24);
    return static_cast<float>(b[0] & 0x80 ? -v : v);
}

float GribFile::convIEEEFloat(unsigned char const* b) {
    if (b[0] == 0)
        return 0;
    uint32_t bits = (static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

float GribFile::convScale(unsigned char const* b) {
    if (b[0] == 0 && b[1] == 0)
        return 1;
    int e = ((b[0] & 0x7F) << 8) | b[1];
    if (b[0] & 0x80)
        e = -e;
    return static_cast<float>(std::ldexp(1.0, e));
}

} // namespace VYK
