#ifndef VYK_CORE_FORETIME_H
#define VYK_CORE_FORETIME_H

#include "core/DateVal.h"

#include <cstdint>

namespace VYK {

class String;

// The time of a field relative to its model run: an analysis, a forecast time, or a period
// (range, average, accumulation, difference, maximum, minimum) over an interval. Read from the
// short texts of field specifications ("12", "h12-6avg", "anal"), written back as such texts and
// as labels, and packed into the integer code that grid headers and specifications compare.
class ForeTime {
public:
    int kind;       // Const::MISS unset, 0 forecast, 1 analysis, 2 range, 3 average, 4 accumulation,
                    // 5 difference, 6 maximum, 7 minimum, 9 any kind at the given time
    int unit;       // 0 minutes, 1 hours, 2 days, 3 months
    float start;    // the forecast time or the start of a period (negative before the analysis)
    float end;      // the end of a period
    float toOffset; // end of an offset window
    float offset;   // start of an offset window
    DateVal endDate;

    ForeTime();
    explicit ForeTime(char const* text);
    ForeTime(int kind, float start, float end);
    explicit ForeTime(int code);

    int init(); // the end date is left alone
    int set(char const* text);
    int set(int kind, float start, float end);
    int set(int kind, int unit, float start, float end);
    int set(int code); // the offset window of a code is not read back
    int setEnd(DateVal const& date);
    // 1 for a forecast time; 0 for an empty, missing or offset-window text.
    int decode(char const* text);

    int toCode() const; // Const::MISS when nothing is set
    int toString(String& out) const;
    float getFore() const;
    float getHours() const;
    int64_t getSeconds() const;

    int toTimeLabel(String& out) const;
    static int toTimeLabel(float hours, String& out);
    int toTimeLabelDay(String& out) const;
    int toVarLabel(String& out) const;
    int print() const;
};

} // namespace VYK

#endif
