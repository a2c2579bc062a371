/*
 * Turns manually digitized radar text into MdrData and checks every stage of it. MdrFile splits a
 * file of bulletins into raw reports, decodes each report's status, regions and echo grid, and
 * dates it from the bulletin heading. Most tests skip the file and pass one report's text straight
 * to decode; the later ones write a file and read it report by report. An MdrFile carries its date
 * and reading position from call to call, so the order of setDate, open, read and rewind matters.
 */
#include "radar/MdrFile.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "radar/MdrData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

namespace {

// Decodes one report without a file. Text longer than the raw buffer is cut to fit, so callers may
// pass any length. Decoding is expected to return 1 even for empty or garbled text; what was
// understood shows only in the returned data.
MdrData decodeText(std::string const& text) {
    MdrFile f;
    MdrRawData raw;
    std::strncpy(raw.text, text.c_str(), sizeof raw.text - 1);
    MdrData d;
    EXPECT_EQ(f.decode(raw, d), 1);
    return d;
}

std::string writeFile(TempDir const& t, std::string const& body) {
    std::string name = t.file("mdr.txt");
    std::ofstream(name) << body;
    return name;
}

} // namespace

// Ranges are in nautical miles and the result is in degrees. The points 60 miles north and 60
// miles south cancel out, so the mean falls back on the site at 40, -100. If the width entry
// counted as a point, the mean would be off.
TEST(MdrData, RegionLocationAveragesBearingsOnly) {
    MdrData d;
    d.setLoc(40, -100);
    d.numRegions = 2;
    MdrRegion& r = d.regions[0];
    r.numLocs = 3;
    r.locs[0] = {0, 60};           // 60 nm north: 111.12 km
    r.locs[1] = {Const::MISS, 20}; // a width: no position of its own
    r.locs[2] = {180, 60};         // as far south
    EarthPoint p;
    ASSERT_EQ(d.getRegLoc(0, p), 1);
    EXPECT_NEAR(p.lat, 40, 1e-3);
    EXPECT_NEAR(p.lon, -100, 1e-3);

    // Only the point to the north is left: 111.12 km at about 111.2 km to a degree is 0.999
    // degrees, so the latitude is close to 41.
    r.numLocs = 1;
    ASSERT_EQ(d.getRegLoc(0, p), 1);
    EXPECT_NEAR(p.lat, 40 + 111.12 / 111.2, 0.02);

    // No point with a bearing, no region, no site: no position at all.
    d.regions[1].numLocs = 1;
    d.regions[1].locs[0] = {Const::MISS, 15};
    EXPECT_EQ(d.getRegLoc(1, p), 0);
    EXPECT_EQ(p.lat, Const::MISS);
    // Two regions exist, so 2 is the first index past the end; it and -1 are refused rather than
    // read.
    EXPECT_EQ(d.getRegLoc(2, p), 0);
    EXPECT_EQ(d.getRegLoc(-1, p), 0);
    // The region copied here has a usable bearing, so the refusal comes from the site's position
    // alone, which was never set.
    MdrData nowhere;
    nowhere.numRegions = 1;
    nowhere.regions[0] = r;
    EXPECT_EQ(nowhere.getRegLoc(0, p), 0);
}

TEST(MdrData, PrintsStatusAndRegions) {
    MdrData d = decodeText("ABC 1135 AREA 6TRW+ 45/100 90/50 C2520 MT 450 AT 60/80");
    // 7 stands for a status the printer has no word for; it prints as NA. In the region line C2520
    // becomes 250 at 20, as the direction is coded in tens of degrees, and the single plus becomes
    // intensity 3.
    d.status = 7;
    testing::internal::CaptureStdout();
    d.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ID: ABC\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Status: NA\n"), std::string::npos) << out;
    EXPECT_NE(
        out.find("Config: AREA Prec: 6/TRW/3, Loc: 45/100,90/50, Tops: 450 at 60/80 Cell Move: 250 at 20 \n"),
        std::string::npos)
        << out;
}

TEST(MdrFile, StatusWords) {
    struct Case {
        char const* word;
        int status;
        int regions;
    };
    // Extra letters after PPINE or DLAD do not change the status, but PPINA has to match as a
    // whole: PPINAX falls through to PREC. It opens no region either, so the 4R 10/20 that follows
    // is not counted.
    std::vector<Case> const cases = {
        {"PPINE", MdrData::NE, 0},    {"PPINEX", MdrData::NE, 0}, {"PPINA", MdrData::NA, 0},
        {"PPINAX", MdrData::PREC, 0}, {"DLAD", MdrData::NA, 0},   {"DLADXYZ", MdrData::NA, 0},
        {"PPIOM", MdrData::OM, 0},    {"AREA", MdrData::PREC, 1}, {"LN", MdrData::PREC, 1},
    };
    for (Case const& c : cases) {
        MdrData d = decodeText(std::string("OKC 1135 ") + c.word + " 4R 10/20");
        EXPECT_EQ(d.status, c.status) << c.word;
        EXPECT_EQ(d.numRegions, c.regions) << c.word;
        EXPECT_STREQ(d.id, "OKC");
    }
}

// The correction words may stand before the time, after it or on both sides, and must not be taken
// for the time or the status word.
TEST(MdrFile, CorrectionWordsAroundTheTime) {
    for (char const* text : {"OKC RTD 1135 PPINE", "OKC 1135 RTD PPINE", "OKC COR 1135 SPL PPINE"}) {
        MdrData d = decodeText(text);
        EXPECT_EQ(d.status, MdrData::NE) << text;
    }
}

// Intensity is 1 for a minus, 2 for no sign, 3 for one plus and 4 for two. Widths such as 10W and
// diameters such as D15 are stored as locations with a missing azimuth. The pair after MT belongs
// to the tops, so the first region still has two locations. The U before 380 is passed over.
TEST(MdrFile, RegionGroups) {
    MdrData d = decodeText("TLX 2335 LN 8TRW++ 2RW- /NC 220/110 10W C2730 MT 520 225/100 A2415\n"
                           "CELL TRW D15 300/40 MT U380 CELL 5S 10/10 L3610");
    ASSERT_EQ(d.numRegions, 3);
    MdrRegion const& a = d.regions[0];
    EXPECT_STREQ(a.config, "LN");
    ASSERT_EQ(a.numPrec, 2);
    EXPECT_EQ(a.prec[0].coverage, 8);
    EXPECT_STREQ(a.prec[0].type, "TRW");
    EXPECT_EQ(a.prec[0].intensity, 4);
    EXPECT_EQ(a.prec[1].intensity, 1);
    EXPECT_STREQ(a.trend, "NC");
    ASSERT_EQ(a.numLocs, 2);
    EXPECT_EQ(a.locs[0].azimuth, 220);
    EXPECT_EQ(a.locs[0].range, 110);
    EXPECT_EQ(a.locs[1].azimuth, Const::MISS);
    EXPECT_EQ(a.locs[1].range, 10);
    EXPECT_EQ(a.tops, 520);
    EXPECT_EQ(a.topsAz, 225);
    EXPECT_EQ(a.topsRange, 100);
    ASSERT_EQ(a.numMoves, 2); // one before the tops, one after
    EXPECT_EQ(a.moves[0].kind, 'C');
    EXPECT_EQ(a.moves[0].direction, 270);
    EXPECT_EQ(a.moves[0].speed, 30);
    EXPECT_EQ(a.moves[1].kind, 'A');
    EXPECT_EQ(a.moves[1].direction, 240);

    MdrRegion const& b = d.regions[1];
    EXPECT_EQ(b.prec[0].coverage, 10); // no coverage given
    EXPECT_EQ(b.prec[0].intensity, 2);
    EXPECT_EQ(b.locs[0].azimuth, Const::MISS);
    EXPECT_EQ(b.locs[0].range, 15);
    EXPECT_EQ(b.locs[1].azimuth, 300);
    EXPECT_EQ(b.tops, 380);
    EXPECT_EQ(b.topsAz, Const::MISS);
    EXPECT_EQ(d.regions[2].moves[0].kind, 'L');
    EXPECT_EQ(d.regions[2].moves[0].direction, 360);
}

TEST(MdrFile, KeepsTenRegions) {
    std::string text = "AMA 0035 AREA 2R";
    // AREA is region 0 and the ten CELL groups follow, eleven in all. The last group is dropped,
    // so region 9 holds the ninth CELL, with coverage 9.
    for (int i = 0; i < 10; ++i)
        text += " CELL " + std::to_string(i + 1) + "TRW " + std::to_string(i * 10) + "/20";
    MdrData d = decodeText(text + " ^AA12");
    EXPECT_EQ(d.numRegions, 10);
    EXPECT_EQ(d.regions[9].prec[0].coverage, 9);
    EXPECT_EQ(d.echo(0, 0), 1); // the grid after the eleventh region is still read
}

TEST(MdrFile, EchoGrid) {
    // Each group names a row letter and a starting column letter, then gives one digit per box to
    // the right. Digits that run past column Z are dropped, not wrapped into the next row, which
    // is why box (1, 0) holds the 1 of BA1x3.
    MdrData d = decodeText("LCH 1235 AREA 4RW 100/50 ^AZ12345 BA1x3 CC9\nZY44 #Q1 ]A5");
    EXPECT_EQ(d.echo(0, 25), 1); // row A col Z: only the first digit fits
    EXPECT_EQ(d.echo(0, 24), 0);
    EXPECT_EQ(d.echo(1, 0), 1);
    EXPECT_EQ(d.echo(1, 1), 0); // a non-digit stores 0
    EXPECT_EQ(d.echo(1, 2), 3);
    EXPECT_EQ(d.echoes[26 * 2 + 2], 9); // stored column by column
    EXPECT_EQ(d.echo(25, 24), 4);
    EXPECT_EQ(d.echo(25, 25), 4);

    MdrData h = decodeText("LCH 1235 PPINE");
    EXPECT_EQ(h.echo(0, 0), 0);
    // A # opens the grid just as ^ does; G and H give row 6 and column 7.
    MdrData hash = decodeText("LCH 1235 CELL R #GH55");
    EXPECT_EQ(hash.echo(6, 7), 5);
    EXPECT_EQ(hash.echo(6, 8), 5);
}

TEST(MdrFile, SplitsBulletinsIntoReports) {
    TempDir t;
    // The heading's last group gives day, hour and minute for the reports below it. The lines
    // after SHV are near misses: no time, a two-letter and a six-letter station, and a time of
    // three digits. The last heading counts although it does not start its line.
    std::string name = writeFile(t, "\x01\r\n"
                                    "SDUS54 KMOB 311235\r\n"
                                    "ROBLEA\r\n"
                                    "MOB 1235 AREA 4RW 100/50\r\n"
                                    "^MN12\r\n"
                                    "\r\n"
                                    "LIX 1235 PPINE\r\n"
                                    "SDUS55 KSHV 010005\r\n"
                                    "SHV 0005 PPIOM\r\n"
                                    "NOT A REPORT\r\n"
                                    "XY 1234 PPINE\r\n"
                                    "LONGID 1234 PPINE\r\n"
                                    "LCH 123 PPINE\r\n"
                                    "** SDUS54 KLCH 010010\n"
                                    "LCH 0010 DLAD\n");
    MdrFile f;
    ASSERT_EQ(f.open(name.c_str()), 1);
    Date fileDate;
    fileDate.set(2026, 12, 31, 12, 0, 0);
    f.setDate(fileDate);

    struct Want {
        char const* id;
        int status;
        int day, hour, minute;
    };
    // MOB and LIX share the first heading. The next two headings carry day 1 although the file
    // date is the 31st, so the day must follow the heading.
    std::vector<Want> const want = {
        {"MOB", MdrData::PREC, 31, 12, 35},
        {"LIX", MdrData::NE, 31, 12, 35},
        {"SHV", MdrData::OM, 1, 0, 5},
        {"LCH", MdrData::NA, 1, 0, 10},
    };
    for (Want const& w : want) {
        MdrData d;
        ASSERT_EQ(f.read(d), 1) << w.id;
        EXPECT_STREQ(d.id, w.id);
        EXPECT_EQ(d.status, w.status) << w.id;
        EXPECT_EQ(d.date.day, w.day) << w.id;
        EXPECT_EQ(d.date.hour, w.hour) << w.id;
        EXPECT_EQ(d.date.minute, w.minute) << w.id;
        if (w.status == MdrData::PREC) {
            EXPECT_EQ(d.numRegions, 1);
            EXPECT_EQ(d.echo(12, 13), 1); // the grid line belongs to the report
        }
    }
    MdrData end;
    // Reading past the end keeps returning 0, which the draining loop below relies on.
    EXPECT_EQ(f.read(end), 0);
    EXPECT_EQ(f.read(end), 0);

    f.rewind();
    MdrRawData raw;
    ASSERT_EQ(f.read(raw), 1);
    EXPECT_STREQ(raw.id, "MOB");
    // Line breaks inside a report are reduced to a single newline and the final one is removed.
    EXPECT_STREQ(raw.text, "MOB 1235 AREA 4RW 100/50\n^MN12");

    // The next file starts from its own date, not from the last heading of the one before.
    std::string other = t.file("other.txt");
    std::ofstream(other) << "MOB 1235 PPINE\n";
    // Reading to the end leaves the reader on a heading of day 1. The second file has no heading,
    // so day 31 can only come from the date given to setDate, which therefore outlives open.
    while (f.read(end))
        ;
    ASSERT_EQ(f.open(other.c_str()), 1);
    ASSERT_EQ(f.read(end), 1);
    EXPECT_EQ(end.date.day, 31);
}

TEST(MdrFile, OpenRefusesWritingAndMissingFiles) {
    TempDir t;
    std::string name = writeFile(t, "ABC 1200 PPINE\n");
    MdrFile f;
    EXPECT_EQ(f.open(t.file("none").c_str()), 0);
    // The file exists and holds a report, yet after the refused open there is nothing to read.
    EXPECT_EQ(f.open(name.c_str(), 1, 1), 0);
    MdrRawData raw;
    EXPECT_EQ(f.read(raw), 0);
    EXPECT_EQ(f.open(name.c_str()), 1);
    EXPECT_EQ(f.read(raw), 1);
    EXPECT_EQ(f.read(raw), 0);
}

// Cut and garbled reports decode as far as they go.
TEST(MdrFile, GarbledReportsDecodeAsFarAsTheyGo) {
    std::string const full = "TLX 2335 LN 8TRW++ 2RW- /NC 220/110 10W D5 C2730 MT 520 AT 225/100 A2415 "
                             "CELL TRW 300/40 ^AZ12345 BA1x3 CC9 ZY44";
    // Cuts the report after each character, so every kind of group is seen half finished. The
    // check is the one inside decodeText.
    for (size_t n = 0; n <= full.size(); ++n)
        decodeText(full.substr(0, n));
    std::vector<std::string> const junk = {
        "",
        " ",
        "^^^^",
        "ABC 9999 AREA 99999999999TRW 2147483648/99999999999 C9999 MT 99999999 AT -1/-1 ^ZZ" +
            std::string(300, '9'),
        "ABC 1200 AREA " + std::string(900, 'T'),
        "ABC 1200 AREA 5R " + std::string(200, '/') + " ^" + std::string(500, 'A'),
        "ABC 1200 CELL R #\x7f\x7f 12 @@@ aB3",
        "ABCDEFGHIJ 1200 AREA R W D ^A",
    };
    // The counts serve as loop limits over fixed arrays, so they must stay within the array sizes
    // whatever the text says. Echo levels stay single digits.
    for (std::string const& s : junk) {
        MdrData d = decodeText(s);
        EXPECT_LE(d.numRegions, MdrData::MAX_REGIONS);
        for (int i = 0; i < d.numRegions; ++i) {
            EXPECT_LE(d.regions[i].numPrec, MdrRegion::MAX_PREC);
            EXPECT_LE(d.regions[i].numLocs, MdrRegion::MAX_LOCS);
            EXPECT_LE(d.regions[i].numMoves, MdrRegion::MAX_MOVES);
        }
        for (unsigned char e : d.echoes)
            EXPECT_LE(e, 9);
    }

    // A file of long lines, binary bytes and no final line break.
    TempDir t;
    // The array contains a zero byte, so its length is taken from sizeof; building the string from
    // the pointer alone would stop at that byte.
    static char const binary[] = "\n\x00\x01\xff SDUS 99 99 99\nDEF 1200 ";
    std::string body = "SDUS54 KMOB\n" + std::string(5000, 'X') + "\nABC 1200 AREA R\n" +
                       std::string(3000, '1') + std::string(binary, sizeof binary - 1);
    for (int i = 0; i < 200; ++i)
        body += "CELL R 10/10 ";
    std::string name = writeFile(t, body);
    MdrFile f;
    ASSERT_EQ(f.open(name.c_str()), 1);
    MdrData d;
    int n = 0;
    // The limit of 10 ends the loop even if the reader kept returning the same report. Only ABC
    // and DEF are reports here.
    while (f.read(d) && n < 10)
        ++n;
    EXPECT_EQ(n, 2);
}
