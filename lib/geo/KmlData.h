#ifndef VYK_GEO_KMLDATA_H
#define VYK_GEO_KMLDATA_H

#include "geo/EarthPoints.h"

namespace VYK {

// One coordinates list of a KML placemark; type 1 when it belongs to a LineString.
class KmlData {
public:
    static constexpr int NAME_SIZE = 100;

    int type;
    char name[NAME_SIZE];
    EarthPoints points;

    KmlData();
    int init();
    int print() const;
    int printData() const;
};

} // namespace VYK

#endif
