/*
 * Turns a map size and a short parameter text into a priority level. The setters store their input
 * and call set(), which derives the level from the size and then lets the text shift or replace
 * it; set(int) bypasses both.
 */
#include "fields/StatPrior.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cctype>

namespace VYK {

StatPrior::StatPrior() { init(); }

StatPrior::StatPrior(float s, char const* text) {
    init();
    set(s, text);
}

int StatPrior::init() {
    param[0] = '\0';
    size = static_cast<float>(Const::MISS);
    level = 3;
    fixed = false;
    return 1;
}

int StatPrior::set() {
    fixed = false;
    double s = size;
    // The bounds are exclusive: 50 gives level 2, and anything just above it gives 1.
    level = s > 100    ? 0
            : s > 50   ? 1
            : s > 25   ? 2
            : s > 12.5 ? 3
            : s > 6.5  ? 4
            : s > 3.2  ? 5
            : s > 1.6  ? 6
                       : 7;
    auto digit = [](char c) { return isdigit(static_cast<unsigned char>(c)) != 0; };
    // Only one digit counts and the result isn't clamped: size 60 with "-3" gives 1 - 3 = -2.
    if ((param[0] == '+' || param[0] == '-') && digit(param[1])) {
        level += param[0] == '+' ? param[1] - '0' : -(param[1] - '0');
    } else if (digit(param[0])) {
        level = param[0] - '0';
        fixed = true;
    }
    return 1;
}

int StatPrior::setSize(float s) {
    size = s;
    return set();
}

int StatPrior::setParam(char const* text) {
    if (!text)
        return 0;
    StrLib::copy(param, sizeof param, text);
    return set();
}

int StatPrior::set(float s, char const* text) {
    size = s;
    if (!text)
        return 0;
    return setParam(text);
}

// Holds until another setter derives the level again from size and text.
int StatPrior::set(int n) {
    level = n;
    fixed = true;
    return 1;
}

int StatPrior::print() const {
    Vyk::printf("Prior: %s %.1f = %d\n", param, size, level);
    return 1;
}

} // namespace VYK
