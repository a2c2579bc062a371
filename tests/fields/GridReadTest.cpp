// Reading grids by name ("file+spec", "file#n", "^model") and by model and date, with a model
// kept in two tiles joined into one mosaic.
#include "fields/GridRead.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/DateVal.h"
#include "core/Filename.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/Grid.h"
#include "fields/GridFile.h"
#include "fields/GridPiece.h"
#include "fields/GridSpec.h"
#include "fields/Grids.h"
#include "fields/ModelSpec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using VYK::Const;
using VYK::Date;
using VYK::DomainVal;
using VYK::Filename;
using VYK::Grid;
using VYK::GridPiece;
using VYK::GridRead;
using VYK::Grids;
using VYK::GridSpec;
using VYK::ModelSpec;
using VYK::Vyk;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);
std::string const GRIB = VYK_TEST_DATA_DIR "/grib/";

// Points the model search at a temporary directory and fixes the current time, so that the files a
// test writes there are the only candidates. The base class is set up first and torn down last,
// around the changes made here.
class GridReadTest : public vyktest::InstalledData {
protected:
    void SetUp() override {
        InstalledData::SetUp();
        Vyk::resrc.set("model_path", dir.path().c_str());
        // "Now" is a little after the sample's run, so the latest file is that run's.
        Vyk::init_time = Date(2008, 2, 6, 14, 0, 0.0f).getSeconds();
    }
    void TearDown() override {
        // The time is a global shared with other tests; left at 2008 it would change what they
        // take as the latest run.
        Vyk::init_time = Const::MISS;
        InstalledData::TearDown();
    }
    void copy(std::string const& from, std::string const& to) {
        // Binary mode keeps the GRIB bytes unchanged on platforms that translate line ends in text
        // files.
        std::ifstream in(from, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        dir.write(to, bytes);
    }
    int readByName(std::string const& name, Grid& out) {
        Filename file;
        file.set(name.c_str());
        // The model and specification are passed in blank, so everything that picks the grid must
        // come from the name.
        ModelSpec model;
        GridSpec spec;
        return reader.read(file, model, spec, out);
    }
    vyktest::TempDir dir;
    GridRead reader;
};

// A tile of the 16 x 31 latitude/longitude sample (2 degrees, longitudes 0 to 30) moved east by
// shift degrees, with another grid number and parameter number patched into its sections.
std::string tileBytes(int shiftDeg, int gridNumber, int param) {
    std::ifstream in(GRIB + "g1_regular_ll_simple_2t.grib1", std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // These offsets hold for this sample only: an 8-byte indicator, then a 52-byte product
    // section, with the grid section right behind it. Bytes are replaced in place, so the lengths
    // stored in the message stay right.
    size_t pds = 8, gds = pds + 52;
    b[pds + 6] = static_cast<char>(gridNumber);
    b[pds + 8] = static_cast<char>(param);
    for (size_t at : {gds + 13, gds + 20}) { // first and last longitude, millidegrees
        // Without the unsigned cast a byte of 0x80 or more could turn negative and spoil the
        // combined value.
        auto byte = [&](size_t k) { return static_cast<unsigned char>(b[at + k]); };
        // A longitude is three bytes, highest first. The last longitude, 30 degrees, is 30000; a
        // shift of 30 gives 60000, written back as 00 EA 60.
        int v = (byte(0) << 16 | byte(1) << 8 | byte(2)) + shiftDeg * 1000;
        b[at] = static_cast<char>(v >> 16);
        b[at + 1] = static_cast<char>(v >> 8);
        b[at + 2] = static_cast<char>(v);
    }
    return b;
}

constexpr int TEMPERATURE = 167;
// Used for a tile that the specification "0:sfc:temp" must not match.
constexpr int GEOPOTENTIAL = 129;

} // namespace

TEST_F(GridReadTest, NamesWithASpecificationOrAFieldNumber) {
    copy(GRIB + "g1_regular_ll_bitmap_2t_2msgs.grib1", "two.grb");
    Grid first, second, g;
    // The two messages are read straight from the file to give the expected values for the reads
    // by name.
    VYK::GribFile file(dir.file("two.grb").c_str());
    ASSERT_EQ(file.read(first), 1);
    ASSERT_EQ(file.read(second), 1);

    ASSERT_EQ(readByName(dir.file("two.grb"), g), 1);
    EXPECT_EQ(g.getValue(50, 40), first.getValue(50, 40));
    // Field numbers count from 0, so #1 is the second message.
    ASSERT_EQ(readByName(dir.file("two.grb#1"), g), 1);
    EXPECT_EQ(g.getValue(50, 40), second.getValue(50, 40));
    EXPECT_STREQ(g.getDatim(), second.getDatim());
    ASSERT_EQ(readByName(dir.file("two.grb+0:sfc:temp"), g), 1);
    EXPECT_EQ(g.getValue(50, 40), first.getValue(50, 40));
    // The file exists but holds no such level; this gives 0, just as an absent file does.
    EXPECT_EQ(readByName(dir.file("two.grb+0:500:temp"), g), 0);
    EXPECT_EQ(readByName(dir.file("absent.grb"), g), 0);

    // A name that exists is taken whole, '+' and all.
    copy(GRIB + "g1_regular_ll_simple_2t.grib1", "odd+name.grb");
    ASSERT_EQ(readByName(dir.file("odd+name.grb"), g), 1);
    EXPECT_EQ(g.getNx(), 16);
}

TEST_F(GridReadTest, ModelFilesByDateAndForecastHour) {
    // The name starts with the run as two digits each of year, month, day and hour: 08020612 is 6
    // February 2008, 12 hours, the run asked for below.
    copy(GRIB + "g1_regular_ll_simple_2t.grib1", "08020612_gfs_000.grb");
    Grid g;
    // With no date in the name the run is chosen from the current time, which SetUp puts two hours
    // after this one.
    ASSERT_EQ(readByName("^gfs", g), 1);
    EXPECT_EQ(g.getNx(), 16);

    Date run;
    run.set(2008, 2, 6, 12, 0, 0);
    ASSERT_EQ(reader.read("gfs", run, "0:sfc:temp", g), 1);
    EXPECT_EQ(g.getNy(), 31);

    Grids set;
    set.addSpec("0:sfc:temp");
    set.addSpec("0:500:temp");
    ASSERT_EQ(reader.read("gfs", run, set), 1); // one of the two entries found
    // Entries keep the order in which they were added, so the count of 1 belongs to the surface
    // temperature.
    EXPECT_TRUE(set.isSet(0));
    EXPECT_FALSE(set.isSet(1));
}

TEST_F(GridReadTest, TiledModelJoinsItsTiles) {
    dir.write("08020612_namw.grb", tileBytes(0, 255, TEMPERATURE));
    // Only the longitudes and the grid number differ between the tiles, not the values. That lets
    // the west tile, read below, serve as the expected result for both halves.
    dir.write("08020612_name.grb", tileBytes(30, 2, TEMPERATURE));
    Grid tile;
    VYK::GribFile(dir.file("08020612_namw.grb").c_str()).read(tile);
    Date run;
    run.set(2008, 2, 6, 12, 0, 0);
    Grid g;
    // The result counts tiles, not grids. Each tile has 16 columns and they share the one at 30
    // degrees, so the mosaic has 16 + 16 - 1 = 31.
    ASSERT_EQ(reader.read("namtile", run, "0:sfc:temp", g), 2);
    ASSERT_EQ(g.getNx(), 31);
    ASSERT_EQ(g.getNy(), 31);
    // The shared column 15 is the east tile's first, pasted last.
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(g.getValue(15 + i, 7), tile.getValue(i, 7)) << i;
        if (i < 15) {
            EXPECT_EQ(g.getValue(i, 7), tile.getValue(i, 7)) << i;
        }
    }
    // The joined longitudes run from 0 to 60, which puts the centre at 30.
    EXPECT_FLOAT_EQ(g.getDomainVal().clon, 30);

    Grids set;
    set.addSpec("0:sfc:temp");
    // One entry still gives 2, because both of its tiles were found.
    ASSERT_EQ(reader.read("namtile", run, set), 2);
    Grid fromSet;
    set.getGrid(0, fromSet);
    EXPECT_EQ(fromSet.getNx(), 31);
    // Column 30 of the mosaic is the east tile's column 15, since that tile starts at column 15.
    EXPECT_EQ(fromSet.getValue(30, 3), tile.getValue(15, 3));
}

TEST_F(GridReadTest, AMissingWestTileLeavesTheMosaicInPlace) {
    // The west file holds another variable: the east tile is found first and must still land
    // in the east half.
    dir.write("08020612_namw.grb", tileBytes(0, 255, GEOPOTENTIAL));
    dir.write("08020612_name.grb", tileBytes(30, 2, TEMPERATURE));
    Grid tile;
    VYK::GribFile(dir.file("08020612_name.grb").c_str()).read(tile);
    Date run;
    run.set(2008, 2, 6, 12, 0, 0);
    Grid g;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int found = reader.read("namtile", run, "0:sfc:temp", g);
    // Both captures end here, before any assertion can leave the test, so the output streams are
    // restored even on a failure.
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_EQ(found, 1);
    EXPECT_NE(said.find("GridRead::read: unable to find grid"), std::string::npos) << said;
    ASSERT_EQ(g.getNx(), 31);
    EXPECT_FLOAT_EQ(g.getDomainVal().clon, 30);
    EXPECT_EQ(g.getValue(0, 1), FM);
    // Column 14 is the last that belongs to the west tile alone; column 15 is shared, so the east
    // tile fills it.
    EXPECT_EQ(g.getValue(14, 1), FM);
    EXPECT_EQ(g.getValue(15, 1), tile.getValue(0, 1));
    EXPECT_EQ(g.getValue(30, 1), tile.getValue(15, 1));
}

TEST_F(GridReadTest, PiecesFitOnlyInsideTheMosaic) {
    Grid tile(10, 10), mosaic;
    GridPiece piece;
    DomainVal d;
    d.proj = 2;
    d.dx = d.dy = 1;
    d.nx = d.ny = 10;
    d.clat = 0;
    d.clon = d.p2 = 0;
    tile.setDomain(d);
    tile.allocData();
    piece.set(mosaic, 2, 1, tile);
    // Two tiles of 10 columns share one: 10 + 10 - 1 = 19, with the single row of tiles keeping
    // its 10 rows.
    EXPECT_EQ(mosaic.getNx(), 19);
    // The second tile starts at column 9 and ends at 18, the last one. A third would run to column
    // 27, and a second row of tiles to row 18, so both are refused.
    EXPECT_EQ(piece.add(mosaic, 1, 0, tile), 1);
    EXPECT_EQ(piece.add(mosaic, 2, 0, tile), 0);
    EXPECT_EQ(piece.add(mosaic, 0, 1, tile), 0);
}
