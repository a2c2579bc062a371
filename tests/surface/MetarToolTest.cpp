/*
 * Tests MetarTool::decode, which turns the text of a METAR report into an SfcData record. Short
 * made-up reports go through report() and decoded() and are checked by tables, one for single
 * numeric fields and one for the weather, cloud and comment texts. A stored hour of real reports,
 * loaded by sampleReports(), is checked for plausible results and, by way of fieldWords(), field
 * by field against a stored decoding. The last tests cut and mutate reports and ask only that
 * texts end within their buffers and the cloud count stays in range.
 */
#include "surface/MetarTool.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/SfcData.h"
#include "surface/SfcWmoData.h"
#include "surface/SfcWmoFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

using VYK::Date;
using VYK::MetarTool;
using VYK::SfcData;
using VYK::SfcWmoData;

namespace {

constexpr float MISS = static_cast<float>(VYK::Const::MISS);

// A report of a bulletin headed 25 December 2026 18 UTC.
SfcWmoData report(char const* text, int region = SfcWmoData::USA) {
    // The text has only day, hour and minute, so year and month come from the date set here:
    // 251753Z becomes 25 December 2026, 17:53.
    SfcWmoData r;
    VYK::StrLib::copy(r.data, sizeof r.data, text);
    r.format = SfcWmoData::METAR;
    r.region = region;
    r.date = Date(2026, 12, 25, 18, 0, 0);
    r.day = 25;
    r.hour = 18;
    r.minute = 0;
    return r;
}

SfcData decoded(char const* text, int region = SfcWmoData::USA) {
    SfcData obs;
    MetarTool::decode(report(text, region), obs);
    return obs;
}

// Restores the message mask a test changes.
struct MessageLevel {
    // Member initialisers run before the constructor body, so this holds the mask as it was before
    // setMessageLevel.
    uint32_t saved = VYK::Vyk::message_mask;
    explicit MessageLevel(char const* levels) { VYK::Vyk::setMessageLevel(levels); }
    ~MessageLevel() { VYK::Vyk::message_mask = saved; }
};

TEST(MetarTool, ReportOfTheCode) {
    // Temperature and dew point stand twice: 22/12 in the body and T02220122 in the remarks, whose
    // tenths replace the whole degrees. SLP132 lacks the leading 10 and the decimal point, giving
    // 1013.2.
    SfcData o =
        decoded("METAR KABC 251753Z 18010KT 10SM FEW050 SCT250 22/12 A2992 RMK AO2 SLP132 T02220122=");
    EXPECT_STREQ(o.id, "KABC");
    EXPECT_STREQ(o.stationType, "ME");
    EXPECT_EQ(o.reportType, 1);
    EXPECT_EQ(o.date.year, 2026);
    EXPECT_EQ(o.date.month, 12);
    EXPECT_EQ(o.date.day, 25);
    EXPECT_EQ(o.date.hour, 17);
    EXPECT_EQ(o.date.minute, 53);
    EXPECT_FLOAT_EQ(o.windDir, 180);
    EXPECT_FLOAT_EQ(o.windSpeed, 10);
    EXPECT_EQ(o.windGust, MISS);
    EXPECT_FLOAT_EQ(o.vis, 10);
    ASSERT_EQ(o.numCloud, 2);
    EXPECT_EQ(o.clouds[0].cover, 'F');
    EXPECT_FLOAT_EQ(o.clouds[0].height, 5000);
    EXPECT_EQ(o.clouds[1].cover, 'S');
    EXPECT_FLOAT_EQ(o.clouds[1].height, 25000);
    EXPECT_FLOAT_EQ(o.temp, 22.2f);
    EXPECT_FLOAT_EQ(o.dewp, 12.2f);
    EXPECT_FLOAT_EQ(o.alt, 29.92f);
    EXPECT_FLOAT_EQ(o.slp, 1013.2f);
    // Groups that were understood leave the remarks; a word that remains keeps a blank after it.
    EXPECT_STREQ(o.comment, "AO2 ");
    EXPECT_EQ(o.flag, 3);
    EXPECT_STREQ(o.weather, "");
}

// One numeric check: field is a pointer to the SfcData member to look at, so a row can name any
// float field. Rows that leave out region get USA.
struct FieldCase {
    char const* text;
    float SfcData::*field;
    float expected;
    int region = SfcWmoData::USA;
};

// Winds are stored in knots and visibility in miles. A bare 18010 counts as km/h, so 10 becomes
// 5.3996, and 5 m/s becomes 9.72. 275105KT has three speed digits and gives 105. 1 1/2SM and
// 11/2SM both mean 1.5, and 3/0SM, with nothing to divide by, gives 3. Four digits are metres:
// 0800 is 0.497 miles.
TEST(MetarTool, GroupValues) {
    // Precipitation comes in hundredths of an inch and is stored in millimetres: 60034 is 0.34
    // inch, or 8.636. Its period depends on the hour: at 17:53 it fills prec6, at 20:53 prec3. In
    // 401001015 each half has a sign digit and tenths, 0100 for 10.0 and 1015 for -1.5. The digit
    // after the 5 gives the direction of the tendency, so 53009 is 0.9 and 58009 is -0.9. The CYYZ
    // rows keep region USA, so the region is not what drops their 60034.
    std::vector<FieldCase> const cases = {
        // Wind: km/h without a unit word, knots, m/s, variable, calm, gusts.
        {"KABC 251753Z 18010 10SM 22/12", &SfcData::windSpeed, 5.3996f},
        {"KABC 251753Z 18010 10SM 22/12", &SfcData::windDir, 180},
        {"KABC 251753Z VRB03KT 10SM", &SfcData::windDir, 0},
        {"KABC 251753Z VRB03KT 10SM", &SfcData::windSpeed, 3},
        {"KABC 251753Z VRB03G15KT 10SM", &SfcData::windGust, 15},
        {"KABC 251753Z 27005MPS 9999", &SfcData::windSpeed, 9.72f},
        {"KABC 251753Z 27015G25KT 10SM", &SfcData::windGust, 25},
        {"KABC 251753Z 275105KT 10SM", &SfcData::windSpeed, 105},
        {"KABC 251753Z 27015G25KMH 10SM", &SfcData::windGust, 13.499f},
        {"KABC 251753Z 00000KT 10SM", &SfcData::windDir, 0},
        {"KABC 251753Z 270//KT 10SM", &SfcData::windSpeed, MISS},
        {"KABC 251753Z ///12KT 10SM", &SfcData::windSpeed, 12},
        {"KABC 251753Z ///12KT 10SM", &SfcData::windDir, MISS},
        {"KABC 251753Z /////KT 10SM", &SfcData::windSpeed, MISS},
        {"KABC 251753Z 27015KT 240V300 10SM", &SfcData::vis, 10},
        // Visibility in miles, fractions, metres and kilometres.
        {"KABC 251753Z 18010KT 1 1/2SM 22/12", &SfcData::vis, 1.5f},
        {"KABC 251753Z 18010KT 11/2SM 22/12", &SfcData::vis, 1.5f},
        {"KABC 251753Z 18010KT M1/4SM 22/12", &SfcData::vis, 0.25f},
        {"KABC 251753Z 18010KT 3/0SM 22/12", &SfcData::vis, 3},
        {"KABC 251753Z 18010KT P6SM 22/12", &SfcData::vis, 6},
        {"KABC 251753Z 18010KT 2NM 22/12", &SfcData::vis, 2.3016f},
        {"KABC 251753Z 18010KT 10KM 22/12", &SfcData::vis, 6.2137f},
        // "9999" and CAVOK are ten kilometres or more: 10 km is kept, not a missing value.
        {"KABC 251753Z 18010KT 9999 22/12", &SfcData::vis, 6.2137f},
        {"BGJN 251750Z 11009KT 9999NDV FEW055 M12/M19 Q0974", &SfcData::vis, 6.2137f},
        {"KABC 251753Z 18010KT 9999 4000NE 22/12", &SfcData::vis, 6.2137f},
        {"KABC 251753Z 18010KT 0800 22/12", &SfcData::vis, 0.497088f},
        {"KABC 251753Z 18010KT 2400NDV 22/12", &SfcData::vis, 1.49126f},
        {"KABC 251753Z 18010KT 2000 1200SW 22/12", &SfcData::temp, 22},
        {"KABC 251753Z 18010KT CAVOK 22/12", &SfcData::vis, 6.2137f},
        // CAVOK after a variable wind direction.
        {"LFPG 251750Z 03004KT 340V090 CAVOK 22/12 Q1013", &SfcData::vis, 6.2137f},
        {"LFPG 251750Z 03004KT 340V090 CAVOK 22/12 Q1013", &SfcData::temp, 22},
        {"LFPG 251750Z 03004KT 340V090 CAVOK 22/12 Q1013", &SfcData::windDir, 30},
        {"KABC 251753Z 18010KT 22/12", &SfcData::vis, MISS},
        {"KABC 251753Z 18010KT 22/12", &SfcData::temp, 22},
        // Temperature and dew point.
        {"KABC 251753Z 18010KT 10SM M05/M10", &SfcData::temp, -5},
        {"KABC 251753Z 18010KT 10SM M05/M10", &SfcData::dewp, -10},
        {"KABC 251753Z 18010KT 10SM 05/XX", &SfcData::temp, 5},
        {"KABC 251753Z 18010KT 10SM 05/XX", &SfcData::dewp, MISS},
        {"KABC 251753Z 18010KT 10SM CLR M41/ A3034", &SfcData::temp, -41},
        {"KABC 251753Z 18010KT 10SM CLR M41/ A3034", &SfcData::alt, 30.34f},
        {"KABC 251753Z 18010KT 10SM CLR M00/M01", &SfcData::temp, 0},
        // A dew point of three figures is garbled: missing, not the temperature.
        {"KABC 251753Z 18010KT 10SM CLR 15/122 A2992", &SfcData::temp, 15},
        {"KABC 251753Z 18010KT 10SM CLR 15/122 A2992", &SfcData::dewp, MISS},
        {"KABC 251753Z 18010KT 10SM CLR 15/122 A2992", &SfcData::alt, 29.92f},
        // A temperature found further on, after a group that is not understood.
        {"KABC 251753Z 18010KT 10SM ?? 12/08 A2992", &SfcData::dewp, 8},
        // Altimeter.
        // Hectopascals with the exact factor (1 inHg = 33.8639 hPa).
        {"KABC 251753Z 18010KT 10SM 22/12 Q1013", &SfcData::alt, 29.9139f},
        {"KABC 251753Z 18010KT 10SM 22/12 1013", &SfcData::alt, 29.9139f},
        {"EGLL 251750Z 22015KT 9999 FEW012 12/10 Q1020", &SfcData::alt, 30.1206f},
        {"KABC 251753Z 18010KT 10SM 22/12 2992", &SfcData::alt, 29.92f},
        {"KABC 251753Z 18010KT 10SM 22/12 2992INS", &SfcData::alt, 29.92f},
        // Sea-level pressure.
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK SLP982", &SfcData::slp, 998.2f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK SLP132", &SfcData::slp, 1013.2f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK SLPNO", &SfcData::slp, MISS},
        // Additive groups of US reports.
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK AO2 T10221089 ", &SfcData::temp, -2.2f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK AO2 T10221089 ", &SfcData::dewp, -8.9f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK P0012 ", &SfcData::prec1, 3.048f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 60034 ", &SfcData::prec6, 8.636f},
        {"KABC 252053Z 18010KT 10SM 22/12 A2992 RMK 60034 ", &SfcData::prec3, 8.636f},
        {"KABC 252053Z 18010KT 10SM 22/12 A2992 RMK 60034 ", &SfcData::prec6, MISS},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 70100 ", &SfcData::prec24, 25.4f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 10011 21033 ", &SfcData::maxTemp6, 1.1f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 10011 21033 ", &SfcData::minTemp6, -3.3f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 401001015 ", &SfcData::maxTemp, 10},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 401001015 ", &SfcData::minTemp, -1.5f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 53009 ", &SfcData::ptend, 0.9f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 58009 ", &SfcData::ptend, -0.9f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 4/005 ", &SfcData::snowCover, 12.7f},
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK 98120 ", &SfcData::solar, 120},
        // Reports from elsewhere carry no additive groups; Canada keeps the T group.
        {"KABC 251753Z 18010KT 10SM 22/12 A2992 RMK AO2 T02220122 ", &SfcData::temp, 22, SfcWmoData::OTHER},
        {"CYYZ 251753Z 18010KT 15SM 22/12 A2992 RMK T02220122 ", &SfcData::temp, 22.2f},
        {"CYYZ 251753Z 18010KT 15SM 22/12 A2992 RMK 60034 ", &SfcData::prec6, MISS},
    };
    for (FieldCase const& c : cases) {
        SCOPED_TRACE(c.text);
        float got = decoded(c.text, c.region).*c.field;
        // The tolerance grows with the expected value, so missing is matched exactly. For 10 it is
        // 0.01 + 0.0001; the fixed part serves an expected 0.
        if (c.expected == MISS)
            EXPECT_EQ(got, MISS);
        else
            EXPECT_NEAR(got, c.expected, 1e-3f * std::fabs(c.expected) + 1e-4f);
    }
}

struct TextCase {
    char const* text;
    char const* weather;
    char const* clouds; // cover letter and height in hundreds of feet per layer
    char const* comment;
    int region = SfcWmoData::USA;
};

// Writes the layers as one line for comparison: F at 5000 feet becomes F50. A layer with missing
// height shows its letter alone. That is why (TCU) BKN030 gives two blanks before B30: the first
// is the cover of a layer of its own, the second the separator.
std::string cloudText(SfcData const& o) {
    std::string s;
    for (int k = 0; k < o.numCloud; ++k) {
        char buf[32];
        if (o.clouds[k].height == MISS)
            std::snprintf(buf, sizeof buf, "%s%c", k ? " " : "", o.clouds[k].cover);
        else
            std::snprintf(buf, sizeof buf, "%s%c%.0f", k ? " " : "", o.clouds[k].cover,
                          o.clouds[k].height / 100);
        s += buf;
    }
    return s;
}

// Weather groups from the body are joined by underscores behind an exclamation mark; 10RA and the
// words after WEA: are stored without the mark. SKC, NSC, NCD and CAVOK each give one layer C with
// no height. 8ST030 is read as cover 8 at 3000 feet, so its text is 830. Runway groups such as
// R24/P6000FT go to the comment, even from the middle of the body.
TEST(MetarTool, WeatherCloudsAndRemarks) {
    std::vector<TextCase> const cases = {
        {"KABC 251753Z 18010KT 3SM -RA BR OVC008 05/04", "!-RA_BR", "O8", ""},
        {"KABC 251753Z 18010KT 1/2SM +TSRA VCSH BLSN FG BKN016CB 05/04", "!+TSRA_VCSH_BLSN_FG", "B16", ""},
        {"KABC 251753Z 18010KT 3SM // BKN008 05/04", "", "B8", ""},
        {"KABC 251753Z 18010KT 1SM 10RA BKN008 05/04", "10RA", "B8", ""},
        // The weather step ends at the words that say there is no cloud.
        {"EDDR 251750Z 04003KT 0500 FZFG NSC M00/M00 Q1032", "!FZFG", "C", ""},
        {"LSGG 251750Z VRB03KT 9999 NCD M00/M01 Q1032", "", "C", ""},
        {"LSZH 251750Z VRB01KT CAVOK M01/M02 Q1032", "", "C", ""},
        {"LFPG 251750Z 03004KT 340V090 CAVOK 22/12 Q1013", "", "C", ""},
        {"LFPG 251750Z 03004KT 340V090 CAVOK //// 22/12 Q1013", "", "C", ""},
        {"KABC 251753Z 18010KT 10SM SKC 05/04", "", "C", ""},
        {"KABC 251753Z 18010KT 1/4SM FG VV002 05/04", "!FG", "X2", ""},
        {"KABC 251753Z 18010KT 10SM FEW015TCU SCT050 BKN120 OVC300 05/04", "", "F15 S50 B120 O300", ""},
        {"EKYT 251750Z AUTO 25013KT 9999 FEW009/// BKN028/// 06/06 Q1020", "", "F9 B28", ""},
        {"KABC 251753Z 18010KT 10SM BKN/// 05/04", "", "B", ""},
        {"KABC 251753Z 18010KT 10SM 0VC010 05/04", "", "O10", ""},
        {"KABC 251753Z 18010KT 10SM 8ST030 05/04", "", "830", ""},
        {"KABC 251753Z 18010KT 10SM (TCU) BKN030 05/04", "", "  B30", "TCU "},
        {"KABC 251753Z 18010KT 1SM R24/P6000FT BR OVC002 05/04", "!BR", "O2", "R24/P6000FT "},
        {"KABC 251753Z 18010KT 1SM BR R24L/1200FT OVC002 05/04", "!BR", "O2", "R24L/1200FT "},
        // Remarks: understood groups leave no word, others become comment words.
        {"KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK AO2 PK WND 28045/1715 SLP132 $", "", "C",
         "AO2 PK WND 28045/1715 "},
        {"KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK AO2 TSNO PWINO", "", "C", "AO2 TSNO PWINO "},
        {"KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK WEA: -SN SLP132", "-SN", "C", ""},
        {"KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK WEA: SLP132", "", "C", ""},
        {"KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK AO2 T02220122 ", "", "C", "AO2 T02220122 ",
         SfcWmoData::OTHER},
        {"KABC 251753Z 18010KT 10SM CLR 05/04 A2992 RMK AO2", "", "C", "AO2 ", SfcWmoData::OTHER},
    };
    for (TextCase const& c : cases) {
        SCOPED_TRACE(c.text);
        SfcData o = decoded(c.text, c.region);
        EXPECT_STREQ(o.weather, c.weather);
        EXPECT_EQ(cloudText(o), c.clouds);
        EXPECT_STREQ(o.comment, c.comment);
    }
}

TEST(MetarTool, HeaderTimeAndNil) {
    // A NIL report returns 0, yet its station is filled in.
    SfcData o;
    EXPECT_EQ(MetarTool::decode(report("KABC 251753Z NIL"), o), 0);
    EXPECT_EQ(o.reportType, 0);
    EXPECT_STREQ(o.id, "KABC");
    EXPECT_EQ(MetarTool::decode(report("METAR HLLT NIL"), o), 0);

    o = decoded("SPECI KABC 251759Z 18010KT 10SM");
    EXPECT_EQ(o.reportType, 2);
    // The control character in front, COR and AUTO are all passed over.
    o = decoded("\x1e METAR COR KABC 251759Z AUTO 18010KT 10SM");
    EXPECT_EQ(o.reportType, 1);
    EXPECT_STREQ(o.id, "KABC");
    EXPECT_FLOAT_EQ(o.windSpeed, 10);

    // An hour and minute only; a time shortly before midnight in a bulletin after it.
    o = decoded("KABC 1753Z 18010KT 10SM");
    EXPECT_EQ(o.date.day, 25);
    EXPECT_EQ(o.date.hour, 17);
    EXPECT_EQ(o.date.minute, 53);
    // report() fills in 25 December 18 UTC, so date, day and hour are all moved to midnight of the
    // 26th. Day 25 in the text then has to mean five minutes earlier.
    SfcWmoData r = report("KABC 252355Z 18010KT 10SM");
    r.date = Date(2026, 12, 26, 0, 0, 0);
    r.day = 26;
    r.hour = 0;
    MetarTool::decode(r, o);
    EXPECT_EQ(o.date.day, 25);
    EXPECT_EQ(o.date.hour, 23);
    EXPECT_EQ(o.date.minute, 55);

    // A bare report text has no date to start from; the terminator is no remark.
    EXPECT_EQ(MetarTool::decode("METAR KABC 251753Z 18010KT 10SM 22/12 A2992 RMK SLP132=", o), 1);
    EXPECT_EQ(o.reportType, 1);
    // Day and hour stand in the text itself; year and month are not checked, as nothing gives them
    // here.
    EXPECT_EQ(o.date.day, 25);
    EXPECT_EQ(o.date.hour, 17);
    EXPECT_FLOAT_EQ(o.slp, 1013.2f);
    EXPECT_STREQ(o.comment, "");
}

// The fields a decoder fills stay within their buffers and ranges whatever the report.
void expectSound(SfcData const& o) {
    // strnlen returns the full size when it finds no terminator, so a smaller result proves there
    // is one without reading past the field.
    EXPECT_LT(strnlen(o.id, sizeof o.id), sizeof o.id);
    EXPECT_LT(strnlen(o.weather, sizeof o.weather), sizeof o.weather);
    EXPECT_LT(strnlen(o.comment, sizeof o.comment), sizeof o.comment);
    EXPECT_LT(strnlen(o.stationType, sizeof o.stationType), sizeof o.stationType);
    EXPECT_GE(o.numCloud, 0);
    EXPECT_LE(o.numCloud, SfcData::MAX_CLOUD);
}

std::vector<SfcWmoData> sampleReports() {
    std::string path = std::string(VYK_TEST_DATA_DIR) + "/surface/metar_2020010600.txt";
    VYK::SfcWmoFile f(path.c_str());
    // METAR times carry no year or month, so the file is given the date of its hour before the
    // first read.
    f.setDate(Date(2020, 1, 6, 0, 0, 0));
    std::vector<SfcWmoData> out;
    SfcWmoData r;
    while (f.read(r))
        out.push_back(r);
    return out;
}

// Every well-formed report of a real feed is understood group by group: its temperature
// group stands where it belongs, so that no body group is left over. The few garbled ones
// are known by station.
TEST(MetarTool, RealReports) {
    std::set<std::string> const garbled = {
        "KVCV", "KVNC", // no temperature group
        "KQEL",         // "/ //" in place of the visibility
        "KQFW",         // "OVC0100"
        "EKVD",         // "/////////"
    };
    std::set<std::string> const windless = {"KMAW", "KN60"};
    std::vector<SfcWmoData> reports = sampleReports();
    // The exact count shows a report lost or split by the file reader before any decoding is
    // judged.
    ASSERT_EQ(reports.size(), 711u);
    Date reference(2020, 1, 6, 0, 0, 0);
    int nil = 0;
    for (SfcWmoData const& r : reports) {
        SCOPED_TRACE(r.data);
        SfcData o;
        std::string debug;
        int result;
        {
            // The search for "Unaccounted data" means something only if debug messages are on
            // while decoding. The end of the block restores the mask before the checks run.
            MessageLevel level("+debug2");
            testing::internal::CaptureStdout();
            result = MetarTool::decode(r, o);
            debug = testing::internal::GetCapturedStdout();
        }
        expectSound(o);
        EXPECT_STREQ(o.id, r.id);
        // A result of 0 is counted and checked no further; the total of 4 at the end keeps other
        // failures from hiding here.
        if (result == 0) {
            ++nil;
            continue;
        }
        EXPECT_EQ(o.reportType, 1);
        ASSERT_TRUE(o.date.isSet());
        // A report may lie up to one hour on either side of midnight, so one of 23:53 has to be
        // dated the 5th.
        EXPECT_LE(std::llabs(static_cast<long long>(o.date.getSeconds() - reference.getSeconds())), 3600);
        if (!windless.count(r.id)) {
            EXPECT_NE(o.windSpeed, MISS);
        }
        if (garbled.count(r.id))
            continue;
        EXPECT_EQ(debug.find("Unaccounted data"), std::string::npos) << debug;
        EXPECT_NE(o.temp, MISS);
    }
    EXPECT_EQ(nil, 4);
}

// Every field of a decoded observation that differs from a cleared one, as "name=value" words
// (floats to the last bit), so that a change of any value of any report shows in a diff.
std::string fieldWords(SfcData const& o, int result) {
    // A fresh record is the yardstick: a field that still has its initial value is left out,
    // except for the date.
    SfcData const none;
    std::string out = std::to_string(result);
    char buf[160];
    // Takes a printf format and its values, so one lambda serves texts, numbers and the date. The
    // three below call it only when the value changed.
    auto word = [&](char const* name, char const* format, auto... values) {
        std::snprintf(buf, sizeof buf, format, values...);
        out += ' ';
        out += name;
        out += '=';
        out += buf;
    };
    auto text = [&](char const* name, char const* v, char const* was) {
        if (std::strcmp(v, was) != 0)
            word(name, "\"%s\"", v);
    };
    // memcmp tells 0 from -0 and takes NaNs with the same bits as equal, which != would not. Nine
    // significant digits are enough to give back any float exactly.
    auto real = [&](char const* name, float v, float was) {
        if (std::memcmp(&v, &was, sizeof v) != 0)
            word(name, "%.9g", v);
    };
    auto whole = [&](char const* name, long v, long was) {
        if (v != was)
            word(name, "%ld", v);
    };
    text("id", o.id, none.id);
    text("name", o.name, none.name);
    text("type", o.stationType, none.stationType);
    whole("report", o.reportType, none.reportType);
    whole("bits", o.stationBits, none.stationBits);
    whole("wmo", o.wmoNumber, none.wmoNumber);
    real("lat", o.lat, none.lat);
    real("lon", o.lon, none.lon);
    real("elev", o.elev, none.elev);
    // Written in any case, and without a blank: the underscore keeps date and time in one word.
    // The zone name is limited to 14 characters.
    word("date", "%lld:%04d-%02d-%02d_%02d:%02d:%.9g:%d:%d:\"%.14s\"", static_cast<long long>(o.date.seconds),
         o.date.year, o.date.month, o.date.day, o.date.hour, o.date.minute, o.date.second, o.date.zoneOffset,
         o.date.daylightRule, o.date.zoneName);
    whole("flag", o.flag, none.flag);
    real("temp", o.temp, none.temp);
    real("dewp", o.dewp, none.dewp);
    real("dir", o.windDir, none.windDir);
    real("speed", o.windSpeed, none.windSpeed);
    real("gust", o.windGust, none.windGust);
    real("slp", o.slp, none.slp);
    real("alt", o.alt, none.alt);
    real("vis", o.vis, none.vis);
    whole("layers", o.numCloud, none.numCloud);
    // Goes over all slots and not just the first numCloud, so that a layer left behind the count
    // shows too. The cover is printed as a number, since a zero character would end the text.
    for (int k = 0; k < SfcData::MAX_CLOUD; ++k)
        if (o.clouds[k].cover != none.clouds[k].cover ||
            std::memcmp(&o.clouds[k].height, &none.clouds[k].height, sizeof(float)) != 0)
            word(("cloud" + std::to_string(k)).c_str(), "%d:%.9g", o.clouds[k].cover, o.clouds[k].height);
    text("wx", o.weather, none.weather);
    whole("ptendType", o.ptendType, none.ptendType);
    real("ptend", o.ptend, none.ptend);
    real("prec1", o.prec1, none.prec1);
    real("prec3", o.prec3, none.prec3);
    real("prec6", o.prec6, none.prec6);
    real("prec12", o.prec12, none.prec12);
    real("prec24", o.prec24, none.prec24);
    whole("lowAmount", o.lowCloudAmount, none.lowCloudAmount);
    for (int k = 0; k < 3; ++k)
        whole(("ctype" + std::to_string(k)).c_str(), o.cloudTypes[k], none.cloudTypes[k]);
    real("max", o.maxTemp, none.maxTemp);
    real("min", o.minTemp, none.minTemp);
    real("max6", o.maxTemp6, none.maxTemp6);
    real("min6", o.minTemp6, none.minTemp6);
    real("snow", o.snowCover, none.snowCover);
    real("solar", o.solar, none.solar);
    real("sst", o.sst, none.sst);
    real("wavePeriod", o.wavePeriod, none.wavePeriod);
    real("waveHeight", o.waveHeight, none.waveHeight);
    text("comment", o.comment, none.comment);
    return out;
}

// Every field of every report of the real hour is what it was when the decoding was last
// checked by hand (the fixture's lines are the reports' in order): a faster scanner or table
// must not change a single value. A mismatch writes the new words beside the build's test
// output for a diff.
TEST(MetarTool, EveryFieldOfTheRealHour) {
    std::string const name = std::string(VYK_TEST_DATA_DIR) + "/surface/metar_2020010600_decoded.txt";
    std::ifstream in(name);
    ASSERT_TRUE(in) << name;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    std::vector<SfcWmoData> reports = sampleReports();
    // An EXPECT lets the loop run on when the counts differ; reports beyond the stored lines then
    // count as different.
    EXPECT_EQ(expected.size(), reports.size());
    std::string written;
    int differ = 0;
    for (size_t k = 0; k < reports.size(); ++k) {
        SfcData o;
        int result = MetarTool::decode(reports[k], o);
        std::string got = fieldWords(o, result);
        // Every line is collected, not only those that differ, so the written file lines up with
        // the stored one.
        written += got + "\n";
        // ++differ runs only after a mismatch was found, so it counts the differing reports; the
        // first five are printed.
        if ((k >= expected.size() || got != expected[k]) && ++differ <= 5)
            ADD_FAILURE() << reports[k].data << "\n  expected: " << (k < expected.size() ? expected[k] : "")
                          << "\n  decoded:  " << got;
    }
    EXPECT_EQ(differ, 0);
    if (differ)
        std::ofstream(std::string(VYK_BUILD_DIR) + "/metar_2020010600_decoded.txt") << written;
}

// A report cut anywhere decodes as far as it goes.
TEST(MetarTool, TruncatedReports) {
    std::vector<std::string> texts = {
        "METAR KABC 251753Z 18010G25KT 1 1/2SM R24/P6000FT -RA BR FEW050 SCT250 M22/M12 A2992 RMK AO2 "
        "PK WND 28045/1715 SLP132 P0012 60034 70100 T12221122 10011 21033 401001015 53009 8/578 "};
    std::vector<SfcWmoData> reports = sampleReports();
    // Each text is decoded once for every length from 0 to its full size, so only every seventh
    // sample report is taken.
    for (size_t k = 0; k < reports.size(); k += 7)
        texts.push_back(reports[k].data);
    for (std::string const& text : texts)
        for (size_t n = 0; n <= text.size(); ++n) {
            std::string cut = text.substr(0, n);
            SfcData o;
            MetarTool::decode(cut.c_str(), o);
            expectSound(o);
        }
}

// Mutations of real reports for a fixed time (VYK_FUZZ_SECONDS, 2 by default) and a bounded
// number of rounds: the decoder must never crash, hang or leave a field unterminated. Under
// the sanitizer build every read beyond a buffer is caught.
TEST(MetarTool, MutatedReports) {
    std::vector<SfcWmoData> reports = sampleReports();
    std::vector<std::string> corpus;
    for (SfcWmoData const& r : reports)
        corpus.push_back(r.data);
    // Fragments of groups and markers, which are likelier than random bytes to bring the decoder
    // into its group handling.
    char const* const pieces[] = {"/",   "//",   "///", "M",           "P",    "V",     "SM",  "KT",  "G",
                                  "RMK", " ",    "  ",  "=",           "9999", "CAVOK", "NSC", "VRB", "SLP",
                                  "T",   "WEA:", "8/",  "OBS TAKEN +", "\x1e", "-",     "+",   "0",   "99",
                                  "XX",  "(",    ")",   "R",           "Q",    "A"};
    double seconds = 2;
    // atof gives 0 for a text that is no number. The time has to suffice for more than 1000
    // rounds, which the last check demands.
    if (char const* env = std::getenv("VYK_FUZZ_SECONDS"))
        seconds = std::atof(env);
    // With a fixed seed the rounds come in the same order in each run with the same standard
    // library; the clock decides only how many are run.
    std::mt19937 rng(20200106);
    // Returns 0 to n - 1. n must be at least 1, since n - 1 would otherwise wrap round to the
    // largest size_t.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto start = std::chrono::steady_clock::now();
    long rounds = 0;
    for (; rounds < 2000000; ++rounds) {
        // The clock is read once in 256 rounds, starting with round 0, which keeps its cost out of
        // the others.
        if ((rounds & 255) == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
            break;
        std::string text = corpus[pick(corpus.size())];
        // Makes one to four changes, stopping early when the text has become empty, as case 0
        // needs a character to overwrite.
        for (int m = 1 + static_cast<int>(pick(4)); m > 0 && !text.empty(); --m) {
            // The position may equal the size, which insert, erase and resize accept; only
            // overwriting has to step back to the last character.
            size_t at = pick(text.size() + 1);
            switch (pick(6)) {
            case 0:
                // The byte may also be 0, which ends the report early once it is passed on through
                // c_str().
                text[std::min(at, text.size() - 1)] = static_cast<char>(pick(256));
                break;
            case 1:
                text.insert(at, pieces[pick(sizeof pieces / sizeof pieces[0])]);
                break;
            case 2:
                text.erase(at, pick(8));
                break;
            case 3: {
                std::string const& other = corpus[pick(corpus.size())];
                size_t from = pick(other.size());
                // Up to 19 characters of a report from the corpus, so that groups turn up where
                // they do not belong.
                text.insert(at, other.substr(from, pick(20)));
                break;
            }
            case 4:
                text.resize(at);
                break;
            default:
                // Up to eleven copies of one digit make numbers longer than the groups normally
                // hold.
                text.insert(at, std::string(pick(12), "0123456789"[pick(10)]));
                break;
            }
        }
        SfcData o;
        // The region is drawn too, from 0 to 4, so that damaged texts meet different region rules.
        MetarTool::decode(report(text.c_str(), static_cast<int>(pick(5))), o);
        // The first unsound record ends the test and prints its text, which can then be turned
        // into a case of its own.
        if (strnlen(o.comment, sizeof o.comment) >= sizeof o.comment ||
            strnlen(o.weather, sizeof o.weather) >= sizeof o.weather || o.numCloud < 0 ||
            o.numCloud > SfcData::MAX_CLOUD)
            FAIL() << "unsound record from: " << text;
    }
    EXPECT_GT(rounds, 1000);
}

} // namespace
