/*
 * Feeds small hand-made bulletins through UpaWmoFile and checks how they are cut into parts and
 * dated. The product helper frames lines as a feed does, and parts writes the text to a temporary
 * file, reads it until read returns 0 and keeps a copy of each result. The tests then compare
 * types, stations, texts and heading times. The last test drives the reader directly, for files
 * that are absent or empty.
 */
#include "upperair/UpaWmoFile.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "upperair/UpaWmoData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VYK;
using vyktest::TempDir;

namespace {

// A copy of one read's result, needed because parts hands the same UpaWmoData to each call.
struct Got {
    int type;
    std::string id, text, heading;
    int day, hour;
};

// Every part of a bulletin text, the last (type 0) call included.
std::vector<Got> parts(std::string const& text) {
    TempDir dir;
    std::string path = dir.write("b.txt", text);
    UpaWmoFile f(path.c_str());
    // Differs from the heading dates in the tests, so a day such as 15 can only have come from the
    // heading.
    Date d(2022, 7, 13, 0, 0, 0);
    f.setDate(d);
    std::vector<Got> out;
    UpaWmoData p;
    // The cap ends the loop even if read never returns 0, so a faulty reader fails a test instead
    // of hanging it.
    while (f.read(p) && out.size() < 100)
        out.push_back({p.type, p.id, p.text, p.heading, p.date.day, p.date.hour});
    return out;
}

// A product as NOAAPORT frames it.
std::string product(std::string const& heading, std::vector<std::string> const& lines) {
    std::string s = "\x01\r\r\n123 \r\r\n" + heading + "\r\r\n";
    for (auto const& l : lines)
        s += l + "\r\r\n";
    return s + "\r\r\n\x03";
}

// A string shorter than the prefix compares unequal, so it needs no length check.
bool startsWith(std::string const& s, std::string const& p) { return s.compare(0, p.size(), p) == 0; }

} // namespace

TEST(UpaWmoFile, SplitsAPartOverSeveralLines) {
    auto got = parts(product("USUS01 KWBC 150000", {"TTAA 62121 72469 99836 21456 26010", "00123 ///// /////",
                                                    "31313 58708 82330="}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].type, UpaWmoData::TTAA);
    EXPECT_EQ(got[0].id, "72469");
    // The type word is taken off, and the three lines are joined by single blanks.
    EXPECT_TRUE(startsWith(got[0].text, "62121 72469 99836 21456 26010 00123 ///// ///// 31313 58708 82330 "))
        << got[0].text;
    // The closing equals sign is not kept; the text ends in a blank instead.
    EXPECT_EQ(got[0].text.back(), ' ');
    EXPECT_EQ(got[0].text.find('='), std::string::npos);
    EXPECT_EQ(got[0].heading, "USUS01 KWBC 150000");
    EXPECT_EQ(got[0].day, 15);
    EXPECT_EQ(got[0].hour, 0);
    EXPECT_EQ(got[1].type, 0) << "the end of the file";
    EXPECT_EQ(got[1].text, " ");
}

TEST(UpaWmoFile, RecognisesPartTypesAndStations) {
    auto got = parts(product(
        "USUS01 KWBC 121200",
        {"TTAA 62121 72469 99836 21456 26010", "TTBB 62128 72469 00836 21456=",
         "KWBC TTAA 62121 72201 99014 32259=", "KWBC UUAA 62121 99123=", "UUAA SHIP1 62121 99123 11111=",
         "72364 TTBB 63008 72364 00875 28256=", "TTAA 72576 NIL=", "PPBB 63008 72493 90/01 28016="}));
    // Six of the eight lines count: the UUAA without a ship's name and the NIL report yield no
    // part. Words ahead of the type, such as KWBC or 72364, are passed over.
    std::vector<std::pair<int, std::string>> const want = {
        {UpaWmoData::TTAA, "72469"}, {UpaWmoData::TTBB, "72469"}, {UpaWmoData::TTAA, "72201"},
        {UpaWmoData::UUAA, "SHIP1"}, {UpaWmoData::TTBB, "72364"}, {UpaWmoData::PPBB, "72493"}};
    std::vector<std::pair<int, std::string>> seen;
    for (Got const& g : got)
        if (g.type)
            seen.push_back({g.type, g.id});
    EXPECT_EQ(seen, want);
    EXPECT_EQ(got[0].text.find("62128"), std::string::npos) << "the TTBB line ends the TTAA part";
    EXPECT_EQ(got[0].day, 12);
    EXPECT_EQ(got[0].hour, 12);
}

TEST(UpaWmoFile, TakesContinuationsAndEveryHeading) {
    // The indented line belongs to the first part although an equals sign came before it. The
    // third heading stands behind asterisks, with plain line ends and no framing.
    std::string text =
        product("USUS01 KWBC 130000", {"TTAA 63001 72493 99012 19650 28016=", "  33301 11111="}) +
        product("UKUS01 KWBC 131200", {"TTBB 63128 72493 00012 19850="}) +
        "\n** UPUS01 KWBC 140000\nPPBB 64008 72493 90/01 28016=\n";
    auto got = parts(text);
    ASSERT_GE(got.size(), 3u);
    EXPECT_NE(got[0].text.find("33301 11111"), std::string::npos) << got[0].text;
    // Products follow each other directly: a heading behind the end mark of the one before.
    EXPECT_EQ(got[1].heading, "UKUS01 KWBC 131200");
    EXPECT_EQ(got[1].hour, 12);
    EXPECT_EQ(got[2].heading, "UPUS01 KWBC 140000");
    EXPECT_EQ(got[2].day, 14);
}

// The last line of a file without a line end is a part like any other.
TEST(UpaWmoFile, LastLineWithoutLineEnd) {
    auto got = parts("USUS01 KWBC 130000\nTTAA 63001 72493 99012 19650 28016=\n"
                     "TTBB 63008 72493 00012 19850 11850 13457=");
    // At least two, since a closing type 0 entry may follow.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].type, UpaWmoData::TTAA);
    EXPECT_EQ(got[1].type, UpaWmoData::TTBB);
    EXPECT_EQ(got[1].id, "72493");
    EXPECT_NE(got[1].text.find("11850 13457"), std::string::npos) << got[1].text;
}

// Real feeds carry whole parts on one line; no group may be cut in two, and a long part keeps
// all its groups.
TEST(UpaWmoFile, LongLinesAndLongPartsStayWhole) {
    std::string groups;
    for (int i = 0; i < 300; ++i) {
        char g[16];
        // Each pass adds 12 characters, for i = 1 " 11998 20156", so 300 passes give 3600.
        std::snprintf(g, sizeof g, " %2.2d%3.3d 2%2.2d56", (i % 10) * 11, 999 - i, i % 100);
        groups += g;
    }
    std::string oneLine = "TTBB 63008 72201" + groups + " 21212 00014 11504=";
    ASSERT_GT(oneLine.size(), 3000u);
    auto got = parts(product("UKUS01 KWBC 130000", {oneLine, "TTBB 63008 72202 00010 17657="}));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0].id, "72201");
    EXPECT_NE(got[0].text.find(groups.substr(1)), std::string::npos) << "every group intact, none split";
    EXPECT_NE(got[0].text.find("21212 00014 11504"), std::string::npos);
    EXPECT_EQ(got[1].id, "72202");

    // The cut at 200 falls after 16 whole passes and 8 characters, leaving a lone "2" as the last
    // group, which must survive too.
    std::string line200 = "TTBB 63008 72203" + groups.substr(0, 200) + "=";
    got = parts(product("UKUS01 KWBC 130000", {line200}));
    ASSERT_GE(got.size(), 1u);
    EXPECT_NE(got[0].text.find(groups.substr(1, 199)), std::string::npos);
}

TEST(UpaWmoFile, OpensAndEnds) {
    UpaWmoFile f;
    EXPECT_EQ(f.open("/nonexistent/b.txt"), 0);
    EXPECT_FALSE(f.isOpen());
    // A file that cannot be opened gives -1, while an existing empty one gives 0.
    EXPECT_EQ(UpaWmoFile::checkType("/nonexistent/b.txt"), -1);
    UpaWmoData p;
    EXPECT_EQ(f.read(p), 0);
    TempDir dir;
    std::string empty = dir.write("e.txt", "");
    EXPECT_EQ(UpaWmoFile::checkType(empty.c_str()), 0);
    // The same object is opened again after its failed open, which must not block it.
    ASSERT_EQ(f.open(empty.c_str()), 1);
    int calls = 0;
    while (f.read(p) && calls < 5)
        ++calls;
    // One closing call without data is allowed, but no more.
    EXPECT_LE(calls, 1);
}
