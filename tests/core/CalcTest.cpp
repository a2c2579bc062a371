#include "core/Calc.h"
#include "core/Const.h"

#include <cmath>
#include <gtest/gtest.h>

using VYK::Calc;
using VYK::Const;
using VYK::LclData;

namespace {

constexpr float MISS = Const::MISS;

} // namespace

TEST(Calc, Winds) {
    EXPECT_FLOAT_EQ(Calc::windDir(0, -10), 0); // from the north
    EXPECT_FLOAT_EQ(Calc::windDir(-10, 0), 90);
    EXPECT_FLOAT_EQ(Calc::windDir(10, 0), 270);
    EXPECT_FLOAT_EQ(Calc::windDir(0.004f, 0.004f), 0); // calm
    EXPECT_FLOAT_EQ(Calc::windU(90, 10), -10);
    EXPECT_NEAR(Calc::windV(90, 10), 0, 1e-5);
    EXPECT_NEAR(Calc::windV(180, 10), 10, 1e-5);
    EXPECT_FLOAT_EQ(Calc::windSpd(3, 4), 5);
    // Direction and components agree both ways.
    EXPECT_NEAR(Calc::windDir(Calc::windU(225, 7), Calc::windV(225, 7)), 225, 1e-3);

    // A missing speed is as missing as a missing direction: the components must not become
    // a huge fake wind of -speed * sin(dir) with speed -9999.
    EXPECT_EQ(Calc::windU(MISS, 10), MISS);
    EXPECT_EQ(Calc::windV(MISS, 10), MISS);
    EXPECT_EQ(Calc::windU(90, MISS), MISS);
    EXPECT_EQ(Calc::windV(90, MISS), MISS);
    EXPECT_EQ(Calc::windSpd(MISS, 1), MISS);
    EXPECT_EQ(Calc::windDir(1, MISS), MISS);
}

TEST(Calc, VapourPressureAndHumidity) {
    EXPECT_NEAR(Calc::vaporPres(273.15f), 6.103, 0.001);
    EXPECT_NEAR(Calc::tempVaporPres(6.11f), 273.15, 0.01);
    EXPECT_EQ(Calc::vaporPres(50), 0);
    EXPECT_EQ(Calc::vaporPres(-1), MISS);
    EXPECT_EQ(Calc::vaporPres(MISS), MISS);
    EXPECT_EQ(Calc::tempVaporPres(0), 0);
    EXPECT_EQ(Calc::tempOnMixRat(0, 1000), 0);
    // tempOnMixRat undoes mixRatio of a dew point.
    EXPECT_NEAR(Calc::tempOnMixRat(Calc::mixRatio(283.15f, 850), 850), 283.15, 0.05);

    EXPECT_NEAR(Calc::mixRatio(10, 1000), 6.2828, 1e-3);      // 10 is a vapour pressure
    EXPECT_NEAR(Calc::mixRatio(283.15f, 1000), 7.7227, 1e-3); // a dew point
    EXPECT_NEAR(Calc::specHum(10, 1000), 6.22, 1e-4);
    EXPECT_EQ(Calc::mixRatio(MISS, 1000), MISS);
    EXPECT_EQ(Calc::mixRatio(283.15f, MISS), MISS);
    EXPECT_EQ(Calc::mixRatio(0, 1000), 0);
    EXPECT_EQ(Calc::specHum(10, 0), 0);
    // Boiling at 500 mb: no mixing ratio rather than an infinite or negative one.
    EXPECT_EQ(Calc::mixRatio(373.15f, 500), MISS);
    EXPECT_EQ(Calc::mixRatio(500, 500), MISS);

    EXPECT_NEAR(Calc::relHum(293.15f, 283.15f), 52.50, 0.01);
    EXPECT_NEAR(Calc::relHum(20, 10), 52.50, 0.01); // Celsius pair
    EXPECT_NEAR(Calc::relHum(15, 15), 100, 1e-4);
    EXPECT_EQ(Calc::relHum(MISS, 10), MISS);
    EXPECT_EQ(Calc::relHum(20, MISS), MISS);
    // 20 taken as kelvin has no saturation pressure: missing, not a division by zero.
    EXPECT_EQ(Calc::relHum(20, 283.15f), MISS);

    EXPECT_NEAR(Calc::dewTemp(293.15f, 50), 282.42, 0.01);
    EXPECT_NEAR(Calc::dewTemp(293.15f, 100), Calc::tempVaporPres(Calc::vaporPres(293.15f)), 1e-4);
    EXPECT_FLOAT_EQ(Calc::dewTemp(293.15f, 150), Calc::dewTemp(293.15f, 100)); // clamped
    EXPECT_FLOAT_EQ(Calc::dewTemp(293.15f, 0), Calc::dewTemp(293.15f, 2));
    EXPECT_EQ(Calc::dewTemp(293.15f, MISS), MISS);
    EXPECT_EQ(Calc::dewTemp(0, 50), MISS);
}

TEST(Calc, Adiabats) {
    EXPECT_NEAR(Calc::potTemp(273.15f, 500), 333.04, 0.01);
    EXPECT_NEAR(Calc::tempOnDryAd(Calc::potTemp(273.15f, 500), 500), 273.15, 1e-3);
    EXPECT_EQ(Calc::potTemp(MISS, 500), MISS);
    EXPECT_EQ(Calc::potTemp(273.15f, 0), MISS);
    EXPECT_EQ(Calc::tempOnDryAd(MISS, 500), 0);
    EXPECT_NEAR(Calc::lclTemp(300, 1000, 850), Calc::tempOnDryAd(300, 850), 1e-4);

    EXPECT_FLOAT_EQ(Calc::virtTemp(300, 0, 1000), 300);
    EXPECT_NEAR(Calc::virtTemp(300, 10, 1000), 300 * 1.00609, 1e-3); // 10 g/kg
    EXPECT_NEAR(Calc::virtTemp(300, 283.15f, 1000), 300 * (1 + 0.609 * 7.7227 / 1000), 1e-3);
    EXPECT_EQ(Calc::virtTemp(0, 10, 1000), MISS);
    EXPECT_EQ(Calc::virtTemp(300, -1, 1000), MISS);
    EXPECT_FLOAT_EQ(Calc::virtPotTemp(300, 0, 500), Calc::potTemp(300, 500));
    EXPECT_NEAR(Calc::virtPotTemp(300, 10, 500), 300 * 1.00609 * std::pow(2.0, 0.286), 1e-3);
    // At p = 0 the factor (1000/p) would be infinite.
    EXPECT_EQ(Calc::virtPotTemp(300, 10, 0), MISS);

    EXPECT_EQ(Calc::thetaeOnSatAd(0, 500), 0);
    EXPECT_EQ(Calc::tempOnSatAd(330, 2500), MISS);
    EXPECT_EQ(Calc::tempOnSatAd(0, 500), MISS);
    // The saturated adiabat search finds the temperature whose theta-e was given.
    for (float t : {250.0f, 270.0f, 290.0f, 300.0f}) {
        for (float p : {1000.0f, 700.0f, 400.0f}) {
            SCOPED_TRACE(testing::Message() << t << " K " << p << " mb");
            EXPECT_NEAR(Calc::tempOnSatAd(Calc::thetaeOnSatAd(t, p), p), t, 0.1);
        }
    }
}

TEST(Calc, CondensationLevelAndParcels) {
    LclData level;
    ASSERT_EQ(Calc::lcl(300, 290, 1000, level), 1);
    // Saturated and dry adiabat meet at the level, some 1.2 km above the surface.
    float w = Calc::mixRatio(290, 1000);
    EXPECT_NEAR(Calc::tempOnMixRat(w, level.pres), level.temp, 0.02);
    EXPECT_GT(level.pres, 860);
    EXPECT_LT(level.pres, 890);
    EXPECT_FLOAT_EQ(Calc::lclPres(300, 290, 1000), level.pres);
    EXPECT_FLOAT_EQ(Calc::lcl(300, 290, 1000).temp, level.temp);

    for (auto const& bad : {LclData(1200, 0), LclData(0, 0), LclData(MISS, 0)}) {
        LclData out(1, 1);
        EXPECT_EQ(Calc::lcl(300, 290, bad.pres, out), 0);
        EXPECT_EQ(out.pres, MISS);
        EXPECT_EQ(out.temp, MISS);
    }
    EXPECT_EQ(Calc::lcl(300, 90, 1000).pres, MISS);

    float thetae = Calc::equivPotTemp(300, 290, 1000);
    EXPECT_GT(thetae, 330);
    EXPECT_LT(thetae, 345);
    EXPECT_FLOAT_EQ(Calc::equivPotTemp(300, 0, 900), Calc::potTemp(300, 900));
    EXPECT_EQ(Calc::equivPotTemp(0, 290, 1000), MISS);
    // No condensation level (pressure above 1100 mb): missing, not a theta-e of 0 K.
    EXPECT_EQ(Calc::equivPotTemp(300, 290, 1200), MISS);

    float tw = Calc::wetBulb(300, 290, 1000);
    EXPECT_GT(tw, 290);
    EXPECT_LT(tw, 300);
    EXPECT_NEAR(Calc::wetBulb(295, 295, 1000), 295, 0.1); // saturated: wet bulb = temperature
    EXPECT_EQ(Calc::wetBulb(300, 0, 1000), 0);
    EXPECT_NEAR(Calc::wetBulbPotTemp(300, 290, 1000), tw, 0.1);
    EXPECT_GT(Calc::wetBulbPotTemp(280, 270, 800), Calc::wetBulb(280, 270, 800));
    EXPECT_NEAR(Calc::convTemp(Calc::mixRatio(290, 1000), 1000, 1000),
                Calc::tempOnMixRat(Calc::mixRatio(290, 1000), 1000), 1e-3);
}

TEST(Calc, ComfortIndices) {
    EXPECT_FLOAT_EQ(Calc::windChillTemp(250, 1.5f), 250); // calm
    EXPECT_FLOAT_EQ(Calc::windChillTemp(310, 10), 310);   // too warm
    EXPECT_LT(Calc::windChillTemp(260, 10), 260);
    EXPECT_FLOAT_EQ(Calc::windChillTemp(260, 40), Calc::windChillTemp(260, 26)); // capped
    EXPECT_EQ(Calc::windChillTemp(260, -1), MISS);
    EXPECT_FLOAT_EQ(Calc::windChillTemp2(260, 0.5f), 260);
    EXPECT_LT(Calc::windChillTemp2(260, 10), 260);
    EXPECT_LE(Calc::windChillTemp2(300, 10), 300);
    EXPECT_EQ(Calc::windChillTemp2(MISS, 10), MISS);
    EXPECT_NEAR(Calc::windChill(273.15f, 4), (20 + 10.45 - 4) * 1.1627 * 33, 1e-2);
    EXPECT_EQ(Calc::windChill(273.15f, MISS), MISS);

    // Below the 77 F threshold the simple index, in kelvin.
    double f = 68.0, rh = 52.5037;
    double simple = (f - 68) * 1.2 + 60.8 + 0.0936 * rh;
    EXPECT_NEAR(Calc::heatIndex(293.15f, 283.15f), (simple - 32) * 5 / 9 + 273.15, 1e-3);
    // Hot and humid: the full polynomial (its constant is 16.0) lies above the temperature.
    float hot = Calc::heatIndex(308.15f, 298.15f);
    EXPECT_GT(hot, 308.15);
    EXPECT_NEAR(hot, 316.17, 0.02);             // 109.4 F at 95 F and 56 %
    EXPECT_EQ(Calc::heatIndex(300, 301), MISS); // dew point above temperature
    EXPECT_EQ(Calc::heatIndex(MISS, 280), MISS);
    EXPECT_EQ(Calc::heatIndex(90, 80), MISS); // no saturation pressure to divide by

    // Degrees Fahrenheit in both branches.
    EXPECT_NEAR(Calc::humiture(293.15f, 263.15f), 68, 1e-3);
    EXPECT_NEAR(Calc::humiture(303.15f, 298.15f), 96.651, 1e-2);
    EXPECT_EQ(Calc::humiture(MISS, 280), MISS);
    EXPECT_NEAR(Calc::tempHumIndex(300, 290), 0.55 * 300 + 0.2 * 290 + 17.5, 1e-3);
    EXPECT_EQ(Calc::tempHumIndex(300, MISS), MISS);
}

TEST(Calc, StandardAtmosphere) {
    EXPECT_NEAR(Calc::stdAtmsPres(0), 1013.25, 1e-3);
    EXPECT_NEAR(Calc::presAlt(1013.25f), 0, 1e-2);
    EXPECT_NEAR(Calc::presAlt(500), 5574.4, 0.5);
    EXPECT_NEAR(Calc::stdAtmsPres(5574.4f), 500, 0.01);
    EXPECT_NEAR(Calc::presAlt(100), 16179.7, 0.5); // stratosphere branch
    EXPECT_NEAR(Calc::stdAtmsPres(16179.7f), 100, 0.01);
    EXPECT_NEAR(Calc::stdAtmsPres(11000), 226.32, 0.01); // the branches meet at 11 km
    EXPECT_EQ(Calc::stdAtmsPres(MISS), MISS);
    EXPECT_EQ(Calc::presAlt(0), MISS);
    EXPECT_EQ(Calc::presAlt(MISS), MISS);
    EXPECT_NEAR(Calc::sfcPrAlt(1013.25f, 0), 1013.25, 1e-3);
    EXPECT_NEAR(Calc::sfcPrAlt(1013.25f, 1000), 898.7, 0.1);
    EXPECT_EQ(Calc::sfcPrAlt(1013.25f, MISS), MISS);
    EXPECT_EQ(Calc::sfcPrAlt(0, 100), MISS);
}

TEST(Calc, Interpolation) {
    EXPECT_FLOAT_EQ(Calc::interpLinear(2, 1, 3, 10, 20), 15);
    EXPECT_EQ(Calc::interpLinear(2, 1, 1, 10, 20), MISS); // no interval
    EXPECT_NEAR(Calc::interpTemp(280, 260, 1000, 500, std::sqrt(500000.0f)), 270, 1e-3);
    EXPECT_FLOAT_EQ(Calc::interpTemp(280, 260, 1000, 500, 1000), 280);
    EXPECT_FLOAT_EQ(Calc::interpTemp(280, MISS, 1000, 500, 700), 280);
    EXPECT_FLOAT_EQ(Calc::interpTemp(MISS, 260, 1000, 500, 700), 260);
    EXPECT_EQ(Calc::interpTemp(MISS, MISS, 1000, 500, 700), MISS);
    EXPECT_EQ(Calc::interpTemp(280, 260, 0, 500, 700), MISS);
    EXPECT_EQ(Calc::interpTemp(280, 260, 500, 500, 700), MISS);
    EXPECT_EQ(Calc::interpTemp(280, 260, 1000, 500, 0), MISS);
}

TEST(Calc, GreatCircleAgainstHaversine) {
    struct Pair {
        char const* name;
        float lat1, lon1, lat2, lon2;
    };
    Pair const pairs[] = {
        {"New York - London", 40.64f, -73.78f, 51.47f, -0.45f},
        {"Denver - Chicago", 39.86f, -104.67f, 41.98f, -87.90f},
        {"Sydney - Santiago", -33.95f, 151.18f, -33.39f, -70.79f},
        {"Anchorage - Honolulu", 61.17f, -150.00f, 21.32f, -157.92f},
        {"Quito - Singapore", -0.13f, -78.36f, 1.36f, 103.99f},
        {"Boston - Providence", 42.36f, -71.01f, 41.72f, -71.43f},
        {"Tromso - McMurdo", 69.68f, 18.92f, -77.85f, 166.67f},
    };
    for (Pair const& c : pairs) {
        SCOPED_TRACE(c.name);
        double d = Const::DRC;
        double h =
            std::pow(std::sin((c.lat2 - c.lat1) * d / 2), 2) +
            std::cos(c.lat1 * d) * std::cos(c.lat2 * d) * std::pow(std::sin((c.lon2 - c.lon1) * d / 2), 2);
        double km = 2 * 6371.22 * std::asin(std::sqrt(h));
        // In double the sum keeps its digits: metres, and the float result's last place.
        EXPECT_NEAR(Calc::earthDist(c.lat1, c.lon1, c.lat2, c.lon2), km, std::max(0.005, km * 2e-7));
    }
    EXPECT_NEAR(Calc::earthAngle(0, 0, 0, 180), 180, 1e-3);
    EXPECT_NEAR(Calc::earthAngle(90, 0, -90, 0), 180, 1e-3);
}

// Every point of a global one-degree grid against itself and against a point 1 km north: in
// float the cosine sum rounds to just below 1 and a point lies up to 4 km from itself.
TEST(Calc, EarthDistOfNearPointsOnAGlobalGrid) {
    float worstSelf = 0, worstNear = 0;
    for (int lat = -89; lat <= 89; ++lat)
        for (int lon = -180; lon < 180; ++lon) {
            float la = static_cast<float>(lat) + 0.37f, lo = static_cast<float>(lon) + 0.61f;
            worstSelf = std::max(worstSelf, Calc::earthDist(la, lo, la, lo));
            float north = la + static_cast<float>(1 / (6371.22 * Const::DRC));
            // The float latitudes themselves are a few metres apart from the exact 1 km.
            double km = (static_cast<double>(north) - la) * Const::DRC * 6371.22;
            worstNear =
                std::max(worstNear, static_cast<float>(std::fabs(Calc::earthDist(la, lo, north, lo) - km)));
        }
    EXPECT_LT(worstSelf, 0.001);
    EXPECT_LT(worstNear, 0.005);
}

TEST(Calc, EarthAngleOfEqualPointsIsZero) {
    // Rounding pushes the cosine sum past 1 here; acos would give NaN, which passes every
    // "distance < limit" filter as false and every "!(distance > limit)" as true.
    for (float lat : {0.0f, 33.3f, 45.123f, 60.5f, 89.9f, -71.25f}) {
        for (float lon : {-179.9f, -97.4f, 0.0f, 12.34f, 151.2f}) {
            float a = Calc::earthAngle(lat, lon, lat, lon);
            EXPECT_FALSE(std::isnan(a)) << lat << "," << lon;
            EXPECT_NEAR(a, 0, 0.05) << lat << "," << lon;
            EXPECT_FALSE(std::isnan(Calc::earthAngle(lat, lon, lat + 1e-5f, lon)));
        }
    }
    EXPECT_EQ(Calc::earthAngle(MISS, 0, 10, 10), MISS);
    EXPECT_EQ(Calc::earthAngle(10, 0, MISS, 10), MISS);
    // A missing angle stays missing: not -9999 degrees turned into -1.1 million km.
    EXPECT_EQ(Calc::earthDist(MISS, 0, 10, 10), MISS);
    EXPECT_FLOAT_EQ(Calc::dist(0, 0, 3, 4), 5);
    EXPECT_EQ(Calc::dist(0, MISS, 3, 4), MISS);
}
