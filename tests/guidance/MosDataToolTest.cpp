#include "guidance/MosDataTool.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Datum.h"
#include "fields/VarSpec.h"
#include "guidance/MosData.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Datum;
using VYK::MosData;
using VYK::MosDataTool;
using VYK::VarSpec;

namespace {

constexpr int M = VYK::Const::MISS;
constexpr float FM = static_cast<float>(M);

class MosDataToolTest : public vyktest::InstalledData {};

// One NAM column at 6 hours, another at 9.
MosData station() {
    MosData d;
    d.setModel(MosData::NAM);
    d.setNum(2);
    d.setHour(0, 6);
    d.setHour(1, 9);
    d.setId("KFSD");
    return d;
}

VarSpec spec(char const* name, float hours, char const* units = "") {
    VarSpec s;
    s.var.set(name, units);
    s.fore.set(0, hours, hours);
    return s;
}

} // namespace

TEST_F(MosDataToolTest, VariablesOfOneColumn) {
    MosData d = station();
    d.setT(0, 50);
    d.setTd(0, 50);
    d.setWDir(0, 270);
    d.setWSpd(0, 10);
    d.setTMin(0, 41);
    d.setPop12(0, 30);
    d.normMin = 45;
    d.setCover(0, 'B');
    d.setCeiling(0, 4);
    d.setVis(0, 3);
    d.setQpf6(0, 0);
    d.qsf24[0] = 2;
    struct Case {
        char const* name;
        char const* units;
        float v0, v1;
        char const* text;
    } const cases[] = {
        {"temp", "", 50, FM, ""},         {"TEMP", "", 50, FM, ""},     {"ttd", "", 50, 50, ""},
        {"dewd", "", 0, FM, ""},          {"wind", "", 270, 10, ""},    {"hwind", "", 270, 0, ""},
        {"uwnd", "", 5.144f, FM, ""},     {"extt", "", 41, FM, ""},     {"maxt", "", FM, FM, ""},
        {"dmint", "", -4, FM, ""},        {"pop12", "", 30, FM, ""},    {"prec6", "", 0, FM, ""},
        {"snwfl24", "", 2, FM, ""},       {"rhum", "", 100, FM, ""},    {"cldcv", "", 67, FM, "B"},
        {"cldcl", "", 15, FM, "15"},      {"vis", "", 0.75f, FM, "8"},  {"vis", "km", 1.207f, FM, "1.2"},
        {"fr", "", 2, FM, "IFR"},         {"city", "", FM, FM, "KFSD"}, {"temp", "C", 10, FM, ""},
        {"wind", "m/s", 270, 5.144f, ""},
    };
    for (Case const& c : cases) {
        VarSpec s = spec(c.name, 7, c.units); // 7 hours lie in the 6-hour column
        Datum datum;
        ASSERT_EQ(MosDataTool::compute(d, s, datum), 1) << c.name;
        EXPECT_NEAR(datum.value[0], c.v0, 0.01f) << c.name << " " << c.units;
        EXPECT_NEAR(datum.value[1], c.v1, 0.01f) << c.name << " " << c.units;
        EXPECT_STREQ(datum.data, c.text) << c.name << " " << c.units;
        EXPECT_STREQ(datum.id, "KFSD");
    }
}

TEST_F(MosDataToolTest, WindsAndMissingInputs) {
    MosData d = station();
    d.setWDir(0, 360);
    d.setWSpd(0, 10);
    d.setT(0, 50);
    Datum datum;
    VarSpec v = spec("vwnd", 6);
    MosDataTool::compute(d, v, datum);
    EXPECT_NEAR(datum.value[0], -5.144f, 0.001f);
    d.setWSpd(0, 30);
    VarSpec h = spec("hwind", 6);
    MosDataTool::compute(d, h, datum);
    EXPECT_FLOAT_EQ(datum.value[1], 30);
    VarSpec dd = spec("dewd", 6);
    EXPECT_EQ(MosDataTool::compute(d, dd, datum), 1);
    EXPECT_FLOAT_EQ(datum.value[0], FM);
    d.setWSpd(0, M);
    VarSpec u = spec("uwnd", 6);
    MosDataTool::compute(d, u, datum);
    EXPECT_FLOAT_EQ(datum.value[0], FM);
}

TEST_F(MosDataToolTest, FlightRules) {
    struct Case {
        char cover;
        int ceiling, vis;
        float value;
        char const* text;
    } const cases[] = {
        {'B', 4, 6, 1, "MVFR"}, // 1500 ft, 6 miles
        {'S', 4, 6, 0, "VFR"},  // scattered is no ceiling
        {'O', 2, 7, 2, "IFR"},  // 300 ft
        {'C', 4, 2, 2, "IFR"},  // 0.375 mi
        {'S', M, 5, 1, "MVFR"}, // 4 mi
        {'B', 8, 7, 0, "VFR"},
        // Neither a ceiling nor a visibility: nothing to judge by.
        {'O', M, M, FM, ""},
    };
    for (Case const& c : cases) {
        MosData d = station();
        d.setCover(0, c.cover);
        d.setCeiling(0, c.ceiling);
        d.setVis(0, c.vis);
        VarSpec s = spec("fr", 6);
        Datum datum;
        EXPECT_EQ(MosDataTool::compute(d, s, datum), 1);
        EXPECT_FLOAT_EQ(datum.value[0], c.value) << c.cover << c.ceiling << " " << c.vis;
        EXPECT_STREQ(datum.data, c.text) << c.cover << c.ceiling << " " << c.vis;
    }
}

TEST_F(MosDataToolTest, UnknownNamesAndHoursLeaveTheDatumReset) {
    MosData d = station();
    d.setT(0, 50);
    Datum datum;
    datum.setValue(0, 3);
    for (VarSpec s :
         {spec("post24", 6), spec("nonsense", 6), spec("", 6), spec("temp", 30), spec("temp", 2)}) {
        EXPECT_EQ(MosDataTool::compute(d, s, datum), 0) << s.var.abbr;
        EXPECT_FLOAT_EQ(datum.value[0], FM);
    }
    struct Unit {
        char const* name;
        char const* units;
    } const units[] = {{"temp", "F"},      {"DEWD", "dF"},  {"wbrb", "knt"},     {"uwnd", "m/s"},
                       {"pop6", "%"},      {"post24", "%"}, {"cldcl", "100 ft"}, {"vis", "mi"},
                       {"wchilf", "W/m2"}, {"fr", ""},      {"nope", ""},        {"", ""}};
    for (Unit const& u : units)
        EXPECT_STREQ(MosDataTool::getUnits(u.name), u.units) << u.name;
    EXPECT_STREQ(MosDataTool::getUnits(nullptr), "");
}
