#ifndef VYK_RADAR_RADMASK_H
#define VYK_RADAR_RADMASK_H

#include "core/Date.h"
#include "fields/Grid.h"
#include "geo/Domain.h"

namespace VYK {

class DomainVal;
class EarthPoint;
class Filename;

// Where radar echoes fall as winter precipitation, from six model fields of one run read from a
// GRIB file and remapped onto the mask's domain: 0 none, 1 a layer at or above freezing aloft
// over a freezing surface, 2 a cold column.
class RadMask {
public:
    enum Field { TS, RS, T0, T60, T150, R150, NUM_FIELDS };
    static constexpr int MODEL_SIZE = 20;

    RadMask();

    int init();
    int setModel(char const* model);
    int setDomain(DomainVal& d);
    int setDomain(Domain& d);
    int getDate(Date& d) const;

    int getGrids(Filename& name);
    int getGrids(Date& d);
    int getGrids(char const* name);
    int getGrids();

    static int getWinterFlag(float ts, float t60, float t150);
    int getWinterFlag(EarthPoint& e);
    int getWinterFlag(int i, int j);
    int getWinter(Grid& mask);
    int getSiteFilter(EarthPoint& e);
    int print();

    // The forecast hour of the fields read from a run `offset` whole hours old: the set hour, or
    // the offset itself when it is 0, 2 or 3, else 1.
    static int chooseForecastHour(int fhour, int offset);

    int fhour; // MISS: chosen from the age of the run
    int hour;
    bool hdrFiles;

private:
    char model[MODEL_SIZE];
    Date date;
    Domain domain;
    Grid grid[NUM_FIELDS];
};

} // namespace VYK

#endif
