/*
 * Checks how a GridSpec is built from text or from codes, compared and printed. Parsing fills the
 * forecast, level, variable and units fields and leaves what the text does not give at the missing
 * mark. GridSpec::equal relies on that mark, taking a missing field as fitting anything, so a
 * partial text can select a full grid description.
 */
#include "fields/GridSpec.h"
#include "../core/TestSupport.h"
#include "core/Const.h"
#include "core/ForeTime.h"
#include "core/Tools.h"
#include "core/Vyk.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::ForeTime;
using VYK::GridSpec;
using VYK::Tools;
using VYK::Vyk;

namespace {

constexpr int M = Const::MISS;

class GridSpecTest : public vyktest::InstalledData {};

} // namespace

TEST_F(GridSpecTest, FieldTexts) {
    // Three or four parts are read as forecast, level, variable and units, a single part as a
    // variable or, after '#', a number. Two plain parts such as "12:500" set nothing. A level
    // without a unit counts as pressure, so 850 gets type 100 like 500mb. The prefix mean_ adds
    // 1000 to the variable code: 11 becomes 1011.
    struct Case {
        char const* text;
        int num, fore, levelType, level, var;
        char const* units;
    } cases[] = {
        {"12hr:500mb:hght", M, 12, 100, 500, 7, ""},
        {"12hr:500mb:hght:m", M, 12, 100, 500, 7, "m"},
        {"+12hr:500mb:hght", M, 12, 100, 500, 7, ""},
        {"0hr:850:mean_temp:C:extra", M, 0, 100, 850, 1011, ""}, // five parts: no units
        {"#3:C", 3, M, M, M, M, "C"},
        {"#12", 12, M, M, M, M, ""},
        {"12:500", M, M, M, M, M, ""},
        {"temp", M, M, M, M, 11, ""},
        {"mean_temp", M, M, M, M, 1011, ""},
        {"temp[C,plot]", M, M, M, M, 11, "C"},
        {"temp[C]", M, M, M, M, 11, "C"},
        {"temp[,plot]", M, M, M, M, 11, ""}, // a format alone gives no units
        {"nosuch", M, M, M, M, M, ""},
        {"", M, M, M, M, M, ""},
        {"12hr:500mb:temp[K", M, 12, 100, 500, 11, "K"},
    };
    for (auto const& c : cases) {
        GridSpec g(c.text);
        EXPECT_EQ(g.num, c.num) << c.text;
        EXPECT_EQ(g.foreCode, c.fore) << c.text;
        EXPECT_EQ(g.levelType, c.levelType) << c.text;
        EXPECT_EQ(g.levelCode, c.level) << c.text;
        EXPECT_EQ(g.var[0], c.var) << c.text;
        EXPECT_STREQ(g.units, c.units) << c.text;
        // No text form names a model, so this field stays missing in every case.
        EXPECT_EQ(g.model, M);
    }
    GridSpec p("prob[>0.5]apcp[in]");
    // The brackets after prob hold a limit, not units; units come from the brackets after the
    // variable.
    EXPECT_EQ(p.var[0], 610000 + Tools::toInt(0.5f) + 1940002000);
    EXPECT_STREQ(p.units, "in");
    GridSpec q("24hr:sfc:prob[0.1-0.5]apcp");
    // Of the range 0.1-0.5 only the lower bound enters the expected code, and the base is 1000
    // higher than for the limit ">0.5".
    EXPECT_EQ(q.var[0], 610000 + Tools::toInt(0.1f) + 1940003000);
    EXPECT_STREQ(q.units, "");
    GridSpec cut(("12:500:temp:" + std::string(40, 'u')).c_str());
    // Units are cut to 19 characters, whether they come as a fourth part or in brackets.
    EXPECT_EQ(std::string(cut.units), std::string(19, 'u'));
    GridSpec huge(("temp[" + std::string(300, 'u') + "]").c_str());
    EXPECT_EQ(std::string(huge.units), std::string(19, 'u'));
}

TEST_F(GridSpecTest, MatchingTreatsMissingAsAnything) {
    GridSpec grid("12hr:500mb:hght");
    grid.model = 96;
    grid.gridType = 3;
    GridSpec onlyVar("hght");
    EXPECT_TRUE(GridSpec::equal(onlyVar, grid));
    // A missing field fits from either side, so the order of arguments does not matter here.
    EXPECT_TRUE(GridSpec::equal(grid, onlyVar));
    EXPECT_FALSE(GridSpec::equal(GridSpec("temp"), grid));
    EXPECT_TRUE(GridSpec::equal(GridSpec(), grid));
    EXPECT_FALSE(GridSpec::equal(GridSpec("12hr:850mb:hght"), grid));
    EXPECT_FALSE(GridSpec::equal(GridSpec("12hr:500m:hght"), grid)); // another level type
    EXPECT_FALSE(GridSpec::equal(GridSpec("24hr:500mb:hght"), grid));
    // Each check starts again from a copy of grid, so that only the field under test differs.
    GridSpec other = grid;
    other.model = 84;
    EXPECT_FALSE(GridSpec::equal(other, grid));
    other = grid;
    other.gridType = 4;
    EXPECT_FALSE(GridSpec::equal(other, grid));
    other = grid;
    other.units[0] = 'K';
    other.num = 5;
    EXPECT_TRUE(GridSpec::equal(other, grid)); // units and grid numbers are not compared

    // The first code of b may be any of the codes of a.
    GridSpec a;
    a.setVar(0, 11);
    a.setVar(3, 15);
    GridSpec b;
    b.setVar(0, 15);
    EXPECT_TRUE(GridSpec::equal(a, b));
    // The rule is one-sided: the first code of a, 11, is not among the codes of b, which holds
    // only 15.
    EXPECT_FALSE(GridSpec::equal(b, a));
    // Index 5 lies outside the variable codes and is refused.
    EXPECT_EQ(a.setVar(5, 1), 0);
}

TEST_F(GridSpecTest, AnyKindOfForecastTime) {
    int avg12 = ForeTime(3, 6.0f, 12.0f).toCode();
    // Kind 9 stands for any kind, so only the end of the period counts: the average from 6 to 12
    // and the plain 12 hour forecast both match, the 6 hour forecast does not.
    int any12 = ForeTime(9, 12.0f, static_cast<float>(M)).toCode();
    int fore12 = ForeTime(0, 12.0f, static_cast<float>(M)).toCode();
    GridSpec a, b;
    a.foreCode = any12;
    b.foreCode = avg12;
    EXPECT_TRUE(GridSpec::equal(a, b));
    b.foreCode = fore12;
    EXPECT_TRUE(GridSpec::equal(a, b));
    b.foreCode = ForeTime(0, 6.0f, static_cast<float>(M)).toCode();
    EXPECT_FALSE(GridSpec::equal(a, b));
    // Same kind, other period start: the whole code decides.
    a.foreCode = ForeTime(3, 0.0f, 12.0f).toCode();
    b.foreCode = avg12;
    EXPECT_FALSE(GridSpec::equal(a, b));
}

TEST_F(GridSpecTest, SetAndPrint) {
    GridSpec g;
    EXPECT_FALSE(g.isSet());
    g.levelCode = 500;
    EXPECT_FALSE(g.isSet()); // a level code alone names nothing
    // The arguments are model, grid type, forecast, level type, level and variable, in the order
    // print() shows them.
    g.set(96, 3, 12, 100, 500, 7);
    EXPECT_TRUE(g.isSet());
    EXPECT_TRUE(g.isVarSet());
    g.setVar(1, 0);
    g.setVar(2, 2);
    g.setUnits("m");
    testing::internal::CaptureStdout();
    g.print();
    // The unset grid number prints as the missing mark, -9999, and the further variable codes
    // follow the first in brackets.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "GridSpec-n: -9999 m: 96 gt: 3 ft: 12 lt: 100 l: 500 v: 7[0,2] m\n");
}
