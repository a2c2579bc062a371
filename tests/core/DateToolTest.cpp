/*
 * Runs DateTool through tables of cases and compares the results, mostly as text. Decoding is
 * judged by fields(), which prints a Date part by part, and labelling by the createLabel
 * overloads, which write into a String the caller passes. Missing parts, marked by Const::MISS,
 * matter to both: the decoder leaves them in the Date, and the label layout depends on them. The
 * forecast tests therefore decode a run time first and label from it.
 */
#include "core/DateTool.h"
#include "core/Const.h"
#include "core/Date.h"
#include "core/ForeTime.h"
#include "core/String.h"
#include "core/Timezone.h"

#include <ctime>
#include <gtest/gtest.h>
#include <regex>
#include <string>

using VYK::Const;
using VYK::Date;
using VYK::DateTool;
using VYK::DateVal;
using VYK::ForeTime;
using VYK::String;
using VYK::Timezone;

namespace {

// Marks a missing part. The float twin below holds the same value exactly, so %g prints missing
// seconds as -9999, just as %d does for the integers.
constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

std::string fields(Date const& d) {
    char buf[96];
    snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%g", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

std::string label(Date const& d, Timezone const& z) {
    String out;
    DateTool::createLabel(d, z, out);
    return out.get();
}

} // namespace

TEST(DateTool, DateLines) {
    // Two-digit years get their century from the value: 26 becomes 2026, 75 becomes 1975. A
    // three-digit time has a one-digit hour, so 930Z is 9:30. The all-number form is hour, day,
    // month, year.
    struct Case {
        char const* line;
        char const* fields;
    } cases[] = {
        {"12Z 25 DEC 2026", "2026-12-25 12:-9999:-9999"},
        {"12Z 25 DEC 26", "2026-12-25 12:-9999:-9999"},
        {"1230Z 25 DEC 26", "2026-12-25 12:30:-9999"},
        {"1230Z 25 DEC 2026", "2026-12-25 12:30:-9999"},
        {"ISSUED 1230Z 25 DEC 2026", "2026-12-25 12:30:-9999"},
        {"AT 930Z 25 DEC 2026", "2026-12-25 9:30:-9999"},
        {"AT 930Z 25 DEC 26", "2026-12-25 9:30:-9999"},
        {"RUN 06:15:30Z 25 DEC 26", "2026-12-25 6:15:30"},
        {"RUN 06:15:30Z 25 DEC 2026", "2026-12-25 6:15:30"},
        {"VALID 12Z FRI 25 DEC 2026", "2026-12-25 12:-9999:-9999"},
        {"VALID 12Z FRI 25 DEC 26", "2026-12-25 12:-9999:-9999"},
        {"GFS 12Z 25 DEC 2026", "2026-12-25 12:-9999:-9999"},
        {"GFS 12Z 25 DEC 26", "2026-12-25 12:-9999:-9999"},
        {"12 25 12 26", "2026-12-25 12:-9999:-9999"},
        {"25 DEC 26", "2026-12-25 -9999:-9999:-9999"},
        {"25 dec 75", "1975-12-25 -9999:-9999:-9999"},
        // The four-digit year is tried before the two-digit one.
        {"05 JAN 2024", "2024-1-5 -9999:-9999:-9999"},
        {"UPDATED 05 JAN 2024", "2024-1-5 -9999:-9999:-9999"},
    };
    for (auto const& c : cases) {
        Date d;
        // The return value does not tell whether a date was found, as the line of 300 digits below
        // gives 1 too. Use isSet() for that.
        EXPECT_EQ(DateTool::decode(c.line, d), 1);
        EXPECT_EQ(fields(d), c.fields) << c.line;
        EXPECT_TRUE(d.isSet()) << c.line;
    }
    for (char const* garbage : {"", "NO DATE HERE", "Z Z Z"}) {
        Date d;
        DateTool::decode(garbage, d);
        EXPECT_FALSE(d.isSet()) << garbage;
        EXPECT_EQ(d.year, M) << garbage;
    }
    std::string longLine(300, '9');
    for (std::string const& t : {longLine, longLine + "Z 25 DEC 2026", std::string("99Z 99 DEC 9999"),
                                 std::string("12Z 25 XYZ 2026")}) {
        Date d;
        EXPECT_EQ(DateTool::decode(t.c_str(), d), 1);
        String out;
        DateTool::createLabel(d, out);
    }
    // Starts from a date built from a seconds value, so the check shows that decoding null clears
    // the date instead of leaving it alone.
    Date d(int64_t(0));
    DateTool::decode(nullptr, d);
    EXPECT_FALSE(d.isSet());
}

TEST(DateTool, MonthNames) {
    struct Case {
        char const* name;
        int month;
    } cases[] = {{"JAN", 1},  {"jan", 1},  {"Jan", 0},  {"FEB", 2}, {"feb", 2}, {"Feb", 2}, {"MAR", 3},
                 {"mar", 3},  {"APR", 4},  {"apr", 4},  {"MAY", 5}, {"may", 5}, {"JUN", 6}, {"jun", 6},
                 {"JUL", 7},  {"jul", 7},  {"AUG", 8},  {"aug", 8}, {"SEP", 9}, {"Sep", 9}, {"OCT", 10},
                 {"NOV", 11}, {"DEC", 12}, {"dec", 12}, {"XYZ", 0}, {"J", 0},   {"MA", 0},  {"", 0}};
    for (auto const& c : cases)
        EXPECT_EQ(DateTool::decodeMonth(c.name), c.month) << c.name;
    EXPECT_EQ(DateTool::decodeMonth(nullptr), 0);

    for (int m = 1; m <= 12; m++) {
        EXPECT_EQ(DateTool::decodeMonth(DateTool::getMonth(m)), m);
        EXPECT_EQ(DateTool::decodeMonth(DateTool::getMonthLower(m)), m);
    }
    EXPECT_STREQ(DateTool::getMonthLong(9), "September");
    // Numbers out of range give an empty string, not null. Months count from 1, weekdays from 0
    // for Sunday.
    EXPECT_STREQ(DateTool::getMonth(0), "");
    EXPECT_STREQ(DateTool::getMonthLower(13), "");
    EXPECT_STREQ(DateTool::getMonthLong(13), "");
    EXPECT_STREQ(DateTool::getDayWeek(0), "SUN");
    EXPECT_STREQ(DateTool::getDayWeek(6), "SAT");
    EXPECT_STREQ(DateTool::getDayWeek(7), "");
    EXPECT_STREQ(DateTool::getDayWeek(-1), "");
}

TEST(DateTool, SecondsAndMinutesTexts) {
    EXPECT_EQ(DateTool::getSeconds("86400"), 86400);
    // Larger than 2147483647, the 32-bit signed limit, so parsing and result need 64 bits.
    EXPECT_EQ(DateTool::getSeconds("4102444800"), int64_t(4102444800));
    // A leading # switches from epoch seconds to calendar digits. Parts left out take their lowest
    // value, so #2024 is 1 January, 00:00.
    EXPECT_EQ(DateTool::getSeconds("#202401051230"), Date(2024, 1, 5, 12, 30, 0.0f).getSeconds());
    EXPECT_EQ(DateTool::getSeconds("#2024"), Date(2024, 1, 1, 0, 0, 0.0f).getSeconds());
    EXPECT_EQ(DateTool::getSeconds("#x"), 0);
    EXPECT_EQ(DateTool::getSeconds(nullptr), M);

    // Hours come first and the sign covers the minutes too: "-1:30" is -(60 + 30) = -90. In the
    // last row 99999999 * 60 does not fit an int, and the result is 0 instead of a wrapped number.
    struct Case {
        char const* text;
        int minutes;
    } cases[] = {{"-1:30", -90}, {"2", 120}, {"1:30", 90},     {"-6", -360},
                 {"x", 0},       {"", 0},    {"99999999:1", 0}};
    for (auto const& c : cases)
        EXPECT_EQ(DateTool::getMinutes(c.text), c.minutes) << c.text;
    EXPECT_EQ(DateTool::getMinutes(nullptr), 0);
}

TEST(DateTool, CurrentTimeStyles) {
    struct Case {
        char const* style;
        char const* form;
    } cases[] = {
        {nullptr, "^[0-9]{2} [A-Z]{3} [0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}Z$"},
        {"RFC1123", "^[0-9]{2} [A-Z]{3} [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2} GMT$"},
        {"ISO8601", "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z$"},
        {"other", "^[0-9]{2} [A-Z]{3} [0-9]{2}  [0-9]{2}:[0-9]{2}:[0-9]{2}Z$"},
    };
    for (auto const& c : cases) {
        String out;
        DateTool::getCurrent(c.style, out);
        EXPECT_TRUE(std::regex_match(out.get(), std::regex(c.form))) << out.get();
    }
    String out;
    DateTool::getCurrent(out);
    Date now;
    now.setCurrent();
    String year;
    now.toText("%y %b", year);
    EXPECT_EQ(std::string(out.get()).substr(0, 6), year.get());
}

TEST(DateTool, HourTexts) {
    // Whole and half days can be written as days: 84 / 24 = 3.5. With days = 0, 60 hours stay
    // hours and 72 become "3 day"; with days = 1, 60 already becomes "2.5 day". 61 is no multiple
    // of 12 and stays in hours.
    struct Case {
        float hours;
        int days;
        char const* text;
    } cases[] = {
        {72, 0, "3 day"},   {84, 0, "3.5 day"}, {48, 0, "48 hour"}, {48, 1, "2 day"}, {61, 1, "61 hour"},
        {12, 1, "0.5 day"}, {60, 1, "2.5 day"}, {60, 0, "60 hour"}, {6, 0, "6 hour"}, {-6, 0, "-6 hour"},
        {0, 1, ""},         {FM, 0, ""},        {240, 0, "10 day"},
    };
    for (auto const& c : cases) {
        String out("stale");
        DateTool::createHourLabel(c.hours, c.days, out);
        EXPECT_STREQ(out.get(), c.text) << c.hours << " " << c.days;
    }
    // The number needs 31 digits, more than a 64-bit integer holds. A float stores it inexactly,
    // so the pattern just counts digits.
    String huge;
    DateTool::createHourLabel(1e30f, 0, huge);
    EXPECT_TRUE(std::regex_match(huge.get(), std::regex("^[0-9]{31} hour$"))) << huge.get();
}

TEST(DateTool, LabelsInZones) {
    // The missing parts choose the layout: 12Z without minutes, 1200Z without seconds, 12:00:30Z
    // with both, 29.6 being rounded. The table keeps references, so these dates must outlive it.
    Date hm(2024, 1, 5, 12, 0, FM);
    Date hourOnly(2024, 1, 5, 12, M, FM);
    Date hms(2024, 1, 5, 12, 0, 29.6f);
    // A zone is a name and an offset in hours. A leading + selects the 12-hour clock; a leading -
    // also adds the UTC time in brackets, as in "7 AM EST [12Z]". The offset can change the day:
    // 12 - 13 = -1 is 11 PM on the 4th.
    struct Case {
        Date const& date;
        char const* zone;
        char const* text;
    } cases[] = {
        {hm, "", "1200Z  5 JAN 24"},
        {hourOnly, "", "12Z  5 JAN 24"},
        {hms, "", "12:00:30Z  5 JAN 24"},
        {hm, "CST:-6", "0600 CST  5 JAN 24"},
        {hourOnly, "CST:-6", "06CST  5 JAN 24"},
        {hms, "CST:-6", "06:00:30 CST  5 JAN 24"},
        {hourOnly, "+EST:-5", "7 AM EST  5 JAN 24"},
        {hourOnly, "-EST:-5", "7 AM EST [12Z]  5 JAN 24"},
        {hm, "-EST:-5", "7:00 AM EST [1200Z]  5 JAN 24"},
        {hms, "-EST:-5", "7:00:30 AM EST [120030Z]  5 JAN 24"},
        {hourOnly, "+JST:9", "9 PM JST  5 JAN 24"},
        {hourOnly, "+EST:7", "7 PM EST  5 JAN 24"},
        {hourOnly, "+EST:0", "12 PM EST  5 JAN 24"},
        {hourOnly, "+EST:-12", "12 AM EST  5 JAN 24"},
        {hourOnly, "+EST:-13", "11 PM EST  4 JAN 24"},
    };
    for (auto const& c : cases) {
        Timezone zone(c.zone);
        EXPECT_EQ(label(c.date, zone), c.text) << c.zone << " " << fields(c.date);
    }
}

TEST(DateTool, LabelsOfPartialDates) {
    // Missing parts are left out of the label, and a one-digit day is padded with a space. Flag 1
    // adds the weekday.
    struct Case {
        DateVal val;
        int flags;
        char const* text;
    } cases[] = {
        {DateVal(2024, M, M, M, M, FM), 0, "24"},
        {DateVal(2024, 1, M, M, M, FM), 0, "JAN 24"},
        {DateVal(2024, 1, 5, M, M, FM), 0, " 5 JAN 24"},
        {DateVal(2024, 1, 5, M, M, FM), 1, "FRI  5 JAN 24"},
        {DateVal(2024, 1, 5, 6, M, FM), 1, "06Z FRI  5 JAN 24"},
    };
    for (auto const& c : cases) {
        String out;
        EXPECT_EQ(DateTool::createLabel("", Date(c.val), Timezone(), c.flags, out), 1);
        EXPECT_STREQ(out.get(), c.text);
    }
    String out("stale");
    EXPECT_EQ(DateTool::createLabel(Date(), out), 0);
    EXPECT_STREQ(out.get(), "");
    EXPECT_EQ(DateTool::createLabel("Valid", Date(2024, 1, 5, 6, M, FM), Timezone(), out), 1);
    EXPECT_STREQ(out.get(), "Valid 06Z  5 JAN 24");
    // Hours and zone both apply: 06Z on the 5th plus 30 hours is 12Z on the 6th, which is 06CST at
    // -6.
    EXPECT_EQ(DateTool::createLabel(Date(2024, 1, 5, 6, M, FM), Timezone("CST:-6"), 30.0f, out), 1);
    EXPECT_STREQ(out.get(), "06CST  6 JAN 24");
}

TEST(DateTool, ForecastLabels) {
    Date run;
    DateTool::decode("00Z 25 DEC 2026", run);
    Timezone utc;
    // The hours pick the wording: "valid" above 0, "for" below 0, "analysis" at 0 and "data" when
    // missing. The first two show the shifted time with its weekday, the others the run time. 00Z
    // on the 25th plus 84 hours is 12Z on the 28th.
    struct Case {
        char const* text;
        float hours;
        char const* label;
    } cases[] = {
        {"GFS", 12, "GFS 12 hour valid 12Z FRI 25 DEC 26"},
        {"GFS", 84, "GFS 3.5 day valid 12Z MON 28 DEC 26"},
        {"GFS", 0, "GFS analysis for 00Z 25 DEC 26"},
        {"GFS", FM, "GFS data for 00Z 25 DEC 26"},
        {"GFS", -6, "GFS -6 hour for 18Z THU 24 DEC 26"},
        {"", 0, "Analysis for 00Z 25 DEC 26"},
        {nullptr, FM, "Data for 00Z 25 DEC 26"},
        {"", 12, "12 hour valid 12Z FRI 25 DEC 26"},
    };
    for (auto const& c : cases) {
        String out;
        EXPECT_EQ(DateTool::createLabel(run, utc, c.text, c.hours, out), 1);
        EXPECT_STREQ(out.get(), c.label);
    }
    String out;
    DateTool::createLabel(run, "NAM", 6.0f, out);
    EXPECT_STREQ(out.get(), "NAM 6 hour valid 06Z FRI 25 DEC 26");
    // The zone applies to the valid time: 00Z plus 12 hours is 12Z, or 7 AM at -5.
    DateTool::createLabel(run, Timezone("+EST:-5"), "NAM", 12.0f, out);
    EXPECT_STREQ(out.get(), "NAM 12 hour valid 7 AM EST FRI 25 DEC 26");
    EXPECT_EQ(DateTool::createLabel(Date(), utc, "GFS", 12.0f, out), 0);
    EXPECT_STREQ(out.get(), "");
}

TEST(DateTool, ForecastTimeLabels) {
    Date run;
    DateTool::decode("00Z 25 DEC 2026", run);
    // Unlike the overload with float hours, this one writes no weekday. The 6acc part and the
    // fraction of h12.9 do not show in the label.
    struct Case {
        char const* fore;
        char const* label;
    } cases[] = {
        {"h12", "GFS 12 hour valid 12Z 25 DEC 26"},
        {"h12-6acc", "GFS 12 hour valid 12Z 25 DEC 26"},
        {"anal", "GFS analysis for 00Z 25 DEC 26"},
        // A missing forecast time labels the run itself.
        {"miss", "GFS  for 00Z 25 DEC 26"},
        {"h12.9", "GFS 12 hour valid 12Z 25 DEC 26"},
    };
    for (auto const& c : cases) {
        String out;
        EXPECT_EQ(DateTool::createLabel(run, Timezone(), "GFS", ForeTime(c.fore), out), 1);
        EXPECT_STREQ(out.get(), c.label) << c.fore;
    }
}

TEST(DateTool, PrintsEpochSeconds) {
    // The text goes to stdout, so it has to be captured. 86400 seconds are one day, hence 2
    // January.
    testing::internal::CaptureStdout();
    DateTool::print(86400);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1970/01/02 00:00:00.000\n");
}
