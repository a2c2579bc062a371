#ifndef VYK_SURFACE_CLIMATDATA_H
#define VYK_SURFACE_CLIMATDATA_H

namespace VYK {

// One station's month of a CLIMAT report: the monthly means and totals (section 1), the normals
// (section 2), the counts of days beyond thresholds (section 3) and the extremes (section 4).
// Units: pressures hPa, temperatures °C, precipitation mm, sunshine hours, wind speed knots.
class ClimatData {
public:
    static constexpr int ID_SIZE = 6;
    static constexpr int NUM_COUNTS = 22;
    static constexpr int NUM_EXTREMES = 6;

    char id[ID_SIZE]; // IIiii
    int month;
    int year;
    float stationPressure;
    float seaLevelPressure;
    float meanTemp;
    float tempDeviation;
    float meanMax;
    float meanMin;
    float vaporPressure;
    float precip;
    int precipQuintile;
    int precipDays;
    float sunshine;
    float sunshinePercent;
    int normalFirstYear;
    int normalLastYear;
    float normalStationPressure;
    float normalSeaLevelPressure;
    float normalMeanTemp;
    float normalDeviation;
    float normalMax;
    float normalMin;
    float normalVaporPressure;
    float normalPrecip;
    int normalPrecipDays;
    float normalSunshine;
    // Days with T above 25, 30, 35, 40; minimum below 0, maximum below 0; precipitation above 1,
    // 5, 10, 50, 100, 150 mm; the four snow classes; the three wind classes; the three visibility
    // classes.
    int dayCounts[NUM_COUNTS];
    // Highest and lowest daily mean, highest maximum, lowest minimum, highest daily
    // precipitation, highest wind speed; and the day of each.
    float extremes[NUM_EXTREMES];
    int extremeDays[NUM_EXTREMES];
    int thunderDays;
    int hailDays;

    ClimatData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
