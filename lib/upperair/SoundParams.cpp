/*
 * Derives the variables and indices of one sounding and prints them with their risk texts. set()
 * takes the surface level first, because the parcel calculations start from it, then fills the
 * fields through UpaCalc and interpolates whole levels where a height is wanted too. print() reads
 * only those fields, so it must follow set(). A value that could not be derived holds the missing
 * marker, and -1 in some pressures means that the level does not exist above the ground.
 */
#include "upperair/SoundParams.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/VCoord.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KELVIN = 273.15f;
constexpr float FEET_PER_M = 3.2808f;

// The comparison is exact: a missing value must be kept as the marker and never be scaled or
// shifted, or it would pass as given. feet() and fahrenheit() hand the marker on for this reason.
inline bool given(float v) { return v != MISSF; }
inline float feet(float m) { return given(m) ? m * FEET_PER_M : MISSF; }
inline float fahrenheit(float c) { return given(c) ? c * 9 / 5 + 32 : MISSF; }

// Risk texts: the first row whose bound the value passes.
struct Risk {
    // A missing bound marks the closing row, which accepts whatever reaches it.
    float bound;
    char const* text;
};
// Rows tested with value > bound; the last row takes the rest.
constexpr Risk liftedRisk[] = {{2, "None"},
                               {0, "Showers probable"},
                               {-2, "Thunderstorms probable"},
                               {-4, "Severe thunderstorms possible"},
                               {MISSF, "Severe thunderstorms probable"}};
constexpr Risk showalterRisk[] = {{3, "None"},
                                  {1, "Showers probable"},
                                  {-2, "Thunderstorms probable"},
                                  {-6, "Severe thunderstorms possible"},
                                  {MISSF, "Severe thunderstorms probable"}};
constexpr Risk energyRisk[] = {
    {0, "None"}, {-2, "Scattered severe thunderstorms"}, {MISSF, "Severe Thunderstorms probable"}};
// Rows tested with value < bound.
constexpr Risk totalsRisk[] = {{44, "None"},
                               {49, "Scattered moderate thunderstorms"},
                               {55, "Scattered heavy thunderstorms"},
                               {MISSF, "Severe Thunderstorms probable"}};
constexpr Risk kRisk[] = {{15, "None"},
                          {20, "< 20 % chance of thunderstorms"},
                          {25, "20-40 % chance of thunderstorms"},
                          {30, "40-60 % chance of thunderstorms"},
                          {35, "60-80 % chance of thunderstorms"},
                          {MISSF, "> 80 % chance of thunderstorms"}};
constexpr Risk sweatRisk[] = {
    {300, "None"}, {400, "Showers and thunderstorms possible"}, {MISSF, "Severe Thunderstorms possible"}};

// A value equal to a bound falls through to the next row: a lifted index of 0 fails 0 > 2 and 0 >
// 0, passes 0 > -2 and gives "Thunderstorms probable". The rows must therefore run from high
// bounds to low ones.
template <int N> char const* riskAbove(Risk const (&rows)[N], float v) {
    for (Risk const& r : rows)
        if (!given(r.bound) || v > r.bound)
            return r.text;
    // Reached only with a table that has no closing row, or with a value that is not a number.
    return "";
}

// The mirror of riskAbove(), with bounds rising: a K index of 20 fails 20 < 15 and 20 < 20, passes
// 20 < 25 and gives the 20-40 % text.
template <int N> char const* riskBelow(Risk const (&rows)[N], float v) {
    for (Risk const& r : rows)
        if (!given(r.bound) || v < r.bound)
            return r.text;
    return "";
}

void printLevel(char const* label, float pres, UpaLevel const& l) {
    Vyk::printf("%s%7.2f mb = %8.2f m = %8.2f ft\n", label, pres, l.hght, feet(l.hght));
}

} // namespace

SoundParams::SoundParams() { init(); }

int SoundParams::init() {
    lcl.init();
    lclLevel.init();
    frzLevel = MISSF;
    for (UpaLevel& l : frzLevels)
        l.init();
    wetBulbZero = MISSF;
    wetBulbZeroLevel.init();
    lapseRate = maxTemp = precipWater = meanRelHum = thickness = MISSF;
    thetaE.init();
    ccl.init();
    cclLevel.init();
    liftedIndex = liftedIndex300 = liftedIndex700 = capStrength = showalter = MISSF;
    totalTotals = crossTotals = verticalTotals = kIndex = sweatIndex = energyIndex = MISSF;
    return 1;
}

int SoundParams::set(UpaData const& d) {
    using P = VCoord;
    // The level interpolated at the surface pressure; its temperature and dew point are the start
    // of the lifted parcel below.
    UpaLevel ls;
    d.interp(P::PRESSURE, d.getSfcPres(), ls);
    float ps = ls.pres;
    P sfc(P::PRESSURE, ps);

    thickness = UpaCalc::thickness(d, P(P::PRESSURE, 1000), P(P::PRESSURE, 500));
    frzLevel = UpaCalc::freezingLevel(d);

    // The crossings of an earlier sounding are cleared, since this one may fill fewer entries.
    for (UpaLevel& l : frzLevels)
        l.init();
    int found = 0;
    int n = d.getNum();
    // Crossings are stored in level order and the search stops when the array is full, so further
    // ones are left out.
    for (int i = 0; i < n - 1 && found < NUM_FREEZING; ++i) {
        if (!d.validTemp(i))
            continue;
        // Levels without a temperature are stepped over, so a crossing that lies across such a gap
        // is still found.
        int j = i + 1;
        while (j < n && !d.validTemp(j))
            ++j;
        // No later level has a temperature, so no pair is left to compare.
        if (j == n)
            break;
        float ti = d.getTemp(i), tj = d.getTemp(j);
        // Zero counts as the warm side, which makes a level at exactly 0 C count once: in 1, 0, -1
        // the first pair is no crossing and the second is.
        if ((ti >= 0 && tj < 0) || (ti < 0 && tj >= 0)) {
            // Linear in pressure: 2 C at 850 mb and -3 C at 800 mb cross zero two fifths of the
            // way up, at 830 mb.
            float p = Calc::interpLinear(0, ti, tj, d.getPres(i), d.getPres(j));
            d.interp(P::PRESSURE, p, frzLevels[found++]);
        }
    }

    wetBulbZero = UpaCalc::wetBulbZero(d);
    d.interp(P::PRESSURE, wetBulbZero, wetBulbZeroLevel);
    precipWater = UpaCalc::precipWater(d);
    meanRelHum = UpaCalc::meanValue(d, "rhum", sfc, P(P::PRESSURE, 500));
    float tmax = UpaCalc::maxTemperature(d, sfc, 150);
    // The estimate comes in kelvin and is stored in Celsius.
    maxTemp = given(tmax) ? tmax - KELVIN : MISSF;

    // Calc::lcl() is given kelvin. The missing marker is passed unshifted, since adding 273.15
    // would turn it into an ordinary number.
    Calc::lcl(given(ls.temp) ? ls.temp + KELVIN : MISSF, given(ls.dewp) ? ls.dewp + KELVIN : MISSF, ls.pres,
              lcl);
    d.interp(P::PRESSURE, lcl.pres, lclLevel);

    float lapse = UpaCalc::lapseRate(d, P(P::PRESSURE, 700), P(P::PRESSURE, 500));
    // From degrees per metre to degrees per kilometre.
    lapseRate = given(lapse) ? lapse * 1000 : MISSF;
    UpaCalc::thetaEIndex(d, thetaE);
    UpaCalc::ccl(d, sfc, 100, ccl);
    d.interp(P::PRESSURE, ccl.pres, cclLevel);

    P base = sfc;
    // The three lifted indices share their base and depth and differ only in the pressure to which
    // the parcel is lifted.
    liftedIndex = UpaCalc::liftedIndex(d, base, 100, P(P::PRESSURE, 500));
    liftedIndex300 = UpaCalc::liftedIndex(d, base, 100, P(P::PRESSURE, 300));
    liftedIndex700 = UpaCalc::liftedIndex(d, base, 100, P(P::PRESSURE, 700));
    capStrength = UpaCalc::capStrength(d, sfc, 100);
    P p850(P::PRESSURE, 850);
    // The Showalter index is the same lift to 500 mb, but begun at 850 mb instead of the surface
    // and with a depth of 0.
    showalter = UpaCalc::liftedIndex(d, p850, 0, P(P::PRESSURE, 500));

    totalTotals = UpaCalc::totalTotals(d);
    verticalTotals = UpaCalc::verticalTotals(d);
    crossTotals = UpaCalc::crossTotals(d);
    kIndex = UpaCalc::kIndex(d);
    sweatIndex = UpaCalc::sweatIndex(d);
    energyIndex = UpaCalc::energyIndex(d);
    return 1;
}

// A missing value generally leaves out its line; the wet-bulb zero is the exception and prints NA.
int SoundParams::print() const {
    Vyk::printf("\nSounding variables and indices\n");
    if (given(thickness))
        Vyk::printf("1000-500 mb thick:      %7.2f m\n", thickness);
    // Only the case below freezing is told from frzLevel; the pressures printed come from the list
    // of crossings.
    if (frzLevel == -1)
        Vyk::printf("Freezing level:      Surface below freezing\n");
    for (UpaLevel const& l : frzLevels)
        if (given(l.pres))
            printLevel("Freezing level:         ", l.pres, l);
    // The -1 test must come first, because given() accepts -1 as a value.
    if (wetBulbZero == -1)
        Vyk::printf("Wetbulb zero:        Below ground\n");
    else if (given(wetBulbZero))
        printLevel("Wetbulb zero:           ", wetBulbZero, wetBulbZeroLevel);
    else
        Vyk::printf("Wetbulb zero:        NA\n");
    if (given(precipWater))
        Vyk::printf("Precipitable water:     %7.2f inches\n", precipWater);
    if (given(meanRelHum))
        Vyk::printf("Sfc-500 mean rel hum:   %7.2f %%\n", meanRelHum);
    if (given(maxTemp))
        Vyk::printf("Est. max temperature:   %7.2f C = %7.2f F\n", maxTemp, fahrenheit(maxTemp));
    // The temperature is the lifted parcel's at its condensation level, not the environment's there.
    if (given(lcl.pres) && lcl.pres > 0)
        Vyk::printf("Sfc-Lift cond lev (LCL): %6.2f mb = %8.2f m = %8.2f ft T: %7.2f C\n", lcl.pres,
                    lclLevel.hght, feet(lclLevel.hght), given(lcl.temp) ? lcl.temp - KELVIN : MISSF);
    if (given(lapseRate))
        Vyk::printf("700-500 lapse rate:      %6.2f C/km\n", lapseRate);
    if (given(thetaE.index))
        Vyk::printf("ThetaE index:            %6.2f C Layer %6.1f-%6.1f mb\n", thetaE.index, thetaE.bottom,
                    thetaE.top);
    // The > 0 keeps the -1 marker out of this branch, so that it reaches the "None" line below; a
    // missing level prints neither.
    if (given(ccl.pres) && ccl.pres > 0) {
        printLevel("Conv cond level (CCL):  ", ccl.pres, cclLevel);
        Vyk::printf("  Mean mixing ratio:    %7.2f g/kg\n", ccl.mixRat);
        float tc = given(ccl.convTemp) ? ccl.convTemp - KELVIN : MISSF;
        Vyk::printf("  Conv temperature:     %7.2f C = %7.2f F\n", tc, fahrenheit(tc));
    } else if (ccl.pres == -1) {
        Vyk::printf("Conv cond level (CCL): None\n");
    }
    if (given(capStrength))
        Vyk::printf("Cap Strength:            %6.2f C\n", capStrength);
    if (given(liftedIndex))
        Vyk::printf("Lifted Index:            %6.2f C Risk: %s\n", liftedIndex,
                    riskAbove(liftedRisk, liftedIndex));
    if (given(liftedIndex300))
        Vyk::printf("Lifted Index @300 mb:    %6.2f C\n", liftedIndex300);
    if (given(liftedIndex700))
        Vyk::printf("Lifted Index @700 mb:    %6.2f C\n", liftedIndex700);
    if (given(showalter))
        Vyk::printf("Showalter Index:         %6.2f C Risk: %s\n", showalter,
                    riskAbove(showalterRisk, showalter));
    // The vertical and cross totals are parts of this index and are printed only along with it.
    if (given(totalTotals)) {
        Vyk::printf("Total Totals Index:      %6.2f C Risk: %s\n", totalTotals,
                    riskBelow(totalsRisk, totalTotals));
        Vyk::printf("  Vertical Totals Index: %6.2f C\n", verticalTotals);
        Vyk::printf("  Cross Totals Index:    %6.2f C\n", crossTotals);
    }
    if (given(kIndex))
        Vyk::printf("K Index:                 %6.2f   Risk: %s\n", kIndex, riskBelow(kRisk, kIndex));
    if (given(sweatIndex))
        Vyk::printf("Sweat Index:             %6.2f   Risk: %s\n", sweatIndex,
                    riskBelow(sweatRisk, sweatIndex));
    if (given(energyIndex))
        Vyk::printf("Energy Index:            %6.2f   Risk: %s\n", energyIndex,
                    riskAbove(energyRisk, energyIndex));
    return 1;
}

} // namespace VYK
