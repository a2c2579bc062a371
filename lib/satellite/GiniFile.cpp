#include "satellite/GiniFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/DateVal.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "graphics/Image.h"
#include "satellite/SatTool.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <vector>

namespace VYK {

namespace {

constexpr int SOH = 1;
// The heading before the block is never longer than this.
constexpr int MAX_HEADING = 32;
constexpr int Z_BUF_ERROR_STATUS = -5;

// The product definition block, its bytes numbered from 1.
struct Block {
    unsigned char const* b;
    int at(int n) const { return b[n - 1]; }
    int u16(int n) const { return at(n) << 8 | at(n + 1); }
    long u24(int n) const { return static_cast<long>(at(n)) << 16 | at(n + 1) << 8 | at(n + 2); }
    // Sign and magnitude: the top bit is the sign, the other 23 bits ten-thousandths of a degree.
    float degrees(int n) const {
        float v = static_cast<float>(u24(n) & 0x7fffff) / 10000.0f;
        return (at(n) & 0x80) ? -v : v;
    }
    float longitude(int n) const {
        float v = degrees(n);
        return v > 180 ? v - 360 : v;
    }
    // The projection centre flag's bit for the south pole.
    float pole() const { return (at(37) & 0x80) || at(37) == 1 ? -90.0f : 90.0f; }
};

// Where the block starts in the first bytes of a file (its heading's length, final line feed
// included; 0 without a heading).
int headingLength(unsigned char const* a, int n) {
    int limit = std::min(n, MAX_HEADING);
    auto afterLineFeed = [&](int from) {
        for (int i = from; i < limit; ++i)
            if (a[i] == '\n')
                return i + 1;
        return 0;
    };
    int i = 0;
    while (i < limit && a[i] == '\n')
        ++i;
    if (i >= limit)
        return 0;
    if (a[i] == 'T')
        return afterLineFeed(i);
    if (i + 4 < limit && std::memcmp(a + i, "** TI", 5) == 0)
        return afterLineFeed(i);
    if (a[i] == SOH && i + 2 < limit && a[i + 1] == '\r' && a[i + 2] == '\r') {
        for (int k = i + 3; k < limit; ++k)
            if (a[k] == 'T')
                return afterLineFeed(k);
    }
    return 0;
}

bool isZlibHeader(unsigned char const* p) {
    return (p[0] & 0x0f) == 8 && (p[0] >> 4) <= 7 && (p[0] << 8 | p[1]) % 31 == 0;
}

struct Name {
    int code;
    char const* text;
};

struct Channel {
    int code;
    char const* text;
    int scale; // SatScale kind of its pixels
};

// Infrared counts of GINI images grow colder upwards: like the visible they are drawn bright
// high. The derived products and the radar composites are values, drawn as classes.
Channel const CHANNELS[] = {
    {1, "Visible", SatScale::COUNTS},
    {2, "Infrared 3.9um", SatScale::COUNTS},
    {3, "Water Vapor", SatScale::TEMPERATURE},
    {4, "Infrared 11um", SatScale::TEMPERATURE},
    {5, "Infrared 12um", SatScale::COUNTS},
    {6, "Infrared 13um", SatScale::COUNTS},
    {7, "Infrared 1.3um", SatScale::COUNTS},
    {13, "Imager lifted index", SatScale::PRODUCT},
    {14, "Imager precipitable water", SatScale::PRODUCT},
    {15, "Imager surface skin temperature", SatScale::PRODUCT},
    {16, "Sounder lifted index", SatScale::PRODUCT},
    {17, "Sounder precipitable water", SatScale::PRODUCT},
    {18, "Sounder surface skin temperature", SatScale::PRODUCT},
    {27, "Gridded cloud top height", SatScale::PRODUCT},
    {28, "Gridded cloud amount", SatScale::PRODUCT},
    {40, "Low cloud base", SatScale::PRODUCT},
    {43, "Sounder 14.06um", SatScale::COUNTS},
    {48, "Sounder 11.03um", SatScale::COUNTS},
    {50, "Sounder 7.43um", SatScale::COUNTS},
    {51, "Sounder 7.02um", SatScale::COUNTS},
    {52, "Sounder 6.51um", SatScale::COUNTS},
    {55, "Sounder 4.45um", SatScale::COUNTS},
    {57, "Sounder 3.98um", SatScale::COUNTS},
    {59, "Sounder visible", SatScale::COUNTS},
};

// Sectors whose name replaces the satellite's.
Name const SECTORS[] = {{0, "GOES NH "}, {9, "GOES NC "}, {10, "Composite NH "}};

constexpr int RADAR_MOSAIC = 99;

// The precipitation products of the radar composites, whose element numbers mean other
// things from a satellite.
Name const RADAR_PRECIPITATION[] = {{30, "1-hour precipitation mosaic"},
                                    {31, "Storm total precipitation mosaic"}};

// The title from the satellite (creating entity), sector and channel, the value table of the
// channels that have one, and what the pixels stand for.
void describe(Block const& blk, Image& img, SatScale& scale) {
    int entity = blk.at(2), sector = blk.at(3), channel = blk.at(4);
    char title[Image::INFO_SIZE] = "";
    char const* suffixOverride = nullptr;
    for (Name const& m : RADAR_PRECIPITATION)
        if (entity == RADAR_MOSAIC && channel == m.code)
            suffixOverride = m.text;
    if (entity == RADAR_MOSAIC && channel == 27) {
        StrLib::copy(title, sizeof title, "Reflectivity mosaic (dBZ)");
        img.allocValues();
        for (int i = 0; i < Image::NUM_VALUES; ++i)
            img.setValue(i, static_cast<float>(i - 30));
        img.setInfo(title);
        scale.set(SatScale::PRODUCT, "dBZ");
        return;
    }
    if (entity == 7)
        StrLib::copy(title, sizeof title, "DMSP ");
    else if (entity == 8)
        StrLib::copy(title, sizeof title, "GMS ");
    else if (entity == 9)
        StrLib::copy(title, sizeof title, "METEOSAT ");
    else if (entity >= 10 && entity <= 19)
        StrLib::printf(title, sizeof title, "GOES %d ", entity - 3);
    for (Name const& s : SECTORS)
        if (s.code == sector)
            StrLib::copy(title, sizeof title, s.text);
    if ((entity < 7 || entity > 19) && sector == 1 && entity == RADAR_MOSAIC)
        StrLib::copy(title, sizeof title, "CONUS ");
    char const* suffix = suffixOverride;
    scale.set(entity == RADAR_MOSAIC ? SatScale::PRODUCT : SatScale::COUNTS, "");
    for (Channel const& c : CHANNELS)
        if (c.code == channel && !suffix) {
            suffix = c.text;
            scale.set(c.scale, "");
        }
    char number[12];
    if (!suffix) {
        std::snprintf(number, sizeof number, "%d", channel);
        suffix = number;
    }
    StrLib::append(title, sizeof title, suffix);
    img.setInfo(title);
    if (channel == 3 || channel == 4) {
        img.allocValues();
        for (int i = 0; i < Image::NUM_VALUES; ++i)
            img.setValue(i, SatTool::toIRG7Temp(i));
        scale.set(SatScale::TEMPERATURE, "C");
    }
}

// A domain of the projection for placing points, before its grid is known.
bool planeOf(DomainVal const& val, float clat, float clon, Domain& d) {
    DomainVal v = val;
    v.clat = clat;
    v.clon = clon;
    v.dx = v.dy = 1;
    d.set(v);
    return true;
}

bool project(Domain& d, float lat, float lon, Point& p) {
    EarthPoint e(lat, lon);
    return d.tran(e, p) && p.x != Const::MISS && p.y != Const::MISS;
}

// The three navigations: each fills the projection, its parameters, the spacing and the
// centre; the first grid point is the lower left corner and the rows run from the top.
bool mercator(Block const& blk, DomainVal& v) {
    Vyk::outDebug(1, "Mercator Grid\n");
    float lat1 = blk.degrees(21), lon1 = blk.longitude(24);
    float lat2 = blk.degrees(28), lon2 = blk.longitude(31);
    v.proj = 3;
    v.p1 = 0;
    if (lon1 > lon2) {
        // Across the date line.
        v.p2 = (lon1 - 360 + lon2) / 2;
        if (v.p2 < -180)
            v.p2 += 360;
    } else {
        v.p2 = (lon1 + lon2) / 2;
    }
    Domain d;
    Point a, b;
    planeOf(v, 0, v.p2, d);
    if (!project(d, lat1, lon1, a) || !project(d, lat2, lon2, b) || v.nx < 2 || v.ny < 2)
        return false;
    v.dx = (b.x - a.x) / (v.nx - 1);
    v.dy = (b.y - a.y) / (v.ny - 1);
    Vyk::outDebug(1, "Grid size: %3.2fx%3.2f\n", v.dx, v.dy);
    EarthPoint c;
    if (!d.tran(Point((a.x + b.x) / 2, (a.y + b.y) / 2), c))
        return false;
    Vyk::outDebug(1, "Grid locate: %3.2f N, %3.2f E\n", c.lat, c.lon);
    v.clat = c.lat;
    v.clon = c.lon;
    return true;
}

// Lambert conformal and polar stereographic: the first point and the spacing in tenths of a
// metre (1e6 of them make the 100 km of the plane), the centre (n - 1) / 2 cells from it.
bool conic(Block const& blk, DomainVal& v, bool lambert) {
    v.proj = lambert ? 4 : 1;
    v.p2 = blk.longitude(28);
    v.p1 = blk.pole();
    if (lambert) {
        v.p3 = v.p4 = blk.degrees(39);
        Vyk::outDebug(1, "Grid parallels: %3.2f N, %3.2f N\n", v.p3, v.p4);
    }
    float lat1 = blk.degrees(21), lon1 = blk.longitude(24);
    Domain d;
    Point first;
    planeOf(v, lat1, lon1, d);
    if (!project(d, lat1, lon1, first))
        return false;
    if (!lambert)
        Vyk::outDebug(1, "Grid locate: %3.2f N, %3.2f E - %3.2f E %f %f\n", lat1, lon1, v.p2, first.x,
                      first.y);
    v.dx = static_cast<float>(blk.u24(31) / 1.0e6);
    v.dy = static_cast<float>(blk.u24(34) / 1.0e6);
    Vyk::outDebug(1, "Grid size: %3.4fx%3.4f\n", v.dx, v.dy);
    EarthPoint c;
    Point centre(static_cast<float>(first.x + (v.nx - 1) / 2.0 * v.dx),
                 static_cast<float>(first.y + (v.ny - 1) / 2.0 * v.dy));
    if (!d.tran(centre, c))
        return false;
    v.clat = c.lat;
    v.clon = c.lon;
    return true;
}

bool lambert(Block const& blk, DomainVal& v) {
    Vyk::outDebug(1, "Lambert Conformal Grid\n");
    return conic(blk, v, true);
}

bool polar(Block const& blk, DomainVal& v) {
    Vyk::outDebug(1, "Polar Stereographic Grid\n");
    return conic(blk, v, false);
}

struct Navigation {
    int code; // byte 16
    bool (*navigate)(Block const& blk, DomainVal& v);
};

Navigation const NAVIGATIONS[] = {{1, mercator}, {3, lambert}, {5, polar}};

// libpng's failures end the read that met them, shown at debug level.
void pngError(png_structp png, png_const_charp msg) {
    Vyk::outDebug(1, "GINI PNG: %s\n", msg);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp msg) { Vyk::outDebug(1, "GINI PNG: %s\n", msg); }

// The rows of an 8-bit grey PNG into the pixels; everything between the jump target and the
// reading holds no object with a destructor.
int readPngRows(FILE* fp, Image& img, unsigned char* row, size_t rowSize, long long& got) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_init_io(png, fp);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, &interlace, &compression, &filter);
    Vyk::outDebug(2, "Width: %u\n", static_cast<unsigned>(w));
    Vyk::outDebug(2, "Height: %u\n", static_cast<unsigned>(h));
    Vyk::outDebug(2, "Depth: %d\n", depth);
    Vyk::outDebug(2, "Color Type: %d\n", type);
    Vyk::outDebug(2, "Interlace: %d\n", interlace);
    Vyk::outDebug(2, "Compression: %d\n", compression);
    Vyk::outDebug(2, "Filter: %d\n", filter);
    png_bytep transAlpha = nullptr;
    int numTrans = 0;
    png_color_16p transValue = nullptr;
    png_get_tRNS(png, info, &transAlpha, &numTrans, &transValue);
    Vyk::outDebug(3, "TRANS: %d %p %d %p\n", numTrans, static_cast<void*>(transAlpha), numTrans,
                  static_cast<void*>(transValue));
    if (depth == 8 && type == PNG_COLOR_TYPE_GRAY && w <= rowSize) {
        int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        int rows = static_cast<int>(h);
        int keep = std::min(static_cast<int>(w), img.width);
        for (int pass = 0; pass < passes; ++pass)
            for (int r = 0; r < rows; ++r) {
                png_read_row(png, row, nullptr);
                if (r < img.height) {
                    std::memcpy(img.data.get() + static_cast<long long>(r) * img.bytesLine, row, keep);
                    if (pass == passes - 1)
                        got += keep;
                }
            }
    } else {
        got = img.getDataSize(); // another kind of PNG: the pixels stay as allocated
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
}

} // namespace

GiniFile::GiniFile()
    : variant(RAW), mode(0), zlib(1), in(BUFFER_SIZE), out(BUFFER_SIZE), opened(false), skip(0) {}

GiniFile::GiniFile(char const* fileName, int v) : GiniFile() { open(fileName, v); }

GiniFile::~GiniFile() { close(); }

namespace {

// The first bytes of a file and where its zlib data start (-1 for none).
struct Head {
    unsigned char bytes[4096];
    int n = 0;
    int zlibAt = -1;

    bool read(char const* name) {
        File f;
        if (!name || !f.openPlain(name, "r"))
            return false;
        n = std::max(0, f.read(bytes, sizeof bytes));
        f.close();
        // The NOAAPORT form: a heading line, then the streams.
        for (int i = 0; i + 1 < std::min(n, 2 * MAX_HEADING); ++i)
            if ((i == 0 || bytes[i - 1] == '\n') && isZlibHeader(bytes + i)) {
                zlibAt = i;
                break;
            }
        return n >= 2;
    }
};

// A product definition block: a date that is one and an image of some size.
bool plausible(unsigned char const* area, int have) {
    int heading = headingLength(area, have);
    if (have < heading + 20)
        return false;
    Block b{area + heading};
    int width = b.u16(17), height = b.u16(19);
    return b.at(10) >= 1 && b.at(10) <= 12 && b.at(11) >= 1 && b.at(11) <= 31 && b.at(12) < 24 &&
           b.at(13) < 60 && b.at(14) < 60 && width >= 1 && width <= GiniFile::MAX_SIDE && height >= 1 &&
           height <= GiniFile::MAX_SIDE;
}

} // namespace

int GiniFile::checkVariant(char const* fileName) {
    Head h;
    if (!h.read(fileName))
        return 0;
    if (h.zlibAt >= 0)
        return ZLIB;
    int start = headingLength(h.bytes, h.n) + BLOCK_SIZE;
    if (start + 8 <= h.n && png_sig_cmp(h.bytes + start, 0, 8) == 0)
        return PNG;
    return RAW;
}

int GiniFile::recognise(char const* fileName) {
    Head h;
    if (!h.read(fileName))
        return 0;
    if (h.zlibAt < 0) {
        if (!plausible(h.bytes, h.n))
            return 0;
        int start = headingLength(h.bytes, h.n) + BLOCK_SIZE;
        return start + 8 <= h.n && png_sig_cmp(h.bytes + start, 0, 8) == 0 ? PNG : RAW;
    }
    // The first stream holds the heading again and the block.
    unsigned char area[BLOCK_SIZE + MAX_HEADING];
    Zlib z(1);
    z.set(h.bytes + h.zlibAt, h.n - h.zlibAt, area, sizeof area);
    z.decomp();
    int have = static_cast<int>(sizeof area) - z.getOutLeft();
    return plausible(area, have) ? ZLIB : 0;
}

int GiniFile::open(char const* fileName, int v) {
    close();
    name = fileName ? fileName : "";
    if (!fileName || !file.openPlain(fileName, "r"))
        return 0;
    variant = v;
    zlib.init();
    in.clear();
    out.clear();
    skip = 0;
    opened = true;
    return 1;
}

int GiniFile::open(char const* fileName, int m, int v) {
    mode = m;
    if (m != 0)
        return 0;
    return open(fileName, v);
}

int GiniFile::rewind() {
    file.rewind();
    file.skipLine();
    file.skipLine();
    return 1;
}

int GiniFile::close() {
    if (file.isOpen())
        file.close();
    opened = false;
    return 1;
}

// Inflates the next piece of input into the free room of the output buffer: the zlib status,
// or -1 when the input has ended.
int GiniFile::inflateMore() {
    if (in.getUnread() == 0) {
        in.clearUsed();
        if (file.read(in) <= 0 && in.getUnread() == 0)
            return -1;
    }
    int status = zlib.decomp(in, out);
    in.clearUsed();
    return status;
}

// The first 512 bytes of the product: the file's own for raw and PNG data, the inflated ones
// for zlib data (after the plain heading the stream starts with).
int GiniFile::readArea(unsigned char* area, int& have) {
    have = 0;
    if (variant != ZLIB) {
        if (variant == PNG)
            Vyk::outDebug(3, "PNG data compression\n");
        have = file.read(area, BLOCK_SIZE);
        return have == BLOCK_SIZE;
    }
    char line[101];
    if (file.getLine(line, sizeof line) <= 0)
        return 0;
    if (line[0] == '\n') {
        if (file.getLine(line, sizeof line) <= 0)
            return 0;
    } else if (line[0] == SOH) {
        file.getLine(line, sizeof line);
        file.getLine(line, sizeof line);
    }
    // A small image's whole body may be shorter than the block: inflate until the block is
    // there or the input ends.
    int stalls = 0;
    while (out.getNum() < BLOCK_SIZE && stalls < 2) {
        int before = out.getNum();
        int status = inflateMore();
        if (Vyk::isDebug())
            zlib.print();
        if (status == -1 || (status < 0 && status != Z_BUF_ERROR_STATUS))
            break;
        stalls = out.getNum() == before ? stalls + 1 : 0;
    }
    if (out.getNum() < BLOCK_SIZE)
        return 0;
    std::memcpy(area, out.getBuf(), BLOCK_SIZE);
    have = BLOCK_SIZE;
    return 1;
}

int GiniFile::readHeader(Image& img) {
    if (!file.isOpen())
        return 0;
    unsigned char area[BLOCK_SIZE];
    int have = 0;
    if (!readArea(area, have)) {
        Vyk::outWarning("GiniFile::readHeader: no product definition block in %s\n", name.c_str());
        return 0;
    }
    int heading = headingLength(area, have);
    Block blk{area + heading};

    img.init();
    img.setSource(1);
    img.setType(2);
    DateVal dv(blk.at(9), blk.at(10), blk.at(11), blk.at(12), blk.at(13), static_cast<float>(blk.at(14)));
    date.init();
    date.set(dv);
    img.setDate(date);
    String label;
    DateTool::createLabel(date, label);
    img.setDatim(label);

    int width = blk.u16(17), height = blk.u16(19);
    if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) {
        Vyk::outWarning("GiniFile::readHeader: Invalid image parameters\n");
        close();
        return 0;
    }
    Vyk::outDebug(1, "Image size: %dx%d\n", width, height);
    img.set(width, height, 8);
    describe(blk, img, scale);
    if (img.values)
        img.setColorType(2);

    DomainVal v;
    v.nx = width;
    v.ny = height;
    for (Navigation const& n : NAVIGATIONS) {
        if (n.code != blk.at(16))
            continue;
        if (n.navigate(blk, v)) {
            // An offset a site may set to move every GINI image onto its maps.
            float dlat = 0, dlon = 0;
            if (char const* fudge = std::getenv("SAT_FUDGE"))
                if (std::sscanf(fudge, "%f,%f", &dlat, &dlon) == 2) {
                    v.clat += dlat;
                    v.clon += dlon;
                }
            img.setDomain(v);
        } else {
            Vyk::outWarning("GiniFile::readHeader: navigation of %s cannot be placed\n", name.c_str());
        }
    }

    if (variant == ZLIB) {
        // The heading and the block were inflated with the first stream; the pixels follow.
        skip = heading + BLOCK_SIZE;
        return 1;
    }
    std::vector<unsigned char> rest(heading > 0 ? heading : 1);
    return heading == 0 || file.read(rest.data(), heading) == heading;
}

// Whether the rest of the file can hold the pixels the block claims: a byte a pixel in a raw
// body, the inflate ceiling in a compressed one (what zlib already gave counting in full).
int GiniFile::bodyFits(Image const& img) {
    long long bytes = Image::bytesLeft(file);
    if (bytes < 0)
        return Image::sizeFits("GiniFile", img.width, img.height, Image::MAX_PIXELS, 1);
    if (variant == RAW)
        return Image::sizeFits("GiniFile", img.width, img.height, bytes, 1);
    if (variant == PNG)
        return Image::sizeFits("GiniFile", img.width, img.height, bytes, Image::INFLATE_CEILING);
    long long inflated = std::max(0, out.getNum() - skip);
    return Image::sizeFits("GiniFile", img.width, img.height,
                           bytes + in.getUnread() +
                               static_cast<long long>(inflated / Image::INFLATE_CEILING) + 1,
                           Image::INFLATE_CEILING);
}

int GiniFile::readRaw(Image& img, long long& got) {
    long long want = img.getDataSize();
    while (got < want) {
        int n = file.read(img.data.get() + got, static_cast<int>(std::min<long long>(want - got, 1 << 20)));
        if (n <= 0)
            break;
        got += n;
    }
    return 1;
}

int GiniFile::readZlib(Image& img, long long& got) {
    long long want = img.getDataSize();
    auto drain = [&]() {
        int n = out.getNum();
        int dropped = std::min(skip, n);
        skip -= dropped;
        int keep = static_cast<int>(std::min<long long>(n - dropped, want - got));
        if (keep > 0)
            std::memcpy(img.data.get() + got, out.getBuf() + dropped, keep);
        got += std::max(keep, 0);
        out.clear();
    };
    drain();
    int stalls = 0;
    while (got < want && stalls < 2) {
        in.clearUsed();
        if (in.getRoom() > 0)
            file.read(in);
        // The WMO trailer after the last stream is no zlib data.
        if (in.getNum() < BUFFER_SIZE && in.getNum() >= 4 && in.equal(-4, "\r\r\n\003"))
            in.trunc(-4);
        if (in.getUnread() == 0)
            break;
        int before = in.getIndex();
        int status = zlib.decomp(in, out);
        if (Vyk::isDebug(3))
            zlib.print();
        bool moved = in.getIndex() != before || out.getNum() > 0;
        drain();
        if (status < 0 && status != Z_BUF_ERROR_STATUS)
            break;
        stalls = moved ? 0 : stalls + 1;
    }
    zlib.finish();
    return 1;
}

int GiniFile::readPng(Image& img, long long& got) {
    unsigned char sig[8];
    if (file.read(sig, 8) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        Vyk::print("Not a PNG file\n");
        return 0;
    }
    std::vector<unsigned char> row(static_cast<size_t>(MAX_SIDE) * 2);
    FILE* fp = file.getFP();
    return fp && readPngRows(fp, img, row.data(), row.size(), got);
}

int GiniFile::readData(Image& img) {
    if (!file.isOpen() || !bodyFits(img))
        return 0;
    img.allocData();
    if (!img.validData() || img.bytesLine != img.width)
        return 0;
    long long got = 0;
    int ok = variant == ZLIB ? readZlib(img, got) : variant == PNG ? readPng(img, got) : readRaw(img, got);
    if (ok && got < img.getDataSize()) {
        Vyk::outWarning("GiniFile::readData: only %lld of %lld pixels in %s\n", got, img.getDataSize(),
                        name.c_str());
        if (Image::almostNone(got, img.getDataSize()))
            return 0;
    }
    return ok;
}

int GiniFile::read(Image& img) {
    if (!file.isOpen())
        return 0;
    if (!readHeader(img))
        return 0;
    return readData(img);
}

int GiniFile::write(Image&) { return 0; }

int GiniFile::print() const {
    Vyk::printf("GiniFile: %s variant %d mode %d open %d\n", name.c_str(), variant, mode, opened ? 1 : 0);
    return 1;
}

} // namespace VYK
