/*
 * Checks MosData, the record of one station's guidance with a column for each forecast hour,
 * entirely in memory. The tests fill columns through the setters, or a few arrays directly, and
 * then read back what the record derives: the column of an hour, heights, visibilities and amounts
 * from category codes, and a present weather text. Codes are read by the table of the record's
 * model, so the model is set before anything is derived. Missing values and columns outside the
 * record run through all the tests.
 */
#include "guidance/MosData.h"

#include "core/Const.h"
#include "core/String.h"

#include <cmath>
#include <gtest/gtest.h>

using VYK::MosData;

namespace {

// The same missing value in two types: M for the integers stored in columns, FM for the floats
// derived from them.
constexpr int M = VYK::Const::MISS;
constexpr float FM = static_cast<float>(M);

// The count is set before the columns are filled, because setters such as setTMin refuse a column
// at or beyond it.
MosData withHours(std::initializer_list<int> hours, int model = MosData::NAM) {
    MosData d;
    d.setModel(model);
    d.setNum(static_cast<int>(hours.size()));
    int c = 0;
    for (int h : hours)
        d.setHour(c++, h);
    return d;
}

} // namespace

TEST(MosData, ColumnOfAForecastHour) {
    MosData d = withHours({6, 9, 12});
    // The column found is the last one whose hour is not above the one asked for: 11.5 falls to
    // the 9-hour column, index 1. Hours before the first column or past the last give -1, and so
    // does NaN.
    struct Case {
        float hours;
        int col;
    } const cases[] = {{7, 0}, {6, 0}, {9, 1}, {11.5f, 1}, {12, 2}, {13, -1}, {5, -1}, {NAN, -1}};
    for (Case const& c : cases)
        EXPECT_EQ(d.getInd(c.hours), c.col) << c.hours;
    MosData one = withHours({24});
    EXPECT_EQ(one.getInd(24), 0);
    EXPECT_EQ(one.getInd(25), -1);
    EXPECT_EQ(MosData().getInd(0), -1);
}

TEST(MosData, SettersRefuseColumnsOutsideTheRecord) {
    MosData d = withHours({6, 9, 12});
    // Three columns make 2 the last valid index. A refused setter returns 0 and a getter outside
    // the record gives the missing value, which for a character is a blank.
    EXPECT_EQ(d.setTMin(2, 41), 1);
    EXPECT_EQ(d.getTMin(2), 41);
    EXPECT_EQ(d.setTMin(3, 41), 0);
    EXPECT_EQ(d.getTMin(3), M);
    EXPECT_EQ(d.setT(-1, 1), 0);
    EXPECT_EQ(d.setCover(5, 'B'), 0);
    EXPECT_EQ(d.getCover(5), ' ');
    // Texts are cut to their fixed width: two characters for the obstruction, six for the
    // identifier.
    EXPECT_EQ(d.setObvis(0, "FGX"), 1);
    VYK::String o;
    EXPECT_EQ(d.getObvis(0, o), 1);
    EXPECT_STREQ(o.get(), "FG");
    EXPECT_EQ(d.getObvis(3, o), 0);
    d.setId("ABCDEFGH");
    EXPECT_STREQ(d.getId(), "ABCDEF");
    d.setNum(100);
    EXPECT_EQ(d.getNum(), MosData::MAX_COL);
    // init keeps the date and the model.
    d.date.set(2020, 7, 10, 12, 0, 0);
    // The column count goes back to zero, so the record must be given its number of columns again
    // before it is refilled.
    d.init();
    EXPECT_EQ(d.getModel(), MosData::NAM);
    EXPECT_EQ(d.getDate().year, 2020);
    EXPECT_EQ(d.getNum(), 0);
}

TEST(MosData, CategoriesAsValues) {
    // The same code means different things by model: ceiling 4 is 20 for NGM but 15 for GFS, and
    // visibility 1 is a quarter mile against an eighth. A clear sky has no ceiling whatever its
    // code, and codes outside the table come out missing.
    struct Case {
        int model;
        char cover;
        int ceiling, vis, qpf;
        float ceilHft, visMi, precIn;
    } const cases[] = {
        {MosData::NGM, 'B', 8, 5, 0, FM, 10, 0},       {MosData::NAM, 'B', 8, 5, 1, 250, 4, 0.05f},
        {MosData::NGM, 'O', 4, 1, 5, 20, 0.25f, 1.5f}, {MosData::GFS, 'O', 4, 1, 6, 15, 0.125f, 3.0f},
        {MosData::GFS, 'C', 4, 7, 7, FM, 10, FM},      {MosData::NGM, 'S', 9, 6, M, 500, FM, FM},
        {MosData::LAMP, 'S', 0, 0, 3, FM, FM, 0.37f},  {MosData::GFS, 'S', 10, 8, -1, FM, FM, FM},
    };
    for (Case const& c : cases) {
        MosData d = withHours({6}, c.model);
        d.setCover(0, c.cover);
        d.setCeiling(0, c.ceiling);
        d.setVis(0, c.vis);
        d.setQpf6(0, c.qpf);
        // The same category goes into the 6-hour and 24-hour amounts, which must give equal
        // inches.
        d.qpf24[0] = c.qpf;
        EXPECT_FLOAT_EQ(d.cldHght(0), c.ceilHft) << c.model << c.cover << c.ceiling;
        EXPECT_FLOAT_EQ(d.visibility(0), c.visMi) << c.model << " " << c.vis;
        EXPECT_FLOAT_EQ(d.quantPrec6(0), c.precIn) << c.qpf;
        EXPECT_FLOAT_EQ(d.quantPrec24(0), c.precIn) << c.qpf;
    }
    MosData d = withHours({6});
    d.qsf24[0] = 4;
    EXPECT_FLOAT_EQ(d.snow24(0), 4);
    EXPECT_FLOAT_EQ(d.snow6(0), FM);
    EXPECT_FLOAT_EQ(d.cldHght(45), FM);
    EXPECT_FLOAT_EQ(d.quantPrec12(-1), FM);
}

TEST(MosData, PresentWeatherOfSixHours) {
    // A type letter outranks the temperature, so 'R' at 20 is still rain. With a blank type the
    // temperatures decide: 40 alone gives "-RA", but a minimum of 30 beside it gives "SN". When
    // precipitation is unlikely or its chance missing, the obstruction is reported instead if the
    // visibility code fits: fog at 2 but not at 4, haze at 4.
    struct Case {
        int pop, qpf, pot, post;
        char type;
        int t, tmax, tmin;
        int vis;
        char const* obvis;
        char const* wx;
    } const cases[] = {
        {40, 1, 0, 25, ' ', 50, M, M, 7, "", "+TSRA"}, {40, 1, 35, 0, ' ', 50, M, M, 7, "", "-TSRA"},
        {60, 3, M, M, ' ', 28, M, M, 7, "", "SN"},     {60, 3, M, M, ' ', 40, M, M, 7, "", "-RA"},
        {60, 3, M, M, ' ', 40, M, 30, 7, "", "SN"},    {60, 5, M, M, 'Z', 40, M, M, 7, "", "ZR+"},
        {60, 4, M, M, 'Z', 40, M, M, 7, "", "+FZRA"},  {60, 4, M, M, 'R', 20, M, M, 7, "", "RA"},
        {60, M, M, M, 'S', 20, M, M, 7, "", "-SN"},    {25, 5, M, M, 'R', 20, M, M, 7, "", "+RA"},
        {10, M, M, M, ' ', 50, M, M, 2, "FG", "FG"},   {10, M, M, M, ' ', 50, M, M, 4, "FG", ""},
        {10, M, M, M, ' ', 50, M, M, 4, "HZ", "HZ"},   {M, M, M, M, ' ', 50, M, M, 6, "BR", "BR"},
        {M, M, M, M, ' ', 50, M, M, 6, "BL", "BLSN"},  {M, M, M, M, ' ', 50, M, M, 0, "BR", ""},
        {M, M, M, M, ' ', 50, M, M, M, "N", ""},
    };
    for (Case const& c : cases) {
        MosData d = withHours({6, 9});
        d.setPop6(0, c.pop);
        d.setQpf6(0, c.qpf);
        d.setPot6(0, c.pot);
        d.setPost6(0, c.post);
        d.setPType(0, c.type);
        d.setT(0, c.t);
        d.setTMax(0, c.tmax);
        d.setTMin(0, c.tmin);
        d.setVis(0, c.vis);
        d.setObvis(0, c.obvis);
        VYK::String wx;
        d.weather6(0, wx);
        EXPECT_STREQ(wx.get(), c.wx) << c.pop << " " << c.qpf << " " << c.type << " " << c.obvis;
    }
}

// Six-hour values stand in every other 3-hourly column: an odd column takes the next one's.
TEST(MosData, SixHourWeatherFallsBackToLaterColumns) {
    // For column 1 the chance comes from column 2 and the amount from column 3. Amount code 4
    // gives plain "RA" at 40 degrees.
    MosData d = withHours({6, 9, 12, 15});
    d.setT(1, 40);
    d.setPop6(2, 70);
    d.setQpf6(3, 4);
    VYK::String wx;
    d.weather6(1, wx);
    EXPECT_STREQ(wx.get(), "RA");
    // The same string still holds "RA" from the call before, so an empty result also shows that
    // the old text is cleared.
    d.weather6(3, wx); // nothing beyond the last column
    EXPECT_STREQ(wx.get(), "");
    d.weather6(50, wx);
    EXPECT_STREQ(wx.get(), "");
}

TEST(MosData, PresentWeatherOfTwelveHours) {
    // The amount codes weigh less than over six hours: rain of code 5 is "+RA" there but "RA"
    // here, and it takes 6 to be heavy. A thunder chance of 40 counts from column 0 or from column
    // 2, and a chance of precipitation of 20 gives no weather even with code 6.
    struct Case {
        int pop, qpf, pot0, pot2, post;
        char type;
        char const* wx;
    } const cases[] = {
        {50, 3, M, M, 30, 'R', "+TSRA"}, {50, 3, 10, 40, M, 'R', "-TSRA"}, {50, 3, 40, M, M, 'R', "-TSRA"},
        {50, 3, M, M, M, 'R', "-RA"},    {50, 4, M, M, M, 'S', "SN"},      {50, 5, M, M, M, 'Z', "+FZRA"},
        {50, 6, M, M, M, 'R', "+RA"},    {50, 5, M, M, M, 'R', "RA"},      {20, 6, M, M, M, 'R', ""},
    };
    for (Case const& c : cases) {
        // Three columns are needed so that index 2 exists for the second thunder chance.
        MosData d = withHours({6, 9, 12});
        d.setPop12(0, c.pop);
        d.setQpf12(0, c.qpf);
        d.setPot12(0, c.pot0);
        d.setPot12(2, c.pot2);
        d.setPost12(0, c.post);
        d.setPType(0, c.type);
        VYK::String wx;
        d.weather12(0, wx);
        EXPECT_STREQ(wx.get(), c.wx) << c.pop << " " << c.qpf << " " << c.type;
    }
}
