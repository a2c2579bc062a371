/*
 * Tests the text format in which UpaVykFile stores sounding reports, from single five-character
 * groups up to whole files. Pairs of encode and decode functions turn pressure and height,
 * temperature and dew point, or direction and speed into a group and back, with some loss of
 * precision. Whole reports are written through setDate, open, write and close, then read by a
 * second object and compared level by level. Further tests edit or cut the written text to see
 * that the reader keeps its place, and check which files can be recognised, opened or appended to.
 */
#include "upperair/UpaVykFile.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/String.h"
#include "upperair/UpaRawinData.h"

#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using vyktest::TempDir;

namespace {

constexpr float MISS = Const::MISS;

// Sets the kind after construction, since the constructor takes values alone. The codes used below
// are 1 mandatory, 2 significant, 3 wind, 4 surface, 16 tropopause and 32 maximum wind.
UpaLevel lv(int kind, float p, float h, float t = MISS, float td = MISS, float dir = MISS, float spd = MISS) {
    UpaLevel l(p, h, t, td, dir, spd);
    l.kind = kind;
    return l;
}

// The date is set before open, as in the other writers here, because a new file starts with a
// header that carries it. Checks are EXPECT and not ASSERT, since a fatal assertion cannot be used
// in a function that returns a value. The close comes before the path is handed back for reading.
std::string writeOne(TempDir const& dir, UpaRawinData& r, char const* name = "one.upa") {
    std::string path = dir.file(name);
    UpaVykFile f;
    Date d(2022, 7, 13, 0, 0, 0);
    f.setDate(d);
    EXPECT_EQ(f.open(path.c_str(), 1), 1);
    EXPECT_EQ(f.write(r), 1);
    EXPECT_EQ(f.close(), 1);
    return path;
}

} // namespace

// Two characters give the pressure and three the height, whose leading digits are lost and
// restored by level. So -32 m at 1000 mb is written as 500 + 32 = 532, 1457 m at 850 mb as 457,
// and 5640 m at 500 mb in tens of metres as 564. Levels above 10 mb begin with a minus sign, as in
// -7300 for 7 mb at 33000 m.
TEST(UpaVykFile, PressureHeightGroups) {
    struct Case {
        float pres, hght;
        char const* group;
        float readHght;
    } const cases[] = {
        {1000, -32, "00532", -32},    {850, 1457, "85457", 1457}, {500, 5640, "50564", 5640},
        {250, 10830, "25083", 10830}, {7, 33000, "-7300", 33000}, {925, MISS, "92/", MISS},
        {700, 2980, "70980", 2980},   {700, 3012, "70012", 3012}, {10, 31240, "01124", 31240},
        {MISS, MISS, "99999", MISS},
    };
    for (Case const& c : cases) {
        // Five characters and the closing zero.
        char g[6];
        UpaVykFile::encodePH(c.pres, c.hght, g);
        EXPECT_STREQ(g, c.group) << c.pres << " " << c.hght;
        float p, h;
        // Decodes the expected text, not the buffer just written, so an error in encoding cannot
        // hide one in decoding.
        UpaVykFile::decodePH(c.group, p, h);
        EXPECT_EQ(p, c.pres) << c.group;
        EXPECT_EQ(h, c.readHght) << c.group;
    }
    char g[6];
    // 880 mb is no mandatory level, yet it can still be encoded, as 88 and the last three height
    // digits.
    UpaVykFile::encodePH(880, 250, g);
    EXPECT_STREQ(g, "88250");
    float p, h;
    UpaVykFile::decodePH("X", p, h);
    EXPECT_EQ(p, MISS);
    UpaVykFile::decodePH("99123", p, h);
    EXPECT_EQ(p, MISS);
    UpaVykFile::decodePH("8", p, h);
    EXPECT_EQ(p, MISS) << "a cut group reads as missing";
}

// Worked through: -5.2 gives floor(-51.9) = -52, then 52 + 1 = 53, which reads as -5.3; 12.3 gives
// 123, rounded down to the even 122. Odd codes are thus kept for negative values, and a reading
// can differ from the input by a tenth.
TEST(UpaVykFile, TemperatureAndWindGroups) {
    // t = floor(10 (T + 0.01)); negative codes are |t| rounded down to even, plus one.
    struct Td {
        float temp, dewp;
        char const* group;
        float readTemp, readDewp;
    } const temps[] = {
        {-5.3f, -8.3f, "05330", -5.3f, -8.3f},
        {12.3f, MISS, "12299", 12.2f, MISS},
        {-5.2f, MISS, "05399", -5.3f, MISS},
        {20, 14.5f, "20050", 20, 15},
        {20, 7.3f, "20062", 20, 8},
        {0, 0, "00000", 0, 0},
        {-0.1f, -0.1f, "00100", -0.1f, -0.1f},
        {MISS, MISS, "99999", MISS, MISS},
        {30, -40, "30098", 30, -18},
    };
    // The depression has two digits: tenths up to 5 degrees, then whole degrees plus 50. For 20
    // and 14.5 the 5.5 degrees become 50, read as 15; for 20 and 7.3 the 12.7 become 62, read as
    // 8. A depression of 70 is capped at 98, or 48 degrees, so -40 reads as -18.
    for (Td const& c : temps) {
        char g[6];
        UpaVykFile::encodeTD(c.temp, c.dewp, g);
        EXPECT_STREQ(g, c.group) << c.temp << " " << c.dewp;
        float t, td;
        UpaVykFile::decodeTD(c.group, t, td);
        EXPECT_FLOAT_EQ(t, c.readTemp) << c.group;
        EXPECT_FLOAT_EQ(td, c.readDewp) << c.group;
    }
    struct Wd {
        float dir, spd;
        char const* group;
        float readDir, readSpd;
    } const winds[] = {
        {312, 115, "31115", 310, 115},   {0, 0, "00000", 0, 0},         {275, 15, "27515", 275, 15},
        {MISS, 10, "99999", MISS, MISS}, {-5, 10, "99999", MISS, MISS}, {90, 260, "09260", MISS, MISS},
        {400, 10, "99999", MISS, MISS},
    };
    // Directions are kept to 5 degrees: 312 becomes 310, and 275 is written as 27 with 500 added
    // to the speed. A speed of 260 is written as it is but reads as missing, because values from
    // 250 to 499 are no speed. A direction outside the compass makes the whole group 99999.
    for (Wd const& c : winds) {
        char g[6];
        UpaVykFile::encodeWD(c.dir, c.spd, g);
        EXPECT_STREQ(g, c.group) << c.dir << " " << c.spd;
        float d, s;
        UpaVykFile::decodeWD(c.group, d, s);
        EXPECT_EQ(d, c.readDir) << c.group;
        EXPECT_EQ(s, c.readSpd) << c.group;
    }
}

TEST(UpaVykFile, FullReportRoundTrip) {
    UpaRawinData r;
    r.setId("OAX", "72558", 41.32f, -96.37f);
    float const pres[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                          70,   50,  30,  20,  10,  7,   5,   3,   2,   1};
    float const hght[] = {112,   790,   1500,  3100,  5800,  7400,  9500,  10800, 12300, 14100, 16500,
                          18700, 20700, 23900, 26500, 31100, 33500, 35900, 39700, 42700, 48000};
    // The surface is given a pressure and nothing else, so a wind found on it after reading must
    // come from the wind list.
    r.setSfc(r.addMan(lv(4, 965, MISS)));
    for (int i = 0; i < 21; ++i)
        r.addMan(lv(1, pres[i], hght[i], 20.0f - 4 * i, 15.0f - 4 * i, 5.0f * i, 2.0f * i));
    r.setTrop(r.addMan(lv(16, 187, MISS, -58.1f, -66.1f, 250, 60)));
    r.setMaxWnd(r.addMan(lv(32, 225, MISS, MISS, MISS, 265, 85)));
    // Pressures run from 965 down to 74 mb in steps of 9. Of these, 200 mb (i = 85) is the one
    // that is also mandatory, which leads to the 99 levels expected below.
    for (int i = 0; i < 100; ++i)
        r.addSig(lv(2, 965.0f - 9 * i, MISS, 20.0f - 0.8f * i, 10.0f - 0.8f * i));
    for (int i = 0; i < 40; ++i)
        r.addWnd(lv(3, MISS, 1000.0f * i, MISS, MISS, 5.0f * i, 10.0f + i));
    r.sort();

    TempDir dir;
    std::string path = writeOne(dir, r);
    UpaVykFile f;
    ASSERT_EQ(f.open(path.c_str(), 0), 1);
    EXPECT_EQ(f.getDate().hour, 0);
    EXPECT_EQ(f.getDate().day, 13);
    UpaRawinData back;
    ASSERT_EQ(f.read(back), 1);
    EXPECT_STREQ(back.id, "OAX");
    EXPECT_STREQ(back.wmo, "72558");
    EXPECT_FLOAT_EQ(back.lat, 41.32f);
    // 21 mandatory levels, the surface, the tropopause and the maximum wind.
    EXPECT_EQ(back.numMan, 24);
    for (int i = 0; i < 21; ++i) {
        int k = -1;
        for (int j = 0; j < back.numMan; ++j)
            if (back.man[j].pres == pres[i] && back.man[j].kind == 1)
                k = j;
        ASSERT_GE(k, 0) << pres[i];
        // Heights below the 500 mb level are stored in metres and from there upwards in tens of
        // metres, hence the two tolerances.
        EXPECT_NEAR(back.man[k].hght, hght[i], pres[i] > 500 ? 0.5 : 10) << pres[i];
        EXPECT_NEAR(back.man[k].temp, 20.0f - 4 * i, 0.11) << pres[i];
        // Rounds to the nearest 5 degrees as the wind group does. The input is already a multiple
        // of 5, so the direction must come back exactly.
        EXPECT_EQ(back.man[k].dir, 5 * (static_cast<int>(5.0f * i + 2.5f) / 5)) << pres[i];
    }
    ASSERT_NE(back.getTrop(), Const::MISS);
    EXPECT_EQ(back.man[back.getTrop()].pres, 187);
    EXPECT_NEAR(back.man[back.getTrop()].temp, -58.1, 0.11);
    ASSERT_NE(back.getMaxWnd(), Const::MISS);
    EXPECT_EQ(back.man[back.getMaxWnd()].pres, 225);
    EXPECT_EQ(back.man[back.getMaxWnd()].spd, 85);
    ASSERT_NE(back.getSfc(), Const::MISS);
    EXPECT_EQ(back.man[back.getSfc()].pres, 965);
    // Significant levels at mandatory pressures after the first are left to the mandatory block.
    int expectSig = 0;
    for (int i = 0; i < 100; ++i)
        expectSig += i == 0 || !UpaLevel::isMandatory(965.0f - 9 * i);
    EXPECT_EQ(back.numSig, expectSig);
    EXPECT_EQ(back.numSig, 99) << "200 mb is also a mandatory level";
    EXPECT_EQ(back.sig[back.numSig - 1].pres, 965 - 9 * 99);
    EXPECT_NEAR(back.sig[back.numSig - 1].temp, 20.0f - 0.8f * 99, 0.11);
    EXPECT_EQ(back.numWnd, 40);
    EXPECT_EQ(back.wnd[39].hght, 39000);
    EXPECT_EQ(back.wnd[39].spd, 49);
    EXPECT_EQ(back.man[back.getSfc()].dir, 0) << "the surface takes the wind at height 0";
    // The file holds one report, so a second read finds none.
    EXPECT_EQ(f.read(back), 0);
}

// A level above 10 mb whose lower neighbour is missing (5 mb present, 7 mb absent) must not
// shift the groups behind it: fillers there would be read as the tropopause.
TEST(UpaVykFile, WritesOnlyLevelsPresentAbove10mb) {
    UpaRawinData r;
    r.setId("ABC", "12345", 40, -100);
    r.addMan(lv(1, 10, 31100, -40, MISS, 90, 10));
    r.addMan(lv(1, 5, 35900, -35, MISS, 100, 20));
    r.setTrop(r.addMan(lv(16, 187, MISS, -58.1f, MISS, 250, 60)));
    r.addSig(lv(2, 900, MISS, 20, 10));
    r.sort();
    TempDir dir;
    std::string path = writeOne(dir, r);
    // A 7 mb group would begin with "-7", and nothing else in this report is written that way.
    EXPECT_EQ(vyktest::readAll(path).find("-7"), std::string::npos);
    UpaVykFile f(path.c_str());
    UpaRawinData back;
    ASSERT_EQ(f.read(back), 1);
    ASSERT_NE(back.getTrop(), Const::MISS);
    EXPECT_EQ(back.man[back.getTrop()].pres, 187);
    // No maximum wind was given; groups shifted by one place could make one appear.
    EXPECT_EQ(back.getMaxWnd(), Const::MISS);
    bool has5 = false;
    for (int i = 0; i < back.numMan; ++i)
        has5 = has5 || (back.man[i].pres == 5 && back.man[i].hght == 35900);
    EXPECT_TRUE(has5);
    EXPECT_EQ(back.numSig, 1);
    EXPECT_EQ(back.sig[0].pres, 900);
}

// Levels above 100 mb keep their tenths (12.7 and 12.4 mb are two levels), a level below 1 mb
// is not taken for one above 1000 mb, and whole figures of older files still read.
TEST(UpaVykFile, LevelsAbove100mbKeepTheirTenths) {
    // 12.7 and 12.4 would both become 12 as whole figures, and 0.5 is the level that could be
    // mistaken for one above 1000 mb.
    UpaRawinData r;
    r.setId("ABC", "12345", 40, -100);
    float const pres[] = {965, 87.3f, 12.7f, 12.4f, 0.5f};
    for (float p : pres)
        r.addSig(lv(2, p, MISS, -50, MISS));
    r.sort();
    TempDir dir;
    std::string path = writeOne(dir, r);
    UpaVykFile f(path.c_str());
    UpaRawinData back;
    ASSERT_EQ(f.read(back), 1);
    ASSERT_EQ(back.numSig, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(back.sig[i].pres, pres[i]) << i;

    std::string text = vyktest::readAll(path);
    size_t at = text.find("87.3");
    ASSERT_NE(at, std::string::npos) << text;
    // Turns the pressure into the whole figure of an older file. The leading blank keeps it apart
    // from the group before it.
    text.replace(at, 4, " 87");
    UpaVykFile old(dir.write("old.upa", text).c_str());
    ASSERT_EQ(old.read(back), 1);
    ASSERT_EQ(back.numSig, 5);
    EXPECT_EQ(back.sig[1].pres, 87);
}

// readId moves on by the end marker of a report, however many lines the report has.
TEST(UpaVykFile, ReadIdSkipsLongReportsWhole) {
    TempDir dir;
    std::string path = dir.file("long.upa");
    {
        UpaVykFile f;
        Date d(2022, 7, 13, 0, 0, 0);
        f.setDate(d);
        ASSERT_EQ(f.open(path.c_str(), 1), 1);
        for (char const* id : {"AAA", "BBB", "CCC"}) {
            UpaRawinData r;
            r.setId(id, "72000", 40, -100);
            // The steps of 4.5 mb miss the mandatory pressures after the first level, so all 200
            // levels are written and the count of 200 below can hold.
            for (int i = 0; i < 200; ++i)
                r.addSig(lv(2, 1000.0f - 4.5f * i, MISS, 20.0f - 0.3f * i, 10));
            for (int i = 0; i < 120; ++i)
                r.addWnd(lv(3, MISS, 1000.0f * i, MISS, MISS, 270, 20));
            f.write(r);
        }
    }
    UpaVykFile f(path.c_str());
    String id;
    for (char const* want : {"AAA", "BBB", "CCC"}) {
        ASSERT_EQ(f.readId(id), 1);
        EXPECT_STREQ(id.get(), want);
    }
    EXPECT_EQ(f.readId(id), 0);
    // The loop has used the file up to its end, so reading has to start again at AAA. The second
    // read then shows that read, like readId, stops exactly where the next report begins.
    f.rewind();
    UpaRawinData r;
    ASSERT_EQ(f.read(r), 1);
    EXPECT_EQ(r.numSig, 200);
    EXPECT_EQ(r.numWnd, 120);
    ASSERT_EQ(f.read(r), 1);
    EXPECT_STREQ(r.id, "BBB");
}

TEST(UpaVykFile, RecognisesAndAppends) {
    TempDir dir;
    std::string empty = dir.write("empty.upa", "");
    std::string plus = dir.write("plus.upa", "VYKUPA+\n00Z 13 JUL 22\n");
    std::string foreign = dir.write("foreign.txt", "TTAA 63001 72493\n");
    // Three answers: 1 for a file with the upper-air header, -1 for an empty one, and 0 for a file
    // that is something else or does not exist.
    EXPECT_EQ(UpaVykFile::checkType(empty.c_str()), -1);
    EXPECT_EQ(UpaVykFile::checkType(plus.c_str()), 1);
    EXPECT_EQ(UpaVykFile::checkType(foreign.c_str()), 0);
    EXPECT_EQ(UpaVykFile::checkType(dir.file("none").c_str()), 0);

    UpaVykFile f;
    // Mode 2 appends, and it refuses a file of another kind as well as a missing one; it does not
    // create files. Mode 3 does not exist.
    EXPECT_EQ(f.open(foreign.c_str(), 2), 0);
    EXPECT_EQ(f.open(dir.file("none").c_str(), 2), 0);
    EXPECT_EQ(f.open(plus.c_str(), 3), 0);
    ASSERT_EQ(f.open(plus.c_str(), 0), 1);
    EXPECT_EQ(f.getDate().day, 13);
    EXPECT_STREQ(f.getDatestr(), "00Z 13 JUL 22");

    // Appending to an empty file gives it its header, so that it reads as an upper-air file.
    UpaRawinData r;
    r.setId("SFC", "72001", 30, -90);
    r.setSfc(r.addMan(lv(4, 1012, MISS, 25, 20, 180, 5)));
    Date d(2022, 7, 13, 0, 0, 0);
    // An empty file gets its header on this open, and the header needs the date, so the date is
    // set first.
    f.setDate(d);
    ASSERT_EQ(f.open(empty.c_str(), 2), 1);
    EXPECT_EQ(f.write(r), 1);
    f.close();
    EXPECT_EQ(UpaVykFile::checkType(empty.c_str()), 1);
    // This file has its header but no report yet, so both files end up with the same single report
    // and can go through the same checks below.
    ASSERT_EQ(f.open(plus.c_str(), 2), 1);
    EXPECT_EQ(f.write(r), 1);
    f.close();

    // The surface as the only level: written as significant level and as wind at "00".
    for (std::string const& path : {empty, plus}) {
        UpaVykFile in(path.c_str());
        UpaRawinData back;
        ASSERT_EQ(in.read(back), 1) << path;
        ASSERT_NE(back.getSfc(), Const::MISS) << path;
        UpaLevel s = back.getMan(back.getSfc());
        EXPECT_EQ(s.pres, 1012);
        EXPECT_EQ(s.dir, 180);
        EXPECT_EQ(s.spd, 5);
        EXPECT_EQ(back.numWnd, 1);
    }
}

TEST(UpaVykFile, TruncatedFileEndsTheReport) {
    TempDir dir;
    UpaRawinData r;
    r.setId("OAX", "72558", 41.32f, -96.37f);
    r.addMan(lv(1, 850, 1500, 20, 10, 180, 10));
    for (int i = 0; i < 30; ++i)
        r.addSig(lv(2, 960.0f - 10 * i, MISS, 25.0f - i, 10));
    std::string full = vyktest::readAll(writeOne(dir, r));
    // Steps of 7 characters let the cut fall at changing places within the lines while keeping the
    // number of files small.
    for (size_t cut = 0; cut < full.size(); cut += 7) {
        std::string path = dir.write("cut.upa", full.substr(0, cut));
        UpaVykFile f(path.c_str());
        UpaRawinData back;
        int n = 0;
        // The limit of 3 ends the loop even if read kept answering 1 on a damaged file; one report
        // is the most a single written report may give.
        while (f.read(back) && n < 3)
            ++n;
        EXPECT_LE(n, 1) << cut;
        EXPECT_LE(back.numSig, 30);
    }
}

// A wind level's height is a count of thousands of feet: a garbled one too large for an int
// ("2147483648", as a damaged file may hold) or no number at all is no height, and the level's
// wind still reads; the report and the file read on.
TEST(UpaVykFile, GarbledWindHeightsAreNoHeights) {
    TempDir dir;
    UpaRawinData r;
    r.setId("OAX", "72558", 41.32f, -96.37f);
    r.addMan(lv(1, 850, 1500, 20, 10, 180, 10));
    r.addWnd(lv(UpaLevel::WIND, MISS, 6000, MISS, MISS, 275, 15));
    std::string text = vyktest::readAll(writeOne(dir, r));
    // The wind level's group is searched for by its text, 275 degrees at 15 kt. The mandatory
    // level has 180 degrees at 10 kt, so it cannot be found instead.
    size_t group = text.find(" 27515");
    ASSERT_NE(group, std::string::npos) << text;
    // Steps back to the separator before the height, so that the token can be swapped without
    // touching its neighbours. The height 6000 ft is written as 06, in thousands.
    size_t token = text.find_last_of(" \n", group - 1) + 1;
    ASSERT_EQ(text.substr(token, group - token), "06") << text;
    struct {
        char const* height;
        float read;
    } const cases[] = {
        {"06", 6000},      {"2147483648", MISS}, {"-2147483648", MISS}, {"99999999999999999999", MISS},
        {"-999", -999000}, {"1000", MISS},       {"x7", MISS},          {"-", MISS}};
    // The accepted heights end between three and four digits: -999 still reads as -999000 ft,
    // while 1000 is no height.
    for (auto const& c : cases) {
        std::string bad = text.substr(0, token) + c.height + text.substr(group);
        // The report begins after the second line break, behind the header and the date. The
        // offset is taken from the intact text but fits the altered one too, since the change lies
        // further on.
        size_t body = text.find('\n', text.find('\n') + 1) + 1;
        // Appends the damaged report a second time, so that the second read shows whether the
        // first one stopped at the right place.
        std::string path = dir.write("bad.upa", bad + bad.substr(body));
        UpaVykFile f(path.c_str());
        for (int n = 0; n < 2; ++n) {
            UpaRawinData back;
            ASSERT_EQ(f.read(back), 1) << c.height << " report " << n;
            ASSERT_EQ(back.numWnd, 1) << c.height << " report " << n;
            UpaLevel w = back.getWnd(0);
            EXPECT_EQ(w.hght, c.read) << c.height;
            EXPECT_EQ(w.dir, 275) << c.height;
        }
    }
}
