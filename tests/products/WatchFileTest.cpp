/*
 * Watch notices are written to temporary files, read back through WatchFile, and the resulting
 * WatchData records are checked field by field. The shared path is readAll, which opens the file,
 * supplies the base date and collects records until read returns 0, while notice composes input
 * with its heading lines. The inputs run from a real bulletin to garbled bytes, and the last test
 * checks only the text that WatchData prints.
 */
#include "products/WatchFile.h"

#include "ProductsSupport.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "products/WatchData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using prodtest::secs;
using prodtest::utc;
using VYK::WatchData;
using VYK::WatchFile;

namespace {

constexpr float FM = static_cast<float>(VYK::Const::MISS);

class WatchFileRead : public prodtest::Products {
protected:
    // The period groups of a notice carry only day, hour and minute, so setDate has to supply
    // month and year before the first read: with the default base of 1 May 2022, 020100Z becomes 2
    // May 01:00.
    std::vector<WatchData> readAll(std::string const& text, VYK::Date base = utc(2022, 5, 1, 21, 0)) {
        std::string path = dir.write("wat.dat", text);
        WatchFile wf;
        EXPECT_EQ(wf.open(path.c_str()), 1);
        wf.setDate(base);
        std::vector<WatchData> out;
        WatchData w;
        // The limit of 100 keeps a reader that never reports its end from looping forever. One
        // WatchData serves all the reads, so a field that read failed to reset would show up in
        // the next record.
        while (wf.read(w) && out.size() < 100)
            out.push_back(w);
        EXPECT_EQ(wf.read(w), 0) << "the end stays the end";
        return out;
    }
};

// A notice as the ingest files it, behind its separator line.
std::string notice(char const* heading, std::string const& body) {
    // The heading must hold its six-figure time at offset 12, as in WWUS30 KWNS 011900, where
    // substr yields 011900 for the SPC AWW line. A heading shorter than 12 characters makes substr
    // throw.
    return std::string("** ") + heading + " ***\nSAW1\nSPC AWW " + std::string(heading).substr(12, 6) + "\n" +
           body;
}

TEST_F(WatchFileRead, RealSawNotice) {
    auto w = readAll(prodtest::sample("watch_saw9_wwus30_kwns_20220501_2048_ww169_soh.txt"));
    ASSERT_EQ(w.size(), 1u);
    WatchData const& d = w[0];
    EXPECT_EQ(d.type, WatchData::SEVERE);
    EXPECT_EQ(d.number, 169);
    EXPECT_EQ(d.status, WatchData::VALID);
    EXPECT_EQ(d.replaces, VYK::Const::MISS);
    EXPECT_EQ(secs(d.start), secs(utc(2022, 5, 1, 20, 50)));
    EXPECT_EQ(secs(d.end), secs(utc(2022, 5, 2, 4, 0)));
    EXPECT_FLOAT_EQ(d.width, 75.0f);
    EXPECT_EQ(d.axis, 0);
    // 15NE SPD - 55SSE LBB on the axis line, 48SSE LAA - 52SSE LBB on the aviation line.
    struct Anchor {
        char const* id;
        float dir, dist;
    } const anchors[] = {{"SPD", 45.0f, 15}, {"LBB", 157.5f, 55}, {"LAA", 157.5f, 48}, {"LBB", 157.5f, 52}};
    // Directions are compass points in steps of 22.5 degrees clockwise from north: SSE is the
    // seventh step, 157.5.
    for (int k = 0; k < 4; ++k) {
        EXPECT_STREQ(d.anchorId[k], anchors[k].id) << k;
        EXPECT_FLOAT_EQ(d.anchorDir[k], anchors[k].dir) << k;
        EXPECT_FLOAT_EQ(d.anchorDist[k], anchors[k].dist) << k;
    }
    // LAT...LON 37430106 32930016 32930275 37430379
    float const corners[4][2] = {
        {37.43f, -101.06f}, {32.93f, -100.16f}, {32.93f, -102.75f}, {37.43f, -103.79f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(d.boundary[k].lat, corners[k][0], 1e-4) << k;
        EXPECT_NEAR(d.boundary[k].lon, corners[k][1], 1e-4) << k;
    }
    EXPECT_EQ(d.boundary[4].lat, FM);
    EXPECT_EQ(d.boundary[5].lat, FM);

    // The public watch and the probabilities are no aviation notices.
    EXPECT_TRUE(readAll(prodtest::sample("watch_sel9_wwus20_kwns_20220501_2048_ww169_soh.txt")).empty());
    EXPECT_TRUE(readAll(prodtest::sample("watch_wwp9_wwus40_kwns_20220501_2048_ww169_soh.txt")).empty());
    EXPECT_TRUE(
        readAll(prodtest::filed(prodtest::sample("watch_wcn_wwus64_klzk_20150606_0257.txt"))).empty());
}

TEST_F(WatchFileRead, NoticesAndTheirEnds) {
    // The first notice has two LAT...LON lines, the third follows the end-of-text mark without a
    // separator line, and the fourth opens with a control byte and ends its lines in CR CR LF.
    std::string text =
        notice("WWUS30 KWNS 011900", "WW 170 TORNADO TX OK 011905Z - 020100Z\nREPLACES WW 168\n"
                                     "LAT...LON 35679912 34000512\nLAT...LON 30009000\n") +
        // A cancellation, ended by an end-of-text line; the notice right after it is still found.
        notice("WWUS30 KWNS 012200", "WW 170 TORNADO TX OK CANCELLED\n") + "\x03\n" +
        "SPC AWW 012210\nWW 171 TEST SEVERE TSTM KS 012215Z - 020300Z\nTHIS IS A TEST\n" +
        // No period of its own: nothing of the one before.
        "\x01\r\r\n123 \r\r\nWWUS30 KWNS 012300\r\r\nSAW1\r\r\nSPC AWW 012300\r\r\nWW 172 SEVERE TSTM "
        "NE\r\r\n";
    auto w = readAll(text);
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0].type, WatchData::TORNADO);
    EXPECT_EQ(w[0].number, 170);
    EXPECT_EQ(w[0].replaces, 168);
    EXPECT_EQ(secs(w[0].start), secs(utc(2022, 5, 1, 19, 5)));
    EXPECT_EQ(secs(w[0].end), secs(utc(2022, 5, 2, 1, 0)));
    // 3567 9912 is 35.67 N 99.12 W; longitude figures 0512 are 105.12 W; only the first line.
    EXPECT_NEAR(w[0].boundary[0].lat, 35.67f, 1e-4);
    EXPECT_NEAR(w[0].boundary[0].lon, -99.12f, 1e-4);
    EXPECT_NEAR(w[0].boundary[1].lat, 34.0f, 1e-4);
    EXPECT_NEAR(w[0].boundary[1].lon, -105.12f, 1e-4);
    // The second LAT...LON line would have put 30.00 N 90.00 W here had it been joined to the
    // first.
    EXPECT_EQ(w[0].boundary[2].lat, FM);

    EXPECT_EQ(w[1].type, WatchData::TORNADO);
    EXPECT_EQ(w[1].status, WatchData::CANCELLED);
    EXPECT_EQ(secs(w[1].end), secs(utc(2022, 5, 1, 22, 0))) << "the cancelling bulletin's date";
    EXPECT_EQ(w[1].boundary[0].lat, FM) << "no LAT...LON line";

    EXPECT_EQ(w[2].type, WatchData::TEST);
    EXPECT_EQ(w[2].number, 171);

    EXPECT_EQ(w[3].number, 172);
    // Earlier notices set a period and a replaced number in the same WatchData, so these checks
    // fail if read leaves old values standing.
    EXPECT_FALSE(w[3].start.isSet());
    EXPECT_FALSE(w[3].end.isSet());
    EXPECT_EQ(w[3].replaces, VYK::Const::MISS);
}

TEST_F(WatchFileRead, EmptyMissingAndGarbled) {
    // A well-formed watch line alone is not enough: with no heading or SPC AWW line before it, no
    // record results.
    EXPECT_TRUE(readAll("WW 100 SEVERE TSTM 011905Z - 020100Z\nLAT...LON 35679912\n").empty());
    EXPECT_TRUE(readAll("").empty());
    EXPECT_TRUE(readAll("\x01\r\r\n").empty()) << "the file ends in a heading";
    WatchFile none;
    EXPECT_EQ(none.open(dir.file("none.dat").c_str()), 0);
    EXPECT_FALSE(none.isOpen());
    WatchData d;
    EXPECT_EQ(none.read(d), 0);

    std::string longWord(300, 'Q');
    auto w = readAll(notice("WWUS30 KWNS 01XX00",
                            "WW " + longWord + " " + longWord + " 0119 - " + longWord + "\n" +
                                "REPLACES\nAXIS..\n" + longWord + "-" + "\n..AVIATION COORDS.. /" + longWord +
                                " - \nLAT...LON 3567 99999999999 " + longWord + "\nWW -5 TORNADO 99ZZZZZ\n") +
                     notice("WWUS30 KWNS 012000", "AXIS..1e30 STATUTE MILES " + longWord + "\n15" + longWord +
                                                      " " + longWord + " - 5\n"));
    // Each notice yields one record although the first has two WW lines; the later one supplies
    // the number -5 and the type.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].number, -5);
    EXPECT_EQ(w[0].type, WatchData::TORNADO);
    EXPECT_FALSE(w[0].start.isSet()) << "a period group with letters";
    EXPECT_EQ(w[0].boundary[0].lat, FM) << "a corner group of four figures is no corner";
    EXPECT_FLOAT_EQ(w[1].width, 0.0f);
    EXPECT_FLOAT_EQ(w[1].anchorDist[0], 15.0f);
    EXPECT_STREQ(w[1].anchorId[0], "QQQ") << "identifiers are cut to three letters";
    EXPECT_FLOAT_EQ(w[1].anchorDist[1], 5.0f);

    std::string junk;
    // 7919 is odd, so i * 7919 modulo 256 passes through all 256 byte values, NUL included, before
    // it repeats, and the bytes are the same in every run.
    for (int i = 0; i < 5000; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    readAll(notice("WWUS30 KWNS 012000", junk) + junk);
}

TEST_F(WatchFileRead, FileDateFromTheName) {
    std::string path =
        dir.write("22050121_wat.dat", prodtest::sample("watch_saw9_wwus30_kwns_20220501_2048_ww169_soh.txt"));
    VYK::Filename name(path.c_str());
    // The reader gets its base date through the Filename, so the date has to be set before the
    // WatchFile is constructed, which also opens the file.
    name.setDate(utc(2022, 5, 1, 21, 0));
    WatchFile wf(name);
    ASSERT_TRUE(wf.isOpen());
    WatchData d;
    ASSERT_EQ(wf.read(d), 1);
    EXPECT_EQ(secs(d.start), secs(utc(2022, 5, 1, 20, 50)));
}

TEST(WatchData, Print) {
    WatchData d;
    d.type = WatchData::TORNADO;
    d.number = 170;
    d.status = WatchData::VALID;
    d.replaces = 168;
    d.width = 60;
    d.axis = 1;
    d.boundary[0].set(35.67f, -99.12f);
    testing::internal::CaptureStdout();
    d.print();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Type: TORNADO Num: 170\nStatus: valid\nReplaces: 168\nStart: "), std::string::npos)
        << out;
    // The anchors were left alone and print as the constructor set them: an empty identifier and
    // -9999 for both numbers. Axis 1 prints as NS.
    EXPECT_NE(out.find("Axis: NS Width: 60\nID1:  Dir: -9999 Ang: -9999\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Boundary: 35.67,-99.12 \n"), std::string::npos) << out;
}

} // namespace
