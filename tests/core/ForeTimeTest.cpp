/*
 * Checks a forecast time through its forms: text, fields, a packed integer, hours or seconds, and
 * labels. Small helpers turn the fields or a label into a string, so that one table row can state
 * the whole expected result. Units are 0 for minutes, 1 for hours, 2 for days and 3 for months.
 * The tables also pin how unreadable and oversized input ends, mostly as missing values.
 */
#include "core/ForeTime.h"
#include "core/Const.h"
#include "core/String.h"

#include <gtest/gtest.h>
#include <string>

using VYK::Const;
using VYK::DateVal;
using VYK::ForeTime;
using VYK::String;

namespace {

// The missing marker as integer and as float; it appears as -9999 in the strings made by show.
constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

// Reads the fields directly, not through toString, so a wrong parse cannot be hidden by a matching
// writer. "%g" prints whole hours without decimals.
std::string show(ForeTime const& f) {
    char buf[128];
    snprintf(buf, sizeof buf, "k%d u%d %g..%g O%g TO%g", f.kind, f.unit, f.start, f.end, f.offset,
             f.toOffset);
    return buf;
}

// The string starts as "stale", so a writer that leaves its argument untouched for a missing time
// fails the test.
std::string text(ForeTime const& f) {
    String out("stale");
    f.toString(out);
    return out.get();
}

using Label = int (ForeTime::*)(String&) const;
// Takes a pointer to a member function so that the three label writers can share the table and the
// check for untouched output.
std::string label(ForeTime const& f, Label which) {
    String out("stale");
    (f.*which)(out);
    return out.get();
}

} // namespace

// A period code is kind * 1000000 + start * 1000 + end: "h12-6avg" runs from 6 to 12 as kind 3, so
// 3006012. An instant has its hour in the last three digits. For a start before the analysis the
// size alone is packed, so -6..0 as acc is 4006000. With an offset, 1000000000 + offset * 10000000
// is added, and 799 stands for a missing hour: "time-3-6avg" gives 1033799006.
TEST(ForeTime, Texts) {
    struct Case {
        char const* in;
        int result;
        char const* time;
        char const* written;
        int code;
    } cases[] = {
        {"12", 1, "k9 u1 12..-9999 O-9999 TO-9999", "12", 9000012},
        {"h12", 1, "k0 u1 12..-9999 O-9999 TO-9999", "12hr", 12},
        {"12h", 1, "k0 u1 12..-9999 O-9999 TO-9999", "12hr", 12},
        {"12hr", 1, "k0 u1 12..-9999 O-9999 TO-9999", "12hr", 12},
        {"h12-6avg", 1, "k3 u1 6..12 O-9999 TO-9999", "12hr-6avg", 3006012},
        {"12hr-6avg", 1, "k3 u1 6..12 O-9999 TO-9999", "12hr-6avg", 3006012},
        {"H12-6AVG", 1, "k-9999 u1 -9999..-9999 O-9999 TO-9999", "", M},
        {"h24-24max", 1, "k6 u1 0..24 O-9999 TO-9999", "24hr-24max", 6000024},
        {"h24-12min", 1, "k7 u1 12..24 O-9999 TO-9999", "24hr-12min", 7012024},
        {"h6-6rng", 1, "k2 u1 0..6 O-9999 TO-9999", "6hr-6rng", 2000006},
        {"h12-12dif", 1, "k5 u1 0..12 O-9999 TO-9999", "12hr-12dif", 5000012},
        {"h12-6xyz", 1, "k2 u1 6..12 O-9999 TO-9999", "12hr-6rng", 2006012},
        {"12-6acc", 1, "k4 u1 6..12 O-9999 TO-9999", "12hr-6acc", 4006012},
        {"h12-6", 1, "k0 u1 12..-9999 O-9999 TO-9999", "12hr", 12},
        {"anal", 1, "k1 u1 0..-9999 O-9999 TO-9999", "anal", 0},
        {"ANAL", 1, "k1 u1 0..-9999 O-9999 TO-9999", "anal", 0},
        {"obs", 1, "k1 u1 0..-9999 O-9999 TO-9999", "anal", 0},
        {"init", 1, "k1 u1 0..-9999 O-9999 TO-9999", "anal", 0},
        {"in", 1, "k1 u1 0..-9999 O-9999 TO-9999", "anal", 0},
        {"anal-6acc", 1, "k4 u1 -6..0 O-9999 TO-9999", "anal-6acc", 4006000},
        {"anal-24max", 1, "k2 u1 -24..0 O-9999 TO-9999", "anal-24rng", 2024000},
        {"d2", 1, "k0 u1 48..-9999 O-9999 TO-9999", "48hr", 48},
        {"e1", 1, "k0 u1 36..-9999 O-9999 TO-9999", "36hr", 36},
        {"2day", 1, "k0 u1 48..-9999 O-9999 TO-9999", "48hr", 48},
        {"2d", 1, "k0 u1 48..-9999 O-9999 TO-9999", "48hr", 48},
        {"1e", 1, "k9 u1 36..-9999 O-9999 TO-9999", "36", 9000036},
        {"miss", 0, "k-9999 u1 -9999..-9999 O-9999 TO-9999", "", M},
        {"", 0, "k-9999 u1 -9999..-9999 O-9999 TO-9999", "", M},
        {"xyz", 1, "k-9999 u1 -9999..-9999 O-9999 TO-9999", "", M},
        {"time-6", 0, "k-9999 u1 -9999..-9999 O6 TO-9999", "hr-6", 1060799799},
        {"time-6acc", 0, "k4 u1 -9999..-9999 O0 TO6", "hr-0-6acc", 1004799006},
        {"time-0-6acc", 0, "k4 u1 -9999..-9999 O0 TO6", "hr-0-6acc", 1004799006},
        {"time-3-6avg", 0, "k3 u1 -9999..-9999 O3 TO6", "hr-3-6avg", 1033799006},
        {"time-6-acc", 0, "k4 u1 -9999..-9999 O6 TO-9999", "hr-6", 1064799799},
        {"time-acc", 0, "k4 u1 -9999..-9999 O0 TO-9999", "hr-0", 1004799799},
    };
    // Each text goes through decode and through the constructor, which must agree. The result does
    // not tell whether the text was understood: "xyz" returns 1 and leaves every field missing. In
    // day forms "d2" is 2 * 24 = 48 hours and "e1" is 24 + 12 = 36. A period followed by an
    // unknown word becomes a range, and one without a word is dropped.
    for (auto const& c : cases) {
        ForeTime f;
        EXPECT_EQ(f.decode(c.in), c.result) << c.in;
        EXPECT_EQ(show(f), c.time) << c.in;
        EXPECT_EQ(text(f), c.written) << c.in;
        EXPECT_EQ(f.toCode(), c.code) << c.in;
        EXPECT_EQ(show(ForeTime(c.in)), c.time) << c.in;
    }
    ForeTime f("h12");
    // Setting null text clears the earlier "h12" and still returns 1.
    EXPECT_EQ(f.set(static_cast<char const*>(nullptr)), 1);
    EXPECT_EQ(f.kind, M);
}

// No values are compared. The test passes when every reader and writer returns, which matters most
// in a build that checks memory access. The inputs combine runs of 300 characters, numbers beyond
// the range of a float, and separators with nothing between them.
TEST(ForeTime, LongAndGarbledTextsStayInBounds) {
    for (std::string const& t :
         {"h" + std::string(300, '9') + "-6avg",
          "time-" + std::string(300, '5') + "-" + std::string(300, 'a'),
          std::string(300, '1') + "-" + std::string(300, '2'), std::string("-"), std::string("--6"),
          std::string("anal-"), std::string("h12-1e999avg"), std::string("e99999999999")}) {
        ForeTime f(t.c_str());
        String out;
        f.toString(out);
        f.toTimeLabel(out);
        f.toTimeLabelDay(out);
        f.toVarLabel(out);
        f.toCode();
        f.getSeconds();
    }
}

// Text and code are compared, but not the fields, because they do differ: the end of "h12" is
// missing when read from text and 0 when unpacked from code 12.
TEST(ForeTime, TextCodeTextRoundTrips) {
    for (char const* t : {"12", "h12", "36hr", "12hr-6avg", "anal", "anal-6acc", "24hr-24max", "24hr-12min",
                          "6hr-6rng", "12hr-12dif", "anal-12avg", "240hr"}) {
        ForeTime first(t);
        ForeTime back(first.toCode());
        EXPECT_EQ(text(back), text(first)) << t;
        EXPECT_EQ(back.toCode(), first.toCode()) << t;
    }
    // Offset windows are not read back from their code.
    ForeTime window("time-0-6acc");
    // The offset digits are dropped and the missing marker 799 is taken for an hour. As 799 is
    // larger than the end, 6, it is read as a time before the analysis, hence -799.
    EXPECT_EQ(show(ForeTime(window.toCode())), "k4 u1 -799..6 O-9999 TO-9999");
}

// A start larger than the end is taken as negative, so 4006000 becomes -6..0. Hour numbers in the
// 800s set the unit to days and those in the 900s to months, while the numbers themselves stay as
// packed. The offset of 1103006012 is not carried over.
TEST(ForeTime, Unpacking) {
    struct Case {
        int code;
        char const* time;
    } cases[] = {
        {3006012, "k3 u1 6..12 O-9999 TO-9999"},    {12, "k0 u1 12..0 O-9999 TO-9999"},
        {4006000, "k4 u1 -6..0 O-9999 TO-9999"},    {9000012, "k9 u1 12..0 O-9999 TO-9999"},
        {3801803, "k3 u2 801..803 O-9999 TO-9999"}, {4912906, "k4 u3 -912..906 O-9999 TO-9999"},
        {1103006012, "k3 u1 6..12 O-9999 TO-9999"}, {M, "k-9999 u1 -9999..-9999 O-9999 TO-9999"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(show(ForeTime(c.code)), c.time) << c.code;
}

TEST(ForeTime, PackingOfUnitsAndOffsets) {
    ForeTime days;
    days.set(3, 2, 1.0f, 3.0f);
    // Days are packed with 800 added: 1 and 3 become 801 and 803. Months, below, have 900 added,
    // so 2 becomes 902.
    EXPECT_EQ(days.toCode(), 3801803);
    ForeTime months;
    months.set(0, 3, 2.0f, FM);
    EXPECT_EQ(months.toCode(), 902);
    ForeTime zero;
    zero.set(4, 2, 0.0f, 3.0f);
    // A start of zero stays 000 and gets no 800, so the unit shows in the end alone.
    EXPECT_EQ(zero.toCode(), 4000803);
    ForeTime offset(3, 6.0f, 12.0f);
    offset.offset = 12;
    // 1000000000 + 12 * 10000000 + 3006012 = 1123006012. An offset of 500 would need 5000000000
    // for its part, more than a 32-bit integer holds.
    EXPECT_EQ(offset.toCode(), 1123006012);
    offset.offset = 500; // too far out to be packed
    EXPECT_EQ(offset.toCode(), M);
    // Values too large for their three digits give the missing code and are not cut to fit.
    EXPECT_EQ(ForeTime(0, 1e30f, FM).toCode(), M);
    EXPECT_EQ(ForeTime("9e99").toCode(), M);
    // A period that is not a number is dropped, which leaves the plain 12-hour forecast.
    EXPECT_EQ(ForeTime("h12-nanavg").toCode(), 12);
    ForeTime endOnly(4, FM, 6.0f);
    // With the start missing, 799 fills its place: 4 * 1000000 + 799 * 1000 + 6.
    EXPECT_EQ(endOnly.toCode(), 4799006);
    EXPECT_EQ(text(endOnly), "hr-6acc");
    endOnly.offset = 3;
    EXPECT_EQ(text(endOnly), "hr-3-6acc");
    ForeTime anyEnd(9, FM, 6.0f);
    EXPECT_EQ(text(anyEnd), "hr-6any");
}

// A period counts from its end here, so "h12-6avg" is 12 hours or 43200 seconds. An accumulation
// that starts at 0 and has no end shows that the functions differ: the hours are 0, but the
// seconds are missing.
TEST(ForeTime, HoursOfTheTime) {
    struct Case {
        ForeTime time;
        float fore, hours;
        int64_t seconds;
    } cases[] = {
        {ForeTime("h12-6avg"), 12, 12, 43200}, {ForeTime("anal-6acc"), 0, 0, 0},
        {ForeTime("12"), 12, 12, 43200},       {ForeTime("anal"), 0, 0, 0},
        {ForeTime("h6-6acc"), 6, 6, 21600},    {ForeTime(4, 0.0f, FM), 0, 0, M},
        {ForeTime(4, 3.0f, FM), FM, FM, M},    {ForeTime(), FM, FM, M},
    };
    for (auto const& c : cases) {
        EXPECT_FLOAT_EQ(c.time.getFore(), c.fore) << show(c.time);
        EXPECT_FLOAT_EQ(c.time.getHours(), c.hours) << show(c.time);
        EXPECT_EQ(c.time.getSeconds(), c.seconds) << show(c.time);
    }
    ForeTime minutes;
    minutes.set(0, 0, 90.0f, FM);
    EXPECT_FLOAT_EQ(minutes.getHours(), 1.5f);
    EXPECT_EQ(minutes.getSeconds(), 5400);
    ForeTime days;
    days.set(0, 2, 3.0f, FM);
    EXPECT_FLOAT_EQ(days.getHours(), 72.0f);
    EXPECT_EQ(days.getSeconds(), 259200);
    ForeTime month;
    month.set(4, 3, 0.0f, 1.0f);
    // A month is taken as 30 days: 30 * 24 = 720 hours, and 720 * 3600 = 2592000 seconds.
    EXPECT_FLOAT_EQ(month.getHours(), 720.0f);
    EXPECT_EQ(month.getSeconds(), 2592000);
}

TEST(ForeTime, Labels) {
    struct Hours {
        float hours;
        char const* label;
    } hours[] = {{72, "3 day"},   {84, "3.5 day"}, {0, "analysis"}, {30, "30 hour"}, {60, "60 hour"},
                 {61, "61 hour"}, {36, "36 hour"}, {FM, ""},        {-6, "-6 hour"}, {12.9f, "12 hour"}};
    for (auto const& h : hours) {
        String out("stale");
        // Longer times in half or whole days are written as days: 84 hours are "3.5 day", but 60
        // stay hours although they are 2.5 days, and so do 61. Fractions of an hour are cut off,
        // not rounded: 12.9 gives "12 hour".
        ForeTime::toTimeLabel(h.hours, out);
        EXPECT_STREQ(out.get(), h.label) << h.hours;
    }

    // The constructor with numbers works in hours, so times in other units have to go through set.
    auto timed = [](int kind, int unit, float start, float end) {
        ForeTime f;
        f.set(kind, unit, start, end);
        return f;
    };
    struct Case {
        ForeTime time;
        char const* timeLabel;
        char const* dayLabel;
        char const* varLabel;
    } cases[] = {
        {ForeTime("h12-6avg"), "12 hour", "0.5 day", "6 hour avg"},
        // Maximum and minimum periods are timed at their start.
        {ForeTime("h24-24max"), "analysis", "0 day", "24 hour max"},
        {ForeTime("h36-12min"), "24 hour", "1 day", "12 hour min"},
        {ForeTime("anal-6acc"), "analysis", "0 day", "6 hour acc"},
        {ForeTime("h84"), "3.5 day", "3.5 day", ""},
        {ForeTime("12"), "12 hour", "0.5 day", ""},
        {ForeTime(8, 0.0f, 6.0f), "analysis", "0 day", "6 hour "},
        {timed(0, 0, 30.0f, FM), "30 min", "30 min", ""},
        {timed(0, 0, 90.0f, FM), "1.50 hour", "90 min", ""},
        {timed(0, 2, 3.0f, FM), "3 day", "3 day", ""},
        {timed(3, 0, 0.0f, 15.0f), "15 min", "15 min", "15 min avg"},
        {timed(4, 2, 1.0f, 3.0f), "3 day", "3 day", "2 day acc"},
        {timed(3, 3, 0.0f, 2.0f), "2 month", "2 month", "2 month avg"},
        {ForeTime(3801803), "803 day", "803 day", "2 day avg"},
        {ForeTime(), "", "", ""},
    };
    // The variable label gives the length of the period and the time label its position: days 1 to
    // 3 are "2 day acc" at "3 day". In the unpacked 801..803 the added 800 cancels out of the
    // length but stays in the position. Kind 8 has no word, so its label ends in a blank.
    for (auto const& c : cases) {
        EXPECT_EQ(label(c.time, &ForeTime::toTimeLabel), c.timeLabel) << show(c.time);
        EXPECT_EQ(label(c.time, &ForeTime::toTimeLabelDay), c.dayLabel) << show(c.time);
        EXPECT_EQ(label(c.time, &ForeTime::toVarLabel), c.varLabel) << show(c.time);
    }
}

TEST(ForeTime, SettersAndEndDate) {
    ForeTime f(3, 6.0f, 12.0f);
    EXPECT_EQ(show(f), "k3 u1 6..12 O-9999 TO-9999");
    f.set(4, 2, 1.0f, 2.0f);
    EXPECT_EQ(show(f), "k4 u2 1..2 O-9999 TO-9999");
    f.setEnd(DateVal(2024, 1, 5, 12, 0, 0.0f));
    f.init();
    // init clears the time but leaves the end date set just before it.
    EXPECT_EQ(f.endDate.year, 2024);
    EXPECT_EQ(f.kind, M);
}

TEST(ForeTime, Print) {
    testing::internal::CaptureStdout();
    ForeTime("h12-6avg").print();
    ForeTime("time-3-6avg").print();
    ForeTime().print();
    ForeTime("12").print();
    // The columns are the kind's word, the unit, the start and the end. O and TO follow when they
    // are set, and a missing kind prints as "---".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "avg 1 6.0 12.0\n"
                                                      "avg 1 -9999.0 -9999.0 O=3.0 TO=6.0\n"
                                                      "--- 1 -9999.0 -9999.0\n"
                                                      "any 1 12.0 -9999.0\n");
}
