/*
 * Tests whether times lie in a window held as one base in seconds and two distances in minutes.
 * The constructors and setters fill those fields, and the Date form of valid passes its seconds to
 * the integer form.
 */
#include "core/DateRange.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/Vyk.h"

namespace VYK {

DateRange::DateRange() { init(); }

DateRange::DateRange(Date const& date, int b, int a) {
    init();
    set(date, b, a);
}

int DateRange::init() {
    base = Const::MISS;
    before = after = 0;
    return 1;
}

int DateRange::set(Date const& date, int b, int a) {
    base = date.getSeconds();
    return set(b, a);
}

int DateRange::set(Date const& date) {
    base = date.getSeconds();
    return 1;
}

int DateRange::set(int b, int a) {
    before = b;
    after = a;
    return 1;
}

bool DateRange::valid(Date const& date) const { return valid(date.getSeconds()); }

bool DateRange::valid(int64_t seconds) const {
    if (base == Const::MISS || seconds == Const::MISS)
        return false;
    // Widening first keeps the products out of int arithmetic; base 7200 with 30 before and 60
    // after accepts 5400 to 10800.
    return base - 60 * int64_t(before) <= seconds && seconds <= base + 60 * int64_t(after);
}

int DateRange::print() const {
    Vyk::print("Start: ");
    Date(base - 60 * int64_t(before)).print();
    Vyk::print("End:   ");
    Date(base + 60 * int64_t(after)).print();
    return 1;
}

} // namespace VYK
