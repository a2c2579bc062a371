/*
 * Checks the growable integer and float arrays and the value range by what their calls return.
 * Negative indices count from the end, reads outside the data give a fill value (0 for integers,
 * the missing value for floats), and writes past the end enlarge the array. Float lists are parsed
 * from a table of texts with the expected values. Each test builds its own objects, so their order
 * is free.
 */
#include "core/Const.h"
#include "core/FloatArray.h"
#include "core/IntArray.h"
#include "core/Range.h"

#include <gtest/gtest.h>
#include <vector>

using VYK::Const;
using VYK::FloatArray;
using VYK::IntArray;
using VYK::Range;

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

std::vector<float> values(FloatArray const& a) {
    std::vector<float> v;
    for (int i = 0; i < a.getNum(); i++)
        v.push_back(a.get(i));
    return v;
}

} // namespace

TEST(IntArray, IndexRulesGrowthAndGaps) {
    IntArray a;
    EXPECT_EQ(a.getMax(), 25);
    for (int v : {4, 5, 6})
        a.add(v);
    EXPECT_EQ(a.get(-1), 6);
    EXPECT_EQ(a.get(-3), 4);
    EXPECT_EQ(a.get(-4), 0);
    EXPECT_EQ(a.get(3), 0);
    int v = 7;
    // This form tells a miss from a stored 0, which the plain get cannot.
    EXPECT_FALSE(a.get(10, v));
    EXPECT_TRUE(a.get(1, v));
    EXPECT_EQ(v, 5);

    // Setting beyond the capacity grows to i+10 slots; the gap reads as 0, not old data.
    IntArray b(2);
    // The nines leave old data in slots 0 and 1, which init() drops from the count but which the
    // later gap covers.
    b.add(9);
    b.add(9);
    b.init();
    EXPECT_EQ(b.set(30, 1), 1);
    EXPECT_EQ(b.getMax(), 40);
    EXPECT_EQ(b.getNum(), 31);
    EXPECT_EQ(b.get(0), 0);
    EXPECT_EQ(b.get(1), 0);
    EXPECT_EQ(b.set(-1, 1), 0);

    // Full arrays grow by 10.
    IntArray c(1);
    c.add(1);
    c.add(2);
    EXPECT_EQ(c.getMax(), 11);
    EXPECT_EQ(c.expand(5), 0) << "a smaller capacity is refused";
    EXPECT_EQ(c.expand(50), 1);
    EXPECT_EQ(c.get(1), 2);
    EXPECT_EQ(c.offset(1, 3), 1);
    EXPECT_EQ(c.get(1), 5);
    EXPECT_EQ(c.offset(2, 3), 0);
}

TEST(IntArray, SumAndProduct) {
    IntArray a;
    EXPECT_EQ(a.sum(), 0);
    EXPECT_EQ(a.product(), 1);
    for (int v : {2, -3, 4})
        a.add(v);
    EXPECT_EQ(a.sum(), 3);
    EXPECT_EQ(a.product(), -24);
    // Values near the limits must not overflow into undefined behaviour.
    IntArray big;
    big.add(2147483647);
    big.add(2147483647);
    EXPECT_EQ(big.sum(), 4294967294LL);
    IntArray offs;
    offs.add(2147483647);
    offs.offset(0, 1);
    // The sum wraps to the lowest int, written as a difference because 2147483648 does not fit an
    // int.
    EXPECT_EQ(offs.get(0), -2147483647 - 1);
}

TEST(FloatArray, ListsWithRanges) {
    // A range includes both ends, and a leading minus belongs to its number: "-10--8/1" runs from
    // -10 to -8. A step of zero or less yields the start alone; an unreadable or empty item still
    // takes a slot.
    struct Case {
        char const* list;
        std::vector<float> expect;
    } cases[] = {
        {"1-2/0.5,7", {1, 1.5f, 2, 7}},
        {"0-1/0.25", {0, 0.25f, 0.5f, 0.75f, 1}},
        {"-10--8/1", {-10, -9, -8}},
        {"3-1/1", {}},
        {"5-9/0", {5}},
        {"5-9/-1", {5}},
        {"2.5,x,,1e-3", {2.5f, MISSF, MISSF, 0.001f}},
        {"-4", {-4}},
    };
    for (auto const& c : cases) {
        FloatArray a(c.list);
        // Exact comparison works here because steps such as 0.5 and 0.25 have exact binary forms.
        EXPECT_EQ(values(a), c.expect) << c.list;
    }
    // Ten steps of 0.1 accumulate float error; the end value must still be there.
    FloatArray tenths("0-1/0.1");
    EXPECT_EQ(tenths.getNum(), 11);
    EXPECT_NEAR(tenths.get(-1), 1.0f, 1e-5);

    // Taken literally this asks for 1e12 steps.
    FloatArray huge("0-1e9/1e-3");
    EXPECT_LE(huge.getNum(), 100000) << "a range item cannot make an unbounded array";

    FloatArray a;
    a.add(1);
    a.set("");
    EXPECT_EQ(a.getNum(), 0);
    EXPECT_EQ(a.get(0), MISSF);
    EXPECT_EQ(a.get(-1), MISSF);
}

TEST(FloatArray, GapsReadAsMissing) {
    FloatArray a(4);
    a.set(5, 2.0f);
    EXPECT_EQ(a.getNum(), 6);
    EXPECT_EQ(a.get(0), MISSF);
    EXPECT_EQ(a.get(5), 2.0f);
    EXPECT_EQ(a.get(-1), 2.0f);
}

TEST(Range, UnsetAndSpan) {
    Range r;
    EXPECT_EQ(r.min, MISSF);
    EXPECT_EQ(r.max, MISSF);
    EXPECT_EQ(r.getRange(), MISSF);
    r.set(2, 10);
    EXPECT_FLOAT_EQ(r.getRange(), 8);
    // One missing end makes the span missing, not a difference computed with the missing value.
    r.max = MISSF;
    EXPECT_EQ(r.getRange(), MISSF);
    Range s(-5, 5);
    EXPECT_FLOAT_EQ(s.getRange(), 10);
    s.init();
    EXPECT_EQ(s.min, MISSF);
}
