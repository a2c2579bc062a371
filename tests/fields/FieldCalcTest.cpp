/*
 * Exercises unit conversion, variable labelling and domain comparison in FieldCalc on small grids
 * built in memory. Two helpers supply the starting state, and each test calls FieldCalc and then
 * reads the result back through the grid's getters or the returned flag. Steps within a test build
 * on each other, since the same grid is changed by successive calls.
 */
#include "fields/FieldCalc.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Grid.h"

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Domain;
using VYK::DomainVal;
using VYK::FieldCalc;
using VYK::Grid;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

class FieldCalcTest : public vyktest::InstalledData {};

Grid celsius() {
    Grid g(2, 1);
    // Point (1, 0) is left unset, so the conversion test can check that a missing value is not
    // shifted.
    g.setValue(0, 0, 20);
    g.setVar("temp");
    g.setUnits("C");
    g.setInfo("850 mb Temperature [C]");
    return g;
}

DomainVal latLon(int nx) {
    DomainVal v;
    v.proj = 2;
    v.clat = 40;
    v.clon = -100;
    v.dx = v.dy = 1;
    v.nx = nx;
    v.ny = 5;
    return v;
}

} // namespace

TEST_F(FieldCalcTest, UnitConversion) {
    Grid g = celsius();
    EXPECT_EQ(FieldCalc::units(g, "K"), 1);
    // 20 + 273.15 = 293.15.
    EXPECT_NEAR(g.getValue(0, 0), 293.15f, 1e-3);
    EXPECT_EQ(g.getValue(1, 0), FM);
    EXPECT_STREQ(g.getUnits(), "K");
    EXPECT_STREQ(g.getInfo(), "850 mb Temperature [K]");

    // Nothing to do, nothing asked, or nothing possible: the grid stays as it was.
    for (char const* units : {"K", "", static_cast<char const*>(nullptr), "m"}) {
        // The grid is already in K here, so "K" is the nothing-to-do case and "m" the impossible
        // one.
        EXPECT_EQ(FieldCalc::units(g, units), 0) << (units ? units : "null");
        EXPECT_NEAR(g.getValue(0, 0), 293.15f, 1e-3);
        EXPECT_STREQ(g.getUnits(), "K");
    }
    Grid empty;
    empty.setUnits("C");
    // With no values to convert, the call still succeeds and changes the label.
    EXPECT_EQ(FieldCalc::units(empty, "K"), 1);
    EXPECT_STREQ(empty.getUnits(), "K");
}

TEST_F(FieldCalcTest, VariableAndLabel) {
    Grid g = celsius();
    EXPECT_TRUE(FieldCalc::checkVar(g, "temp"));
    EXPECT_FALSE(FieldCalc::checkVar(g, "Temp"));
    EXPECT_FALSE(FieldCalc::checkVar(g, "Temperature"));
    EXPECT_FALSE(FieldCalc::checkVar(g, nullptr));

    // Set before setInfo, whose label must contain the level.
    g.setLevel("500mb");
    EXPECT_EQ(FieldCalc::setInfo(g, "hght", "m"), 1);
    EXPECT_STREQ(g.getVar().abbr, "hght");
    EXPECT_EQ(g.getVar().ind, 7);
    EXPECT_STREQ(g.getUnits(), "m");
    EXPECT_NE(std::string(g.getInfo()).find("500"), std::string::npos);
    FieldCalc::setInfo(g, "mystery", "kg");
    EXPECT_STREQ(g.getVar().abbr, "mystery");
    // An unknown name must also replace the index 7 left by "hght".
    EXPECT_EQ(g.getVar().ind, Const::MISS);
}

TEST_F(FieldCalcTest, DomainTests) {
    Grid a, b, c;
    DomainVal va = latLon(10), vb = latLon(10), vc = latLon(12);
    a.setDomain(va);
    b.setDomain(vb);
    c.setDomain(vc);
    EXPECT_TRUE(FieldCalc::isDomainEqual(a, b));
    EXPECT_FALSE(FieldCalc::isDomainEqual(a, c));
    // Grid size (nx 10 against 12) counts for domain equality but not for projection equality.
    EXPECT_TRUE(FieldCalc::isProjEqual(a, c));
    Domain d(vc);
    EXPECT_TRUE(FieldCalc::isDomainEqual(c, d));
    EXPECT_TRUE(FieldCalc::isProjEqual(a, d));
    vc.proj = 3;
    Domain m(vc);
    EXPECT_FALSE(FieldCalc::isProjEqual(a, m));
}
