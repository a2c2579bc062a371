// The digitized radar grid, summary file, mosaic and decoding driver.
#include "../core/TestSupport.h"
#include "MdrWriter.h"
#include "RadSites.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "fields/Grid.h"
#include "graphics/Image.h"
#include "radar/DigitFeed.h"
#include "radar/MdrData.h"
#include "radar/MdrDomain.h"
#include "radar/MdrFile.h"
#include "radar/MdrImage.h"
#include "radar/MdrVykFile.h"
#include "radar/RadLevel.h"
#include "radar/RcmVykFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

namespace {

// Given as a latitude or longitude, this stands for a place that is not known.
float const FMISS = static_cast<float>(Const::MISS);

// A report placed where the national box (x, y) is its site's box.
MdrData siteAtBox(char const* id, float x, float y) {
    // The place is found by running the projection backwards: tran with a GridPoint first and an
    // EarthPoint second goes from box to earth. Projecting loc again leads back to the box at (x,
    // y), so a test can name national boxes instead of latitudes.
    MdrDomain d;
    EarthPoint e;
    d.tran(GridPoint(x, y), e);
    MdrData r;
    StrLib::copy(r.id, MdrData::ID_SIZE, id);
    r.setLoc(e.lat, e.lon);
    r.status = MdrData::PREC;
    return r;
}

void setEcho(MdrData& r, int row, int col, int level) {
    // The echo array runs down each column in turn, so the column is multiplied by GRID and the
    // row added. With 26 boxes a side, row 12 of column 11 is element 26 * 11 + 12 = 298. Swapping
    // the two would mirror the echoes about the diagonal.
    r.echoes[MdrData::GRID * col + row] = static_cast<unsigned char>(level);
}

std::string writeFile(TempDir const& t, char const* name, std::string const& body) {
    std::string path = t.file(name);
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before its path is handed out.
    std::ofstream(path) << body;
    return path;
}

// The pixels of the mosaic by level.
std::vector<int> levelCounts(Image& img) {
    // One count for each level from 0 to 9. A pixel of 10 or more is counted as level 0, which
    // keeps the index inside the vector, so the counts add up to width times height.
    std::vector<int> n(10, 0);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            n[img.getVal(x, y) < 10 ? img.getVal(x, y) : 0]++;
    return n;
}

} // namespace

// The earth point of a national grid position; one exactly on a half box is moved east by the last
// bits its round trip loses, so that it projects to the half box itself.
EarthPoint onGrid(MdrDomain& d, float x, float y) {
    EarthPoint e;
    d.tran(GridPoint(x, y), e);
    GridPoint g;
    // Longitudes here are negative, so a step towards zero is a step east. A point that comes back
    // as 20.49999 instead of 20.5 would round to 20 and not 21. Only x is corrected, and the loop
    // gives up after 1000 steps or when the projection fails.
    for (int i = 0; i < 1000 && d.tran(e, g) && g.x < x; ++i)
        e.lon = std::nextafter(e.lon, 0.0f);
    return e;
}

TEST(MdrDomain, NationalGridAndSiteRounding) {
    MdrDomain d;
    DomainVal v;
    d.get(v);
    EXPECT_EQ(v.proj, 1);
    EXPECT_EQ(v.nx, 113);
    EXPECT_EQ(v.ny, 89);
    EXPECT_FLOAT_EQ(v.dx, 0.47624f);
    struct Case {
        float x, y;
        // The box expected after rounding each coordinate to the nearest whole number, with halves
        // going up: 20.5 gives 21, and 30.4 gives 30.
        float siteX, siteY;
    } const cases[] = {{20.5f, 30.4f, 21, 30}, {56.2f, 44.6f, 56, 45}, {0.6f, 88.4f, 1, 88}};
    for (Case const& c : cases) {
        EarthPoint e = onGrid(d, c.x, c.y);
        GridPoint exact;
        d.tran(e, exact);
        // Guards the test's own input: the steps east must not have carried the point away from
        // the position the case is about.
        ASSERT_NEAR(exact.x, c.x, 1e-3);
        ASSERT_EQ(d.setSite(e.lat, e.lon), 1);
        EXPECT_FLOAT_EQ(d.getSite().x, c.siteX) << c.x;
        EXPECT_FLOAT_EQ(d.getSite().y, c.siteY) << c.y;
        GridPoint g;
        ASSERT_EQ(d.tranSite(0, 0, g), 1);
        // The site sits at local box (12, 12), so local (0, 0) is 12 boxes less each way: site
        // (21, 30) gives (9, 18). For site (1, 88) x is -11, so a local box may lie off the
        // national grid and tranSite still returns 1.
        EXPECT_FLOAT_EQ(g.x, c.siteX - 12);
        EXPECT_FLOAT_EQ(g.y, c.siteY - 12);
        // Local box (12, 12) is the site's own box, back on the earth.
        EarthPoint back, site;
        ASSERT_EQ(d.tranSite(12, 12, back), 1);
        d.tran(GridPoint(c.siteX, c.siteY), site);
        EXPECT_NEAR(back.lat, site.lat, 1e-4);
        EXPECT_NEAR(back.lon, site.lon, 1e-4);
    }
    // A missing latitude is refused, and the site set by the last case above does not survive it:
    // tranSite then fails as well.
    EXPECT_EQ(d.setSite(FMISS, -90), 0);
    GridPoint g;
    EXPECT_EQ(d.tranSite(0, 0, g), 0);
}

// Shares one known summary file among the tests: mosaic() and records() say what goes in, and
// write() puts them in a file and returns its path. Each test gets its own fixture object and so
// its own directory.
class MdrSummary : public testing::Test {
protected:
    // An image with echoes at the block edges, a level 7 and a level 9.
    static Image mosaic() {
        Image img;
        MdrImage::setMosaic(img, "MDR radar mosaic");
        struct Px {
            // The columns 39, 40, 79 and 80 lie on both sides of the places where one block of
            // columns ends and the next begins; for example the block headed column 081 starts at
            // x = 80. A block boundary off by one would lose or move one of these pixels.
            int x, y, v;
        } const px[] = {{0, 0, 1},    {39, 41, 2},  {40, 42, 3}, {79, 51, 4}, {80, 52, 5},
                        {112, 87, 6}, {112, 88, 1}, {0, 88, 2},  {56, 44, 7}, {57, 44, 9}};
        for (Px const& p : px)
            img.setPixel(p.x, p.y, p.v);
        return img;
    }
    static std::vector<MdrData> records() {
        // One record for each of the four statuses. Only BMX, with precipitation, has a region;
        // the others are written as a status word followed by stars.
        std::vector<MdrData> out(4);
        MdrData& p = out[0];
        StrLib::copy(p.id, MdrData::ID_SIZE, "BMX");
        p.status = MdrData::PREC;
        p.numRegions = 1;
        MdrRegion& g = p.regions[0];
        StrLib::copy(g.config, MdrRegion::CONFIG_SIZE, "LINE");
        g.numPrec = 1;
        // The intensity 3 becomes the plus sign of TRW+ in the station line. The leading 6 does
        // not appear there.
        g.prec[0] = {6, "TRW", 3};
        StrLib::copy(g.trend, MdrRegion::TREND_SIZE, "NC");
        g.tops = 450;
        g.topsAz = 60;
        g.topsRange = 80;
        g.numMoves = 2;
        g.moves[0] = {'L', 250, 20};
        g.moves[1] = {'C', 270, 35};
        StrLib::copy(out[1].id, MdrData::ID_SIZE, "FFC");
        out[1].status = MdrData::NE;
        StrLib::copy(out[2].id, MdrData::ID_SIZE, "LOT");
        out[2].status = MdrData::NA;
        StrLib::copy(out[3].id, MdrData::ID_SIZE, "TLX");
        out[3].status = MdrData::OM;
        return out;
    }
    std::string write() {
        std::string name = dir.file("summary.cvt");
        MdrVykFile out;
        Date d(2015, 1, 2, 12, 35, 0);
        // The date is set before open, and the image is written before the station records, which
        // is the order in which the file holds them.
        out.setDate(d);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return the path.
        EXPECT_EQ(out.open(name.c_str(), 1), 1);
        Image img = mosaic();
        EXPECT_EQ(out.write(img), 1);
        for (MdrData& r : records())
            EXPECT_EQ(out.write(r), 1);
        // Closing here completes the file, since the callers read it back at once by name.
        EXPECT_EQ(out.close(), 1);
        return name;
    }
    TempDir dir;
};

TEST_F(MdrSummary, GridRoundTripsEveryRowAndLeavesHighLevelsBlank) {
    std::string name = write();
    std::string text = vyktest::readAll(name);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix without scanning the text.
    EXPECT_EQ(text.rfind("VYKRAD\n", 0), 0u);
    // A position line gives row and column counted from 1, so this one places the digits after it
    // from x = 80, y = 0.
    EXPECT_NE(text.find("\nSDUS SUMMARY\n+ 01 081\n"), std::string::npos);
    // Row 90 is one past the 89 rows of the grid; this position line closes the grid just before
    // the stations.
    EXPECT_NE(text.find("\n+ 90 001\nSDXX STATIONS\n"), std::string::npos);

    MdrVykFile in;
    ASSERT_EQ(in.open(name.c_str(), 0), 1);
    Date date;
    in.getDate(date);
    EXPECT_EQ(date.hour, 12);
    EXPECT_EQ(date.minute, 35);
    Image img;
    ASSERT_EQ(in.read(img), 1);
    EXPECT_EQ(img.width, MdrDomain::NX);
    EXPECT_EQ(img.height, MdrDomain::NY);
    EXPECT_FLOAT_EQ(img.getValue(6), 55.0f);
    Image want = mosaic();
    for (int y = 0; y < MdrDomain::NY; ++y)
        for (int x = 0; x < MdrDomain::NX; ++x) {
            // Levels 7 and 9 come back as 0 because the writer leaves them out. The reader itself
            // does accept a 9, as the test of garbled summaries shows.
            int v = want.getVal(x, y);
            ASSERT_EQ(img.getVal(x, y), v <= 6 ? v : 0) << x << "," << y;
        }

    MdrVykFile again(name.c_str());
    Grid grid;
    ASSERT_EQ(again.read(grid), 1);
    // A grid holds a reflectivity 2 above the lower bound of the level: level 6 is 55 on the image
    // and 57 here. Boxes without an echo, and those whose level was not written, are 0.
    EXPECT_FLOAT_EQ(grid.getValue(0, 0), 22.0f);
    EXPECT_FLOAT_EQ(grid.getValue(112, 87), 57.0f);
    EXPECT_FLOAT_EQ(grid.getValue(0, 88), 32.0f);
    EXPECT_FLOAT_EQ(grid.getValue(56, 44), 0.0f);
    EXPECT_FLOAT_EQ(grid.getValue(1, 1), 0.0f);
}

TEST_F(MdrSummary, StationLines) {
    std::string name = write();
    std::string text = vyktest::readAll(name);
    // The tops field is the height, a comma, then azimuth and range in three digits each: 450, 60
    // and 80 give 450,060080. A movement is its letter, the direction in tens of degrees and the
    // speed, so L, 250 and 20 give L2520. A star stands for each empty field.
    EXPECT_NE(text.find("\nBMX LINE TRW+ NC 450,060080 L2520 C2735 *\nFFC NE * * * * * *\n"
                        "LOT NA * * * * * *\nTLX OM * * * * * *\n"),
              std::string::npos)
        << text;

    // Station lines are found whether or not the grid was read first.
    for (bool gridFirst : {true, false}) {
        MdrFile in;
        // With 2 as the third argument the file is opened as a summary, and its station records
        // are then read through summary().
        ASSERT_EQ(in.open(name.c_str(), 0, 2), 1);
        if (gridFirst) {
            Image img;
            ASSERT_EQ(in.read(img), 1);
        }
        MdrData r;
        ASSERT_EQ(in.summary().read(r), 1);
        EXPECT_STREQ(r.id, "BMX");
        EXPECT_EQ(r.status, MdrData::PREC);
        ASSERT_EQ(r.numRegions, 1);
        MdrRegion const& g = r.regions[0];
        EXPECT_STREQ(g.config, "LINE");
        EXPECT_STREQ(g.prec[0].type, "TRW+"); // the sign stays in the type
        EXPECT_STREQ(g.trend, "");            // the trend is not read back
        EXPECT_EQ(g.tops, 450);
        EXPECT_EQ(g.topsAz, 60);
        EXPECT_EQ(g.topsRange, 80);
        EXPECT_EQ(g.moves[0].kind, 'L');
        EXPECT_EQ(g.moves[0].direction, 250);
        EXPECT_EQ(g.moves[0].speed, 20);
        // The station line carries no time; the date of the record is that of the whole file.
        EXPECT_EQ(r.date.minute, 35);
        int const want[] = {MdrData::NE, MdrData::NA, MdrData::OM};
        for (int status : want) {
            ASSERT_EQ(in.summary().read(r), 1);
            EXPECT_EQ(r.status, status) << r.id;
            // The same record is reused for each read, so the region left by BMX has to be cleared
            // when a line without one is read.
            EXPECT_EQ(r.numRegions, 0);
        }
        EXPECT_EQ(in.summary().read(r), 0);
    }
}

TEST_F(MdrSummary, TopsWithoutPositionAndRegionsWithoutPrecipitation) {
    struct Case {
        int tops, az, intensity, numPrec;
        // An intensity of 2 adds no sign, while 7 turns the whole type into a star. Tops without
        // an azimuth keep their height and get zeros for the position; tops that are missing
        // become a star.
        char const* line;
    } const cases[] = {
        {450, Const::MISS, 2, 1, "ABC AREA RW * 450,000000 * * *"},
        {Const::MISS, Const::MISS, 7, 1, "ABC AREA * * * * * *"}, // an unknown intensity code
        {Const::MISS, Const::MISS, 2, 0, "ABC AREA * * * * * *"},
    };
    for (Case const& c : cases) {
        MdrData r;
        StrLib::copy(r.id, MdrData::ID_SIZE, "ABC");
        r.status = MdrData::PREC;
        r.numRegions = 1;
        StrLib::copy(r.regions[0].config, MdrRegion::CONFIG_SIZE, "AREA");
        r.regions[0].numPrec = c.numPrec;
        // Filled even when numPrec is 0, to show that the count decides what is written and not
        // the contents of the array.
        r.regions[0].prec[0] = {10, "RW", c.intensity};
        r.regions[0].tops = c.tops;
        r.regions[0].topsAz = c.az;
        std::string name = dir.file("one.cvt");
        MdrVykFile out;
        ASSERT_EQ(out.open(name.c_str(), 1), 1);
        out.write(r);
        out.close();
        std::string text = vyktest::readAll(name);
        // The line feeds on both sides make this match a whole line, so extra fields at either end
        // would fail.
        EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << text;
    }
}

TEST_F(MdrSummary, RefusesOtherFilesAndWrongModes) {
    std::string rcm = dir.file("rcm.cvt");
    {
        // A different kind of summary with a proper date, so that it must be refused for what it
        // is and not for being damaged. The block ends the writer's life before the file is opened
        // again.
        RcmVykFile out;
        Date d(2015, 1, 2, 12, 15, 0);
        out.setDate(d);
        ASSERT_EQ(out.open(rcm.c_str(), 1), 1);
        Image img;
        out.write(img);
    }
    MdrVykFile in;
    EXPECT_EQ(in.open(rcm.c_str(), 0), 0);
    EXPECT_FALSE(in.isOpen());
    // The first line and the section name are right here, and the unreadable date alone causes the
    // refusal.
    EXPECT_EQ(in.open(writeFile(dir, "text", "VYKRAD\nnot a date\nSDUS SUMMARY\n").c_str(), 0), 0);
    EXPECT_EQ(in.open(dir.file("missing").c_str(), 0), 0);
    // Mode 0 reads and 1 writes; 2 is neither, although the file itself is good. After these
    // failures every read and write below must return 0.
    EXPECT_EQ(in.open(write().c_str(), 2), 0);
    Image img;
    EXPECT_EQ(in.read(img), 0);
    MdrData r;
    EXPECT_EQ(in.read(r), 0);
    EXPECT_EQ(in.write(r), 0);

    MdrVykFile reading(write().c_str());
    ASSERT_TRUE(reading.isOpen());
    // Opened by the constructor for reading, the file refuses both kinds of write.
    EXPECT_EQ(reading.write(img), 0);
    EXPECT_EQ(reading.write(r), 0);
    MdrFile bulletin;
    EXPECT_EQ(bulletin.write(r), 0); // not a summary
    EXPECT_EQ(bulletin.read(img), 0);
}

// Cut and garbled summaries read as far as they go.
TEST_F(MdrSummary, GarbledSummariesReadAsFarAsTheyGo) {
    std::string good = vyktest::readAll(write());
    std::vector<std::string> bodies;
    // Cuts every 97 bytes, beginning with an empty file, so they fall inside the header, the grid
    // and the station lines. Those too short to have a header are refused by open and skipped in
    // the loop.
    for (size_t cut = 0; cut < good.size(); cut += 97)
        bodies.push_back(good.substr(0, cut));
    // The 13 is the length of the section name with its line feed, so head ends where the first
    // position line would start.
    std::string head = good.substr(0, good.find("SDUS SUMMARY\n") + 13);
    bodies.push_back(head + "+ 2147483647 2147483647\n99999\n+ -5 -5\n12\n+ 1\n" + std::string(500, '9') +
                     "\nSDXX\n" + std::string(300, 'Z') + "\n\n   \nA B 99999999999,99999 Q9 \n");
    // Must stay the last body, because the checks after the loop take it with back().
    bodies.push_back(head + "+ 89 113\n999\n+ 88 112\n66\nSDXX\nX\nY NE\n");
    for (std::string const& body : bodies) {
        std::string name = writeFile(dir, "cut.cvt", body);
        MdrVykFile in;
        if (!in.open(name.c_str(), 0))
            continue;
        Image img;
        EXPECT_EQ(in.read(img), 1);
        MdrData r;
        int n = 0;
        // The limit of 100 turns a reader that never reaches its end into a failed test instead of
        // one that hangs.
        while (in.read(r) && n < 100)
            ++n;
        EXPECT_LT(n, 100);
    }
    MdrVykFile in;
    ASSERT_EQ(in.open(writeFile(dir, "edge.cvt", bodies.back()).c_str(), 0), 1);
    Image img;
    in.read(img);
    // Row 89 and column 113 are y = 88 and x = 112. Only the first 9 of the line fits; the other
    // two would lie past the last column and are dropped.
    EXPECT_EQ(img.getVal(112, 88), 9); // "+ 89 113" is the last box
    EXPECT_EQ(img.getVal(111, 87), 6);
    EXPECT_EQ(levelCounts(img)[6], 2);
}

// Position lines with numbers at and beyond the ends of int place nothing, and the grid lines
// after them are dropped, on the image, grid and site paths alike.
TEST_F(MdrSummary, AbsurdPositionsPlaceNothing) {
    std::string good = vyktest::readAll(write());
    std::string head = good.substr(0, good.find("SDUS SUMMARY\n") + 13);
    // These sit where taking 1 off to count from zero, or adding a column, can leave the range of
    // int; the last two do not fit in an int at all.
    std::string const lines[] = {"+-2147483648 1", "+1 -2147483648", "+2147483647 2147483647",
                                 "+-99999999999999999999 1", "+99999999999999999999 99999999999999999999"};
    for (std::string const& l : lines) {
        SCOPED_TRACE(l);
        // The three sixes follow the bad position and must vanish, while the next good position
        // line starts placing again, which puts the 5 at (0, 0).
        std::string name = writeFile(dir, "absurd.cvt", head + l + "\n666\n+ 1 1\n5\nSDXX\nBMX NE\n");
        MdrVykFile in(name.c_str());
        Image img;
        ASSERT_EQ(in.read(img), 1);
        EXPECT_EQ(levelCounts(img)[6], 0);
        EXPECT_EQ(img.getVal(0, 0), 5);
        MdrData r;
        ASSERT_EQ(in.read(r), 1);
        EXPECT_STREQ(r.id, "BMX");
        MdrVykFile again(name.c_str());
        Grid g;
        ASSERT_EQ(again.read(g), 1);
        EXPECT_EQ(g.getValue(0, 0), RadLevel::lowerBound(5) + 2.0f);
        MdrVykFile sites(name.c_str()); // the site records alone: the grid is passed over
        ASSERT_EQ(sites.read(r), 1);
        EXPECT_STREQ(r.id, "BMX");
    }
}

TEST(MdrImage, HigherLevelWinsAndHighLevelsAreSkipped) {
    // With the site at (50, 40), local box (0, 0) is national (38, 28). The column moves x and the
    // row moves y, so row 0 and column 1 is (39, 28).
    MdrData a = siteAtBox("AAA", 50, 40);
    setEcho(a, 12, 12, 3);
    setEcho(a, 0, 0, 7); // painted
    setEcho(a, 0, 1, 8); // not intensities
    setEcho(a, 0, 2, 9);
    setEcho(a, 25, 25, 2); // local box (25, 25): national (63, 53)
    Image img;
    MdrImage painter;
    // The image starts out empty; the first site added also gives it the size and level values of
    // the mosaic.
    ASSERT_EQ(painter.addSite(img, a), 1);
    EXPECT_EQ(img.width, MdrDomain::NX);
    EXPECT_FLOAT_EQ(img.getValue(5), 50.0f);
    EXPECT_EQ(img.getVal(50, 40), 3);
    EXPECT_EQ(img.getVal(38, 28), 7);
    EXPECT_EQ(img.getVal(39, 28), 0);
    EXPECT_EQ(img.getVal(40, 28), 0);
    EXPECT_EQ(img.getVal(63, 53), 2);

    // A neighbour one box east: its lower level leaves the box alone, its higher one wins.
    MdrData b = siteAtBox("BBB", 51, 40);
    setEcho(b, 12, 11, 1); // national (50, 40)
    // Column 24 and row 25 from site (51, 40) give x = 51 - 12 + 24 = 63 and y = 40 - 12 + 25 =
    // 53, the box where the first site left a 2.
    setEcho(b, 25, 24, 5); // national (63, 53)
    painter.addSite(img, b);
    EXPECT_EQ(img.getVal(50, 40), 3);
    EXPECT_EQ(img.getVal(63, 53), 5);

    // Near the corner only the boxes inside the grid are painted; no site, no paint.
    MdrData c = siteAtBox("CCC", 2, 2);
    for (int row = 0; row < MdrData::GRID; ++row)
        for (int col = 0; col < MdrData::GRID; ++col)
            setEcho(c, row, col, 4);
    Image edge;
    painter.addSite(edge, c);
    // Local boxes 0 to 25 fall on national -10 to 15, of which 0 to 15 are inside: 16 each way.
    EXPECT_EQ(levelCounts(edge)[4], 16 * 16);
    MdrData nowhere = c;
    nowhere.setLoc(FMISS, FMISS);
    Image none;
    // A report without a location is no error. The image is still set up at full size, as the
    // count of blank pixels below shows.
    EXPECT_EQ(painter.addSite(none, nowhere), 1);
    EXPECT_EQ(levelCounts(none)[0], MdrDomain::NX * MdrDomain::NY);
}

class MdrInstalled : public vyktest::InstalledData {
protected:
    TempDir dir;
};

TEST_F(MdrInstalled, MosaicOfABulletinFile) {
    using vyktest::MdrReport;
    vyktest::MdrBulletin b{"SDUS54 KBMX", 2, 12, 35, {}};
    b.reports = {
        MdrReport{"BMX", 1235, "AREA 6TRW+ 45/100 90/50", {{12, 12, "4"}}},
        MdrReport{"FFC", 1200, "CELL R 100/20", {{12, 12, "3"}}},       // 35 minutes early
        MdrReport{"LOT", 1235, "PPINE", {{12, 12, "5"}}},               // no precipitation
        MdrReport{"ZZZ", 1235, "AREA R 100/20", {{12, 12, "5"}}},       // no such site
        MdrReport{"TLX", 1240, "LINE RW 10/20 30/40", {{0, 0, "212"}}}, // within the window
    };
    std::string name = writeFile(dir, "15010212_mdr.dat", vyktest::mdrText({b}));
    Filename file(name.c_str());
    Date d(2015, 1, 2, 12, 0, 0);
    file.setDate(d);
    Image img;
    MdrImage painter;
    ASSERT_EQ(painter.readFile(file, img), 1);
    std::vector<int> n = levelCounts(img);
    // The single 4 is from BMX. The string 212 of TLX fills three boxes along row 0, giving two of
    // level 2 and one of level 1. Levels 3 and 5 belong only to the reports that must be left out.
    EXPECT_EQ(n[4], 1);
    EXPECT_EQ(n[2], 2);
    EXPECT_EQ(n[1], 1);
    EXPECT_EQ(n[3] + n[5], 0);
    Date when;
    img.getDate(when);
    EXPECT_EQ(when.minute, 30);

    // No precipitation report: date and label set, pixels kept.
    vyktest::MdrBulletin quiet{"SDUS54 KBMX", 2, 12, 35, {MdrReport{"BMX", 1235, "PPINE", {}}}};
    Filename other(writeFile(dir, "quiet.dat", vyktest::mdrText({quiet})).c_str());
    other.setDate(d);
    Image kept;
    MdrImage::setMosaic(kept, "MDR radar mosaic");
    kept.setPixel(3, 3, 2);
    ASSERT_EQ(painter.readFile(other, kept), 1);
    EXPECT_EQ(kept.getVal(3, 3), 2);
    EXPECT_EQ(levelCounts(kept)[2], 1);
    kept.getDate(when);
    EXPECT_EQ(when.hour, 12);
    Filename missing(dir.file("missing.dat").c_str());
    EXPECT_EQ(painter.readFile(missing, kept), 0);
}

TEST_F(MdrInstalled, DriverKeepsTheLatestReportOfEachSite) {
    using vyktest::MdrReport;
    vyktest::MdrBulletin first{"SDUS54 KBMX", 2, 12, 5, {}};
    first.reports = {
        MdrReport{"BMX", 1205, "AREA 6TRW+ 45/100 90/50 MT 450 AT 60/80", {{12, 12, "5"}, {0, 0, "1"}}},
        MdrReport{"FFC", 1205, "CELL R 100/20", {{12, 12, "2"}}},
        MdrReport{"DTW", 1205, "CELL R 100/20", {{12, 12, "6"}}}, // a terminal radar: not seeded
    };
    vyktest::MdrBulletin later{"SDUS54 KBMX", 2, 12, 35, {}};
    later.reports = {
        MdrReport{"BMX", 1235, "LINE RW- 10/20 30/40", {{12, 12, "2"}, {0, 1, "3"}}},
        MdrReport{"FFC", 1235, "PPINA", {}},             // not available: dropped
        MdrReport{"LOT", 1235, "DLAD", {{12, 12, "6"}}}, // not painted
        MdrReport{"TLX", 1235, "PPIOM", {}},
    };
    std::string name = writeFile(dir, "hour.dat", vyktest::mdrText({first, later}));
    DigitFeed feed;
    // Setup puts the reporting sites in the table before any report is decoded; a report whose
    // site is not there is named in the output and dropped.
    ASSERT_EQ(feed.setup(), 1);
    EXPECT_EQ(feed.table().getNum(), vyktest::reportingRadarSites());
    EXPECT_GT(feed.table().getNum(), 150); // every WSR-88D
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(feed.decode(name.c_str()), 1);
    // Both streams are joined, so the check does not depend on which of them carries the message.
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Site not in database: DTW"), std::string::npos) << said;

    MdrData r;
    ASSERT_EQ(feed.table().get("BMX", r), 1);
    EXPECT_STREQ(r.regions[0].config, "LINE");
    // The reports give no position, so this location has to come from the site data.
    EXPECT_NEAR(r.loc.lat, 33.172f, 1e-3);
    ASSERT_EQ(feed.table().get("FFC", r), 1);
    EXPECT_EQ(r.status, MdrData::PREC); // the earlier report stays
    ASSERT_EQ(feed.table().get("LOT", r), 1);
    EXPECT_EQ(r.status, MdrData::NA);
    ASSERT_EQ(feed.table().get("TLX", r), 1);
    EXPECT_EQ(r.status, MdrData::OM);
    EXPECT_EQ(feed.table().get("DTW", r), 0);

    // Both BMX reports are painted; the higher level wins at the site box.
    MdrDomain d;
    d.setSite(33.172f, -86.770f);
    GridPoint site, corner, next;
    d.tranSite(12, 12, site);
    d.tranSite(0, 0, corner);
    d.tranSite(1, 0, next);
    Image& img = feed.mosaic();
    // The table keeps one report for each site, but the mosaic gathers them all: the 5 of 12:05
    // outlasts the 2 of 12:35. The positions are whole numbers, so the casts lose nothing.
    EXPECT_EQ(img.getVal(static_cast<int>(site.x), static_cast<int>(site.y)), 5);
    EXPECT_EQ(img.getVal(static_cast<int>(corner.x), static_cast<int>(corner.y)), 1);
    // Local x = 1, y = 0 is row 0, column 1, painted by the later report, while the corner beside
    // it still holds the 1 of the earlier one.
    EXPECT_EQ(img.getVal(static_cast<int>(next.x), static_cast<int>(next.y)), 3);
    std::vector<int> n = levelCounts(img);
    EXPECT_EQ(n[6], 0); // neither DTW nor LOT
    // The 2 that BMX sent later lost to its own 5, which leaves only this one.
    EXPECT_EQ(n[2], 1); // FFC's box

    EXPECT_EQ(feed.decode(dir.file("missing.dat").c_str()), 0);
}
