/*
 * Decodes a strip-based TIFF picture into an Image and derives its map domain from the GeoTIFF
 * tags. read() takes the byte order from the first bytes, walks the directory with readEntry() and
 * readValues() and gathers the results in members; after that it checks them, builds the domain
 * and lets readPixels() fill the image. These steps share one file position, so each entry, value
 * list and strip begins with its own seek. The file must be open in mode 0, and a refused picture
 * leaves the Image as init() made it.
 */
#include "graphics/TiffFile.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"
#include "graphics/Image.h"

#include <algorithm>
#include <cstring>

namespace VYK {

namespace {

// Field types by their TIFF codes. readValues() decodes the numeric ones named here; an entry of
// another type yields no values.
enum Type { BYTE = 1, ASCII = 2, SHORT = 3, LONG = 4, RATIONAL = 5, DOUBLE = 12 };

// TILE_WIDTH and TILE_OFFSETS serve as the two ends of a range: a tag from 322 to 324 marks the
// picture as tiled.
enum Tag {
    WIDTH = 256,
    LENGTH = 257,
    BITS = 258,
    COMPRESSION = 259,
    STRIP_OFFSETS = 273,
    ROWS_PER_STRIP = 278,
    TILE_WIDTH = 322,
    TILE_OFFSETS = 324,
    PIXEL_SCALE = 33550,
    TIE_POINT = 33922,
    TRANSFORMATION = 34264,
    GEO_KEYS = 34735,
    GEO_DOUBLES = 34736
};

constexpr int PACKBITS = 32773;
constexpr int KEY_MODEL_TYPE = 1024;
constexpr int KEY_PROJ_TRANS = 3075;
constexpr int KEY_CENTER_LON = 3088;
// GDAL and others give the Mercator central meridian as the natural origin's longitude.
constexpr int KEY_ORIGIN_LON = 3080;
// More strips than this is no picture of ours; their offsets are not all held.
constexpr unsigned MAX_STRIPS = 1u << 20;
constexpr int MAX_KEYS = 256;
// PackBits gives at most 128 bytes for every 2 it reads.
constexpr double PACKBITS_GAIN = 64;

// Bytes of one value of a TIFF type; 0 for an unknown type.
int typeSize(int type) {
    // The type code is the index, with slot 0 unused: RATIONAL (5) takes 8 bytes, a numerator and
    // a denominator of 4 each.
    static int const SIZE[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    return type >= 1 && type <= 12 ? SIZE[type] : 0;
}

} // namespace

TiffFile::TiffFile() : swap(0), mode(0), opened(false), tiled(false) {}

// The result of open() is not passed on here, so the caller has to ask isOpen().
TiffFile::TiffFile(const char* name, int m) : TiffFile() { open(name, m); }

TiffFile::~TiffFile() { close(); }

int TiffFile::open(const char* name, int m) {
    // Closing first lets one object serve several files in turn, and leaves opened false if the
    // new name or mode is refused.
    close();
    mode = m;
    // Read (0) or write (1), nothing else.
    if (!name || (m != 0 && m != 1) || !file.openPlain(name, m == 1 ? "w" : "r"))
        return 0;
    opened = true;
    return 1;
}

bool TiffFile::isOpen() const { return opened; }

int TiffFile::close() {
    if (file.isOpen())
        file.close();
    opened = false;
    return 1;
}

int TiffFile::write(Image&) { return 1; }

int TiffFile::print() const {
    Vyk::printf("TiffFile: mode %d open %d\n", mode, opened ? 1 : 0);
    return 1;
}

// Decodes the 12-byte directory entry at pos: tag (2 bytes), type (2), count (4), then 4 bytes
// that hold either the values or their file offset. The values themselves are left for
// readValues() to fetch.
int TiffFile::readEntry(long long pos, Entry& e) {
    unsigned short tag = 0, type = 0;
    unsigned int count = 0;
    if (file.seek(pos, SEEK_SET) != 0 || !swap.readUInt2(file, tag) || !swap.readUInt2(file, type) ||
        !swap.readUInt4(file, count))
        return 0;
    e.tag = tag;
    e.type = type;
    e.count = count;
    e.valuePos = pos + 8;
    // Three SHORTs take 6 bytes, so the last field is an offset; two take 4 and sit in the entry
    // itself, at pos + 8. The product is formed in 64 bits because count can be any 32-bit number.
    long long bytes = static_cast<long long>(typeSize(type)) * count;
    if (bytes > 4) {
        unsigned int offset = 0;
        if (!swap.readUInt4(file, offset))
            return 0;
        e.valuePos = offset;
    }
    return 1;
}

// Up to max values of a numeric entry, as doubles; the count read.
int TiffFile::readValues(Entry const& e, std::vector<double>& out, unsigned max) {
    out.clear();
    if (file.seek(e.valuePos, SEEK_SET) != 0)
        return 0;
    // The cap bounds the result whatever count the entry claims; callers pass the size of the
    // array they copy into.
    unsigned n = std::min(e.count, max);
    for (unsigned i = 0; i < n; ++i) {
        bool ok = false;
        double v = 0;
        if (e.type == SHORT) {
            unsigned short s;
            ok = swap.readUInt2(file, s);
            v = s;
        } else if (e.type == LONG) {
            unsigned int l;
            ok = swap.readUInt4(file, l);
            v = l;
        } else if (e.type == BYTE) {
            unsigned char b;
            ok = file.read(&b, 1) == 1;
            v = b;
        } else if (e.type == RATIONAL) {
            unsigned int num = 0, den = 0;
            ok = swap.readUInt4(file, num) && swap.readUInt4(file, den);
            // A zero denominator gives 0 instead of a division by zero.
            v = den ? static_cast<double>(num) / den : 0;
        } else if (e.type == DOUBLE) {
            ok = swap.readDouble(file, v);
        }
        // Values read before a failure are kept, so a caller may get fewer than it asked for and
        // must test the count before using v[0].
        if (!ok)
            break;
        out.push_back(v);
    }
    return static_cast<int>(out.size());
}

// The GeoKey directory: a header of four shorts (the last the number of keys), then four
// shorts a key: id, location, count, value (or index into the double parameters).
int TiffFile::readGeoKeys(Entry const& e) {
    std::vector<double> v;
    unsigned max = 4 + 4 * MAX_KEYS;
    readValues(e, v, max);
    if (v.size() < 4)
        return 0;
    // The header's key count is trusted no further than the complete groups of four at hand: 20
    // values leave 16 after the header, so at most 4 keys.
    int numKeys = std::min<int>(static_cast<int>(v[3]), static_cast<int>((v.size() - 4) / 4));
    Vyk::outDebug(1, "Tag: GeoKeyDir SHORT %d:\n", e.count);
    for (int k = 0; k < numKeys; ++k) {
        int id = static_cast<int>(v[4 + 4 * k]);
        int location = static_cast<int>(v[5 + 4 * k]);
        int value = static_cast<int>(v[7 + 4 * k]);
        Vyk::outDebug(1, "   %d,%d,%d,%d\n", id, location, static_cast<int>(v[6 + 4 * k]), value);
        // Location 0 means that the value stands in the key itself; otherwise value is an index
        // into another tag's data.
        if (location != 0) {
            // A key may refer to one of the double parameters held; others are refused.
            bool lon = id == KEY_CENTER_LON || (id == KEY_ORIGIN_LON && centerLonIndex < 0);
            // Just the index is kept, because the double parameters may come later in the
            // directory; read() looks the number up at the end. The centre longitude key replaces
            // an index already set, while the natural origin key fills in when there is none.
            if (lon && value >= 0 && value < MAX_DOUBLES)
                centerLonIndex = value;
            continue;
        }
        if (id == KEY_PROJ_TRANS)
            projSel = value;
        else if (id == KEY_MODEL_TYPE && value == 2)
            projSel = 2;
    }
    return 1;
}

int TiffFile::read(Image& img) {
    img.init();
    if (!opened || mode != 0)
        return 0;
    // Everything the directory may supply is reset, so that a tag absent from this file does not
    // keep its value from an earlier read(). Compression starts at 1, uncompressed.
    width = height = depth = 0;
    compression = 1;
    rowsPerStrip = 0;
    projSel = 0;
    transKind = 0;
    strips.clear();
    tiled = false;
    std::fill(scale, scale + 3, 0.0);
    std::fill(tie, tie + MAX_TIE, 0.0);
    std::fill(doubles, doubles + MAX_DOUBLES, 0.0);
    centerLonIndex = -1;

    unsigned char mark[4];
    if (file.seek(0, SEEK_SET) != 0 || file.read(mark, 4) != 4) {
        Vyk::outWarning("Not a TIFF file\n");
        return 0;
    }
    // The four bytes test the byte order and the number 42 ('*') together. The swap mode must be
    // set here, before the first multi-byte number is read.
    if (std::memcmp(mark, "MM\0*", 4) == 0) {
        swap.init(0);
        Vyk::outDebug(1, "TIFF big endian\n");
    } else if (std::memcmp(mark, "II*\0", 4) == 0) {
        swap.init(2);
        Vyk::outDebug(1, "TIFF little endian\n");
    } else {
        Vyk::outWarning("Not a TIFF file\n");
        return 0;
    }
    unsigned int ifd = 0;
    unsigned short numTags = 0;
    // The directory offset follows the mark directly, at byte 4, so it is read without a seek.
    if (!swap.readUInt4(file, ifd) || file.seek(ifd, SEEK_SET) != 0 || !swap.readUInt2(file, numTags)) {
        Vyk::outWarning("TIFF: the file ends before its image directory\n");
        return 0;
    }
    Vyk::outDebug(1, "Num tags: %d\n", numTags);

    std::vector<double> v;
    for (int i = 0; i < numTags; ++i) {
        Entry e;
        // Entries are located from the directory start, as readValues() may have moved anywhere in
        // the file. With ifd 8 the first is at 10 and the second at 22. If the file ends here, the
        // tags found so far go on to the checks below.
        if (!readEntry(static_cast<long long>(ifd) + 2 + 12LL * i, e))
            break;
        switch (e.tag) {
        case WIDTH:
            if (readValues(e, v, 1))
                width = static_cast<int>(v[0]);
            break;
        case LENGTH:
            if (readValues(e, v, 1))
                height = static_cast<int>(v[0]);
            break;
        // Four samples of 8 bits make 32, which the depth check below refuses.
        case BITS:
            // One value per sample: 8, 8, 8 is a 24-bit pixel. More samples than four is no
            // picture we read.
            if (e.count <= 4 && readValues(e, v, 4))
                depth = static_cast<int>(v.back()) * static_cast<int>(v.size());
            break;
        case COMPRESSION:
            if (readValues(e, v, 1))
                compression = static_cast<int>(v[0]);
            break;
        case STRIP_OFFSETS:
            readValues(e, v, MAX_STRIPS);
            for (double o : v)
                strips.push_back(static_cast<long long>(o));
            break;
        case ROWS_PER_STRIP:
            // A LONG can be as large as 4294967295, which does not fit an int. It is cut to 1e9,
            // and readPixels() takes a value above the height as one strip for the whole picture.
            if (readValues(e, v, 1))
                rowsPerStrip = static_cast<int>(std::min(v[0], 1e9));
            break;
        case PIXEL_SCALE:
            readValues(e, v, 3);
            std::copy(v.begin(), v.end(), scale);
            break;
        // Both tags share the tie array and transKind records which one filled it; if a file has
        // both, the later entry wins. Zeroing first keeps a 6-value tie point from mixing with the
        // rest of a 16-value matrix.
        case TIE_POINT:
        case TRANSFORMATION:
            readValues(e, v, MAX_TIE);
            std::fill(tie, tie + MAX_TIE, 0.0);
            std::copy(v.begin(), v.end(), tie);
            transKind = e.tag;
            break;
        case GEO_KEYS:
            readGeoKeys(e);
            break;
        case GEO_DOUBLES:
            readValues(e, v, MAX_DOUBLES);
            std::copy(v.begin(), v.end(), doubles);
            break;
        default:
            Vyk::outDebug(1, "Tag: %d %d %u\n", e.tag, e.type, e.count);
            if (e.tag >= TILE_WIDTH && e.tag <= TILE_OFFSETS)
                tiled = true;
            break;
        }
    }
    if (Vyk::isDebug(1)) {
        Vyk::outDebug(1, "Height: %d\n", height);
        Vyk::outDebug(1, "Width: %d\n", width);
        Vyk::outDebug(1, "Depth: %d\n", depth);
        Vyk::outDebug(1, "Proj: %d\n", projSel);
        Vyk::outDebug(1, "Compress: %d\n", compression);
        Vyk::outDebug(1, "Trans Type: %d\n", transKind);
    }
    if (compression != 1 && compression != PACKBITS) {
        Vyk::outWarning("TIFF compression %d is not read\n", compression);
        return 0;
    }
    if (tiled) {
        Vyk::outWarning("TIFF: tiled images are not read\n");
        return 0;
    }
    if (depth != 8 && depth != 24) {
        Vyk::outWarning("TIFF: %d bits a pixel are not read\n", depth);
        return 0;
    }
    if (strips.empty()) {
        Vyk::outWarning("TIFF: the image has no strips\n");
        return 0;
    }
    // Nothing is sized from the directory before the file shows it can fill it.
    file.seek(0, SEEK_END);
    long long bytes = file.tell();
    // The most pixels one file byte can yield: 1 for plain 8-bit data, 1/3 for plain 24-bit, 64
    // and about 21.3 with PackBits.
    double perByte = (compression == PACKBITS ? PACKBITS_GAIN : 1) * 8 / depth;
    if (!Image::sizeFits("TIFF", width, height, bytes, perByte))
        return 0;

    // Pixel sizes and the centre in plane units (100 km) of a model transformation or of a
    // tie point with its pixel scale.
    double sx = scale[0], sy = scale[1];
    // A tie point is raster i, j, k followed by model x, y, z, so these are its model x and y,
    // taken as the upper left corner.
    double ulx = tie[3], uly = tie[4];
    // The matrix is 4 by 4, row by row: elements 0 and 5 are the steps in x and y, 3 and 7 the
    // origin. The y step is negative when rows run southward, so -0.25 becomes an sy of 0.25.
    if (transKind == TRANSFORMATION) {
        sx = tie[0];
        sy = -tie[5];
        ulx = tie[3];
        uly = tie[7];
    }
    // Rows count downward, so y falls: from 90 with 180 rows of 1 degree, lry is -90.
    double lrx = ulx + width * sx, lry = uly - height * sy;
    Vyk::outDebug(1, "UL: %.0f %.0f\n", ulx, uly);
    Vyk::outDebug(1, "LR: %.0f %.0f\n", lrx, lry);

    img.set(width, height, depth);
    if (depth == 24) {
        img.setColorType(0);
        img.setRedMask(0xFF0000);
        img.setGrnMask(0x00FF00);
        img.setBluMask(0x0000FF);
    }
    // The size and steps are filled in for every picture; a projection other than the two below
    // adds nothing more, and the pixels are still read.
    DomainVal dv;
    dv.nx = width;
    dv.ny = height;
    dv.dx = static_cast<float>(sx);
    dv.dy = static_cast<float>(sy);
    if (projSel == 2) {
        // No rotated pole: a first parameter of 0 would put the grid's south pole on the equator.
        dv.proj = 2;
        dv.p1 = Const::MISS;
        dv.p2 = 0;
        // From the upper left corner by half the rows and columns: uly 90 with 180 rows of 1
        // degree gives a clat of 0. The halves are whole numbers, so 181 rows count as 90.
        dv.clat = static_cast<float>(uly - (height / 2) * sy);
        dv.clon = static_cast<float>((width / 2) * sx + ulx);
    } else if (projSel == 7) {
        double plon = centerLonIndex >= 0 ? doubles[centerLonIndex] : 0;
        Vyk::outDebug(1, "plon: %f\n", plon);
        dv.proj = 3;
        dv.p1 = 0;
        dv.p2 = static_cast<float>(plon);
        dv.e = true;
        // Model metres become units of 100 km, replacing the steps stored above.
        dv.dx = static_cast<float>(sx / 100000);
        dv.dy = static_cast<float>(sy / 100000);
        // Dividing by 200000 averages the two corners and converts metres in one step: -2000000
        // and 4000000 give 10.
        Point center(static_cast<float>((ulx + lrx) / 200000), static_cast<float>((uly + lry) / 200000));
        Vyk::outDebug(1, "Center: %.2f %.2f\n", center.x, center.y);
        // The domain is built from the projection values alone, to turn the plane centre into
        // latitude and longitude. These must therefore be set before it, and clat and clon can
        // follow only afterwards.
        Domain d(dv);
        EarthPoint e;
        if (d.tran(center, e)) {
            dv.clat = e.lat;
            dv.clon = e.lon;
        }
    }
    img.setDomain(dv);
    img.allocData();
    if (!readPixels(img)) {
        Vyk::outWarning("TIFF: the image data ends early\n");
        // A strip may fail after others have been stored, so the partly filled picture is
        // discarded.
        img.init();
        return 0;
    }
    return 1;
}

// Every strip from its own offset; 0 when a strip is missing or ends before its rows.
int TiffFile::readPixels(Image& img) {
    if (!img.validData())
        return 0;
    // A missing or oversized strip height means a single strip.
    int rps = rowsPerStrip < 1 || rowsPerStrip > height ? height : rowsPerStrip;
    int bytesLine = img.bytesLine;
    // Rounded up, so a shorter last strip counts: 100 rows in strips of 30 make 4, the last
    // holding rows 90 to 99.
    long long numStrips = (static_cast<long long>(height) + rps - 1) / rps;
    std::vector<unsigned char> run(128);
    // Checked before the loop, which indexes strips up to numStrips - 1.
    if (numStrips > static_cast<long long>(strips.size()))
        return 0;
    for (long long s = 0; s < numStrips; ++s) {
        if (file.seek(strips[s], SEEK_SET) != 0)
            return 0;
        int first = static_cast<int>(s * rps), last = std::min(height, first + rps);
        unsigned char* out = img.data.get() + static_cast<long long>(first) * bytesLine;
        // The exact size the strip must fill, with each row taken as bytesLine bytes. Both
        // branches below stop at it, so no strip writes into the next one's rows.
        long long want = static_cast<long long>(last - first) * bytesLine;
        if (compression != PACKBITS) {
            if (file.read(out, static_cast<int>(want)) != want)
                return 0;
            continue;
        }
        // PackBits: a count byte n, then n + 1 literal bytes (n 0..127) or one byte repeated
        // 1 - n times (n -127..-1); -128 is no operation. Runs fill the strip byte by byte.
        long long done = 0;
        // Runs are unpacked without regard to row ends, so one may cross from a row into the next.
        while (done < want) {
            signed char n;
            if (file.read(reinterpret_cast<unsigned char*>(&n), 1) != 1)
                break;
            if (n == -128)
                continue;
            if (n >= 0) {
                // A count of 2 copies 3 bytes, or fewer if the strip has less room left.
                int len = std::min<long long>(n + 1, want - done);
                int got = file.read(out + done, len);
                if (got <= 0)
                    break;
                done += got;
                // A literal run cut by the strip's end means that the strip has no room for more.
                if (len < n + 1)
                    break;
            } else {
                unsigned char b;
                if (file.read(&b, 1) != 1)
                    break;
                // A count of -3 repeats the byte 4 times, again cut to the room left.
                int len = static_cast<int>(std::min<long long>(1 - n, want - done));
                std::memset(out + done, b, len);
                done += len;
            }
        }
        // The breaks above all lead here, where a strip filled to the end passes and a shorter one
        // fails the whole picture.
        if (done < want)
            return 0;
    }
    return 1;
}

} // namespace VYK
