// The thermodynamic grids against Calc point by point, the calculator by name, and every
// operation fed random grids with holes.
#include "../core/TestSupport.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "core/LclData.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/Grids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

using VYK::Calc;
using VYK::Const;
using VYK::DomainVal;
using VYK::FieldCalc;
using VYK::Grid;
using VYK::Grids;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

class FieldCalcProcessTest : public vyktest::InstalledData {};

// Builds a single row with one column per listed value. The labels matter as much as the numbers:
// operations test the variable name, convert by the units and read the pressure from the level.
Grid field(char const* var, char const* units, char const* level, std::initializer_list<float> values) {
    Grid g(static_cast<int>(values.size()), 1);
    int i = 0;
    for (float v : values)
        g.setValue(i++, 0, v);
    g.setVar(var);
    g.setUnits(units);
    g.setLevel(level);
    return g;
}

// Runs a call and returns what it printed. The call's own result has to leave through a captured
// variable, since run returns nothing.
std::string captured(std::function<void()> run) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST_F(FieldCalcProcessTest, ThermodynamicGridsEqualCalcPointByPoint) {
    using Formula = float (*)(float t, float rh, float p);
    // Pairs an operation with the point formula it must reproduce. The formulas take kelvin,
    // relative humidity in percent and pressure in millibars; those that need no pressure leave
    // that argument unnamed. Humidity is first turned into a dew point, as the Calc functions
    // expect one.
    struct Case {
        char const* name;
        int (*op)(Grid&, Grid&, Grid&);
        char const* var;
        char const* units;
        Formula want;
    } cases[] = {
        {"dewTemp", FieldCalc::dewTemp, "dewp", "K",
         [](float t, float rh, float) { return Calc::dewTemp(t, rh); }},
        {"specHum", FieldCalc::specHum, "shum", "gm/kg",
         [](float t, float rh, float p) { return Calc::specHum(Calc::dewTemp(t, rh), p); }},
        {"mixRatio", FieldCalc::mixRatio, "mrat", "g/kg",
         [](float t, float rh, float p) { return Calc::mixRatio(Calc::dewTemp(t, rh), p); }},
        {"wetBulb", FieldCalc::wetBulb, "wetblb", "K",
         [](float t, float rh, float p) { return Calc::wetBulb(t, Calc::dewTemp(t, rh), p); }},
        // The heat index takes the dew point the humidity gives.
        {"heatIndex", FieldCalc::heatIndex, "heat", "K",
         [](float t, float rh, float) { return Calc::heatIndex(t, Calc::dewTemp(t, rh)); }},
        {"virtTemp", FieldCalc::virtTemp, "vtemp", "K",
         [](float t, float rh, float p) { return Calc::virtTemp(t, Calc::dewTemp(t, rh), p); }},
        {"virtPotTemp", FieldCalc::virtPotTemp, "thetav", "K",
         [](float t, float rh, float p) { return Calc::virtPotTemp(t, Calc::dewTemp(t, rh), p); }},
        {"equivPotTemp", FieldCalc::equivPotTemp, "thetae", "K",
         [](float t, float rh, float p) { return Calc::equivPotTemp(t, Calc::dewTemp(t, rh), p); }},
    };
    for (auto const& c : cases) {
        // Built anew for each operation, because the operation converts the temperature grid to
        // kelvin in place and the next one must start from Celsius again. The last temperature is
        // a hole beside a valid humidity.
        Grid temp = field("temp", "C", "850mb", {20, 35, -5, FM});
        Grid rhum = field("rhum", "%", "850mb", {50, 70, 90, 40});
        Grid out;
        ASSERT_EQ(c.op(out, temp, rhum), 1) << c.name;
        EXPECT_STREQ(temp.getUnits(), "K") << c.name;
        EXPECT_STREQ(out.getVar().abbr, c.var) << c.name;
        EXPECT_STREQ(out.getUnits(), c.units) << c.name;
        for (int i = 0; i < 4; i++) {
            // Read after the call, so this is already the kelvin value that the formula needs.
            float t = temp.getValue(i, 0);
            // The 850 passed here is the number in the level label "850mb".
            float want = t == FM ? FM : c.want(t, rhum.getValue(i, 0), 850);
            // Where the formula itself gives no finite number, the grid is expected to hold the
            // missing mark.
            EXPECT_FLOAT_EQ(out.getValue(i, 0), std::isfinite(want) ? want : FM) << c.name << " " << i;
        }
    }
    Grid temp = field("temp", "C", "500mb", {-20}), out;
    ASSERT_EQ(FieldCalc::potTemp(out, temp), 1);
    // -20 C is 253.15 K, and the level supplies 500 as the pressure.
    EXPECT_FLOAT_EQ(out.getValue(0, 0), Calc::potTemp(253.15f, 500));
    // A surface level carries no pressure, so there is no potential temperature to compute.
    Grid surface = field("temp", "K", "0sfc", {290});
    FieldCalc::potTemp(out, surface);
    EXPECT_EQ(out.getValue(0, 0), FM);

    Grid t850 = field("temp", "K", "850mb", {290}), rh850 = field("rhum", "%", "850mb", {80});
    Grid t500 = field("temp", "K", "500mb", {255});
    ASSERT_EQ(FieldCalc::showalter(out, t850, rh850, t500), 1);
    VYK::LclData lcl;
    Calc::lcl(290, Calc::dewTemp(290, 80), 850, lcl);
    // The expected index, step by step: lift the 850 mb parcel to its condensation level, follow
    // the saturated adiabat from there to 500 mb, and subtract the parcel's temperature from the
    // 255 K of the surroundings.
    float parcel = Calc::tempOnSatAd(Calc::thetaeOnSatAd(lcl.temp, lcl.pres), 500);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), 255 - parcel);
    // A difference of temperatures has its own unit, so that it is not taken for an absolute one
    // and shifted by 273.15.
    EXPECT_STREQ(out.getUnits(), "dC");
}

TEST_F(FieldCalcProcessTest, VariableTestsNameTheirGrid) {
    Grid dewp = field("dewp", "K", "850mb", {280}), rhum = field("rhum", "%", "850mb", {50});
    Grid temp = field("temp", "K", "850mb", {290}), out;
    struct Case {
        std::function<int()> run;
        // The complete expected output, not a part of it. wetBulb gives the same text as dewTemp
        // for a wrong temperature grid.
        char const* message;
    } cases[] = {
        {[&] { return FieldCalc::dewTemp(out, dewp, rhum); },
         "FieldCalc::dewpoint: not a temperature grid\n"},
        {[&] { return FieldCalc::wetBulb(out, dewp, rhum); },
         "FieldCalc::dewpoint: not a temperature grid\n"},
        {[&] { return FieldCalc::mixRatio(out, temp, dewp); },
         "FieldCalc::mixRatio: not a rel humidity grid\n"},
        {[&] { return FieldCalc::equivPotTemp(out, temp, dewp); },
         "FieldCalc::equivPotTemp: not a rel hum grid\n"},
        {[&] { return FieldCalc::windChill(out, "wchill2", temp, rhum); },
         "FieldCalc::windChill: not a wind speed grid\n"},
    };
    for (auto const& c : cases) {
        // Starts at 1 so that the 0 checked below must come from the call.
        int result = 1;
        EXPECT_EQ(captured([&] { result = c.run(); }), c.message);
        EXPECT_EQ(result, 0) << c.message;
        // out is shared by these calls, so a refused one must not leave data behind in it.
        EXPECT_FALSE(out.isData());
    }
    // The heat index turns a Celsius temperature grid into kelvin before it tests the
    // humidity grid, the others only once every test has passed.
    Grid celsius = field("temp", "C", "850mb", {20});
    EXPECT_EQ(captured([&] { FieldCalc::heatIndex(out, celsius, dewp); }),
              "FieldCalc::heatIndex: not a rel humidity grid\n");
    EXPECT_STREQ(celsius.getUnits(), "K");
    EXPECT_FLOAT_EQ(celsius.getValue(0, 0), 293.15f);
    Grid kept = field("temp", "C", "850mb", {20});
    captured([&] { FieldCalc::mixRatio(out, kept, dewp); });
    EXPECT_STREQ(kept.getUnits(), "C");
    // The second grid of relHum is taken as a dew point whatever its name.
    ASSERT_EQ(FieldCalc::relHum(out, temp, dewp), 1);
    EXPECT_FLOAT_EQ(out.getValue(0, 0), Calc::relHum(290, 280));
}

TEST_F(FieldCalcProcessTest, NamesAndLabels) {
    Grid u(5, 4), v(5, 4);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 5; i++) {
            // With spacing 1 and y running against j, dv/dx is 1 and du/dy is -1, so the relative
            // vorticity is 2 throughout.
            u.setValue(i, j, static_cast<float>(j)); // u = -y: rows run south
            v.setValue(i, j, static_cast<float>(i));
        }
    u.setUnits("m/s");
    v.setUnits("m/s");
    Grids set;
    set.add(u);
    set.add(v);
    Grid out;
    // The part before the dash selects the function and the part after it becomes the label of the
    // result. A leading dash leaves the function name empty, which is unknown.
    ASSERT_EQ(FieldCalc::process("rvort-myvort", out, set), 1);
    EXPECT_STREQ(out.getVar().abbr, "myvort");
    EXPECT_STREQ(out.getUnits(), "10^-5 /s");
    EXPECT_FLOAT_EQ(out.getValue(2, 2), 2);
    EXPECT_EQ(FieldCalc::process("-rvort", out, set), FieldCalc::UNKNOWN);
    EXPECT_EQ(FieldCalc::process("nosuch", out, set), FieldCalc::UNKNOWN);

    // Two grids: plain convergence; a third multiplies it.
    ASSERT_EQ(FieldCalc::process("conv", out, set), 1);
    EXPECT_STREQ(out.getUnits(), "10^-5 /s");
    // u changes just with y and v just with x, so neither adds to the divergence.
    EXPECT_FLOAT_EQ(out.getValue(2, 2), 0);
    Grid s(5, 4);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 5; i++)
            s.setValue(i, j, 3);
    Grids three = set;
    three.add(s);
    Grids div;
    div.add(v); // du/dx = 1, dv/dy = 0, times 3
    div.add(s);
    div.add(s);
    ASSERT_EQ(FieldCalc::process("conv", out, div), 1);
    // -(3 * (1 + 0)): the third grid scales the convergence of the first two.
    EXPECT_FLOAT_EQ(out.getValue(2, 2), -3);

    // A failed operation is a failure, not an unknown name; sub resets, add keeps the output.
    Grids one;
    // A single grid, where both operations need a second one.
    one.add(u);
    out = u;
    EXPECT_EQ(FieldCalc::process("sub", out, one), 0);
    EXPECT_FALSE(out.isData());
    out = u;
    EXPECT_EQ(FieldCalc::process("add", out, one), 0);
    EXPECT_TRUE(out.isData());

    // The wind speed for the wind chill comes from u and v when three grids are given.
    Grid temp(5, 4);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 5; i++)
            temp.setValue(i, j, 263);
    temp.setVar("temp");
    temp.setUnits("K");
    Grids chill;
    chill.add(temp);
    chill.add(u);
    chill.add(v);
    ASSERT_EQ(FieldCalc::process("wchill", out, chill), 1);
    // At column 3, row 2, u is 2 and v is 3, and the speed is formed from these before the chill.
    EXPECT_FLOAT_EQ(out.getValue(3, 2), Calc::windChillTemp(263, Calc::windSpd(2, 3)));

    // The caller's grids are never converted.
    Grids celsius;
    Grid tc = temp;
    tc.setUnits("C");
    celsius.add(tc);
    ASSERT_EQ(FieldCalc::process("theta", out, celsius), 1);
    Grid back;
    // Reads the grid back out of the set: had process() converted the stored grid, its units would
    // now be K.
    celsius.getGrid(0, back);
    EXPECT_STREQ(back.getUnits(), "C");

    Grid vu, vv;
    // A vector difference needs two pairs of components, so three grids fail and the outputs stay
    // empty.
    EXPECT_EQ(FieldCalc::process("vdiff", vu, vv, three), 0);
    EXPECT_FALSE(vu.isData());
    Grids four = three;
    four.add(u);
    ASSERT_EQ(FieldCalc::process("vdiff-shear", vu, vv, four), 1);
    // The set holds u, v, s, u, and the second pair is taken from the first: at column 1, row 2
    // that is 2 - 3 for u and 1 - 2 for v.
    EXPECT_FLOAT_EQ(vu.getValue(1, 2), u.getValue(1, 2) - s.getValue(1, 2));
    EXPECT_FLOAT_EQ(vv.getValue(1, 2), v.getValue(1, 2) - u.getValue(1, 2));
    EXPECT_STREQ(vv.getVar().abbr, "shear");
    EXPECT_EQ(FieldCalc::process("grad", vu, vv, four), FieldCalc::UNKNOWN);
    EXPECT_TRUE(FieldCalc::isVectFunc("grad-anything"));
    EXPECT_TRUE(FieldCalc::isVectFunc("vdiff"));
    EXPECT_FALSE(FieldCalc::isVectFunc("rvort"));

    // The average divides by the values present at each point.
    Grid a(5, 4), b(5, 4);
    a.setValue(0, 0, 2);
    b.setValue(0, 0, 4);
    b.setValue(1, 0, 6);
    Grids pair;
    pair.add(a);
    pair.add(b);
    Grid mean;
    ASSERT_EQ(FieldCalc::process("avg", mean, pair), 1);
    EXPECT_FLOAT_EQ(mean.getValue(0, 0), 3);
    EXPECT_FLOAT_EQ(mean.getValue(1, 0), 6);
}

TEST_F(FieldCalcProcessTest, RandomGridsWithHolesGiveOnlyFiniteValues) {
    char const* names[] = {
        "valid",  "add",    "sum",     "avg",  "sub",    "mul",  "div",   "mod",    "sqrt",  "abs",
        "inv",    "log",    "log10",   "exp",  "pow",    "max",  "min",   "thick",  "dewp",  "rhum",
        "wetblb", "wchill", "wchill2", "heat", "mixrat", "shum", "theta", "thetav", "vtemp", "thetae",
        "spd",    "dir",    "ewdir",   "uwnd", "uwndg",  "vwnd", "vwndg", "conv",   "adv",   "rvort",
        "avort",  "ugeos",  "vgeos",   "dx",   "dy",     "lapl", "def1",  "def2",   "show"};
    // A fixed seed gives the same grids on repeated runs, so a failure can be reproduced.
    std::mt19937 random(20);
    // Plausible values and absurd ones, on a grid reaching from the pole over the equator.
    for (float spread : {40.0f, 3e4f}) {
        // 19 rows of 10 degrees centred on 0 run from 90N to 90S, which brings in both divisions
        // by zero: the cosine at the poles and the Coriolis parameter on the equator.
        DomainVal d;
        d.proj = 2;
        d.dx = d.dy = 10;
        d.nx = 7;
        d.ny = 19;
        d.clat = 0;
        d.clon = d.p2 = 0;
        Grids set;
        // The order serves operations that want a temperature first and a humidity second; one
        // that refuses its inputs is still a valid outcome below.
        char const* vars[] = {"temp", "rhum", "temp", "vwnd"};
        std::uniform_real_distribution<float> pick(-spread, spread);
        for (char const* var : vars) {
            Grid g;
            g.setDomain(d);
            g.allocData();
            // About one point in five is a hole. The others lie within 210 to 290 for the narrow
            // spread and within -29750 to 30250 for the wide one.
            for (int j = 0; j < 19; j++)
                for (int i = 0; i < 7; i++)
                    g.setValue(i, j, random() % 5 == 0 ? FM : 250 + pick(random));
            g.setVar(var);
            g.setUnits(var[0] == 't' ? "K" : "%");
            g.setLevel("850mb");
            set.add(g);
        }
        for (char const* name : names) {
            Grid out;
            int result = 0;
            // Capturing keeps the messages of refused operations out of the test output.
            captured([&] { result = FieldCalc::process(name, out, set); });
            // A result of 0 is accepted, as not each operation suits these grids, but an unknown
            // name would mean that nothing was tested.
            ASSERT_NE(result, FieldCalc::UNKNOWN) << name;
            float const* v = out.getData();
            // A failed operation may leave no data; the null test then ends the loop before it
            // starts.
            for (int k = 0; v && k < out.getNx() * out.getNy(); k++)
                ASSERT_TRUE(std::isfinite(v[k])) << name << " at " << k << " spread " << spread;
        }
    }
}
