#include "geo/Angle.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cmath>

namespace VYK {

Angle::Angle() { init(); }

Angle::Angle(double rad) { set(rad); }

int Angle::init() {
    ang = sin = cos = Const::MISS;
    return 1;
}

int Angle::set(double rad) {
    ang = rad;
    ::sincos(rad, &sin, &cos);
    return 1;
}

int Angle::print() const { return Vyk::printf("Ang: %f Sin: %f Cos: %f\n", ang, sin, cos); }

} // namespace VYK
