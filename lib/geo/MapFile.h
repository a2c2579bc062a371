#ifndef VYK_GEO_MAPFILE_H
#define VYK_GEO_MAPFILE_H

#include "geo/EarthPoints.h"
#include "geo/KmlFile.h"
#include "geo/MapVykFile.h"
#include "geo/ShapeFile.h"

namespace VYK {

class EarthPoint;
class MapFileHeader;

// One interface over the outline formats: the own format (binary or text), KML and the
// shapefile, detected from the file's first bytes. Only the own binary form is written.
class MapFile {
public:
    enum Format { OWN = 1, KML = 2, SHAPE = 3 };

    MapFile();
    explicit MapFile(char const* name);
    MapFile(char const* name, int mode, int type);
    MapFile(MapFile const&) = delete;
    MapFile& operator=(MapFile const&) = delete;

    int init();
    int open(char const* name);
    int open(char const* name, int mode, int type);
    // The format of the file (1 own, 2 KML, 3 shapefile) is kept; 0, or -1 when it cannot be
    // opened.
    int checkType(char const* name);
    int getFormat() const { return format; }
    int readHeader(MapFileHeader& h);
    int readData(EarthPoint& p);
    int skipData();
    int writeHeader(MapFileHeader const& h);
    int writeData(EarthPoint const& p);
    int close();
    bool isOpen() const { return opened; }

private:
    MapVykFile own;
    KmlFile kml;
    ShapeFile shape;
    EarthPoints points; // the current outline of a KML or shapefile
    int format;
    int mode;
    int index;
    int count;
    bool opened = false;
};

} // namespace VYK

#endif
