/*
 * Reads and writes a run of outlines, each a header followed by the points it announces. open()
 * settles the form and, for reading, the file size and the name list; then readHeader() or
 * writeHeader() sets points and clears count, and the point calls advance count towards points.
 * When reading, the points of one outline must be consumed or skipped before the next header.
 * Input that fails a check goes through refuse(), which blocks further reading until rewind(),
 * init() or a new open().
 */
#include "geo/MapVykFile.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "geo/EarthPoints.h"
#include "geo/MapFileHeader.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

constexpr unsigned short CONTINUED = 65535;

// The fewest bytes a point takes: two floats, or two numbers with their blanks.
constexpr int BINARY_POINT = 8;
constexpr int TEXT_POINT = 4;

// Both comparisons are false for NaN, so a value that is not a number is refused as well.
bool latitude(float v) { return v >= -90 && v <= 90; }
// Outlines are kept in -180 to 180 or 0 to 360.
bool longitude(float v) { return v >= -360 && v <= 360; }

// Both forms' text header: count, maxlat, minlat, maxlon, minlon, attribute.
bool isTextHeader(char const* text) {
    int n, attr;
    float a, b, c, d;
    return std::sscanf(text, "%d %f %f %f %f %d", &n, &a, &b, &c, &d, &attr) == 6;
}

} // namespace

MapVykFile::MapVykFile() : swap(0) { init(); }

int MapVykFile::init() {
    close();
    count = points = 0;
    size = 0;
    damaged = false;
    mode = 0;
    form = 1;
    return 1;
}

int MapVykFile::checkType(char const* name) {
    File f;
    if (!name || !f.openPlain(name, "r"))
        return -1;
    char head[101];
    int n = f.read(reinterpret_cast<unsigned char*>(head), 100);
    if (n <= 0)
        return 0;
    head[n] = 0;
    return isTextHeader(head) ? 2 : 1;
}

int MapVykFile::open(char const* name, int m, int f) {
    close();
    if (!name)
        return 0;
    count = points = 0;
    damaged = false;
    if (m == 1) {
        form = f == 2 ? 2 : 1;
        if (!data.openPlain(name, "w"))
            return 0;
    } else if (m == 0) {
        // A form other than 1 or 2 is detected. An empty file gives 0 and one that cannot be
        // opened -1, and both end the call here.
        form = f == 1 || f == 2 ? f : checkType(name);
        if (form < 1 || !data.openPlain(name, "r"))
            return 0;
        data.seek(0, SEEK_END);
        size = data.tell();
        data.seek(0, SEEK_SET);
        // The name list: the outline file's name with its last four characters replaced.
        char list[1024];
        // "coast.map" becomes "coast.mdb"; a name shorter than four characters just gets the
        // suffix. A list that does not open is no error: the outlines then have no name.
        int len = static_cast<int>(std::strlen(name));
        int keep = len >= 4 ? len - 4 : len;
        if (keep + 5 <= static_cast<int>(sizeof list)) {
            std::memcpy(list, name, keep);
            std::memcpy(list + keep, ".mdb", 5);
            if (form == 1 && names.openPlain(list, "r"))
                names.skipLine();
        }
    } else {
        return 0;
    }
    mode = m;
    opened = true;
    return 1;
}

// Noise must not be drawn as outlines: a count the rest of the file cannot hold, a box or a
// point off the earth ends the reading with a warning.
int MapVykFile::refuse(char const* what) {
    Vyk::outWarning("MapVykFile: %s at byte %lld, the rest of the file is not read\n", what, data.tell());
    // With count equal to points readData() stops at once, and damaged stops readHeader().
    damaged = true;
    count = points = 0;
    return 0;
}

int MapVykFile::readHeader(MapFileHeader& h) {
    if (!opened || mode != 0 || damaged)
        return 0;
    h.init();
    if (form == 2) {
        int n, attr;
        float maxlat, minlat, maxlon, minlon;
        if (data.scanf("%d %f %f %f %f %d", &n, &maxlat, &minlat, &maxlon, &minlon, &attr) != 6 || n < 0)
            return 0;
        h.num = n;
        h.maxlat = maxlat;
        h.minlat = minlat;
        h.maxlon = maxlon;
        h.minlon = minlon;
        h.attr = attr;
    } else {
        unsigned short part;
        if (!swap.readUInt2(data, part))
            return 0;
        // 65535 means that another value follows and is added: 70000 points are stored as 65535
        // and 4465, exactly 65535 points as 65535 and 0. The third value is final, which gives the
        // limit MAX_POINTS.
        int n = part;
        if (part == CONTINUED) {
            if (!swap.readUInt2(data, part))
                return 0;
            n += part;
            if (part == CONTINUED) {
                if (!swap.readUInt2(data, part))
                    return 0;
                n += part;
            }
        }
        int attr;
        if (!swap.readFloat(data, h.maxlat) || !swap.readFloat(data, h.minlat) ||
            !swap.readFloat(data, h.maxlon) || !swap.readFloat(data, h.minlon) || !swap.readInt4(data, attr))
            return 0;
        h.num = n;
        h.attr = attr;
        // One line of the list is consumed per binary header, which keeps names and outlines in
        // step. The third word is the name, cut to 49 characters so that it fits with its
        // terminator.
        if (names.isOpen()) {
            char line[256], w1[64], w2[64], w3[MapFileHeader::NAME_SIZE];
            if (names.getLine(line, sizeof line) > 0 && std::sscanf(line, "%63s %63s %49s", w1, w2, w3) == 3)
                StrLib::copy(h.name, sizeof h.name, w3);
        }
    }
    // The product is formed in long long, since a text count can be large enough to overflow an
    // int. In the binary form 1000 points need 8000 bytes after the header.
    long long left = size - data.tell();
    if (static_cast<long long>(h.num) * (form == 2 ? TEXT_POINT : BINARY_POINT) > left)
        return refuse("an outline of more points than the file holds");
    if (!latitude(h.minlat) || !latitude(h.maxlat) || h.minlat > h.maxlat || !longitude(h.minlon) ||
        !longitude(h.maxlon))
        return refuse("an outline box off the earth");
    points = h.num;
    count = 0;
    return 1;
}

int MapVykFile::readData(EarthPoint& p) {
    if (!opened || mode != 0 || count >= points)
        return 0;
    float lat, lon;
    if (form == 2) {
        if (data.scanf("%f %f", &lat, &lon) != 2)
            return 0;
    } else if (!swap.readFloat(data, lat) || !swap.readFloat(data, lon)) {
        return 0;
    }
    if (!latitude(lat) || !longitude(lon))
        return refuse("a point off the earth");
    p.set(lat, lon);
    ++count;
    return 1;
}

int MapVykFile::readData(EarthPoints& p) {
    p.init();
    EarthPoint e;
    while (readData(e))
        p.add(e);
    return count == points ? 1 : 0;
}

int MapVykFile::skipData() {
    if (!opened || mode != 0)
        return 0;
    if (form == 1) {
        // Binary points have a fixed size: with 30 of 100 points read, 70 * 8 = 560 bytes are
        // passed. Text points vary in width and have to be parsed.
        data.seek(8LL * (points - count), SEEK_CUR);
        count = points;
        return 1;
    }
    EarthPoint e;
    while (readData(e)) {
    }
    count = points;
    return 1;
}

// The count goes out before the points, so the caller must know it in advance; writeData() then
// takes no more than h.num points.
int MapVykFile::writeHeader(MapFileHeader const& h) {
    if (!opened || mode != 1 || h.num < 0 || h.num > MAX_POINTS)
        return 0;
    points = h.num;
    count = 0;
    if (form == 2)
        return data.printf("%4d %9.4f %9.4f %9.4f %9.4f %5d\n", h.num, h.maxlat, h.minlat, h.maxlon, h.minlon,
                           h.attr) > 0
                   ? 1
                   : 0;
    int rest = h.num;
    int first = rest >= CONTINUED ? CONTINUED : rest;
    if (!swap.writeInt2(data, static_cast<short>(first)))
        return 0;
    if (first == CONTINUED) {
        // A full first or second value must be followed by another, even by 0, because the reader
        // expects one: 131070 points give 65535, 65535 and 0.
        rest -= CONTINUED;
        int second = rest >= CONTINUED ? CONTINUED : rest;
        swap.writeInt2(data, static_cast<short>(second));
        if (second == CONTINUED)
            swap.writeInt2(data, static_cast<short>(rest - CONTINUED));
    }
    swap.writeFloat(data, h.maxlat);
    swap.writeFloat(data, h.minlat);
    swap.writeFloat(data, h.maxlon);
    swap.writeFloat(data, h.minlon);
    swap.writeInt4(data, h.attr);
    return 1;
}

int MapVykFile::writeData(EarthPoint const& p) {
    if (!opened || mode != 1 || count >= points)
        return 0;
    if (form == 2) {
        // A blank between pairs keeps negative latitudes from running into the longitude before.
        data.printf(count % 4 ? " %8.4f %9.4f" : "%8.4f %9.4f", p.lat, p.lon);
        // Four pairs go on a line and the last line ends early: six points give lines of four and
        // two.
        if (count % 4 == 3 || count + 1 == points)
            data.printf("\n");
    } else if (!swap.writeFloat(data, p.lat) || !swap.writeFloat(data, p.lon)) {
        return 0;
    }
    ++count;
    return 1;
}

// Returns to the first outline and clears a refusal. The name list goes back too, past its first
// line, so that names and outlines match again.
int MapVykFile::rewind() {
    count = points = 0;
    damaged = false;
    if (names.isOpen()) {
        names.rewind();
        names.skipLine();
    }
    return opened ? data.rewind() : 0;
}

int MapVykFile::seek(long long offset) { return opened && data.seek(offset, SEEK_SET) == 0 ? 1 : 0; }

int MapVykFile::close() {
    if (!opened)
        return 0;
    data.close();
    if (names.isOpen())
        names.close();
    opened = false;
    return 1;
}

int MapVykFile::print() const {
    Vyk::outMessage("MapVykFile - binary: %d\n", form == 1 ? 1 : 0);
    return 1;
}

} // namespace VYK
