/*
 * Keeps the three numbers of a descriptor as given, without a range check; both constructors and
 * init go through set.
 */
#include "upperair/BufrParam.h"

#include "core/Vyk.h"

namespace VYK {

BufrParam::BufrParam() { init(); }

BufrParam::BufrParam(int f_, int x_, int y_) { set(f_, x_, y_); }

int BufrParam::init() { return set(0, 0, 0); }

int BufrParam::set(int f_, int x_, int y_) {
    f = f_;
    x = x_;
    y = y_;
    return 1;
}

int BufrParam::print() const { return Vyk::printf("%1d %2d %3d\n", f, x, y); }

} // namespace VYK
