#ifndef VYK_UPPERAIR_PROFDATA_H
#define VYK_UPPERAIR_PROFDATA_H

#include "geo/EarthPoint.h"

namespace VYK {

// One wind-profiler observation: the station, its place and a column of wind levels.
class ProfData {
public:
    static constexpr int MAX_LEVELS = 100;
    static constexpr int ID_SIZE = 10;

    struct Level {
        float height;  // m
        float u, v, w; // m/s
        float spreadHeight, spreadSpeed;
        int quality;
    };

    char id[ID_SIZE]; // block and station number, each "%2.2d"
    int wmo;
    EarthPoint location;
    float elevation; // m
    float sfcPressure, sfcTemperature, sfcDewpoint, sfcWindDir, sfcWindSpeed, sfcPrecip;
    Level levels[MAX_LEVELS];
    int numLevels;

    ProfData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
