#ifndef VYK_CORE_DATERANGE_H
#define VYK_CORE_DATERANGE_H

#include <cstdint>

namespace VYK {

class Date;

// A window of acceptable times around a base date, from `before` minutes before to `after`
// minutes after it, both ends included.
class DateRange {
public:
    DateRange();
    DateRange(Date const& base, int before, int after);

    int init();
    int set(Date const& base, int before, int after);
    int set(Date const& base);
    int set(int before, int after);

    bool valid(Date const& date) const;
    bool valid(int64_t seconds) const; // false while the base is unset
    int getBefore() const { return before; }
    int getAfter() const { return after; }
    int print() const;

private:
    int64_t base; // epoch seconds, Const::MISS when unset
    int before;   // minutes
    int after;    // minutes
};

} // namespace VYK

#endif
