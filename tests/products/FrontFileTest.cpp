/*
 * Checks how coded front bulletins are turned into FrontData items: pressure centres, front lines,
 * their positions and their times. Most tests write a short text to a temporary directory, open it
 * with FrontFile and collect the items through readAll, which calls read until it returns 0. The
 * forecast hour is set before the file is opened, because it decides which bulletin of the file is
 * read. A stored WPC bulletin is checked twice, once against counts made by hand and once against
 * a second, simpler parser written in the test. The last tests feed damaged text, positions
 * outside the valid range and random bytes.
 */
#include "products/FrontFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "products/FrontData.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using VYK::FrontData;
using VYK::FrontFile;

namespace {

// Expected for both coordinates of a position that cannot be read and for the pressure of a front,
// which has none.
constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// Every item of the selected bulletin, the empty ones left out.
std::vector<FrontData> readAll(FrontFile& f) {
    // One FrontData is refilled by each read, so points or a pressure left over from the item
    // before would show up in the copies collected here.
    std::vector<FrontData> items;
    FrontData d;
    // The end is told by the return value, not by the type: read can return 1 with an item of type
    // NONE. The guard stops a reader that never reports the end after 100000 reads instead of
    // hanging the test.
    for (int guard = 0; guard < 100000 && f.read(d); ++guard)
        if (d.type != FrontData::NONE)
            items.push_back(d);
    return items;
}

// Hour 0 selects the analysis. The open is checked with EXPECT because an ASSERT returns without a
// value and cannot be used in a function that returns one. The file is declared after the
// directory, so it is destroyed first.
std::vector<FrontData> readText(std::string const& text, int hour = 0) {
    vyktest::TempDir dir;
    FrontFile f;
    f.setForecastHour(hour);
    EXPECT_EQ(f.open(dir.write("fronts.txt", text).c_str()), 1);
    return readAll(f);
}

// A centre is a pressure followed by a position: 1030 4290 gives 1030 at latitude 42, longitude
// -90, as west is negative. After the second pair, one more read still returns 1 with an empty
// item, and only the read after that returns 0. A caller that took the first NONE for the end
// would be relying on the wrong sign.
TEST(FrontFile, HighsAreReadOnePairAtATimeThenTheListEnds) {
    vyktest::TempDir dir;
    FrontFile f(dir.write("f.txt", "VALID 062818Z\nHIGHS 1030 4290 1025 3580\n$$\n").c_str());
    FrontData d;
    ASSERT_EQ(f.read(d), 1);
    EXPECT_EQ(d.type, FrontData::HIGH);
    EXPECT_FLOAT_EQ(d.pressure, 1030);
    EXPECT_FLOAT_EQ(d.getLat(0), 42);
    EXPECT_FLOAT_EQ(d.getLon(0), -90);
    ASSERT_EQ(f.read(d), 1);
    EXPECT_EQ(d.type, FrontData::HIGH);
    EXPECT_FLOAT_EQ(d.pressure, 1025);
    EXPECT_FLOAT_EQ(d.getLat(0), 35);
    EXPECT_FLOAT_EQ(d.getLon(0), -80);
    ASSERT_EQ(f.read(d), 1);
    EXPECT_EQ(d.type, FrontData::NONE);
    EXPECT_EQ(d.getNum(), 0);
    EXPECT_EQ(f.read(d), 0) << "the bulletin ends at its $$";
}

// The expected points are one flat list of latitude and longitude in turn, so point i is at 2 * i
// and 2 * i + 1.
struct FrontCase {
    char const* name;
    char const* text;
    int type;
    std::vector<float> latLon;
};

// The strength word, the two position forms and the region of the short whole-degree forms.
TEST(FrontFile, FrontPositionsByForm) {
    // The digits of a word are split by its length. After ASUS02, 4251012 is 425 and 1012 in
    // tenths: 42.5, -101.2. In whole degrees 42100 is 42, -100. Three digits are ambiguous: 455
    // after longitude -25 is 45, -5, but a lone 590 is 5, -90. So are four: 5105 after 15, -95 is
    // 5, -105, while the following 5165 is 51, -65. An unreadable word still takes a place in the
    // list, as a missing point.
    std::vector<FrontCase> cases = {
        {"COLD WK in whole degrees",
         "VALID 062818Z\nCOLD WK 4290 4188\n$$\n",
         FrontData::COLD,
         {42, -90, 41, -88}},
        {"tenths after ASUS02",
         "ASUS02 KWBC 281800\nVALID 062818Z\nCOLD 4251012 4211005\n$$\n",
         FrontData::COLD,
         {42.5f, -101.2f, 42.1f, -100.5f}},
        {"tenths, WK dropped",
         "ASUS02 KWBC 281800\nVALID 062818Z\nWARM WK 4251012\n$$\n",
         FrontData::WARM,
         {42.5f, -101.2f}},
        {"5 digits", "VALID 062818Z\nOCFNT MDT 42100 4595\n$$\n", FrontData::OCCLUDED, {42, -100, 45, -95}},
        {"3 digits after a longitude below 30",
         "VALID 062818Z\nTROF 4525 455 390\n$$\n",
         FrontData::TROF,
         {45, -25, 45, -5, 39, -0}},
        {"3 digits otherwise", "VALID 062818Z\nTROF 590\n$$\n", FrontData::TROF, {5, -90}},
        {"4 digits south of 20 west of 90",
         "VALID 062818Z\nSTNRY WK 1595 5105 5165\n$$\n",
         FrontData::STATIONARY,
         {15, -95, 5, -105, 51, -65}},
        {"continuation lines",
         "VALID 062818Z\nTROF 4290\n4188 4086\nHIGHS\n$$\n",
         FrontData::TROF,
         {42, -90, 41, -88, 40, -86}},
        {"unreadable position", "VALID 062818Z\nTROF 4290 X\n$$\n", FrontData::TROF, {42, -90, MISS, MISS}},
    };
    for (FrontCase const& c : cases) {
        std::vector<FrontData> items = readText(c.text);
        // A single item is expected even where the text has more lines: continuation lines join
        // the record above them, and a HIGHS line without pairs yields nothing.
        ASSERT_EQ(items.size(), 1u) << c.name;
        EXPECT_EQ(items[0].type, c.type) << c.name;
        // Fatal, because the loop below indexes latLon by the item's own number of points.
        ASSERT_EQ(items[0].getNum() * 2, static_cast<int>(c.latLon.size())) << c.name;
        for (int i = 0; i < items[0].getNum(); ++i) {
            EXPECT_FLOAT_EQ(items[0].getLat(i), c.latLon[2 * i]) << c.name << " point " << i;
            EXPECT_FLOAT_EQ(items[0].getLon(i), c.latLon[2 * i + 1]) << c.name << " point " << i;
        }
    }
}

// The last record before "$$" or the end of the file is handed out, not dropped.
TEST(FrontFile, LastRecordBeforeTheEndIsKept) {
    // Three endings: a closing "$$", a text that stops within its last line without a newline, and
    // a centre followed by the end of the file.
    EXPECT_EQ(readText("VALID 062818Z\nTROF 4290 4188\n$$\n").size(), 1u);
    EXPECT_EQ(readText("VALID 062818Z\nTROF 4290 4188").size(), 1u);
    EXPECT_EQ(readText("VALID 062818Z\nLOWS 1002 4290\n").size(), 1u);
}

// "VALID 062818Z" is month 06, day 28, hour 18; a forecast goes back by its hours to its base.
TEST(FrontFile, ValidTimeIsMonthDayHourAndTheForecastPicksItsBulletin) {
    // All three bulletins share one base: 062906Z less 12 hours and 062918Z less 24 hours are both
    // the 28th at 18 UTC, the valid time of the analysis.
    std::string text = "VALID 062818Z\nTROF 4290 4188\n$$\n12HR PROG VALID 062906Z\nCOLD WK 3590 3688\n$$\n"
                       "24HR PROG VALID 062918Z\nWARM WK 3090 3188\n$$\n";
    vyktest::TempDir dir;
    std::string path = dir.write("f.txt", text);
    VYK::Filename name;
    name.set(path.c_str());
    // The VALID word carries no year, so 2021 has to come from the date of the file name.
    name.setDate(VYK::Date(2021, 6, 28, 21, 0, 0));
    struct Case {
        int hour, type;
        VYK::Date base;
    } cases[] = {{0, FrontData::TROF, VYK::Date(2021, 6, 28, 18, 0, 0)},
                 {12, FrontData::COLD, VYK::Date(2021, 6, 28, 18, 0, 0)},
                 {24, FrontData::WARM, VYK::Date(2021, 6, 28, 18, 0, 0)}};
    for (Case const& c : cases) {
        // A new reader for each hour, since the hour chosen before open settles which bulletin
        // readAll sees.
        FrontFile f;
        f.setForecastHour(c.hour);
        ASSERT_EQ(f.open(name), 1);
        std::vector<FrontData> items = readAll(f);
        ASSERT_EQ(items.size(), 1u) << c.hour;
        EXPECT_EQ(items[0].type, c.type) << c.hour;
        EXPECT_EQ(items[0].forecastHours, c.hour);
        EXPECT_EQ(items[0].date.getSeconds(), c.base.getSeconds()) << c.hour;
    }
}

TEST(FrontFile, OwnFileInDecimalDegrees) {
    // This form writes the year in its VALID line and signed latitude,longitude pairs. The file is
    // written as the test runs, so 2021 can come only from the text, and -90.25 must keep both its
    // sign and its hundredths.
    std::vector<FrontData> items =
        readText("VYKFRT\nVYKFRT VALID 1800Z 28 JUN 2021\nCOLD 42.5,-90.25 41,-88\n"
                 "HIGHS 1030 40.5,-95.5\n$$\n");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, FrontData::COLD);
    EXPECT_FLOAT_EQ(items[0].getLon(0), -90.25f);
    EXPECT_EQ(items[0].date.getSeconds(), VYK::Date(2021, 6, 28, 18, 0, 0).getSeconds());
    EXPECT_EQ(items[1].type, FrontData::HIGH);
    EXPECT_FLOAT_EQ(items[1].getLat(0), 40.5f);
}

// The WPC bulletin of 28 June 2021 18 UTC as read by hand: record counts by keyword, the
// points of the first and last fronts, and the centres.
TEST(FrontFile, CodedBulletinOfWpc) {
    FrontFile f(VYK_TEST_DATA_DIR "/products/fronts_codsus_asus02_kwbc_20210628_1800.txt");
    std::vector<FrontData> items = readAll(f);
    EXPECT_EQ(f.getFormat(), 2);
    // Indexed by the item type, so the type values must stay below 10.
    int count[10] = {};
    for (FrontData const& d : items)
        count[d.type]++;
    EXPECT_EQ(count[FrontData::HIGH], 16);
    EXPECT_EQ(count[FrontData::LOW], 22);
    EXPECT_EQ(count[FrontData::TROF], 22);
    EXPECT_EQ(count[FrontData::STATIONARY], 13);
    EXPECT_EQ(count[FrontData::WARM], 3);
    EXPECT_EQ(count[FrontData::COLD], 8);
    EXPECT_EQ(count[FrontData::OCCLUDED], 3);
    // Fatal, because front and back need an item to refer to.
    ASSERT_GE(items.size(), 2u);
    FrontData const& high = items.front();
    EXPECT_FLOAT_EQ(high.pressure, 1022);
    EXPECT_FLOAT_EQ(high.getLat(0), 39.6f);
    EXPECT_FLOAT_EQ(high.getLon(0), -106.9f);
    FrontData const& last = items.back();
    EXPECT_EQ(last.type, FrontData::TROF);
    ASSERT_EQ(last.getNum(), 3);
    EXPECT_FLOAT_EQ(last.getLat(2), 46.0f);
    EXPECT_FLOAT_EQ(last.getLon(2), -79.0f);
}

// Every item of the bulletin against an independent reading of its words: records of a
// keyword line and the lines after it that start with a digit, 7-digit positions in tenths,
// pressure and position pairs of the centres (the numbers above the pressure limits are
// further positions, passed over).
TEST(FrontFile, CodedBulletinItemByItem) {
    std::string text =
        vyktest::readAll(VYK_TEST_DATA_DIR "/products/fronts_codsus_asus02_kwbc_20210628_1800.txt");
    // Each record holds the words of one keyword line with those of its continuation lines, the
    // keyword first.
    std::vector<std::vector<std::string>> records;
    std::istringstream lines(text);
    std::string line;
    bool inBulletin = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;)
            w.push_back(x);
        // Lines before the first VALID are headings and are not collected.
        if (!w.empty() && w[0] == "VALID") {
            inBulletin = true;
            continue;
        }
        if (!inBulletin || w.empty() || w[0] == "$$")
            continue;
        // A line that starts with a digit continues the record before it. The cast is needed
        // because isdigit is undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(w[0][0])) && !records.empty())
            records.back().insert(records.back().end(), w.begin(), w.end());
        else
            records.push_back(w);
    }
    struct Item {
        int type;
        float pressure;
        std::vector<float> latLon;
    };
    std::vector<Item> want;
    // Three digits of latitude, then the rest as longitude west, both in tenths: 3961069 gives
    // 39.6 and -106.9. A word that is not a number makes stoi throw, which fails the test.
    auto position = [](std::string const& w, std::vector<float>& to) {
        to.push_back(std::stoi(w.substr(0, 3)) / 10.0f);
        to.push_back(-std::stoi(w.substr(3)) / 10.0f);
    };
    std::map<std::string, int> kinds = {{"COLD", FrontData::COLD},
                                        {"WARM", FrontData::WARM},
                                        {"OCFNT", FrontData::OCCLUDED},
                                        {"STNRY", FrontData::STATIONARY},
                                        {"TROF", FrontData::TROF}};
    for (auto const& r : records) {
        if (r[0] == "HIGHS" || r[0] == "LOWS") {
            // A 7-digit position is far above either limit, so the limit tells a pressure from a
            // further position of the same centre.
            float limit = r[0] == "HIGHS" ? 1075 : 1050;
            // The bound leaves room for the position after the pressure. With HIGHS 1022 3961069,
            // i is 1 at the pressure, the inner ++i takes word 2, and the loop goes on at word 3.
            for (size_t i = 1; i + 1 < r.size(); ++i) {
                float p = std::stof(r[i]);
                if (p > limit)
                    continue;
                Item it{r[0] == "HIGHS" ? FrontData::HIGH : FrontData::LOW, p, {}};
                position(r[++i], it.latLon);
                want.push_back(it);
            }
        } else if (kinds.count(r[0])) {
            // A front starts with a missing pressure; WK is dropped below because it is a
            // strength, not a position.
            Item it{kinds[r[0]], MISS, {}};
            for (size_t i = 1; i < r.size(); ++i)
                if (r[i] != "WK")
                    position(r[i], it.latLon);
            want.push_back(it);
        }
    }
    FrontFile f(VYK_TEST_DATA_DIR "/products/fronts_codsus_asus02_kwbc_20210628_1800.txt");
    std::vector<FrontData> got = readAll(f);
    // Items are compared by index, so the counts must agree before the loop runs.
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k].type, want[k].type) << "item " << k;
        EXPECT_FLOAT_EQ(got[k].pressure, want[k].pressure) << "item " << k;
        ASSERT_EQ(got[k].getNum() * 2u, want[k].latLon.size()) << "item " << k;
        for (int i = 0; i < got[k].getNum(); ++i) {
            EXPECT_FLOAT_EQ(got[k].getLat(i), want[k].latLon[2 * i]) << "item " << k << " point " << i;
            EXPECT_FLOAT_EQ(got[k].getLon(i), want[k].latLon[2 * i + 1]) << "item " << k << " point " << i;
        }
    }
}

// Garbled text of every kind reads to an end without a crash or a runaway.
TEST(FrontFile, DamagedBulletinsEnd) {
    // Long enough to test what happens when a single word is far longer than a position or a
    // keyword.
    std::string longWord(5000, '7');
    char const* texts[] = {"", "VALID\nHIGHS 1030\n", "VALID 99999Z\nHIGHS 9999 1030\nLOWS x 1002\n",
                           "ASUS02\nVALID 062818Z\nCOLD WK\nWARM\n$$", "VYKFRT\n12 VALID\nCOLD ,,,, 1,\n"};
    // The items are ignored: what counts is that each text, even the empty one, opens and is read
    // to an end.
    for (char const* t : texts)
        readText(t);
    readText("VALID 062818Z\nTROF " + longWord + " 4290\n" + longWord + "\n");
    readText(longWord + " VALID 062818Z\n");
}

// Positions read off the earth are passed over (a centre with one is not handed out) and
// counted in one warning for the file; noise holds no item.
TEST(FrontFile, PositionsOffTheEarthArePassedOver) {
    vyktest::TempDir dir;
    // The four refused positions are 95.0,-90 and 30,400.5 on the front, and one in each of two
    // centres. The limits themselves are allowed: -90,-360 is kept as the front's second point.
    std::string path = dir.write("fronts.txt", "VYKFRT\nVYKFRT VALID 1800Z 28 JUN 2021\n"
                                               "COLD 95.0,-90 41,-88 30,400.5 -90,-360\n"
                                               "HIGHS 1030 40.5,-95.5 1028 -91,10\nLOWS 1002 91,10\n$$\n");
    FrontFile f;
    ASSERT_EQ(f.open(path.c_str()), 1);
    // Started after open, so the warning must be given while the items are read. Comparing the
    // whole text also proves that nothing else was written.
    testing::internal::CaptureStderr();
    std::vector<FrontData> items = readAll(f);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, FrontData::COLD);
    ASSERT_EQ(items[0].getNum(), 2);
    EXPECT_FLOAT_EQ(items[0].getLat(0), 41.0f);
    EXPECT_FLOAT_EQ(items[0].getLon(1), -360.0f);
    EXPECT_EQ(items[1].type, FrontData::HIGH);
    EXPECT_FLOAT_EQ(items[1].getLat(0), 40.5f);
    EXPECT_EQ(said, "FrontFile: 4 positions off the earth passed over in " + path + "\n");

    // A fixed seed gives the same bytes in every run, so a failing round can be repeated.
    std::mt19937 rng(11);
    for (int round = 0; round < 20; ++round) {
        std::string noise(4096, '\0');
        for (char& c : noise)
            c = static_cast<char>(rng());
        EXPECT_TRUE(readText(noise).empty()) << round;
        // Behind a valid header the noise reaches the code that reads items, not just the search
        // for a bulletin.
        EXPECT_TRUE(readText("VYKFRT\nVYKFRT VALID 1800Z 28 JUN 2021\n" + noise).empty()) << round;
    }
}

} // namespace
