#ifndef VYK_CORE_DATE_H
#define VYK_CORE_DATE_H

#include "core/DateVal.h"

#include <cstdint>

namespace VYK {

class String;

// A date and time: the wall-clock fields of DateVal (any of them possibly Const::MISS) with the
// derived weekday, day of the year and seconds count, plus the zone the fields are given in.
// The seconds count is always the fields read as if they were UTC, so a date in a zone counts
// zoneOffset seconds away from the UTC instant.
class Date : public DateVal {
public:
    int weekday;       // 0 = Sunday ... 6 = Saturday
    int julian;        // day of the year, 1 = 1 January
    int64_t seconds;   // from 1970-01-01 00:00:00; Const::MISS when the date is unset
    int zoneOffset;    // seconds added to UTC to give the fields
    char daylightRule; // ' ' none, 'U' United States, 'E' Europe, 'a' southern hemisphere
    char zoneName[14];

    Date();
    explicit Date(int64_t epochSeconds);
    explicit Date(char const* text);
    explicit Date(DateVal const& val);
    Date(int year, int month, int day, int hour, int minute, float second);

    int init();
    bool isSet() const;

    // Whole-date setters; each starts from an unset date.
    int set(); // the current time
    int setCurrent();
    int set(int64_t epochSeconds); // UTC breakdown of the seconds
    int set(char const* text);     // "cu..." (now), ISO 8601, YYYYMMDD_hhmm[ss], YYYYMMDDhhmmss
    int set(DateVal const& val);   // known year and day with a missing month: day of the year
    int set(DateVal const& val, int offset, char const* name);
    int set(DateVal const& val, char const* zone, char const* name); // zone "-6U": hours, rule
    int set(int year, int month, int day, int hour, int minute, float second);
    int setTime(int hour, int minute, float second); // a time of day without a date

    // Field setters: keep the other fields and recompute; out-of-range values are rejected.
    // Const::MISS makes the field missing.
    int setYear(int y);
    int setMonth(int m);
    int setDay(int d);
    int setHour(int h);
    int setMinute(int m);
    int setSecond(float s);
    int setTime(float secondsOfDay);
    int setFractionalSecond(float f);
    int setDaylightType(char rule);
    int setJulian(int dayOfYear);
    int setDays(int n); // day n counted with 1 = 1 January 1970
    int computeSecs();

    int64_t getSeconds() const;
    int getJulian() const;
    int getDayOfWeek() const;
    int getYear00() const;
    int getDays() const;
    int getVals(DateVal& val) const;
    DateVal get() const;
    bool isLeap() const;

    bool operator>(Date const& other) const;
    bool operator<(Date const& other) const;
    int64_t operator-(Date const& other) const;
    Date& operator+=(int n);

    static int64_t getCurrentSeconds();
    static bool isYearLeap(int year);
    static int setJulian(int year, int dayOfYear, int& month, int& day);
    static int getJulian(int year, int month, int day);

    // Moves the instant; the zone is kept, and second, minute, hour and day that were missing
    // stay missing.
    int addYears(int n);
    int addMonths(int n);
    int addDays(int n);
    int addHours(int n);
    int addMinutes(int n);
    int addSeconds(float s);
    int changeTimezone(int offset, char const* name);

    // Completion of report times that lack the larger fields, relative to this date.
    int adjustHour(int hour);
    int adjustHour(int day, int hour);
    int adjustHour(int month, int day, int hour);
    int adjustMinute(int hour, int minute);
    int adjustMinute(int day, int hour, int minute);
    int adjustMinute(int month, int day, int hour, int minute);
    int adjustSecond(int hour, int minute, float second);
    int fix();

    // 0 in standard time, else a positive code saying why the date is in daylight time.
    int isDaylight() const;

    int toText(char const* pattern, String& out) const;
    int toText(String& out) const;
    int toString(String& out) const;
    int print() const;
    int printSeconds() const;

private:
    int shift(int64_t newSeconds);
};

} // namespace VYK

#endif
