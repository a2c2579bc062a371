/*
 * Checks the coded-message classes below the plot: the decoded record and its printout, the
 * national grid with its local boxes, the summary file and the message decoder. Messages are built
 * as strings, written to a temporary file and read back through RcmFile, either in two steps
 * (collect the raw text, then decode it) or in one. Summaries are written and read through
 * RcmVykFile, with the mosaic before the site records. Expected values come from worked positions
 * in the text, and two real messages confirm them. Damaged input is fed through the same paths,
 * where list limits and the groups that survive are checked.
 */
#include "core/Const.h"
#include "core/Date.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "graphics/Image.h"
#include "radar/RcmData.h"
#include "radar/RcmDomain.h"
#include "radar/RcmFile.h"
#include "radar/RcmRawData.h"
#include "radar/RcmVykFile.h"

#include "../core/TestSupport.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

using namespace VYK;

namespace {

// Positions are floats while the missing value is an integer constant; one converted copy keeps
// the comparisons exact.
float const FMISS = static_cast<float>(Const::MISS);

// print() writes to stdout, so its text can only be had by capturing the stream around the call.
std::string captured(RcmData const& r) {
    testing::internal::CaptureStdout();
    r.print();
    return testing::internal::GetCapturedStdout();
}

// Opened in binary so that line ends are compared exactly as the writer left them.
std::string readAll(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Decodes the first message of a bulletin text.
int decodeText(std::string const& text, RcmData& r, vyktest::TempDir& dir) {
    // Both failures before decoding get numbers of their own, -1 for a file that does not open and
    // -2 for a text without a message, so that 0 and 1 remain the results of decode().
    std::string path = dir.write("b.txt", text);
    RcmFile f;
    if (!f.open(path.c_str()))
        return -1;
    // Collecting and decoding are called separately, because the one-step read() returns 1 even
    // for messages whose status stays "not available" and would hide the decoder's own result.
    RcmRawData raw;
    if (!f.read(raw))
        return -2;
    return f.decode(raw, r);
}

// A small message in the plain text form, one part a line.
std::string const SMALL = "SDUS41 KXXX 121207\nRCMXXX\n"
                          "1234 ROBUU 0999\n"
                          "/NEXRAA 0999 1201151207 EDITED /MDCLAR /SC5 /NI02: NJK12B3,AAA9\n"
                          "/MT250:NJK /NCEN02: CABNJK 270025,CCDAAA 090010 /ENDAA\n"
                          "/NEXRBB 0999 1201151207 010C075013,030X205015 /ENDBB\n"
                          "/NEXRCC 0999 1201151207 /NTVS01: TVST1NJK, /NMES02: MM1AAA,MM2NJL,\n"
                          "/NCEN03: CABNJK S250HH,CCDAAA S180HP,CEFBBB S100HU /ENDCC\n";

} // namespace

// A number has a missing value that is printed, -9999, while a location, mode, storm list or
// maximum top that is missing leaves out its whole line.
TEST(RcmData, FreshRecordPrintsOnlyItsHeaderLines) {
    RcmData r;
    std::string out = captured(r);
    EXPECT_NE(out.find("ID: \n  Num: -9999\n  Date: "), std::string::npos) << out;
    EXPECT_NE(out.find("  Status: not available\n"), std::string::npos);
    for (char const* absent : {"Loc:", "Mode:", "Storms", "Max Top"})
        EXPECT_EQ(out.find(absent), std::string::npos) << absent;
    EXPECT_EQ(r.echo[0][0], RcmData::NO_ECHO);
    // Index 103 is the last in each direction. A position letter pair covers 26 * 4 = 104 boxes,
    // and the farthest is 4 * 25 + 3 = 103.
    EXPECT_EQ(r.echo[103][103], RcmData::NO_ECHO);
}

// An entry whose x is missing counts as removed: it keeps its place in the list and in numStorms,
// but print() passes over it. With the one TVS lacking a position, even the TVS heading is absent.
TEST(RcmData, RemovedEntriesAreCountedButNotPrinted) {
    RcmData r;
    r.setId("BMX");
    r.mode = RcmData::PRECIP;
    r.status = RcmData::VALID;
    r.numStorms = 2;
    std::strcpy(r.storm[0].id, "A1");
    r.storm[0].x = 10;
    r.storm[0].y = 20;
    r.storm[0].dir = 90;
    r.storm[0].spd = 5;
    r.storm[0].top = 300;
    std::strcpy(r.storm[1].id, "B2"); // x MISS: removed
    r.numTvs = 1;
    std::strcpy(r.tvs[0].id, "T1");
    std::string out = captured(r);
    EXPECT_NE(out.find("  Mode: precip\n  Status: valid precip\n"), std::string::npos) << out;
    // Position, then direction and speed padded to three digits, then the top and the hail class,
    // which is 0 in a record where it was never set.
    EXPECT_NE(out.find("  A1  10, 20 090-005 300 0\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("B2"), std::string::npos);
    EXPECT_EQ(out.find("TVS"), std::string::npos);

    testing::internal::CaptureStdout();
    // The valid indices are 0 and 1 here, so -1 and 2 are the nearest ones outside. They return 0
    // and print nothing.
    EXPECT_EQ(r.printStorm(-1), 0);
    EXPECT_EQ(r.printStorm(2), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(RcmData, EchoDumpLabelsRowsAndColumns) {
    RcmData r;
    // The array is indexed column first, so this is column 5 of row 2.
    r.echo[5][2] = 3;
    testing::internal::CaptureStdout();
    r.printEchoes();
    std::string out = testing::internal::GetCapturedStdout();
    std::istringstream in(out);
    std::string l1, l2, l3, row0, row1, row2;
    std::getline(in, l1);
    std::getline(in, l2);
    std::getline(in, l3);
    std::getline(in, row0);
    std::getline(in, row1);
    std::getline(in, row2);
    // The first two heading lines are read downwards and give the first two letters' worth of a
    // column group: columns 0 to 4 are AA, AE, AI, AM and BA. The third line counts units, with a
    // dash at every tenth column.
    EXPECT_EQ(l1.substr(0, 13), "        AAAAB");
    EXPECT_EQ(l2.substr(0, 13), "        AEIMA");
    EXPECT_EQ(l3.substr(0, 19), "        -123456789-");
    // The row label takes eight characters, so column 5 is the fourteenth character of the line.
    // Its letters AC stand for row 4 * 0 + 2 = 2.
    EXPECT_EQ(row2.substr(0, 15), "AC-  2: .....3.");
    EXPECT_EQ(static_cast<int>(row2.size()), 8 + RcmData::NBOX);
}

// The rule is trunc(x / 4 + 0.125) * 4, so a site moves up only from within half a box of the next
// multiple: 103.6 goes to 104 but 101.6 back to 100. The eighth also absorbs rounding; a site at
// 100 that returns from the earth as 99.9999 would otherwise fall to 96.
TEST(RcmDomain, SitesSnapToMultiplesOfFour) {
    RcmDomain d;
    EXPECT_EQ(d.nx, 452);
    EXPECT_EQ(d.ny, 356);
    struct Case {
        float x, y, wantX, wantY;
    } const cases[] = {
        {100.0f, 200.0f, 100.0f, 200.0f}, // already on a multiple of 4
        {101.6f, 200.0f, 100.0f, 200.0f}, // trunc(25.525) = 25
        {103.6f, 197.6f, 104.0f, 196.0f}, // trunc(26.025) = 26, trunc(49.525) = 49
    };
    for (Case const& c : cases) {
        EarthPoint e;
        d.tran(GridPoint(c.x, c.y), e);
        ASSERT_EQ(d.setSite(e.lat, e.lon), 1);
        EXPECT_FLOAT_EQ(d.getSite().x, c.wantX) << c.x;
        EXPECT_FLOAT_EQ(d.getSite().y, c.wantY) << c.y;
    }
    GridPoint g;
    // Local box (48, 48) is the radar itself: x is 104 + 48 - 48 = 104 and y is 196 + 0 - 48 =
    // 148.
    ASSERT_EQ(d.tranSite(48, 0, g), 1);
    EXPECT_FLOAT_EQ(g.x, 104.0f);
    EXPECT_FLOAT_EQ(g.y, 148.0f); // from the last site, (104, 196)
    EXPECT_EQ(d.tranSite(FMISS, 0, g), 0);
    // A failed setSite() does not keep the previous site. Its position becomes missing, so later
    // boxes cannot be placed about the wrong radar.
    EXPECT_EQ(d.setSite(FMISS, -90.0f), 0);
    EXPECT_EQ(d.getSite().x, FMISS);
}

TEST(RcmVykFile, SummaryRoundTrip) {
    vyktest::TempDir dir;
    std::string path = dir.file("rcm.sum");
    Date date(2015, 1, 2, 2, 15, 0);
    Image img;
    // The marked pixels lie at the limits of the grid, the first and last column and the last row,
    // where an error of one in width or height would show.
    img.set(RcmDomain::NX, RcmDomain::NY, 8);
    img.allocData();
    img.setPixel(0, 10, 1);
    img.setPixel(451, 10, 18);
    img.setPixel(200, 355, 6);
    img.setPixel(300, 20, 19); // no character of its own: a blank, yet the row is written
    struct Site {
        char const* id;
        int mode, status;
        char const* word;
    } const sites[] = {
        {"BMX", 1, 3, " PCPN"}, {"LOT", 2, 3, " CLAR"},         {"OMA", 1, 1, " NE"},
        {"ABC", 2, 2, " OM"},   {"FTG", Const::MISS, 0, " NA"},
    };
    {
        // The writer lives in a block of its own, so it is gone and the file complete before the
        // text is read back.
        RcmVykFile out;
        out.setDate(date);
        ASSERT_EQ(out.open(path.c_str(), 1), 1);
        ASSERT_EQ(out.write(img), 1);
        for (Site const& s : sites) {
            RcmData r;
            r.setId(s.id);
            r.num = 320;
            r.mode = s.mode;
            r.status = s.status;
            // BMX alone carries data; the other sites test the status words. T2 has no position
            // and must not reach the file, although numTvs is 2.
            if (std::strcmp(s.id, "BMX") == 0) {
                r.maxTop = 330;
                r.maxTopX = 33.5f;
                r.maxTopY = -86.25f;
                r.numTvs = 2;
                std::strcpy(r.tvs[0].id, "T1");
                r.tvs[0].x = 33.0f;
                r.tvs[0].y = -87.0f;
                std::strcpy(r.tvs[1].id, "T2"); // removed
                r.numMeso = 1;
                std::strcpy(r.meso[0].id, "M1");
                r.meso[0].x = 34.0f;
                r.meso[0].y = -86.0f;
                r.numStorms = 1;
                // The record keeps the top before direction and speed, while the line in the file
                // has direction, speed, top and hail: 89, 260, 51, 2 here is written as "260 051
                // 89 2".
                r.storm[0] = {"M4", 32.5f, -85.5f, 89, 260, 51, 2};
            }
            ASSERT_EQ(out.write(r), 1);
        }
    }
    std::string text = readAll(path);
    EXPECT_EQ(text.substr(0, 7), "VYKRAD\n");
    EXPECT_NE(text.find("\nRCM SUMMARY\n+ 10\n1"), std::string::npos);
    // Row 20 holds nothing but the code without a character. It counts as a row with data and is
    // written, yet comes back as zeros.
    EXPECT_NE(text.find("\n+ 20\n"), std::string::npos);
    EXPECT_NE(text.find("\n+355\n"), std::string::npos);
    EXPECT_EQ(text.find("\n+ 11\n"), std::string::npos); // a row of zeros is not written
    EXPECT_NE(text.find("** BMX 320 PCPN\nZ 330   33.500  -86.250\nT  T1   33.000  -87.000\n"
                        "M  M1   34.000  -86.000\nS  M4   32.500  -85.500 260 051  89 2\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("T2"), std::string::npos);

    RcmVykFile in;
    ASSERT_EQ(in.open(path.c_str(), 0), 1);
    Date got;
    // The date line of the header brings the time back to the second, here with seconds of zero.
    in.getDate(got);
    EXPECT_EQ(got.getSeconds(), date.getSeconds());
    Image back;
    ASSERT_EQ(in.read(back), 1);
    EXPECT_EQ(back.width, 452);
    EXPECT_EQ(back.getVal(0, 10), 1);
    EXPECT_EQ(back.getVal(451, 10), 18);
    EXPECT_EQ(back.getVal(200, 355), 6);
    EXPECT_EQ(back.getVal(300, 20), 0);
    EXPECT_EQ(back.getVal(5, 11), 0);
    // Code 1 reads as 20 and code 18 as 255 through the image's value table; the same codes read
    // into a Grid below give 22 and 252. The two scales differ, so the expected values are not
    // interchangeable.
    EXPECT_FLOAT_EQ(back.getValue(0, 10), 20.0f);
    EXPECT_FLOAT_EQ(back.getValue(451, 10), 255.0f);
    // The records follow the mosaic without skipMosaic().
    for (Site const& s : sites) {
        RcmData r;
        ASSERT_EQ(in.read(r), 1) << s.id;
        EXPECT_STREQ(r.id, s.id);
        EXPECT_EQ(r.num, 320);
        EXPECT_EQ(r.status, s.status) << s.id; // no-echo and maintenance sites stay so
        // The line of a site has a single word for mode and status together. PCPN and CLAR tell
        // both, but NE, OM and NA leave no room for the mode, which is 0 after reading.
        EXPECT_EQ(r.mode, s.status == 3 ? s.mode : 0) << s.id;
        // Positions in a summary are always latitude and longitude, so the reader marks every
        // record that way, even one without storms.
        EXPECT_EQ(r.earthPos, 1);
        if (std::strcmp(s.id, "BMX") == 0) {
            EXPECT_EQ(r.maxTop, 330);
            EXPECT_FLOAT_EQ(r.maxTopY, -86.25f);
            // One TVS where two were counted before writing: the count is rebuilt from the lines
            // found.
            ASSERT_EQ(r.numTvs, 1);
            EXPECT_STREQ(r.tvs[0].id, "T1");
            ASSERT_EQ(r.numMeso, 1);
            ASSERT_EQ(r.numStorms, 1);
            EXPECT_EQ(r.storm[0].dir, 260);
            EXPECT_EQ(r.storm[0].spd, 51);
            EXPECT_EQ(r.storm[0].top, 89);
            EXPECT_EQ(r.storm[0].hail, 2);
            EXPECT_FLOAT_EQ(r.storm[0].x, 32.5f);
        }
    }
    RcmData r;
    EXPECT_EQ(in.read(r), 0);

    // A new reader starts at the top of the file, since the first one has already used up the
    // records.
    RcmVykFile grid(path.c_str());
    Grid g;
    ASSERT_EQ(grid.read(g), 1);
    EXPECT_FLOAT_EQ(g.getValue(0, 10), 22.0f);
    EXPECT_FLOAT_EQ(g.getValue(451, 10), 252.0f);
    EXPECT_FLOAT_EQ(g.getValue(1, 10), 0.0f);
}

// The first line, the date and the start of the third line must all be right. "RCM SUMMA" has nine
// characters and fails, one short of the ten that are compared.
TEST(RcmVykFile, OpeningChecksTheThreeHeaderLines) {
    vyktest::TempDir dir;
    struct Case {
        char const* text;
        int want;
    } const cases[] = {
        {"VYKRAD\n2015-01-02 02:15\nRCM SUMMARY\n", 1},
        {"VYKRAD\n2015-01-02 02:15\nRCM SUMMARIES AND MORE\n", 1}, // ten characters compared
        {"VYKRAD\n2015-01-02 02:15\nRCM SUMMA\n", 0},
        {"VYKRAD\n2015-01-02 02:15\nSDUS SUMMARY\n", 0},
        {"VYKIMG\n2015-01-02 02:15\nRCM SUMMARY\n", 0},
        {"VYKRAD\nnot a date\nRCM SUMMARY\n", 0},
        {"VYKRAD\n", 0},
        {"", 0},
    };
    for (Case const& c : cases) {
        std::string path = dir.write("s.txt", c.text);
        RcmVykFile f;
        EXPECT_EQ(f.open(path.c_str(), 0), c.want) << c.text;
    }
    RcmVykFile f;
    EXPECT_EQ(f.open(dir.path().c_str(), 1), 0); // a directory
}

TEST(RcmVykFile, GarbledSummaryReadsWithoutHarm) {
    vyktest::TempDir dir;
    // The rows are numbered far above the grid, below zero and, for row 3, correctly but with 700
    // characters for 452 columns. Three "**" lines follow, two of them without an identifier.
    std::string junk = "VYKRAD\n2015-01-02 02:15\nRCM SUMMARY\n+9999\nBBBB\n+-5\n111\n+ 3\n" +
                       std::string(700, 'B') + "\n" + std::string(300, '\xff') + "\n** \n**\nS\nZ x\n" +
                       "** LONGIDENTIFIER 1\n";
    // With 45 lines of each kind, the storm, TVS and mesocyclone lists are all offered more than
    // they may take.
    for (int i = 0; i < 45; ++i)
        junk += "S AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA 1 2 3 4 5 6\nT ZZ 1 2\nM 1 1 1\n";
    std::string path = dir.write("g.txt", junk);
    RcmVykFile f(path.c_str());
    Image img;
    ASSERT_EQ(f.read(img), 1);
    // 'B' is the character of code 18. The last column being filled shows that the long row is
    // used up to the width of the image.
    EXPECT_EQ(img.getVal(451, 3), 18);
    RcmData r, last;
    int n = 0;
    // `last` keeps the final good record, as the read that fails may already have changed `r`. The
    // limit of ten ends the loop if a reader should stop moving forward.
    while (f.read(r) && n < 10) {
        last = r;
        ++n;
    }
    r = last;
    // Even the lines without an identifier start a record. The last identifier is cut to four
    // characters, and those of the storms to three.
    EXPECT_EQ(n, 3);
    EXPECT_STREQ(r.id, "LONG");
    EXPECT_EQ(r.numStorms, RcmData::MAX_STORMS);
    EXPECT_EQ(r.numTvs, RcmData::MAX_TVS);
    EXPECT_EQ(r.numMeso, RcmData::MAX_MESO);
    EXPECT_STREQ(r.storm[0].id, "AAA");
}

TEST(RcmFile, DecodesAllThreePartsOfTheTextForm) {
    vyktest::TempDir dir;
    RcmData r;
    // The number after a part's name is its date, written day, month, year, hour, minute:
    // 1201151207 is 12 January 2015, 12:07.
    ASSERT_EQ(decodeText(SMALL, r, dir), 1);
    EXPECT_STREQ(r.id, "XXX");
    EXPECT_EQ(r.num, 999);
    EXPECT_EQ(r.date.year, 2015);
    EXPECT_EQ(r.date.month, 1);
    EXPECT_EQ(r.date.day, 12);
    EXPECT_EQ(r.date.hour, 12);
    EXPECT_EQ(r.date.minute, 7);
    EXPECT_EQ(r.status, RcmData::VALID);
    EXPECT_EQ(r.mode, RcmData::CLEAR_AIR);
    // NJK: row 4 * 13 + 10 % 4 = 54, column 4 * 9 + 10 / 4 = 38. "12B3": 1, 2 three times, 3.
    int const want[] = {1, 2, 2, 2, 3};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(r.echo[38 + k][54], want[k]) << k;
    EXPECT_EQ(r.echo[37][54], RcmData::NO_ECHO);
    EXPECT_EQ(r.echo[43][54], RcmData::NO_ECHO);
    // The second group, AAA9, is all zeros in position: row 0, column 0.
    EXPECT_EQ(r.echo[0][0], 9);
    EXPECT_EQ(r.maxTop, 250);
    EXPECT_FLOAT_EQ(r.maxTopX, 38.0f);
    EXPECT_FLOAT_EQ(r.maxTopY, 54.0f);
    // A storm group is a C, a two-letter identifier and a position: CABNJK is storm AB at NJK.
    // Part A gives the motion and part C the top and hail class, and the two are joined by the
    // identifier.
    ASSERT_EQ(r.numStorms, 3); // two from part A, one more named only in part C
    EXPECT_STREQ(r.storm[0].id, "AB");
    EXPECT_EQ(r.storm[0].dir, 270);
    EXPECT_EQ(r.storm[0].spd, 25);
    EXPECT_EQ(r.storm[0].top, 250);
    EXPECT_EQ(r.storm[0].hail, RcmData::HAIL_YES);
    EXPECT_EQ(r.storm[1].top, 180);
    EXPECT_EQ(r.storm[1].hail, RcmData::HAIL_PROBABLE);
    EXPECT_STREQ(r.storm[2].id, "EF");
    // EF appears in part C alone. It is added to the list with its top, but the BBB in its group
    // is not taken as a position, so x stays missing.
    EXPECT_EQ(r.storm[2].x, FMISS);
    EXPECT_EQ(r.storm[2].top, 100);
    EXPECT_EQ(r.storm[2].hail, RcmData::HAIL_UNKNOWN);
    ASSERT_EQ(r.numWinds, 2);
    // 010C075013 splits into height 010, quality letter C, direction 075 and speed 013. C stands
    // for 6.
    EXPECT_EQ(r.wind[0].hgt, 10);
    EXPECT_EQ(r.wind[0].quality, 6);
    EXPECT_EQ(r.wind[0].dir, 75);
    EXPECT_EQ(r.wind[0].spd, 13);
    EXPECT_EQ(r.wind[1].quality, 0); // a letter outside A to G
    ASSERT_EQ(r.numTvs, 1);
    EXPECT_STREQ(r.tvs[0].id, "T1");
    EXPECT_FLOAT_EQ(r.tvs[0].x, 38.0f);
    ASSERT_EQ(r.numMeso, 2);
    EXPECT_STREQ(r.meso[1].id, "M2");
}

// The result is 0 when the "1234" line or part A is missing, and the fresh record then stays
// untouched in status and mode. Part A with nothing in it is enough for a valid message.
TEST(RcmFile, StatusAndFormCases) {
    vyktest::TempDir dir;
    struct Case {
        char const* name;
        std::string text;
        int result, status, mode;
    } const cases[] = {
        {"no 1234", "RCMXXX\nROBUU 0999\n/NEXRAA 0999 1201151207 /MDPCPN\n", 0, 0, Const::MISS},
        {"no NEXRAA", "RCMXXX\n1234 ROBUU 0999\n/NEXRBB 0999 1201151207\n", 0, 0, Const::MISS},
        {"RADNE", "RCMXXX\n1234 ROBUU 0999\n/NEXRAA 0999 1201151207 RADNE /MDPCPN /ENDAA\n", 1, 1, 1},
        {"RADOM", "RCMXXX\n1234 ROBUU 0999\n/NEXRAA 0999 1201151207 UNEDITED RADOM /ENDAA\n", 1, 2,
         Const::MISS},
        {"bare", "RCMXXX\n1234 ROBUU 0\n/NEXRAA /ENDAA\n", 1, 3, Const::MISS},
    };
    for (Case const& c : cases) {
        RcmData r;
        // RADNE still has its mode, because the sections after the status word are read as well.
        // RADOM is recognised although another word stands before it.
        EXPECT_EQ(decodeText(c.text, r, dir), c.result) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.mode, c.mode) << c.name;
    }
}

TEST(RcmFile, CollectsMessagesUpToTheNextRcmLine) {
    vyktest::TempDir dir;
    // Three messages, the second one's parts on many short lines (all of them kept), and an
    // "RCM" line at the very end that yields nothing.
    std::string text = SMALL + "rcmyyy\n1234 ROBUU 0998\n/NEXRAA\n0998\n1201151207\n/MDPCPN\n/NI01:\nAAA5\n" +
                       "/MT100:AAA\n/ENDAA\n/NEXRBB 0998 1201151207\n020A010010\n/ENDBB\n" +
                       "\x03\ngarbage after the end of the product\nRCMZZZ\n";
    std::string path = dir.write("b.txt", text);
    RcmFile f(path.c_str());
    ASSERT_TRUE(f.isOpen());
    RcmRawData raw;
    ASSERT_EQ(f.read(raw), 1);
    // The search for the next message ignores case, but the identifier is kept as written, so the
    // second header is "yyy".
    EXPECT_STREQ(raw.header, "XXX");
    EXPECT_NE(std::string(raw.text).find("/ENDCC"), std::string::npos);
    ASSERT_EQ(f.read(raw), 1);
    EXPECT_STREQ(raw.header, "yyy");
    // The \x03 byte closes the product; the line after it belongs to no message, though no new
    // "RCM" line has come yet.
    EXPECT_EQ(std::string(raw.text).find("garbage"), std::string::npos);
    RcmData r;
    ASSERT_EQ(f.decode(raw, r), 1);
    EXPECT_EQ(r.num, 998);
    EXPECT_EQ(r.echo[0][0], 5);
    EXPECT_EQ(r.maxTop, 100);
    EXPECT_EQ(r.numWinds, 1);
    // The closing RCMZZZ has no text after it and gives no message. Asking again at the end of the
    // file gives the same 0.
    EXPECT_EQ(f.read(raw), 0);
    EXPECT_EQ(f.read(raw), 0);

    // A message longer than the text room keeps its first 5000 characters.
    std::string longText = "RCMXXX\n1234 ROBUU 0999\n/NEXRAA 0999 1201151207 /NI99: ";
    // 700 groups of eleven characters make 7,700 even without the line ends, well beyond the 5000
    // that are kept. The cut falls in the middle of the echo section, and decoding still succeeds.
    for (int i = 0; i < 700; ++i)
        longText += "AAA1111111,\n";
    path = dir.write("long.txt", longText);
    RcmFile g(path.c_str());
    ASSERT_EQ(g.read(raw), 1);
    EXPECT_EQ(raw.length, RcmRawData::TEXT_SIZE);
    EXPECT_EQ(g.decode(raw, r), 1);
}

namespace {

// A packet of the packet form: its length in 2-byte words, two type codes and a body.
std::string packet(int t1, int t2, std::string const& body) {
    // The length counts the four header bytes too, and is in words, so an odd body gets a blank.
    // Body "320" makes 4 + 3 = 7 bytes, padded to 8, hence a length of 4.
    std::string p(4, '\0');
    p += body;
    if (p.size() % 2)
        p += ' ';
    int words = static_cast<int>(p.size() / 2);
    // The length has twelve bits, the lower four of the first byte and all of the second, which
    // limits a packet to 4095 words.
    p[0] = static_cast<char>((words >> 8) & 0x0f);
    p[1] = static_cast<char>(words & 0xff);
    p[2] = static_cast<char>(t1);
    p[3] = static_cast<char>(t2);
    return p;
}

} // namespace

TEST(RcmFile, PacketForm) {
    vyktest::TempDir dir;
    std::string number = packet(1, 1, "320");
    // After the latitude and longitude come the elevation in feet, 759, and directly behind it the
    // date as year, month, day, hour and minute.
    std::string location = packet(1, 16, "00  33.172   -86.770 759201501020217");
    std::string body = "/NEXRAA 0320 0201150217 /MDPCPN /NI01: AAA4 /ENDAA";
    struct Case {
        char const* name;
        std::string bytes;
        int status, num;
    } const cases[] = {
        {"ends after the location", number + location, 0, 320},
        {"text packet", number + location + packet(4, 16, "xx") + packet(1, 4, "yy") + packet(5, 4, body), 3,
         320},
        {"other third packet", number + location + packet(7, 7, body), 0, 320},
    };
    for (Case const& c : cases) {
        std::string path = dir.write("p.bin", "RCMBMX\n" + c.bytes + "\n");
        RcmFile f(path.c_str());
        RcmData r;
        // The one-step read returns 1 in all three cases. A caller has to look at the status to
        // learn whether a text was decoded.
        ASSERT_EQ(f.read(r), 1) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.num, c.num) << c.name;
        EXPECT_NEAR(r.lat, 33.172f, 1e-4) << c.name;
        EXPECT_NEAR(r.lon, -86.770f, 1e-4) << c.name;
        // Feet in the message, metres in the record: 759 * 0.3048 is about 231.3.
        EXPECT_NEAR(r.elev, 759 * 0.3048f, 0.01) << c.name;
        EXPECT_EQ(r.date.year, 2015) << c.name;
        EXPECT_EQ(r.date.minute, 17) << c.name;
        if (c.status == 3) {
            EXPECT_EQ(r.echo[0][0], 4);
        }
    }
}

// Garbled and cut messages decode as far as they go: every prefix of the small message, every
// prefix of a packet message whose lengths point past the end, and bytes flipped at random.
TEST(RcmFile, GarbledMessagesNeverCrash) {
    vyktest::TempDir dir;
    std::string number = packet(1, 1, "320");
    std::string location = packet(1, 16, "00  33.172   -86.770 759201501020217");
    std::string lying = number;
    // The first packet claims 8190 bytes in a message of a few dozen, so stepping by its length
    // would lead far past the end of the buffer.
    lying[0] = '\x0f';
    lying[1] = '\xff'; // 4095 words
    std::string zero = number;
    // The high byte is already zero, so the length is 0 words; a reader that trusted it would look
    // at the same packet for ever.
    zero[1] = 0; // a length that would not move on
    std::string const sources[] = {SMALL, "RCMBMX\n" + number + location + packet(5, 4, SMALL),
                                   "RCMBMX\n" + lying + location, "RCMBMX\n" + zero + location};
    // A fixed start makes the damage the same in every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (std::string const& src : sources) {
        // Cuts are made at lengths 0, 3, 6 and so on. The results are not compared, as a short
        // piece may hold no message at all.
        for (size_t n = 0; n <= src.size(); n += 3) {
            RcmData r;
            decodeText(src.substr(0, n), r, dir);
        }
        for (int round = 0; round < 200; ++round) {
            std::string bad = src;
            for (int k = 0; k < 8; ++k) {
                // Unsigned arithmetic wraps round by definition, which this generator relies on.
                // Position and new byte are taken from the higher bits, because the low bits of
                // such a sequence repeat after a short cycle.
                seed = seed * 1103515245u + 12345u;
                bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 16);
            }
            RcmData r;
            decodeText(bad, r, dir);
            // Damaged counts and groups may lengthen the lists, but never beyond their fixed room
            // in the record.
            EXPECT_LE(r.numStorms, RcmData::MAX_STORMS);
            EXPECT_LE(r.numTvs, RcmData::MAX_TVS);
        }
    }
    RcmData r;
    // The counts promise 99 storms and 99 TVS, and the groups are runs of one letter: 700 C's,
    // enough for 50 storms, and 300 T's. The last section breaks off in the middle of a group.
    EXPECT_EQ(decodeText("RCMXXX\n1234 ROBUU 0\n/NEXRAA /NCEN99: " + std::string(50 * 14, 'C') +
                             " /NEXRCC 1 1 /NTVS99: " + std::string(300, 'T') + " /NCEN99999: CAB",
                         r, dir),
              1);
    EXPECT_LE(r.numStorms, RcmData::MAX_STORMS);
}

// The two real messages carried inside Level III product 74 (their bytes described in
// tests/data/radar/README.md); every value below was read from the text by hand.
TEST(RcmFile, RealMessagesOfProduct74) {
    std::string dir = VYK_RADAR_SAMPLES_DIR;
    {
        RcmFile f((dir + "/l3_p74_rcm_kbmx_20150102_0217_wmo.nids").c_str());
        RcmData r;
        ASSERT_EQ(f.read(r), 1);
        // HMN1 is worked out like NJK above: row 4 * 7 + 13 % 4 = 29 and column 4 * 12 + 13 / 4 =
        // 51, with letters counted from A = 0.
        EXPECT_STREQ(r.id, "BMX");
        EXPECT_EQ(r.num, 320);
        EXPECT_EQ(r.date.getSeconds(), Date(2015, 1, 2, 2, 17, 0).getSeconds());
        EXPECT_EQ(r.mode, RcmData::PRECIP);
        EXPECT_EQ(r.status, RcmData::VALID);
        EXPECT_EQ(r.lat, FMISS); // the text form carries no location
        // HMN1: row 29, column 51.
        EXPECT_EQ(r.echo[51][29], 1);
        EXPECT_EQ(r.echo[50][29], RcmData::NO_ECHO);
        // HMG1B01B011 along row 30 from column 49.
        int const row30[] = {1, 1, 1, 0, 1, 1, 1, 0, 1, 1};
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(r.echo[49 + k][30], row30[k]) << k;
        EXPECT_EQ(r.echo[59][30], RcmData::NO_ECHO);
        // "JJL 1M2112H1B": a blank inside the group; row 39 from column 38.
        EXPECT_EQ(r.echo[38][39], 1);
        // A letter in the data repeats the code before it, A once, B twice and so on. From column
        // 38, "1M" fills 38 to 51, "2112" takes 52 to 55, "H" repeats the 2 to column 63 and "1B"
        // fills 64 to 66, so 67 is empty.
        EXPECT_EQ(r.echo[51][39], 1);
        EXPECT_EQ(r.echo[52][39], 2);
        EXPECT_EQ(r.echo[55][39], 2);
        EXPECT_EQ(r.echo[63][39], 2);
        EXPECT_EQ(r.echo[64][39], 1);
        EXPECT_EQ(r.echo[66][39], 1);
        EXPECT_EQ(r.echo[67][39], RcmData::NO_ECHO);
        EXPECT_EQ(r.echo[62][84], 8); // VPI8: row 4 * 21 + 8 % 4, column 4 * 15 + 8 / 4
        EXPECT_EQ(r.maxTop, 330);     // /MT330:GOL
        EXPECT_FLOAT_EQ(r.maxTopX, 58.0f);
        EXPECT_FLOAT_EQ(r.maxTopY, 27.0f);
        // The storms keep the order in which part A names them; the tops from part C are matched
        // to them by identifier.
        ASSERT_EQ(r.numStorms, 8);
        struct Storm {
            char const* id;
            float x, y;
            int dir, spd, top;
        } const storms[] = {{"M4", 56, 45, 260, 51, 89},  {"Z3", 60, 47, 253, 60, 135},
                            {"K4", 52, 48, 277, 27, 100}, {"V3", 51, 45, 253, 49, 102},
                            {"U3", 45, 51, 263, 64, 99},  {"N4", 52, 42, 260, 51, 77},
                            {"Q3", 49, 58, 262, 54, 103}, {"O4", 45, 52, 260, 51, 95}};
        for (int i = 0; i < 8; ++i) {
            EXPECT_STREQ(r.storm[i].id, storms[i].id);
            EXPECT_FLOAT_EQ(r.storm[i].x, storms[i].x) << i;
            EXPECT_FLOAT_EQ(r.storm[i].y, storms[i].y) << i;
            EXPECT_EQ(r.storm[i].dir, storms[i].dir) << i;
            EXPECT_EQ(r.storm[i].spd, storms[i].spd) << i;
            EXPECT_EQ(r.storm[i].top, storms[i].top) << i;
            EXPECT_EQ(r.storm[i].hail, RcmData::HAIL_NONE) << i;
        }
        // 010C075013 ... 160B263058, 180A269065 ... 300A259067: sixteen winds.
        ASSERT_EQ(r.numWinds, 16);
        EXPECT_EQ(r.wind[0].hgt, 10);
        EXPECT_EQ(r.wind[0].quality, 6);
        EXPECT_EQ(r.wind[0].dir, 75);
        EXPECT_EQ(r.wind[0].spd, 13);
        EXPECT_EQ(r.wind[11].quality, 4);
        EXPECT_EQ(r.wind[15].hgt, 300);
        EXPECT_EQ(r.wind[15].dir, 259);
        EXPECT_EQ(r.wind[15].spd, 67);
        EXPECT_EQ(r.numTvs, 0);
        EXPECT_EQ(r.numMeso, 0);
        // The file holds one message, and the bytes after it are not taken for another.
        EXPECT_EQ(f.read(r), 0);
    }
    {
        RcmFile f((dir + "/l3_p74_rcm_klot_20210726_1412_wmo.nids").c_str());
        RcmData r;
        ASSERT_EQ(f.read(r), 1);
        EXPECT_STREQ(r.id, "LOT");
        EXPECT_EQ(r.num, 337);
        // The time is the one in the text, 14:13, and not the 14:12 of the file name.
        EXPECT_EQ(r.date.getSeconds(), Date(2021, 7, 26, 14, 13, 0).getSeconds());
        EXPECT_EQ(r.mode, RcmData::CLEAR_AIR);
        EXPECT_EQ(r.echo[21][20], 7); // FFE7
        EXPECT_EQ(r.maxTop, 450);     // /MT450:NKF: row 53, column 41
        EXPECT_FLOAT_EQ(r.maxTopX, 41.0f);
        EXPECT_FLOAT_EQ(r.maxTopY, 53.0f);
        ASSERT_EQ(r.numStorms, 3);
        EXPECT_STREQ(r.storm[2].id, "G0");
        EXPECT_EQ(r.storm[2].dir, 48);
        // A speed of zero is a real value for a storm that stands still, and its direction of 48
        // is kept beside it.
        EXPECT_EQ(r.storm[2].spd, 0);
        EXPECT_EQ(r.storm[2].top, 57);
        ASSERT_EQ(r.numWinds, 11);
        EXPECT_EQ(r.wind[10].hgt, 140);
        EXPECT_EQ(r.wind[10].dir, 355);
        EXPECT_EQ(r.wind[10].spd, 26);
    }
}

// One group of the real message that cannot be read costs that group alone: the groups, sections
// and parts after it are still decoded.
TEST(RcmFile, UnreadableGroupLosesOnlyItself) {
    // The real message is the base, so that many intact groups stand before and after the damaged
    // one.
    std::string real =
        vyktest::readAll(std::string(VYK_RADAR_SAMPLES_DIR) + "/l3_p74_rcm_kbmx_20150102_0217_wmo.nids");
    struct Case {
        char const* name;
        char const* group;
        char const* damaged;
        int winds;   // of sixteen
        int stormK4; // top of the third storm
    } const cases[] = {
        {"echo group", "JFA8,", "#FA8,", 16, 100},
        {"wind", "030A205015,", "030A2O5015,", 15, 100},
        {"storm top", "CZ3LPD S135HN,", "CZ3LPD S1#5HN,", 16, 100},
        {"storm motion", "CZ3LPD 253060,", "CZ3LPD 25#060,", 16, 100},
    };
    vyktest::TempDir dir;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = real;
        ASSERT_NE(bytes.find(c.group), std::string::npos);
        // Each replacement is as long as the group it replaces, so nothing else in the file moves.
        // The assertion before it makes sure that the group is there to be damaged.
        bytes.replace(bytes.find(c.group), std::strlen(c.group), c.damaged);
        RcmFile f(dir.write("d.nids", bytes).c_str());
        RcmData r;
        ASSERT_EQ(f.read(r), 1);
        EXPECT_EQ(r.echo[29][36], 8); // JHE8, after the damaged echo group
        EXPECT_EQ(r.echo[62][84], 8); // VPI8, the last group
        EXPECT_EQ(r.maxTop, 330);
        // Z3 must keep its place even when its motion is unreadable. If part A dropped it, part C
        // would add it again at the end, and storm[7] would no longer be O4.
        ASSERT_EQ(r.numStorms, 8);
        EXPECT_EQ(r.storm[7].dir, 260); // O4, the last storm of part A
        EXPECT_EQ(r.numWinds, c.winds);
        // The lost wind is one from the middle of the list, so the highest level is still the last
        // entry, whether 15 or 16 were read.
        EXPECT_EQ(r.wind[r.numWinds - 1].hgt, 300);
        // K4 comes directly after the damaged storm Z3 in the list, so its top would be the first
        // to go wrong if the decoder lost its place.
        EXPECT_EQ(r.storm[2].top, c.stormK4);
        EXPECT_EQ(r.storm[7].top, 95); // O4's top, the last of part C
    }
}
