#include "geo/Wind.h"
#include "core/Const.h"

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Vect;
using VYK::Wind;

namespace {
constexpr float FM = static_cast<float>(Const::MISS);
}

TEST(Wind, Components) {
    Wind w;
    EXPECT_EQ(w.dir, FM);
    EXPECT_EQ(w.speed, FM);
    EXPECT_TRUE(w.setVect(0.0f, -10.0f)); // blowing toward the south: a north wind
    EXPECT_NEAR(w.dir, 0.0f, 1e-4f);
    EXPECT_NEAR(w.speed, 10.0f, 1e-5f);
    EXPECT_TRUE(w.setVect(10.0f, 0.0f));
    EXPECT_NEAR(w.dir, 270.0f, 1e-4f);
    EXPECT_FALSE(w.setVect(FM, 3.0f));
    EXPECT_EQ(w.dir, FM);
    EXPECT_EQ(w.speed, FM);

    Vect v = Wind::toVect(90.0f, 5.0f);
    EXPECT_NEAR(v.u, -5.0f, 1e-5f);
    EXPECT_NEAR(v.v, 0.0f, 1e-5f);
    Vect kept(1.0f, 2.0f);
    Wind().toVect(kept); // a missing wind leaves the vector alone
    EXPECT_EQ(kept.u, 1.0f);
    EXPECT_EQ(Wind::toVect(FM, 5.0f).u, FM);
    Wind back;
    back.set(Wind(225.0f, 12.0f).toVect());
    EXPECT_NEAR(back.dir, 225.0f, 1e-3f);
    EXPECT_NEAR(back.speed, 12.0f, 1e-4f);
}

TEST(Wind, BetweenLevels) {
    // Opposite winds: the components nearly cancel, the speed is interpolated by itself.
    Wind w = Wind::interp(Wind(270.0f, 10.0f), Wind(90.0f, 10.0f), 1000.0f, 800.0f, 900.0f);
    EXPECT_NEAR(w.dir, 270.0f, 1e-3f);
    EXPECT_NEAR(w.speed, 10.0f, 1e-4f);

    Wind a(180.0f, 10.0f), b(270.0f, 30.0f);
    Wind atA = Wind::interp(a, b, 1000.0f, 500.0f, 1000.0f);
    EXPECT_NEAR(atA.dir, 180.0f, 1e-3f);
    EXPECT_NEAR(atA.speed, 10.0f, 1e-4f);
    Wind atB = Wind::interp(a, b, 1000.0f, 500.0f, 500.0f);
    EXPECT_NEAR(atB.dir, 270.0f, 1e-3f);
    EXPECT_NEAR(atB.speed, 30.0f, 1e-4f);
    // Halfway in log pressure: 1000 * sqrt(0.5).
    Wind mid = Wind::interp(a, b, 1000.0f, 500.0f, 707.10678f);
    EXPECT_NEAR(mid.speed, 20.0f, 1e-3f);

    Wind none;
    EXPECT_EQ(Wind::interp(none, b, 1000.0f, 500.0f, 700.0f).speed, 30.0f);
    EXPECT_EQ(Wind::interp(a, none, 1000.0f, 500.0f, 700.0f).speed, 10.0f);
    EXPECT_EQ(Wind::interp(none, none, 1000.0f, 500.0f, 700.0f).dir, FM);
    EXPECT_EQ(Wind::interp(a, b, 0.0f, 500.0f, 700.0f).dir, FM);
    EXPECT_EQ(Wind::interp(a, b, 1000.0f, -5.0f, 700.0f).dir, FM);
    // No distance between the levels: the first wind rather than a division by zero.
    EXPECT_EQ(Wind::interp(a, b, 700.0f, 700.0f, 700.0f).speed, 10.0f);
}
