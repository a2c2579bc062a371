/*
 * Writes surface records in the VYKSFC text format and reads them back: two header lines, then a
 * line per record with the station, eight positional fields, tagged extras and a closing "$".
 * station and RandomRecord supply the records, roundTrip takes them through a file, and lines and
 * words split the raw text so that the written form is checked apart from the values. Open mode 0
 * reads, 1 writes anew and 2 appends. The later tests turn to refused files, a full disk and
 * damaged text, where a read must stay within its fields.
 */
#include "surface/SfcVykFile.h"

#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "surface/SfcData.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using VYK::Date;
using VYK::SfcData;
using VYK::SfcVykFile;
using vyktest::TempDir;

namespace {

// Compared exactly in the checks, since a missing field has to come back as this very value and
// not as something near it.
constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// Only the id is filled. The tests rely on the other fields starting out as missing, so that a
// case sets just what it is about.
SfcData station(char const* id) {
    SfcData o;
    VYK::StrLib::copy(o.id, sizeof o.id, id);
    return o;
}

// getline adds no entry after the final newline, but an empty line in between counts, as the
// second header line of an undated file does.
std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Splits at any run of white space, so the index of a word is the number of the positional field,
// with the station at 0.
std::vector<std::string> words(std::string const& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Writes the records to a new file dated 25 December 2026 18 UTC and reads them back.
std::vector<SfcData> roundTrip(TempDir const& t, std::vector<SfcData> const& records,
                               std::string* text = nullptr) {
    std::string path = t.file("sfc.vyk");
    {
        // No close is called on the writer: the end of this scope has to put out what is buffered
        // before the file is read below.
        SfcVykFile out;
        Date d(2026, 12, 25, 18, 0, 0);
        out.setDate(d);
        // EXPECT and not ASSERT here, because ASSERT returns without a value and so doesn't
        // compile in a function that returns one.
        EXPECT_EQ(out.open(path.c_str(), 1), 1);
        for (SfcData const& o : records)
            EXPECT_EQ(out.write(o), 1);
    }
    if (text)
        *text = vyktest::readAll(path);
    std::vector<SfcData> back;
    SfcVykFile in(path.c_str());
    // The same record is used for each read, so a field that a read failed to reset would carry
    // over into the next record and show up there.
    SfcData o;
    while (in.read(o))
        back.push_back(o);
    return back;
}

// One record's written positional field and what it reads back as.
struct FieldCase {
    char const* name;
    std::function<void(SfcData&)> set;
    int word; // positional field, 0 the station
    // The exact text is checked as well as the value; otherwise a writer and a reader with the
    // same mistake would agree with each other.
    char const* written;
    std::function<void(SfcData const&)> check;
};

TEST(SfcVykFile, FieldsAsWrittenAndReadBack) {
    // Temperatures are stored in tenths of a degree Fahrenheit: 22.2 C is 71.96 F, written as 720,
    // and 72.0 F reads back as 22.22 C. The tolerances allow for that step.
    std::vector<FieldCase> const cases = {
        {"temperature", [](SfcData& o) { o.temp = 22.2f; }, 1, "720",
         [](SfcData const& o) { EXPECT_NEAR(o.temp, 22.2f, 0.03f); }},
        // -9.9 F would print as the missing marker.
        {"temperature of -9.9 F", [](SfcData& o) { o.temp = -23.28f; }, 1, "-100",
         [](SfcData const& o) { EXPECT_NEAR(o.temp, -23.33f, 0.01f); }},
        {"dew point of -9.9 F", [](SfcData& o) { o.dewp = -23.28f; }, 2, "-100",
         [](SfcData const& o) { EXPECT_NEAR(o.dewp, -23.33f, 0.01f); }},
        {"missing temperature", [](SfcData&) {}, 1, "-99", [](SfcData const& o) { EXPECT_EQ(o.temp, MISS); }},
        {"wind below 100 kt",
         [](SfcData& o) {
             // Below 100 knots the field is the direction in tens of degrees followed by two
             // digits of speed: 27 and 15 give 2715.
             o.windDir = 270;
             o.windSpeed = 15;
         },
         3, "2715",
         [](SfcData const& o) {
             EXPECT_EQ(o.windDir, 270);
             EXPECT_EQ(o.windSpeed, 15);
         }},
        {"wind of 100 kt and more",
         [](SfcData& o) {
             // From 100 knots on the direction is written in whole degrees with three digits of
             // speed after it, 275 and 105.
             o.windDir = 275;
             o.windSpeed = 105;
         },
         3, "275105",
         [](SfcData const& o) {
             EXPECT_EQ(o.windDir, 275);
             EXPECT_EQ(o.windSpeed, 105);
         }},
        // "000105" would read back as 10 degrees at 5 knots.
        {"wind of 100 kt and more from north",
         [](SfcData& o) {
             // As a number 000105 is just 105, which splits into 1 ten of degrees and 05 knots.
             // Writing north as 360 keeps all six digits.
             o.windDir = 3;
             o.windSpeed = 105;
         },
         3, "360105",
         [](SfcData const& o) {
             EXPECT_EQ(o.windDir, 360);
             EXPECT_EQ(o.windSpeed, 105);
         }},
        {"calm", [](SfcData& o) { o.windDir = o.windSpeed = 0; }, 3, "0000",
         [](SfcData const& o) {
             EXPECT_EQ(o.windDir, 0);
             EXPECT_EQ(o.windSpeed, 0);
         }},
        {"missing direction", [](SfcData& o) { o.windSpeed = 12; }, 3, "-999",
         [](SfcData const& o) {
             // A speed can't be stored without its direction: the 12 knots are given up and both
             // fields come back missing.
             EXPECT_EQ(o.windDir, MISS);
             EXPECT_EQ(o.windSpeed, MISS);
         }},
        // Kept as the format has it: the sum is negative and reads back as no wind.
        {"direction without speed", [](SfcData& o) { o.windDir = 270; }, 3, "-7299",
         [](SfcData const& o) {
             // The direction gives 27 x 100 = 2700, and adding the missing speed takes the sum
             // down to -7299.
             EXPECT_EQ(o.windDir, MISS);
             EXPECT_EQ(o.windSpeed, MISS);
         }},
        {"altimeter", [](SfcData& o) { o.alt = 29.92f; }, 4, "992",
         [](SfcData const& o) { EXPECT_NEAR(o.alt, 29.92f, 1e-4f); }},
        {"altimeter above 30 inches", [](SfcData& o) { o.alt = 30.05f; }, 4, "5",
         [](SfcData const& o) { EXPECT_NEAR(o.alt, 30.05f, 1e-4f); }},
        {"sea-level pressure", [](SfcData& o) { o.slp = 1013.2f; }, 5, "132",
         [](SfcData const& o) { EXPECT_NEAR(o.slp, 1013.2f, 1e-3f); }},
        {"pressure above 1050", [](SfcData& o) { o.slp = 1063.0f; }, 5, "10630",
         [](SfcData const& o) { EXPECT_NEAR(o.slp, 1063.0f, 1e-3f); }},
        // The three-digit "950" would read back as 1095.0 with a high altimeter setting.
        {"pressure below 1000 with a high altimeter",
         [](SfcData& o) {
             // 1013.2 is shortened to its last three digits, 132, but pressures below 1000 are
             // written with all their tenths, here 9950, so that the reader has no hundreds to
             // guess.
             o.slp = 995.0f;
             o.alt = 30.80f;
         },
         5, "9950", [](SfcData const& o) { EXPECT_NEAR(o.slp, 995.0f, 1e-3f); }},
        {"pressure below 1000 with a low altimeter",
         [](SfcData& o) {
             // The same text is expected as with the high altimeter: what is written for the
             // pressure must not depend on it.
             o.slp = 995.0f;
             o.alt = 29.38f;
         },
         5, "9950", [](SfcData const& o) { EXPECT_NEAR(o.slp, 995.0f, 1e-3f); }},
        {"pressure below 1000 in the cold", [](SfcData& o) { o.slp = 999.9f, o.temp = -30; }, 5, "9999",
         [](SfcData const& o) { EXPECT_NEAR(o.slp, 999.9f, 1e-3f); }},
        {"visibility below 5 miles", [](SfcData& o) { o.vis = 0.25f; }, 6, "0.25",
         [](SfcData const& o) { EXPECT_FLOAT_EQ(o.vis, 0.25f); }},
        {"visibility", [](SfcData& o) { o.vis = 10; }, 6, "10.0",
         [](SfcData const& o) { EXPECT_EQ(o.vis, 10); }},
        {"no clouds", [](SfcData&) {}, 7, "-99M", [](SfcData const& o) { EXPECT_EQ(o.numCloud, 0); }},
        {"two layers, one in oktas",
         [](SfcData& o) {
             // Heights are written in hundreds, so 2500 with cover B is 25B. A digit as cover
             // needs the colon, since 80 and 6 would otherwise run together as 806.
             o.setCldCover(0, 'B');
             o.setCldHeight(0, 2500);
             o.setCldCover(1, '6');
             o.setCldHeight(1, 8000);
         },
         7, "25B,80:6",
         [](SfcData const& o) {
             ASSERT_EQ(o.numCloud, 2);
             EXPECT_EQ(o.clouds[0].cover, 'B');
             EXPECT_EQ(o.clouds[0].height, 2500);
             EXPECT_EQ(o.clouds[1].cover, '6');
             EXPECT_EQ(o.clouds[1].height, 8000);
         }},
        {"clear sky", [](SfcData& o) { o.setCldCover(0, 'C'); }, 7, "-99C",
         [](SfcData const& o) {
             // A layer with a cover but no height still counts as one layer, while the -99M of a
             // record without clouds counts as none.
             ASSERT_EQ(o.numCloud, 1);
             EXPECT_EQ(o.clouds[0].cover, 'C');
             EXPECT_EQ(o.clouds[0].height, MISS);
         }},
        {"METAR weather", [](SfcData& o) { VYK::StrLib::copy(o.weather, sizeof o.weather, "!-RA_BR"); }, 8,
         "!-RA_BR", [](SfcData const& o) { EXPECT_STREQ(o.weather, "!-RA_BR"); }},
        {"no weather", [](SfcData&) {}, 8, "-", [](SfcData const& o) { EXPECT_STREQ(o.weather, ""); }},
    };
    TempDir t;
    for (FieldCase const& c : cases) {
        SCOPED_TRACE(c.name);
        SfcData o = station("KABC");
        c.set(o);
        std::string text;
        std::vector<SfcData> back = roundTrip(t, {o}, &text);
        std::vector<std::string> file = lines(text);
        // Two header lines and the record, which is therefore file[2]. Mode 1 replaces the file of
        // the case before, so the count stays at 3.
        ASSERT_EQ(file.size(), 3u);
        std::vector<std::string> w = words(file[2]);
        ASSERT_GT(w.size(), static_cast<size_t>(c.word));
        EXPECT_EQ(w[c.word], c.written) << file[2];
        ASSERT_EQ(back.size(), 1u);
        EXPECT_STREQ(back[0].id, "KABC");
        c.check(back[0]);
    }
}

TEST(SfcVykFile, TagsAndRemarks) {
    TempDir t;
    SfcData o = station("41001");
    // The tag @1753 holds only the hour and minute; the reader has to take the day from the file
    // date to get the same seconds back.
    o.date = Date(2026, 12, 25, 17, 53, 0);
    o.lat = 34.7f;
    o.lon = -72.7f;
    o.ptendType = 8;
    o.ptend = -1.2f;
    // Precipitation is written in hundredths of an inch: 3.048 mm is 0.12 inch, tag p12, and 25.4
    // mm is 1.00 inch, tag R100.
    o.prec1 = 3.048f;
    o.prec24 = 25.4f;
    o.maxTemp = 10;
    o.minTemp6 = -3.3f;
    o.snowCover = 12.7f;
    // The three characters fill cloudTypes without a terminating zero, so they are copied and
    // later compared by length and never as a C string.
    std::memcpy(o.cloudTypes, "57-", 3);
    o.windGust = 25;
    o.solar = 120;
    o.sst = 21.5f;
    o.waveHeight = 2.5f;
    o.addComment("AO2");
    o.addComment("PK");
    std::string text;
    std::vector<SfcData> back = roundTrip(t, {o}, &text);
    std::vector<std::string> file = lines(text);
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0], "VYKSFC");
    EXPECT_NE(file[1], "");
    // The whole line is compared, so the order of the tags and the blanks count too, such as the
    // one inside "G 25".
    EXPECT_EQ(file[2],
              "41001 -99 -99 -999 -99 -99 -99 -99M - @1753 L347,-727 P8-12 p12 R100 X50.0 n26.1 S5.0 C57- "
              "G 25 s120 t21.5 h2.5 #AO2 PK  $");
    ASSERT_EQ(back.size(), 1u);
    SfcData const& r = back[0];
    // Never set on the record that was written: the reader derives the number from the id, and the
    // station type below from the position.
    EXPECT_EQ(r.wmoNumber, 41001);
    EXPECT_EQ(r.date.getSeconds(), o.date.getSeconds());
    EXPECT_FLOAT_EQ(r.lat, 34.7f);
    EXPECT_FLOAT_EQ(r.lon, -72.7f);
    EXPECT_STREQ(r.stationType, "SHIP");
    EXPECT_EQ(r.elev, 0);
    EXPECT_EQ(r.ptendType, 8);
    EXPECT_FLOAT_EQ(r.ptend, -1.2f);
    EXPECT_NEAR(r.prec1, 3.048f, 0.01f);
    EXPECT_NEAR(r.prec24, 25.4f, 0.01f);
    EXPECT_NEAR(r.maxTemp, 10, 0.01f);
    // -3.3 C is 26.06 F, written as 26.1, and that is -3.28 C.
    EXPECT_NEAR(r.minTemp6, -3.28f, 0.01f);
    EXPECT_NEAR(r.snowCover, 12.7f, 0.01f);
    EXPECT_EQ(std::string(r.cloudTypes, 3), "57-");
    EXPECT_EQ(r.windGust, 25);
    EXPECT_EQ(r.solar, 120);
    EXPECT_FLOAT_EQ(r.sst, 21.5f);
    EXPECT_FLOAT_EQ(r.waveHeight, 2.5f);
    // The blank before the terminator stays with the remarks.
    EXPECT_STREQ(r.comment, "AO2 PK  ");
}

// Values drawn over their whole ranges, each field missing now and then.
class RandomRecord {
public:
    // A fixed seed makes a failure repeatable. The standard leaves the results of its
    // distributions open, so another library may draw other records from the same seed.
    explicit RandomRecord(unsigned seed) : rng(seed) {}

    // All draws come from one generator in sequence, so adding, removing or moving one changes the
    // values drawn after it.
    SfcData next(Date const& fileDate) {
        SfcData o;
        static char const letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        // Gives 3 to 9 characters, below the ten that a read returns whole.
        int n = 3 + pick(7);
        for (int k = 0; k < n; ++k)
            o.id[k] = letters[pick(36)];
        o.id[n] = 0;
        // Up to 660 minutes, or 11 hours, to either side of the file date. With only hour and
        // minute in the file, a time can be put on the right day only if it lies within half a day
        // of that date.
        if (coin(0.9))
            o.date.set(fileDate.getSeconds() + 60 * static_cast<int64_t>(pick(1321) - 660));
        // -23.28 C is -9.9 F.
        o.temp = value(coin(0.05) ? -23.28f : uniform(-60, 50));
        o.dewp = value(uniform(-70, 35));
        // Speed and direction are set together or not at all, because the file can't keep one
        // without the other.
        if (coin(0.9)) {
            o.windSpeed = static_cast<float>(coin(0.1) ? 100 + pick(100) : pick(100));
            // Directions are drawn in the steps the file can hold. For tens, pick(37) gives 0 to
            // 36 and so 0 to 360, with north under both of its names.
            int step = o.windSpeed >= 100 ? 5 : 10;
            o.windDir = static_cast<float>(coin(0.05) ? 0 : step * pick(360 / step + 1));
        }
        o.windGust = value(static_cast<float>(pick(150)));
        // 25.01 to 35.00 is one span of a thousand hundredths. The field keeps the last three
        // digits, 992 for 29.92 and 5 for 30.05, so a wider range would give two values the same
        // text.
        o.alt = value(static_cast<float>(2501 + pick(1000)) / 100);
        // 870.0 to 1089.9 in whole tenths, which covers both the shortened form and the full one
        // on either side of it.
        o.slp = value(static_cast<float>(8700 + pick(2200)) / 10);
        o.vis = value(coin(0.5) ? uniform(0, 5) : uniform(5, 100));
        // 0 to 5 layers; of a longer list a read keeps only five, as GarbledRecords shows.
        int layers = pick(6);
        // M is left out, since -99M in the file stands for no clouds and the layer would not come
        // back.
        static char const covers[] = "FSBOXC012345678";
        for (int k = 0; k < layers; ++k) {
            o.setCldCover(k, covers[pick(15)]);
            o.setCldHeight(k, coin(0.9) ? 100.0f * pick(350) : MISS);
        }
        // The number given to pick must follow the length of its list: 7 here, 15 for the covers
        // and 36 for the letters.
        static char const* const weathers[] = {"", "!-RA_BR", "!+TSRA", "10RA", "R-F", "61", "!FZFG"};
        VYK::StrLib::copy(o.weather, sizeof o.weather, weathers[pick(7)]);
        // The L tag holds latitude and longitude together, so they are drawn as a pair, in the
        // tenths of a degree that it stores.
        if (coin(0.3)) {
            o.lat = static_cast<float>(pick(1801) - 900) / 10;
            o.lon = static_cast<float>(pick(3601) - 1800) / 10;
        }
        // The P tag joins the type, 0 to 8, with the amount, -9.9 to 9.9, so these two are drawn
        // together as well.
        if (coin(0.5)) {
            o.ptendType = pick(9);
            o.ptend = static_cast<float>(pick(199) - 99) / 10;
        }
        for (float* p : {&o.prec1, &o.prec3, &o.prec6, &o.prec12, &o.prec24})
            *p = value(uniform(0, 250));
        for (float* p : {&o.maxTemp, &o.minTemp, &o.maxTemp6, &o.minTemp6})
            *p = value(uniform(-60, 50));
        o.snowCover = value(uniform(0, 500));
        if (coin(0.5))
            for (char& c : o.cloudTypes)
                c = "0123456789-"[pick(11)];
        o.solar = value(static_cast<float>(pick(1000)));
        o.sst = value(uniform(-2, 35));
        o.waveHeight = value(uniform(0, 20));
        o.elev = value(static_cast<float>(pick(4000)));
        int remarks = pick(4);
        for (int k = 0; k < remarks; ++k)
            o.addComment(coin(0.5) ? "AO2" : "SLP132");
        return o;
    }

private:
    // Gives 0 to n - 1 with both ends included, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool coin(double p) { return std::bernoulli_distribution(p)(rng); }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    // Leaves out one value in five. The argument is drawn before the coin is tossed, so a missing
    // field uses up its random numbers too.
    float value(float v) { return coin(0.8) ? v : MISS; }

    std::mt19937 rng;
};

// Missing stays missing; a value comes back within the step the file stores it in.
void expectNear(char const* name, float got, float want, float step) {
    if (want == MISS)
        EXPECT_EQ(got, MISS) << name;
    else
        EXPECT_NEAR(got, want, step) << name;
}

TEST(SfcVykFile, RandomRecordsRoundTrip) {
    TempDir t;
    RandomRecord gen(20261225);
    Date fileDate(2026, 12, 25, 18, 0, 0);
    std::vector<SfcData> records;
    for (int k = 0; k < 5000; ++k)
        records.push_back(gen.next(fileDate));
    std::vector<SfcData> back = roundTrip(t, records);
    // The records are paired by index below, so one lost or split line would set all the later
    // pairs off against each other.
    ASSERT_EQ(back.size(), records.size());
    // 0.1 F is 0.056 C. A whole step is allowed instead of half of one because -23.28 C, which is
    // -9.904 F, is written as -10.0 F and so ends up 0.096 F away.
    float const tenthF = 0.1f * 5 / 9 + 1e-4f;
    // 0.01 inch is 0.254 mm, and rounding to it loses at most half, 0.127 mm.
    float const hundredthInch = 0.5f * 0.254f + 1e-3f;
    for (size_t k = 0; k < records.size(); ++k) {
        SfcData const& o = records[k];
        SfcData const& r = back[k];
        SCOPED_TRACE(o.id);
        EXPECT_STREQ(r.id, o.id);
        EXPECT_EQ(r.date.getSeconds(), (o.date.isSet() ? o.date : fileDate).getSeconds());
        expectNear("temp", r.temp, o.temp, tenthF);
        expectNear("dewp", r.dewp, o.dewp, tenthF);
        if (o.windDir == MISS) {
            EXPECT_EQ(r.windDir, MISS);
            EXPECT_EQ(r.windSpeed, MISS);
        } else {
            // fmod makes 0 and 360 equal, since a strong wind drawn from 0 comes back as 360.
            EXPECT_EQ(std::fmod(r.windDir, 360.0f), std::fmod(o.windDir, 360.0f));
            EXPECT_EQ(r.windSpeed, o.windSpeed);
        }
        expectNear("windGust", r.windGust, o.windGust, 0.5f);
        expectNear("alt", r.alt, o.alt, 1e-3f);
        expectNear("slp", r.slp, o.slp, 1e-2f);
        // The file keeps two decimals below 5 miles and one from there on, so rounding is off by
        // up to 0.005 or 0.05.
        expectNear("vis", r.vis, o.vis, o.vis < 5 ? 0.005f : 0.05f + 1e-4f);
        ASSERT_EQ(r.numCloud, o.numCloud);
        for (int c = 0; c < o.numCloud; ++c) {
            EXPECT_EQ(r.clouds[c].cover, o.clouds[c].cover);
            expectNear("cloud height", r.clouds[c].height, o.clouds[c].height, 0.5f);
        }
        EXPECT_STREQ(r.weather, o.weather);
        expectNear("lat", r.lat, o.lat, 0.05f);
        expectNear("lon", r.lon, o.lon, 0.05f);
        // A position marks a ship, which is at sea level unless the record says otherwise.
        expectNear("elev", r.elev, o.elev == MISS && o.lat != MISS ? 0 : o.elev, 0.5f);
        if (o.ptend != MISS) {
            EXPECT_EQ(r.ptendType, o.ptendType);
        }
        expectNear("ptend", r.ptend, o.ptend, 0.05f + 1e-4f);
        expectNear("prec1", r.prec1, o.prec1, hundredthInch);
        expectNear("prec3", r.prec3, o.prec3, hundredthInch);
        expectNear("prec6", r.prec6, o.prec6, hundredthInch);
        expectNear("prec12", r.prec12, o.prec12, hundredthInch);
        expectNear("prec24", r.prec24, o.prec24, hundredthInch);
        expectNear("maxTemp", r.maxTemp, o.maxTemp, tenthF);
        expectNear("minTemp", r.minTemp, o.minTemp, tenthF);
        expectNear("maxTemp6", r.maxTemp6, o.maxTemp6, tenthF);
        expectNear("minTemp6", r.minTemp6, o.minTemp6, tenthF);
        expectNear("snowCover", r.snowCover, o.snowCover, 0.5f * 0.254f + 1e-2f);
        EXPECT_EQ(std::string(r.cloudTypes, 3), std::string(o.cloudTypes, 3));
        expectNear("solar", r.solar, o.solar, 0.5f);
        expectNear("sst", r.sst, o.sst, 0.05f + 1e-4f);
        expectNear("waveHeight", r.waveHeight, o.waveHeight, 0.05f + 1e-4f);
        std::string remarks = r.comment;
        // The read-back comment is longer by the blank that the writer puts before the "$"; an
        // empty comment has no tag and stays empty.
        EXPECT_EQ(remarks, o.comment[0] ? std::string(o.comment) + " " : "");
    }
}

TEST(SfcVykFile, HeaderAppendAndOtherContent) {
    TempDir t;
    std::string path = t.file("a.vyk");
    // checkType tells three cases apart: -1 for a file that isn't there, 1 for this format and 0,
    // further down, for other content.
    EXPECT_EQ(SfcVykFile::checkType(path.c_str()), -1);
    SfcVykFile f;
    EXPECT_EQ(f.open(path.c_str(), 0), 0);
    // The failed open left nothing open, so close has nothing to do and says so with 0.
    EXPECT_EQ(f.close(), 0);

    // Without a date the second header line is empty.
    ASSERT_EQ(f.open(path.c_str(), 1), 1);
    EXPECT_EQ(f.write(station("KABC")), 1);
    f.close();
    EXPECT_EQ(vyktest::readAll(path), "VYKSFC\n\nKABC -99 -99 -999 -99 -99 -99 -99M - $\n");
    EXPECT_EQ(SfcVykFile::checkType(path.c_str()), 1);

    // Appending adds records only.
    ASSERT_EQ(f.open(path.c_str(), 2), 1);
    EXPECT_EQ(f.write(station("KDEF")), 1);
    f.close();
    std::vector<std::string> file = lines(vyktest::readAll(path));
    ASSERT_EQ(file.size(), 4u);
    EXPECT_EQ(file[3].substr(0, 5), "KDEF ");

    // A dated file: the label comes back as the file date; rewinding reads the records again.
    Date d(2026, 12, 25, 18, 0, 0);
    f.setDate(d);
    // Mode 1 drops the earlier content: after the two records written here, the third read below
    // gives 0.
    ASSERT_EQ(f.open(path.c_str(), 1), 1);
    f.write(station("KABC"));
    f.write(station("KDEF"));
    f.close();
    ASSERT_EQ(f.open(path.c_str(), 0), 1);
    EXPECT_NE(std::string(f.getDatim()), "");
    Date got;
    f.getDate(got);
    EXPECT_EQ(got.getSeconds(), d.getSeconds());
    SfcData o;
    // A file opened for reading takes no records.
    EXPECT_EQ(f.write(o), 0);
    ASSERT_EQ(f.read(o), 1);
    ASSERT_EQ(f.read(o), 1);
    EXPECT_STREQ(o.id, "KDEF");
    // KDEF was written without a time of its own and so takes the file's.
    EXPECT_EQ(o.date.getSeconds(), d.getSeconds());
    EXPECT_EQ(f.read(o), 0);
    EXPECT_EQ(f.rewind(), 1);
    // Rewinding leads to the first record and not to the header lines in front of it.
    ASSERT_EQ(f.read(o), 1);
    EXPECT_STREQ(o.id, "KABC");
    f.close();

    // Other content is neither read nor appended to; an empty file may be.
    std::string other = t.write("other.txt", "SAUS70 KXYZ 251800\n");
    EXPECT_EQ(SfcVykFile::checkType(other.c_str()), 0);
    EXPECT_EQ(f.open(other.c_str(), 0), 0);
    EXPECT_EQ(f.open(other.c_str(), 2), 0);
    // A refused append must leave the file byte for byte as it was.
    EXPECT_EQ(vyktest::readAll(other), "SAUS70 KXYZ 251800\n");
    std::string empty = t.write("empty.vyk", "");
    ASSERT_EQ(f.open(empty.c_str(), 0), 1);
    EXPECT_EQ(f.read(o), 0);
    // f is still open for reading here; open has to let go of that and start over in append mode.
    ASSERT_EQ(f.open(empty.c_str(), 2), 1);
    EXPECT_EQ(f.write(station("KABC")), 1);
    f.close();
    // Appending to an empty file writes the two header lines first, which with the one record
    // makes three.
    EXPECT_EQ(lines(vyktest::readAll(empty)).size(), 3u);
    // 3 is no mode. The refusal also leaves f closed, so the rewind below fails.
    EXPECT_EQ(f.open(empty.c_str(), 3), 0);
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.rewind(), 0);
}

// A full disk: what does not fit is reported by the write that meets it, and what is still
// buffered by close, never taken for written.
TEST(SfcVykFile, FullDiskIsReported) {
    // /dev/full can be opened like a file, but writing to it fails as on a full disk.
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full on this machine";
    struct {
        char const* what;
        int records;
        bool writeFails; // a write meets the full disk before close does
    } const cases[] = {
        {"one record, flushed only by close", 1, false},
        {"more records than the buffer holds", 2000, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        SfcVykFile f;
        f.setDate(Date(2026, 12, 25, 18, 0, 0));
        // The open succeeds because the header is still in the buffer; the device is met only when
        // that is flushed.
        ASSERT_EQ(f.open("/dev/full", 1), 1);
        SfcData o = station("KABC");
        o.temp = 12;
        // Makes a record of over 60 characters, so that 2000 of them come to more than 120,000 and
        // overrun the buffer.
        VYK::StrLib::copy(o.comment, sizeof o.comment, "SLP132 T01220083 RMK AO2");
        // Stays at -1 if no write fails; otherwise the loop ends at the first one that does.
        int failedAt = -1;
        for (int k = 0; k < c.records && failedAt < 0; ++k)
            if (!f.write(o))
                failedAt = k;
        EXPECT_EQ(failedAt >= 0, c.writeFails) << failedAt;
        if (failedAt >= 0) {
            EXPECT_EQ(f.write(o), 0); // nothing after the lost records is taken either
        }
        testing::internal::CaptureStderr();
        // 0 is expected in both cases, also when a write has already reported the loss, and the
        // file is given up all the same.
        EXPECT_EQ(f.close(), 0);
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(f.isOpen());
    }
}

// Records cut short, garbled values and tags, overlong lines: each reads as far as it goes,
// nothing spills out of its field, and a blank line ends the file.
TEST(SfcVykFile, GarbledRecords) {
    TempDir t;
    // The overlong line still counts as a record, and what is left of it must not be read as the
    // start of the next.
    std::string longLine = "KLONG 720 " + std::string(20000, '9') + "\n";
    std::string path =
        t.write("g.vyk", "VYKSFC\n\n"
                         "KABC 720\n"
                         "KDEF 720 610 abc 992\n"
                         "KGHI 720 610 2715 992 132 10.0 25B,80:6,1,2,3,4,5,6 !RA @99x P 5 Lq #x\n"
                         "ABCDEFGHIJKLMNOP 720 610 2715 992 132 10.0 -99M - #" +
                             std::string(300, 'R') + " $\n" + longLine +
                             "KJKL 720 610 2715 992 132 10.0 -99M - p12 $\n"
                             "\n"
                             "KMNO 720 610 2715 992 132 10.0 -99M - $\n");
    SfcVykFile f(path.c_str());
    std::vector<SfcData> got;
    SfcData o;
    while (f.read(o))
        got.push_back(o);
    // KABC, KDEF, KGHI, ABCDEFGHIJ, KLONG and KJKL; KMNO stands after the blank line and isn't
    // reached.
    ASSERT_EQ(got.size(), 6u);
    EXPECT_NEAR(got[0].temp, 22.2f, 0.03f);
    EXPECT_EQ(got[0].dewp, MISS);
    // The wind "abc" ends the reading of this line. The good 992 after it is not taken either,
    // which is why alt is missing too.
    EXPECT_EQ(got[1].windDir, MISS);
    EXPECT_EQ(got[1].alt, MISS);
    // Eight layers are listed and the first five kept.
    EXPECT_EQ(got[2].numCloud, 5);
    EXPECT_STREQ(got[2].weather, "!RA");
    EXPECT_EQ(got[2].ptend, MISS);
    // A station of ten characters, as the writer may store it, comes back whole.
    EXPECT_STREQ(got[3].id, "ABCDEFGHIJ");
    // The 300 characters of remarks are cut so that they fill the field up to its last byte, which
    // is left for the terminator.
    EXPECT_EQ(strnlen(got[3].comment, sizeof got[3].comment), sizeof got[3].comment - 1);
    EXPECT_STREQ(got[4].id, "KLONG");
    EXPECT_STREQ(got[5].id, "KJKL");
    // p12 is 0.12 inch or 3.048 mm. Reading it right shows that the long line before left nothing
    // behind.
    EXPECT_NEAR(got[5].prec1, 3.048f, 0.01f);
}

// Random damage to a file of many records: every read stays within the record's fields and
// the file is read to its end or its first blank line.
TEST(SfcVykFile, MutatedFiles) {
    TempDir t;
    RandomRecord gen(7);
    Date fileDate(2026, 12, 25, 18, 0, 0);
    std::vector<SfcData> records;
    for (int k = 0; k < 50; ++k)
        records.push_back(gen.next(fileDate));
    std::string text;
    roundTrip(t, records, &text);
    std::mt19937 rng(11);
    // n must not be 0: n - 1 would wrap round to the largest size_t.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::string path = t.file("m.vyk");
    for (int round = 0; round < 300; ++round) {
        // Each round damages a fresh copy, so the hits don't add up from round to round.
        std::string damaged = text;
        for (int m = 0; m < 20; ++m) {
            // Erasing takes at most 20 x 9 = 180 characters, far fewer than 50 records have, so
            // the size given to pick stays above 0.
            size_t at = pick(damaged.size());
            switch (pick(3)) {
            case 0:
                // Any byte value can turn up, including a zero or a newline in the middle of a
                // record.
                damaged[at] = static_cast<char>(pick(256));
                break;
            case 1:
                damaged.erase(at, pick(10));
                break;
            default:
                // Inserts up to 39 copies of a character that mostly has a meaning in the format.
                // The literal has 27 characters, so index 27 picks its closing zero byte and
                // inserts a run of those.
                damaged.insert(at, std::string(pick(40), "-9,:.@#$ LPpQrqRXxNnSCGsthe"[pick(28)]));
                break;
            }
        }
        t.write("m.vyk", damaged);
        SfcVykFile f(path.c_str());
        SfcData o;
        int n = 0;
        // The limit ends the loop if reads never come to an end; the check on n after it then
        // fails.
        while (f.read(o) && n <= 1000) {
            ++n;
            // strnlen returns the full size when it finds no terminator, so a smaller result
            // proves that the text ends within its field.
            ASSERT_LT(strnlen(o.id, sizeof o.id), sizeof o.id);
            ASSERT_LT(strnlen(o.weather, sizeof o.weather), sizeof o.weather);
            ASSERT_LT(strnlen(o.comment, sizeof o.comment), sizeof o.comment);
            ASSERT_GE(o.numCloud, 0);
            ASSERT_LE(o.numCloud, SfcData::MAX_CLOUD);
        }
        // Only the overwriting case can bring in a newline, one for each of the 20 hits, so 50
        // records become 70 at most.
        EXPECT_LE(n, 70); // a damaged byte may split a line in two
    }
}

} // namespace
