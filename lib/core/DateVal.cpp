/*
 * Holds the calendar fields of a date, corrects them and turns them into seconds or text.
 * Const::MISS marks an absent field throughout. computeSecs runs validate first, so asking for the
 * seconds can change the stored fields, while both print forms leave them alone and share one
 * table-driven loop.
 */
#include "core/DateVal.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

} // namespace

// Entry m is the number of days before month m + 1, so the days before March are num_day[2] = 59;
// the last entry is the whole year.
const int DateVal::num_day[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
const int DateVal::num_day_leap[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

DateVal::DateVal() { init(); }

DateVal::DateVal(int year, int month, int day, int hour, int minute, float second) {
    set(year, month, day, hour, minute, second);
}

// 26 becomes 2026 and 99 becomes 1999; years counted from 1900 also work, 126 giving 2026.
// Negative values and those from 200 up are unchanged.
int DateVal::fullYear(int y) {
    if (y >= 0 && y < 50)
        return y + 2000;
    if (y >= 50 && y < 200)
        return y + 1900;
    return y;
}

int DateVal::init() {
    year = month = day = hour = minute = Const::MISS;
    second = FMISS;
    return 1;
}

int DateVal::set(int y, int mo, int d, int h, int mi, float s) {
    year = y;
    month = mo;
    day = d;
    hour = h;
    minute = mi;
    second = s;
    return 1;
}

// Returns 0 only when every field is missing; otherwise out-of-range fields are replaced in place
// and missing ones kept.
int DateVal::validate() {
    const int M = Const::MISS;
    if (year == M && month == M && day == M && hour == M && minute == M && second == FMISS)
        return 0;
    if (year != M) {
        year = year < 0 ? 1980 : fullYear(year);
    }
    if (month != M && (month < 1 || month > 12))
        month = 1;
    if (day != M && (day < 1 || day > 31))
        day = 1;
    if (hour != M && (hour < 0 || hour > 23))
        hour = 0;
    if (minute != M && (minute < 0 || minute > 60))
        minute = 0;
    // Written so that a NaN second is corrected as well.
    if (second != FMISS && !(second >= 0.0f && second <= 60.0f))
        second = 0.0f;
    return 1;
}

int64_t DateVal::computeSecs() {
    if (!validate())
        return Const::MISS;
    const int M = Const::MISS;
    int64_t secs = 0;
    if (second != FMISS)
        secs += static_cast<int64_t>(second);
    if (minute != M)
        secs += int64_t(minute) * 60;
    if (hour != M)
        secs += int64_t(hour) * 3600;
    if (day != M)
        secs += int64_t(day - 1) * 86400;
    if (month >= 1 && month <= 12)
        secs += int64_t(num_day[month - 1]) * 86400;
    // Without a year the sum is an offset within the year, not a time since 1970.
    if (year == M)
        return secs;
    // Every fourth year is a leap year; exact from 1901 to 2099.
    int64_t leapDays = (int64_t(year) - 1900) / 4 - 17;
    // The quotient already includes this year's leap day, which has not come before March: 2024
    // counts 14 from March on, 13 before.
    if ((month == M || month <= 2) && year % 4 == 0)
        leapDays--;
    return secs + (int64_t(year) - 1970) * 31536000 + 86400 * leapDays;
}

int DateVal::print() const {
    static PrintStyle const plain = {{"%d/", "%d/", "%d ", "%d:", "%d:"},
                                     {"M/", "M/", "M ", "M:", "M:"},
                                     [](float) { return "%.3f\n"; },
                                     "M\n"};
    return print(plain);
}

int DateVal::print(PrintStyle const& style) const {
    int const fields[5] = {year, month, day, hour, minute};
    String line(96);
    for (int k = 0; k < 5; ++k) {
        if (fields[k] == Const::MISS)
            line.append(style.missing[k]);
        else
            line.aprintf(style.format[k], fields[k]);
    }
    // The format is chosen from the value itself, unlike the fixed ones above.
    if (second == FMISS)
        line.append(style.secondMissing);
    else
        line.aprintf(style.second(second), second);
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
