// Edition 1 output of GribFile: one message per grid on a Lambert conformal domain, with a
// product definition, a grid description, a bitmap when points are missing, and simple
// packing. The message is built in memory and written at once, so a failing write never
// leaves a message that claims more than the file holds unnoticed.
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridSpec.h"
#include "geo/Domain.h"

#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr long long MAX_BITS = 134216007; // the data of a 24-bit section length
constexpr int PDS_LEN = 28;
constexpr int GDS_LEN = 42;

bool isMissing(float v) { return v == static_cast<float>(Const::MISS); }

struct Octets {
    std::vector<unsigned char> b;
    void put(long long v, int n) {
        for (int i = n - 1; i >= 0; i--)
            b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    }
    // Sign and magnitude, the sign in the top bit.
    void putSigned(long long v, int n) {
        long long top = 1LL << (8 * n - 1);
        long long m = v < 0 ? -v : v;
        if (m >= top)
            m = top - 1;
        put(v < 0 ? m | top : m, n);
    }
    void putText(char const* s) {
        while (*s)
            b.push_back(static_cast<unsigned char>(*s++));
    }
};

// Latitudes and longitudes in thousandths of a degree, truncated.
long long milli(float deg) { return static_cast<long long>(std::trunc(static_cast<double>(deg) * 1000)); }

} // namespace

int GribFile::convIBMFloat(float v, unsigned char* b) {
    b[0] = b[1] = b[2] = b[3] = 0;
    if (v == 0 || !std::isfinite(v))
        return 1;
    double x = std::fabs(static_cast<double>(v));
    // Normalised so that the fraction lies in [1/16, 1); the magnitude is rounded away from
    // the value's sign-side so a reference never lies above the smallest value.
    int e = static_cast<int>(std::floor(std::log(x) / std::log(16.0))) + 1;
    double f = x / std::pow(16.0, e);
    while (f >= 1) {
        f /= 16;
        e++;
    }
    while (f < 1.0 / 16) {
        f *= 16;
        e--;
    }
    double m = f * 16777216.0;
    long mant = static_cast<long>(v < 0 ? std::ceil(m) : std::floor(m));
    if (mant >= 16777216) {
        mant >>= 4;
        e++;
    }
    if (e + 64 < 0)
        return 1; // below the smallest IBM float: 0
    if (e + 64 > 127) {
        e = 63;
        mant = 16777215;
    }
    b[0] = static_cast<unsigned char>((e + 64) | (v < 0 ? 0x80 : 0));
    b[1] = static_cast<unsigned char>(mant >> 16);
    b[2] = static_cast<unsigned char>(mant >> 8);
    b[3] = static_cast<unsigned char>(mant);
    return 1;
}

int GribFile::convScale(float x) { return static_cast<int>(std::trunc(std::log2(x) + 1.0f)); }

int GribFile::writeBits(int value) {
    unsigned long long bits = static_cast<unsigned long long>(static_cast<unsigned>(value)) & mask;
    outAcc = (outAcc << nbits) | bits;
    outHeld += nbits;
    while (outHeld >= 8) {
        outHeld -= 8;
        outBytes.push_back(static_cast<unsigned char>(outAcc >> outHeld));
    }
    return 1;
}

int GribFile::write(Grid& g) {
    if (!opened || mode == 0)
        return 0;
    Domain dom = g.getDomain();
    if (g.getProj() != 4) {
        Vyk::outWarning("Invalid GRIB projection\n");
        return 0;
    }
    int nx = g.getNx();
    int ny = g.getNy();
    float const* v = g.getData();
    if (!v || nx < 1 || ny < 1 || nx > 0xFFFF || ny > 0xFFFF) {
        Vyk::outWarning("GribFile: grid of %d x %d without values is not written\n", nx, ny);
        return 0;
    }
    GridSpec spec = g.getSpec();
    float hours = g.getForeHours();
    int var = spec.var[0];
    // A grid named by abbreviation alone takes the index of the variable table.
    if (var == Const::MISS && g.getVar().abbr[0]) {
        Variable named = g.getVar();
        int ind = varName.get(named.abbr);
        named.setInd(ind >= 0 ? ind : Const::MISS);
        var = named.toIndCode();
    }
    // Codes that do not fit their octets are refused: cut to one octet they would name
    // another parameter or level.
    if (var == Const::MISS || var < 0 || var > 255 || spec.levelType == Const::MISS || spec.levelType < 0 ||
        spec.levelType > 255 || spec.levelCode < 0 || spec.levelCode > 0xFFFF) {
        Vyk::outWarning("GribFile: variable %d or level %d %d cannot be coded in edition 1\n", var,
                        spec.levelType, spec.levelCode);
        return 0;
    }
    if (isMissing(hours))
        hours = 0;
    if (hours < 0 || hours > 255 || hours != std::trunc(hours)) {
        Vyk::outWarning("GribFile: forecast hour %g cannot be coded in edition 1\n", hours);
        return 0;
    }
    int levelCode = spec.levelCode == Const::MISS ? 0 : spec.levelCode;

    long long n = static_cast<long long>(nx) * ny;
    long long present = 0;
    for (long long i = 0; i < n; i++)
        present += !isMissing(v[i]);
    bool withBitmap = present < n;
    int bits = valueBits > 0 ? valueBits : 8;
    if (bits > 31)
        bits = 31;
    if (present * bits > MAX_BITS)
        bits = static_cast<int>(134216000 / present);
    nbits = bits;
    mask = (1L << bits) - 1;

    float minV = 0, maxV = 0;
    if (present > 0)
        g.getRange(minV, maxV);
    unsigned char ref[4];
    convIBMFloat(minV, ref);
    double refDec = convIBMFloat(ref);
    // A constant grid is its reference: binary scale 0 and every packed value 0, not the
    // rounding of the reference spread over the finest scale.
    bool constant = maxV == minV;
    double range = static_cast<double>(maxV) - refDec;
    int e = range > 0 && !constant ? convScale(static_cast<float>(range / mask)) : 0;
    double scale = std::ldexp(1.0, e);

    long long dataBytes = (present * bits + 7) / 8;
    long long bdsLen = 11 + dataBytes;
    bdsLen += bdsLen & 1;
    long long bmsLen = withBitmap ? 6 + (n + 7) / 8 : 0;
    bmsLen += bmsLen & 1;
    long long total = 8 + PDS_LEN + GDS_LEN + bmsLen + bdsLen + 4;
    if (total > 0xFFFFFF) {
        Vyk::outWarning("GribFile: grid of %d x %d too large for an edition 1 message\n", nx, ny);
        return 0;
    }

    Octets m;
    m.b.reserve(static_cast<size_t>(total));
    m.putText("GRIB");
    m.put(total, 3);
    m.put(1, 1);

    // Product definition.
    DateVal date = g.getDateVal();
    int year = date.year == Const::MISS ? 2000 : date.year;
    int yearOfCentury = (year - 1) % 100 + 1;
    int century = (year - 1) / 100 + 1;
    auto known = [](int x) { return x == Const::MISS ? 0 : x; };
    // The variable codes are those of parameter table 2; the originating centre is the
    // grid's, when it has one.
    int centre = g.getSource() >= 0 && g.getSource() <= 255 ? g.getSource() : 0;
    m.put(PDS_LEN, 3);
    m.put(2, 1);
    m.put(centre, 1);
    m.put(g.getModel() == Const::MISS || g.getModel() < 0 || g.getModel() > 255 ? 0 : g.getModel(), 1);
    m.put(255, 1);
    m.put(withBitmap ? 0xC0 : 0x80, 1);
    m.put(var, 1);
    m.put(spec.levelType, 1);
    m.put(levelCode, 2);
    m.put(yearOfCentury, 1);
    m.put(known(date.month), 1);
    m.put(known(date.day), 1);
    m.put(known(date.hour), 1);
    m.put(known(date.minute), 1);
    m.put(1, 1);
    m.put(static_cast<int>(hours), 1);
    m.put(0, 5);
    m.put(century, 1);
    m.put(0, 1);
    m.put(0, 2);

    // Grid description: Lambert conformal, the first point the north-west corner.
    DomainVal d = g.getDomainVal();
    EarthPoint first;
    dom.tran(GridPoint(0, 0), first);
    m.put(GDS_LEN, 3);
    m.put(0, 1);
    m.put(255, 1);
    m.put(3, 1);
    m.put(nx, 2);
    m.put(ny, 2);
    m.putSigned(milli(first.lat), 3);
    m.putSigned(milli(first.lon), 3);
    m.put(128, 1);
    m.putSigned(milli(d.p2), 3);
    m.put(static_cast<long long>(d.dx * 100000.0), 3);
    m.put(static_cast<long long>(d.dy * 100000.0), 3);
    m.put(d.p1 < 0 ? 0x80 : 0, 1);
    m.put(0, 1);
    m.putSigned(milli(d.p3), 3);
    m.putSigned(milli(d.p4), 3);
    m.put(0, 8);

    if (withBitmap) {
        m.put(bmsLen, 3);
        m.put(8 * (bmsLen - 6) - n, 1);
        m.put(0, 2);
        unsigned char byte = 0;
        for (long long i = 0; i < n; i++) {
            byte = static_cast<unsigned char>((byte << 1) | !isMissing(v[i]));
            if (i % 8 == 7) {
                m.b.push_back(byte);
                byte = 0;
            }
        }
        if (n % 8)
            m.b.push_back(static_cast<unsigned char>(byte << (8 - n % 8)));
        while (static_cast<long long>(m.b.size()) < 8 + PDS_LEN + GDS_LEN + bmsLen)
            m.b.push_back(0);
    }

    m.put(bdsLen, 3);
    m.put(8 * (bdsLen - 11) - present * bits, 1);
    m.putSigned(e, 2);
    m.b.insert(m.b.end(), ref, ref + 4);
    m.put(bits, 1);
    outBytes.swap(m.b);
    outAcc = 0;
    outHeld = 0;
    for (long long i = 0; i < n; i++) {
        if (isMissing(v[i]))
            continue;
        double x = constant ? 0 : std::round((v[i] - refDec) / scale);
        writeBits(x < 0 ? 0 : x > mask ? static_cast<int>(mask) : static_cast<int>(x));
    }
    if (outHeld > 0)
        outBytes.push_back(static_cast<unsigned char>(outAcc << (8 - outHeld)));
    outBytes.swap(m.b);
    outBytes.clear();
    while (static_cast<long long>(m.b.size()) < total - 4)
        m.b.push_back(0);
    m.putText("7777");

    int wrote = dataFile.write(m.b.data(), static_cast<int>(m.b.size()));
    FILE* fp = dataFile.getFP();
    if (wrote != static_cast<int>(m.b.size()) || (fp && (std::fflush(fp) != 0 || std::ferror(fp)))) {
        Vyk::outWarning("GribFile: writing a message of %lld bytes failed\n", total);
        return 0;
    }
    bytesRead += total;
    return 1;
}

} // namespace VYK
