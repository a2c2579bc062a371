#ifndef VYK_CORE_DATEVAL_H
#define VYK_CORE_DATEVAL_H

#include <cstdint>

namespace VYK {

// The six calendar fields of a date, each Const::MISS when not known. Reports often carry only
// some of them (day and hour, or a date without time), so partial values are normal.
class DateVal {
public:
    int year;     // four digits once validated
    int month;    // 1-12
    int day;      // 1-31
    int hour;     // 0-23
    int minute;   // 0-59 (60 tolerated)
    float second; // 0-60, fractional

    // Days before month m+1 in a plain and in a leap year.
    static const int num_day[13];
    static const int num_day_leap[13];

    DateVal();
    DateVal(int year, int month, int day, int hour, int minute, float second);

    // A two-digit year read the one way everywhere: 0-49 are 2000-2049, 50-199 get 1900
    // added; other years are returned as they are.
    static int fullYear(int year);

    int init();
    int set(int year, int month, int day, int hour, int minute, float second); // unchecked

    // Corrects out-of-range fields in place and widens two-digit years; 0 when every field is
    // missing (nothing to correct), else 1.
    int validate();

    // The fields read as UTC, in seconds from 1970-01-01 (exact for 1901-2099); missing fields
    // count as the first of their period, a missing year gives seconds into an unspecified year.
    // Const::MISS when every field is missing.
    int64_t computeSecs();

    int print() const;

protected:
    // How a printout writes the fields: year, month, day, hour and minute each by its format, or
    // by its stand-in when missing, then the second by the format second() picks for it, or
    // secondMissing; the line's end is the formats' own.
    struct PrintStyle {
        char const* format[5];
        char const* missing[5];
        char const* (*second)(float second);
        char const* secondMissing;
    };
    int print(PrintStyle const& style) const;
};

} // namespace VYK

#endif
