#include "fields/Grid.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/FloatArray.h"
#include "fields/FieldCalc.h"
#include "fields/GribFile.h"
#include "geo/GridPoint.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

using VYK::Const;
using VYK::Date;
using VYK::Domain;
using VYK::DomainVal;
using VYK::FieldCalc;
using VYK::Grid;
using VYK::GridPoint;
using VYK::GridSpec;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

class GridTest : public vyktest::InstalledData {};

// 3 x 3 values v(i, j) = 10 j + i, with (2, 2) missing.
Grid sample() {
    Grid g(3, 3);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++)
            g.setValue(i, j, static_cast<float>(10 * j + i));
    g.setValue(2, 2, FM);
    return g;
}

} // namespace

TEST_F(GridTest, BilinearAtEdgesAndMissingCorners) {
    Grid g = sample();
    struct Case {
        float x, y, want;
    } cases[] = {
        {0, 0, 0},
        {0.5f, 0.5f, 5.5f},
        {1, 0.25f, 3.5f}, // inside
        {2, 0, 2},
        {2, 0.5f, 7},     // the last column alone
        {0.5f, 2, 20.5f}, // the last row alone
        {1.5f, 1.5f, FM},
        {1, 1, FM},
        {2, 1.5f, FM}, // cells touching the missing corner
        {1.5f, 2, FM},
        {2, 2, FM}, // along it
        {2.01f, 0, FM},
        {-0.01f, 0, FM},
        {0, 2.01f, FM}, // outside
        // A hair outside, as a projection gives a place on the edge: the edge's value.
        {2.0001f, 0, 2},
        {-0.0001f, 0, 0},
        {0.5f, 2.0001f, 20.5f},
    };
    for (auto const& c : cases) {
        float v = g.getValue(GridPoint(c.x, c.y));
        if (c.want == FM) {
            EXPECT_EQ(v, FM) << c.x << "," << c.y;
        } else {
            EXPECT_NEAR(v, c.want, 1e-5) << c.x << "," << c.y;
        }
    }
    Grid empty;
    EXPECT_EQ(empty.getValue(GridPoint(0, 0)), FM);
    EXPECT_EQ(empty.getValue(0, 0), FM);
    EXPECT_EQ(g.getValue(3, 0), FM);
    EXPECT_EQ(g.getValue(0, -1), FM);
}

TEST_F(GridTest, ValueGridAnswersEverywhere) {
    Grid one(1, 1);
    one.setValue(0, 0, 7.5f);
    EXPECT_TRUE(one.isValue());
    EXPECT_EQ(one.getValue(-3, 12), 7.5f);
    EXPECT_EQ(one.getValue(GridPoint(0, 0)), 7.5f);
    EXPECT_FALSE(sample().isValue());
}

TEST_F(GridTest, Statistics) {
    Grid g = sample();
    float min, max;
    EXPECT_EQ(g.getRange(min, max), 1);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 21);
    EXPECT_EQ(g.getValid(), 8);
    EXPECT_FLOAT_EQ(g.getAverage(), (0 + 1 + 2 + 10 + 11 + 12 + 20 + 21) / 8.0f);
    EXPECT_EQ(g.scale(2), 1);
    EXPECT_EQ(g.offset(1), 1);
    EXPECT_EQ(g.getValue(1, 1), 23);
    EXPECT_EQ(g.getValue(2, 2), FM); // missing stays missing

    Grid all(2, 2);
    EXPECT_EQ(all.getRange(min, max), 1);
    EXPECT_EQ(min, FM);
    EXPECT_EQ(max, FM);
    EXPECT_EQ(all.getAverage(), FM);
    Grid none;
    EXPECT_EQ(none.getRange(min, max), 0);
    EXPECT_EQ(none.getValid(), Const::MISS);
    EXPECT_EQ(none.scale(2), 0);
}

TEST_F(GridTest, UnitsRewriteTheLabel) {
    struct Case {
        char const* info;
        char const* units;
        char const* want;
    } cases[] = {
        {"Temperature", "C", "Temperature [C]"},
        {"Temperature [K]", "C", "Temperature [C]"},
        {"Temperature (K)", "C", "Temperature [C]"},
        {"Wind (kt) at 10 m", "m/s", "Wind [m/s]"},
        {"", "K", " [K]"},
    };
    for (auto const& c : cases) {
        Grid g;
        g.setInfo(c.info);
        EXPECT_EQ(g.setUnits(c.units), 1);
        EXPECT_STREQ(g.getInfo(), c.want) << c.info;
        EXPECT_STREQ(g.getUnits(), c.units);
    }
    Grid g;
    g.setInfo("Wind (kt)");
    EXPECT_EQ(g.setUnits(""), 0);
    EXPECT_EQ(g.setUnits(nullptr), 0);
    EXPECT_STREQ(g.getInfo(), "Wind (kt)");
    // A label at its full width stays within it, terminated.
    std::string longLabel(89, 'x');
    g.setInfo(longLabel.c_str());
    g.setUnits("m/s");
    EXPECT_EQ(std::string(g.getInfo()), longLabel);
    g.setInfo((std::string(80, 'x') + " (kt)").c_str());
    g.setUnits("m/s");
    EXPECT_EQ(std::string(g.getInfo()), std::string(80, 'x') + " [m/s]");
}

TEST_F(GridTest, CopiesOwnTheirArraysAndInitKeepsTheField) {
    Grid a = sample();
    a.setModel(81);
    a.setLevel("500mb");
    a.setForeTime("12hr");
    a.setVar("temp");
    Grid b(a);
    b.setValue(0, 0, 99);
    EXPECT_EQ(a.getValue(0, 0), 0);
    EXPECT_EQ(b.getModel(), 81);
    Grid c;
    c = a;
    Grid& same = c;
    c = same; // assignment to itself keeps the grid
    EXPECT_EQ(c.getValue(1, 2), 21);

    GridSpec s = a.getSpec();
    EXPECT_EQ(s.model, 81);
    EXPECT_EQ(s.levelType, 100);
    EXPECT_EQ(s.levelCode, 500);
    EXPECT_EQ(s.foreCode, 12);

    a.init();
    EXPECT_FALSE(a.isData());
    EXPECT_EQ(a.getNx(), Const::MISS);
    EXPECT_EQ(a.getLevel().toLevelCode(), 500);
    EXPECT_EQ(a.getForeTime().toCode(), 12);
}

TEST_F(GridTest, DataAllocationAndRows) {
    Grid z;
    z.setSize(0, 4);
    EXPECT_EQ(z.allocData(), 0);
    EXPECT_FALSE(z.isData());
    Grid six(3, 2);
    EXPECT_EQ(six.getValid(), 0);
    EXPECT_EQ(six.getValue(2, 1), FM);
    EXPECT_EQ(six.setValue(3, 0, 1), 0);
    EXPECT_EQ(six.setValue(0, 2, 1), 0);

    float rows[] = {1, 2, 3, 4};
    Grid g(2, 2);
    g.setData(rows, 1);
    EXPECT_EQ(g.getValue(0, 0), 3);
    EXPECT_EQ(g.getValue(1, 1), 2);
    VYK::FloatArray three("1,2,3");
    g.setData(three, 0); // an array short of values leaves the rest missing
    EXPECT_EQ(g.getValue(0, 1), 3);
    EXPECT_EQ(g.getValue(1, 1), FM);

    EXPECT_EQ(g.allocLocate(g.getDomainVal()), 1);
    VYK::Point p(5, 6);
    EXPECT_EQ(g.setLocate(1, 1, p), 1);
    EXPECT_EQ(g.getLocate(1, 1).y, 6);
    EXPECT_EQ(g.setLocate(2, 1, p), 0);

    // Positions of straight rows and columns are read like the others; moving one node then
    // keeps every other node where it was.
    VYK::DomainVal plot = g.getDomainVal();
    float const x[2] = {10, 20}, y[2] = {-1, -2};
    EXPECT_EQ(g.setLocate(plot, x, y), 1);
    EXPECT_TRUE(g.isLocateStraight());
    EXPECT_TRUE(g.isLocate(plot));
    VYK::Point row[2];
    EXPECT_EQ(g.getLocateRow(1, row), 1);
    EXPECT_EQ(row[1].x, 20);
    EXPECT_EQ(row[1].y, -2);
    EXPECT_EQ(g.getLocateRow(2, row), 0);
    EXPECT_EQ(g.setLocate(0, 1, p), 1);
    EXPECT_FALSE(g.isLocateStraight());
    EXPECT_EQ(g.getLocate(0, 1).x, 5);
    EXPECT_EQ(g.getLocate(1, 1).x, 20);
    EXPECT_EQ(g.getLocate(1, 0).y, -1);
}

// A grid read again keeps the room of its values, never the values: after init every size,
// smaller or the same, starts all missing, and room taken unfilled holds what is written.
TEST_F(GridTest, RoomKeptValuesNot) {
    Grid g(4, 3);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++)
            g.setValue(i, j, static_cast<float>(1 + i + 4 * j));
    g.init();
    EXPECT_FALSE(g.isData());
    EXPECT_EQ(g.getValid(), Const::MISS);
    EXPECT_EQ(g.getValue(1, 1), FM);
    for (int nx : {3, 4}) {
        g.setSize(nx, 3);
        ASSERT_EQ(g.allocData(), 1);
        EXPECT_EQ(g.getValid(), 0) << nx;
    }
    g.init();
    g.setSize(2, 2);
    ASSERT_EQ(g.allocDataUnfilled(), 1);
    float* v = g.getData();
    for (int k = 0; k < 4; k++)
        v[k] = static_cast<float>(-k);
    EXPECT_EQ(g.getValue(1, 1), -3);
    EXPECT_EQ(g.getValue(2, 0), FM); // outside the new size, though inside the room
    g.setSize(0, 2);
    EXPECT_EQ(g.allocDataUnfilled(), 0);
}

// Large fields hold their values in memory of their own: just under, at and over that size,
// a grid and its copy keep every value to the last one, and give it up again for a small field.
TEST_F(GridTest, LargeFieldsRoom) {
    for (auto [nx, ny] : {std::pair{1000, 524}, std::pair{1024, 512}, std::pair{1100, 1001}}) {
        Grid g(nx, ny);
        ASSERT_TRUE(g.isData());
        EXPECT_EQ(g.getValid(), 0) << nx;
        g.setValue(0, 0, 1);
        g.setValue(nx - 1, ny - 1, 2);
        Grid c;
        ASSERT_EQ(c.copy(g), 1);
        EXPECT_EQ(c.getValue(nx - 1, ny - 1), 2) << nx;
        EXPECT_EQ(c.getValid(), 2) << nx;
        g.init();
        g.setSize(nx * 2, ny);
        ASSERT_EQ(g.allocData(), 1);
        EXPECT_EQ(g.getValue(nx * 2 - 1, ny - 1), FM);
        g.init();
        g.setSize(3, 3);
        ASSERT_EQ(g.allocData(), 1);
        EXPECT_EQ(g.getValid(), 0) << nx;
    }
}

// The date of a grid is its reference time, which the initial date gives whatever the
// forecast time: every field of a GRIB file of one run has the run's time.
TEST_F(GridTest, InitialDateOfAForecast) {
    Grid g;
    Date run(2026, 12, 25, 12, 0, 0);
    g.setDate(run);
    g.setForeTime("12hr");
    Date init = g.getInitDate();
    EXPECT_EQ(init.day, 25);
    EXPECT_EQ(init.hour, 12);

    VYK::GribFile f((std::string(VYK_TEST_DATA_DIR) + "/grib/g2_t3.20_p5.0_ngm_5msgs.grib2").c_str());
    int n = 0;
    while (f.read(g) && n < 10) {
        ++n;
        Date d = g.getInitDate();
        EXPECT_EQ(d.year, 2004);
        EXPECT_EQ(d.month, 12);
        EXPECT_EQ(d.day, 8);
        EXPECT_EQ(d.hour, 12) << "forecast hour " << g.getForeHours();
    }
    EXPECT_EQ(n, 5);
}

// After setSize or a copy of another grid's values, indexes are checked against the values
// held: nothing is written or read past them, and the array is not handed out for the size.
TEST_F(GridTest, IndexesCheckedAgainstTheValuesHeld) {
    Grid small;
    small.setSize(4, 3);
    ASSERT_EQ(small.allocData(), 1);
    small.setSize(40, 30);
    EXPECT_EQ(small.setValue(39, 29, 5), 0);
    EXPECT_EQ(small.setValue(3, 2, 5), 0) << "index 83 of a 40-wide grid lies beyond 12 values";
    EXPECT_EQ(small.getValue(39, 29), Const::MISS);
    EXPECT_EQ(small.getData(), nullptr);
    EXPECT_FALSE(small.isData());
    EXPECT_EQ(small.setValue(1, 0, 7), 1);
    EXPECT_EQ(small.getValue(1, 0), 7);

    Grid big, other;
    big.setSize(10, 10);
    other.setSize(2, 2);
    ASSERT_EQ(other.allocData(), 1);
    big.copyData(other);
    EXPECT_EQ(big.setValue(9, 9, 1), 0);
    EXPECT_EQ(big.getValue(9, 9), Const::MISS);
    EXPECT_EQ(big.getData(), nullptr);
}
