/*
 * Checks a time window given as a base date with minutes before and after it, asked with either a
 * Date or a seconds count.
 */
#include "core/DateRange.h"
#include "core/Const.h"
#include "core/Date.h"

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Date;
using VYK::DateRange;

TEST(DateRange, WindowIncludesBothEnds) {
    Date base(2024, 1, 5, 12, 0, 0.0f);
    int64_t b = base.getSeconds();
    DateRange r(base, 30, 0);
    EXPECT_TRUE(r.valid(b - 1800));
    EXPECT_TRUE(r.valid(b));
    EXPECT_FALSE(r.valid(b + 1));
    EXPECT_FALSE(r.valid(b - 1801));
    EXPECT_TRUE(r.valid(Date(2024, 1, 5, 11, 45, 0.0f)));
    EXPECT_FALSE(r.valid(Date()));

    // Two numbers replace the minutes and keep the base: 10 back reaches 600 seconds, so 601 is
    // outside. A Date alone replaces the base and keeps the minutes.
    r.set(10, 60);
    EXPECT_TRUE(r.valid(b + 3600));
    EXPECT_FALSE(r.valid(b - 601));
    Date later(2040, 1, 5, 12, 0, 0.0f);
    r.set(later);
    EXPECT_TRUE(r.valid(later.getSeconds() + 3600));
    EXPECT_FALSE(r.valid(b));
}

TEST(DateRange, UnsetBaseAcceptsNothing) {
    DateRange r;
    // The marker is itself a number, so a window built around an unset base would otherwise accept
    // it.
    EXPECT_FALSE(r.valid(int64_t(Const::MISS)));
    EXPECT_FALSE(r.valid(int64_t(0)));
    r.set(Date(), 60, 60);
    EXPECT_FALSE(r.valid(Date(int64_t(0))));
}

TEST(DateRange, PrintsBothEnds) {
    testing::internal::CaptureStdout();
    DateRange(Date(2024, 1, 5, 12, 0, 0.0f), 30, 90).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Start: 2024/01/05 11:30:00.000\n"
                                                      "End:   2024/01/05 13:30:00.000\n");
}
