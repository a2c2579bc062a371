/*
 * Gives one sequence of calls over three file readers, chosen by format when the file is opened.
 * For KML and shapefiles readHeader() loads a whole outline into points and derives the header
 * from it, and readData() serves it from memory; for the own form both calls read from the file.
 * index and count track the place in the current outline. Own outlines must be read to the end or
 * passed with skipData() before the next readHeader().
 */
#include "geo/MapFile.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "geo/EarthPoint.h"
#include "geo/EarthRange.h"
#include "geo/KmlData.h"
#include "geo/MapFileHeader.h"
#include "geo/ShapeData.h"

#include <cstring>

namespace VYK {

MapFile::MapFile() { init(); }

MapFile::MapFile(char const* name) {
    init();
    open(name);
}

MapFile::MapFile(char const* name, int m, int type) {
    init();
    open(name, m, type);
}

int MapFile::init() {
    close();
    format = OWN;
    mode = 0;
    index = count = 0;
    points.init();
    return 1;
}

int MapFile::checkType(char const* name) {
    File f;
    if (!name || !f.openPlain(name, "r"))
        return -1;
    unsigned char head[5];
    int n = f.read(head, 5);
    // Anything that is neither a shapefile nor XML is the own form (text or binary).
    if (n >= 3 && head[0] == 0 && head[1] == 0 && head[2] == 0x27)
        format = SHAPE;
    else if (n >= 5 && std::memcmp(head, "<?xml", 5) == 0)
        format = KML;
    else
        format = OWN;
    return 0;
}

int MapFile::open(char const* name) { return open(name, 0, 0); }

int MapFile::open(char const* name, int m, int type) {
    init();
    if (m == 1) {
        format = OWN;
        opened = own.open(name, 1, 1) == 1;
    } else if (m == 0) {
        // Type 0 lets checkType() set format from the first bytes; a value other than 0, KML and
        // SHAPE means the own form.
        if (type == 0) {
            if (checkType(name) < 0)
                return 0;
        } else {
            format = type == KML ? KML : type == SHAPE ? SHAPE : OWN;
        }
        if (format == KML)
            opened = kml.open(name) == 1;
        else if (format == SHAPE)
            opened = shape.open(name, 0) == 1;
        else
            opened = own.open(name, 0, 0) == 1;
    }
    if (opened)
        mode = m;
    return opened ? 1 : 0;
}

int MapFile::readHeader(MapFileHeader& h) {
    h.init();
    // Cleared first, so that after a failed header readData() finds index >= count and returns 0.
    index = count = 0;
    if (!opened || mode != 0)
        return 0;
    if (format == KML) {
        KmlData d;
        if (kml.read(d) != 1)
            return 0;
        points = d.points;
        EarthRange r = points.getRange();
        h.minlat = r.minlat;
        h.maxlat = r.maxlat;
        h.minlon = r.minlon;
        h.maxlon = r.maxlon;
        StrLib::copy(h.name, sizeof h.name, d.name);
    } else if (format == SHAPE) {
        ShapeData d;
        if (shape.read(d) != 1)
            return 0;
        points = d.points;
        h.minlat = d.range.minlat;
        h.maxlat = d.range.maxlat;
        h.minlon = d.range.minlon;
        h.maxlon = d.range.maxlon;
        StrLib::copy(h.name, sizeof h.name, d.name);
    } else {
        if (own.readHeader(h) != 1)
            return 0;
        count = h.num;
        return 1;
    }
    h.num = count = points.num;
    // The loaded outline brings no attribute, so attr becomes 0 instead of staying at the MISS of
    // init().
    h.attr = 0;
    return 1;
}

int MapFile::readData(EarthPoint& p) {
    if (!opened || mode != 0 || index >= count)
        return 0;
    if (format == OWN) {
        if (!own.readData(p))
            return 0;
    } else {
        points.get(index, p);
    }
    ++index;
    return 1;
}

// Own data has to be moved past in the file; a loaded outline is passed by setting index to count,
// which also stops readData().
int MapFile::skipData() {
    if (opened && format == OWN)
        own.skipData();
    index = count;
    return 1;
}

int MapFile::writeHeader(MapFileHeader const& h) {
    if (!opened || mode != 1 || format != OWN)
        return 0;
    index = 0;
    return own.writeHeader(h);
}

int MapFile::writeData(EarthPoint const& p) {
    if (!opened || mode != 1 || format != OWN)
        return 0;
    return own.writeData(p);
}

// opened is false before the first open, so init() can call this from the constructors.
int MapFile::close() {
    if (!opened)
        return 0;
    own.close();
    kml.close();
    shape.close();
    opened = false;
    return 1;
}

} // namespace VYK
