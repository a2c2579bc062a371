/*
 * Checks how a text of optional sign, name and hours becomes a name, a clock flag and an offset in
 * seconds, and what init and print make of it.
 */
#include "core/Timezone.h"
#include "core/Const.h"

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Timezone;

TEST(Timezone, ZoneTexts) {
    // A leading - gives clock -1, + gives 1 and no sign 0. Hours are multiplied by 3600, so 5.5
    // gives 19800. A name alone is valid and has offset 0.
    struct Case {
        char const* text;
        int valid;
        char const* name;
        int clock;
        int offset;
    } cases[] = {
        {"-CST:-6", 1, "CST", -1, -21600}, {"CST:-6", 1, "CST", 0, -21600},
        {"+EST:-5", 1, "EST", 1, -18000},  {"IST:5.5", 1, "IST", 0, 19800},
        {"AKST:-9", 1, "AKST", 0, -32400}, {"LONGNAME:3", 1, "LONG", 0, 0},
        {"CST", 1, "CST", 0, 0},           {"UTC:0", 1, "UTC", 0, 0},
        {"CST:99", 1, "CST", 0, 0},        {"", 0, "", 0, Const::MISS},
        {nullptr, 0, "", 0, Const::MISS},
    };
    for (auto const& c : cases) {
        Timezone z;
        EXPECT_EQ(z.set(c.text), c.valid) << (c.text ? c.text : "null");
        EXPECT_STREQ(z.getName(), c.name) << (c.text ? c.text : "null");
        EXPECT_EQ(z.getPM(), c.clock) << (c.text ? c.text : "null");
        EXPECT_EQ(z.getOffset(), c.offset) << (c.text ? c.text : "null");
        // Being set hangs on the offset alone, so an offset of 0 counts as set.
        EXPECT_EQ(z.isSet(), c.offset != Const::MISS);
    }
    Timezone unset;
    EXPECT_FALSE(unset.isSet());
    Timezone z("-CST:-6");
    z.init();
    EXPECT_FALSE(z.isSet());
    EXPECT_STREQ(z.getName(), "");
}

TEST(Timezone, Print) {
    testing::internal::CaptureStdout();
    Timezone("-CST:-6").print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "CST -1 -21600\n");
}
