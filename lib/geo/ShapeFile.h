#ifndef VYK_GEO_SHAPEFILE_H
#define VYK_GEO_SHAPEFILE_H

#include "core/File.h"
#include "core/Swap.h"

#include <vector>

namespace VYK {

class ShapeData;

// The main geometry file of an ESRI shapefile set: Point, PolyLine, Polygon and their Z forms
// are read one part at a time; single-part PolyLine records are written.
class ShapeFile {
public:
    ShapeFile();
    explicit ShapeFile(char const* name, int mode = 0);
    ShapeFile(ShapeFile const&) = delete;
    ShapeFile& operator=(ShapeFile const&) = delete;
    ~ShapeFile();

    int init();
    static int checkType(char const* name);
    int open(char const* name);
    int open(char const* name, int mode);
    int read(ShapeData& d);
    int write(ShapeData& d);
    int close();
    bool isOpen() const { return opened; }

private:
    int readRecord();
    int skipRecord();

    File file;
    Swap big;
    Swap little;
    int mode;
    bool opened = false;
    long long recordEnd; // file position after the current record
    long long fileSize;
    int contentLength;
    int numParts;
    int part;
    int numPoints;
    std::vector<int> parts; // part start indices, grown to the record's part count
    int recordNum;
    int shapeType;
    double box[4];
};

} // namespace VYK

#endif
