/*
 * Checks the UpaCalc functions against values worked out independently: textbook formulas, or
 * artificial atmospheres whose answer is known in closed form. Each test builds its UpaData from
 * rows, calls the functions on it, and then tries inputs they must refuse, such as missing values,
 * too few levels or layers outside the data. Three conventions recur: MISS stands for no result,
 * some functions return a status of 1 or 0 and fill an output argument, and several rewrite the
 * coordinate passed to them. Coordinates that get rewritten are therefore named variables, and
 * their contents after a call matter.
 */
#include "upperair/UpaCalc.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "upperair/UpaData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;

struct Row {
    float p, z, t, td, dir, spd;
};

// A sounding of levels bottom to top; the first is the surface.
UpaData sounding(std::vector<Row> const& rows, bool surface = true) {
    UpaData d;
    for (Row const& r : rows)
        d.addLevel(UpaLevel(r.p, r.z, r.t, r.td, r.dir, r.spd));
    // The surface is recorded twice, as an index and as the kind of the level; an empty sounding
    // gets neither.
    if (surface && d.num > 0) {
        d.sfc = 0;
        d.levels[0].kind = UpaLevel::SURFACE;
    }
    return d;
}

VCoord pres(float p) { return VCoord(VCoord::PRESSURE, p); }
VCoord hght(float z) { return VCoord(VCoord::HEIGHT, z); }

// A plain mid-latitude summer sounding: 1000 to 100 mb, no gaps.
UpaData summer() {
    // Temperature and dew point fall at every step, and the wind veers from 180 to 270 degrees, so
    // tests can rely on a single freezing level and a steady turning.
    return sounding({{1000, 100, 25, 20, 180, 10},
                     {925, 780, 20, 17, 200, 20},
                     {850, 1500, 16, 12, 220, 25},
                     {700, 3100, 6, -2, 240, 30},
                     {500, 5800, -10, -22, 260, 40},
                     {400, 7400, -21, -35, 265, 50},
                     {300, 9400, -36, -48, 270, 60},
                     {250, 10600, -45, -57, 270, 65},
                     {200, 12000, -55, -65, 270, 60},
                     {100, 16400, -62, -80, 270, 30}});
}

// MISS is itself a finite number and passes, so this rules out NaN and infinity but does not show
// that a value was found.
bool finite(float v) { return std::isfinite(v); }

} // namespace

TEST(UpaCalc, LevelVariablesAndUnits) {
    UpaLevel l(850, 1500, 20, 10, 270, 20);
    UpaLevel noDew(850, 1500, 20, MISS, MISS, MISS);
    // A tolerance of 0 asks for the exact value. Units belong to the name and not to the value, so
    // a known name has them even where the result is MISS; an unknown name gives MISS and an empty
    // string.
    struct Case {
        char const* name;
        UpaLevel const* level;
        float expected;
        float tol;
        char const* units;
    } cases[] = {
        {"temp", &l, 20, 0, "C"},
        {"DEWD", &l, 10, 0, "C"},
        {"dewd", &noDew, MISS, 0, "C"},
        {"wspd", &noDew, MISS, 0, "knt"},
        {"theta", &l, Calc::potTemp(293.15f, 850), 1e-3f, "K"},
        {"mrat", &l, Calc::mixRatio(283.15f, 850), 1e-4f, "g/kg"},
        {"rhum", &l, Calc::relHum(293.15f, 283.15f), 1e-3f, "%"},
        {"uwnd", &l, 20 * 0.5144f, 1e-3f, "m/s"},
        {"VWNDG", &l, 0, 1e-3f, "m/s"},
        {"thetae", &noDew, MISS, 0, "K"},
        {"nosuch", &l, MISS, 0, ""},
    };
    for (Case const& c : cases) {
        // Upper and lower case names are both looked up, as DEWD and VWNDG show. A wind from 270
        // degrees blows due east, so uwnd carries the full 20 * 0.5144 = 10.3 m/s and the
        // northward part is 0.
        float v = UpaCalc::calc(*c.level, c.name);
        if (c.expected == MISS)
            EXPECT_EQ(v, MISS) << c.name;
        else
            EXPECT_NEAR(v, c.expected, c.tol) << c.name;
        EXPECT_STREQ(UpaCalc::getUnits(c.name), c.units) << c.name;
    }
}

TEST(UpaCalc, LayerBoundsTakeTheDefaultDepthOfTheirKind) {
    // Without a depth each kind has its own, uneven one: pressure goes 10 mb up and 20 down, 850
    // to 840 and 870. A given depth is applied in full both ways, 850 to 750 and 950. Upward means
    // a smaller pressure but a larger height or theta.
    struct Case {
        VCoord base;
        float depth;
        float top, bottom;
    } cases[] = {
        {pres(850), MISS, 840, 870},
        {hght(1000), MISS, 1050, 800},
        {VCoord(VCoord::THETA, 300), MISS, 305, 298},
        {pres(850), 100, 750, 950},
        {hght(1000), 500, 1500, 500},
    };
    for (Case const& c : cases) {
        EXPECT_FLOAT_EQ(UpaCalc::thickTop(c.base, c.depth).value, c.top);
        EXPECT_FLOAT_EQ(UpaCalc::thickBottom(c.base, c.depth).value, c.bottom);
    }
    VCoord out(VCoord::HEIGHT, 5);
    // On a missing base the status is 0 and the output is still overwritten, so the old height of
    // 5 cannot be taken for a bound.
    EXPECT_EQ(UpaCalc::thickTop(pres(MISS), 10, out), 0);
    EXPECT_EQ(out.kind, VCoord::PRESSURE);
    EXPECT_EQ(out.value, MISS);
}

TEST(UpaCalc, LayerMeanAndItsRefusals) {
    UpaData d = summer();
    // Temperature linear in ln p between two levels has the midpoint mean.
    UpaData lin = sounding({{1000, 0, 20, 10, 0, 0}, {500, 5500, -20, -30, 0, 0}});
    // The end temperatures 20 and -20 C average to 0.
    EXPECT_NEAR(UpaCalc::meanValue(lin, "temp", pres(1000), pres(500)), 0, 1e-3);
    EXPECT_NEAR(UpaCalc::meanValue(d, "temp", pres(850), pres(MISS)), 16, 1e-4)
        << "no top: the value at the bottom";
    // A layer of no depth has no weight to divide by, so the value at that pressure is returned.
    EXPECT_NEAR(UpaCalc::meanValue(d, "temp", pres(850), pres(850)), 16, 1e-4);
    // No closed form here: a mean must merely lie between the extremes of the layer, 25 C at the
    // bottom and -10 C at the top.
    float m = UpaCalc::meanValue(d, "temp", pres(1000), pres(500));
    EXPECT_LT(m, 25);
    EXPECT_GT(m, -10);

    UpaData high = sounding({{450, 6500, -15, -20, 0, 0}, {300, 9400, -36, -48, 0, 0}});
    EXPECT_EQ(UpaCalc::meanValue(high, "temp", pres(450), pres(300)), MISS)
        << "a sounding that starts above 500 mb";
    // No segment with two values: missing, not 0/0.
    UpaData dry =
        sounding({{1000, 100, 25, MISS, 0, 0}, {850, 1500, 16, MISS, 0, 0}, {700, 3100, 6, MISS, 0, 0}});
    EXPECT_EQ(UpaCalc::meanValue(dry, "dewp", pres(1000), pres(700)), MISS);
    EXPECT_EQ(UpaCalc::meanValue(UpaData(), "temp", pres(1000), pres(700)), MISS);
}

TEST(UpaCalc, ThicknessOfAnIsothermalLayerIsTheScaleHeight) {
    // Hydrostatic heights of a 0 C isothermal atmosphere: z = R T / g ln(p0 / p).
    double h = Const::R * 273.15 / Const::G;
    // With T = 0 C the scale height h is about 8 km, so the layer from 1000 to 500 mb is h * ln 2,
    // roughly 5.5 km thick.
    std::vector<Row> rows;
    for (float p : {1000.f, 850.f, 700.f, 500.f})
        rows.push_back({p, static_cast<float>(h * std::log(1000.0 / p)), 0, -10, MISS, MISS});
    UpaData d = sounding(rows);
    EXPECT_NEAR(UpaCalc::thickness(d, pres(1000), pres(500)), h * std::log(2.0), 0.5);
    EXPECT_NEAR(UpaCalc::lapseRate(d, pres(1000), pres(500)), 0, 1e-6);
    // 50 mb is above the last level at 500 mb, and heights are not extrapolated upward.
    EXPECT_EQ(UpaCalc::thickness(d, pres(1000), pres(50)), MISS) << "the top lies above the data";
    // Static stability of the isothermal layer: R T / p * (kappa / p) in SI units, positive.
    float s = UpaCalc::staticStability(d, pres(700));
    // An isothermal layer is stable, so the sign is known even though the value is not compared.
    EXPECT_GT(s, 0);
    EXPECT_TRUE(finite(s));
}

TEST(UpaCalc, PrecipitableWaterOfConstantSpecificHumidity) {
    // q = 622 e / p: a dew point of vapour pressure q p / 622 at every level.
    float q = 8; // g/kg
    std::vector<Row> rows;
    for (float p : {1000.f, 900.f, 800.f, 700.f, 600.f, 500.f}) {
        // At 1000 mb the vapour pressure is 8 * 1000 / 622 = 12.9 mb. Calc works in kelvins and
        // levels hold Celsius, hence the subtraction.
        float td = Calc::tempVaporPres(q * p / 622) - 273.15f;
        // The heights are missing, so the result has to come from the pressures and dew points
        // alone.
        rows.push_back({p, MISS, td + 5, td, MISS, MISS});
    }
    UpaData d = sounding(rows);
    // PW = q dp / g, in inches.
    double expected = (q / 1000.0) * (1000 - 500) * 100 / 9.8 / 25.4;
    // 0.008 * 50000 Pa / 9.8 gives 40.8 kg/m2, which is 40.8 mm of water or 1.61 inches.
    EXPECT_NEAR(UpaCalc::precipWater(d), expected, 0.01 * expected);
    EXPECT_EQ(UpaCalc::precipWater(sounding({{1000, 0, 20, 10, 0, 0}, {900, 900, 15, 8, 0, 0}})), MISS)
        << "two levels are too few";
}

TEST(UpaCalc, FreezingLevelAndWetBulbZero) {
    // Two results are not pressures: -1 means already below freezing at the surface, MISS means no
    // crossing in the data. The second row crosses halfway between 1000 and 850 mb, at 925, so the
    // interpolation is linear in pressure; a logarithmic one would give 922.
    struct Case {
        std::vector<Row> rows;
        float frz;
    } cases[] = {
        {{{1000, 0, -2, -5, 0, 0}, {850, 1300, -8, -12, 0, 0}}, -1},
        {{{1000, 0, 5, 0, 0, 0}, {850, 1300, -5, -8, 0, 0}}, 925},
        // A level without temperature between: the crossing lies between those with one.
        {{{1000, 0, 5, 0, 0, 0}, {900, 900, MISS, MISS, 0, 0}, {800, 1900, -5, -8, 0, 0}}, 900},
        {{{1000, 0, 25, 20, 0, 0}, {850, 1300, 15, 10, 0, 0}}, MISS},
    };
    for (auto const& c : cases) {
        UpaData d = sounding(c.rows);
        float f = UpaCalc::freezingLevel(d);
        if (c.frz == MISS)
            EXPECT_EQ(f, MISS);
        else
            EXPECT_NEAR(f, c.frz, 0.01);
    }
    UpaData d = summer();
    // Temperature falls from 6 C at 700 mb to -10 C at 500 mb, so it crosses zero at 700 - 200 * 6
    // / 16 = 625 mb. The wet bulb is colder than unsaturated air and gets to zero lower down, at a
    // higher pressure.
    float wb0 = UpaCalc::wetBulbZero(d), frz = UpaCalc::freezingLevel(d);
    EXPECT_GT(wb0, frz) << "the wet-bulb zero lies below the freezing level";
    EXPECT_LT(wb0, 1000);
    EXPECT_EQ(UpaCalc::wetBulbZero(sounding({{1000, 0, -1, -3, 0, 0}, {900, 800, -5, -9, 0, 0}})), -1);
}

TEST(UpaCalc, MaxTemperatureIsMissingWithoutATopTemperature) {
    UpaData d = summer();
    // The depth of 150 mb puts the top of the layer at 1000 - 150 = 850 mb, an actual level, so no
    // interpolation blurs the comparison. The result is in kelvins, about 303 K.
    float t = UpaCalc::maxTemperature(d, pres(1000), 150);
    // The 850 mb temperature (16 C) brought down the dry adiabat to 1000 mb.
    EXPECT_NEAR(t, Calc::tempOnDryAd(Calc::potTemp(289.15f, 850), 1000), 0.01);
    EXPECT_NEAR(UpaCalc::maxTemperature(d, VCoord(VCoord::SURFACE, MISS), 150), t, 0.01)
        << "the surface coordinate is the surface pressure";
    UpaData gap = sounding({{1000, 100, 25, 20, 0, 0}, {850, 1500, MISS, MISS, 0, 0}});
    EXPECT_EQ(UpaCalc::maxTemperature(gap, pres(1000), 150), MISS) << "not 0 K";
    // A missing base pressure is refused before it can be used in the adiabat.
    EXPECT_EQ(UpaCalc::maxTemperature(d, pres(MISS), 150), MISS);
}

TEST(UpaCalc, TotalsAndRelatedIndices) {
    UpaData d = sounding({{1000, 100, 25, 20, 180, 10},
                          {850, 1500, 20, 14, 200, 20},
                          {700, 3100, 8, 2, 230, 30},
                          {500, 5800, -10, -22, 260, 40}});
    // Total totals are 20 + 14 - 2 * (-10) = 54, the sum of the vertical totals 20 + 10 = 30 and
    // the cross totals 14 + 10 = 24. The K index is 30 + 14 - (8 - 2) = 38.
    EXPECT_FLOAT_EQ(UpaCalc::totalTotals(d), 54);
    EXPECT_FLOAT_EQ(UpaCalc::verticalTotals(d), 30);
    EXPECT_FLOAT_EQ(UpaCalc::crossTotals(d), 24);
    EXPECT_FLOAT_EQ(UpaCalc::kIndex(d), 38);
    // SWEAT: 12 Td850 + 20 (TT - 49) + 2 v850 + v500 + 125 (sin(60) + 0.2).
    float sweat = 12 * 14 + 20 * 5 + 2 * 20 + 40 + 125 * (std::sin(60 * Const::DRC) + 0.2);
    // The terms are 168 + 100 + 40 + 40 + 133.3 = 481.3; the angle of 60 degrees is the 500 mb
    // direction 260 less the 850 mb direction 200.
    EXPECT_NEAR(UpaCalc::sweatIndex(d), sweat, 0.01);
    EXPECT_TRUE(finite(UpaCalc::energyIndex(d)));

    // Without wind speeds and with a dry 850 mb the SWEAT index is 0, not missing.
    UpaData calm = sounding(
        {{1000, 100, 5, -2, 180, MISS}, {850, 1500, 0, -6, 200, MISS}, {500, 5800, -25, -40, 260, MISS}});
    // The dew point of -6 C and total totals of 0 - 6 + 50 = 44, below 49, would give negative
    // terms; these count as 0, and so do the missing speeds.
    EXPECT_FLOAT_EQ(UpaCalc::sweatIndex(calm), 0);
    // Level 1 is the 850 mb level. Its direction is required even though the speeds are missing.
    calm.levels[0].dir = calm.levels[1].dir = MISS;
    EXPECT_EQ(UpaCalc::sweatIndex(calm), MISS) << "no 850 mb direction";
}

TEST(UpaCalc, ParcelMeanCclAndThetaEIndex) {
    UpaData one = sounding({{900, 1000, 10, 5, 0, 0}});
    VCoord b = pres(1000);
    // The layer starts at 1000 mb, below the only level at 900, and the level's own theta and
    // mixing ratio are used all the same.
    ParcelMeanData m = UpaCalc::parcelMean(one, b, pres(500));
    EXPECT_NEAR(m.theta, Calc::potTemp(283.15f, 900), 1e-3) << "one level whatever the layer";
    EXPECT_NEAR(m.mixRat, Calc::mixRatio(278.15f, 900), 1e-3);

    UpaData d = summer();
    VCoord sfc(VCoord::SURFACE, MISS);
    // Called for its effect on sfc, which is passed by reference; the returned means are not
    // needed.
    UpaCalc::parcelMean(d, sfc, pres(900));
    EXPECT_EQ(sfc.kind, VCoord::PRESSURE) << "a surface bottom becomes a pressure";

    CclData c = UpaCalc::ccl(d, pres(1000), 0);
    EXPECT_GT(c.pres, 500);
    EXPECT_LT(c.pres, 1000);
    // At the CCL the saturation mixing ratio of the surface dew point meets the temperature.
    UpaLevel at;
    // Interpolates the environment at the computed pressure, so the two temperatures can be
    // compared independently of the search that found it.
    d.interp(VCoord::PRESSURE, c.pres, at);
    EXPECT_NEAR(Calc::tempOnMixRat(c.mixRat, c.pres) - 273.15f, at.temp, 0.2);
    EXPECT_GT(c.convTemp - 273.15f, 25) << "heating to the convective temperature";

    // A saturation line that never meets the temperature: -1 and 0.
    UpaData never =
        sounding({{1000, 0, 30, -30, 0, 0}, {900, 900, 40, -40, 0, 0}, {800, 1900, 50, -50, 0, 0}});
    CclData none;
    // The status is 0 for both failures, and pres tells them apart: -1 when the search found no
    // crossing, 0 when there was only one level to search.
    EXPECT_EQ(UpaCalc::ccl(never, pres(1000), 0, none), 0);
    EXPECT_EQ(none.pres, -1);
    EXPECT_EQ(UpaCalc::ccl(one, pres(900), 0, none), 0);
    EXPECT_EQ(none.pres, 0);

    ThetaEData te = UpaCalc::thetaEIndex(d);
    EXPECT_GT(te.index, 0);
    // The layer found has its bottom at 700 mb or lower in the air, and its top at a smaller
    // pressure. A sounding starting at 650 mb has no such bottom and gets status 0.
    EXPECT_GE(te.bottom, 700);
    EXPECT_LT(te.top, te.bottom);
    UpaData aloft = sounding({{650, 3500, 0, -5, 0, 0}, {500, 5800, -10, -22, 0, 0}});
    ThetaEData high;
    EXPECT_EQ(UpaCalc::thetaEIndex(aloft, high), 0);
    EXPECT_EQ(high.index, MISS);
    EXPECT_EQ(high.bottom, MISS);
}

TEST(UpaCalc, LiftedIndexOfAParcelOnTheEnvironmentsMoistAdiabatIsZero) {
    // A saturated environment on the moist adiabat of the surface parcel: the lifted parcel
    // has the environment's temperature at 500 mb.
    float thetae = Calc::thetaeOnSatAd(295.15f, 1000);
    std::vector<Row> rows;
    float z = 0;
    float prevP = 0, prevT = 0;
    for (float p = 1000; p >= 300; p -= 50) {
        float t = Calc::tempOnSatAd(thetae, p) - 273.15f;
        // Heights are summed layer by layer with the mean layer temperature in kelvins. The first
        // level has no layer below it, and prevP = 0 would put a zero into the logarithm.
        if (prevP > 0)
            z += Const::R / Const::G * ((prevT + t) / 2 + 273.15f) * std::log(prevP / p);
        // The dew point equals the temperature, which keeps the air saturated at every level.
        rows.push_back({p, z, t, t, MISS, MISS});
        prevP = p;
        prevT = t;
    }
    UpaData d = sounding(rows);
    VCoord base(VCoord::SURFACE, MISS);
    EXPECT_NEAR(UpaCalc::liftedIndex(d, base, 0, pres(500)), 0, 0.1);
    EXPECT_EQ(base.kind, VCoord::PRESSURE) << "the caller's surface base becomes the surface pressure";
    EXPECT_FLOAT_EQ(base.value, 1000);
    VCoord p850 = pres(850);
    // Every level lies on the same moist adiabat, so a parcel lifted from 850 mb must arrive at
    // 500 mb as warm as one from the surface.
    EXPECT_NEAR(UpaCalc::liftedIndex(d, p850, 0, pres(500)), 0, 0.1);
    // A parcel no colder than its surroundings meets no cap; the small margin covers rounding and
    // interpolation.
    EXPECT_LE(UpaCalc::capStrength(d, pres(1000), 0), 0.1);

    UpaData high = sounding({{450, 6500, -15, -20, 0, 0}, {300, 9400, -36, -48, 0, 0}});
    VCoord b = pres(450);
    EXPECT_EQ(UpaCalc::liftedIndex(high, b, 0, pres(300)), MISS);
}

TEST(UpaCalc, EnergyOfALayerSkipsMissingEnvironment) {
    UpaLevel p1(900, 1000, 12, 12, MISS, MISS), p2(800, 2000, 8, 8, MISS, MISS);
    UpaLevel e1(900, 1000, 10, 5, MISS, MISS), e2(800, 2000, 6, 0, MISS, MISS);
    // The parcel is 2 C warmer throughout and the mean environment is 8 C or 281.15 K, so the
    // energy is 9.8 * 2 / 281.15 * 1000 m, about 69.7 J/kg.
    EXPECT_NEAR(UpaCalc::energyCalc(p1, p2, e1, e2), 9.8 * 2 / 281.15 * 1000, 1e-3);
    UpaLevel noTemp = e2, noHeight = e2;
    noTemp.temp = MISS;
    noHeight.hght = MISS;
    EXPECT_EQ(UpaCalc::energyCalc(p1, p2, e1, noTemp), MISS);
    EXPECT_EQ(UpaCalc::energyCalc(p1, p2, e1, noHeight), MISS);
}

TEST(UpaCalc, MeanWindEdgeCases) {
    UpaData one = sounding({{1000, 100, 20, 10, 250, 40}});
    Wind w;
    // With one level its wind stands for the whole layer and the status is 1, although the layer
    // reaches up to 6000 m.
    EXPECT_EQ(UpaCalc::meanWind(one, hght(0), hght(6000), w), 1);
    EXPECT_FLOAT_EQ(w.dir, 250);
    EXPECT_FLOAT_EQ(w.speed, 40);
    UpaData d = summer();
    // w still holds 250/40 from the call before, so the next check also shows that a refused layer
    // clears the output.
    EXPECT_EQ(UpaCalc::meanWind(d, pres(850), pres(900), w), 0) << "a top below the bottom";
    EXPECT_EQ(w.dir, MISS);
    // A uniform wind averages to itself.
    UpaData uniform =
        sounding({{1000, 0, 20, 10, 240, 20}, {850, 1500, 10, 5, 240, 20}, {700, 3000, 0, -5, 240, 20}});
    UpaCalc::meanWind(uniform, hght(0), hght(3000), w);
    EXPECT_NEAR(w.dir, 240, 0.01);
    EXPECT_NEAR(w.speed, 20, 0.01);
    // The motion is turned 30 degrees to the right at 75 % speed: 240 becomes 270 and 20 becomes
    // 15. 340 passes north and becomes 10.
    EXPECT_NEAR(UpaCalc::stormMotion(Wind(240, 20)).dir, 270, 1e-4);
    EXPECT_NEAR(UpaCalc::stormMotion(Wind(240, 20)).speed, 15, 1e-4);
    EXPECT_NEAR(UpaCalc::stormMotion(Wind(340, 20)).dir, 10, 1e-4);
    EXPECT_EQ(UpaCalc::stormMotion(Wind()).dir, MISS);
}

TEST(UpaCalc, HelicityOfAStraightHodographWithTheStormOnItIsZero) {
    // Winds every 100 m along the line u = 5 + 10 z/3000, v = 2 u - 5 (m/s); the storm moves
    // with a wind on that line.
    std::vector<Row> rows;
    for (int k = 0; k <= 40; ++k) {
        float z = 100.0f * k;
        float u = 5 + 10 * z / 3000, v = 2 * u - 5;
        Wind w;
        // Levels hold knots while the line is given in m/s, hence the division by 0.5144; setVect
        // derives direction and speed from the components.
        w.setVect(u / 0.5144f, v / 0.5144f);
        rows.push_back({1000 - 10.0f * k, z, 20 - 0.0065f * z, 10 - 0.0065f * z, w.dir, w.speed});
    }
    UpaData d = sounding(rows);
    Wind storm;
    // The storm point u = 8, v = 2 * 8 - 5 = 11 is on the line, so storm-relative winds run
    // parallel to the shear and sweep out no area.
    storm.setVect(8 / 0.5144f, 11 / 0.5144f);
    VCoord top = hght(3000);
    HelicityData h = UpaCalc::helicity(d, hght(0), top, storm);
    EXPECT_EQ(h.status, 1);
    EXPECT_NEAR(h.total, 0, 0.05);
    EXPECT_NEAR(h.pos, 0, 0.05);
    EXPECT_FLOAT_EQ(top.value, 3010) << "the top becomes the top level's height + 10 m";

    // A wind of constant speed veering through a quarter circle with the storm at rest: the
    // helicity is twice the area swept, s^2 times the angle turned, positive.
    std::vector<Row> veer;
    // 3 degrees per 100 m make 90 degrees at 3000 m, the quarter circle.
    for (int k = 0; k <= 30; ++k) {
        float z = 100.0f * k;
        veer.push_back({1000 - 10.0f * k, z, 20, 10, 180 + 3.0f * k, 20});
    }
    UpaData v = sounding(veer);
    VCoord top2 = hght(3000);
    // Wind(0, 0) is a storm at rest, a valid motion; Wind() has a missing one and is refused
    // further down.
    HelicityData hv = UpaCalc::helicity(v, hght(0), top2, Wind(0, 0));
    float s = 20 * 0.5144f;
    // s is 10.29 m/s, so the expected value is 105.8 * pi / 2 = 166.3. Straight chords of 3
    // degrees between the levels give 166.2, well within the tolerance.
    EXPECT_NEAR(hv.total, s * s * Const::PI / 2, 0.5);
    EXPECT_GT(hv.pos, 0);
    EXPECT_NEAR(hv.turning, 90, 0.01);

    // Edge cases: a layer shallower than a step, no storm motion, one level.
    VCoord shallow = hght(50);
    HelicityData hs;
    EXPECT_EQ(UpaCalc::helicity(v, hght(0), shallow, Wind(0, 0), hs), 1);
    EXPECT_FLOAT_EQ(hs.total, 0);
    // With nothing accumulated the ratio is 0 and not 0/0.
    EXPECT_FLOAT_EQ(hs.ratio, 0);
    EXPECT_EQ(UpaCalc::helicity(v, hght(0), top2, Wind(), hs), 0);
    EXPECT_EQ(UpaCalc::helicity(sounding({{1000, 0, 20, 10, 180, 20}}), hght(0), top2, Wind(0, 0), hs), 0);
}

TEST(UpaCalc, ShearRichardsonAndEnergyHelicity) {
    std::vector<Row> veer;
    // Up to 6000 m the direction turns from 180 to 270 degrees and the speed grows from 10 to 40
    // knots, so the wind never backs.
    for (int k = 0; k <= 60; ++k)
        veer.push_back(
            {1000 - 8.0f * k, 100.0f * k, 25 - 0.0065f * 100 * k, 15, 180 + 1.5f * k, 10 + 0.5f * k});
    UpaData d = sounding(veer);
    VCoord top = hght(3000);
    ShearData sh = UpaCalc::shearLayer(d, hght(0), top);
    EXPECT_EQ(sh.status, 1);
    EXPECT_GT(sh.veer, 0);
    EXPECT_NEAR(sh.back, 0, 1e-6) << "a wind that only veers";

    BrnData b = UpaCalc::bulkRichardson(d, pres(1000), 1000);
    // The next check divides by the shear, so the test has to stop here if it is 0.
    ASSERT_GT(b.shear, 0);
    EXPECT_NEAR(b.number, 1000 / (0.5 * b.shear * b.shear), 1e-3);
    // A missing energy must not enter the quotient as if it were a number.
    EXPECT_EQ(UpaCalc::bulkRichardson(d, pres(1000), MISS).number, MISS);
    EXPECT_EQ(UpaCalc::energyHelicity(d, pres(1000), Wind(0, 0), MISS), MISS);
    EXPECT_GT(UpaCalc::energyHelicity(d, pres(1000), Wind(0, 0), 2000), 0);

    // Identical winds at every level: no shear, so neither a Richardson number nor a
    // streamwise ratio out of the rounding of their components.
    std::vector<Row> same;
    // The winds are identical but their components come from sines and cosines, and averaging can
    // leave tiny differences. Dividing an energy of 1000 by such a difference squared would give a
    // huge number instead of MISS.
    for (int k = 0; k <= 70; ++k)
        same.push_back({1000 - 8.0f * k, 100.0f * k, 25 - 0.65f * k, 15 - 0.65f * k, 240, 20});
    UpaData u = sounding(same);
    EXPECT_EQ(UpaCalc::bulkRichardson(u, pres(1000), 1000).number, MISS);
    VCoord top3 = hght(3000);
    HelicityData hu = UpaCalc::helicity(u, hght(0), top3, Wind(270, 15));
    EXPECT_NEAR(hu.total, 0, 1e-3);
    EXPECT_FLOAT_EQ(hu.ratio, 0);
}

TEST(UpaCalc, NothingNonFiniteFromDegenerateSoundings) {
    // Repeated pressures, missing heights, absurd values: every result is a number or MISS.
    std::vector<UpaData> soundings = {
        UpaData(),
        sounding({{1000, MISS, MISS, MISS, MISS, MISS}}),
        sounding({{1000, 0, 20, 10, 0, 0}, {1000, 0, 20, 10, 0, 0}, {1000, 0, 20, 10, 0, 0}}),
        sounding({{1000, 0, 200, 150, 720, 900}, {500, MISS, -150, -200, -90, -5}, {0, 1e9, 0, 0, 0, 0}}),
        sounding({{MISS, MISS, 20, 10, 90, 10},
                  {850, 1500, MISS, MISS, MISS, MISS},
                  {500, 5500, -10, MISS, 0, 0}}),
    };
    for (UpaData const& d : soundings) {
        // These are declared inside the loop because liftedIndex and helicity rewrite the
        // coordinates they are given; each sounding starts with fresh ones.
        VCoord s(VCoord::SURFACE, MISS), p = pres(1000), t3 = hght(3000);
        std::vector<float> values = {
            UpaCalc::meanValue(d, "rhum", pres(1000), pres(500)),
            UpaCalc::thickness(d, pres(1000), pres(500)),
            UpaCalc::lapseRate(d, pres(700), pres(500)),
            UpaCalc::staticStability(d, pres(850)),
            UpaCalc::precipWater(d),
            UpaCalc::freezingLevel(d),
            UpaCalc::wetBulbZero(d),
            UpaCalc::maxTemperature(d, p, 150),
            UpaCalc::capStrength(d, p, 100),
            UpaCalc::liftedIndex(d, s, 100, pres(500)),
            UpaCalc::ccl(d, p, 100).pres,
            UpaCalc::thetaEIndex(d).index,
            UpaCalc::kIndex(d),
            UpaCalc::sweatIndex(d),
            UpaCalc::energyIndex(d),
            UpaCalc::meanWind(d, hght(0), hght(6000)).speed,
            UpaCalc::helicity(d, hght(0), t3, Wind(270, 15)).total,
            UpaCalc::bulkRichardson(d, p, 1000).number,
            UpaCalc::energyHelicity(d, p, Wind(270, 15), 1000),
        };
        // The index in the message is the position in the list above, and the level count
        // identifies the sounding.
        for (size_t i = 0; i < values.size(); ++i)
            EXPECT_TRUE(finite(values[i])) << "value " << i << " of a sounding of " << d.num << " levels";
    }
}
