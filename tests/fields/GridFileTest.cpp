/*
 * Checks GridFile from telling file types apart by their first bytes to selecting grids by
 * specification. Most tests write small files into a temporary directory and read them back
 * through a new or reopened GridFile. Reading moves forward through the file, so what a call finds
 * depends on the calls before it; a peeked grid is held until a read takes it.
 */
#include "fields/GridFile.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::FileTool;
using VYK::Grid;
using VYK::GridFile;
using VYK::GridSpec;

namespace {

class GridFileTest : public vyktest::InstalledData {};

std::string fixture(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/fields/" + name; }

// The values rise by 1 per column and 2 per row from v, so a start of 5500 puts 5503 at (1, 1). A
// mix-up of rows and columns would show.
Grid field(char const* level, char const* var, char const* units, float v) {
    Grid g(2, 2);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++)
            g.setValue(i, j, v + i + 2 * j);
    g.setLevel(level);
    g.setForeTime("6hr");
    g.setVar(var);
    g.setUnits(units);
    return g;
}

// Three grids: 500 mb height, 850 mb temperature, 500 mb temperature.
std::string threeGrids(vyktest::TempDir& dir) {
    std::string name = dir.file("three.grd");
    // The writer is a local object and is destroyed before the caller can open the returned name
    // for reading.
    GridFile out(name.c_str(), 1, 2);
    Grid grids[] = {field("500mb", "hght", "m", 5500), field("850mb", "temp", "C", 1.5f),
                    field("500mb", "temp", "C", -20)};
    for (Grid& g : grids)
        out.write(g);
    return name;
}

} // namespace

TEST_F(GridFileTest, DetectionByContent) {
    vyktest::TempDir dir;
    std::string bulletin(40, 'x');
    struct Case {
        char const* name;
        // A string built from a plain literal ends at the first zero byte, so the netcdf row
        // passes its length, 6, to keep the zeros.
        std::string bytes;
        // The rows at bytes 196, 197 and 200 bracket the search limit: the four letters must end
        // within the first 200 bytes. From 196 they end at 200 and are found; from 197 they would
        // end at 201 and are not.
        int type;
    } cases[] = {
        {"own text", "VYKGRID4\n...", GridFile::VYK},
        {"own binary", "VYKGRID4B\n...", GridFile::VYK},
        {"own version 2", "VYKGRID\n...", GridFile::VYK},
        {"netcdf", std::string("CDF\x01\0\0", 6), GridFile::NETCDF},
        {"grib first", "GRIB\0\0\x01", GridFile::GRIB},
        {"grib after a bulletin header", bulletin + "GRIB....", GridFile::GRIB},
        {"grib at byte 196", std::string(196, ' ') + "GRIB", GridFile::GRIB},
        {"grib at byte 197", std::string(197, ' ') + "GRIB", GridFile::UNKNOWN},
        {"grib at byte 200", std::string(200, ' ') + "GRIB", GridFile::UNKNOWN},
        {"other", "SAUS70 KWBC 251200\n", GridFile::UNKNOWN},
        {"empty", "", GridFile::UNKNOWN},
    };
    for (auto const& c : cases)
        EXPECT_EQ(GridFile::checkType(dir.write("f", c.bytes).c_str()), c.type) << c.name;
    // A file that does not exist is reported as unknown rather than as a separate error, while the
    // name "-" alone is enough to count as the own format.
    EXPECT_EQ(GridFile::checkType(dir.file("none").c_str()), GridFile::UNKNOWN);
    EXPECT_EQ(GridFile::checkType("-"), GridFile::VYK);

    GridFile f;
    // Opening fails for netCDF, yet the type stays readable, so a caller can tell this from an
    // unknown file.
    EXPECT_EQ(f.open(dir.write("n.nc", std::string("CDF\x01", 4)).c_str()), 0);
    EXPECT_EQ(f.getType(), GridFile::NETCDF);
    // The same object is reopened for one format after another, and each open must replace the
    // type left by the last.
    EXPECT_EQ(f.open(dir.write("g.grb", bulletin + "GRIB").c_str()), 1);
    EXPECT_EQ(f.getType(), GridFile::GRIB);
    Grid none;
    EXPECT_EQ(f.read(none), 0); // "GRIB" alone is no message
    EXPECT_EQ(f.open(fixture("grid_v4_bin.grd").c_str()), 1);
    EXPECT_EQ(f.getType(), GridFile::VYK);
    Grid g;
    EXPECT_EQ(f.read(g), 1);
    EXPECT_EQ(g.getValue(1, 1), 5530);
}

TEST_F(GridFileTest, WriteAndReadBack) {
    vyktest::TempDir dir;
    std::string name = dir.file("out.grd");
    GridFile f;
    EXPECT_EQ(f.open(name.c_str(), 1, 0), 0); // nothing to detect when writing
    // Opening for writing creates nothing by itself; the file appears with the first grid written.
    EXPECT_FALSE(FileTool::exist(name.c_str()));
    Grid g = field("500mb", "hght", "m", 5500);
    ASSERT_EQ(f.write(name.c_str(), g), 1);
    EXPECT_EQ(vyktest::readAll(name).substr(0, 10), "VYKGRID4B\n");
    Grid back;
    // Reading by name reopens f for reading, and this is what makes the write without a name below
    // return 0.
    ASSERT_EQ(f.read(name.c_str(), back), 1);
    EXPECT_EQ(back.getValue(1, 1), 5503);
    EXPECT_EQ(f.write(back), 0); // opened for reading
    VYK::Filename literal(name.c_str());
    GridFile byName(literal);
    ASSERT_TRUE(byName.isOpen());
    EXPECT_EQ(byName.read(back), 1);

    // A grid that cannot be written leaves no file behind.
    Grid empty;
    std::string bad = dir.file("bad.grd");
    EXPECT_EQ(f.write(bad.c_str(), empty), 0);
    EXPECT_FALSE(FileTool::exist(bad.c_str()));
}

TEST_F(GridFileTest, PeekThenReadGiveTheSameGrid) {
    vyktest::TempDir dir;
    GridFile f(threeGrids(dir).c_str());
    Grid a, b, c;
    ASSERT_EQ(f.peek(a), 1);
    // A second peek does not advance: it gives the held grid again, and the read after it takes
    // that same grid.
    ASSERT_EQ(f.peek(b), 1);
    EXPECT_STREQ(b.getVar().abbr, "hght");
    ASSERT_EQ(f.read(c), 1);
    EXPECT_STREQ(c.getVar().abbr, "hght");
    EXPECT_EQ(c.getValue(1, 1), 5503);
    ASSERT_EQ(f.peek(a), 1);
    // The header read takes the peeked 850 mb grid but leaves its values out; readData then fills
    // them into the same grid and moves the file on to the third.
    ASSERT_EQ(f.readHdr(b), 1);
    EXPECT_EQ(b.getLevel().toLevelCode(), 850);
    EXPECT_FALSE(b.isData());
    ASSERT_EQ(f.readData(b), 1);
    EXPECT_EQ(b.getValue(0, 0), 1.5f);
    ASSERT_EQ(f.read(c), 1);
    EXPECT_EQ(c.getValue(0, 0), -20);
    // All three grids are used up, so both read and peek return 0.
    EXPECT_EQ(f.read(c), 0);
    EXPECT_EQ(f.peek(c), 0);
}

TEST_F(GridFileTest, SpecificationSelectsOnOwnFiles) {
    vyktest::TempDir dir;
    std::string name = threeGrids(dir);
    struct Case {
        // An empty text selects nothing here, although an empty GridSpec matches every grid in
        // GridSpec::equal. For the units row, 1.5 C + 273.15 gives 274.65 K.
        char const* spec;
        int found;
        int level;
        char const* var;
        float value;
    } cases[] = {
        {"6hr:500mb:temp", 1, 500, "temp", -20},
        {"6hr:850mb:temp[K]", 1, 850, "temp", 274.65f}, // converted to the units asked for
        {"temp", 1, 850, "temp", 1.5f},                 // the first match
        {"#2", 1, 500, "temp", -20},                    // counted from 0
        {"#0", 1, 500, "hght", 5500},
        {"6hr:700mb:temp", 0, 0, "", 0},
        {"12hr:500mb:hght", 0, 0, "", 0},
        {"", 0, 0, "", 0},
    };
    for (auto const& c : cases) {
        // Each case opens the file anew, since a search leaves it standing after the grid found,
        // or at the end.
        GridFile f(name.c_str());
        Grid g;
        ASSERT_EQ(f.read(g, c.spec), c.found) << c.spec;
        if (!c.found)
            continue;
        EXPECT_EQ(g.getLevel().toLevelCode(), c.level) << c.spec;
        EXPECT_STREQ(g.getVar().abbr, c.var) << c.spec;
        EXPECT_NEAR(g.getValue(0, 0), c.value, 1e-3) << c.spec;
    }
    // The selection goes on from where the file stands, and a peeked grid takes part.
    GridFile f(name.c_str());
    Grid g;
    f.peek(g);
    GridSpec height("hght");
    EXPECT_EQ(f.read(height, g), 1);
    // The only height grid was the peeked one, so this search runs through both temperature grids
    // to the end of the file.
    EXPECT_EQ(f.read(height, g), 0);
    VYK::Grids set;
    // The set has no entries and the file is at its end, so the count is 0.
    EXPECT_EQ(f.read(set), 0);
}
