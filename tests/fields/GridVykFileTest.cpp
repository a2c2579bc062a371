/*
 * Writes, reads and damages files of the own grid format and checks what comes back. A sample grid
 * goes through the text and the binary form and must return bit for bit, while stored fixtures
 * cover the header versions 1 to 4. Hand-written headers then lead the reader to data in companion
 * files, or break off at chosen places. A reader moves forward through its file, one grid for each
 * successful read, so the order of the read calls decides which grid a check sees.
 */
#include "fields/GridVykFile.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "fields/Grid.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using VYK::Const;
using VYK::Date;
using VYK::DomainVal;
using VYK::Grid;
using VYK::GridVykFile;

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

class GridVykFileTest : public vyktest::InstalledData {};

std::string fixture(char const* name) { return std::string(VYK_TEST_DATA_DIR) + "/fields/" + name; }

// A 4 x 3 latitude/longitude temperature forecast with a missing value and values that need
// every digit of a float.
Grid sample(float base) {
    Grid g;
    DomainVal d;
    d.proj = 2;
    d.clat = 40.25f;
    d.clon = -100.5f;
    d.dx = 0.25f;
    d.dy = 0.5f;
    d.nx = 4;
    d.ny = 3;
    g.setDomain(d);
    g.allocData();
    // Thirds have no exact binary form, so a value cut to fewer digits on the way through a file
    // shows up as a difference. With base 0 the value at (0, 0) is 7 / 3 = 2.333..., which the
    // number format test looks for as 2.33.
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 4; i++)
            g.setValue(i, j, base + 1.0f / 3.0f * (i + 1) * (j + 7) + 1e-7f * i);
    g.setValue(3, 2, FM);
    g.setLevel("500mb");
    g.setForeTime("12hr");
    g.setVar("temp");
    // The blank does not survive a file: the header separates its parts by blanks, so the unit is
    // written and read back as deg_C. That is why expectSame cannot compare units and the write
    // test checks them on their own.
    g.setUnits("deg C");
    g.setDatim("1200Z 25 DEC 26");
    g.setInfo("12 hr 500 mb Temperature [deg C]");
    Date date(2026, 12, 25, 12, 0, 0);
    g.setDate(date);
    return g;
}

void expectSame(Grid const& a, Grid const& b) {
    EXPECT_TRUE(DomainVal::compare(a.getDomainVal(), b.getDomainVal()));
    EXPECT_STREQ(a.getDatim(), b.getDatim());
    EXPECT_STREQ(a.getInfo(), b.getInfo());
    EXPECT_EQ(a.getDate().getSeconds(), b.getDate().getSeconds());
    EXPECT_EQ(a.getLevel().toLevelCode(), b.getLevel().toLevelCode());
    EXPECT_EQ(a.getLevelType(), b.getLevelType());
    EXPECT_EQ(a.getForeTime().toCode(), b.getForeTime().toCode());
    EXPECT_STREQ(a.getVar().abbr, b.getVar().abbr);
    // An ASSERT in a helper leaves only the helper. Here it keeps the loops below from asking b
    // for positions beyond its own size.
    ASSERT_EQ(a.getNx(), b.getNx());
    ASSERT_EQ(a.getNy(), b.getNy());
    // "%14.8e" keeps nine digits, enough for every float: text data come back exact too.
    for (int j = 0; j < a.getNy(); j++)
        for (int i = 0; i < a.getNx(); i++) {
            float x = a.getValue(i, j), y = b.getValue(i, j);
            // Comparing the bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
            EXPECT_EQ(std::memcmp(&x, &y, sizeof x), 0) << i << "," << j;
        }
}

} // namespace

TEST_F(GridVykFileTest, WriteReadSeveralGrids) {
    // Type 1 writes the values as text, type 2 as binary; the first line of the file tells them
    // apart by its final B.
    for (int type : {1, 2}) {
        vyktest::TempDir dir;
        std::string name = dir.file("out.grd");
        Grid first = sample(10), second = sample(-5);
        second.setLevel("850mb");
        {
            // The block ends the writer's life before the file is read back below, so that nothing
            // it may still hold in a buffer is absent from the bytes.
            GridVykFile out(name.c_str(), 1, type);
            ASSERT_TRUE(out.isOpen());
            EXPECT_EQ(out.write(first), 1);
            EXPECT_EQ(out.write(second), 1);
        }
        std::string bytes = vyktest::readAll(name);
        std::string head = type == 2 ? "VYKGRID4B\n" : "VYKGRID4\n";
        EXPECT_EQ(bytes.substr(0, head.size()), head);
        // The end of this line holds level type 100, level code 500, forecast code 12 and the
        // variable as index and unit, 11:deg_C. The reader finds the abbreviation temp again from
        // that index.
        EXPECT_NE(bytes.find("\n-9999 0 -9999 0 100 500 12 11:deg_C\n"), std::string::npos)
            << bytes.substr(0, 120);
        if (type == 2) {
            // The first value follows the line feed that ends the domain text, most significant
            // byte first.
            size_t at = bytes.find("\nlatlon");
            // The search starts one past the line feed before latlon, so it finds the one that
            // ends the domain line. The byte after it is the first of the data.
            at = bytes.find('\n', at + 1) + 1;
            float v = first.getValue(0, 0);
            unsigned char be[4];
            std::memcpy(be, &v, 4);
            // On a little-endian host be[3] is the most significant byte of the float, so it has
            // to come first in the file.
            EXPECT_EQ(static_cast<unsigned char>(bytes[at]), be[3]);
            EXPECT_EQ(static_cast<unsigned char>(bytes[at + 3]), be[0]);
        }
        GridVykFile in(name.c_str());
        Grid a, b, c;
        ASSERT_EQ(in.read(a), 1) << type;
        ASSERT_EQ(in.read(b), 1) << type;
        // After the last grid a read gives 0, which is how a caller looping over a file knows that
        // it is done.
        EXPECT_EQ(in.read(c), 0);
        expectSame(first, a);
        expectSame(second, b);
        EXPECT_STREQ(a.getUnits(), "deg_C");
        EXPECT_EQ(a.getVar().ind, 11);
        EXPECT_EQ(a.getVersion(), 4);
        // Source and model come back as 1 although sample sets neither of them and the header line
        // starts with -9999.
        EXPECT_EQ(a.getSource(), 1);
        EXPECT_EQ(a.getModel(), 1);
    }
}

TEST_F(GridVykFileTest, EveryVersionFromAFixture) {
    // One row for each fixture: the domain, the texts and codes of its header, then the values at
    // (0, 0) and at the opposite corner. Checking both corners catches data that start at the
    // wrong place as well as data of the wrong length. The version 1 row expects an empty
    // abbreviation and unit and missing level and forecast codes.
    struct Case {
        char const* file;
        int version, proj;
        float clat, clon, dx, dy;
        int nx, ny;
        char const* info;
        char const* abbr;
        char const* units;
        int levelCode, foreCode;
        float first, last;
    } cases[] = {
        {"grid_v1.grd", 1, 2, 40, -100, 1, 1, 3, 2, "Temperature (C)", "", "", Const::MISS, Const::MISS, 1,
         6},
        {"grid_v2.grd", 2, 1, 60, -100, 1.5f, 1.5f, 2, 2, "Height", "hght", "m", 500, 12, 5400, FM},
        {"grid_v3_text.grd", 3, 4, 35, -95, 0.5f, 0.5f, 2, 2, "Temperature", "temp", "", 850, 0, 1.5f, 4},
        {"grid_v3_bin.grd", 3, 1, 60, -100, 1, 1, 2, 2, "Temperature", "temp", "K", 850, 0, 250.5f, 270},
        {"grid_v3_ext.grd", 3, 3, 0, 0, 1, 1, 3, 2, "Height", "hght", "m", 500, 0, 4, 3},
        {"grid_v4_text.grd", 4, 2, 45, -100, 1, 1, 2, 2, "500 mb Height [m]", "hght", "m", 500, 6, 5500,
         5530},
        {"grid_v4_bin.grd", 4, 2, 45, -100, 1, 1, 2, 2, "500 mb Height [m]", "hght", "m", 500, 6, 5500, 5530},
    };
    for (auto const& c : cases) {
        GridVykFile f(fixture(c.file).c_str());
        Grid g;
        ASSERT_EQ(f.read(g), 1) << c.file;
        DomainVal d = g.getDomainVal();
        EXPECT_EQ(g.getVersion(), c.version) << c.file;
        EXPECT_EQ(d.proj, c.proj) << c.file;
        EXPECT_FLOAT_EQ(d.clat, c.clat) << c.file;
        EXPECT_FLOAT_EQ(d.clon, c.clon) << c.file;
        EXPECT_FLOAT_EQ(d.dx, c.dx) << c.file;
        EXPECT_FLOAT_EQ(d.dy, c.dy) << c.file;
        EXPECT_EQ(g.getNx(), c.nx) << c.file;
        EXPECT_EQ(g.getNy(), c.ny) << c.file;
        EXPECT_STREQ(g.getInfo(), c.info) << c.file;
        EXPECT_STREQ(g.getVar().abbr, c.abbr) << c.file;
        EXPECT_STREQ(g.getUnits(), c.units) << c.file;
        EXPECT_EQ(g.getLevel().toLevelCode(), c.levelCode) << c.file;
        EXPECT_EQ(g.getForeTime().toCode(), c.foreCode) << c.file;
        EXPECT_EQ(g.getValue(0, 0), c.first) << c.file;
        EXPECT_EQ(g.getValue(c.nx - 1, c.ny - 1), c.last) << c.file;
        EXPECT_TRUE(g.getDate().isSet()) << c.file;
    }
    // The Lambert parameter of the version-3 tag, the polar one, and the second grid of a file.
    GridVykFile lc(fixture("grid_v3_text.grd").c_str());
    Grid g;
    lc.read(g);
    EXPECT_FLOAT_EQ(g.getDomainVal().p2, 25);
    GridVykFile ps(fixture("grid_v3_bin.grd").c_str());
    ps.read(g);
    EXPECT_FLOAT_EQ(g.getDomainVal().p2, -105);
    GridVykFile two(fixture("grid_v4_bin.grd").c_str());
    // The first read only moves past the height grid. The second one fills the same Grid again, so
    // the abbreviation must change from hght to temp.
    two.read(g);
    ASSERT_EQ(two.read(g), 1);
    EXPECT_STREQ(g.getVar().abbr, "temp");
    EXPECT_EQ(g.getValue(0, 1), FM);
    EXPECT_EQ(two.read(g), 0);
}

TEST_F(GridVykFileTest, ExternalBinaryDataInTheGridFilesDirectory) {
    vyktest::TempDir dir;
    mkdir(dir.file("data").c_str(), 0755);
    float raw[2 + 6] = {0, 0, 1, 2, 3, 4, 5, 6}; // eight bytes skipped by the offset
    // The floats are stored in the machine's own byte order, unlike the binary values inside a
    // grid file, which WriteReadSeveralGrids expects with the most significant byte first.
    std::string bin(reinterpret_cast<char*>(raw), sizeof raw);
    dir.write("data/values.bin", bin);
    std::string grid = dir.write("g.grd", "VYKGRID\n0000Z 1 JAN 27\n4-Height\n1 3 1 0 100 500 0 7:m\n"
                                          "ME 0 0 1 1 3 2\nBIN data/values.bin 8 -1 1\n");
    GridVykFile f(grid.c_str());
    Grid g;
    ASSERT_EQ(f.read(g), 1);
    // Columns run east to west in the data file, rows north to south.
    EXPECT_EQ(g.getValue(0, 0), 3);
    // The -1 reverses each row of three: 1 2 3 becomes 3 2 1 in row 0, and 4 5 6 puts 6 at (0, 1).
    EXPECT_EQ(g.getValue(2, 0), 1);
    EXPECT_EQ(g.getValue(0, 1), 6);
}

TEST_F(GridVykFileTest, ExternalDataNamesOnlyItsOwnCompanions) {
    vyktest::TempDir dir;
    // The data file really exists one directory above the grid file, so the refusal of ../x comes
    // from the form of the path and not from a file that cannot be found.
    dir.write("x", "1 2 3 4 5 6\n");
    mkdir(dir.file("sub").c_str(), 0755);
    std::string marker = dir.file("ran");
    char const* paths[] = {"|touch", "/etc/passwd", "../x", "sub/../../x", "~/x", "-", "http://host/x"};
    for (char const* path : paths) {
        std::string text =
            "VYKGRID\n0000Z 1 JAN 27\n4-Height\n1 3 1 0 100 500 0 7:m\nME 0 0 1 1 3 2\nASCII " +
            std::string(path) + " 0 1 1\n";
        std::string grid = dir.write("sub/g.grd", text);
        GridVykFile f(grid.c_str());
        Grid g;
        EXPECT_EQ(f.read(g), 0) << path;
    }
    // The same companion named plainly is read.
    std::string grid = dir.write("g.grd", "VYKGRID\n0000Z 1 JAN 27\n4-Height\n1 3 1 0 100 500 0 7:m\n"
                                          "ME 0 0 1 1 3 2\nASCII x 0 1 1\n");
    GridVykFile f(grid.c_str());
    Grid g;
    EXPECT_EQ(f.read(g), 1);
    // With both directions 1 the values are taken in file order: (2, 1) is index 2 + 3 * 1 = 5,
    // the sixth number.
    EXPECT_EQ(g.getValue(2, 1), 6);
}

TEST_F(GridVykFileTest, DamagedFilesFail) {
    // A complete header for a 2 x 2 grid, so four values have to follow it. Its first line is nine
    // characters long with the line feed, which is why substr(9) below swaps only the version
    // line.
    std::string good = "VYKGRID4\n1800Z 31 DEC 26\nHeight\n1 4 1 0 100 500 6 7:m\n"
                       "latlon:0:-100:::,45,-100,2,2,1,1\n";
    // The search from offset 5 skips the tag of the first grid and finds that of the second.
    // Ending six bytes before it leaves the first grid's four floats incomplete.
    std::string bin = vyktest::readAll(fixture("grid_v4_bin.grd"));
    // Rows with header 0 must already fail in readHdr; those with 1 have a sound header and fail
    // only once the values are read. The absurd size asks for 100000 * 100000 = 10^10 points, more
    // than a 32-bit int can count, so it has to be refused before memory is requested.
    struct Case {
        char const* name;
        std::string text;
        int header; // what readHdr gives
    } cases[] = {
        {"empty", "", 0},
        {"not a grid", "GRIB....\n", 0},
        {"unknown version", "VYKGRIDX\n" + good.substr(9), 0},
        {"version five", "VYKGRID5\n" + good.substr(9), 0},
        {"header cut after the date", "VYKGRID4\n1800Z 31 DEC 26\n", 0},
        {"header cut before the domain", good.substr(0, good.find("latlon")), 0},
        {"garbled domain", "VYKGRID4\n\nHeight\n1 4 1 0 100 500 6 7:m\nno_such_file:domain\n1\n", 0},
        {"garbled tag", "VYKGRID2\n\nHeight\n1 4 1 0 100 500 6 7:m\nQQ 1 2 3 4 5 6\n1\n", 0},
        {"no size", "VYKGRID4\n\nHeight\n1 4 1 0 100 500 6 7:m\nlatlon:0:-100:::,45,-100,0,2,1,1\n", 0},
        {"absurd size",
         "VYKGRID4\n\nHeight\n1 4 1 0 100 500 6 7:m\nlatlon:0:-100:::,45,-100,100000,100000,1,1\n", 0},
        {"text values cut", good + "1\n2\n3\n", 1},
        {"unscannable value", good + "1\n2\n3x\n4\n", 1},
        {"binary values cut", bin.substr(0, bin.find("VYKGRID4B", 5) - 6), 1},
    };
    vyktest::TempDir dir;
    for (auto const& c : cases) {
        std::string name = dir.write("bad.grd", c.text);
        GridVykFile f(name.c_str());
        Grid g;
        EXPECT_EQ(f.readHdr(g), c.header) << c.name;
        if (c.header) {
            EXPECT_EQ(f.readData(g), 0) << c.name;
        }
        // The first reader has already consumed the header, so a fresh one is needed to show that
        // read, which does both steps, fails whichever step is at fault.
        GridVykFile again(name.c_str());
        EXPECT_EQ(again.read(g), 0) << c.name;
    }
}

TEST_F(GridVykFileTest, NumberFormatAndModes) {
    GridVykFile f;
    EXPECT_EQ(f.setFormat("%10.3f"), 1);
    // A format is accepted only with a single floating-point conversion of reasonable width,
    // because it is applied to one value at a time. The doubled percent sign further down passes
    // since it prints a character and takes no argument.
    for (char const* bad : {"%s", "%n", "%f %f", "%d", "%10.3", "value", "%123456789012.1f"})
        EXPECT_EQ(f.setFormat(bad), 0) << bad;
    EXPECT_EQ(f.setFormat("%.1f%%"), 1);
    EXPECT_EQ(f.setVer(3), 0);

    vyktest::TempDir dir;
    std::string name = dir.file("fmt.grd");
    Grid g = sample(0);
    ASSERT_EQ(f.open(name.c_str(), 1, 1), 1);
    // Setting the format after open still takes effect and replaces the one accepted above.
    // 2.333... then fills eight columns as four blanks and 2.33.
    f.setFormat("%8.2f");
    EXPECT_EQ(f.write(g), 1);
    Grid back;
    EXPECT_EQ(f.read(back), 0); // opened for writing
    // The file has to be closed before its bytes are looked at and before a second object opens
    // it.
    f.close();
    EXPECT_NE(vyktest::readAll(name).find("\n    2.33\n"), std::string::npos);
    GridVykFile in(name.c_str());
    EXPECT_EQ(in.write(g), 0); // opened for reading
    ASSERT_EQ(in.read(back), 1);
    EXPECT_FLOAT_EQ(back.getValue(0, 0), 2.33f);
    EXPECT_EQ(f.open(name.c_str(), 2, 0), 0);
    Grid none;
    ASSERT_EQ(f.open(name.c_str(), 1, 2), 1);
    // A grid that was never given a size or data is refused even though the file is open for
    // writing.
    EXPECT_EQ(f.write(none), 0);
}
