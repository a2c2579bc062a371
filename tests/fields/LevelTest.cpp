/*
 * Pins down how a vertical level, held as two pairs of type and value, is read from text and
 * packed codes and written back as text, label and codes. Most tests are tables whose rows are
 * compared through show, which prints both pairs, so a second bound left over from earlier shows
 * up at once. The order of the two bounds depends on the way a layer was made, and the round trips
 * rely on it. The last tests cover the bounds as vertical coordinates, the predicates and the
 * printed forms.
 */
#include "fields/Level.h"
#include "core/Const.h"
#include "core/String.h"
#include "fields/VCoord.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::Level;
using VYK::String;
using VYK::VCoord;

namespace {

constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

// A missing second pair prints as --9999/-9999: the first dash separates the pairs and the second
// is the minus sign.
std::string show(Level const& l) {
    char buf[96];
    snprintf(buf, sizeof buf, "%d/%g-%d/%g", l.type1, l.value1, l.type2, l.value2);
    return buf;
}

std::string text(Level const& l) {
    // Starting from a filled string proves that the call replaces the old text, also where the new
    // one is empty.
    String out("stale");
    l.toString(out);
    return out.get();
}

std::string label(Level const& l) {
    String out("stale");
    l.toLabel(out);
    return out.get();
}

} // namespace

TEST(Level, Texts) {
    // Forms with a leading letter sort their bounds: p500-850 and p850-500 both give 850 first,
    // while h1000-500 gives 500 first. Plain layers keep the order written, so 500-850mb starts
    // with 500. A unit at the end holds for both numbers: 1000-2000ft becomes 304.8 and 609.6
    // metres. Unknown text still gives result 1, as pressure with a missing value; 0 is left for
    // empty text and the words for no level.
    struct Case {
        char const* text;
        int result;
        char const* level;
    } cases[] = {
        {"500", 1, "100/500--9999/-9999"},
        {"850mb", 1, "100/850--9999/-9999"},
        {"850MB", 1, "100/850--9999/-9999"},
        {"10m", 1, "102/10--9999/-9999"},
        {"2m_ag", 1, "103/2--9999/-9999"},
        {"300K", 1, "107/300--9999/-9999"},
        {"0.5sig", 1, "104/0.5--9999/-9999"},
        {"1000ft", 1, "102/304.8--9999/-9999"},
        {"10ft_ag", 1, "103/3.048--9999/-9999"},
        {"30mb_ag", 1, "108/30--9999/-9999"},
        {"5hyb", 1, "105/5--9999/-9999"},
        {"2pv", 1, "109/2--9999/-9999"},
        {"0.5eta", 1, "111/0.5--9999/-9999"},
        {"10cm_bg", 1, "106/10--9999/-9999"},
        {"500xyz", 1, "100/500--9999/-9999"},
        {"p850-500", 1, "100/850-100/500"},
        {"p500-850", 1, "100/850-100/500"},
        {"h1000-500", 1, "102/500-102/1000"},
        {"a10-2", 1, "103/2-103/10"},
        {"k300-310", 1, "107/310-107/300"},
        {"s0.9-0.5", 1, "104/0.5-104/0.9"},
        {"s0.5", 1, "104/0.5--9999/-9999"},
        {"p500", 1, "100/500--9999/-9999"},
        {"sfc", 1, "1/0--9999/-9999"},
        {"SEA", 1, "1/0--9999/-9999"},
        {"sl", 1, "101/0--9999/-9999"},
        {"trop", 1, "7/0--9999/-9999"},
        {"Trop", 1, "7/0--9999/-9999"},
        {"wholel", 1, "200/0--9999/-9999"},
        {"hcld_top", 1, "233/0--9999/-9999"},
        {"snd", 1, "0/0--9999/-9999"},
        {"sfc[2]", 1, "1/2--9999/-9999"},
        {"500-850mb", 1, "100/500-100/850"},
        {"850-500", 1, "100/850-100/500"},
        {"sfc-500mb", 1, "1/0-100/500"},
        {"0-3000m_ag", 1, "103/0-103/3000"},
        {"1000-2000ft", 1, "102/304.8-102/609.6"},
        {"-", 1, "199/0--9999/-9999"},
        {"Level", 0, "-9999/-9999--9999/-9999"},
        {"NONE", 0, "-9999/-9999--9999/-9999"},
        {"miss", 0, "-9999/-9999--9999/-9999"},
        {"", 0, "-9999/-9999--9999/-9999"},
        {"garbage", 1, "100/-9999--9999/-9999"},
        {"nan", 1, "100/-9999--9999/-9999"},
    };
    for (auto const& c : cases) {
        Level l;
        EXPECT_EQ(l.set(c.text), c.result) << c.text;
        EXPECT_EQ(show(l), c.level) << c.text;
    }
    Level l(100, 500.0f);
    // A null text gives 0 and also clears the level, so the earlier 500 mb does not live on after
    // a failed decode.
    EXPECT_EQ(l.decode(static_cast<char const*>(nullptr)), 0);
    EXPECT_EQ(l.type1, M);
}

TEST(Level, LongAndGarbledTextsStayInBounds) {
    // These texts are far longer than a level needs, or hold numbers beyond the range of a float
    // such as 1e999. Only the result of set is compared; the writers are called to show that they
    // cope with whatever was stored.
    std::string longLayer = std::string(200, '9') + "-" + std::string(200, 'x');
    std::string longUnit = "500" + std::string(300, 'm');
    for (std::string const& t : {longLayer, longUnit, std::string("p-"), std::string("sfc["),
                                 std::string("--"), std::string("1e999mb"), std::string("p1e999-5")}) {
        Level l;
        EXPECT_EQ(l.set(t.c_str()), 1) << t;
        String out;
        l.toString(out);
        l.toLabel(out);
        l.toLevelCode();
    }
}

TEST(Level, PartDecoderResults) {
    // The result tells the forms apart: 3 for a named level, 2 for a number with its own unit, 1
    // for a bare number. The last matters in layers such as 1000-2000ft, where the first number
    // takes the unit of the second. Text that is no number also gives 2, with pressure and a
    // missing value.
    struct Case {
        char const* text;
        int result;
        int type;
        float value;
    } cases[] = {{"snd", 3, 0, 0},       {"sfc[3]", 3, 1, 3},   {"frz", 3, 4, 0},    {"500", 1, 100, 500},
                 {"500mb", 2, 100, 500}, {"300k", 2, 107, 300}, {"junk", 2, 100, FM}};
    for (auto const& c : cases) {
        Level::Lev lev;
        EXPECT_EQ(Level::decodeLev(c.text, lev), c.result) << c.text;
        EXPECT_EQ(lev.type, c.type) << c.text;
        EXPECT_FLOAT_EQ(lev.value, c.value) << c.text;
    }
}

TEST(Level, TextsWrittenBack) {
    // Some pressures stand for named levels: 2000 is written as sfc, 2003 as sfc[3] with the 3
    // kept as index, and 1950 as trop. A height of 99500 m becomes trop only as the second bound
    // of a layer; alone it stays 99500m. Types without a text form, such as 111 and 150, give an
    // empty string, so callers cannot tell them from an unset level by the text.
    struct Case {
        Level level;
        char const* text;
    } cases[] = {
        {Level(100, 2000.0f), "sfc"},
        {Level(100, 1900.0f), "sfc"},
        {Level(100, 2003.0f), "sfc[3]"},
        {Level(100, 1950.0f), "trop"},
        {Level(100, 500.0f), "500mb"},
        {Level(1, 0.0f), "sfc"},
        {Level(1, 2.0f), "sfc[2]"},
        {Level(1, 2003.0f), "sfc[3]"},
        {Level(100, 850.0f, 100, 500.0f), "850-500mb"},
        {Level(104, 0.9f, 104, 0.5f), "0.900-0.50sig"},
        {Level(109, 1.0f, 109, 2.0f), "1.00-2.00*10^-6 Km2/kgs"},
        {Level(1, 0.0f, 100, 500.0f), "sfc-500mb"},
        {Level(1, 0.0f, 102, 99500.0f), "sfc-trop"},
        {Level(102, 99500.0f), "99500m"},
        {Level(102, 10.0f), "10m"},
        {Level(103, 2.0f), "2m_ag"},
        {Level(104, 0.5f), "0.50sig"},
        {Level(105, 5.0f), "5hyb"},
        {Level(106, 10.0f), "10cm_bg"},
        {Level(107, 300.0f), "300K"},
        {Level(108, 30.0f), "30mb_ag"},
        {Level(109, 2.0f), "2.00*10^-6 Km2/kgs"},
        {Level(7, 0.0f), "trop"},
        {Level(245, 0.0f), "wbzero"},
        {Level(200, 0.0f), "wholel"},
        {Level(0, 0.0f), ""},
        {Level(199, 0.0f), ""},
        {Level(150, 3.0f), ""},
        {Level(111, 0.5f), ""},
        {Level(), ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(text(c.level), c.text) << show(c.level);
}

TEST(Level, TextRoundTrips) {
    for (char const* t :
         {"500",       "850mb",   "10m",      "2m_ag",     "300K",      "0.5sig",    "p850-500",
          "h1000-500", "a10-2",   "k310-300", "sfc",       "sl",        "trop",      "frz",
          "cb_top",    "wbzero",  "sclw_top", "wholel",    "500-850mb", "sfc-500mb", "sfc[2]",
          "5hyb",      "10cm_bg", "30mb_ag",  "0-3000m_ag"}) {
        Level first(t);
        // What must survive is the level and not the spelling: 500 is written as 500mb, and
        // h1000-500 as 500-1000m. The second reading works because plain layers keep the order in
        // which they are written.
        Level again(text(first).c_str());
        EXPECT_EQ(show(again), show(first)) << t << " -> " << text(first);
    }
    // Forms that are not read back as they were: pressures that stand for the surface and the
    // tropopause, feet (written in whole metres) and the levels written without a text.
    struct Case {
        char const* text;
        char const* written;
        char const* reread;
    } exceptions[] = {
        {"2000mb", "sfc", "1/0--9999/-9999"},         {"1950mb", "trop", "7/0--9999/-9999"},
        {"1000ft", "305m", "102/305--9999/-9999"},    {"0.556sig", "0.56sig", "104/0.56--9999/-9999"},
        {"2pv", "2.00*10^-6 Km2/kgs", "100/2-100/6"}, {"0.5eta", "", "-9999/-9999--9999/-9999"},
    };
    for (auto const& c : exceptions) {
        Level first(c.text);
        EXPECT_EQ(text(first), c.written) << c.text;
        EXPECT_EQ(show(Level(text(first).c_str())), c.reread) << c.text;
    }
}

TEST(Level, Labels) {
    // Labels differ from texts in more than wording: sigma has three decimals here and two there,
    // 99500 m alone is trop here, and an unknown type gets a label with its number where the text
    // is empty.
    struct Case {
        Level level;
        char const* label;
    } cases[] = {
        {Level("500"), "500 mb"},
        {Level("2m_ag"), "2 m AG"},
        {Level("10m"), "10 m"},
        {Level("0.5sig"), "0.500 sigma"},
        {Level("p850-500"), "850-500 mb"},
        {Level("sfc"), "Surface"},
        {Level("sfc[2]"), "Surface[2]"},
        {Level(100, 2000.0f), "Sfc"},
        {Level(100, 1950.0f), "Trop"},
        {Level(100, 2003.0f), "Sfc[3]"},
        {Level("sfc-500mb"), "Surface-500 mb"},
        {Level("trop"), "Tropopause"},
        {Level(102, 99500.0f), "trop"},
        {Level("wbzero"), "Wet bulb zero lvl"},
        {Level("sl"), "Sea level"},
        {Level("pbl"), "Plan bndry lyr"},
        {Level("300K"), "300 K"},
        {Level("30mb_ag"), "30 mb AG"},
        {Level("10cm_bg"), "10 cm BG"},
        {Level("5hyb"), "5 hyb"},
        {Level("wholel"), "Wholel"},
        {Level(150, 1.0f), "Unknown lvl: 150"},
        {Level(), ""},
        {Level("-"), ""},
        {Level("snd"), ""},
    };
    for (auto const& c : cases)
        EXPECT_EQ(label(c.level), c.label) << show(c.level);
}

TEST(Level, FourValueSetOrdersTheBounds) {
    // The bound nearer the ground comes first: the larger value for pressure and sigma, the
    // smaller for height and potential temperature, and the surface before a height. A missing
    // second type drops its value too, so 850 is lost in that row, while a missing second value
    // leaves the type in place.
    struct Case {
        Level level;
        char const* out;
    } cases[] = {
        {Level(100, 500.0f, 100, 850.0f), "100/850-100/500"},
        {Level(104, 0.5f, 104, 0.9f), "104/0.9-104/0.5"},
        {Level(102, 1000.0f, 102, 500.0f), "102/500-102/1000"},
        {Level(107, 310.0f, 107, 300.0f), "107/300-107/310"},
        {Level(102, 1000.0f, 1, 0.0f), "1/0-102/1000"},
        {Level(100, 500.0f, M, 850.0f), "100/500--9999/-9999"},
        {Level(100, 500.0f, 100, FM), "100/500-100/-9999"},
        {Level(100, 500.0f, 850.0f), "100/850-100/500"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(show(c.level), c.out);
    Level l;
    // The three-value set stores 500 before 850, whereas the three-value constructor in the table
    // puts 850 first. Code that uses one in place of the other swaps the lower and upper bound.
    l.set(100, 850.0f, 500.0f);
    EXPECT_EQ(show(l), "100/500-100/850");
    l.set(102, 10.0f, FM);
    EXPECT_EQ(show(l), "102/10-102/-9999");
}

TEST(Level, PackedCodes) {
    // A layer packs its second bound in the thousands and its first below, in coarse units so that
    // both fit. 850-500 mb is counted in tens: 50 * 1000 + 85 = 50085. Heights are counted in
    // hundreds of metres and sigma in hundredths, while a single sigma has ten-thousandths: 0.995
    // gives 9950. Values too large for an int and NaN give the missing code, since converting them
    // to int is undefined in C++.
    struct Case {
        Level level;
        int typeCode;
        int levelCode;
    } cases[] = {
        {Level(100, 500.0f), 100, 500},
        {Level("p850-500"), 101, 50 * 1000 + 85},
        {Level(101, 0.0f), 102, 0},
        {Level(102, 1500.0f), 103, 1500},
        {Level("h1000-500"), 104, 10 * 1000 + 5},
        {Level(103, 2.0f), 105, 2},
        {Level("a3000-1000"), 106, 30 * 1000 + 10},
        {Level(104, 0.9f), 107, 9000},
        {Level(104, 0.995f), 107, 9950},
        {Level("s0.5-0.9"), 108, 90 * 1000 + 50},
        {Level(105, 10.0f), 109, 10},
        {Level(105, 1.0f, 105, 2.0f), 109, 2 * 1000 + 1},
        {Level(106, 10.0f), 111, 10},
        {Level(107, 300.0f), 113, 300},
        {Level(108, 30.0f, 108, 0.0f), 116, 30 * 1000},
        {Level(109, -2.0f), 130, -2},
        {Level(111, 0.9f), 119, 9000},
        {Level(111, 0.5f, 111, 0.9f), 120, 90 * 1000 + 50},
        {Level(5, 0.0f), 5, 0},
        {Level(7, 0.0f), 7, 0},
        {Level(245, 0.0f), 245, 0},
        {Level(1, 0.0f, 100, 500.0f), 1, 0},
        {Level(150, 1.0f), 150, M},
        {Level(M, FM, 100, 500.0f), M, 0},
        {Level(), M, M},
        {Level(100, 1e30f), 100, M},
        {Level(100, 1e30f, 100, 1e30f), 101, M},
        {Level(100, std::nanf("")), 100, M},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(c.level.toTypeCode(), c.typeCode) << show(c.level);
        EXPECT_EQ(c.level.toLevelCode(), c.levelCode) << show(c.level);
    }
    EXPECT_EQ(Level::toTypeCode(100), 100);
    // Giving a second type asks for the code of the layer, 101, instead of that of the single
    // level, 100.
    EXPECT_EQ(Level::toTypeCode(100, 100), 101);
    EXPECT_EQ(Level::toTypeCode(111), 119);
}

TEST(Level, FromPackedCodes) {
    // Unpacking divides by 1000: 50085 gives 50 and 85, hence 500 and 850 mb. For pressure the
    // thousands group becomes the first bound; for height, sigma and potential temperature the
    // remainder does, so 310300 becomes 300 to 310. A type without a scale of its own, such as
    // 117, keeps the code as its value.
    struct Case {
        int typeCode;
        int levelCode;
        char const* level;
    } cases[] = {
        {100, 500, "100/500--9999/-9999"},
        {101, 50 * 1000 + 85, "100/500-100/850"},
        {102, 0, "101/0--9999/-9999"},
        {104, 10 * 1000 + 5, "102/500-102/1000"},
        {107, 9950, "104/0.995--9999/-9999"},
        {108, 90 * 1000 + 50, "104/0.5-104/0.9"},
        {110, 2 * 1000 + 1, "105/1-105/2"},
        {114, 310 * 1000 + 300, "107/300-107/310"},
        {119, 9000, "111/0.9--9999/-9999"},
        {120, 90 * 1000 + 50, "111/0.5-111/0.9"},
        {130, 2, "109/2--9999/-9999"},
        {7, 0, "7/0--9999/-9999"},
        {1, 2, "1/2--9999/-9999"},
        {117, 9000, "117/9000--9999/-9999"},
        {M, M, "-9999/-9999--9999/-9999"},
    };
    for (auto const& c : cases) {
        // Starting from a complete layer shows that decode clears the second bound when the code
        // describes a single level.
        Level l(100, 1.0f, 100, 2.0f);
        EXPECT_EQ(l.decode(c.typeCode, c.levelCode), 1);
        EXPECT_EQ(show(l), c.level) << c.typeCode << " " << c.levelCode;
    }
}

TEST(Level, CodeRoundTrips) {
    // These levels all fit the steps of their packed form, for example hundredths for sigma layers
    // and hundreds of metres for height layers. A layer such as 0.555 to 0.9 sigma would come back
    // rounded.
    for (Level l : {Level(100, 500.0f), Level(102, 1500.0f), Level(103, 2.0f),  Level(104, 0.9f),
                    Level(104, 0.995f), Level(105, 10.0f),   Level(106, 10.0f), Level(107, 300.0f),
                    Level(108, 30.0f),  Level(109, 2.0f),    Level(109, -2.0f), Level(111, 0.9f),
                    Level(111, 0.25f),  Level("h1000-500"),  Level("s0.5-0.9"), Level(111, 0.5f, 111, 0.9f),
                    Level("0-30mb_ag"), Level(7, 0.0f),      Level(1, 0.0f),    Level(101, 0.0f)}) {
        Level back;
        back.decode(l.toTypeCode(), l.toLevelCode());
        EXPECT_EQ(show(back), show(l));
    }
    // Pressure layers come back with the smaller value first; a layer of two types keeps only
    // its first bound.
    Level pressure("p850-500"), back;
    // 850-500 packs to 50085, and the thousands group, 500, is unpacked as the first bound. One
    // trip through the codes therefore reverses a pressure layer.
    back.decode(pressure.toTypeCode(), pressure.toLevelCode());
    EXPECT_EQ(show(back), "100/500-100/850");
    Level mixed("sfc-500mb");
    // The codes have room for one type only, so the surface is kept and the 500 mb bound is lost.
    back.decode(mixed.toTypeCode(), mixed.toLevelCode());
    EXPECT_EQ(show(back), "1/0--9999/-9999");
}

TEST(Level, BoundsAsCoordinates) {
    // The lower bound is the first stored pair and not the smaller number: k300-310 is stored with
    // 310 first and gives 310 as lower. A single level has no upper bound, and a height above
    // ground has no matching coordinate, so those calls return 0.
    struct Case {
        char const* text;
        int lowerOk, lowerKind;
        float lowerValue;
        int upperOk, upperKind;
        float upperValue;
    } cases[] = {
        {"500", 1, VCoord::PRESSURE, 500, 0, VCoord::PRESSURE, FM},
        {"h1000-500", 1, VCoord::HEIGHT, 500, 1, VCoord::HEIGHT, 1000},
        {"k300-310", 1, VCoord::THETA, 310, 1, VCoord::THETA, 300},
        {"sfc-500mb", 1, VCoord::SURFACE, 0, 1, VCoord::PRESSURE, 500},
        {"2m_ag", 0, VCoord::PRESSURE, FM, 0, VCoord::PRESSURE, FM},
        {"trop", 1, VCoord::TROPOPAUSE, 0, 0, VCoord::PRESSURE, FM},
        {"frz", 1, VCoord::FREEZING, 0, 0, VCoord::PRESSURE, FM},
        {"lcl", 1, VCoord::LCL, 0, 0, VCoord::PRESSURE, FM},
        {"mwnd", 1, VCoord::MAX_WIND, 0, 0, VCoord::PRESSURE, FM},
    };
    for (auto const& c : cases) {
        Level l(c.text);
        // Both outputs start with values that no row expects. A call that fails must therefore
        // reset its output to pressure and missing, and not just leave it alone.
        VCoord lower(1, 1.0f), upper(1, 1.0f);
        EXPECT_EQ(l.getLower(lower), c.lowerOk) << c.text;
        EXPECT_EQ(lower.kind, c.lowerKind) << c.text;
        EXPECT_FLOAT_EQ(lower.value, c.lowerValue) << c.text;
        EXPECT_EQ(l.getUpper(upper), c.upperOk) << c.text;
        EXPECT_EQ(upper.kind, c.upperKind) << c.text;
        EXPECT_FLOAT_EQ(upper.value, c.upperValue) << c.text;
    }
}

TEST(Level, Predicates) {
    // The pressure group is wider than type 100: the surface and pressure above ground belong to
    // it as well. The tropopause is in none of the groups, so code that branches on these
    // predicates needs a case for levels that answer false to all of them.
    struct Case {
        char const* text;
        bool layer, pres, hght, pot;
    } cases[] = {{"500", false, true, false, false},  {"p850-500", true, true, false, false},
                 {"sfc", false, true, false, false},  {"30mb_ag", false, true, false, false},
                 {"10m", false, false, true, false},  {"2m_ag", false, false, true, false},
                 {"300K", false, false, false, true}, {"trop", false, false, false, false}};
    for (auto const& c : cases) {
        Level l(c.text);
        EXPECT_EQ(l.isLayer(), c.layer) << c.text;
        EXPECT_EQ(l.isPres(), c.pres) << c.text;
        EXPECT_EQ(l.isHght(), c.hght) << c.text;
        EXPECT_EQ(l.isPot(), c.pot) << c.text;
    }
}

TEST(Level, Print) {
    testing::internal::CaptureStdout();
    Level("p850-500").print();
    Level().print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "100 850.000000-100 500.000000\n"
                                                      "-9999 -9999.000000--9999 -9999.000000\n");
}

TEST(VCoord, ResetEqualityAndPrint) {
    VCoord v;
    EXPECT_EQ(v.kind, VCoord::PRESSURE);
    EXPECT_EQ(v.value, FM);
    EXPECT_TRUE(VCoord::equal(VCoord(5, 500.0f), VCoord(5, 500.0f)));
    EXPECT_FALSE(VCoord::equal(VCoord(5, 500.0f), VCoord(6, 500.0f)));
    // Kind and value must both agree, and the values are compared without a tolerance wide enough
    // to cover 1.
    EXPECT_FALSE(VCoord::equal(VCoord(5, 500.0f), VCoord(5, 501.0f)));
    // GetCapturedStdout also ends the capture. Google Test allows one capture at a time, so every
    // start needs its matching call before the next.
    testing::internal::CaptureStdout();
    VCoord(VCoord::SURFACE, 0.0f).print();
    VCoord(VCoord::TROPOPAUSE, 0.0f).print();
    VCoord(VCoord::PRESSURE, 500.0f).print();
    VCoord(VCoord::HEIGHT, 1500.0f).print();
    VCoord(VCoord::THETA, 300.0f).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "VCoord: sfc\nVCoord: trop\nVCoord: 500.00 mb\nVCoord: 1500.00 m\nVCoord: 300.00 K\n");
}
