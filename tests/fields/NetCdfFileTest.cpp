/*
 * Writes small netCDF files into temporary directories, reads them back through NetCdfFile and,
 * where ncdump and ncgen are installed, checks against those tools too. Several tests start from
 * writeSample, whose grid values are 10 * record + column, so that an expected number tells its
 * own place. A NetCdfFile keeps a current shape for definitions and a current position or range
 * for data; setShape therefore comes before the definitions that rely on it, and setPos or
 * setRange before the transfers. The later tests cover text conversion, error printing and files
 * that must be refused.
 */
#include "fields/NetCdfFile.h"

#include "../core/TestSupport.h"
#include "NetCdfTools.h"
#include "core/Const.h"
#include "core/FloatArray.h"
#include "core/IntArray.h"
#include "core/String.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

using VYK::FloatArray;
using VYK::IntArray;
using VYK::NetCdfFile;
using vyktest::haveTool;
using vyktest::run;
using vyktest::TempDir;

namespace {

// The float readers are compared with this, the integer readers with Const::MISS itself.
constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// A file with a record dimension, a fixed one and variables of each written type.
std::string writeSample(TempDir const& dir) {
    std::string name = dir.file("sample.nc");
    NetCdfFile nc;
    EXPECT_EQ(nc.open(name.c_str(), 1), 1);
    int rec = nc.defUnlimitDim("rec");
    int len = nc.defDim("len", 6);
    EXPECT_GE(rec, 0);
    EXPECT_GE(len, 0);
    // Definitions that name no dimensions take the current shape: grid and label become rec by
    // len, and after the next setShape count, small and code have rec alone.
    nc.setShape(2, rec, len);
    int grid = nc.defFloatVar("grid");
    // Success is 1 from putBaseAttr, open and close, but 0 from the other attribute writers, from
    // endDef and from the puts below.
    EXPECT_EQ(nc.putBaseAttr(grid, "grid value", "m"), 1);
    // Without a value the fill attribute becomes the missing value, -9999, which the reading test
    // expects.
    EXPECT_EQ(nc.putFillAttr(grid), 0);
    int label = nc.defCharVar("label");
    nc.setShape(1, rec);
    int count = nc.defIntVar("count");
    int small = nc.defShortVar("small");
    int code = nc.defByteVar("code");
    // defVar carries everything in the call: type code 5 for double, then the number of dimensions
    // and their ids.
    int wide = nc.defVar("wide", 5, 1, rec);
    // A null long name leaves that attribute out, while units is still written.
    EXPECT_EQ(nc.putBaseAttr(count, nullptr, "1"), 1);
    EXPECT_EQ(nc.putFillAttr(count, -1), 0);
    EXPECT_EQ(nc.putRangeAttr(count, 0, 100), 0);
    EXPECT_EQ(nc.putRangeAttr(small, -1.5f, 1.5f), 0);
    EXPECT_EQ(nc.putGlobAttr("title", "test file"), 0);
    // In a classic netCDF file the dimensions, variables and attributes are declared before this
    // call, and values are written after it.
    EXPECT_EQ(nc.endDef(), 0);
    for (int r = 0; r < 2; r++) {
        for (int k = 0; k < 6; k++) {
            // The first argument is the number of indices that follow.
            nc.setPos(2, r, k);
            EXPECT_EQ(nc.put(grid, 10.0f * r + k), 0);
        }
        nc.setPos(1, r);
        EXPECT_EQ(nc.put(count, 100 + r), 0);
        EXPECT_EQ(nc.put(small, static_cast<short>(-r)), 0);
        EXPECT_EQ(nc.put(code, 7 + r), 0);
        EXPECT_EQ(nc.put(wide, 0.125f + r), 0);
        // The position names only the record, although label has two dimensions; putStr fills the
        // row from its first column. The second text has 13 characters for a row of 6, so five of
        // them and the terminator are kept.
        EXPECT_EQ(nc.putStr(label, r == 0 ? "abc" : "much too long"), 0);
    }
    EXPECT_EQ(nc.close(), 1);
    return name;
}

TEST(NetCdfFile, WritesAndReadsBackValuesAndAttributes) {
    TempDir dir;
    std::string name = writeSample(dir);
    NetCdfFile nc(name.c_str());
    EXPECT_EQ(nc.getNumDim(), 2);
    EXPECT_EQ(nc.getNumVar(), 6);
    EXPECT_EQ(nc.getNumAttr(), 1);
    // Dimension -1 stands for the unlimited one, whose size is the number of records written.
    EXPECT_EQ(nc.getDimSize(-1), 2);
    EXPECT_EQ(nc.getDimSize(nc.getDim("len")), 6);
    EXPECT_STREQ(nc.getDimName(nc.getUnlimitDim()), "rec");

    int grid = nc.getVar("grid");
    ASSERT_GE(grid, 0);
    EXPECT_STREQ(nc.getVarName(grid), "grid");
    EXPECT_STREQ(nc.getVarTypeStr(grid), "float");
    EXPECT_EQ(nc.getNumVarDims(grid), 2);
    IntArray dims;
    EXPECT_EQ(nc.getVarDims(grid, dims), 2);
    EXPECT_EQ(dims.get(0), nc.getUnlimitDim());
    EXPECT_STREQ(nc.getAttr(grid, "long_name"), "grid value");
    EXPECT_STREQ(nc.getAttr(grid, "units"), "m");
    EXPECT_FLOAT_EQ(nc.getFloatAttr(grid, "_FillValue"), MISS);
    // Record 1, column 4 was written as 10 * 1 + 4.
    nc.setPos(2, 1, 4);
    EXPECT_FLOAT_EQ(nc.getFloat(grid), 14.0f);

    // A block, then a whole row at a position.
    float block[4];
    // After the number of dimensions come pairs of start and count: records 0 and 1, columns 2 and
    // 3. The block is filled row by row with 2, 3, 12 and 13.
    nc.setRange(2, 0, 2, 2, 2);
    EXPECT_EQ(nc.getFloatArray(grid, block), 1);
    EXPECT_FLOAT_EQ(block[0], 2.0f);
    EXPECT_FLOAT_EQ(block[3], 13.0f);
    FloatArray values;
    // The range set for the plain block still holds, so the array is sized to 2 * 2 values.
    EXPECT_EQ(nc.getFloatArray(grid, values), 1);
    EXPECT_EQ(values.getNum(), 4);
    IntArray pos;
    pos.add(1);
    // pos gives the leading index only; getRow reads the whole last dimension there, without
    // regard to the 2 by 2 range.
    EXPECT_EQ(nc.getRow(grid, pos, values), 1);
    EXPECT_EQ(values.getNum(), 6);
    EXPECT_FLOAT_EQ(values.get(5), 15.0f);

    int count = nc.getVar("count");
    // The three are units, _FillValue and valid_range; the two limits of the range form a single
    // attribute.
    EXPECT_EQ(nc.getNumVarAttr(count), 3);
    EXPECT_FALSE(nc.hasAttr(count, "long_name"));
    EXPECT_TRUE(nc.hasAttr(count, "units"));
    EXPECT_EQ(nc.getIntAttr(count, "_FillValue"), -1);
    // An attribute of several numbers gives the first one as text, here 0 out of 0 and 100.
    EXPECT_STREQ(nc.getAttr(count, "valid_range"), "0");
    // This one position serves count, small, code and wide, which all have the record as their
    // only dimension.
    nc.setPos(1, 1);
    EXPECT_EQ(nc.getInt(count), 101);
    EXPECT_EQ(nc.getShort(nc.getVar("small")), -1);
    EXPECT_EQ(nc.getByte(nc.getVar("code")), 8);
    EXPECT_DOUBLE_EQ(nc.getDouble(nc.getVar("wide")), 1.125);
    EXPECT_STREQ(nc.getVarTypeStr(nc.getVar("wide")), "double");
    // The text form takes its place from pos, which still holds record 1, not from setPos.
    EXPECT_STREQ(nc.get(count, pos), "101");

    // The text too long for its dimension is cut to fit, with its terminator.
    int label = nc.getVar("label");
    char text[20];
    nc.setPos(1, 0);
    EXPECT_EQ(nc.getStr(label, 6, text), 1);
    EXPECT_STREQ(text, "abc");
    nc.setPos(1, 1);
    // Asking for ten characters of a row of six is accepted; the stored terminator ends the text
    // after five.
    EXPECT_EQ(nc.getStr(label, 10, text), 1);
    EXPECT_STREQ(text, "much ");
    EXPECT_STREQ(nc.get(label, pos), "much ");
    EXPECT_STREQ(nc.getGlobAttr("title"), "test file");
    EXPECT_STREQ(nc.getGlobAttrName(0), "title");
    EXPECT_STREQ(nc.getAttrName(grid, 1), "units");
}

TEST(NetCdfFile, WrittenFilePassesNcdump) {
    if (!haveTool("ncdump"))
        GTEST_SKIP() << "ncdump is not installed (package netcdf-bin)";
    TempDir dir;
    std::string name = writeSample(dir);
    std::string out;
    // ncdump reads the file without NetCdfFile, so a mistake shared by its writing and reading
    // code, which a round trip would hide, shows up here.
    ASSERT_EQ(run("ncdump '" + name + "'", out, dir), 0) << out;
    EXPECT_NE(out.find("rec = UNLIMITED ; // (2 currently)"), std::string::npos) << out;
    EXPECT_NE(out.find("grid:_FillValue = -9999.f ;"), std::string::npos) << out;
    EXPECT_NE(out.find("\"much \""), std::string::npos) << out;
    EXPECT_NE(out.find("count = 100, 101 ;"), std::string::npos) << out;
}

TEST(NetCdfFile, AbsentVariablesAndClosedFilesGiveMissingValues) {
    TempDir dir;
    std::string name = writeSample(dir);
    NetCdfFile nc(name.c_str());
    EXPECT_EQ(nc.getVar("nothing"), -1);
    EXPECT_EQ(nc.getVar(nullptr), -1);
    NetCdfFile closed;
    int grid = nc.getVar("grid");
    IntArray pos;
    FloatArray row;
    float block[1];
    // It starts non-empty so that the check in the loop proves getStr cleared it.
    char text[8] = "x";
    // Two ways to fail must give the same answers: an open file with variable -1, which is what a
    // failed getVar returns, and a real variable id used on an object that was never opened.
    for (NetCdfFile* f : {&nc, &closed}) {
        int var = f == &nc ? -1 : grid;
        SCOPED_TRACE(f == &nc ? "variable -1" : "closed file");
        EXPECT_FLOAT_EQ(f->getFloat(var), MISS);
        EXPECT_DOUBLE_EQ(f->getDouble(var), VYK::Const::MISS);
        EXPECT_EQ(f->getInt(var), VYK::Const::MISS);
        EXPECT_EQ(f->getShort(var), VYK::Const::MISS);
        // The missing value -9999 does not fit in a byte, so -1 takes its place.
        EXPECT_EQ(f->getByte(var), -1);
        EXPECT_EQ(f->getChar(var), ' ');
        EXPECT_EQ(f->getFloatArray(var, block), -1);
        EXPECT_EQ(f->getFloatArray(var, row), -1);
        EXPECT_EQ(f->getStr(var, 7, text), 0);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(f->get(var, pos), nullptr);
        EXPECT_EQ(f->getRow(var, pos, row), 0);
        EXPECT_EQ(f->put(var, 1.0f), 0);
        EXPECT_EQ(f->put(var, pos, "1"), 0);
        EXPECT_STREQ(f->getVarTypeStr(var), "unk");
    }
    // A position outside the data reads as missing too.
    nc.setPos(2, 5, 0);
    EXPECT_FLOAT_EQ(nc.getFloat(grid), MISS);
    // Closing an object that holds no file returns 0, against 1 for a real close.
    EXPECT_EQ(closed.close(), 0);
}

TEST(NetCdfFile, AttributesOfEveryType) {
    if (!haveTool("ncgen"))
        GTEST_SKIP() << "ncgen is not installed (package netcdf-bin)";
    TempDir dir;
    std::string name = dir.file("mixed.nc"), out;
    // The netCDF-4 format is asked for because the classic one has no 64-bit integers, which the
    // attribute big needs.
    ASSERT_EQ(vyktest::ncgen("fields/mixed.cdl", "nc4", name, out, dir), 0) << out;
    NetCdfFile nc(name.c_str());
    int temp = nc.getVar("temp");
    ASSERT_GE(temp, 0);

    // Each attribute is read as text, as a whole number and as a float, and a reader that cannot
    // convert it answers with an empty text or the missing value. For big, 5000000000 less
    // 4294967296 (2 to the 32nd) leaves 705032704.
    struct {
        char const* attr;
        char const* text;
        int whole;
        float real;
    } const varCases[] = {
        {"units", "K", VYK::Const::MISS, MISS},
        {"scale", "1.500000", 1, 1.5f},
        {"code", "17", VYK::Const::MISS, 17.0f}, // a text reads as a number, not as a whole number
        {"tiny", "", 3, MISS},                   // a byte is whole only
        {"big", "", 705032704, 5e9f},            // 64 bits cut to 32
        {"huge", "100000000000000000000.000000", VYK::Const::MISS, 1e20f},
        {"absent", "", VYK::Const::MISS, MISS},
    };
    for (auto const& c : varCases) {
        SCOPED_TRACE(c.attr);
        EXPECT_STREQ(nc.getAttr(temp, c.attr), c.text);
        EXPECT_EQ(nc.getIntAttr(temp, c.attr), c.whole);
        EXPECT_FLOAT_EQ(nc.getFloatAttr(temp, c.attr), c.real);
    }
    // Global attributes convert by other rules than those of variables: the text 42 is a whole
    // number here and missing as a float, while the text 17 above is the reverse. Code that
    // unifies the readers would break one of the tables.
    struct {
        char const* attr;
        char const* text;
        int whole;
        float real;
    } const globCases[] = {
        {"number", "5", 5, 5.0f},
        {"ratio", "2.500000", 2, 2.5f},
        {"label", "twelve", VYK::Const::MISS, MISS},
        {"numtext", "42", 42, MISS},
        {"bytes", "", VYK::Const::MISS, MISS},
        {"absent", "", VYK::Const::MISS, MISS},
    };
    for (auto const& c : globCases) {
        SCOPED_TRACE(c.attr);
        EXPECT_STREQ(nc.getGlobAttr(c.attr), c.text);
        EXPECT_EQ(nc.getIntGlobAttr(c.attr), c.whole);
        EXPECT_FLOAT_EQ(nc.getFloatGlobAttr(c.attr), c.real);
        // The attribute bytes reads as empty and missing in all three forms, just like absent;
        // only hasGlobAttr tells the two apart.
        EXPECT_EQ(nc.hasGlobAttr(c.attr), std::strcmp(c.attr, "absent") != 0);
    }
    VYK::String s;
    EXPECT_EQ(nc.getGlobAttr("label", s), 1);
    EXPECT_STREQ(s.get(), "twelve");

    // The codes are one less than the constants of netcdf.h, where NC_BYTE is 1 and NC_DOUBLE is
    // 6. The code -1 goes with the name unk, which variable -1 gets as well.
    struct {
        char const* var;
        char const* type;
        int code;
    } const types[] = {{"temp", "double", 5}, {"count", "unk", -1}, {"name", "char", 1},
                       {"level", "short", 2}, {"flag", "byte", 0},  {"row", "float", 4}};
    for (auto const& t : types) {
        SCOPED_TRACE(t.var);
        EXPECT_STREQ(nc.getVarTypeStr(nc.getVar(t.var)), t.type);
        EXPECT_EQ(nc.getVarType(nc.getVar(t.var)), t.code);
    }
}

TEST(NetCdfFile, ReadsAFileMadeByNcgen) {
    if (!haveTool("ncgen"))
        GTEST_SKIP() << "ncgen is not installed (package netcdf-bin)";
    TempDir dir;
    std::string name = dir.file("mixed.nc"), out;
    ASSERT_EQ(vyktest::ncgen("fields/mixed.cdl", "nc4", name, out, dir), 0) << out;
    NetCdfFile nc(name.c_str());
    EXPECT_EQ(nc.getDimSize(-1), 3);
    IntArray pos;
    pos.add(2);
    struct {
        char const* var;
        char const* text;
    } const values[] = {{"temp", "282"}, {"name", "gamma"}, {"level", "-1"}, {"flag", "3"}, {"row", "-1"}};
    for (auto const& v : values)
        EXPECT_STREQ(nc.get(nc.getVar(v.var), pos), v.text) << v.var;
    // With the record alone, name gave its whole text, gamma; a second index of 3 picks the single
    // character m.
    pos.add(3);
    EXPECT_STREQ(nc.get(nc.getVar("name"), pos), "m");
    EXPECT_STREQ(nc.get(nc.getVar("level"), pos), "-4");
    FloatArray row;
    // Emptying pos first leaves it with record 1 alone instead of three indices.
    pos.init();
    pos.add(1);
    EXPECT_EQ(nc.getRow(nc.getVar("level"), pos, row), 1);
    ASSERT_EQ(row.getNum(), 8);
    EXPECT_FLOAT_EQ(row.get(7), 80.0f);
    EXPECT_EQ(nc.getRow(nc.getVar("name"), pos, row), 1);
    // A character variable has no numbers to give: getRow succeeds, but the eight values of the
    // previous row must be gone.
    EXPECT_EQ(row.getNum(), 0);
    short levels[3];
    // Three records of one column each, so levels[1] is column 0 of record 1.
    nc.setRange(2, 0, 3, 0, 1);
    EXPECT_EQ(nc.getShortArray(nc.getVar("level"), levels), 1);
    EXPECT_EQ(levels[1], 10);
    double temps[2];
    // Two values from record 1 on, so temps[1] is the 282 of record 2 that was read as text above.
    nc.setRange(1, 1, 2);
    EXPECT_EQ(nc.getDoubleArray(nc.getVar("temp"), temps), 1);
    EXPECT_DOUBLE_EQ(temps[1], 282.0);

    // Eleven dimensions are more than a position holds: refused, not read past the position.
    int many = nc.getVar("many");
    ASSERT_GE(many, 0);
    nc.setPos(0);
    EXPECT_EQ(nc.getInt(many), VYK::Const::MISS);
    // The answer is an empty text, not the null pointer that variable -1 gives. Comparing with a
    // std::string compares characters instead of addresses.
    EXPECT_EQ(nc.get(many, pos), std::string(""));
}

TEST(NetCdfFile, WritesValuesGivenAsText) {
    TempDir dir;
    std::string name = dir.file("text.nc");
    NetCdfFile nc(name.c_str(), 1);
    int rec = nc.defUnlimitDim("rec");
    int len = nc.defDim("len", 4);
    int word = nc.defVar("word", 1, 2, rec, len);
    int num = nc.defVar("num", 3, 1, rec);
    int real = nc.defVar("real", 4, 1, rec);
    int small = nc.defVar("small", 2, 1, rec);
    ASSERT_EQ(nc.endDef(), 0);
    IntArray pos;
    pos.add(0);
    // This put converts the text to the type of the variable. For word it keeps four characters
    // and no terminator, unlike putStr, which gives up the last place for one.
    EXPECT_EQ(nc.put(word, pos, "abcdefg"), 1);
    EXPECT_EQ(nc.put(num, pos, "42"), 1);
    EXPECT_EQ(nc.put(real, pos, "2.5e1"), 1);
    EXPECT_EQ(nc.put(small, pos, "-7"), 1);
    // A text that is no number also returns 1, but the 42 written before stays, as the reading
    // below shows.
    EXPECT_EQ(nc.put(num, pos, "garbled"), 1);
    EXPECT_STREQ(nc.get(word, pos), "abcd");
    EXPECT_STREQ(nc.get(num, pos), "42");
    // The number is stored, not its spelling, so 2.5e1 comes back as 25.
    EXPECT_STREQ(nc.get(real, pos), "25");
    EXPECT_STREQ(nc.get(small, pos), "-7");
    // The block writer pads a short text instead of reading past it.
    nc.setRange(2, 0, 1, 0, 4);
    EXPECT_EQ(nc.put(word, "xy"), 0);
    // One more than the four characters asked for, to leave room for the terminator.
    char text[5];
    nc.setPos(1, 0);
    nc.getStr(word, 4, text);
    EXPECT_EQ(std::string(text), "xy");
}

TEST(NetCdfFile, ErrorsArePrintedOnlyWhenAsked) {
    TempDir dir;
    std::string name = writeSample(dir);
    NetCdfFile nc(name.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(nc.getVar("nothing"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // printErrors is static and so applies to more than nc. The opening further down turns it off
    // again, which also keeps later tests quiet.
    NetCdfFile::printErrors(1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(nc.getVar("nothing"), -1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("nothing"), std::string::npos) << said;
    EXPECT_NE(said.find("Variable not found"), std::string::npos) << said;

    // Every successful open is silent again.
    NetCdfFile other(name.c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(other.getVar("nothing"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The header with one count or length replaced: the four bytes at `at`, big-endian.
std::string withCount(std::string bytes, std::size_t at, unsigned value) {
    // The shifts run 24, 16, 8, 0, so 0xf2000009 is stored as f2 00 00 09, the byte order of a
    // classic netCDF header. The string is taken by value, so each caller damages a copy of its
    // own.
    for (int i = 0; i < 4; i++)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

TEST(NetCdfFile, RefusesModesRemoteNamesAndDamagedFiles) {
    TempDir dir;
    std::string good = writeSample(dir);
    std::string bytes = vyktest::readAll(good);
    // The length of the global attribute stands just before its text.
    std::size_t title = bytes.find("test file");
    // Without this stop, title - 4 below would be computed from npos.
    ASSERT_NE(title, std::string::npos);
    // The text "test file" has 9 characters, so 0xf2000009 changes only the top byte of its
    // length. Offset 12 is the dimension count, after four bytes each of magic, record count and
    // list tag. The rows are built in order, so attr.nc already exists when the last one names it
    // for appending.
    struct {
        char const* what;
        std::string name;
        int mode;
    } const cases[] = {
        {"mode 3", good, 3},
        {"no file", dir.file("absent.nc"), 0},
        {"remote data set", "http://127.0.0.1:9/data.nc", 0},
        {"remote with options", "[log]file:///" + good, 0},
        {"text file", dir.write("text.nc", "not netCDF at all\n"), 0},
        {"magic only", dir.write("magic.nc", "CDF\001"), 0},
        {"truncated header", dir.write("cut.nc", bytes.substr(0, 60)), 0},
        {"garbled header", dir.write("garbled.nc", "CDF\001" + std::string(200, '\xff')), 0},
        // Counts the library would allocate for before reading what they announce.
        {"attribute of four gigabytes", dir.write("attr.nc", withCount(bytes, title - 4, 0xf2000009u)), 0},
        {"two billion dimensions", dir.write("dims.nc", withCount(bytes, 12, 0x7fffffffu)), 0},
        {"append to damaged", dir.file("attr.nc"), 2},
    };
    for (auto const& c : cases) {
        NetCdfFile nc;
        EXPECT_EQ(nc.open(c.name.c_str(), c.mode), 0) << c.what;
        // A refused open must leave the object closed, so even a variable of the sample is not
        // found.
        EXPECT_EQ(nc.getVar("grid"), -1) << c.what;
    }
    // Data cut off after a complete header opens; what is still there reads back, and the
    // library's zeros for what is gone never crash.
    std::string cut = dir.write("short.nc", bytes.substr(0, bytes.size() - 40));
    NetCdfFile nc;
    ASSERT_EQ(nc.open(cut.c_str(), 0), 1);
    nc.setPos(2, 0, 1);
    EXPECT_FLOAT_EQ(nc.getFloat(nc.getVar("grid")), 1.0f);
    // A record takes 52 bytes: 24 for grid, 8 for label, 4 each for count, small and code with
    // their padding, and 8 for wide. Cutting 40 leaves 12 bytes of the last record, which are
    // columns 0 to 2 of grid, so column 5 is gone.
    nc.setPos(2, 1, 5);
    float v = nc.getFloat(nc.getVar("grid"));
    EXPECT_TRUE(v == 0 || v == 15.0f) << v;
}

} // namespace
