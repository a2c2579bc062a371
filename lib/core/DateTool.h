#ifndef VYK_CORE_DATETOOL_H
#define VYK_CORE_DATETOOL_H

#include <cstdint>

namespace VYK {

class Date;
class ForeTime;
class String;
class Timezone;

// Reading of the date lines of bulletin and file headers, and the date labels of plots and
// listings.
class DateTool {
public:
    static char const* const months[12];
    static char const* const months_lc[12];
    static char const* const day_of_week[7];

    // "#YYYYMMDDhhmm" as a date, anything else as a decimal number of seconds.
    static int64_t getSeconds(char const* text);
    // "h" or "h:m" in minutes; the minutes take the sign of the hours.
    static int getMinutes(char const* text);

    static int getCurrent(String& out);                    // "%y %b %d  %H:%M:%SZ"
    static int getCurrent(char const* style, String& out); // also "RFC1123", "ISO8601"

    static int decodeMonth(char const* name); // 1-12, 0 when not a month name
    // A date line such as "1230Z 25 DEC 26" or "12Z FRI 25 DEC 2026", possibly after other
    // words; fields the line does not give stay missing.
    static int decode(char const* text, Date& date);

    static char const* getMonth(int month);
    static char const* getMonthLower(int month);
    static char const* getMonthLong(int month);
    static char const* getDayWeek(int weekday);

    // Date labels; flags bit 0 adds the weekday. An unset date gives 0 and an empty label.
    static int createLabel(char const* prefix, Date const& date, Timezone const& zone, int flags,
                           String& label);
    static int createLabel(char const* prefix, Date const& date, Timezone const& zone, String& label);
    static int createLabel(Date const& date, Timezone const& zone, String& label);
    static int createLabel(Date const& date, String& label);
    static int createLabel(Date const& date, Timezone const& zone, float hours, String& label);
    // "text <forecast> valid <date>" for a forecast, "for" otherwise.
    static int createLabel(Date const& date, Timezone const& zone, char const* text, ForeTime const& fore,
                           String& label);
    static int createLabel(Date const& date, Timezone const& zone, char const* text, float hours,
                           String& label);
    static int createLabel(Date const& date, char const* text, float hours, String& label);

    // A forecast-hour text ("12 hour", "3.5 day"); days non-zero also names half days up to 60 hours.
    static int createHourLabel(float hours, int days, String& out);

    static int print(int64_t seconds);
};

} // namespace VYK

#endif
