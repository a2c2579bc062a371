/*
 * Exercises the growing set of grids, where each slot holds a specification, a grid or both. The
 * count of entries and the number of slots are separate: adding raises the count and makes room
 * when needed, while setting by index works only within the slots there are. Lookups and value
 * queries then run over the slots, and a bad index gives an answer that means missing instead of a
 * failure.
 */
#include "fields/Grids.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/FloatArray.h"
#include "geo/EarthPoint.h"

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Domain;
using VYK::DomainVal;
using VYK::Grid;
using VYK::Grids;
using VYK::GridSpec;

namespace {

class GridsTest : public vyktest::InstalledData {};

Grid filled(float v) {
    Grid g(2, 2);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++)
            g.setValue(i, j, v);
    return g;
}

} // namespace

TEST_F(GridsTest, GrowthKeepsEntries) {
    Grids set;
    EXPECT_EQ(set.getNum(), 0);
    for (int k = 0; k < 20; k++) {
        EXPECT_EQ(set.addSpec("12hr:500mb:hght"), k);
        set.setGrid(k, filled(static_cast<float>(k)));
    }
    EXPECT_EQ(set.setSpec(20, "temp"), 0); // only 20 slots so far
    EXPECT_EQ(set.addSpec("temp"), 20);    // grows by ten
    // Index 29 is the last of the 30 slots. Setting it raises the count from 21 straight to 30,
    // passing over slots that were never filled.
    EXPECT_EQ(set.setSpec(29, "temp"), 1);
    EXPECT_EQ(set.setSpec(30, "temp"), 0);
    EXPECT_EQ(set.getNum(), 30);
    EXPECT_EQ(set.getValue(19, 1, 1), 19);
    EXPECT_EQ(set.getSpec(0).levelCode, 500);
    EXPECT_TRUE(set.isSet(19));
    // Slot 20 has a specification but no grid, and only a grid makes a slot count as set.
    EXPECT_FALSE(set.isSet(20));
    set.init();
    EXPECT_EQ(set.getNum(), 0);
    EXPECT_FALSE(set.isSet(0));
    EXPECT_EQ(set.setSpec(29, "temp"), 1); // the slots reached stay
}

TEST_F(GridsTest, IndexChecksAndAppends) {
    Grids set;
    set.add(filled(1));
    EXPECT_EQ(set.setGrid(1, filled(2)), 1); // at the count: an append
    EXPECT_EQ(set.getNum(), 2);
    EXPECT_EQ(set.setSpec(2, GridSpec("temp")), 1);
    EXPECT_EQ(set.getNum(), 3);
    EXPECT_EQ(set.setSpec(25, GridSpec("temp")), 0);
    EXPECT_EQ(set.getNum(), 3);
    // A slot that is not there answers missing, whichever form of position is asked.
    EXPECT_EQ(set.getValue(25, 0, 0), static_cast<float>(Const::MISS));
    VYK::GridPoint at(0, 0);
    EXPECT_EQ(set.getValue(-1, at), static_cast<float>(Const::MISS));
    // Here the slot exists and the position in the grid does not; the answer is the same missing
    // value.
    EXPECT_EQ(set.getValue(0, -1, 0), static_cast<float>(Const::MISS));
    EXPECT_EQ(set.getProj(25), Const::MISS);
    EXPECT_STREQ(set.getSpecUnits(-1), "");
    Grid out;
    EXPECT_EQ(set.get(25, out), 0);
    EXPECT_EQ(set.get(1, out), 1);
    EXPECT_EQ(out.getValue(0, 0), 2);

    VYK::FloatArray values;
    VYK::EarthPoint p(0, 0);
    set.getValue(p, values);
    // The slot that has only a specification still takes its place in the result, so the index of
    // a value remains the index of its slot.
    EXPECT_EQ(values.getNum(), 3);
    EXPECT_EQ(values.get(1), 2);
}

TEST_F(GridsTest, LookupBySpecification) {
    Grids set;
    GridSpec any("12hr:500mb:hght");
    EXPECT_EQ(set.equal(any), -1);
    set.addSpec("12hr:850mb:temp");
    set.addSpec("12hr:500mb:hght");
    set.addSpec("hght"); // also matches: the first match wins
    EXPECT_EQ(set.equal(any), 1);
    GridSpec hght("hght");
    EXPECT_EQ(set.equal(hght), 1);
    // Parts that one side leaves open do not prevent a match, so plain hght equals the full
    // specification in both directions.
    EXPECT_TRUE(set.equal(2, any));
    EXPECT_FALSE(set.equal(0, any));
    EXPECT_FALSE(set.equal(40, any));
    EXPECT_TRUE(set.isVarSet());
    EXPECT_TRUE(set.isVarSet(0));
    EXPECT_FALSE(set.isVarSet(5));
}

TEST_F(GridsTest, DomainForEverySlot) {
    Grids set(4);
    DomainVal v;
    v.proj = 2;
    v.clat = 40;
    v.clon = -100;
    v.dx = v.dy = 1;
    v.nx = 5;
    v.ny = 5;
    Domain d(v);
    set.setDomain(d);
    EXPECT_EQ(set.getProj(3), 2);
    set.add(filled(0)); // brings its own plain domain
    // The added grid goes into slot 0 and replaces the shared domain there; slot 1 keeps the
    // latitude/longitude one.
    EXPECT_EQ(set.getProj(0), 21);
    EXPECT_EQ(set.getProj(1), 2);
}
