/*
 * Holds one month's climate summary for a station: the means, the normals, counts of days beyond
 * thresholds, and extremes with their days. Construction runs init, which marks the numeric fields
 * as missing, and print lists the record in numbered groups. Both rely on the same fixed array
 * positions.
 */
#include "surface/ClimatData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

ClimatData::ClimatData() { init(); }

// Can also be called to clear an object before it is used again, so that no value of an earlier
// report is left in a field the next one does not set.
int ClimatData::init() {
    int const M = Const::MISS;
    // Ending the string at its first character is enough for print, which reads id as text.
    id[0] = 0;
    month = year = M;
    stationPressure = seaLevelPressure = meanTemp = tempDeviation = meanMax = meanMin = vaporPressure = M;
    precip = M;
    precipQuintile = precipDays = M;
    sunshine = sunshinePercent = M;
    normalFirstYear = normalLastYear = M;
    normalStationPressure = normalSeaLevelPressure = normalMeanTemp = normalDeviation = M;
    normalMax = normalMin = normalVaporPressure = normalPrecip = M;
    normalPrecipDays = M;
    normalSunshine = M;
    // Missing rather than 0, because 0 is a real count: no day passed the threshold.
    for (int& c : dayCounts)
        c = M;
    // An extreme and its day share an index, so both arrays are cleared in one loop.
    for (int i = 0; i < NUM_EXTREMES; i++) {
        extremes[i] = M;
        extremeDays[i] = M;
    }
    thunderDays = hailDays = M;
    return 1;
}

int ClimatData::print() const {
    // The arrays are read by position below, so code that fills them must keep the same order.
    int const* c = dayCounts;
    float const* e = extremes;
    int const* d = extremeDays;
    Vyk::print("ClimatData:\n");
    Vyk::printf("ID: %s\n", id);
    Vyk::printf("Month: %d/%d\n", year, month);
    Vyk::print("111 Group - Monthly Means\n");
    // Missing fields are not skipped: they print as the missing number, and as field widths are
    // only minimums, a wide number shifts the text after it.
    Vyk::printf("Mean Station Pr: %6.1f\n", stationPressure);
    Vyk::printf("Mean SL Pr: %6.1f\n", seaLevelPressure);
    Vyk::printf("Mean Temp: %5.1f Dev: %4.1f\n", meanTemp, tempDeviation);
    Vyk::printf("Mean Max Temp: %5.1f Mean Min Temp: %5.1f\n", meanMax, meanMin);
    Vyk::printf("Mean Vapor Pressure: %4.1f\n", vaporPressure);
    Vyk::printf("Liq Prec: %5.0f Quart: %d Num of days: %d\n", precip, precipQuintile, precipDays);
    Vyk::printf("Sunshine: %5.0f Hr %% of norm: %2.0f\n", sunshine, sunshinePercent);
    Vyk::print("222 Group - Normals\n");
    Vyk::printf("Period Years %2d-%2d\n", normalFirstYear, normalLastYear);
    Vyk::printf("Mean Station Pr: %6.1f\n", normalStationPressure);
    Vyk::printf("Mean SL Pr: %6.1f\n", normalSeaLevelPressure);
    Vyk::printf("Mean Temp: %5.1f Dev: %5.1f\n", normalMeanTemp, normalDeviation);
    Vyk::printf("Max Temp: %5.1f Min Temp: %5.1f\n", normalMax, normalMin);
    Vyk::printf("Mean Vapor Pressure: %5.1f\n", normalVaporPressure);
    Vyk::printf("Liq Prec: %5.0f Num of days: %d\n", normalPrecip, normalPrecipDays);
    Vyk::printf("Sunshine: %5.0f Hr\n", normalSunshine);
    Vyk::print("333 Group - Days exceeding value\n");
    // Positions in dayCounts: 0 to 5 temperature, 6 to 11 precipitation, 12 to 15 snow, 16 to 18
    // wind speed and 19 to 21 visibility.
    Vyk::printf("Num-T>25: %d T>30: %d\n", c[0], c[1]);
    Vyk::printf("Num-T>35: %d T>40: %d\n", c[2], c[3]);
    Vyk::printf("Num-Tmin<0: %d Tmax<0: %d\n", c[4], c[5]);
    Vyk::printf("Num-Prec>1: %d Prec>5: %d\n", c[6], c[7]);
    Vyk::printf("Num-Prec>10: %d Prec>50: %d\n", c[8], c[9]);
    Vyk::printf("Num-Prec>100: %d Prec>150: %d\n", c[10], c[11]);
    Vyk::printf("Num-Snow>0: %d Snow>1: %d\n", c[12], c[13]);
    Vyk::printf("Num-Snow>10: %d Snow>50: %d\n", c[14], c[15]);
    Vyk::printf("Num-Spd>20: %d Spd>30: %d Spd>40: %d\n", c[16], c[17], c[18]);
    Vyk::printf("Num-Vis<50: %d Vis<100: %d Vis<1000: %d\n", c[19], c[20], c[21]);
    Vyk::print("444 Group - Extremes\n");
    // Each value is printed with the day at the same index: e[2] is the highest temperature and
    // d[2] its day.
    Vyk::printf("Max Mean Temp: %5.1f Day: %d\n", e[0], d[0]);
    Vyk::printf("Min Mean Temp: %5.1f Day: %d\n", e[1], d[1]);
    Vyk::printf("Max Temp: %5.1f Day: %d\n", e[2], d[2]);
    Vyk::printf("Min Temp: %5.1f Day: %d\n", e[3], d[3]);
    Vyk::printf("Max Prec: %5.1f Day: %d\n", e[4], d[4]);
    Vyk::printf("Max Spd: %5.1f knt Day: %d\n", e[5], d[5]);
    Vyk::printf("Num days TRW: %d Num days Hail: %d\n", thunderDays, hailDays);
    return 1;
}

} // namespace VYK
