/*
 * Checks arithmetic on station data sets: two sets merged by identifier, sets accumulated one
 * after another, and changes to a single set. Sums, minima and maxima carry a second field that
 * counts the valid values behind each result, and averaging and filtering depend on it. Inputs
 * mostly come from makeSet, and expectSet compares values, order and counts with a written-out
 * list.
 */
#include "fields/DataMath.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Data.h"
#include "fields/VarSpec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::Const;
using VYK::Data;
using VYK::DataMath;
using VYK::EarthPoint;

namespace {

constexpr float M = static_cast<float>(Const::MISS);

class DataMathTest : public vyktest::InstalledData {};

struct Station {
    char const* id; // null: a point without identifier
    float value;
    // Used for expected results only; makeSet does not store it, hence the zeros in the input
    // sets.
    float count;
};

Data makeSet(std::vector<Station> const& stations) {
    Data d;
    VYK::VarSpec spec;
    spec.decode("temp");
    d.setVarSpec(0, spec); // the results carry its label

    float lat = 30;
    for (Station const& s : stations) {
        // Latitudes run 30, 31, 32 by position in the list. A is at 30 in setA and at 31 in setB,
        // so pairing by place would join the wrong stations.
        EarthPoint p(lat++, -90);
        if (s.id)
            d.add(s.id, p, s.value);
        else
            d.addValue(p, s.value);
    }
    return d;
}

// Compares a result with the expected stations in order (count only for a counted result).
void expectSet(Data const& d, std::vector<Station> const& want, char const* what) {
    // Ends this function before want is indexed past its end; the calling test still goes on.
    ASSERT_EQ(d.getNum(), static_cast<int>(want.size())) << what;
    for (int i = 0; i < d.getNum(); i++) {
        Station const& w = want[i];
        EXPECT_STREQ(d.getId(i), w.id ? w.id : "") << what << " " << i;
        EXPECT_FLOAT_EQ(d.getValue(i, 0), w.value) << what << " " << d.getId(i);
        if (d.getNumFields() > 1) {
            EXPECT_FLOAT_EQ(d.getValue(i, 1), w.count) << what << " " << d.getId(i);
        }
    }
}

// A: in both; B: missing in a; C: missing in b; D: missing in both; E, F: only in b; Z a
// repeat in a, which matches b's first Z; the points without identifier match nothing.
Data setA() {
    return makeSet({{"A", 2, 0}, {"B", M, 0}, {"C", 7, 0}, {"D", M, 0}, {nullptr, 1, 0}, {"Z", 1, 0}});
}
Data setB() {
    return makeSet({{"E", 4, 0},
                    {"A", 3, 0},
                    {"F", M, 0},
                    {"B", 5, 0},
                    {"C", M, 0},
                    {"D", M, 0},
                    {nullptr, 2, 0},
                    {"Z", 9, 0}});
}

} // namespace

TEST_F(DataMathTest, TwoSetsMatchByIdentifier) {
    using Op = int (*)(Data&, Data const&, Data const&);
    // For the counted operations the expected rows hold the stations of the first set in order,
    // then those found just in the second. In the sum A gives 2 + 3 = 5 from two values, B 5 from
    // one, and D, missing on both sides, stays missing with count 0. Points without identifier are
    // listed one by one.
    struct Case {
        char const* name;
        // The functions are overloaded; this type picks the form that takes two input sets.
        Op op;
        char const* countLabel; // null: the result holds no count
        std::vector<Station> want;
    } const cases[] = {
        {"add",
         DataMath::add,
         "valid",
         {{"A", 5, 2},
          {"B", 5, 1},
          {"C", 7, 1},
          {"D", M, 0},
          {nullptr, 1, 1},
          {"Z", 10, 2},
          {"E", 4, 1},
          {"F", M, 0},
          {nullptr, 2, 1}}},
        {"max",
         DataMath::max,
         "Valid",
         {{"A", 3, 2},
          {"B", 5, 1},
          {"C", 7, 1},
          {"D", M, 0},
          {nullptr, 1, 1},
          {"Z", 9, 2},
          {"E", 4, 1},
          {"F", M, 0},
          {nullptr, 2, 1}}},
        {"min",
         DataMath::min,
         "valid",
         {{"A", 2, 2},
          {"B", 5, 1},
          {"C", 7, 1},
          {"D", M, 0},
          {nullptr, 1, 1},
          {"Z", 1, 2},
          {"E", 4, 1},
          {"F", M, 0},
          {nullptr, 2, 1}}},
        // Only stations present with a value on both sides.
        {"diff", DataMath::diff, nullptr, {{"A", -1, 0}, {"Z", -8, 0}}},
    };
    for (Case const& c : cases) {
        Data out;
        ASSERT_EQ(c.op(out, setA(), setB()), 1) << c.name;
        EXPECT_EQ(out.getNumFields(), c.countLabel ? 2 : 1) << c.name;
        // Rules out that the comparison below passes on two empty labels.
        EXPECT_STRNE(out.getInfo(0), "") << c.name;
        EXPECT_STREQ(out.getInfo(0), setA().getInfo(0)) << c.name;
        if (c.countLabel) {
            EXPECT_STREQ(out.getInfo(1), c.countLabel) << c.name;
        }
        expectSet(out, c.want, c.name);
    }
    Data out;
    EXPECT_EQ(DataMath::add(out, setA(), 3, setB(), 0), 0); // no such field
}

TEST_F(DataMathTest, ChainedSumsCountEachValueOnce) {
    // A gains a value, B gets a missing one and keeps count 1, and G is new and goes to the end.
    Data third = makeSet({{"A", 1, 0}, {"B", M, 0}, {"G", 2, 0}});
    Data sum;
    ASSERT_EQ(DataMath::add(sum, setA(), setB()), 1);
    // The previous sum is also the output: its counts are carried on, not counted again.
    ASSERT_EQ(DataMath::add(sum, sum, third), 1);
    // A is 5 + 1 = 6 and its carried count 2 + 1 = 3; counting the old sum as one value would give
    // 2.
    expectSet(sum,
              {{"A", 6, 3},
               {"B", 5, 1},
               {"C", 7, 1},
               {"D", M, 0},
               {nullptr, 1, 1},
               {"Z", 10, 2},
               {"E", 4, 1},
               {"F", M, 0},
               {nullptr, 2, 1},
               {"G", 2, 1}},
              "chained add");
    Data avg;
    // Divides each sum by its count, A 6 / 3 = 2 and Z 10 / 2 = 5; D has count 0 and stays
    // missing.
    ASSERT_EQ(DataMath::average(avg, sum), 1);
    expectSet(avg,
              {{"A", 2, 3},
               {"B", 5, 1},
               {"C", 7, 1},
               {"D", M, 0},
               {nullptr, 1, 1},
               {"Z", 5, 2},
               {"E", 4, 1},
               {"F", M, 0},
               {nullptr, 2, 1},
               {"G", 2, 1}},
              "average");
    Data kept;
    // Keeps stations with at least 2 valid values: A with 3 and Z with 2.
    ASSERT_EQ(DataMath::removeValid(kept, sum, 2), 1);
    expectSet(kept, {{"A", 6, 3}, {"Z", 10, 2}}, "removeValid");
    EXPECT_EQ(DataMath::average(avg, setA()), 0); // one field: not a counted set
}

TEST_F(DataMathTest, AccumulatesSets) {
    struct Case {
        char const* name;
        int (*op)(Data&, Data const&);
        float wantS, wantT; // S is missing, 4, 2 in turn; T is 1 each time
    } const cases[] = {
        {"min", DataMath::min, 2, 1}, {"max", DataMath::max, 4, 1}, {"add", DataMath::add, 6, 3}};
    for (Case const& c : cases) {
        Data out;
        // The missing value comes first, so S enters the result without a valid value; a marker
        // taken as a number would spoil the minimum, maximum or sum. It is not counted, so S ends
        // at 2 and T at 3.
        for (float v : {M, 4.0f, 2.0f})
            ASSERT_EQ(c.op(out, makeSet({{"S", v, 0}, {"T", 1, 0}})), 1) << c.name;
        EXPECT_STREQ(out.getInfo(1), "Valid") << c.name;
        expectSet(out, {{"S", c.wantS, 2}, {"T", c.wantT, 3}}, c.name);
    }
}

TEST_F(DataMathTest, ManyStationsInAnotherOrder) {
    Data a, b;
    int const n = 5000;
    for (int i = 0; i < n; i++) {
        std::string id = "S" + std::to_string(i);
        a.add(id.c_str(), EarthPoint(0, 0), static_cast<float>(i));
        // The second set runs backwards and every point lies at 0,0, so identifiers alone can pair
        // the stations. Value i meets 10 * i: station S97 gives 97 + 970 = 1067 = 11 * 97.
        std::string rid = "S" + std::to_string(n - 1 - i);
        b.add(rid.c_str(), EarthPoint(0, 0), static_cast<float>(10 * (n - 1 - i)));
    }
    Data sum;
    ASSERT_EQ(DataMath::add(sum, a, b), 1);
    ASSERT_EQ(sum.getNum(), n);
    for (int i = 0; i < n; i += 97) {
        EXPECT_FLOAT_EQ(sum.getValue(i, 0), 11.0f * i) << i;
        EXPECT_FLOAT_EQ(sum.getValue(i, 1), 2.0f) << i;
    }
}

TEST_F(DataMathTest, OneSetOperations) {
    Data d = makeSet({{"A", -2, 0}, {"B", M, 0}, {"C", 3, 0}, {"A", 5, 0}, {nullptr, 1, 0}, {nullptr, 1, 0}});
    Data out;
    ASSERT_EQ(DataMath::cutoff(out, "lower", 0, 0, d, 0), 1);
    expectSet(out, {{"A", 0, 0}, {"B", M, 0}, {"C", 3, 0}, {"A", 5, 0}, {nullptr, 1, 0}, {nullptr, 1, 0}},
              "lower");
    // Values above 2 become 9, so 3 and 5 change while -2 and the missing value stay.
    ASSERT_EQ(DataMath::cutoff(out, "higher", 2, 9, d, 0), 1);
    expectSet(out, {{"A", -2, 0}, {"B", M, 0}, {"C", 9, 0}, {"A", 9, 0}, {nullptr, 1, 0}, {nullptr, 1, 0}},
              "higher");
    // An unknown mode still returns 1 but leaves the output without stations.
    ASSERT_EQ(DataMath::cutoff(out, "middle", 2, 9, d, 0), 1);
    EXPECT_EQ(out.getNum(), 0);

    // The repeated A goes; points without identifier are not repeats of one another.
    EXPECT_EQ(DataMath::uniqueId(out, d), 1);
    expectSet(out, {{"A", -2, 0}, {"B", M, 0}, {"C", 3, 0}, {nullptr, 1, 0}, {nullptr, 1, 0}}, "uniqueId");
    EXPECT_EQ(DataMath::removeMiss(out, d), 1);
    EXPECT_EQ(out.getNum(), 5);
    EXPECT_EQ(DataMath::removeMiss(out, Data()), 0);

    // The next three calls work in place, so they get a copy. For the first A, (-2 - 2.5) * 2 =
    // -9; B passes offset and scale untouched, which is why replace still finds the marker and can
    // set 0.
    Data e(d);
    DataMath::offset(e, -2.5f);
    DataMath::scale(e, 2);
    DataMath::replace(e, M, 0);
    expectSet(e, {{"A", -9, 0}, {"B", 0, 0}, {"C", 1, 0}, {"A", 5, 0}, {nullptr, -3, 0}, {nullptr, -3, 0}},
              "arith");
    EXPECT_EQ(DataMath::offset(e, 1, 1.0f), 0); // no field 1
}

TEST_F(DataMathTest, UnitsConvertOnlyWithARule) {
    Data d = makeSet({{"A", 273.15f, 0}, {"B", M, 0}});
    d.setUnits(0, "K");
    EXPECT_EQ(DataMath::units(d, "C"), 1);
    EXPECT_STREQ(d.getUnits(0), "C");
    EXPECT_NEAR(d.getValue(0, 0), 0.0f, 1e-4);
    EXPECT_EQ(d.getValue(1, 0), M);
    EXPECT_EQ(DataMath::units(d, "C"), 0); // already in those units
    // No rule: the values stay rather than all turning missing.
    EXPECT_EQ(DataMath::units(d, "furlong"), 0);
    EXPECT_STREQ(d.getUnits(0), "C");
    EXPECT_NEAR(d.getValue(0, 0), 0.0f, 1e-4);
}
