#include "fields/Data.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/RawFile.h"

#include <gtest/gtest.h>

using VYK::Const;
using VYK::Data;
using VYK::EarthPoint;
using VYK::RawFile;
using VYK::RawValue;

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
class DataTest : public vyktest::InstalledData {};
} // namespace

TEST_F(DataTest, SettersGrowAndKeepTypes) {
    Data d;
    EXPECT_EQ(d.getNum(), 0);
    EXPECT_EQ(d.getNumFields(), 1);
    EXPECT_EQ(d.getType(0), 1);
    EXPECT_EQ(d.setValue(450, 0, 1.5f), 1);
    EXPECT_EQ(d.getMaxNum(), 600);
    EXPECT_EQ(d.getNum(), 451);
    EXPECT_EQ(d.getValue(449, 0), FMISS);
    EXPECT_STREQ(d.getId(449), "");
    EXPECT_FLOAT_EQ(d.getValue(450), 1.5f);
    // Far beyond one growth step: grows until the slot exists rather than writing past it.
    EXPECT_EQ(d.setValue(5000, 0, 2.0f), 1);
    EXPECT_GT(d.getMaxNum(), 5000);
    EXPECT_FLOAT_EQ(d.getValue(5000), 2.0f);
    EXPECT_EQ(d.setValue(-1, 0, 1.0f), 0);
    EXPECT_EQ(d.setValue(Data::MAX_SLOTS, 0, 1.0f), 0);

    Data e;
    EXPECT_EQ(e.setString(3, 0, "x"), 0); // numbers field refuses a text
    EXPECT_EQ(e.getNum(), 4);
    EXPECT_EQ(e.setValue(7, 1, 1.0f), 0); // no field 1: num untouched
    EXPECT_EQ(e.getNum(), 4);
    e.setValue(0, 0, 3.0f);
    e.setType(0, 1);
    EXPECT_EQ(e.getValue(0), FMISS);
    e.setType(0, 2);
    EXPECT_EQ(e.setString(0, "abc"), 1);
    EXPECT_STREQ(e.getString(0), "abc");
    EXPECT_EQ(e.getValue(0), FMISS);
}

TEST_F(DataTest, LabelsCopyInfoAndAdd) {
    Data d(2);
    d.setInfo(0, "Valid");
    EXPECT_EQ(d.searchInfo("valid"), -1);
    EXPECT_EQ(d.searchInfo("Valid"), 0);
    VYK::VarSpec spec("temp");
    d.setInfo(1, "before");
    d.setVarSpec(1, spec);
    EXPECT_STRNE(d.getInfo(1), "before");
    d.setInfo(1, "after");
    EXPECT_STREQ(d.getInfo(1), "after");
    d.add("KIAD", EarthPoint(38.9f, -77.4f), 1.0f, 2.0f);
    d.add("KBWI", EarthPoint(39.2f, -76.7f), 3.0f, 4.0f);
    EXPECT_EQ(d.getIndex("KBWI"), 1);
    Data c;
    Data::copyInfo(c, d);
    EXPECT_EQ(c.getNum(), 0);
    EXPECT_EQ(c.getNumFields(), 2);
    EXPECT_STREQ(c.getInfo(0), "Valid");
    EXPECT_EQ(c.add(d, 1), 1);
    EXPECT_STREQ(c.getId(0), "KBWI");
    EXPECT_FLOAT_EQ(c.getValue(0, 1), 4.0f);
    EXPECT_EQ(c.add(d, 2), 0);
    Data copy(d);
    d.setId(0, "XXXX");
    EXPECT_STREQ(copy.getId(0), "KIAD");
}

TEST_F(DataTest, ValueTokens) {
    struct Case {
        char const* token;
        float v0;
        float v1;
        char const* text;
        char const* format;
    } cases[] = {
        {"12.5:%.1f", 12.5f, FMISS, "12.5", "%.1f"},
        {"t=12.5:%.1f", 12.5f, FMISS, "12.5", "%.1f"},
        {"t=12.5", FMISS, FMISS, "t=12.5", ""},
        {"+3,4", 3.0f, 4.0f, "+3,4", ""},
        {".5", FMISS, FMISS, ".5", ""},
        {"-", FMISS, FMISS, "-", ""},
        {"a_b", FMISS, FMISS, "a b", ""},
    };
    for (auto const& c : cases) {
        RawValue v;
        RawFile::decodeToken(c.token, "", v);
        EXPECT_EQ(v.value[0], c.v0) << c.token;
        EXPECT_EQ(v.value[1], c.v1) << c.token;
        EXPECT_STREQ(v.text, c.text) << c.token;
        EXPECT_STREQ(v.format, c.format) << c.token;
    }
    RawValue v;
    RawFile::decodeToken("1:b", "a", v);
    EXPECT_STREQ(v.format, "a:b");
}

TEST_F(DataTest, RawFileRoundTripAndHeaders) {
    vyktest::TempDir dir;
    Data d(2);
    d.setInfo("Test set");
    d.setInfo(0, "Air temp");
    d.setInfo(1, "Dew");
    d.add("KIAD", EarthPoint(38.9f, -77.4f), 10.5f, FMISS);
    d.add("KBWI", EarthPoint(39.2f, -76.7f), -3.25f, 1.0f);
    std::string name = dir.file("a.raw");
    {
        RawFile f;
        ASSERT_EQ(f.write(name.c_str(), d), 1);
    }
    EXPECT_EQ(RawFile::checkType(name.c_str()), 1);
    RawFile f;
    ASSERT_EQ(f.open(name.c_str()), 1);
    EXPECT_EQ(f.getNumLoc(), 3);
    EXPECT_STREQ(f.getFieldId(0), "ID");
    EXPECT_STREQ(f.getFieldId(3), "0");
    EXPECT_STREQ(f.getInfo(3), "Air temp");
    Data back;
    ASSERT_EQ(f.read(back), 1);
    EXPECT_STREQ(back.getInfo(), "Test set");
    EXPECT_EQ(back.getNumFields(), 2);
    ASSERT_EQ(back.getNum(), 2);
    EXPECT_STREQ(back.getId(1), "KBWI");
    EXPECT_FLOAT_EQ(back.getValue(1, 0), -3.25f);
    EXPECT_EQ(back.getValue(0, 1), FMISS);
    EXPECT_NEAR(back.getLoc(1).lat, 39.2f, 1e-4);

    std::string p = dir.write("p.raw", "VYKRAW\n2026 12 31 12\n!x\nID P temp\n$\nA 500 3\n\nB 400 4\n");
    RawFile g(p.c_str());
    EXPECT_EQ(g.getNumLoc(), 2);
    std::string q = dir.write("q.raw", "VYKRAW\nx\n!x\nID LAT LON\n$\n");
    RawFile h(q.c_str());
    EXPECT_EQ(h.getNumLoc(), 1);
    Data pd;
    RawFile().read(p.c_str(), pd);
    EXPECT_EQ(pd.getNum(), 1); // the empty line ends the data
    std::string n = dir.write("n.txt", "GRIB\n");
    EXPECT_EQ(RawFile::checkType(n.c_str()), 0);
    EXPECT_EQ(RawFile::checkType(dir.file("none.raw").c_str()), -1);
    RawFile r;
    EXPECT_EQ(r.open(n.c_str()), 0);
    // A file cut short and a file without a column list never crash.
    std::string t = dir.write("t.raw", "VYKRAW\n");
    Data td;
    EXPECT_EQ(RawFile().read(t.c_str(), td), 1);
    EXPECT_EQ(td.getNum(), 0);
    std::string u = dir.write("u.raw", "VYKRAW\ndate\nplain description\nA 1 2 3\n");
    Data ud;
    EXPECT_EQ(RawFile().read(u.c_str(), ud), 1);
    EXPECT_EQ(ud.getNumFields(), 0);
}
