/*
 * Checks that sleep returns the total slept since init, that zero and negative times add nothing,
 * and that elapsed covers the total.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

using VYK::Timer;

TEST(Timer, SleepsAddUpAndElapsedCoversThem) {
    Timer t;
    t.init();
    EXPECT_FLOAT_EQ(t.sleep(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(t.sleep(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(t.sleep(0.02f), 0.02f);
    EXPECT_FLOAT_EQ(t.sleep(0.03f), 0.05f);
    float e = t.elapsed();
    EXPECT_GE(e, 0.049f);
    EXPECT_LT(e, 30.0f);
    EXPECT_GE(t.elapsed(), e);

    t.init();
    EXPECT_LT(t.elapsed(), 30.0f);
    // The total starts afresh after init: 0.001, not 0.051.
    EXPECT_FLOAT_EQ(t.sleep(0.001f), 0.001f);
}
