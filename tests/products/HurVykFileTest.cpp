/*
 * Checks HurVykFile from both sides: a storm built here goes through write to a file in a
 * temporary directory, and read turns it back into a HurStorm whose positions are compared one by
 * one. Other tests hand read small tracks typed in as text, so that labels, years and damage can
 * be set exactly. write and read give 1 for success and 0 for failure. A reader's basin and season
 * are set before read, since the tracks name no basin and their position lines carry no year.
 */
#include "products/HurVykFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "products/HurData.h"
#include "products/HurStorm.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

using VYK::HurData;
using VYK::HurStorm;
using VYK::HurVykFile;

namespace {

// Twelve six-hourly positions from 30 September 12 UTC into October, one with no wind.
HurStorm septemberToOctober() {
    // The last position, k = 11, lies 66 hours after the first, at 3 October 06 UTC, so the track
    // crosses a month end.
    HurStorm s;
    for (int k = 0; k < 12; ++k) {
        HurData d;
        d.setName("IAN");
        d.pos.basin = 1;
        // The numbers run from 20 to 31 with the fourth as 23A, so a number has to be kept as
        // text, not as an integer.
        std::snprintf(d.pos.num, sizeof d.pos.num, "%d%s", 20 + k, k == 3 ? "A" : "");
        d.pos.date.set(2022, 9, 30, 12, 0, 0);
        d.pos.date.addHours(6 * k);
        d.pos.lat = 25.0f + 0.37f * k;
        d.pos.lon = -82.0f + 0.21f * k;
        // Winds fall by 10 from 130 to 20, except that the sixth is -9999, the missing value. Its
        // pressure of 955 stays set, which shows that the two fields are handled apart.
        d.pos.wind = k == 5 ? -9999 : 130 - 10 * k;
        d.pos.pres = 930 + 5 * k;
        d.pos.type = k == 11 ? 3 : 0;
        d.pos.level = VYK::HurPos::getLevel(d.pos.wind);
        if (k == 11) {
            d.numFore = 2;
            for (int f = 0; f < 2; ++f) {
                // Each forecast is a copy of the last position, so just its number, +12 or +24,
                // tells it apart in the written file.
                d.fore[f] = d.pos;
                std::snprintf(d.fore[f].num, sizeof d.fore[f].num, "+%d", 12 * (f + 1));
            }
        }
        s.update(d);
    }
    return s;
}

// The written text is compared with fixed strings before it is read back. A mistake made alike in
// writing and reading would cancel out in the round trip alone.
TEST(HurVykFile, RoundTripAcrossAMonth) {
    vyktest::TempDir dir;
    HurStorm out = septemberToOctober();
    std::string path = dir.file("ian.trk");
    HurVykFile w;
    ASSERT_EQ(w.write(path.c_str(), out), 1);
    std::string text = vyktest::readAll(path);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Date: 30 SEP-03 OCT 2022");
    // The title takes the strongest wind of the track, 130 kt at the first position, not the 20 kt
    // of the last one.
    EXPECT_NE(text.find("\nHURRICANE-4 IAN\nADV  LAT    LON      TIME     WIND  PR  STAT\n"),
              std::string::npos)
        << text;
    // This is k = 5: latitude 25 + 5 * 0.37 = 26.85, longitude -82 + 5 * 0.21 = -80.95, pressure
    // 930 + 25 = 955, 30 hours after the start. The missing wind is written as a dash.
    EXPECT_NE(text.find(" 25  26.85  -80.95 10/01/18Z    -   955 TROPICAL DEPRESSION\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("+24"), std::string::npos) << "forecasts follow the positions";
    EXPECT_FALSE(vyktest::pathExists(path + ".new"));

    HurVykFile r;
    r.basin = 1;
    HurStorm in;
    ASSERT_EQ(r.read(path.c_str(), in), 1);
    EXPECT_STREQ(in.name, "IAN");
    EXPECT_EQ(in.basin, 1);
    ASSERT_EQ(in.numAdv, 12);
    EXPECT_EQ(in.numFore, 0) << "forecast lines are not read back";
    for (int k = 0; k < 12; ++k) {
        // The file keeps two decimals of a degree, so a position may move by half of 0.01 on its
        // way through; 0.006 leaves a little room for float rounding.
        VYK::HurPos const &a = out.adv[k], &b = in.adv[k];
        EXPECT_STREQ(b.num, a.num) << k;
        EXPECT_NEAR(b.lat, a.lat, 0.006) << k;
        EXPECT_NEAR(b.lon, a.lon, 0.006) << k;
        // A position line gives month, day and hour, as in 10/01/18Z. The year has to come from
        // the date line for the seconds to agree.
        EXPECT_EQ(b.date.getSeconds(), a.date.getSeconds()) << k;
        EXPECT_FLOAT_EQ(b.wind, a.wind) << k;
        EXPECT_FLOAT_EQ(b.pres, a.pres) << "a dash wind keeps the line's pressure: " << k;
        EXPECT_EQ(b.level, a.level) << k;
        EXPECT_EQ(b.basin, 1);
        EXPECT_STREQ(b.name, "IAN");
    }
    EXPECT_EQ(in.adv[5].level, 2);
    EXPECT_EQ(in.adv[11].type, 3) << "the label EXTRATROPICAL after a dash wind is kept too";
    EXPECT_EQ(in.adv[11].date.month, 10);
    // One extratropical position at the end does not turn the whole storm extratropical.
    EXPECT_EQ(in.type, 0);
    EXPECT_EQ(in.level, 8) << "130 kt: category 4 of super typhoon strength";
}

// Labels give the types back; a track of subtropical positions stays subtropical.
TEST(HurVykFile, TypesFromLabels) {
    vyktest::TempDir dir;
    std::string path = dir.write("t.trk", "Date: 01-02 AUG 2023\nSUBTROPICAL STORM ALPHA\n"
                                          "ADV  LAT    LON      TIME     WIND  PR  STAT\n"
                                          "  1  30.00  -60.00 08/01/00Z   40  1000 SUBTROPICAL STORM\n"
                                          "  2  31.00  -61.00 08/01/06Z   45     - SUBTROPICAL STORM\n"
                                          "  3  32.00  -62.00 08/01/12Z   45   998 EXTRATROPICAL STORM\n"
                                          "  4  33.00  -63.00 08/02/00Z   50   995 POST-TROPICAL STORM\n");
    HurVykFile r;
    HurStorm s;
    ASSERT_EQ(r.read(path.c_str(), s), 1);
    ASSERT_EQ(s.numAdv, 4);
    EXPECT_STREQ(s.name, "ALPHA");
    EXPECT_EQ(s.adv[0].type, 2);
    // A dash for the pressure is read as the missing value -9999, and the line still counts as a
    // position.
    EXPECT_FLOAT_EQ(s.adv[1].pres, -9999);
    EXPECT_EQ(s.adv[2].type, 3);
    EXPECT_EQ(s.adv[3].type, 0);
    EXPECT_EQ(s.basin, 1);
    EXPECT_EQ(s.adv[3].date.day, 2);
    EXPECT_EQ(s.adv[3].date.year, 2023);
    // The third line is passed over whatever it says: here it holds one word instead of the column
    // titles. The same reader and storm are used a second time.
    path = dir.write("sub.trk", "Date: 01-01 AUG 23\nSUBTROPICAL STORM ALPHA\nheading\n"
                                "  1  30.00  -60.00 08/01/00Z   40  1000 SUBTROPICAL STORM\n");
    ASSERT_EQ(r.read(path.c_str(), s), 1);
    EXPECT_EQ(s.type, 2);
    EXPECT_EQ(s.adv[0].date.year, 2023) << "two-digit years";
}

// A southern season runs from December into January: the December positions keep their year.
TEST(HurVykFile, AcrossTheYearEnd) {
    vyktest::TempDir dir;
    std::string path = dir.write("s.trk", "Date: 30 DEC-02 JAN 2025\nCYCLONE-1 ALFRED\nheading\n"
                                          "  1 -15.00  150.00 12/30/00Z   65   980 CYCLONE-1\n"
                                          "  2 -16.00  151.00 01/02/06Z   70   975 CYCLONE-1\n");
    HurVykFile r;
    r.basin = 5;
    HurStorm s;
    ASSERT_EQ(r.read(path.c_str(), s), 1);
    ASSERT_EQ(s.numAdv, 2);
    // The one year in the date line belongs to its end, 2 January 2025. A December position of the
    // same track therefore falls in 2024.
    EXPECT_EQ(s.adv[0].date.year, 2024);
    EXPECT_EQ(s.adv[1].date.year, 2025);
    EXPECT_EQ(s.adv[1].date.month, 1);
    EXPECT_EQ(s.adv[1].basin, 5);
}

TEST(HurVykFile, NothingToWriteAndFailures) {
    vyktest::TempDir dir;
    HurStorm empty;
    HurVykFile f;
    std::string path = dir.file("none.trk");
    // A storm without positions gives 0 and leaves no file behind.
    EXPECT_EQ(f.write(path.c_str(), empty), 0);
    EXPECT_FALSE(vyktest::pathExists(path));
    HurStorm s = septemberToOctober();
    HurStorm kept;
    EXPECT_EQ(f.read(dir.file("missing.trk").c_str(), kept), 0);
    EXPECT_EQ(f.read(kept), 0) << "not open";
    // A name that cannot be written: nothing left behind and the old file untouched.
    std::string old = dir.write("old.trk", "old track\n");
    // A directory under the name plus .new stands in the way of the write, which must fail before
    // it touches the old track.
    mkdir((old + ".new").c_str(), 0755);
    EXPECT_EQ(f.write(old.c_str(), s), 0);
    EXPECT_EQ(vyktest::readAll(old), "old track\n");
    EXPECT_EQ(f.open("x", 2), 0);
}

// Cut or garbled track files read as far as they go.
TEST(HurVykFile, TruncatedAndGarbledFiles) {
    vyktest::TempDir dir;
    HurStorm s = septemberToOctober();
    std::string path = dir.file("ian.trk");
    HurVykFile w;
    ASSERT_EQ(w.write(path.c_str(), s), 1);
    std::string text = vyktest::readAll(path);
    // The cuts go up in steps of 5 bytes from the empty file. A track cut within its heading has
    // no positions left to date, and read still gives 1.
    for (size_t n = 0; n <= text.size(); n += 5) {
        std::string cut = dir.write("cut.trk", text.substr(0, n));
        HurVykFile r;
        HurStorm in;
        ASSERT_EQ(r.read(cut.c_str(), in), 1);
        EXPECT_LE(in.numAdv, 12);
    }
    // The garbled lines mix impossible dates, nan and inf, numbers such as 1e39 that overflow a
    // float, and words of 300 to 500 letters that would overrun a short fixed buffer.
    std::string junk = "Date: 99 XYZ-99 QQQ -5\n" + std::string(500, 'W') + "\n\n" +
                       "1 2 3 99/99/99Z nan inf " + std::string(300, 'L') + "\n" +
                       "  1 -1e39 1e39 13/45/77Z - - \n";
    for (int k = 0; k < 250; ++k)
        junk += " 12  10.00  -50.00 08/01/00Z   40  1000 TROPICAL STORM\n";
    std::string bad = dir.write("bad.trk", junk);
    HurVykFile r;
    // The date line is garbled too, so the season has to supply the year; without one the file
    // would be refused.
    r.season = 2022;
    HurStorm in;
    testing::internal::CaptureStderr();
    ASSERT_EQ(r.read(bad.c_str(), in), 1);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(in.numAdv, 200) << "lines beyond 200 positions are not read";
    // 200 kept and 51 dropped make 251, one more than the 250 good lines appended above. Those
    // lines are identical, so repeated positions are counted separately.
    EXPECT_NE(said.find("bad.trk holds 51 positions beyond the 200 of a storm: dropped"), std::string::npos)
        << said;
}

// A track whose date line was damaged is dated by the season its caller knows it by and the
// month and day of its positions, or refused, naming the file, when no season is known.
TEST(HurVykFile, DamagedDateLine) {
    vyktest::TempDir dir;
    HurStorm s = septemberToOctober();
    std::string path = dir.file("ian.trk");
    ASSERT_EQ(HurVykFile().write(path.c_str(), s), 1);
    std::string text = vyktest::readAll(path);
    // The first digit of the day becomes x, giving x0 SEP-03 OCT 2022, while the position lines
    // stay whole.
    text[text.find("Date: 30") + 6] = 'x';
    dir.write("ian.trk", text);
    struct Case {
        int season;
        int result;
        char const* said;
    } const cases[] = {{2022, 1, "ian.trk does not parse: dated by its positions in 2022"},
                       {VYK::Const::MISS, 0, "ian.trk does not parse and no season dates it"}};
    for (Case const& c : cases) {
        HurVykFile r;
        r.season = c.season;
        HurStorm in;
        testing::internal::CaptureStderr();
        EXPECT_EQ(r.read(path.c_str(), in), c.result) << c.season;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // A refused track leaves nothing to compare; just its message is checked.
        if (!c.result)
            continue;
        ASSERT_EQ(in.numAdv, 12);
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(in.adv[k].date.getSeconds(), s.adv[k].date.getSeconds()) << k;
    }
}

} // namespace
