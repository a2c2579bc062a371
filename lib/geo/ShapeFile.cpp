/*
 * Reads Point and poly records one part per call, or writes one single-part PolyLine record per
 * ShapeData. The mode given to open() fixes the direction, 0 for reading and 1 for writing, and
 * read() or write() returns 0 in the other one. read() fetches a new record once part has reached
 * numParts; until then it goes on within the current record, so the file position, parts and part
 * must move together. When writing, the length in the file header stays 0 until close(), which the
 * destructor also calls.
 */
#include "geo/ShapeFile.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/ShapeData.h"

#include <cstring>

namespace VYK {

namespace {

constexpr int HEADER = 100;
constexpr int FILE_CODE = 9994;
constexpr int VERSION = 1000;
constexpr int POLYLINE = 3;
constexpr int LITTLE = 2;

// PolyLine, Polygon and their Z forms. Types other than these, 0 and 1 make readRecord() return 0,
// which ends the reading.
bool isPolyType(int t) { return t == 3 || t == 5 || t == 13 || t == 15; }

int writeDouble(File& f, Swap const& s, double v) {
    unsigned char b[8];
    std::memcpy(b, &v, 8);
    s.swap8(b);
    return f.write(b, 8) == 8 ? 1 : 0;
}

} // namespace

ShapeFile::ShapeFile() : big(0), little(LITTLE) { init(); }

ShapeFile::ShapeFile(char const* name, int m) : big(0), little(LITTLE) {
    init();
    open(name, m);
}

ShapeFile::~ShapeFile() { close(); }

int ShapeFile::init() {
    // opened is false from its member initializer, so in a constructor this returns before it
    // looks at mode, which has no value yet. On an object in use it finishes the earlier file
    // first.
    close();
    mode = 0;
    recordEnd = fileSize = HEADER;
    contentLength = numParts = part = numPoints = recordNum = shapeType = 0;
    parts.clear();
    for (double& b : box)
        b = 0;
    return 1;
}

// Returns -1 when the file cannot be opened, 1 when it starts like a shapefile and 0 otherwise,
// also when it is shorter than 3 bytes. The file code 9994 is 0x270A, stored big-endian as 00 00
// 27 0A; the first three bytes are compared.
int ShapeFile::checkType(char const* name) {
    File f;
    if (!name || !f.openPlain(name, "r"))
        return -1;
    unsigned char head[3];
    return f.read(head, 3) == 3 && head[0] == 0 && head[1] == 0 && head[2] == 0x27 ? 1 : 0;
}

int ShapeFile::open(char const* name) { return open(name, 0); }

int ShapeFile::open(char const* name, int m) {
    init();
    if (!name || (m != 0 && m != 1))
        return 0;
    if (m == 0) {
        if (checkType(name) != 1 || !file.openPlain(name, "r") || file.seek(0, SEEK_END) != 0)
            return 0;
        // readRecord() checks the end of each record against this size.
        fileSize = file.tell();
        if (file.seek(HEADER, SEEK_SET) != 0)
            return 0;
    } else {
        // Only 0 refuses: -1 lets a new file through, and 1 lets an existing shapefile be
        // replaced.
        if (checkType(name) == 0) {
            Vyk::outWarning("ShapeFile: %s exists and is not a shapefile\n", name);
            return 0;
        }
        if (!file.openPlain(name, "w"))
            return 0;
        big.writeInt4(file, FILE_CODE);
        for (int i = 0; i < 6; ++i) // five unused words and the length, set at close
            big.writeInt4(file, 0);
        little.writeInt4(file, VERSION);
        little.writeInt4(file, POLYLINE);
        // West, south, east and north of the whole globe, then zero Z and M ranges. These 64 bytes
        // follow nine 4-byte words, which makes the 100 bytes of HEADER.
        double const bounds[8] = {-180, -90, 180, 90, 0, 0, 0, 0};
        for (double b : bounds)
            writeDouble(file, little, b);
    }
    mode = m;
    opened = true;
    Vyk::outDebug(4, "ShapeFile opened\n");
    return 1;
}

// Seeks to the absolute end of the record, so it works however much of the record has been read.
int ShapeFile::skipRecord() { return file.seek(recordEnd, SEEK_SET) == 0 ? 1 : 0; }

// Reads the next record's header; a poly record's part table is checked against the record's
// length before any point is read. A record that does not hold what it claims is passed over
// with a warning.
int ShapeFile::readRecord() {
    for (;;) {
        Vyk::outDebug(4, "Tell: %lld\n", file.tell());
        long long start = file.tell();
        int number, length, type;
        if (!big.readInt4(file, number) || !big.readInt4(file, length))
            return 0;
        Vyk::outDebug(4, "Index: %d Len: %d ", number, length);
        // The length counts 16-bit words and leaves out the 8-byte record header: a record at 100
        // with length 64 ends at 100 + 8 + 128 = 236. 2LL keeps the product from overflowing an
        // int.
        recordEnd = start + 8 + 2LL * length;
        if (length < 2 || recordEnd > fileSize)
            return 0;
        if (!little.readInt4(file, type))
            return 0;
        Vyk::outDebug(4, "Shape: %d ", type);
        recordNum = number;
        contentLength = length;
        shapeType = type;
        if (type == 0 || type == 1)
            return 1;
        if (!isPolyType(type))
            return 0;
        for (double& b : box)
            if (!little.readDouble(file, b))
                return 0;
        int np, nq;
        if (!little.readInt4(file, np) || !little.readInt4(file, nq))
            return 0;
        Vyk::outDebug(4, "Parts: %d Pnts: %d\n", np, nq);
        // 44 bytes of type, box and counts, 4 per part start, 16 per point.
        long long need = 44 + 4LL * np + 16LL * nq;
        // One part with 5 points needs 44 + 4 + 80 = 128 bytes, a length of 64. More length than
        // needed is accepted because Z and M data may follow. The test comes before the resize, so
        // a wrong part count cannot ask for more memory than the record's length bears out.
        bool fits = np >= 1 && nq >= 0 && need <= 2LL * length;
        if (fits) {
            parts.resize(np);
            for (int i = 0; i < np && fits; ++i) {
                if (!little.readInt4(file, parts[i]))
                    return 0;
                // Starts begin at 0, never decrease and stay within nq, so read() never gets a
                // negative point count. Equal starts make an empty part: 0, 4, 4 with 7 points
                // gives parts of 4, 0 and 3 points.
                fits = parts[i] >= (i ? parts[i - 1] : 0) && parts[i] <= nq && (i || parts[i] == 0);
            }
        }
        if (!fits) {
            Vyk::outWarning("ShapeFile: record %d with %d parts and %d points does not fit its length %d\n",
                            number, np, nq, length);
            if (!skipRecord())
                return 0;
            continue;
        }
        numParts = np;
        numPoints = nq;
        part = 0;
        return 1;
    }
}

int ShapeFile::read(ShapeData& d) {
    d.init();
    if (!opened || mode != 0)
        return 0;
    if (part >= numParts) {
        if (!readRecord())
            return 0;
        d.record = recordNum;
        if (shapeType == 0) {
            // With both at 0 the next read() fetches a new record. A null shape still returns 1,
            // with its record number and no points.
            numParts = part = 0;
            return skipRecord();
        }
        if (shapeType == 1) {
            double x, y;
            numParts = part = 0;
            if (!little.readDouble(file, x) || !little.readDouble(file, y))
                return 0;
            d.range.set(static_cast<float>(y), static_cast<float>(y), static_cast<float>(x),
                        static_cast<float>(x));
            d.points.add(static_cast<float>(y), static_cast<float>(x));
            return skipRecord();
        }
    }
    d.record = recordNum;
    // box holds x min, y min, x max, y max, while the range takes the latitudes first. It is the
    // box of the whole record, so every part of it gets the same range.
    d.range.set(static_cast<float>(box[1]), static_cast<float>(box[3]), static_cast<float>(box[0]),
                static_cast<float>(box[2]));
    int first = parts[part];
    // The last part runs to numPoints. No seek is needed before the points, since each part starts
    // where the one before it ended.
    int last = part + 1 < numParts ? parts[part + 1] : numPoints;
    d.points.expand(last - first);
    for (int i = first; i < last; ++i) {
        double x, y;
        if (!little.readDouble(file, x) || !little.readDouble(file, y))
            return 0;
        d.points.add(static_cast<float>(y), static_cast<float>(x));
    }
    ++part;
    // After the last part: past the Z and M data (or anything else the record holds).
    if (part >= numParts && !skipRecord())
        return 0;
    return 1;
}

int ShapeFile::write(ShapeData& d) {
    if (!opened || mode != 1)
        return 0;
    int n = d.points.num;
    big.writeInt4(file, d.record);
    // Content length in 16-bit words. For n = 3 it is 48, or 96 bytes: 4 for the type, 32 for the
    // box, 12 for the two counts and the part start, 48 for the points.
    big.writeInt4(file, 8 * n + 24);
    little.writeInt4(file, POLYLINE);
    // A minlon of MISS, or both longitudes 0, counts as no box; the range is then taken from the
    // points and also stored in the caller's d.
    if (d.range.minlon == static_cast<float>(Const::MISS) || (d.range.minlon == 0 && d.range.maxlon == 0))
        d.range = d.points.getRange();
    writeDouble(file, little, d.range.minlon);
    writeDouble(file, little, d.range.minlat);
    writeDouble(file, little, d.range.maxlon);
    writeDouble(file, little, d.range.maxlat);
    little.writeInt4(file, 1);
    little.writeInt4(file, n);
    little.writeInt4(file, 0);
    int ok = 1;
    for (int i = 0; i < n; ++i) {
        ok &= writeDouble(file, little, d.points.lon[i]);
        ok &= writeDouble(file, little, d.points.lat[i]);
    }
    return ok;
}

int ShapeFile::close() {
    if (!opened)
        return 0;
    if (mode == 1) {
        // The position is the file size only while it still stands after the last record, so it is
        // taken before the seek. Byte 24 holds the length in 16-bit words: the header and one
        // 3-point record make 100 + 8 + 96 = 204 bytes, written as 102.
        long long size = file.tell();
        file.seek(24, SEEK_SET);
        big.writeInt4(file, static_cast<int>(size / 2));
    }
    file.close();
    opened = false;
    return 1;
}

} // namespace VYK
