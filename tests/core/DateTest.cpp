/*
 * Checks the calendar date type against the C library, fixed examples and the system's zone files.
 * A Date holds separate fields, which may be missing one by one, next to a seconds count, a
 * weekday and a day of the year that have to follow the fields after a change. Tests therefore
 * build a Date, change it through a method and compare the fields, printed by the fields helper,
 * as well as the seconds, computed by utc. A missing part stays missing in the fields but counts
 * as its lowest value in the seconds. Random cases use fixed seeds, so a failure can be repeated.
 */
#include "core/Date.h"
#include "core/Const.h"
#include "core/String.h"

#include <cstdlib>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using VYK::Const;
using VYK::Date;
using VYK::DateVal;
using VYK::String;

namespace {

// Short names for a missing field, as int and as float. The marker converts to float exactly, so
// comparing with == works.
constexpr int M = Const::MISS;
constexpr float FM = static_cast<float>(Const::MISS);

// The C library's reading of the same fields, as the reference for the seconds count.
int64_t utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    struct tm tm = {};
    // struct tm counts years from 1900 and months from 0, so January 2024 becomes 124 and 0.
    // timegm reads the fields as UTC whatever TZ says, which matters because a test below changes
    // TZ.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<int64_t>(timegm(&tm));
}

std::string fields(Date const& d) {
    // A missing field prints as -9999, so an expected text shows which fields are unknown:
    // "2024-1-5 12:30:-9999" lacks the second. %g prints a whole second without decimals and keeps
    // a fraction such as 59.5.
    char buf[96];
    snprintf(buf, sizeof buf, "%d-%d-%d %d:%d:%g", d.year, d.month, d.day, d.hour, d.minute, d.second);
    return buf;
}

std::string text(Date const& d, char const* pattern) {
    String out;
    d.toText(pattern, out);
    // The text is copied into the returned std::string, since out is destroyed when the function
    // ends.
    return out.get();
}

} // namespace

TEST(Date, SecondsMatchTheCLibraryAcross1901To2099) {
    std::mt19937 rng(20240105);
    std::uniform_int_distribution<int> year(1901, 2099), month(1, 12), day(1, 31), hour(0, 23), minute(0, 59),
        second(0, 59);
    for (int i = 0; i < 20000; i++) {
        int y = year(rng), mo = month(rng), d = day(rng), h = hour(rng), mi = minute(rng), s = second(rng);
        int monthDays = mo == 2                                       ? (Date::isYearLeap(y) ? 29 : 28)
                        : (mo == 4 || mo == 6 || mo == 9 || mo == 11) ? 30
                                                                      : 31;
        // Days beyond the month's length are cut to its last day instead of being drawn again, so
        // month ends come up more often than other days.
        if (d > monthDays)
            d = monthDays;
        Date date(y, mo, d, h, mi, static_cast<float>(s));
        struct tm tm = {};
        time_t t = static_cast<time_t>(utc(y, mo, d, h, mi, s));
        gmtime_r(&t, &tm);
        ASSERT_EQ(date.getSeconds(), static_cast<int64_t>(t)) << fields(date);
        ASSERT_EQ(date.weekday, tm.tm_wday) << fields(date);
        // tm_yday starts at 0 and julian at 1.
        ASSERT_EQ(date.julian, tm.tm_yday + 1) << fields(date);

        Date back(date.getSeconds());
        ASSERT_EQ(fields(back), fields(date));
        // getDays gives 1 for 1970-01-01. Division rounds toward zero, so a partial day before
        // 1970 is already one too high and gets no 1 added: -1 second gives 0 + 0, and -86400
        // seconds give -1 + 1, both day 0, while 0 seconds give day 1.
        ASSERT_EQ(back.getDays(), static_cast<int>(t / 86400 + (t % 86400 < 0 ? 0 : 1))) << fields(date);
    }
}

// Fields that are no real date and time (a day past the month's end, minute or second 60,
// the years where the leap rule ends) still give the weekday and day of the year of the
// instant their seconds count names, as at the edges of the plain case.
TEST(Date, WeekdayAndDayOfYearFollowTheSecondsAtTheEdges) {
    struct {
        int y, mo, d, h, mi;
        float s;
    } const cases[] = {{2023, 2, 29, 12, 0, 0},   {2024, 2, 29, 23, 59, 59.5f}, {2024, 2, 30, 0, 0, 0},
                       {2023, 4, 31, 6, 0, 0},    {2023, 12, 31, 23, 60, 0},    {2023, 12, 31, 23, 59, 60},
                       {1901, 1, 1, 0, 0, 0},     {1900, 12, 31, 23, 59, 59},   {2099, 12, 31, 23, 59, 59},
                       {2100, 3, 1, 0, 0, 0},     {1969, 12, 31, 23, 59, 59},   {2000, 2, 29, 0, 0, 0},
                       {2024, 1, 1, Const::MISS, Const::MISS, static_cast<float>(Const::MISS)}};
    for (auto const& c : cases) {
        Date date(c.y, c.mo, c.d, c.h, c.mi, c.s);
        // The second Date is built from the seconds alone and so has regular fields, while the
        // first may keep its odd ones; this is why the fields themselves are not compared. For 29
        // February 2023 both must say Wednesday and day 60, which is 1 March.
        Date broken(date.getSeconds());
        EXPECT_EQ(date.weekday, broken.weekday) << fields(date);
        EXPECT_EQ(date.julian, broken.julian) << fields(date);
    }
}

// The breakdown of epoch seconds is computed without the C library; it must agree with
// gmtime_r field for field far outside the years of reports too, and fail where it fails.
TEST(Date, BreakdownMatchesTheCLibraryFarOut) {
    std::mt19937_64 rng(20261231);
    std::vector<int64_t> secs = {0,
                                 -1,
                                 86399,
                                 86400,
                                 -86400,
                                 -86401,
                                 951782400,
                                 -2208988800LL,
                                 67767976233532799LL,
                                 67767976233532800LL,
                                 -67768040609740800LL,
                                 -67768040609740801LL,
                                 INT64_MAX,
                                 INT64_MIN,
                                 INT64_MIN + 1};
    // wide reaches about 2.5 billion years either way, more than an int can hold as a year, so
    // some draws make gmtime_r fail. near stays within roughly 400 years of 1970. Odd k draws from
    // wide, even k from near.
    std::uniform_int_distribution<int64_t> wide(-80000000000000000LL, 80000000000000000LL),
        near(-400LL * 366 * 86400, 400LL * 366 * 86400);
    for (int k = 0; k < 20000; ++k)
        secs.push_back(k % 2 ? wide(rng) : near(rng));
    for (int64_t s : secs) {
        time_t t = static_cast<time_t>(s);
        struct tm tm = {};
        bool known = gmtime_r(&t, &tm) != nullptr;
        Date d(s);
        // gmtime_r returns null when the year does not fit into tm_year. The Date must then be
        // unset, and there are no reference fields to compare.
        ASSERT_EQ(d.isSet(), known) << s;
        if (!known)
            continue;
        // Near the int limit, adding 1900 to tm_year would overflow, which is undefined for signed
        // numbers. The sum is taken in unsigned, where it wraps, and converted back.
        ASSERT_EQ(d.year, static_cast<int>(static_cast<unsigned>(tm.tm_year) + 1900u)) << s;
        ASSERT_EQ(d.month, tm.tm_mon + 1) << s;
        ASSERT_EQ(d.day, tm.tm_mday) << s;
        ASSERT_EQ(d.hour, tm.tm_hour) << s;
        ASSERT_EQ(d.minute, tm.tm_min) << s;
        ASSERT_EQ(d.second, static_cast<float>(tm.tm_sec)) << s;
        ASSERT_EQ(d.weekday, tm.tm_wday) << s;
        ASSERT_EQ(d.julian, tm.tm_yday + 1) << s;
    }
}

TEST(Date, DatesAfter2038KeepTheirSeconds) {
    Date d(2099, 12, 31, 23, 59, 59.0f);
    EXPECT_EQ(d.getSeconds(), utc(2099, 12, 31, 23, 59, 59));
    // A 32-bit count ends in January 2038, so this fails if the seconds are ever narrowed.
    EXPECT_GT(d.getSeconds(), int64_t(INT32_MAX));
    d.addDays(1);
    EXPECT_EQ(fields(d), "2100-1-1 23:59:59");
}

TEST(Date, TextForms) {
    // Parts left out of the text stay missing in the fields, while the seconds take month 1, day 1
    // and time 0 for them: "2024" knows just the year but counts to 2024-01-01 00:00. The leading
    // # is optional. A fraction such as 59.5 is kept in the second field and dropped from the
    // seconds count.
    struct Case {
        char const* text;
        char const* fields;
        int64_t seconds;
    } cases[] = {
        {"#20240105_1230", "2024-1-5 12:30:-9999", utc(2024, 1, 5, 12, 30)},
        {"20240105_123045", "2024-1-5 12:30:45", utc(2024, 1, 5, 12, 30, 45)},
        {"2024-01-05T12:30:00", "2024-1-5 12:30:0", utc(2024, 1, 5, 12, 30)},
        {"2024-01-05", "2024-1-5 -9999:-9999:-9999", utc(2024, 1, 5)},
        {"20240105", "2024-1-5 -9999:-9999:-9999", utc(2024, 1, 5)},
        {"202401051230", "2024-1-5 12:30:-9999", utc(2024, 1, 5, 12, 30)},
        {"2024", "2024--9999--9999 -9999:-9999:-9999", utc(2024, 1, 1)},
        {"202403", "2024-3--9999 -9999:-9999:-9999", utc(2024, 3, 1)},
        {"#1999-12-31T23:59:59.5", "1999-12-31 23:59:59.5", utc(1999, 12, 31, 23, 59, 59)},
    };
    for (auto const& c : cases) {
        Date d(c.text);
        EXPECT_EQ(fields(d), c.fields) << c.text;
        EXPECT_EQ(d.getSeconds(), c.seconds) << c.text;
    }
    for (char const* garbage : {"", "x2024", "#"}) {
        // Text without a readable year must leave the date unset.
        Date d(garbage);
        EXPECT_FALSE(d.isSet()) << garbage;
    }
}

TEST(Date, CurrentTextsAreNow) {
    for (char const* now : {"cu", "current", "cux"}) {
        // The clock is read on both sides of the construction, so a second that ticks over in
        // between cannot fail the test.
        int64_t before = Date::getCurrentSeconds();
        Date d(now);
        int64_t after = Date::getCurrentSeconds();
        EXPECT_GE(d.getSeconds(), before) << now;
        EXPECT_LE(d.getSeconds(), after) << now;
    }
}

TEST(Date, MissingMonthTakesTheDayAsDayOfYear) {
    // Day 60 is 31 + 29, the last of February, in a leap year and 1 March in any other.
    Date leap(DateVal(2024, M, 60, M, M, FM));
    EXPECT_EQ(fields(leap), "2024-2-29 -9999:-9999:-9999");
    Date plain(DateVal(2023, M, 60, M, M, FM));
    EXPECT_EQ(fields(plain), "2023-3-1 -9999:-9999:-9999");
    // A two-digit year is widened before its leap rule is applied.
    Date twoDigit(DateVal(100, M, 60, M, M, FM));
    EXPECT_EQ(fields(twoDigit), "2000-2-29 -9999:-9999:-9999");
}

TEST(Date, ValidationWindowsYearsAndResetsWildFields) {
    // Years below 50 land in 20xx and those from 50 to 199 are counted from 1900: 49 gives 2049,
    // 50 gives 1950, 199 gives 2099. The negative year becomes 1980, and other fields out of range
    // fall back to their lowest value. Minute and second 60 are still accepted here, 61 is not.
    struct Case {
        DateVal in;
        char const* out;
    } cases[] = {
        {DateVal(5, 1, 1, 0, 0, 0), "2005-1-1 0:0:0"},
        {DateVal(49, 1, 1, 0, 0, 0), "2049-1-1 0:0:0"},
        {DateVal(50, 1, 1, 0, 0, 0), "1950-1-1 0:0:0"},
        {DateVal(199, 1, 1, 0, 0, 0), "2099-1-1 0:0:0"},
        {DateVal(-3, 13, 32, 24, 61, 61), "1980-1-1 0:0:0"},
        {DateVal(2024, 0, 0, -1, -1, -0.5f), "2024-1-1 0:0:0"},
        {DateVal(2024, 6, 15, 12, 60, 60), "2024-6-15 12:60:60"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(fields(Date(c.in)), c.out);
    // With no field known, validate returns 0 and the seconds are the missing marker itself, not a
    // count.
    DateVal none;
    EXPECT_EQ(none.validate(), 0);
    EXPECT_EQ(none.computeSecs(), M);
}

TEST(Date, SetYearWindow) {
    // Small years are widened as in the validation above. The marker is accepted and clears the
    // year, while another negative number is refused and leaves the year alone.
    struct Case {
        int in;
        int year;
    } cases[] = {{5, 2005}, {75, 1975}, {150, 2050}, {1850, 1850}, {M, M}};
    for (auto const& c : cases) {
        Date d(2024, 1, 5, 0, 0, 0.0f);
        EXPECT_EQ(d.setYear(c.in), 1);
        EXPECT_EQ(d.year, c.year) << c.in;
    }
    Date d(2024, 1, 5, 0, 0, 0.0f);
    EXPECT_EQ(d.setYear(-1), 0);
    EXPECT_EQ(d.year, 2024);
}

TEST(Date, FieldSettersRejectOutOfRangeAndKeepTheDate) {
    Date d(2024, 1, 5, 6, 7, 8.0f);
    int64_t secs = d.getSeconds();
    EXPECT_EQ(d.setMonth(13), 0);
    EXPECT_EQ(d.setMonth(0), 0);
    EXPECT_EQ(d.setDay(32), 0);
    EXPECT_EQ(d.setHour(24), 0);
    // The setters are stricter than the validation: 60 is refused here, for minutes and for
    // seconds.
    EXPECT_EQ(d.setMinute(60), 0);
    EXPECT_EQ(d.setSecond(60.0f), 0);
    EXPECT_EQ(d.setSecond(-1.0f), 0);
    EXPECT_EQ(d.getSeconds(), secs);
    EXPECT_EQ(fields(d), "2024-1-5 6:7:8");

    // Setting the marker succeeds and makes the minute missing. It then counts as 0, so the
    // seconds fall by the 7 minutes held before.
    EXPECT_EQ(d.setMinute(M), 1);
    EXPECT_EQ(d.getSeconds(), secs - 7 * 60);
    EXPECT_EQ(d.setHour(23), 1);
    EXPECT_EQ(d.getSeconds(), utc(2024, 1, 5, 23, 0, 8));
    EXPECT_EQ(d.setSecond(59.5f), 1);
    EXPECT_EQ(d.getSeconds(), utc(2024, 1, 5, 23, 0, 59));
    // Weekdays count from Sunday as 0, so 5 is Friday, and changing the time of day must not
    // disturb it.
    EXPECT_EQ(d.weekday, 5);
}

TEST(Date, TimeOfDayAndFractions) {
    Date d(2024, 1, 5, 0, 0, 0.0f);
    // 45296.5 is 12 * 3600 + 34 * 60 + 56.5. Values must stay below 86400, the length of a day.
    d.setTime(45296.5f);
    EXPECT_EQ(fields(d), "2024-1-5 12:34:56.5");
    EXPECT_EQ(d.getSeconds(), utc(2024, 1, 5, 12, 34, 56));
    EXPECT_EQ(d.setTime(86400.0f), 0);

    // Without a date the seconds hold the time of day alone.
    Date t;
    t.setTime(6, 30, 15.0f);
    EXPECT_EQ(fields(t), "-9999--9999--9999 6:30:15");
    EXPECT_EQ(t.getSeconds(), 6 * 3600 + 30 * 60 + 15);

    Date f(2024, 1, 5, 6, 7, 8.0f);
    // The fraction is added to the whole second and must be at least 0 and below 1; a refused
    // value leaves the second as it was.
    EXPECT_EQ(f.setFractionalSecond(0.25f), 1);
    EXPECT_FLOAT_EQ(f.second, 8.25f);
    EXPECT_EQ(f.setFractionalSecond(1.0f), 0);
    EXPECT_EQ(f.setFractionalSecond(-0.1f), 0);
    EXPECT_FLOAT_EQ(f.second, 8.25f);
    // Adding a fraction to the marker would give -9998.5, which no longer compares as missing, so
    // a missing second has to stay untouched.
    Date noSecond(2024, 1, 5, 6, 7, FM);
    noSecond.setFractionalSecond(0.5f);
    EXPECT_EQ(noSecond.second, FM);
}

TEST(Date, ShiftsKeepMissingFieldsTheZoneAndTheFraction) {
    Date d(2023, 12, 31, 23, 0, 0.0f);
    d.addHours(25);
    EXPECT_EQ(fields(d), "2024-1-2 0:0:0");
    EXPECT_EQ(d.getSeconds(), utc(2024, 1, 2));

    // Minute and second count as 0 during the shift but must come out missing again, not as a
    // known 0.
    Date noMinute(2023, 12, 31, 23, M, FM);
    noMinute.addHours(25);
    EXPECT_EQ(fields(noMinute), "2024-1-2 0:-9999:-9999");

    Date noTime(2024, 2, 28, M, M, FM);
    noTime.addDays(1);
    EXPECT_EQ(fields(noTime), "2024-2-29 -9999:-9999:-9999");
    // Going back 29 days from 29 February reaches 31 January, and 31 more reach 31 December.
    noTime.addDays(-60);
    EXPECT_EQ(fields(noTime), "2023-12-31 -9999:-9999:-9999");

    Date zoned;
    // "-6U" holds the offset in hours, -6 * 3600 = -21600 seconds, and then the daylight rule. The
    // seconds count has no fraction, so a shift that rebuilt the fields from it alone would lose
    // the 0.5.
    zoned.set(DateVal(2024, 1, 5, 6, 0, 0.5f), "-6U", "CST");
    zoned.addMinutes(90);
    EXPECT_EQ(fields(zoned), "2024-1-5 7:30:0.5");
    EXPECT_EQ(zoned.zoneOffset, -21600);
    EXPECT_EQ(zoned.daylightRule, 'U');
    EXPECT_STREQ(zoned.zoneName, "CST");

    Date s(2024, 1, 5, 0, 0, 0.0f);
    // The float is cut to 3661 whole seconds, which is 1:01:01.
    s.addSeconds(3661.9f);
    EXPECT_EQ(fields(s), "2024-1-5 1:1:1");
    s += -3661;
    EXPECT_EQ(s.getSeconds(), utc(2024, 1, 5));
    // Above 16777216 a float cannot represent odd whole numbers, so += has to work in integers to
    // keep the last second.
    s += 31622401; // a leap year and a second: more than a float holds exactly
    EXPECT_EQ(s.getSeconds(), utc(2025, 1, 5, 0, 0, 1));

    Date m(2024, 1, 31, 0, 0, 0.0f);
    // Month shifts change month and year but do not cut the day to the month's length. The fields
    // pass through 31 November, and so the 31st is still there after 14 more months: 11 + 14 = 25,
    // which is January two years on.
    m.addMonths(-2);
    EXPECT_EQ(fields(m), "2023-11-31 0:0:0");
    m.addMonths(14);
    EXPECT_EQ(fields(m), "2025-1-31 0:0:0");
    m.addYears(-1);
    EXPECT_EQ(m.getSeconds(), utc(2024, 1, 31));
}

TEST(Date, ChangeTimezoneMovesTheFields) {
    Date d(2024, 1, 5, 12, 0, FM);
    // The seconds follow the local fields, so they move with the zone and do not name the same UTC
    // instant as before. The name is cut to three letters in this call.
    d.changeTimezone(-6 * 3600, "CSTX");
    EXPECT_EQ(fields(d), "2024-1-5 6:0:-9999");
    EXPECT_STREQ(d.zoneName, "CST");
    EXPECT_EQ(d.getSeconds(), utc(2024, 1, 5, 6));
    // The move is the difference from the offset already held: 9 - (-6) = 15 hours, from 6:00 to
    // 21:00.
    d.changeTimezone(9 * 3600, "JST");
    EXPECT_EQ(fields(d), "2024-1-5 21:0:-9999");
    d.changeTimezone(0, "Z");
    EXPECT_EQ(fields(d), "2024-1-5 12:0:-9999");
}

TEST(Date, ZonedSetters) {
    Date d;
    d.set(DateVal(2024, 7, 1, 12, 0, 0), "-6U", "America/Chicago");
    EXPECT_EQ(d.zoneOffset, -21600);
    EXPECT_EQ(d.daylightRule, 'U');
    // Given a text offset, set keeps 13 characters of the zone name. Given a number of seconds, as
    // in the last case below, it keeps three.
    EXPECT_STREQ(d.zoneName, "America/Chica");
    EXPECT_EQ(d.getSeconds(), utc(2024, 7, 1, 12));
    // No letter follows the number, so the rule becomes a blank and the earlier U must not remain.
    d.set(DateVal(2024, 7, 1, 12, 0, 0), "+1", "CET");
    EXPECT_EQ(d.zoneOffset, 3600);
    EXPECT_EQ(d.daylightRule, ' ');
    // A text that does not begin with a number gives offset 0 instead of keeping the previous one.
    d.set(DateVal(2024, 7, 1, 12, 0, 0), "EST", "EST");
    EXPECT_EQ(d.zoneOffset, 0);
    d.set(DateVal(2024, 7, 1, 12, 0, 0), 19800, "IST-X");
    EXPECT_EQ(d.zoneOffset, 19800);
    EXPECT_STREQ(d.zoneName, "IST");
}

TEST(Date, DayCountsAndDaysOfTheYear) {
    Date d;
    d.setDays(1);
    EXPECT_EQ(fields(d), "1970-1-1 -9999:-9999:-9999");
    // Two common years, January and the 29 days of February 1972 make 730 + 31 + 29 = 790 days,
    // and the count starts at 1.
    EXPECT_EQ(Date(1972, 3, 1, 0, 0, 0.0f).getDays(), 791);
    d.setDays(791);
    EXPECT_EQ(fields(d), "1972-3-1 -9999:-9999:-9999");
    d.setDays(19728);
    EXPECT_EQ(d.getSeconds(), utc(2024, 1, 5));
    EXPECT_EQ(d.getDays(), 19728);

    EXPECT_EQ(Date::getJulian(2024, 3, 1), 61);
    EXPECT_EQ(Date::getJulian(2023, 3, 1), 60);
    // 335 is 1 December of a common year, so month 14 is treated as 12 and does not run on into
    // the next year.
    EXPECT_EQ(Date::getJulian(2023, 14, 1), 335);
    int month = -1, day = -1;
    // Day 366 exists in leap years only. A refused call must leave both outputs untouched, which
    // the -1 values show.
    EXPECT_EQ(Date::setJulian(2023, 366, month, day), 0);
    EXPECT_EQ(Date::setJulian(2023, 0, month, day), 0);
    EXPECT_EQ(month, -1);
    EXPECT_EQ(day, -1);
    EXPECT_EQ(Date::setJulian(2024, 366, month, day), 1);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(Date::setJulian(2023, 32, month, day), 1);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 1);

    EXPECT_TRUE(Date::isYearLeap(2000));
    EXPECT_FALSE(Date::isYearLeap(1900));
    EXPECT_TRUE(Date::isYearLeap(2024));
    EXPECT_FALSE(Date::isYearLeap(2023));
}

TEST(Date, ReportTimesCompleteFromTheHeldDate) {
    // adjust returns 1 when it completed the date, or 0 when a needed field is missing or out of
    // range, and then the held date must not change. call just labels a failure. With the hour
    // alone the closest match wins: from 23:00, hour 1 is 2 hours ahead on the next day but 22
    // hours back on the same day. With a day, the month may change: held on 2 March, day 28 means
    // 28 February.
    struct Case {
        char const* held;
        std::function<int(Date&)> adjust;
        char const* call;
        int ok;
        char const* out;
    } cases[] = {
        // The hour alone: the nearest such hour within 12 hours.
        {"2024-03-01T23:00:00", [](Date& d) { return d.adjustHour(1); }, "h1", 1, "2024-3-2 1:0:0"},
        {"2024-03-01T01:00:00", [](Date& d) { return d.adjustHour(23); }, "h23", 1, "2024-2-29 23:0:0"},
        {"2024-03-01T10:00:00", [](Date& d) { return d.adjustMinute(20, 15); }, "h20m15", 1,
         "2024-3-1 20:15:0"},
        {"2024-03-01T10:00:00", [](Date& d) { return d.adjustMinute(20, M); }, "h20mM", 1, "2024-3-1 20:0:0"},
        {"2024-03-01T10:00:00", [](Date& d) { return d.adjustHour(24); }, "h24", 0, "2024-3-1 10:0:0"},
        // Day and hour: a day far ahead is last month's, far behind next month's.
        {"2024-03-02T12:00:00", [](Date& d) { return d.adjustHour(28, 6); }, "d28h6", 1, "2024-2-28 6:0:0"},
        {"2024-01-30T12:00:00", [](Date& d) { return d.adjustMinute(2, 6, 30); }, "d2h6m30", 1,
         "2024-2-2 6:30:0"},
        {"2024-01-03T12:00:00", [](Date& d) { return d.adjustHour(30, 6); }, "d30h6", 1, "2023-12-30 6:0:0"},
        {"2024-03-10T12:00:00", [](Date& d) { return d.adjustHour(8, 6); }, "d8h6", 1, "2024-3-8 6:0:0"},
        {"2024-03-10T12:00:00", [](Date& d) { return d.adjustHour(M, 6); }, "dMh6", 0, "2024-3-10 12:0:0"},
        {"2024-03-10T12:00:00", [](Date& d) { return d.adjustHour(45, 6); }, "d45h6", 0, "2024-3-10 12:0:0"},
        // Month, day and hour: the year is kept.
        {"2023-12-31T12:00:00", [](Date& d) { return d.adjustMinute(1, 1, 0, 5); }, "mo1d1h0m5", 1,
         "2023-1-1 0:5:0"},
        {"2023-12-31T12:00:00", [](Date& d) { return d.adjustHour(13, 1, 0); }, "mo13", 0,
         "2023-12-31 12:0:0"},
        {"2023-12-31T12:00:00", [](Date& d) { return d.adjustHour(M, 1, 0); }, "moM", 0, "2023-12-31 12:0:0"},
        {"2024-03-01T23:00:00", [](Date& d) { return d.adjustSecond(0, 10, 30.5f); }, "h0m10s30.5", 1,
         "2024-3-2 0:10:30.5"},
    };
    for (auto const& c : cases) {
        Date d(c.held);
        EXPECT_EQ(c.adjust(d), c.ok) << c.held << " " << c.call;
        EXPECT_EQ(fields(d), c.out) << c.held << " " << c.call;
        // The right side computes the seconds afresh from the fields, so an adjustment that
        // changes the fields but keeps an old seconds count is caught.
        EXPECT_EQ(d.getSeconds(), Date(d.get()).getSeconds()) << c.held << " " << c.call;
    }
}

TEST(Date, FixFillsMissingFieldsExceptTheHour) {
    Date d;
    d.fix();
    EXPECT_EQ(fields(d), "1970-1-1 -9999:0:0");
    // Filling the gaps does not make the date count as set.
    EXPECT_FALSE(d.isSet());
}

TEST(Date, DaylightCodes) {
    // A nonzero code means daylight time: 2 is the day it begins, from the change hour on, and 5
    // the day it ends, before that hour. The other codes tell apart days close to a change from
    // the rest of the season. Rule U has different change days in 2006 and 2024, so both years are
    // listed. For rule a the season runs across the new year, which is why January is daylight and
    // June would not be. A blank rule has no daylight time.
    struct Case {
        char rule;
        char const* date;
        int code;
    } cases[] = {
        {'U', "2024-03-10T01:00:00", 0},
        {'U', "2024-03-10T02:00:00", 2},
        {'U', "2024-03-09T12:00:00", 0},
        {'U', "2024-03-17T00:00:00", 3},
        {'U', "2024-03-11T00:00:00", 4},
        {'U', "2024-07-04T00:00:00", 1},
        {'U', "2024-11-03T01:00:00", 5},
        {'U', "2024-11-03T02:00:00", 0},
        {'U', "2024-11-02T23:00:00", 6},
        {'U', "2024-11-04T00:00:00", 0},
        {'U', "2006-04-02T02:00:00", 2},
        {'U', "2006-04-01T12:00:00", 0},
        {'U', "2006-04-09T00:00:00", 3},
        {'U', "2006-04-03T00:00:00", 4},
        {'U', "2006-10-29T01:00:00", 5},
        {'U', "2006-10-22T12:00:00", 6},
        {'U', "2006-10-28T12:00:00", 7},
        {'U', "2006-10-30T00:00:00", 0},
        {'E', "2024-03-31T03:00:00", 2},
        {'E', "2024-03-31T01:00:00", 0},
        {'E', "2024-03-30T12:00:00", 0},
        {'E', "2024-10-27T01:00:00", 5},
        {'E', "2024-10-27T02:00:00", 0},
        {'E', "2024-10-26T12:00:00", 7},
        {'E', "2024-10-20T12:00:00", 6},
        {'E', "2024-06-01T12:00:00", 1},
        {'a', "2024-09-29T02:00:00", 2},
        {'a', "2024-09-30T00:00:00", 4},
        {'a', "2024-01-15T00:00:00", 1},
        {'a', "2024-04-07T01:00:00", 5},
        {'a', "2024-04-07T02:00:00", 0},
        {'a', "2025-04-05T12:00:00", 7},
        {' ', "2024-07-04T00:00:00", 0},
        // 31 March 2024 was a Sunday: the first week of April is still before the first April Sunday.
        {'a', "2024-04-01T12:00:00", 7},
        {'a', "2024-04-06T12:00:00", 7},
        // In 2023 the last Sunday of September was the 24th.
        {'a', "2023-09-24T02:00:00", 2},
        {'a', "2023-09-25T12:00:00", 4},
        {'a', "2023-09-24T01:00:00", 0},
    };
    for (auto const& c : cases) {
        Date d(c.date);
        d.setDaylightType(c.rule);
        EXPECT_EQ(d.isDaylight(), c.code) << c.rule << " " << c.date;
    }
}

// The rules of the zones below have not changed over the years tested; comparisons stay three
// hours away from each change, where the change hour of the rules and of the zone may differ.
TEST(Date, DaylightAgreesWithTheSystemZoneDatabase) {
    struct Zone {
        char const* tz;
        char rule;
        int standardHours;
        int fromYear, toYear;
    } zones[] = {
        {"America/Chicago", 'U', -6, 1990, 2035},
        {"Europe/Berlin", 'E', 1, 1997, 2035},
        {"Pacific/Auckland", 'a', 12, 2008, 2035},
    };
    // setenv may invalidate the pointer from getenv, so the value is copied at once. Afterwards
    // saved just tells an unset TZ from an empty one.
    char const* saved = getenv("TZ");
    std::string savedTz = saved ? saved : "";
    std::mt19937 rng(42);
    for (auto const& z : zones) {
        std::string file = std::string("/usr/share/zoneinfo/") + z.tz;
        // The C library does not report an unknown zone but falls back to UTC, so a missing file
        // would otherwise look like wrong daylight rules.
        if (access(file.c_str(), R_OK) != 0) {
            ADD_FAILURE() << "no zone file " << file << " (package tzdata)";
            continue;
        }
        setenv("TZ", z.tz, 1);
        // localtime_r is not required to look at TZ by itself, so tzset has to follow each change
        // of it.
        tzset();
        auto isdst = [](int64_t t) {
            time_t tt = static_cast<time_t>(t);
            struct tm tm = {};
            localtime_r(&tt, &tm);
            return tm.tm_isdst > 0;
        };
        std::uniform_int_distribution<int64_t> when(utc(z.fromYear, 1, 1), utc(z.toYear, 12, 31));
        int compared = 0;
        for (int i = 0; i < 4000; i++) {
            int64_t t = when(rng);
            bool dst = isdst(t);
            if (isdst(t - 3 * 3600) != dst || isdst(t + 3 * 3600) != dst)
                continue;
            // The Date gets local standard time all year, so in summer its fields are an hour
            // behind the wall clock. The margin of three hours around a change covers that
            // difference.
            Date local(t + z.standardHours * 3600);
            local.setDaylightType(z.rule);
            ASSERT_EQ(local.isDaylight() > 0, dst) << z.tz << " " << fields(local);
            compared++;
        }
        // Two changes a year with six hours skipped around each lose about 0.14 percent of the
        // draws, so far more than 3500 of 4000 remain. The check catches a loop that skips nearly
        // everything and compares nothing.
        EXPECT_GT(compared, 3500) << z.tz;
    }
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Date, PatternOutput) {
    Date d(2024, 1, 5, 6, 7, 5.25f);
    // %s prints the second with four decimals. An unknown code such as %q yields its letter, and a
    // lone % at the end is dropped. The last two entries are names that stand for a complete
    // pattern.
    struct Case {
        char const* pattern;
        char const* out;
    } cases[] = {
        {"%H:%M%Z %e %b %Y", "06:07Z  5 JAN 2024"},
        {"%Y%m%d%H%M%S", "202401050607"
                         "05"},
        {"%y/%j/%a/%u", "24/  5/FRI/5"},
        {"%s", "05.2500"},
        {"%l%p", "06AM"},
        {"100%% %q %", "100% q "},
        {"RFC1123", "05 JAN 2024 06:07:05 Z"},
        {"ISO8601", "2024-01-05T06:07:05Z"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(text(d, c.pattern), c.out) << c.pattern;

    Date pm(2024, 1, 5, 12, 0, 12.5f);
    // Noon is 12 PM and midnight, below, 12 AM; a plain remainder by 12 would print 0 for both. %S
    // rounds to the nearest second, so 12.5 becomes 13.
    EXPECT_EQ(text(pm, "%l %p %s %S"), "12 PM 12.5000 13");
    Date midnight(2024, 1, 5, 0, 0, 0.0f);
    EXPECT_EQ(text(midnight, "%l %p"), "12 AM");
    Date evening(2024, 1, 5, 23, 0, 0.0f);
    EXPECT_EQ(text(evening, "%l %p"), "11 PM");

    Date empty;
    // A missing field is filled with X to its usual width, so the columns of a text keep their
    // places. %Z does not depend on the fields.
    EXPECT_EQ(text(empty, "%Y %y %m %d %e %j %H %l %p %M %S %s %a %b %u %Z"),
              "XXXX XX XX XX XX XXX XX XX XX XX XX XX.XXXX XXX XXX X Z");
}

TEST(Date, DefaultTextFollowsTheKnownFields) {
    // The text goes down to the smallest known unit and leaves out what is missing, instead of
    // showing zeros that could be read as a known time.
    struct Case {
        DateVal val;
        char const* out;
    } cases[] = {
        {DateVal(2024, 1, 5, M, M, FM), " 5 JAN 2024"},
        {DateVal(2024, 1, 5, 6, M, FM), "06Z  5 JAN 2024"},
        {DateVal(2024, 1, 5, 6, 7, FM), "06:07Z  5 JAN 2024"},
        {DateVal(2024, 1, 5, 6, 7, 8.4f), "06:07:08Z  5 JAN 2024"},
    };
    for (auto const& c : cases) {
        String out;
        Date(c.val).toText(out);
        EXPECT_STREQ(out.get(), c.out);
    }
    String out;
    Date(2024, 1, 5, 6, 7, 8.0f).toString(out);
    EXPECT_STREQ(out.get(), "20240105060708.0000");
}

TEST(Date, ComparisonAndDifference) {
    Date a(2024, 1, 5, 6, 0, 0.0f), b(2024, 1, 5, 7, 30, 0.0f);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a > a);
    EXPECT_EQ(b - a, 5400);
    EXPECT_EQ(a.getYear00(), 24);
    // A plain remainder by 100 would turn the marker -9999 into -99, so a missing year has to be
    // passed through unchanged.
    EXPECT_EQ(Date().getYear00(), M);
    EXPECT_TRUE(a.isLeap());
    DateVal v;
    a.getVals(v);
    EXPECT_EQ(v.hour, 6);
    EXPECT_EQ(a.get().year, 2024);
}

TEST(Date, PrintForms) {
    // A Date pads its fields with zeros to a fixed width, a DateVal does not. Both write M for
    // what is missing and show the second with three decimals.
    testing::internal::CaptureStdout();
    Date(2024, 1, 5, 6, 7, 5.25f).print();
    Date(2024, 11, 25, 16, 17, 15.5f).print();
    Date().print();
    DateVal(2024, 1, 5, 6, 7, 5.25f).print();
    DateVal().print();
    Date(int64_t(86400)).printSeconds();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2024/01/05 06:07:05.250\n"
                                                      "2024/11/25 16:17:15.500\n"
                                                      "MMMM/MM/MM MM:MM:MM\n"
                                                      "2024/1/5 6:7:5.250\n"
                                                      "M/M/M M:M:M\n"
                                                      "86400\n");
}
