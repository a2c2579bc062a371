/*
 * Fills one entry of the descriptor list, either an element with its table data or another kind
 * with only its name, and prints it with dashes for what is missing.
 */
#include "upperair/BufrCode.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

namespace VYK {

BufrCode::BufrCode() { init(); }

int BufrCode::init() {
    kind = ELEMENT;
    x = y = Const::MISS;
    name[0] = units[0] = 0;
    dataType = width = scale = reference = Const::MISS;
    level = 1;
    return 1;
}

// A null name or units becomes an empty string. The level goes back to 1.
int BufrCode::set(int x_, int y_, char const* name_, char const* units_, int type, int width_, int scale_,
                  int reference_) {
    kind = ELEMENT;
    x = x_;
    y = y_;
    StrLib::copy(name, sizeof name, name_ ? name_ : "");
    StrLib::copy(units, sizeof units, units_ ? units_ : "");
    dataType = type;
    width = width_;
    scale = scale_;
    reference = reference_;
    level = 1;
    return 1;
}

// Runs init() first, so that type, width, scale and reference stay Const::MISS unless something
// fills them in later.
int BufrCode::set(int kind_, int x_, int y_, char const* name_) {
    init();
    kind = kind_;
    x = x_;
    y = y_;
    StrLib::copy(name, sizeof name, name_ ? name_ : "");
    return 1;
}

int BufrCode::print() const {
    int const M = Const::MISS;
    Vyk::printf("%d/%d %2d %3d - %-40s - %-20s - ", level, kind, x, y, name, units);
    dataType == M ? Vyk::print("- ") : Vyk::printf("%d ", dataType);
    width == M ? Vyk::print("  - ") : Vyk::printf("%3d ", width);
    scale == M ? Vyk::print(" - ") : Vyk::printf("%2d ", scale);
    return reference == M ? Vyk::print("    - \n") : Vyk::printf("%5d\n", reference);
}

} // namespace VYK
