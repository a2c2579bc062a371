/*
 * Checks how VarSpec splits an item text into time, level, variable, units and format, and how
 * specs are merged. The merging calls differ in who wins: update with another VarSpec lets the
 * source replace the parts it has, update with a bare time or level fills what the target lacks,
 * and set takes time and level from the other but leaves the variable alone. A field without a
 * value holds the missing marker, and these rules turn on it. The remaining tests cover bad texts,
 * plot kinds and labels.
 */
#include "fields/VarSpec.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/DateTool.h"
#include "core/String.h"
#include "core/Timezone.h"
#include "core/Vyk.h"
#include "../core/TestSupport.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::Date;
using VYK::ForeTime;
using VYK::Level;
using VYK::String;
using VYK::Timezone;
using VYK::VarSpec;
using VYK::Vyk;

namespace {

constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

class VarSpecTest : public vyktest::InstalledData {};

// Puts the five fields into one string, so a case states its whole expected time at once. A
// missing field prints as -9999.
std::string times(ForeTime const& f) {
    char buf[96];
    snprintf(buf, sizeof buf, "k%d %g..%g O%g TO%g", f.kind, f.start, f.end, f.offset, f.toOffset);
    return buf;
}

// Fills the fields directly instead of parsing a text, so a case can combine missing and set
// fields freely.
ForeTime timeOf(int kind, float start, float end, float offset, float toOffset) {
    ForeTime t;
    t.kind = kind;
    t.start = start;
    t.end = end;
    t.offset = offset;
    t.toOffset = toOffset;
    return t;
}

} // namespace

TEST_F(VarSpecTest, ItemTexts) {
    // The number of colons decides what the parts mean: one gives level:variable, two add the time
    // in front, and a third adds units at the end. An empty part stays missing, as the level in
    // "12::hght". A bare 500 is read as the same level as 500mb, and blanks around bracket entries
    // are dropped. An abbreviation the table lacks, such as mystery, is kept with a missing index.
    struct Case {
        char const* text;
        int type, plus, plotKind;
        char const* abbr;
        int ind;
        char const* units;
        char const* format;
        int levelType;
        float level;
        float fore;
    } cases[] = {
        {"500mb:temp[C,cf]", 1, 0, 3, "temp", 11, "C", "cf", 100, 500, FM},
        {"temp", 1, 0, 0, "temp", 11, "", "", M, FM, FM},
        {"12:500:+hght:m", 1, 1, 0, "hght", 7, "m", "", 100, 500, 12},
        {"12::hght", 1, 0, 0, "hght", 7, "", "", M, FM, 12},
        {"sfc:temp[F]", 1, 0, 0, "temp", 11, "F", "", 1, 0, FM},
        {"temp [ C , data , ln ]", 1, 0, 3, "temp", 11, "C", "data,ln", M, FM, FM},
        {"hght[,vect]", 1, 0, 4, "hght", 7, "", "vect", M, FM, FM},
        {"map[usa,ln=2]", 6, 0, 5, "map", 405, "", "usa,ln=2", M, FM, FM},
        {"panel[2x2]", 6, 0, 6, "panel", 406, "", "2x2", M, FM, FM},
        {"12:500:prob[>0.5]apcp[in,cf]", 1, 0, 3, "apcp", 61, "in", "cf", 100, 500, 12},
        {"prob[>0.5]apcp", 1, 0, 0, "apcp", 61, "", "", M, FM, FM},
        {"mystery[K,plot]", 1, 0, 1, "mystery", M, "K", "plot", M, FM, FM},
    };
    for (auto const& c : cases) {
        VarSpec s(c.text);
        EXPECT_EQ(s.type, c.type) << c.text;
        EXPECT_EQ(s.plus, c.plus) << c.text;
        EXPECT_EQ(s.plotKind, c.plotKind) << c.text;
        EXPECT_STREQ(s.var.abbr, c.abbr) << c.text;
        EXPECT_EQ(s.var.ind, c.ind) << c.text;
        EXPECT_STREQ(s.var.units, c.units) << c.text;
        EXPECT_STREQ(s.format, c.format) << c.text;
        EXPECT_EQ(s.level.type1, c.levelType) << c.text;
        EXPECT_FLOAT_EQ(s.level.value1, c.level) << c.text;
        EXPECT_FLOAT_EQ(s.fore.start, c.fore) << c.text;
    }
    VarSpec prob("12:500:prob[>0.5]apcp[in,cf]");
    // A limit written with > is kept in high, and the qualifier is removed before the name is
    // looked up.
    EXPECT_EQ(prob.var.type, 6);
    EXPECT_FLOAT_EQ(prob.var.high, 0.5f);
    EXPECT_STREQ(prob.var.name, "Total precipitation");
}

TEST_F(VarSpecTest, BadItems) {
    VarSpec s;
    testing::internal::CaptureStderr();
    // A missing ] is only warned about: decode returns 1 and keeps the units and format read so
    // far. Too many colons make it return 0.
    EXPECT_EQ(s.decode("temp[C,cf"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "VarSpec: missing ]\n");
    EXPECT_STREQ(s.var.units, "C");
    EXPECT_STREQ(s.format, "cf");
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.decode("1:2:3:4:temp"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "VarSpec: invalid, wrong number of colons\n");
    testing::internal::CaptureStderr();
    s.decode("prob[>0.5apcp");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "VarSpec: missing ]\n");
    // Over-long entries are cut, not refused: units to 19 characters and the format to 99.
    s.decode(("temp[" + std::string(300, 'f') + "," + std::string(300, 'g') + "]").c_str());
    EXPECT_EQ(std::string(s.var.units), std::string(19, 'f'));
    EXPECT_EQ(std::string(s.format), std::string(99, 'g'));
    // A null text counts as an empty item and succeeds, unlike VarList::decode and
    // Variable::decode, which return 0 for it.
    EXPECT_EQ(s.decode(nullptr), 1);
    EXPECT_EQ(s.type, VarSpec::PARAM);
}

TEST_F(VarSpecTest, FormatsChoosePlotKinds) {
    // With several formats the last one decides, so "ln,data" gives 2 while "data,ln" in ItemTexts
    // gives 3. An entry with a value, such as pl=cf, chooses no kind. The format text itself is
    // stored unchanged.
    struct Case {
        char const* format;
        int plotKind;
    } cases[] = {
        {"cf", 3},   {"ln,data", 2}, {"value,lcf", 3}, {"dln", 3},   {"ndln", 3}, {"gvalue", 3},
        {"strm", 4}, {"cplot", 1},   {"plot,vect", 4}, {"pl=cf", 0}, {"", 0},
    };
    for (auto const& c : cases) {
        VarSpec s("temp");
        s.setFormat(c.format);
        EXPECT_EQ(s.plotKind, c.plotKind) << c.format;
        EXPECT_STREQ(s.format, c.format);
    }
}

TEST_F(VarSpecTest, SettingTheVariable) {
    VarSpec s;
    EXPECT_EQ(s.setVar("temp", "C"), 1);
    EXPECT_EQ(s.var.ind, 11);
    EXPECT_STREQ(s.var.name, "Temperature");
    EXPECT_STREQ(s.var.units, "C");
    // A text of digits is taken as an index. Leaving out the units clears the old ones, so C does
    // not survive this call.
    EXPECT_EQ(s.setVar("11"), 1);
    EXPECT_STREQ(s.var.abbr, "temp");
    EXPECT_STREQ(s.var.units, "");
    EXPECT_EQ(s.setVar(7, "m"), 1);
    EXPECT_STREQ(s.var.abbr, "hght");
    EXPECT_STREQ(s.var.units, "m");
    // An unknown abbreviation returns 0 but is still stored, doubling as the name and keeping the
    // units given. An unknown index, as 999 below, is stored too, but leaves abbreviation and
    // units empty.
    EXPECT_EQ(s.setVar("wobble", "dB"), 0);
    EXPECT_STREQ(s.var.abbr, "wobble");
    EXPECT_STREQ(s.var.name, "wobble");
    EXPECT_EQ(s.var.ind, M);
    EXPECT_STREQ(s.var.units, "dB");
    EXPECT_EQ(s.setVar("wobble"), 0);
    EXPECT_STREQ(s.var.units, "");
    EXPECT_EQ(s.setVar(999, "m"), 0);
    EXPECT_EQ(s.var.ind, 999);
    EXPECT_STREQ(s.var.abbr, "");
    EXPECT_STREQ(s.var.units, "");
}

TEST_F(VarSpecTest, MergingTimes) {
    // For an accumulation the source's toOffset is the length: 6 hours ending at 12 give 6..12.
    // When the target has an end, that is used as a whole hour, so 24.5 with 12 hours gives
    // 12..24. An offset first moves the end back: 12 less 3 is 9, and 6 hours before that is 3.
    // With no target time there is nothing to compute, and offset and length are kept for later.
    struct Case {
        char const* what;
        ForeTime target;
        ForeTime source;
        char const* expect;
    } cases[] = {
        {"a source with a start replaces", timeOf(0, 12, FM, FM, FM), timeOf(0, 6, FM, FM, FM),
         "k0 6..-9999 O-9999 TO-9999"},
        {"accumulation ending at the target's start", timeOf(0, 12, FM, FM, FM), timeOf(4, FM, FM, FM, 6),
         "k4 6..12 O-9999 TO6"},
        {"accumulation ending at the target's end", timeOf(3, 0, 24.5f, FM, FM), timeOf(4, FM, FM, FM, 12),
         "k4 12..24 O-9999 TO12"},
        {"another kind only", timeOf(0, 12, FM, FM, FM), timeOf(6, FM, FM, FM, FM),
         "k6 12..-9999 O-9999 TO-9999"},
        {"no kind changes nothing", timeOf(0, 12, FM, FM, FM), timeOf(M, FM, FM, FM, FM),
         "k0 12..-9999 O-9999 TO-9999"},
        {"accumulation with an offset", timeOf(0, 12, FM, FM, FM), timeOf(4, FM, FM, 3, 6),
         "k4 3..9 O-9999 TO6"},
        {"accumulation offset without a time", timeOf(M, FM, FM, FM, FM), timeOf(4, FM, FM, 3, 6),
         "k4 -9999..-9999 O3 TO6"},
        {"an offset of another kind", timeOf(3, 0, 12, FM, FM), timeOf(0, FM, FM, 3, FM),
         "k3 0..-9999 O3 TO-9999"},
        {"a period length ending at the target's time", timeOf(0, 12, FM, FM, FM), timeOf(3, FM, 6, FM, FM),
         "k3 6..12 O-9999 TO-9999"},
        {"a period longer than the forecast starts at 0", timeOf(0, 3, FM, FM, FM), timeOf(6, FM, 12, FM, FM),
         "k6 0..3 O-9999 TO-9999"},
        {"a period length with an offset", timeOf(0, 24, FM, FM, FM), timeOf(4, FM, 6, 12, FM),
         "k4 6..12 O12 TO-9999"},
        {"a period length without a target start", timeOf(M, FM, FM, FM, FM), timeOf(4, FM, 6, FM, FM),
         "k4 -9999..6 O-9999 TO-9999"},
    };
    // A source with an end but no start gives a period length. A length of 6 on hour 12 gives
    // 6..12, a length of 12 on hour 3 is held at 0..3, and a length of 6 with offset 12 on hour 24
    // gives 6..12. UPD_TIME limits the merge to the time.
    for (auto const& c : cases) {
        VarSpec t, s;
        t.fore = c.target;
        s.fore = c.source;
        VarSpec::update(t, s, VarSpec::UPD_TIME);
        EXPECT_EQ(times(t.fore), c.expect) << c.what;
    }
}

TEST_F(VarSpecTest, MergingItems) {
    VarSpec target("500mb:temp[C,cf]");
    // The index is set here to show that replacing the variable resets it, so an index found for
    // temp is not used for tmpx.
    target.dataIndex = 4;
    VarSpec source("tmpx[K,plot]");
    source.plus = 1;
    VarSpec::update(target, source, VarSpec::UPD_LEVEL | VarSpec::UPD_VAR);
    EXPECT_STREQ(target.var.abbr, "tmpx");
    EXPECT_STREQ(target.var.units, "K");
    EXPECT_EQ(target.level.type1, 100); // the source has no level
    EXPECT_STREQ(target.format, "cf");  // the format was not asked for
    EXPECT_EQ(target.plotKind, 3);      // a plot kind of 1 gives way
    EXPECT_EQ(target.plus, 1);
    EXPECT_EQ(target.dataIndex, M);
    VarSpec withLevel("850mb:dewp[F,data]");
    // Without a mask the level and format are merged as well, and a plot kind of 2 does replace
    // the 3.
    target.update(withLevel);
    EXPECT_EQ(target.level.value1, 850.0f);
    EXPECT_STREQ(target.format, "data");
    EXPECT_EQ(target.plotKind, 2);

    VarSpec item("temp");
    Level sfc("sfc");
    ForeTime twelve("12");
    // A bare time and level fill in what is missing. The item has neither yet, so it takes both,
    // and the later calls with 6 and 500mb change nothing.
    item.update(twelve, sfc);
    EXPECT_EQ(item.level.type1, 1);
    EXPECT_FLOAT_EQ(item.fore.start, 12.0f);
    ForeTime six("6");
    item.update(six, sfc);
    EXPECT_FLOAT_EQ(item.fore.start, 12.0f); // a set time stays
    Level p500("500mb");
    item.update(p500);
    EXPECT_EQ(item.level.type1, 1);

    // A period length applied to an item with only a forecast hour.
    VarSpec hour("temp");
    hour.fore.start = 24;
    // The period has no start, so its end of 6 is a length. The offset moves hour 24 back to 21,
    // six hours before that is 15, and the applied offset is left at 0.
    ForeTime period = timeOf(3, FM, 6, 3, FM);
    hour.update(period);
    EXPECT_EQ(times(hour.fore), "k3 15..21 O0 TO-9999");
    VarSpec fixed("12:500:temp");
    fixed.update(six);
    EXPECT_FLOAT_EQ(fixed.fore.start, 12.0f);
}

TEST_F(VarSpecTest, SetTakesTheTimeAndLevelOtherSets) {
    VarSpec grid("0hr:850mb:temp[K,cf]");
    // The empty level between the two colons leaves 850mb in place, and dewp and F are ignored.
    // Below, "sfc:dewp" has a level but no time, so the hour stays 12.
    grid.set(VarSpec("12hr::dewp[F]"));
    EXPECT_FLOAT_EQ(grid.fore.start, 12.0f);
    EXPECT_FLOAT_EQ(grid.level.value1, 850.0f); // the other sets no level
    EXPECT_STREQ(grid.var.abbr, "temp");
    EXPECT_STREQ(grid.var.units, "K");
    EXPECT_STREQ(grid.format, "cf");
    grid.set(VarSpec("sfc:dewp"));
    EXPECT_EQ(grid.level.type1, 1);
    EXPECT_FLOAT_EQ(grid.fore.start, 12.0f);
    VarSpec v;
    v.set(VYK::Variable("hght", "m"));
    EXPECT_STREQ(v.var.abbr, "hght");
}

TEST_F(VarSpecTest, TextsAndLabels) {
    VarSpec s("12:500mb:temp[C]");
    String out;
    s.toString(out);
    // The expected text is built from the time's and level's own conversions, so this test checks
    // the order and the separators, not how those two are written.
    String fore, level;
    s.fore.toString(fore);
    s.level.toString(level);
    EXPECT_EQ(std::string(out.get()), std::string(fore.get()) + ":" + level.get() + ":temp[C]");
    s.toInfoLabel(out);
    String levelLabel;
    s.level.toLabel(levelLabel);
    EXPECT_EQ(std::string(out.get()), std::string(levelLabel.get()) + " Temperature [C]");

    Date date(2026, 3, 1, 12, 0, 0);
    String label, expect;
    // The label depends on the forecast start alone: 12 here, and the missing value for an item
    // without a time.
    s.toDateLabel(date, "GFS", label);
    VYK::DateTool::createLabel(date, Timezone(), "GFS", 12.0f, expect);
    EXPECT_STREQ(label.get(), expect.get());
    VarSpec none("temp");
    none.toDateLabel(date, "GFS", label);
    VYK::DateTool::createLabel(date, Timezone(), "GFS", FM, expect);
    EXPECT_STREQ(label.get(), expect.get());

    testing::internal::CaptureStdout();
    VarSpec("500mb:+temp[C,cf]").print();
    std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 can match only at the start, so this tests a prefix. The third letter
    // is A for the item written with a plus and a dash for the one without.
    EXPECT_EQ(printed.rfind("VarSpec: PcA  F: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("  V: temp[C] 11  Format: cf\n"), std::string::npos) << printed;
    testing::internal::CaptureStdout();
    VarSpec("map[usa]").print();
    printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("VarSpec: MM-", 0), 0u) << printed;
}
