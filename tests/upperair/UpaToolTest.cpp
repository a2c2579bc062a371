/*
 * Feeds coded upper-air messages to UpaTool and checks the levels that come out. Its decode adds
 * one message part to an UpaRawinData, so several parts of a report can build up in the same
 * object. After that, merge turns the sorted report into one sounding ordered by height, and
 * getStation does the same for a report found in a file by its id. The helpers wrap a text as a
 * message part and look levels up by pressure or height. Expected values follow from the digits of
 * the groups, and the tests also feed in damaged and cut texts.
 */
#include "upperair/UpaTool.h"
#include "../core/TestSupport.h"
#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "upperair/UpaData.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaWmoData.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace VYK;
using vyktest::TempDir;

namespace {

constexpr float MISS = Const::MISS;

// Takes the report by value, so the caller's copy stays untouched and a further part can be added
// by passing in an earlier result. The appended space closes the last group as the others are
// closed. The date given here is 00 UTC; the hour 12 that the tests expect comes from the first
// group of the text.
UpaRawinData decoded(int type, std::string const& text, UpaRawinData raw = UpaRawinData()) {
    UpaWmoData part;
    part.type = type;
    StrLib::copy(part.text, UpaWmoData::TEXT_SIZE, (text + " ").c_str());
    part.date.set(2022, 7, 12, 0, 0, 0);
    UpaTool::decode(part, raw);
    return raw;
}

// Gives the first entry of exactly this pressure, or a blank level when there is none. The
// pressure of a blank level is missing, so a check of pres tells an absent level from one that
// merely lacks a value.
UpaLevel manAt(UpaRawinData const& r, float pres) {
    for (int i = 0; i < r.numMan; ++i)
        if (r.man[i].pres == pres)
            return r.man[i];
    return UpaLevel();
}

UpaLevel sigAt(UpaRawinData const& r, float pres) {
    for (int i = 0; i < r.numSig; ++i)
        if (r.sig[i].pres == pres)
            return r.sig[i];
    return UpaLevel();
}

// Wind levels are looked up in feet; the surface wind is the one at 0.
UpaLevel wndAt(UpaRawinData const& r, float ft) {
    for (int i = 0; i < r.numWnd; ++i)
        if (r.wnd[i].hght == ft)
            return r.wnd[i];
    return UpaLevel();
}

} // namespace

// The first group 62121 holds the day plus 50, which marks knots, then the hour: 62 - 50 = 12 and
// 12 UTC. The surface follows as 99836 21456 26010: 836 mb; 214 is even and so +21.4; 56 - 50 = 6
// degrees of depression, dew point 15.4; wind 260 degrees at 10 kt. Groups of slashes are missing
// values.
TEST(UpaTool, DecodesTempPartA) {
    UpaRawinData r =
        decoded(UpaWmoData::TTAA, "62121 72469 99836 21456 26010 00112 ///// ///// 85503 20456 27515 "
                                  "70980 09857 ///// 50570 11979 30950 33555 88250 53563 29545 "
                                  "77230 29060 41015 31313 58708 82330");
    // The expected id comes from the same station lookup, so the test does not depend on which id
    // the installed data give this number.
    char id[CityData::ID_SIZE];
    CityTool::toId("72469", id);
    EXPECT_STREQ(r.id, id);
    EXPECT_STREQ(r.wmo, "72469");
    EXPECT_EQ(r.date.day, 12);
    EXPECT_EQ(r.date.hour, 12);
    // The surface, tropopause and maximum wind are held as indices into the mandatory list, so
    // each is asserted to exist before it is used to fetch a level.
    ASSERT_NE(r.getSfc(), Const::MISS);
    UpaLevel s = r.getMan(r.getSfc());
    EXPECT_EQ(s.kind, UpaLevel::SURFACE);
    EXPECT_EQ(s.pres, 836);
    EXPECT_FLOAT_EQ(s.temp, 21.4f);
    EXPECT_FLOAT_EQ(s.dewp, 15.4f);
    EXPECT_EQ(s.dir, 260);
    EXPECT_EQ(s.spd, 10) << "YY 62: knots";
    EXPECT_EQ(sigAt(r, 836).temp, s.temp) << "the surface is also a significant level";
    EXPECT_EQ(wndAt(r, 0).dir, 260) << "and a wind level at height 0";
    UpaLevel l1000 = manAt(r, 1000);
    EXPECT_EQ(l1000.hght, 112);
    EXPECT_EQ(l1000.temp, MISS);
    EXPECT_EQ(l1000.dir, MISS);
    EXPECT_EQ(manAt(r, 850).hght, 1503);
    // 27515 splits into 27 tens of degrees and 515. The 500 in the second part adds 5 degrees to
    // the direction, which leaves 275 degrees at 15 kt.
    EXPECT_EQ(manAt(r, 850).dir, 275);
    EXPECT_EQ(manAt(r, 850).spd, 15);
    EXPECT_EQ(manAt(r, 700).hght, 2980);
    EXPECT_FLOAT_EQ(manAt(r, 700).temp, 9.8f) << "TTT 098 is even: +9.8";
    EXPECT_FLOAT_EQ(manAt(r, 700).dewp, 2.8f);
    EXPECT_EQ(manAt(r, 700).dir, MISS);
    EXPECT_EQ(manAt(r, 500).hght, 5700);
    EXPECT_FLOAT_EQ(manAt(r, 500).temp, -11.9f);
    // The temperature code 119 is odd, hence -11.9. The depression code 79 stands for 79 - 50 = 29
    // degrees, and -11.9 - 29 = -40.9.
    EXPECT_FLOAT_EQ(manAt(r, 500).dewp, -40.9f);
    // 30950 in the wind's place: 950 - 500 = 450 is no speed, so it is the next level, and no
    // level above reads a wind.
    EXPECT_EQ(manAt(r, 500).dir, MISS);
    EXPECT_EQ(manAt(r, 300).hght, 9500);
    EXPECT_FLOAT_EQ(manAt(r, 300).temp, -33.5f);
    EXPECT_EQ(manAt(r, 300).dir, MISS);
    ASSERT_NE(r.getTrop(), Const::MISS);
    EXPECT_EQ(r.getMan(r.getTrop()).pres, 250);
    EXPECT_FLOAT_EQ(r.getMan(r.getTrop()).temp, -53.5f);
    ASSERT_NE(r.getMaxWnd(), Const::MISS);
    EXPECT_EQ(r.getMan(r.getMaxWnd()).pres, 230);
    EXPECT_EQ(r.getMan(r.getMaxWnd()).dir, 290);
    EXPECT_EQ(r.getMan(r.getMaxWnd()).spd, 60);
}

TEST(UpaTool, TempPartRules) {
    // The three height digits are completed by level. At 1000 mb 512 is over 500 and means -12 m;
    // at 700 mb 012 gives 3012 m; at 300 mb the digits count tens of metres, so 950 is 9500 m and
    // 012 is 10120 m. With day 12 written without the 50 the speed is in m/s: 10 x 1.944 = 19.44
    // kt.
    struct Case {
        char const* text;
        float pres;
        float hght, temp, dir, spd;
    } const cases[] = {
        {"62121 72469 00512 10050 27010", 1000, -12, 10, 270, 10},
        {"62121 72469 70012 10050 27010", 700, 3012, 10, 270, 10},
        {"62121 72469 30950 10050 27010", 300, 9500, 10, 270, 10},
        {"62121 72469 30012 10050 27010", 300, 10120, 10, 270, 10},
        {"12121 72469 30012 10050 26010", 300, 10120, 10, 260, 19.44f}, // m/s
        {"62121 72469 30012 10050 27515", 300, 10120, 10, 275, 15},
        {"62125 72469 50570 11979 28030 40740 23559 28530", 400, 7400, -23.5f, MISS, MISS}, // Id 5
        {"62121 72469 00112 92805 85503 20456 27515", 850, 1503, 20.4f, 275,
         15},                                                                  // 1000 and 925 without groups
        {"62121 72469 85503 20456 27765 70012", 850, 1503, 20.4f, MISS, MISS}, // 27765: no wind group
        {"62121 72469 88999 77999 00112 10050 27010", 1000, 112, 10, 270, 10},
    };
    for (Case const& c : cases) {
        UpaRawinData r = decoded(UpaWmoData::TTAA, c.text);
        UpaLevel l = manAt(r, c.pres);
        EXPECT_EQ(l.pres, c.pres) << c.text;
        EXPECT_EQ(l.hght, c.hght) << c.text;
        EXPECT_FLOAT_EQ(l.temp, c.temp) << c.text;
        EXPECT_EQ(l.dir, c.dir) << c.text;
        EXPECT_NEAR(l.spd, c.spd, 0.001) << c.text;
    }
    // Neither 00112 nor 92805 is followed by a temperature group, so both levels are dropped and
    // 850 mb is the one left.
    EXPECT_EQ(decoded(UpaWmoData::TTAA, "62121 72469 00112 92805 85503 20456 27515").numMan, 1);
    // A 1000 mb level followed by the 925 mb group in its temperature's place keeps nothing.
    UpaRawinData r = decoded(UpaWmoData::TTAA, "62121 72469 00112 92805 10050 27010");
    EXPECT_EQ(manAt(r, 1000).pres, MISS);
    EXPECT_EQ(manAt(r, 925).hght, 805);
    EXPECT_EQ(manAt(r, 925).temp, 10);
    // 88999 and 77999 leave no level; part C pressures and tropopause in tenths.
    r = decoded(UpaWmoData::TTAA, "62121 72469 88999 77999 31313");
    EXPECT_EQ(r.numMan, 0);
    EXPECT_EQ(r.getTrop(), Const::MISS);
    r = decoded(UpaWmoData::TTCC,
                "62121 72469 70879 65973 11018 50084 66174 09536 88650 63555 10505 77062 07564 "
                "420// 31313");
    // In part C the height digits again count tens of metres, completed by level: 879 at 70 mb is
    // 18790 m and 084 at 50 mb is 20840 m. Pressures of the tropopause and the maximum wind are in
    // tenths here, so 650 is 65 mb and 062 is 6.2 mb.
    EXPECT_EQ(manAt(r, 70).hght, 18790);
    EXPECT_EQ(manAt(r, 50).hght, 20840);
    ASSERT_NE(r.getTrop(), Const::MISS);
    EXPECT_FLOAT_EQ(r.getMan(r.getTrop()).pres, 65);
    ASSERT_NE(r.getMaxWnd(), Const::MISS);
    EXPECT_FLOAT_EQ(r.getMan(r.getMaxWnd()).pres, 6.2f);
    EXPECT_EQ(r.getMan(r.getMaxWnd()).dir, 75);
    EXPECT_EQ(r.getMan(r.getMaxWnd()).spd, 64);
}

TEST(UpaTool, DecodesTempPartsBAndD) {
    UpaRawinData r = decoded(UpaWmoData::TTBB, "62128 72469 00836 21456 11810 19658 22/// ///// 33750 12499 "
                                               "21212 00836 26010");
    EXPECT_EQ(r.date.hour, 12);
    // The levels are 836, 810 and 750 mb. The group 22/// has no pressure and leaves no entry, but
    // decoding goes on behind it.
    EXPECT_EQ(r.numSig, 3);
    EXPECT_FLOAT_EQ(sigAt(r, 836).temp, 21.4f);
    EXPECT_FLOAT_EQ(sigAt(r, 810).temp, 19.6f);
    EXPECT_FLOAT_EQ(sigAt(r, 810).dewp, 19.6f - 8);
    EXPECT_FLOAT_EQ(sigAt(r, 750).dewp, 12.4f - 49) << "in part B a depression 99 is 49 degrees";
    EXPECT_EQ(r.numWnd, 0) << "the winds of section 21212 are not read";
    r = decoded(UpaWmoData::TTDD, "6300/ 72201 11975 59981 22932 60580 31313");
    // Part D gives pressure in tenths, so 975 in 11975 is 97.5 mb, where the same digits in part B
    // would be whole millibars.
    EXPECT_FLOAT_EQ(sigAt(r, 97.5f).temp, -59.9f);
    EXPECT_FLOAT_EQ(sigAt(r, 93.2f).temp, -60.5f);
    r = decoded(UpaWmoData::TTBB, "63008 72201 00014 32259 11012 30256");
    // Three digits cannot hold 1012, so 012 in 11012 stands for 1012 mb, just as 014 stands for
    // 1014 in the surface group.
    EXPECT_FLOAT_EQ(sigAt(r, 1012).temp, 30.2f);
    // Parts of one station accumulate in one report.
    r = decoded(UpaWmoData::TTAA, "62121 72469 99836 21456 26010 85503 20456 27515", r);
    // Two significant levels, 1014 and 1012 mb, come from part B, and the surface at 836 mb that
    // part A also files as a significant level is the third.
    EXPECT_EQ(r.numSig, 3);
    EXPECT_EQ(r.getMan(r.getSfc()).pres, 836);
}

TEST(UpaTool, DecodesPilotParts) {
    // 44685 announces six levels from 850 mb upwards, and the six wind groups are dealt out to
    // them in order. The winds rise by 10 degrees and 5 kt per level, so a wind given to the wrong
    // level shows.
    UpaRawinData r = decoded(UpaWmoData::PPAA, "62121 72469 44685 26010 27015 28020 29025 30030 31035");
    float const pres[] = {850, 700, 500, 400, 300, 250};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(manAt(r, pres[i]).dir, 260 + 10 * i) << pres[i];
        EXPECT_EQ(manAt(r, pres[i]).spd, 10 + 5 * i) << pres[i];
    }
    EXPECT_EQ(r.numMan, 6);
    r = decoded(UpaWmoData::PPAA, "62121 72469 44120 29775");
    EXPECT_EQ(manAt(r, 200).pres, 200) << "29775 (775 - 500 still 250 or more) leaves a level without wind";
    EXPECT_EQ(manAt(r, 200).dir, MISS);
    r = decoded(UpaWmoData::PPAA, "12121 72469 44110 26010");
    EXPECT_NEAR(manAt(r, 100).spd, 19.44, 0.001);

    // 90012 opens a block: after the 9 comes the tens digit of the height, then the units of up to
    // three winds in thousands of feet, here 0, 1000 and 2000 ft. 9101/ has tens digit 1, so its
    // two winds belong to 10000 and 11000 ft.
    r = decoded(UpaWmoData::PPBB, "62128 72469 90012 26005 27010 28015 9101/ 27020 28025 9/012 29030");
    EXPECT_EQ(wndAt(r, 0).dir, 260);
    EXPECT_EQ(wndAt(r, 1000).dir, 270);
    EXPECT_EQ(wndAt(r, 2000).spd, 15);
    EXPECT_EQ(wndAt(r, 10000).spd, 0 + 20) << "the second block's first height";
    EXPECT_EQ(wndAt(r, 11000).spd, 25);
    EXPECT_EQ(r.numWnd, 5) << "9/012 is not a block";
    r = decoded(UpaWmoData::PPBB, "63008 72493 90/01 28016 30010 28515 91/// 27020");
    EXPECT_EQ(wndAt(r, 0).dir, 280) << "a missing first height of the first block is the surface";
    EXPECT_EQ(wndAt(r, 1000).dir, 285);
    EXPECT_EQ(r.numWnd, 2) << "0 ft twice: the second merges into the surface";
}

// Cuts the message after every possible number of characters. A shorter text may lose levels but
// must not yield more than the whole one, and a half-read 850 mb group must give either 1563 m or
// no height.
TEST(UpaTool, GarbledAndTruncatedPartsDecodeAsFarAsTheyGo) {
    std::string const full =
        "63001 72201 99014 32259 11504 00140 30057 11506 92829 23858 10504 85563 18256 11506 "
        "70204 09457 11011 50592 06166 12516";
    UpaRawinData whole = decoded(UpaWmoData::TTAA, full);
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        UpaRawinData r = decoded(UpaWmoData::TTAA, full.substr(0, cut));
        EXPECT_LE(r.numMan, whole.numMan) << cut;
        for (int i = 0; i < r.numMan; ++i) {
            if (r.man[i].pres == 850 && r.man[i].hght != MISS) {
                EXPECT_EQ(r.man[i].hght, 1563) << cut;
            }
        }
    }
    // The counts are of separate lists. A surface group adds one entry to each, so the first row
    // has two mandatory levels, the surface and 1000 mb, but one significant and one wind level.
    struct Case {
        int type;
        char const* text;
        int man, sig, wnd;
    } const cases[] = {
        {UpaWmoData::TTAA, "63001 72201 99014 32259 11504 00140 3X057 11506 85563 18256", 2, 1,
         1},                                                    // stops at 3X057
        {UpaWmoData::TTAA, "63001 72201 12345 32259", 0, 0, 0}, // no standard level 120 mb
        {UpaWmoData::TTAA, "// 72201 99014", 0, 0, 0},
        {UpaWmoData::TTBB, "63008 72201 00014 32259 1101 30256 22900", 0, 1, 0},
        {UpaWmoData::PPBB, "63008 72201 9/// 28016", 0, 0, 0},
        {UpaWmoData::PPAA, "63008 72201 44999 28016 2801", 1, 0, 0},
        {UpaWmoData::TTAA, "", 0, 0, 0},
        {UpaWmoData::NONE, "63001 72201 99014 32259 11504", 0, 0, 0}, // type 0: only sorted
    };
    for (Case const& c : cases) {
        UpaRawinData r = decoded(c.type, c.text);
        EXPECT_EQ(r.numMan, c.man) << c.text;
        EXPECT_EQ(r.numSig, c.sig) << c.text;
        EXPECT_EQ(r.numWnd, c.wnd) << c.text;
    }
}

TEST(UpaTool, MergeBuildsTheSounding) {
    UpaRawinData r;
    r.setId("ABC", "72000", 40, -100);
    r.setElev(300);
    UpaLevel s(975, MISS, 30, 20, 180, 10);
    s.kind = UpaLevel::SURFACE;
    r.setSfc(r.addMan(s));
    r.addMan(UpaLevel(850, 1500, 20, 10, 200, 20));
    r.addMan(UpaLevel(700, 3100, 8, 0, 220, 30));
    r.addMan(UpaLevel(500, 5800, -10, -20, MISS, MISS));
    r.addMan(UpaLevel(400, 7400, MISS, MISS, 250, 40));  // above the top temperature: removed
    r.addSig(UpaLevel(800, MISS, 11.2f, 5, MISS, MISS)); // theta 4 K below 850 mb: removed
    r.addSig(UpaLevel(650, MISS, 0.3f, -9, MISS, MISS)); // theta 2 K below 700 mb: kept
    r.addSig(UpaLevel(600, MISS, 1, -9, MISS, MISS));
    // This wind at 0 ft competes with the 180 degrees of the surface level itself, which has to
    // win in the merged sounding.
    UpaLevel w0(MISS, 0, MISS, MISS, 175, 8);
    r.addWnd(w0);
    r.addWnd(UpaLevel(MISS, 3000, MISS, MISS, 190, 15));
    r.sort();
    UpaData d;
    UpaTool::merge(r, d);
    EXPECT_STREQ(d.id, "ABC");
    ASSERT_TRUE(d.isSfc());
    EXPECT_EQ(d.getSfcPres(), 975);
    EXPECT_EQ(d.getSfcHght(), 300) << "the surface gets the station elevation";
    EXPECT_EQ(d.getLevel(d.sfc).dir, 180);
    bool has800 = false, has400 = false, has650 = false;
    for (int i = 0; i < d.num; ++i) {
        has800 = has800 || d.getPres(i) == 800;
        has400 = has400 || d.getPres(i) == 400;
        has650 = has650 || d.getPres(i) == 650;
    }
    EXPECT_FALSE(has800);
    EXPECT_FALSE(has400) << "above the highest temperature";
    EXPECT_TRUE(has650) << "a level 2 K below stays";
    // The 3000 ft wind at 914.4 m between 975 and 850 mb gets a pressure on the log line.
    int k = -1;
    // The wind was entered at 3000 ft and the sounding is in metres, 3000 x 0.3048 = 914.4, so the
    // search needs a small tolerance.
    for (int i = 0; i < d.num; ++i)
        if (std::fabs(d.getHght(i) - 914.4f) < 0.01f)
            k = i;
    ASSERT_GE(k, 0);
    EXPECT_LT(d.getPres(k), 975);
    EXPECT_GT(d.getPres(k), 850);
    EXPECT_EQ(d.getDir(k), 190);
    EXPECT_NE(d.getTemp(k), MISS) << "temperatures are filled between anchors";
    // Strictly rising heights also show that merge gave a height to the 650 and 600 mb levels,
    // which were entered without one.
    for (int i = 1; i < d.num; ++i)
        EXPECT_GT(d.getHght(i), d.getHght(i - 1)) << i;

    // Without a surface group, a lowest level within 50 mb of the station's standard pressure.
    UpaRawinData n;
    // At elevation 0 the standard pressure is 1013.25 mb, so 1000 mb is about 13 mb away and
    // counts as the surface.
    n.setElev(0);
    n.addMan(UpaLevel(1000, 100, 25, 20, 180, 5));
    n.addMan(UpaLevel(850, 1500, 18, 10, 200, 10));
    UpaData nd;
    UpaTool::merge(n, nd);
    EXPECT_EQ(nd.sfc, 0);
}

TEST(UpaTool, GetStationReadsAReportFromAFile) {
    TempDir dir;
    std::string path = dir.file("s.upa");
    {
        // The writer lives in its own block, so it is gone before the file is read back.
        UpaFile f;
        Date d(2022, 7, 13, 0, 0, 0);
        f.setDate(d);
        ASSERT_EQ(f.open(path.c_str(), 1, UpaFile::VYK), 1);
        // OAX is written second, so finding it means passing over another report first.
        for (char const* id : {"AAA", "OAX"}) {
            UpaRawinData r;
            r.setId(id, "72558", 41.32f, -96.37f);
            r.addMan(UpaLevel(850, 1500, 20, 10, 200, 20));
            r.addMan(UpaLevel(700, 3100, 8, 0, 220, 30));
            f.write(r);
        }
    }
    UpaRawinData raw;
    EXPECT_EQ(UpaTool::getStation(path.c_str(), "OAX", raw), 1);
    EXPECT_STREQ(raw.id, "OAX");
    // An id has to match in full; the leading part of one finds nothing.
    EXPECT_EQ(UpaTool::getStation(path.c_str(), "OA", raw), 0);
    EXPECT_EQ(UpaTool::getStation(dir.file("none").c_str(), "OAX", raw), 0);
    UpaData data;
    EXPECT_EQ(UpaTool::getStation(path.c_str(), "OAX", data), 1);
    EXPECT_EQ(data.num, 2);
}

// The level table shows the tenths of the levels above 100 mb that a TTDD gives in tenths.
TEST(UpaTool, LevelTableShowsTenthsAbove100mb) {
    struct Case {
        float pres;
        char const* shown;
    } const cases[] = {{12.7f, " S  12.7 "}, {97.5f, " S  97.5 "}, {100, " S   100 "}, {850, " S   850 "}};
    for (Case const& c : cases) {
        UpaLevel l(c.pres, 20000, -60, MISS, MISS, MISS);
        l.kind = UpaLevel::SIGNIFICANT;
        testing::internal::CaptureStdout();
        UpaTool::printLevel(l);
        std::string out = testing::internal::GetCapturedStdout();
        // The first nine characters hold the kind letter and the pressure. Both forms fill the
        // same width, so the columns behind them stay aligned.
        EXPECT_EQ(out.substr(0, 9), c.shown) << out;
    }
}
