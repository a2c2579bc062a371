#include "upperair/ParcelParams.h"
#include "../core/TestSupport.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "upperair/UpaData.h"
#include "upperair/UpaTool.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

using namespace VYK;

namespace {

constexpr float MISS = Const::MISS;
char const* const PYTHON = "/usr/bin/python3"; // Debian's, where python3-numpy installs
std::string const FIXTURE = VYK_TEST_DATA_DIR "/upperair/22071300_upa.cvt";
std::string const REFERENCE = VYK_SOURCE_TESTS_DIR "/parcel_reference.py";

// A sounding with a conditionally unstable troposphere: moist boundary layer, 7 C/km aloft,
// isothermal above 200 mb.
UpaData unstable() {
    UpaData d;
    float z = 0, prevP = 0, prevT = 0;
    for (float p = 1000; p >= 100; p -= 25) {
        float t = p >= 850 ? 30 - (1000 - p) * 0.06f : p >= 200 ? 21 - (850 - p) * 0.11f : -50.5f;
        float td = p >= 850 ? 22 - (1000 - p) * 0.04f : t - 15;
        if (prevP > 0)
            z += Const::R / Const::G * ((prevT + t) / 2 + 273.15f) * std::log(prevP / p);
        d.addLevel(UpaLevel(p, z, t, td, 220, 10 + (1000 - p) / 20));
        prevP = p;
        prevT = t;
    }
    d.sfc = 0;
    d.levels[0].kind = UpaLevel::SURFACE;
    return d;
}

std::string number(float v) {
    if (v == MISS)
        return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// The reference's values for a parcel of the sounding, or an empty list without numpy.
std::vector<double> reference(UpaData const& d, UpaLevel const& parcel) {
    vyktest::TempDir dir;
    std::string text =
        "parcel " + number(parcel.pres) + " " + number(parcel.temp) + " " + number(parcel.dewp) + "\n";
    for (int i = 0; i < d.num; ++i) {
        UpaLevel const& l = d.levels[i];
        text += number(l.pres) + " " + number(l.hght) + " " + number(l.temp) + " " + number(l.dewp) + "\n";
    }
    std::string in = dir.write("in.txt", text), out = dir.file("out.txt");
    std::string cmd = std::string(PYTHON) + " '" + REFERENCE + "' < '" + in + "' > '" + out + "' 2>/dev/null";
    if (std::system(cmd.c_str()) != 0)
        return {};
    std::istringstream s(vyktest::readAll(out));
    std::vector<double> values;
    for (std::string w; s >> w;)
        values.push_back(w == "nan" ? MISS : std::stod(w));
    return values;
}

bool haveNumpy() {
    return std::system((std::string(PYTHON) + " -c 'import numpy' 2>/dev/null").c_str()) == 0;
}

} // namespace

TEST(ParcelParams, ParcelTexts) {
    struct Case {
        char const* text;
        int kind;
        float depth, pres, temp, dewp;
    } cases[] = {
        {"sfc", ParcelParams::SURFACE, 100, MISS, MISS, MISS},
        {"maxt", ParcelParams::MAX_TEMP, 100, MISS, MISS, MISS},
        {"layer", ParcelParams::MEAN_LAYER, MISS, MISS, MISS, MISS},
        {"layer:50", ParcelParams::MEAN_LAYER, 50, MISS, MISS, MISS},
        {"850:12:8", ParcelParams::GIVEN, 100, 850, 12, 8},
        {"0:20:10", ParcelParams::GIVEN, 100, MISS, 20, 10},
        {"a-word-much-longer-than-twenty-three:5", ParcelParams::GIVEN, 100, MISS, 5, MISS},
    };
    for (Case const& c : cases) {
        ParcelParams pp;
        EXPECT_EQ(pp.setType(c.text), 1) << c.text;
        EXPECT_EQ(pp.kind, c.kind) << c.text;
        EXPECT_EQ(pp.depth, c.depth) << c.text;
        if (c.kind == ParcelParams::GIVEN) {
            EXPECT_EQ(pp.parcel.pres, c.pres) << c.text;
            EXPECT_EQ(pp.parcel.temp, c.temp) << c.text;
            EXPECT_EQ(pp.parcel.dewp, c.dewp) << c.text;
        }
    }
    ParcelParams pp;
    EXPECT_EQ(pp.setType(static_cast<char const*>(nullptr)), 0);
    EXPECT_EQ(pp.setType(""), 0);
    EXPECT_EQ(pp.kind, ParcelParams::MEAN_LAYER);
}

TEST(ParcelParams, KindsOfParcelAndTheirEdges) {
    UpaData d = unstable();
    ParcelParams layer;
    layer.setType("layer");
    layer.set(d);
    EXPECT_GT(layer.cape, 0) << "a missing depth is a 10 mb layer";
    EXPECT_NEAR(layer.maxUpdraft, std::sqrt(2 * layer.cape), 1e-3);

    // A given parcel without a pressure starts at the surface pressure.
    ParcelParams given;
    given.setType("0:20:10");
    given.set(d);
    EXPECT_FLOAT_EQ(given.parcel.pres, 1000);
    EXPECT_FLOAT_EQ(given.parcel.temp, 20);

    // A saturated parcel at a stored level: the condensation level is its own pressure.
    ParcelParams sat;
    sat.setType(900, 20, 20);
    sat.set(d);
    EXPECT_NEAR(sat.lcl.pres, 900, 0.5);

    // A parcel that never becomes buoyant.
    ParcelParams cold;
    cold.setType(1000, 0, -20);
    cold.set(d);
    EXPECT_EQ(cold.lfcPres, -1);
    EXPECT_EQ(cold.elPres, MISS);
    testing::internal::CaptureStdout();
    cold.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Lev Free Conv (LFC):     none\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("Equ Level"), std::string::npos) << out;
    EXPECT_NE(out.find("Parcel: using P: 1000 T: 0.0 TD: -20.0\n"), std::string::npos) << out;
    EXPECT_EQ(cold.cape, 0);
    EXPECT_EQ(cold.cin, 0) << "no inhibition where nothing is to be overcome";

    // A plateau surface under a strong inversion: the mean-layer parcel starts warmer than the
    // ground and is positive below its condensation level, yet never rises freely.
    UpaData polar;
    float z = 2835;
    for (float p = 680; p >= 100; p -= 20) {
        float t = p >= 640 ? -60 + (680 - p) * 0.6f : -36 - (640 - p) * 0.08f;
        polar.addLevel(UpaLevel(p, z, t, t - 4, 0, 10));
        z += 250;
    }
    polar.sfc = 0;
    polar.levels[0].kind = UpaLevel::SURFACE;
    ParcelParams plateau;
    plateau.set(polar);
    EXPECT_EQ(plateau.lfcPres, -1);
    EXPECT_EQ(plateau.cape, 0);
    EXPECT_EQ(plateau.cin, 0);
    EXPECT_EQ(plateau.maxUpdraft, 0);

    // Nothing to lift: no levels, or a parcel without pressure or dew point.
    ParcelParams none;
    EXPECT_EQ(none.calc(UpaData(), UpaLevel(1000, 0, 20, 10, 0, 0)), 0);
    EXPECT_EQ(none.calc(d, UpaLevel(1000, 0, 20, MISS, 0, 0)), 0);
    EXPECT_EQ(none.liftedIndex, MISS);
    testing::internal::CaptureStdout();
    none.print();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Lifted index"), std::string::npos) << out;
    EXPECT_EQ(out.find("nan"), std::string::npos) << out;

    ParcelParams cape450;
    cape450.cape = 450;
    cape450.maxUpdraft = std::sqrt(2 * cape450.cape);
    EXPECT_FLOAT_EQ(cape450.maxUpdraft, 30);
}

TEST(ParcelParams, AgreesWithAnIndependentImplementation) {
    if (!haveNumpy())
        GTEST_SKIP() << "python3-numpy is not installed (scripts/install-deps --test installs it)";
    struct Case {
        std::string name;
        UpaData d;
        UpaLevel parcel;
    };
    std::vector<Case> cases;
    UpaData synthetic = unstable();
    cases.push_back({"synthetic surface parcel", synthetic, synthetic.levels[0]});
    cases.push_back({"synthetic 900 mb parcel", synthetic, UpaLevel(900, MISS, 24, 19, MISS, MISS)});
    for (char const* id : {"CAR", "UNR", "GRB", "OAK"}) {
        UpaData full, d;
        ASSERT_EQ(UpaTool::getStation(FIXTURE.c_str(), id, full), 1) << id;
        // Up to 100 mb: above it the moist adiabat leaves the range the library's iteration
        // searches (about 133 K), where the two would differ only by that search's bound.
        for (int i = 0; i < full.num; ++i)
            if (full.levels[i].pres >= 100)
                d.addLevel(full.levels[i]);
        d.sfc = full.sfc;
        UpaLevel sfc;
        ASSERT_EQ(d.getSfc(sfc), 1) << id;
        cases.push_back({id, d, sfc});
    }
    for (Case const& c : cases) {
        ParcelParams pp;
        pp.calc(c.d, c.parcel);
        std::vector<double> ref = reference(c.d, c.parcel);
        ASSERT_EQ(ref.size(), 6u) << c.name;
        // Tolerances: the library's condensation level and moist adiabat are iterations good to
        // a few hundredths of a kelvin, which moves CAPE by a percent or two and may move an
        // LFC or EL by one 10 mb step.
        EXPECT_NEAR(pp.lcl.pres, ref[0], 1.0) << c.name;
        EXPECT_NEAR(pp.cape, ref[1], 5 + 0.03 * ref[1]) << c.name;
        EXPECT_NEAR(pp.cin, ref[2], 5 + 0.03 * ref[2]) << c.name;
        if (ref[3] == MISS)
            EXPECT_EQ(pp.lfcPres, -1) << c.name;
        else
            EXPECT_NEAR(pp.lfcPres, ref[3], 10.5) << c.name;
        if (ref[4] == MISS)
            EXPECT_EQ(pp.elPres, MISS) << c.name;
        else
            EXPECT_NEAR(pp.elPres, ref[4], 10.5) << c.name;
        EXPECT_NEAR(pp.liftedIndex, ref[5], 0.15) << c.name;
        std::printf(
            "%-26s LCL %7.1f/%7.1f CAPE %7.1f/%7.1f CIN %8.1f/%8.1f LFC %6.1f/%6.1f EL %6.1f/%6.1f LI "
            "%5.2f/%5.2f\n",
            c.name.c_str(), pp.lcl.pres, ref[0], pp.cape, ref[1], pp.cin, ref[2], pp.lfcPres, ref[3],
            pp.elPres, ref[4], pp.liftedIndex, ref[5]);
    }
}
