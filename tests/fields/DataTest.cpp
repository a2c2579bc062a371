/*
 * Checks the station data container and the raw text files that fill it. A set is built through
 * setters or add, written and read back, and hand-written files then try headers, token forms,
 * long lines and damaged content. The file reader is driven in three ways: a whole set at once,
 * one datum per call, or a line first and then its columns by name. The last two go on from where
 * the previous call stopped.
 */
#include "fields/Data.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Datum.h"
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
    // The count is the highest slot used plus one; slots skipped on the way hold the missing value
    // and no identifier.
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
    // The refused text still claimed slots 0 to 3, so a return of 0 does not mean the set is
    // unchanged. A wrong field number is caught before that.
    EXPECT_EQ(e.getNum(), 4);
    EXPECT_EQ(e.setValue(7, 1, 1.0f), 0); // no field 1: num untouched
    EXPECT_EQ(e.getNum(), 4);
    e.setValue(0, 0, 3.0f);
    e.setType(0, 1);
    // setType discards the stored values even when the type stays the same, so it belongs before
    // filling.
    EXPECT_EQ(e.getValue(0), FMISS);
    e.setType(0, 2);
    EXPECT_EQ(e.setString(0, "abc"), 1);
    EXPECT_STREQ(e.getString(0), "abc");
    EXPECT_EQ(e.getValue(0), FMISS);
}

TEST_F(DataTest, LabelsCopyInfoAndAdd) {
    Data d(2);
    d.setInfo(0, "Valid");
    // The search minds the case and gives -1 when nothing matches.
    EXPECT_EQ(d.searchInfo("valid"), -1);
    EXPECT_EQ(d.searchInfo("Valid"), 0);
    VYK::VarSpec spec("temp");
    d.setInfo(1, "before");
    d.setVarSpec(1, spec);
    // Plain texts and VarSpec labels replace each other; getInfo returns whichever was set last.
    EXPECT_STRNE(d.getInfo(1), "before");
    d.setInfo(1, "after");
    EXPECT_STREQ(d.getInfo(1), "after");
    d.add("KIAD", EarthPoint(38.9f, -77.4f), 1.0f, 2.0f);
    d.add("KBWI", EarthPoint(39.2f, -76.7f), 3.0f, 4.0f);
    EXPECT_EQ(d.getIndex("KBWI"), 1);
    Data c;
    Data::copyInfo(c, d);
    // Fields and labels are copied, stations are not.
    EXPECT_EQ(c.getNum(), 0);
    EXPECT_EQ(c.getNumFields(), 2);
    EXPECT_STREQ(c.getInfo(0), "Valid");
    EXPECT_EQ(c.add(d, 1), 1);
    EXPECT_STREQ(c.getId(0), "KBWI");
    EXPECT_FLOAT_EQ(c.getValue(0, 1), 4.0f);
    EXPECT_EQ(c.add(d, 2), 0);
    Data copy(d);
    // The change comes after copying, so it shows whether the two sets share storage.
    d.setId(0, "XXXX");
    EXPECT_STREQ(copy.getId(0), "KIAD");
}

TEST_F(DataTest, ValueTokens) {
    // A token may read name=value:format. In these rows the name is taken off where a format
    // follows, while t=12.5 alone stays text. A comma gives the second value, and '_' becomes a
    // blank in text.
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
    // A format passed in goes in front of the token's own, joined by a colon.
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
        // The writer ends with this block, before the file is opened for reading.
        RawFile f;
        ASSERT_EQ(f.write(name.c_str(), d), 1);
    }
    EXPECT_EQ(RawFile::checkType(name.c_str()), 1);
    RawFile f;
    ASSERT_EQ(f.open(name.c_str()), 1);
    // ID, LAT and LON lead the line, so data field 0 is column 3, and its column name is the field
    // number.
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
    // 1 is a raw file, 0 another kind, -1 a file that does not exist.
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
    // The text has no column list, so read finds no fields yet returns 1; callers must look at the
    // counts.
    EXPECT_EQ(ud.getNumFields(), 0);
}

// A column list of any length on one line, and data lines longer than any fixed buffer: all
// 75 columns and every value are read.
TEST_F(DataTest, RawFileLongColumnListsAndLines) {
    vyktest::TempDir dir;
    std::string text = "VYKRAW\nx\n!wide\nID LAT LON";
    for (int k = 0; k < 72; k++)
        text += " column_number_" + std::to_string(k);
    text += " $\nKAAA 40 -100";
    for (int k = 0; k < 72; k++)
        text += " " + std::to_string(1000 + k) + ".25";
    text += "\n";
    std::string name = dir.write("wide.raw", text);
    RawFile f(name.c_str());
    EXPECT_EQ(f.getNumField(), 75);
    EXPECT_STREQ(f.getFieldId(74), "column_number_71");
    Data d;
    ASSERT_EQ(f.read(d), 1);
    ASSERT_EQ(d.getNumFields(), 72);
    ASSERT_EQ(d.getNum(), 1);
    // Three station columns come first, so field 71 is column 74 and holds 1000 + 71 + .25.
    EXPECT_FLOAT_EQ(d.getValue(0, 71), 1071.25f);
    // A token beyond 99 characters is cut there, not carried into the next column.
    std::string longTok =
        dir.write("long.raw", "VYKRAW\nx\n!x\nID LAT LON " + std::string(150, 'v') + " w\n$\n");
    RawFile g(longTok.c_str());
    // ID, LAT, LON, the cut token and w make five; a leftover tail would make six and move w.
    EXPECT_EQ(g.getNumField(), 5);
    EXPECT_STREQ(g.getFieldId(4), "w");
}

// Column by column into datums: the line's station and the token's own text, numbers and
// format; next-column mode runs through the values of each line in turn.
TEST_F(DataTest, RawFileReadsDatums) {
    vyktest::TempDir dir;
    std::string name = dir.write("d.raw", "VYKRAW\nx\n!x\nID LAT LON t:Temp w\n$\n"
                                          "KAAA 40 -100 12.5:%.1f +3,4\n"
                                          "KBBB 41 -101 t=7:%.2f calm\n"
                                          "KCCC 42 -102 - 5\n");
    RawFile f(name.c_str());
    VYK::Datum d;
    ASSERT_EQ(f.read(d, 3), 1);
    EXPECT_STREQ(d.id, "KAAA");
    EXPECT_FLOAT_EQ(d.loc.lat, 40);
    EXPECT_FLOAT_EQ(d.getValue(0), 12.5f);
    EXPECT_STREQ(d.data, "12.5");
    EXPECT_STREQ(d.format, "%.1f") << "the token's own format";
    // index depends on the mode: this read of column 3 leaves 4, while the next-column read of the
    // same token below gives 3.
    EXPECT_EQ(d.index, 4);
    ASSERT_EQ(f.read(d, 3), 1);
    EXPECT_STREQ(d.id, "KBBB");
    EXPECT_FLOAT_EQ(d.getValue(0), 7);
    ASSERT_EQ(f.read(d, 0), 1);
    EXPECT_STREQ(d.data, "KCCC");
    EXPECT_EQ(d.index, 3);
    // Column 3 of the KCCC line was not read, but a column read that follows another one goes to a
    // new line here, and none is left.
    EXPECT_EQ(f.read(d, 3), 0) << "the end of the data";

    RawFile g(name.c_str());
    std::string seen;
    // Takes columns 3 and 4 of a line before going to the next; the station columns are not
    // returned as data but fill the id.
    while (g.read(d))
        seen += std::string(d.id) + ":" + d.data + "@" + std::to_string(d.index) + " ";
    EXPECT_EQ(seen, "KAAA:12.5@3 KAAA:+3,4@4 KBBB:7@3 KBBB:calm@4 KCCC:-@3 KCCC:5@4 ");
    RawFile h(name.c_str());
    ASSERT_EQ(h.read(d), 1);
    EXPECT_FLOAT_EQ(d.getValue(1), FMISS);
    ASSERT_EQ(h.read(d), 1);
    EXPECT_FLOAT_EQ(d.getValue(1), 4) << "+3,4 gives two values";
    // Column mode continues the line a next-column read left before the column.
    RawFile m(name.c_str());
    ASSERT_EQ(m.read(d), 1);
    ASSERT_EQ(m.read(d, 4), 1);
    EXPECT_STREQ(d.id, "KAAA");
    EXPECT_STREQ(d.data, "+3,4");

    // getData takes a named column of the current line as text and number.
    RawFile n(name.c_str());
    ASSERT_EQ(n.read(), 1);
    ASSERT_EQ(n.getData("w", d), 1);
    EXPECT_STREQ(d.id, "KAAA");
    EXPECT_STREQ(d.data, "+3,4");
    EXPECT_EQ(d.getValue(0), FMISS) << "not a plain number";
    ASSERT_EQ(n.read(), 1);
    ASSERT_EQ(n.getData("LAT", d), 1);
    EXPECT_FLOAT_EQ(d.getValue(0), 41);
    EXPECT_FLOAT_EQ(d.loc.lon, -101);
    // An unknown column also returns 1, with an empty text.
    ASSERT_EQ(n.getData("nosuch", d), 1);
    EXPECT_STREQ(d.data, "");

    // A datum joins a data set: its values into number fields, its text into a text field.
    Data numbers(2), texts(1);
    // Needed before add, since a number field does not take text.
    texts.setType(0, 2);
    // The reader is a temporary and gone after this statement, so the datum has to hold its texts
    // itself.
    ASSERT_EQ(RawFile(name.c_str()).read(d, 4), 1);
    EXPECT_EQ(numbers.add(d), 1);
    EXPECT_EQ(texts.add(d), 1);
    EXPECT_STREQ(numbers.getId(0), "KAAA");
    EXPECT_FLOAT_EQ(numbers.getValue(0, 0), 3);
    EXPECT_FLOAT_EQ(numbers.getValue(0, 1), 4);
    EXPECT_STREQ(texts.getString(0, 0), "+3,4");
    EXPECT_NEAR(texts.getLoc(0).lat, 40, 1e-4);

    // No file, a garbled file: no datum and no crash.
    RawFile none;
    EXPECT_EQ(none.read(d), 0);
    std::string bad =
        dir.write("bad.raw", "VYKRAW\nx\n!x\nID LAT LON v\n$\nK\x01\x02 1e999\n" + std::string(5000, 'z'));
    RawFile b(bad.c_str());
    // The limit keeps a reader that never reports the end from looping forever; the check below
    // then fails the test.
    int n2 = 0;
    while (b.read(d) && n2 < 10)
        ++n2;
    EXPECT_LT(n2, 10);
}
