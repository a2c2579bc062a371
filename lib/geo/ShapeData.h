#ifndef VYK_GEO_SHAPEDATA_H
#define VYK_GEO_SHAPEDATA_H

#include "geo/EarthPoints.h"
#include "geo/EarthRange.h"

namespace VYK {

// One part of a shapefile record: its record number, box and points (latitude, longitude).
class ShapeData {
public:
    static constexpr int NAME_SIZE = 100;

    int record;
    char name[NAME_SIZE];
    EarthRange range;
    EarthPoints points;

    ShapeData();
    int init();
    int print() const;
    int printData() const;
};

} // namespace VYK

#endif
