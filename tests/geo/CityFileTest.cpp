/*
 * Exercises the station-file reader and writer against small files made in a temporary directory,
 * plus the two print layouts of a station record. Text goes from a literal or a written record to
 * disk, back through read() into a CityData, and is then compared field by field with an Expected
 * row. Read order matters, because the same record is passed to successive reads and a short line
 * leaves some of its old values in place. The database path is state shared by the whole process,
 * so the fixture clears it after each test.
 */
#include "geo/CityFile.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/CityData.h"

#include "../core/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using vyktest::TempDir;

namespace {

constexpr float MISS = Const::MISS;

// One row of wanted values, in the order expectRecord compares them. The strings are literals, so
// the pointers stay valid for the whole test.
struct Expected {
    char const* name;
    char const* st;
    char const* cn;
    char const* id;
    int prior;
    float lat;
    float lon;
    float elev;
    char const* wmo;
    int num;
};

// Uses EXPECT rather than ASSERT so that one bad record reports each differing field. The name is
// compared first and then labels the other failures, which tells the rows of a table apart.
void expectRecord(CityData const& c, Expected const& e) {
    EXPECT_STREQ(c.name, e.name);
    EXPECT_STREQ(c.st, e.st) << e.name;
    EXPECT_STREQ(c.cn, e.cn) << e.name;
    EXPECT_STREQ(c.id, e.id) << e.name;
    EXPECT_EQ(c.prior, e.prior) << e.name;
    EXPECT_FLOAT_EQ(c.lat, e.lat) << e.name;
    EXPECT_FLOAT_EQ(c.lon, e.lon) << e.name;
    EXPECT_FLOAT_EQ(c.elev, e.elev) << e.name;
    EXPECT_STREQ(c.wmo, e.wmo) << e.name;
    EXPECT_EQ(c.num, e.num) << e.name;
}

class CityFileTest : public testing::Test {
protected:
    // Runs before dir is destroyed, so the path never outlives the directory it names, and later
    // tests do not inherit it.
    void TearDown() override { Vyk::setDatabasePath(nullptr); }
    TempDir dir;
};

} // namespace

TEST(CityData, StartsEmptyAndPrintsBothLayouts) {
    CityData c;
    // A new record has the least important priority, 9, and MISS for the position and elevation,
    // while the number starts at 0 and not at MISS.
    expectRecord(c, {"", "", "", "", 9, MISS, MISS, MISS, "", 0});
    std::snprintf(c.name, sizeof c.name, "CHICAGO/O'HARE");
    std::snprintf(c.st, sizeof c.st, "IL");
    std::snprintf(c.cn, sizeof c.cn, "US");
    std::snprintf(c.id, sizeof c.id, "KORD");
    c.prior = 0;
    c.lat = 41.979f;
    c.lon = -87.905f;
    c.elev = 205;
    std::snprintf(c.wmo, sizeof c.wmo, "72530");
    testing::internal::CaptureStdout();
    c.printLine();
    c.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CHICAGO/O'HARE       IL US      KORD 0   41.979  -87.905   205 72530     0\n"
              "Id: KORD\nName: CHICAGO/O'HARE\nState: IL\nCntry/Region: US\nPriority: 0\nLatitude: 41.979\n"
              "Longitude: -87.905\nElevation: 205\nWMO: 72530\nNumber: 0\n");
}

TEST_F(CityFileTest, ReadsStationLinesWithTheirQuirks) {
    // The station fields fill about 74 characters and 100 blanks follow, so the garbage starts
    // well past the 119 characters that are kept. If the rest were not skipped, it would come back
    // as a station of its own.
    std::string overlong = "OVERLONG             XX US      KXXX 1   10.000   20.000    30 12345     5" +
                           std::string(100, ' ') + "GARBAGE LINE OF ITS OWN\n";
    std::string text = "CHICAGO/O'HARE       IL US      KORD 0   41.979  -87.905   205 72530     0\n"
                       "COLUMBIA             MO US      KCOU *3   38.818  -92.220   271 72445     7\n"
                       "NEW_YORK/CENTRAL_PK  NY US      KNYC 4   40.779  -73.969  9999 99999\n"
                       "\n"
                       "   \n"
                       "SHORT                XX\n" +
                       overlong + "NOPRIOR              XX US      KYYY x   1.5   2.5   3 11111 9\n";
    std::string name = dir.write("test.cty", text);
    CityFile f(name.c_str());
    ASSERT_TRUE(f.isOpen());
    // The count is an estimate from the file size, not a count of lines: about 510 bytes divided
    // by 59 gives 8, though only seven stations can be read here.
    EXPECT_EQ(f.getNum(), static_cast<int>(text.size() / 59));
    Expected const expected[] = {
        {"CHICAGO/O'HARE", "IL", "US", "KORD", 0, 41.979f, -87.905f, 205, "72530", 0},
        {"COLUMBIA", "MO", "US", "KCOU", 3, 38.818f, -92.22f, 271, "72445", 7},
        // Elevation 9999 and WMO 99999 mean none; the missing number does not carry over.
        {"NEW_YORK/CENTRAL_PK", "NY", "US", "KNYC", 4, 40.779f, -73.969f, MISS, "", 0},
        // Blank lines are passed over; a short line keeps what the record had.
        {"SHORT", "XX", "US", "KNYC", 4, 40.779f, -73.969f, MISS, "", 0},
        // A line longer than 119 characters is cut there; its rest is no station.
        {"OVERLONG", "XX", "US", "KXXX", 1, 10, 20, 30, "12345", 5},
        {"NOPRIOR", "XX", "US", "KYYY", 9, 1.5f, 2.5f, 3, "11111", 9},
    };
    // One record serves all the reads on purpose. SHORT gets only a new name and state, so its
    // KNYC, priority 4 and position are left from the New York line; a fresh record for each read
    // would hide this.
    CityData c;
    for (Expected const& e : expected) {
        ASSERT_EQ(f.read(c), 1) << e.name;
        expectRecord(c, e);
    }
    // The end of the file gives 0, and rewind() makes the same open file readable again from its
    // first station.
    EXPECT_EQ(f.read(c), 0);
    EXPECT_EQ(f.rewind(), 1);
    ASSERT_EQ(f.read(c), 1);
    EXPECT_STREQ(c.id, "KORD");
    EXPECT_EQ(f.close(), 1);
    EXPECT_EQ(f.read(c), 0) << "closed";
    EXPECT_EQ(f.close(), 0);
}

TEST_F(CityFileTest, WritesWhatItReads) {
    std::string name = dir.file("out.cty");
    CityData a, b;
    std::snprintf(a.name, sizeof a.name, "ALBANY");
    std::snprintf(a.st, sizeof a.st, "NY");
    std::snprintf(a.cn, sizeof a.cn, "US");
    std::snprintf(a.id, sizeof a.id, "KALB");
    a.prior = 1;
    a.lat = 42.748f;
    a.lon = -73.802f;
    a.elev = 87;
    std::snprintf(a.wmo, sizeof a.wmo, "72518");
    a.num = 12;
    // The copy is independent: changing the identifier, elevation and WMO number of b leaves a as
    // it was, which the first record read back confirms.
    b = a;
    std::snprintf(b.id, sizeof b.id, "KXXX");
    b.elev = MISS;
    b.wmo[0] = 0;
    {
        // Mode 1 opens for writing. The block ends the life of out before the same file is opened
        // for reading below.
        CityFile out(name.c_str(), 1);
        ASSERT_TRUE(out.isOpen());
        EXPECT_EQ(out.write(a), 1);
        EXPECT_EQ(out.write(b), 1);
    }
    CityFile in(name.c_str(), 0);
    CityData c;
    ASSERT_EQ(in.read(c), 1);
    expectRecord(c, {"ALBANY", "NY", "US", "KALB", 1, 42.748f, -73.802f, 87, "72518", 12});
    // Reads into the record that still holds 87 and 72518 from the first station, so this also
    // shows that an unknown elevation and WMO number replace old values.
    ASSERT_EQ(in.read(c), 1);
    expectRecord(c, {"ALBANY", "NY", "US", "KXXX", 1, 42.748f, -73.802f, MISS, "", 12});
    EXPECT_EQ(in.read(c), 0);
}

TEST_F(CityFileTest, OpensForReadingOrWritingOnly) {
    std::string name = dir.write("a.cty", "X XX XX X 1 1 1 1 11111 1\n");
    CityFile f;
    // Modes other than 0 and 1 are refused even though the file exists. None of the three failed
    // calls leaves the object open, and it can still be opened afterwards.
    EXPECT_EQ(f.open(name.c_str(), 2), 0);
    EXPECT_EQ(f.open(nullptr), 0);
    EXPECT_EQ(f.open(dir.file("missing.cty").c_str()), 0);
    EXPECT_FALSE(f.isOpen());
    // A bare name is found under the database path.
    Vyk::setDatabasePath(dir.path().c_str());
    EXPECT_EQ(f.open("a.cty"), 1);
    CityData c;
    // The fields here are parted by single blanks, so reading does not depend on the column
    // positions that printLine() produces.
    EXPECT_EQ(f.read(c), 1);
    EXPECT_EQ(c.num, 1);
}
