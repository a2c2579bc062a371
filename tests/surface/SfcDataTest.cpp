/*
 * Checks SfcData, the in-memory surface report, without touching a file. Most tests start from
 * kjfk, a full report, or from an empty object, change a few fields and look at what one operation
 * makes of them. compare and update share one set of group bits, such as 0x4 for temperatures and
 * 0x40 for clouds, so a change to a bit affects both tests. The text output is captured from
 * stdout and matched character by character, and a last test feeds huge and non-finite values
 * through the same operations.
 */
#include "surface/SfcData.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using VYK::CloudLayer;
using VYK::Date;
using VYK::SfcData;
using VYK::String;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// The count of layers is never set here: the setters raise numCloud to the highest index used plus
// one. A layer whose height is MISS still counts, because its cover has been set.
SfcData withLayers(std::vector<CloudLayer> const& layers) {
    SfcData s;
    for (size_t k = 0; k < layers.size(); ++k) {
        s.setCldCover(static_cast<int>(k), layers[k].cover);
        s.setCldHeight(static_cast<int>(k), layers[k].height);
    }
    return s;
}

// A full report as a METAR decoder fills it.
SfcData kjfk() {
    SfcData s;
    VYK::StrLib::copy(s.id, sizeof s.id, "KJFK");
    VYK::StrLib::copy(s.name, sizeof s.name, "New York JFK");
    VYK::StrLib::copy(s.stationType, sizeof s.stationType, "ME");
    s.reportType = 1;
    s.wmoNumber = 74486;
    s.lat = 40.64f;
    s.lon = -73.76f;
    s.elev = 4;
    s.date.set(2024, 6, 11, 12, 51, 0);
    s.temp = 22.2f;
    s.dewp = 11.7f;
    s.windDir = 310;
    s.windSpeed = 12;
    s.windGust = 20;
    s.alt = 30.12f;
    s.slp = 1019.9f;
    s.vis = 10;
    s.setCldCover(0, 'B');
    s.setCldHeight(0, 2500);
    s.setCldCover(1, 'O');
    s.setCldHeight(1, 8000);
    VYK::StrLib::copy(s.weather, sizeof s.weather, "!-RA_BR");
    // maxTemp stays missing in this report, so the 25 in the lister's MAX column has to come from
    // this six hour value.
    s.maxTemp6 = 25;
    s.minTemp = 15;
    s.prec6 = 3;
    s.snowCover = 0;
    s.setComment("AO2 SLP199");
    return s;
}

// Takes a plain function pointer, which a lambda converts to only when it captures nothing; the
// callers therefore build their reports inside the lambda.
std::string captured(void (*run)()) {
    testing::internal::CaptureStdout();
    run();
    return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(SfcData, InitLeavesEveryValueAbsent) {
    SfcData s = kjfk();
    s.init();
    EXPECT_STREQ(s.id, "");
    EXPECT_EQ(s.wmoNumber, VYK::Const::MISS);
    EXPECT_FALSE(s.date.isSet());
    EXPECT_EQ(s.numCloud, 0);
    for (int k = 0; k < SfcData::MAX_CLOUD; ++k) {
        EXPECT_EQ(s.getCldCover(k), ' ') << k;
        EXPECT_EQ(s.getCldHeight(k), MISS) << k;
    }
    EXPECT_EQ(s.lowCloudAmount, ' ');
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(s.getCldType(k), ' ');
    EXPECT_EQ(s.ptendType, VYK::Const::MISS);
    EXPECT_EQ(s.getSeconds(), VYK::Const::MISS);
    EXPECT_EQ(s.getTime(), VYK::Const::MISS);
    EXPECT_EQ(s.getHour(), VYK::Const::MISS);
}

TEST(SfcData, LayersAndTheirSummaries) {
    // height is the expected ceiling and cover the expected summary of the whole sky. With F at
    // 1000, S at 2000, B at 3000 and O at 4000, the first two do not make a ceiling, so the height
    // is 3000, while the cover is the greatest one, O. An X layer makes a ceiling too: X at 500
    // below B at 1000 gives 500.
    struct Case {
        std::vector<CloudLayer> layers;
        float height;
        char cover;
    } const cases[] = {
        {{}, MISS, ' '},
        {{{'C', MISS}}, MISS, 'C'},
        {{{'F', 1000}, {'S', 2000}, {'B', 3000}, {'O', 4000}}, 3000, 'O'},
        {{{'B', 1000}, {'O', 2000}}, 1000, 'O'},
        {{{'F', 1000}, {'3', 2000}}, 2000, 'S'},
        {{{'S', 1000}, {'C', MISS}}, MISS, 'C'},
        {{{'X', 500}, {'B', 1000}}, 500, 'B'},
        {{{'5', 800}, {'1', 3000}}, 800, 'F'},
        {{{'7', 800}, {'9', 1500}}, 1500, 'X'},
        {{{'S', 1000}, {'b', 3000}}, MISS, 'C'},
    };
    for (auto const& c : cases) {
        SfcData s = withLayers(c.layers);
        std::string where = "layers: " + std::to_string(c.layers.size()) +
                            (c.layers.empty() ? "" : std::string(" first ") + c.layers[0].cover);
        EXPECT_EQ(s.numCloud, static_cast<int>(c.layers.size())) << where;
        EXPECT_FLOAT_EQ(s.getCldHeight(), c.height) << where;
        EXPECT_EQ(s.getCldCover(), c.cover) << where;
    }

    SfcData s;
    // Setting index 2 on an empty report makes the count 3 although layers 0 and 1 hold nothing,
    // and filling layer 0 later must not lower it. Index 5 is one past the last layer; there
    // setCldHeight returns 0 but setCldCover returns the missing value.
    EXPECT_EQ(s.setCldHeight(2, 1200), 1);
    EXPECT_EQ(s.numCloud, 3);
    EXPECT_EQ(s.setCldCover(0, 'F'), 1);
    EXPECT_EQ(s.numCloud, 3);
    EXPECT_EQ(s.setCldHeight(5, 1), 0);
    EXPECT_EQ(s.setCldHeight(-1, 1), 0);
    EXPECT_EQ(s.setCldCover(5, 'B'), VYK::Const::MISS);
    EXPECT_EQ(s.numCloud, 3);
    EXPECT_EQ(s.getCldHeight(5), MISS);
    // 0xF1 is the low byte of -9999 (0xD8F1 in 16 bits), so a bad index can be told from the blank
    // that an absent layer gives.
    EXPECT_EQ(s.getCldCover(-1), static_cast<char>(0xF1));
    EXPECT_EQ(s.setCldType(2, '7'), 1);
    EXPECT_EQ(s.getCldType(2), '7');
    EXPECT_EQ(s.setCldType(3, '7'), 0);
    EXPECT_EQ(s.getCldType(3), ' ');
}

TEST(SfcData, ReportTimeAndNearestHour) {
    // The time is hour * 100 + minute. The nearest hour moves on at minute 50, not 30: 12:49 stays
    // 12 and 12:50 becomes 13. Past 23 it wraps, so 23:55 gives 0, and the date is not part of the
    // result.
    struct Case {
        int hour, minute;
        int time, nearest;
    } const cases[] = {{12, 49, 1249, 12}, {12, 50, 1250, 13}, {23, 55, 2355, 0}, {0, 0, 0, 0}};
    for (auto const& c : cases) {
        SfcData s;
        s.date.set(2024, 6, 11, c.hour, c.minute, 0);
        EXPECT_EQ(s.getTime(), c.time) << c.hour << ":" << c.minute;
        EXPECT_EQ(s.getHour(), c.nearest) << c.hour << ":" << c.minute;
    }
    SfcData s = kjfk();
    Date d;
    s.getDate(d);
    EXPECT_EQ(d.getSeconds(), s.getSeconds());
    // Seconds since 1970 in UTC: 19885 days * 86400 + 46260 for 12:51 = 1718110260.
    EXPECT_EQ(s.getSeconds(), 1718110260);
}

TEST(SfcData, WeatherInWordsFromEveryStoredForm) {
    // The field can hold three notations. A leading ! marks METAR groups joined by underscores, of
    // which the first is put into words, so BR is left out; two digits are a weather code; the
    // rest are letter abbreviations with the intensity sign at the end.
    struct Case {
        char const* weather;
        char const* words;
    } const cases[] = {
        {"!-SHRA_BR", "light rain showers"},
        {"61", "light rain"},
        {"RW-", "light rain showers"},
        {"TRW+", "heavy thunderstorms"},
        {"", ""},
    };
    for (auto const& c : cases) {
        SfcData s;
        VYK::StrLib::copy(s.weather, sizeof s.weather, c.weather);
        String words;
        s.weatherText(words);
        EXPECT_STREQ(words.get(), c.words) << c.weather;
    }
}

TEST(SfcData, Remarks) {
    SfcData s;
    s.addComment("AO2 SLP199", 3);
    EXPECT_STREQ(s.getComment(), "AO2 SLP199 ");
    s.setComment("");
    // The second argument limits the number of words. A word longer than 20 characters is split:
    // these 25 letters come out as 20 and 5. Runs of blanks shrink to one, and a blank follows
    // each piece.
    s.addComment("  ABCDEFGHIJKLMNOPQRSTUVWXY  Z ", 5);
    EXPECT_STREQ(s.getComment(), "ABCDEFGHIJKLMNOPQRST UVWXY Z ");
    s.setComment("");
    s.addComment("A B C D", 2);
    EXPECT_STREQ(s.getComment(), "A B ");
    s.addComment("X Y", 0);
    s.addComment(nullptr, 3);
    EXPECT_STREQ(s.getComment(), "A B ");

    // The remarks never outgrow their 99 characters.
    std::string longText(150, 'R');
    s.setComment(longText.c_str());
    EXPECT_EQ(std::string(s.getComment()), std::string(99, 'R'));
    s.setComment("");
    // Forty words would need 200 characters. Nineteen of them with their blanks make 95, and the
    // four letters of the twentieth fill the field to 99.
    for (int k = 0; k < 40; ++k)
        s.addComment("WORD");
    EXPECT_EQ(std::strlen(s.getComment()), 99u);

    s.setFlag(1);
    s.orFlag(2);
    EXPECT_EQ(s.getFlag(), 3);
}

TEST(SfcData, ValidateClearsImplausibleValues) {
    // Each row sets one field of an empty report through a member pointer, so no other value can
    // influence the result. The limits themselves are valid: a pressure of 900 stays and 899.9
    // goes. NaN needs its own row because every ordering comparison with it is false, so a check
    // that looks for values below or above the limits would let it through.
    struct Case {
        char const* what;
        float SfcData::*field;
        float value;
        float kept;
    } const cases[] = {
        {"slp low", &SfcData::slp, 899.9f, MISS},
        {"slp edge", &SfcData::slp, 900, 900},
        {"alt high", &SfcData::alt, 33.01f, MISS},
        {"alt edge", &SfcData::alt, 33, 33},
        {"wind dir", &SfcData::windDir, 361, MISS},
        {"gust", &SfcData::windGust, 150, 150},
        {"speed", &SfcData::windSpeed, -1, MISS},
        {"vis", &SfcData::vis, 150.5f, MISS},
        {"ptend", &SfcData::ptend, -10, -10},
        {"prec3", &SfcData::prec3, 301, MISS},
        {"prec6", &SfcData::prec6, 400, 400},
        {"prec24", &SfcData::prec24, 500.5f, MISS},
        {"max temp", &SfcData::maxTemp, 151, MISS},
        {"snow", &SfcData::snowCover, 120, 120},
        {"wave period", &SfcData::wavePeriod, 11, MISS},
        {"wave height", &SfcData::waveHeight, 20, 20},
        {"prec1 is left", &SfcData::prec1, 9000, 9000},
        {"elev is left", &SfcData::elev, -500, -500},
        {"NaN", &SfcData::temp, NAN, MISS},
    };
    for (auto const& c : cases) {
        SfcData s;
        s.*c.field = c.value;
        s.validate();
        EXPECT_FLOAT_EQ(s.*c.field, c.kept) << c.what;
    }

    SfcData s;
    // A dew point cannot be judged without a temperature, so it is cleared. Once both are there, a
    // dew point above the temperature is lowered to it: 22 with a temperature of 20 becomes 20.
    s.dewp = 10;
    s.validate();
    EXPECT_EQ(s.dewp, MISS);
    EXPECT_EQ(s.temp, MISS);
    s.temp = 20;
    s.dewp = 22;
    // Bases up to the 999 hundreds of feet a coded height can give are kept.
    s.setCldHeight(0, 99901);
    s.setCldHeight(1, 40000);
    s.setCldHeight(2, 99900);
    s.setCldCover(1, '?');
    s.ptendType = 10;
    s.validate();
    EXPECT_EQ(s.dewp, 20);
    EXPECT_EQ(s.getCldHeight(0), MISS);
    EXPECT_EQ(s.getCldHeight(1), 40000);
    EXPECT_EQ(s.getCldHeight(2), 99900);
    EXPECT_EQ(s.getCldCover(1), '?');
    EXPECT_EQ(s.ptendType, VYK::Const::MISS);
    s.ptendType = -1;
    s.validate();
    EXPECT_EQ(s.ptendType, VYK::Const::MISS);
}

TEST(SfcData, CompareNamesTheDifferingGroups) {
    SfcData const a = kjfk();
    SfcData b = a;
    EXPECT_EQ(SfcData::compare(a, b), 0);
    VYK::StrLib::copy(b.comment, sizeof b.comment, "AO2");
    EXPECT_EQ(SfcData::compare(a, b), 0x8000);

    // Every row changes a fresh copy of the same report, so the returned bits belong to that
    // change alone. Related fields share a bit, and bits of several groups add up: temperature 0x4
    // and pressure 0x8 give 0xC. The unused layer row writes to clouds[4] directly, leaving
    // numCloud at 2, and shows that compare looks beyond the layers in use.
    struct Case {
        char const* what;
        void (*change)(SfcData&);
        int bits;
    } const cases[] = {
        {"type", [](SfcData& s) { s.reportType = 2; }, 0x1},
        {"time", [](SfcData& s) { s.date.set(2024, 6, 11, 12, 52, 0); }, 0x2},
        {"dew point", [](SfcData& s) { s.dewp = 11.8f; }, 0x4},
        {"altimeter", [](SfcData& s) { s.alt = 30.13f; }, 0x8},
        {"gust", [](SfcData& s) { s.windGust = MISS; }, 0x10},
        {"weather", [](SfcData& s) { s.weather[0] = 0; }, 0x20},
        {"unused layer", [](SfcData& s) { s.clouds[4].height = 100; }, 0x40},
        {"visibility", [](SfcData& s) { s.vis = 9; }, 0x80},
        {"tendency type", [](SfcData& s) { s.ptendType = 3; }, 0x100},
        {"1 hr precip", [](SfcData& s) { s.prec1 = 0.5f; }, 0x200},
        {"6 hr min", [](SfcData& s) { s.minTemp6 = 14; }, 0x400},
        {"snow", [](SfcData& s) { s.snowCover = 2; }, 0x800},
        {"sun", [](SfcData& s) { s.solar = 30; }, 0x1000},
        {"waves", [](SfcData& s) { s.waveHeight = 1; }, 0x2000},
        {"cloud type", [](SfcData& s) { s.setCldType(1, '4'); }, 0x4000},
        {"two groups",
         [](SfcData& s) {
             s.temp = 1;
             s.slp = 1000;
         },
         0xC},
        {"station only",
         [](SfcData& s) {
             s.lat = 0;
             s.flag = 9;
             s.lowCloudAmount = '3';
         },
         0},
    };
    for (auto const& c : cases) {
        SfcData changed = a;
        c.change(changed);
        EXPECT_EQ(SfcData::compare(a, changed), c.bits) << c.what;
    }

    // The message mask is global to the process. It is saved and put back so that later tests do
    // not print debug messages into output they compare.
    uint32_t const saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel("print,+debug3");
    b = a;
    b.reportType = 3;
    b.temp = 0;
    b.clouds[0].cover = 'S';
    testing::internal::CaptureStdout();
    int bits = SfcData::compare(a, b);
    std::string messages = testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
    // 0x45 is type 0x1 + temperature 0x4 + clouds 0x40.
    EXPECT_EQ(bits, 0x45);
    EXPECT_EQ(messages, "Different types: 1 3\nDifferent temperatures\nDifferent cloud covers\n");

    testing::internal::CaptureStdout();
    SfcData::printDiff(0x8045);
    SfcData::printDiff(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "8045 type temp cld com \n0 \n");
}

TEST(SfcData, UpdateMergesTheSelectedGroups) {
    SfcData stored = kjfk();
    stored.prec3 = 1;
    stored.prec12 = 4;
    stored.prec24 = 8;
    stored.prec1 = 0.5f;

    // Mask 0x200 selects precipitation, so the new temperature and type are ignored. Since the
    // newer report has a 6 hour amount, its missing amounts are taken along and clear prec3,
    // prec12 and prec24. prec1 is outside this rule: the stored 0.5 stays although the newer
    // report has 9.
    SfcData newer;
    newer.prec6 = 6;
    newer.prec1 = 9;
    newer.temp = 25;
    newer.reportType = 2;
    EXPECT_EQ(stored.update(newer, 0x200), 1);
    EXPECT_EQ(stored.prec3, MISS);
    EXPECT_EQ(stored.prec6, 6);
    EXPECT_EQ(stored.prec12, MISS);
    EXPECT_EQ(stored.prec24, MISS);
    EXPECT_EQ(stored.prec1, 0.5f);
    EXPECT_FLOAT_EQ(stored.temp, 22.2f);
    EXPECT_EQ(stored.reportType, 1);

    // Without additional groups a missing amount leaves the stored one.
    stored.prec3 = 1;
    SfcData plain;
    stored.update(plain, 0x200);
    EXPECT_EQ(stored.prec3, 1);
    // A cloud type is enough to count as an additional group, so from here on the missing amounts
    // of plain replace the stored ones.
    plain.setCldType(0, '5');
    stored.update(plain, 0x200);
    EXPECT_EQ(stored.prec3, MISS);

    // Layers: the newer report's layers are copied and numCloud follows its highest one.
    SfcData layered = withLayers({{'F', 1000}, {'S', 2000}, {'B', 3000}});
    SfcData lower = withLayers({{'O', 800}});
    layered.update(lower, 0x40);
    EXPECT_EQ(layered.numCloud, 1);
    EXPECT_EQ(layered.getCldCover(0), 'O');
    EXPECT_EQ(layered.getCldHeight(0), 800);
    EXPECT_EQ(layered.getCldCover(2), 'B');

    // Weather: a newer blank-led weather is ignored, an empty one clears.
    SfcData wx = kjfk();
    SfcData blankWx;
    VYK::StrLib::copy(blankWx.weather, sizeof blankWx.weather, " ");
    wx.update(blankWx, 0x20);
    EXPECT_STREQ(wx.weather, "!-RA_BR");
    wx.update(SfcData(), 0x20);
    EXPECT_STREQ(wx.weather, "");

    // Everything else present in the newer report, group by group; station and date stay.
    SfcData all = kjfk();
    SfcData other;
    VYK::StrLib::copy(other.id, sizeof other.id, "XXXX");
    other.date.set(2024, 1, 1, 0, 0, 0);
    other.reportType = 2;
    other.temp = 30;
    other.slp = 1000;
    other.windGust = MISS;
    other.windSpeed = 5;
    other.vis = 2;
    other.ptendType = 4;
    other.ptend = -1.5f;
    other.maxTemp = 31;
    other.snowCover = 7;
    other.solar = 60;
    other.sst = 18;
    other.setCldType(2, '8');
    other.setComment("COR");
    other.flag = 4;
    other.lowCloudAmount = '6';
    // The mask selects all sixteen groups. A missing value such as windGust still leaves the
    // stored one, and the two layers stay because the newer report has none. Its empty weather
    // does clear the stored text, and flag and lowCloudAmount belong to no group and keep their
    // defaults.
    all.update(other, 0xFFFF);
    EXPECT_STREQ(all.id, "KJFK");
    EXPECT_EQ(all.getTime(), 1251);
    EXPECT_EQ(all.reportType, 2);
    EXPECT_EQ(all.temp, 30);
    EXPECT_FLOAT_EQ(all.dewp, 11.7f);
    EXPECT_EQ(all.slp, 1000);
    EXPECT_FLOAT_EQ(all.alt, 30.12f);
    EXPECT_EQ(all.windSpeed, 5);
    EXPECT_EQ(all.windGust, 20);
    EXPECT_EQ(all.vis, 2);
    EXPECT_EQ(all.ptendType, 4);
    EXPECT_EQ(all.ptend, -1.5f);
    EXPECT_EQ(all.maxTemp, 31);
    EXPECT_EQ(all.snowCover, 7);
    EXPECT_EQ(all.solar, 60);
    EXPECT_EQ(all.sst, 18);
    EXPECT_EQ(all.getCldType(2), '8');
    EXPECT_EQ(all.getCldType(0), ' ');
    EXPECT_STREQ(all.comment, "COR");
    EXPECT_EQ(all.flag, 0);
    EXPECT_EQ(all.lowCloudAmount, ' ');
    EXPECT_STREQ(all.weather, "");
    EXPECT_EQ(all.numCloud, 2);

    // Each taken value is named at debug level 3.
    uint32_t const saved = VYK::Vyk::message_mask;
    VYK::Vyk::setMessageLevel("print,+debug3");
    SfcData target = kjfk();
    SfcData source;
    source.dewp = 5;
    source.setCldHeight(1, 900);
    testing::internal::CaptureStdout();
    // 0x44 selects temperatures and clouds. The source has one value in each, so exactly two
    // messages are expected; the layer is named by its index, which starts at 0.
    target.update(source, 0x44);
    std::string messages = testing::internal::GetCapturedStdout();
    VYK::Vyk::message_mask = saved;
    EXPECT_EQ(messages, "Update dewpoint\nUpdate cloud height: 1\n");
}

TEST(SfcData, ListerLineAndHeader) {
    String line;
    // An empty report yields the column header and 0 instead of a data line.
    EXPECT_EQ(SfcData().outString(line), 0);
    EXPECT_STREQ(line.get(),
                 "ID     TIME   T  TD  RH DIR SPD GST ALT SLP VIS CIL  COV WX  MAX MIN  PR6 PR24 SC");
    EXPECT_EQ(kjfk().outString(line), 1);
    // Several columns are shortened. The altimeter 30.12 shows the last three digits of 3012 and
    // the pressure 1019.9 those of 10199; the ceiling of 2500 feet is in hundreds. The weather
    // loses its ! and is cut to five characters, and the missing 24 hour amount leaves its column
    // blank.
    EXPECT_STREQ(line.get(),
                 "KJFK   1251  22  12  51 310  12  20 012 199  10  25  OVC -RA_B  25  15    3       0");

    SfcData sparse;
    VYK::StrLib::copy(sparse.id, sizeof sparse.id, "CYYZ_LONG");
    // 0.25 is exact in binary and lies midway between 0.2 and 0.3; rounding to one decimal goes to
    // the even digit, hence the 0.2 below.
    sparse.vis = 0.25f;
    sparse.setCldCover(0, '6');
    sparse.setCldHeight(0, MISS);
    VYK::StrLib::copy(sparse.weather, sizeof sparse.weather, "63");
    sparse.outString(line);
    // Id cut to six, then blanks for the missing time and the eight values up to VIS, and for
    // the missing ceiling after it; blanks again from MAX on.
    std::string const head = "CYYZ_L " + std::string(5 + 8 * 4, ' ') + "0.2 " + std::string(4, ' ') + "6/8 ";
    EXPECT_EQ(line.get(), head + "RA    " + std::string(20, ' '));
    VYK::StrLib::copy(sparse.weather, sizeof sparse.weather, "RW+");
    // An altimeter this large must leave its column blank: the expected head is the same as before
    // it was set.
    sparse.alt = 1e30f;
    sparse.outString(line);
    EXPECT_EQ(line.get(), head + "+SHRA " + std::string(20, ' '));

    EXPECT_EQ(captured([] {
                  SfcData().printLine();
                  kjfk().printLine();
              }),
              "ID     TIME   T  TD  RH DIR SPD GST ALT SLP VIS CIL  COV WX  MAX MIN  PR6 PR24 SC\n"
              "KJFK   1251  22  12  51 310  12  20 012 199  10  25  OVC -RA_B  25  15    3       0\n");
}

TEST(SfcData, DebugDump) {
    EXPECT_EQ(captured([] {
                  SfcData s = kjfk();
                  // Speed 0 is printed as calm, and the direction of 310 that the report still
                  // holds does not appear.
                  s.windSpeed = 0;
                  s.windGust = MISS;
                  // These two layers have a cover but no height, so blanks stand where the feet
                  // would be.
                  s.setCldCover(2, 'x');
                  s.setCldCover(3, '?');
                  s.ptend = 1.2f;
                  // 12.7 mm is exactly half an inch, which makes the conversion in the dump easy
                  // to check.
                  s.prec24 = 12.7f;
                  s.setCldType(0, '5');
                  s.setCldType(1, '-');
                  s.setCldType(2, '0');
                  s.print();
              }),
              "Data for: KJFK\n"
              " WMO number: 74486\n"
              " Name: New York JFK\n"
              " Lat:   40.64 N  Lon:  -73.76 E\n"
              " Elevation:       4 m\n"
              " Date: 2024/06/11 12:51:00.000\n"
              " Report time:        1251 Z\n"
              " Temperature:        22.2 C =  72 F\n"
              " Dewpoint:           11.7 C =  53 F\n"
              " Winds:               calm\n"
              " Altimeter setting:    30.12 in Hg\n"
              " Sea level pressure: 1019.9 mb\n"
              " Clouds:level 1:   2500 feet broken\n"
              "        level 2:   8000 feet overcast\n"
              "        "
              "                    "
              "partially obscured\n"
              // A layer of an unknown cover prints neither word nor line end.
              "        "
              "                    "
              " Visibility:           10.00 miles\n"
              " Present weather:     light rain\n"
              " Pressure tendency:     1.2 mb\n"
              " 6 hour precip:         3.0 mm = 0.12 in\n"
              " 24 hour precip:       12.7 mm = 0.50 in\n"
              " Min temperature:      15.0 C =  59 F\n"
              "  6 hr Max temp:       25.0 C =  77 F\n"
              " Snow cover:            0 cm =   0 in\n"
              " Cloud types- Low:5 Medium:- High:0\n"
              " Remarks: AO2 SLP199\n");
}

// Absurd values reach the lister from unchecked files: the line stays a line.
TEST(SfcData, ListerLineOfAbsurdValues) {
    for (float v : {1e30f, -1e30f, NAN, INFINITY, -INFINITY, 1e9f}) {
        SfcData s;
        // Without an id or any other sign of data the lister might give its header, so the report
        // is named.
        VYK::StrLib::copy(s.id, sizeof s.id, "ZZZZ");
        for (float SfcData::*f :
             {&SfcData::temp, &SfcData::dewp, &SfcData::windDir, &SfcData::windSpeed, &SfcData::windGust,
              &SfcData::alt, &SfcData::slp, &SfcData::vis, &SfcData::maxTemp, &SfcData::minTemp,
              &SfcData::prec6, &SfcData::prec24, &SfcData::snowCover})
            s.*f = v;
        // The count is far above MAX_CLOUD, so the lister, the summaries and the dump must limit
        // their walk over the layers to the array.
        s.numCloud = 99;
        for (int k = 0; k < SfcData::MAX_CLOUD; ++k)
            s.setCldHeight(k, v);
        std::memset(s.weather, '9', sizeof s.weather - 1);
        String line;
        EXPECT_EQ(s.outString(line), 1);
        char last[64];
        // The snow cover is the last column and is written in full, however wide: 1e30f takes 31
        // digits. The line must therefore end with exactly this text.
        std::snprintf(last, sizeof last, "%2.0f", v);
        std::string const text = line.get();
        EXPECT_EQ(text.substr(0, 7), "ZZZZ   ") << v;
        EXPECT_EQ(text.substr(text.size() - std::strlen(last)), last) << v;
        EXPECT_EQ(std::strchr(line.get(), '\n'), nullptr) << v;
        // The results of these calls and of the dump are dropped; they have to get through the
        // oversized count and the absurd heights and return.
        s.getCldHeight();
        s.getCldCover();
        testing::internal::CaptureStdout();
        s.print();
        testing::internal::GetCapturedStdout();
        s.validate();
        EXPECT_EQ(s.temp, MISS) << v;
        EXPECT_EQ(s.getCldHeight(0), MISS) << v;
    }
}
