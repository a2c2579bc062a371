#ifndef VYK_RADAR_NIDSDATA_H
#define VYK_RADAR_NIDSDATA_H

#include "core/Date.h"
#include "geo/Domain.h"

#include <vector>

namespace VYK {

class EarthPoint;

// A decoded radar product: the radar and product description and a value array, polar
// (type 0: nx azimuths of ny range bins, azimuth-major) or a grid (type 1: rows of ny values),
// with the domain that maps earth positions to array indexes.
class NidsData {
public:
    static constexpr int TEXT_SIZE = 50;
    // Values written where no radial or row of the product reached.
    static constexpr float NO_RADIAL = -200;
    static constexpr float NO_ROW = -100;
    // The decoded codes (no data -100, range folded -90) and the two above lie at or below this.
    static constexpr float FLAG_CODES = -90;

    char info[TEXT_SIZE];
    char misc[TEXT_SIZE];
    int src;
    float lat;
    float lon;
    int mode;
    int code;
    int type;
    int vcp;
    int seq;
    Date date;
    Domain domain;
    int nx;
    int ny;
    std::vector<float> values;
    int size;

    NidsData();

    // Room for n values; the array is replaced only when it is smaller. 0 for n < 0.
    int allocate(int n);
    // Adds v to every value above the flag codes.
    int offset(float v);
    // Polar: i the azimuth, j the bin; grid: i the column, j the row. MISS outside.
    float getValue(int i, int j) const;
    float getValue(EarthPoint& p);
    int print() const;
};

} // namespace VYK

#endif
