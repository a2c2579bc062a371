/*
 * Keeps the settings of a colour bar legend and changes them through setters or a comma-separated
 * parameter text. setFill() and setEnhance() each copy what they are given and switch kind, so the
 * later call decides which of the two the bar stands for.
 */
#include "plot/ColorBar.h"

#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

ColorBar::ColorBar() : kind(0) { init(); }

// Resets the location and the range only; kind, fill and enhancement keep their state.
int ColorBar::init() {
    StrLib::copy(location, sizeof location, "ll");
    range.init();
    return 1;
}

int ColorBar::setFill(ColorFill& f) {
    fill = f;
    kind = 0;
    return 1;
}

int ColorBar::setEnhance(Enhance& e) {
    enhancement = e;
    kind = 1;
    return 1;
}

int ColorBar::setLocate(const char* code) {
    StrLib::copy(location, sizeof location, code ? code : "");
    return 1;
}

int ColorBar::setRange(Range& r) {
    range = r;
    return 1;
}

int ColorBar::setParam(const char* text) {
    if (!text)
        return 1;
    Strings pieces;
    pieces.set(text, ',');
    for (int i = 0; i < pieces.getNum(); i++) {
        const char* piece = pieces.getString(i);
        if (StrLib::iequal(piece, "lo", 2)) {
            int eq = StrLib::index(piece, '=');
            if (eq >= 0)
                StrLib::copy(location, sizeof location, piece + eq + 1);
        } else if (StrLib::iequal(piece, "ra", 2) && StrLib::length(piece) > 3) {
            // "ra=10:40" is scanned from its fourth character. The range changes only when both
            // numbers are read, so "ra=10" leaves it alone.
            float lo, hi;
            if (std::sscanf(piece + 3, "%f:%f", &lo, &hi) == 2)
                range.set(lo, hi);
        }
    }
    return 1;
}

int ColorBar::print() const {
    Vyk::printf("ColorBar\n");
    Vyk::printf("Locate: %s\n", location);
    range.print();
    fill.print();
    return 1;
}

} // namespace VYK
