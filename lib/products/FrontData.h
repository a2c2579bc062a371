#ifndef VYK_PRODUCTS_FRONTDATA_H
#define VYK_PRODUCTS_FRONTDATA_H

#include "core/Date.h"
#include "geo/EarthPoint.h"
#include "geo/EarthPoints.h"

namespace VYK {

// One item of a front bulletin: a high or low with its central pressure, or a front or trough
// with its positions in bulletin order (degrees, west negative). Type -1 is an item that carries
// nothing (the end of a list, a record of another keyword, the end of a bulletin).
class FrontData {
public:
    enum Type {
        NONE = -1,
        LOW = 0,
        HIGH = 1,
        HURRICANE = 2,
        TROP_STORM = 3,
        COLD = 4,
        WARM = 5,
        OCCLUDED = 6,
        STATIONARY = 7,
        TROF = 8,
        MISC = 9
    };

    Date date; // base time: the valid time less the forecast hours
    EarthPoints points;
    int forecastHours; // 0 for an analysis
    int type;
    float pressure; // hPa of a high or low, Const::MISS otherwise

    FrontData();
    int init();
    int addPoint(float lat, float lon);
    int getPoint(int i, EarthPoint& p) const; // 0 when i is not a point
    float getLat(int i) const;                // Const::MISS when i is not a point
    float getLon(int i) const;
    int getNum() const { return points.num; }
    // "COLD", "HIGH", ... as print() shows the kind; "UNKNOWN" for any other type.
    static char const* typeName(int type);
    int print() const;
};

} // namespace VYK

#endif
