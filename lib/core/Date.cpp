#include "core/Date.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
constexpr float FMISS = static_cast<float>(Const::MISS);

// UTC breakdown of epoch seconds in the proleptic Gregorian calendar, field for field what
// gmtime_r gives; false, as there, when the year does not fit tm_year. Computed here because
// the C library goes through its time-zone machinery on every call, and every decoded report
// time passes through this several times.
bool breakdown(int64_t secs, struct tm& out) {
    int64_t days = secs / 86400;
    int rem = static_cast<int>(secs % 86400);
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // No year beyond this many days fits tm_year; within it, shifting by whole 400-year eras
    // keeps every count below positive, so that the divisions need no sign corrections.
    constexpr int64_t DAY_LIMIT = 1000000000000LL;
    constexpr uint64_t ERA_DAYS = 146097;
    constexpr uint64_t ERA_SHIFT = uint64_t(1) << 23; // 1.2e12 days
    if (days < -DAY_LIMIT || days > DAY_LIMIT)
        return false;
    // Days from 1 March of year 0, so that the leap day ends a year.
    uint64_t z = static_cast<uint64_t>(days + 719468) + ERA_SHIFT * ERA_DAYS;
    uint64_t era = z / ERA_DAYS;
    uint32_t dayOfEra = static_cast<uint32_t>(z - era * ERA_DAYS);
    uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    uint32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    int64_t year = (static_cast<int64_t>(era) - static_cast<int64_t>(ERA_SHIFT)) * 400 + yearOfEra +
                   (month <= 2 ? 1 : 0);
    if (year - 1900 < INT_MIN || year - 1900 > INT_MAX)
        return false;
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    out = {};
    out.tm_year = static_cast<int>(year - 1900);
    out.tm_mon = month - 1;
    out.tm_mday = day;
    out.tm_hour = rem / 3600;
    out.tm_min = rem % 3600 / 60;
    out.tm_sec = rem % 60;
    // 1 January 1970 was a Thursday; z counts from a Wednesday, as eras are whole weeks.
    out.tm_wday = static_cast<int>((z + 3) % 7);
    out.tm_yday = (leap ? DateVal::num_day_leap : DateVal::num_day)[month - 1] + day - 1;
    return true;
}

// Daylight-saving periods. Each row is one way a date can be in daylight time; a range of
// INT_MIN..INT_MAX accepts anything. "sun" is day - weekday, the day of the month of the most
// recent Sunday, which tells whether the n-th or the last Sunday of the month has passed.
// The clocks change at 02:00 of the date's own clock.
enum class Sunday { ANY, YES, NO };
struct DstRow {
    char rule;
    int yearLo, yearHi;
    int monthLo, monthHi;
    Sunday sunday;
    int dayLo, dayHi;
    int sunLo, sunHi;
    int hourLo, hourHi;
    int code;
};
constexpr int LO = INT_MIN, HI = INT_MAX;
const DstRow DST_ROWS[] = {
    // United States from 2007: second Sunday of March to first Sunday of November.
    {'U', 2007, HI, 4, 10, Sunday::ANY, LO, HI, LO, HI, LO, HI, 1},
    {'U', 2007, HI, 3, 3, Sunday::YES, 8, 14, LO, HI, 2, HI, 2},
    {'U', 2007, HI, 3, 3, Sunday::YES, 15, HI, LO, HI, LO, HI, 3},
    {'U', 2007, HI, 3, 3, Sunday::NO, LO, HI, 8, HI, LO, HI, 4},
    {'U', 2007, HI, 11, 11, Sunday::YES, LO, 7, LO, HI, LO, 1, 5},
    {'U', 2007, HI, 11, 11, Sunday::NO, LO, HI, LO, 0, LO, HI, 6},
    // United States before: first Sunday of April to last Sunday of October.
    {'U', LO, 2006, 5, 9, Sunday::ANY, LO, HI, LO, HI, LO, HI, 1},
    {'U', LO, 2006, 4, 4, Sunday::YES, LO, 7, LO, HI, 2, HI, 2},
    {'U', LO, 2006, 4, 4, Sunday::YES, 8, HI, LO, HI, LO, HI, 3},
    {'U', LO, 2006, 4, 4, Sunday::NO, LO, HI, 1, HI, LO, HI, 4},
    {'U', LO, 2006, 10, 10, Sunday::YES, 25, HI, LO, HI, LO, 1, 5},
    {'U', LO, 2006, 10, 10, Sunday::YES, LO, 24, LO, HI, LO, HI, 6},
    {'U', LO, 2006, 10, 10, Sunday::NO, LO, HI, LO, 24, LO, HI, 7},
    // Europe: last Sunday of March to last Sunday of October.
    {'E', LO, HI, 4, 9, Sunday::ANY, LO, HI, LO, HI, LO, HI, 1},
    {'E', LO, HI, 3, 3, Sunday::YES, 25, HI, LO, HI, 2, HI, 2},
    {'E', LO, HI, 3, 3, Sunday::NO, LO, HI, 25, HI, LO, HI, 4},
    {'E', LO, HI, 10, 10, Sunday::YES, 25, HI, LO, HI, LO, 1, 5},
    {'E', LO, HI, 10, 10, Sunday::YES, LO, 24, LO, HI, LO, HI, 6},
    {'E', LO, HI, 10, 10, Sunday::NO, LO, HI, LO, 24, LO, HI, 7},
    // Southern hemisphere: last Sunday of September to first Sunday of April. September has 30
    // days, so its last Sunday can be the 24th. Before the first April Sunday the most recent
    // one may be the last day of March (sun = 0), which is still summer.
    {'a', LO, HI, 10, 12, Sunday::ANY, LO, HI, LO, HI, LO, HI, 1},
    {'a', LO, HI, 1, 3, Sunday::ANY, LO, HI, LO, HI, LO, HI, 1},
    {'a', LO, HI, 9, 9, Sunday::YES, 24, HI, LO, HI, 2, HI, 2},
    {'a', LO, HI, 9, 9, Sunday::NO, LO, HI, 24, HI, LO, HI, 4},
    {'a', LO, HI, 4, 4, Sunday::YES, LO, 7, LO, HI, LO, 1, 5},
    {'a', LO, HI, 4, 4, Sunday::NO, LO, 7, LO, 0, LO, HI, 7},
};

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The numeric codes of the output patterns: the field, its format and the text of a missing
// field.
struct NumCode {
    char code;
    int (*get)(Date const&);
    char const* format;
    char const* missing;
};
const NumCode NUM_CODES[] = {
    {'Y', [](Date const& d) { return d.year; }, "%4d", "XXXX"},
    {'y', [](Date const& d) { return d.getYear00(); }, "%2.2d", "XX"},
    {'m', [](Date const& d) { return d.month; }, "%2.2d", "XX"},
    {'d', [](Date const& d) { return d.day; }, "%2.2d", "XX"},
    {'e', [](Date const& d) { return d.day; }, "%2d", "XX"},
    {'j', [](Date const& d) { return d.julian; }, "%3d", "XXX"},
    {'H', [](Date const& d) { return d.hour; }, "%2.2d", "XX"},
    {'M', [](Date const& d) { return d.minute; }, "%2.2d", "XX"},
    {'u', [](Date const& d) { return d.weekday; }, "%d", "X"},
};

// Appends the expansion of one pattern code to out.
void appendCode(Date const& d, char code, String& out) {
    for (auto const& row : NUM_CODES) {
        if (row.code != code)
            continue;
        int v = row.get(d);
        if (v == M) {
            out.append(row.missing);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, row.format, v);
            out.append(buf);
        }
        return;
    }
    char buf[16];
    switch (code) {
    case '%':
        out.append('%');
        break;
    case 'l':
        if (d.hour == M)
            out.append("XX");
        else if (d.hour % 12 == 0)
            out.append("12");
        else {
            std::snprintf(buf, sizeof buf, "%2.2d", d.hour % 12);
            out.append(buf);
        }
        break;
    case 'p':
        out.append(d.hour == M ? "XX" : d.hour < 12 ? "AM" : "PM");
        break;
    case 'S':
        if (d.second == FMISS)
            out.append("XX");
        else {
            std::snprintf(buf, sizeof buf, "%2.2d", static_cast<int>(d.second + 0.5f));
            out.append(buf);
        }
        break;
    case 's':
        if (d.second == FMISS)
            out.append("XX.XXXX");
        else {
            std::snprintf(buf, sizeof buf, d.second < 10 ? "0%6.4f" : "%7.4f", d.second);
            out.append(buf);
        }
        break;
    case 'Z':
        out.append(d.zoneName);
        break;
    case 'a':
        out.append(d.weekday >= 0 && d.weekday <= 6 ? DateTool::day_of_week[d.weekday] : "XXX");
        break;
    case 'b':
        out.append(d.month >= 1 && d.month <= 12 ? DateTool::months[d.month - 1] : "XXX");
        break;
    default:
        // An unknown code is copied as an ordinary character.
        out.append(code);
        break;
    }
}

// The fields of a date from the breakdown of its seconds, on an initialised date.
void setBrokenDown(Date& d, struct tm const& tm, int64_t epochSeconds) {
    // Seconds of some two thousand million years on give a tm_year that the 1900 overflows;
    // the year wraps as it always did, without the undefined signed overflow.
    int year = static_cast<int>(static_cast<unsigned>(tm.tm_year) + 1900u);
    d.DateVal::set(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, static_cast<float>(tm.tm_sec));
    d.weekday = tm.tm_wday;
    d.julian = tm.tm_yday + 1;
    d.seconds = epochSeconds;
}

} // namespace

Date::Date() { init(); }

Date::Date(int64_t epochSeconds) { set(epochSeconds); }

Date::Date(char const* text) { set(text); }

Date::Date(DateVal const& val) { set(val); }

Date::Date(int year, int month, int day, int hour, int minute, float second) {
    set(year, month, day, hour, minute, second);
}

int Date::init() {
    DateVal::init();
    weekday = julian = M;
    seconds = M;
    zoneOffset = 0;
    daylightRule = ' ';
    StrLib::copy(zoneName, sizeof zoneName, 'Z');
    return 1;
}

bool Date::isSet() const { return seconds != M; }

int Date::set() { return setCurrent(); }

int Date::setCurrent() { return set(getCurrentSeconds()); }

int64_t Date::getCurrentSeconds() { return static_cast<int64_t>(time(nullptr)); }

int Date::set(int64_t epochSeconds) {
    init();
    struct tm tm;
    if (!breakdown(epochSeconds, tm))
        return 0;
    setBrokenDown(*this, tm, epochSeconds);
    return 1;
}

int Date::set(char const* text) {
    init();
    if (!text)
        return 1;
    if (text[0] == 'c' && text[1] == 'u')
        return setCurrent();
    if (*text == '#')
        text++;
    // Every pattern reads into the same fields, so a field read by a pattern that was not
    // accepted stays filled.
    static const struct {
        char const* format;
        int minFields;
    } forms[] = {
        {"%4d-%2d-%2dT%2d:%2d:%f", 3},
        {"%4d%2d%2d_%2d%2d%f", 4},
        {"%4d%2d%2d%2d%2d%f", 0},
    };
    for (auto const& f : forms) {
        int n = std::sscanf(text, f.format, &year, &month, &day, &hour, &minute, &second);
        if (n >= f.minFields)
            break;
    }
    computeSecs();
    return 1;
}

int Date::set(DateVal const& val) {
    DateVal v = val; // val may be this date itself
    init();
    DateVal::set(v.year, v.month, v.day, v.hour, v.minute, v.second);
    if (year != M && day != M && month == M)
        setJulian(fullYear(year), day, month, day);
    computeSecs();
    return 1;
}

int Date::set(DateVal const& val, int offset, char const* name) {
    set(val);
    zoneOffset = offset;
    daylightRule = ' ';
    StrLib::copy(zoneName, 4, name);
    return 1;
}

int Date::set(DateVal const& val, char const* zone, char const* name) {
    set(val);
    // The zone text is whole hours, optionally followed by the daylight rule letter (-6U).
    int hours = 0;
    char rule = ' ';
    if (zone) {
        char* end = nullptr;
        long h = std::strtol(zone, &end, 10);
        if (end != zone && h >= -48 && h <= 48) {
            hours = static_cast<int>(h);
            if ((*end >= 'A' && *end <= 'Z') || (*end >= 'a' && *end <= 'z'))
                rule = *end;
        }
    }
    zoneOffset = hours * 3600;
    daylightRule = rule;
    StrLib::copy(zoneName, sizeof zoneName, name);
    return 1;
}

int Date::set(int y, int mo, int d, int h, int mi, float s) { return set(DateVal(y, mo, d, h, mi, s)); }

int Date::setTime(int h, int mi, float s) {
    init();
    hour = h;
    minute = mi;
    second = s;
    return computeSecs();
}

int Date::computeSecs() {
    seconds = DateVal::computeSecs();
    weekday = julian = M;
    // A decoded report time sets its fields one by one, each through here: when the fields are
    // a real date and time of day, where the seconds count is exact, the breakdown would only
    // give back the fields, so the weekday and day of the year come without it.
    if (seconds != M && year >= 1901 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 &&
        (hour == M || (hour >= 0 && hour <= 23)) && (minute == M || (minute >= 0 && minute <= 59)) &&
        (second == FMISS || (second >= 0.0f && second < 60.0f))) {
        bool leap = year % 4 == 0; // exact within these years
        int const* before = leap ? DateVal::num_day_leap : DateVal::num_day;
        if (day <= before[month] - before[month - 1]) {
            // Days from 1 January 1900, a Monday: never negative within these years.
            int64_t days = (seconds + 2208988800LL) / 86400;
            weekday = static_cast<int>((days + 1) % 7);
            julian = before[month - 1] + day;
            return 1;
        }
    }
    struct tm tm;
    if (seconds != M && breakdown(seconds, tm)) {
        weekday = tm.tm_wday;
        julian = tm.tm_yday + 1;
    }
    return 1;
}

int Date::setYear(int y) {
    if (y != M && y < 0)
        return 0;
    year = y == M ? M : fullYear(y);
    return computeSecs();
}

int Date::setMonth(int m) {
    if (m != M && (m < 1 || m > 12))
        return 0;
    month = m;
    return computeSecs();
}

int Date::setDay(int d) {
    if (d != M && (d < 1 || d > 31))
        return 0;
    day = d;
    return computeSecs();
}

int Date::setHour(int h) {
    if (h != M && (h < 0 || h > 23))
        return 0;
    hour = h;
    return computeSecs();
}

int Date::setMinute(int m) {
    if (m != M && (m < 0 || m > 59))
        return 0;
    minute = m;
    return computeSecs();
}

int Date::setSecond(float s) {
    if (s != FMISS && !(s >= 0.0f && s < 60.0f))
        return 0;
    second = s;
    return computeSecs();
}

int Date::setTime(float secondsOfDay) {
    if (!(secondsOfDay >= 0.0f && secondsOfDay < 86400.0f))
        return 0;
    hour = static_cast<int>(secondsOfDay / 3600);
    float rest = secondsOfDay - hour * 3600.0f;
    minute = static_cast<int>(rest / 60);
    second = rest - minute * 60.0f;
    return computeSecs();
}

int Date::setFractionalSecond(float f) {
    if (!(f >= 0.0f && f < 1.0f))
        return 0;
    // A missing second has no place to put the fraction; adding to the marker would turn it
    // into a bogus value.
    if (second != FMISS)
        second += f;
    return 1;
}

int Date::setDaylightType(char rule) {
    daylightRule = rule;
    return 1;
}

int Date::setJulian(int dayOfYear) {
    if (!setJulian(year, dayOfYear, month, day))
        return 0;
    return computeSecs();
}

int Date::setDays(int n) {
    struct tm tm;
    if (!breakdown((int64_t(n) - 1) * 86400, tm))
        return 0;
    year = tm.tm_year + 1900;
    month = tm.tm_mon + 1;
    day = tm.tm_mday;
    return computeSecs();
}

int Date::getDays() const {
    if (year == M || month < 1 || month > 12 || day == M)
        return M;
    int64_t leapDays = (int64_t(year) - 1900) / 4 - 17;
    if (month <= 2 && year % 4 == 0)
        leapDays--;
    int64_t days = (int64_t(year) - 1970) * 365 + num_day[month - 1] + day + leapDays;
    return days >= INT_MIN && days <= INT_MAX ? static_cast<int>(days) : M;
}

int64_t Date::getSeconds() const { return seconds; }

int Date::getJulian() const { return julian; }

int Date::getDayOfWeek() const { return weekday; }

int Date::getYear00() const { return year == M ? M : year % 100; }

int Date::getVals(DateVal& val) const {
    val = get();
    return 1;
}

DateVal Date::get() const { return DateVal(year, month, day, hour, minute, second); }

bool Date::isLeap() const { return isYearLeap(year); }

bool Date::operator>(Date const& other) const { return seconds > other.seconds; }

bool Date::operator<(Date const& other) const { return seconds < other.seconds; }

int64_t Date::operator-(Date const& other) const { return seconds - other.seconds; }

Date& Date::operator+=(int n) {
    shift(seconds + n);
    return *this;
}

bool Date::isYearLeap(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int Date::setJulian(int y, int dayOfYear, int& m, int& d) {
    const int* table = isYearLeap(y) ? num_day_leap : num_day;
    if (dayOfYear < 1 || dayOfYear > table[12])
        return 0;
    int i = 1;
    while (table[i] < dayOfYear)
        i++;
    m = i;
    d = dayOfYear - table[i - 1];
    return 1;
}

int Date::getJulian(int y, int m, int d) {
    const int* table = isYearLeap(y) ? num_day_leap : num_day;
    m = m < 1 ? 1 : m > 12 ? 12 : m;
    return table[m - 1] + d;
}

int Date::shift(int64_t newSeconds) {
    struct tm broken;
    if (!breakdown(newSeconds, broken))
        return 0;
    DateVal before = get();
    float fraction = before.second == FMISS ? 0.0f : before.second - static_cast<int>(before.second);
    // What set(newSeconds) does, without breaking the seconds down a second time, and with
    // the zone left where it is: every field that set() starts afresh is set again by the
    // breakdown. Report times shift several times each, so the zone is not copied out and back.
    setBrokenDown(*this, broken, newSeconds);
    zoneName[sizeof zoneName - 1] = 0; // a name read from elsewhere ends within the field
    second = before.second == FMISS ? FMISS : second + fraction;
    if (before.minute == M)
        minute = M;
    if (before.hour == M)
        hour = M;
    if (before.day == M)
        day = M;
    return 1;
}

int Date::addYears(int n) {
    int64_t y = int64_t(year) + n;
    if (year == M || y < 0 || y > INT_MAX)
        return 0;
    year = static_cast<int>(y);
    return computeSecs();
}

int Date::addMonths(int n) {
    if (month == M)
        return 0;
    int64_t total = int64_t(month) - 1 + n;
    int64_t years = total / 12;
    total %= 12;
    if (total < 0) {
        total += 12;
        years--;
    }
    int64_t y = year == M ? M : year + years;
    if (year != M && (y < 0 || y > INT_MAX))
        return 0;
    month = static_cast<int>(total) + 1;
    year = static_cast<int>(y);
    return computeSecs();
}

int Date::addDays(int n) { return shift(seconds + int64_t(n) * 86400); }

int Date::addHours(int n) { return shift(seconds + int64_t(n) * 3600); }

int Date::addMinutes(int n) { return shift(seconds + int64_t(n) * 60); }

int Date::addSeconds(float s) {
    // Bounds the cast: a shift beyond a few thousand years has no meaning for a date.
    if (!(s > -1e11f && s < 1e11f))
        return 0;
    return shift(seconds + static_cast<int64_t>(s));
}

int Date::changeTimezone(int offset, char const* name) {
    if (!shift(seconds - zoneOffset + offset))
        return 0;
    zoneOffset = offset;
    daylightRule = ' ';
    StrLib::copy(zoneName, 4, name);
    return 1;
}

int Date::adjustHour(int h) {
    if (h < 0 || h > 23)
        return 0;
    if (h != hour) {
        int held = hour;
        setHour(h);
        // The report hour is the nearest one to the held time, within 12 hours either way.
        if (held != M && h - held > 12)
            addDays(-1);
        else if (held != M && held - h > 12)
            addDays(1);
    }
    return computeSecs();
}

int Date::adjustHour(int d, int h) {
    // A garbled day or hour must not move the date.
    if (d == M || d < 1 || d > 31 || (h != M && (h < 0 || h > 23)))
        return 0;
    if (h != hour)
        setHour(h);
    int held = day;
    // A day far ahead of the held one belongs to the previous month, far behind to the next.
    if (held == M) {
        setDay(d);
    } else if (d > held + 5) {
        setDay(d);
        addMonths(-1);
    } else if (d < held - 5) {
        setDay(d);
        addMonths(1);
    } else {
        addDays(d - held);
    }
    return computeSecs();
}

int Date::adjustHour(int m, int d, int h) {
    // The year is kept: the month of a report is taken as it is given.
    if (m == M || m < 1 || m > 12)
        return 0;
    setHour(h);
    setDay(d);
    setMonth(m);
    return computeSecs();
}

int Date::adjustMinute(int h, int mi) {
    int ok = adjustHour(h);
    if (ok && mi != M)
        setMinute(mi);
    return ok;
}

int Date::adjustMinute(int d, int h, int mi) {
    int ok = adjustHour(d, h);
    if (ok && mi != M)
        setMinute(mi);
    return ok;
}

int Date::adjustMinute(int m, int d, int h, int mi) {
    int ok = adjustHour(m, d, h);
    if (ok && mi != M)
        setMinute(mi);
    return ok;
}

int Date::adjustSecond(int h, int mi, float s) {
    int ok = adjustHour(h);
    if (ok) {
        setMinute(mi);
        setSecond(s);
    }
    return ok;
}

int Date::fix() {
    if (second == FMISS)
        second = 0.0f;
    if (minute == M)
        minute = 0;
    if (day == M)
        day = 1;
    if (month == M)
        month = 1;
    if (year == M)
        year = 1970;
    return 1;
}

int Date::isDaylight() const {
    if (month == M || weekday == M)
        return 0;
    // Missing time fields count as the start of the day, as in the seconds count.
    int h = hour == M ? 0 : hour;
    int d = day == M ? 1 : day;
    bool isSunday = weekday == 0;
    for (auto const& r : DST_ROWS) {
        if (r.rule != daylightRule || !within(year, r.yearLo, r.yearHi) ||
            !within(month, r.monthLo, r.monthHi))
            continue;
        if ((r.sunday == Sunday::YES && !isSunday) || (r.sunday == Sunday::NO && isSunday))
            continue;
        if (within(d, r.dayLo, r.dayHi) && within(d - weekday, r.sunLo, r.sunHi) &&
            within(h, r.hourLo, r.hourHi))
            return r.code;
    }
    return 0;
}

int Date::toText(char const* pattern, String& out) const {
    out.clear();
    if (!pattern)
        return 0;
    if (std::strcmp(pattern, "RFC1123") == 0)
        pattern = "%d %b %Y %H:%M:%S %Z";
    else if (std::strcmp(pattern, "ISO8601") == 0)
        pattern = "%Y-%m-%dT%H:%M:%S%Z";
    for (char const* p = pattern; *p; p++) {
        if (*p != '%') {
            out.append(*p);
            continue;
        }
        p++;
        if (!*p)
            break;
        appendCode(*this, *p, out);
    }
    return 1;
}

int Date::toText(String& out) const {
    char const* pattern = "%H:%M:%S%Z %e %b %Y";
    if (hour == M && minute == M && second == FMISS)
        pattern = "%e %b %Y";
    else if (hour != M && minute == M && second == FMISS)
        pattern = "%H%Z %e %b %Y";
    else if (minute != M && second == FMISS)
        pattern = "%H:%M%Z %e %b %Y";
    return toText(pattern, out);
}

int Date::toString(String& out) const { return toText("%Y%m%d%H%M%s", out); }

int Date::print() const {
    // Fixed widths, so that dates printed one under the other line up.
    static PrintStyle const aligned = {{"%4.4d/", "%2.2d/", "%2.2d ", "%2.2d:", "%2.2d:"},
                                       {"MMMM/", "MM/", "MM ", "MM:", "MM:"},
                                       [](float s) { return s < 10 ? "0%5.3f\n" : "%6.3f\n"; },
                                       "MM\n"};
    return DateVal::print(aligned);
}

int Date::printSeconds() const {
    char line[32];
    std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(seconds));
    Vyk::print(line);
    return 1;
}

} // namespace VYK
