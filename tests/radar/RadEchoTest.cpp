// What a mosaic makes of one gate: the near-range filter and the interpolation offset.

#include "radar/RadEcho.h"
#include "core/Const.h"
#include "radar/NidsData.h"

#include <gtest/gtest.h>

using namespace VYK;

TEST(MosaicEcho, ClearRadiusAndRamp) {
    struct {
        int radius, cut, length;
        float value, rangeKm, expected;
    } cases[] = {
        {0, Const::MISS, Const::MISS, 30, 0, 30}, // no radius: the gate at the radar stays
        {25, Const::MISS, Const::MISS, 30, 0, RadEcho::CLEARED},
        {25, Const::MISS, Const::MISS, 30, 25, RadEcho::CLEARED},
        {25, Const::MISS, Const::MISS, 30, 25.5f, 30},
        {0, 60, 100, 50, 10, RadEcho::CLEARED}, // the ramp asks 54 dBZ at 10 km
        {0, 60, 100, 50, 20, 50},
    };
    for (auto const& c : cases) {
        RadEcho e;
        e.setClearRadius(c.radius);
        e.setRamp(c.cut, c.length);
        EXPECT_FLOAT_EQ(e.filter(c.value, c.rangeKm, false), c.expected)
            << c.radius << " " << c.cut << " " << c.value << " " << c.rangeKm;
    }
}

// The class-centre offset of an interpolated mosaic moves the values only: a folded gate is
// still folded, so a blend still counts it as weak echo.
TEST(MosaicEcho, OffsetLeavesTheFlagCodes) {
    NidsData d;
    d.allocate(6);
    float const in[] = {Const::MISS, NidsData::NO_RADIAL, -100, RadEcho::FOLDED, -20, 35};
    float const out[] = {Const::MISS, NidsData::NO_RADIAL, -100, RadEcho::FOLDED, -18, 37};
    for (int k = 0; k < 6; k++)
        d.values[k] = in[k];
    d.offset(2);
    for (int k = 0; k < 6; k++)
        EXPECT_FLOAT_EQ(d.values[k], out[k]) << in[k];
    EXPECT_FLOAT_EQ(RadEcho::blend(d.values[3], d.values[3], d.values[3], d.values[3], .5f, .5f),
                    RadEcho::FOLDED);
}
