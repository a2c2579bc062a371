/*
 * Converts winds between direction with speed and u, v components, leaving the trigonometry to
 * Calc. setVect() resets the wind before testing its input, so a failed conversion leaves no old
 * values behind. interp() uses both conversions: it blends components, turns them back into a
 * direction, then replaces the speed.
 */
#include "geo/Wind.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

#include <cmath>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

} // namespace

Wind::Wind() { init(); }

Wind::Wind(float d, float s) { set(d, s); }

int Wind::init() {
    dir = FMISS;
    speed = FMISS;
    return 1;
}

int Wind::set(float d, float s) {
    dir = d;
    speed = s;
    return 1;
}

int Wind::set(Vect const& v) {
    setVect(v.u, v.v);
    return 1;
}

bool Wind::setVect(float u, float v) {
    init();
    if (u == FMISS || v == FMISS)
        return false;
    speed = Calc::windSpd(u, v);
    dir = Calc::windDir(u, v);
    return true;
}

int Wind::toVect(Vect& v) const {
    if (dir != FMISS && speed != FMISS)
        v.set(Calc::windU(dir, speed), Calc::windV(dir, speed));
    return 1;
}

Vect Wind::toVect() const {
    Vect v;
    // A missing wind leaves v as constructed, so the result is a missing vector.
    toVect(v);
    return v;
}

Vect Wind::toVect(float d, float s) { return Wind(d, s).toVect(); }

Wind Wind::interp(Wind const& w1, Wind const& w2, float p1, float p2, float p) {
    Wind out;
    // Equal or non-positive pressures have no logarithmic distance to interpolate over.
    if (!(p1 > 0) || !(p2 > 0) || !(p > 0) || p1 == FMISS || p2 == FMISS || p == FMISS)
        return out;
    // With one direction missing, the other wind is returned unchanged, wherever p lies.
    if (w1.dir == FMISS)
        return w2.dir == FMISS ? out : w2;
    if (w2.dir == FMISS || p1 == p2)
        return w1;
    if (w1.speed == FMISS || w2.speed == FMISS)
        return out;
    // f is 0 at p1 and -1 at p2, hence the subtractions below: p1 = 1000, p2 = 250, p = 500 gives
    // log(0.5) / log(4) = -0.5, halfway.
    double f = std::log(static_cast<double>(p) / p1) / std::log(static_cast<double>(p1) / p2);
    Vect a = w1.toVect();
    Vect b = w2.toVect();
    float u = static_cast<float>(a.u - (b.u - a.u) * f);
    float v = static_cast<float>(a.v - (b.v - a.v) * f);
    out.setVect(u, v);
    // Must follow setVect(), which stores the speed of the blended components.
    out.speed = static_cast<float>(w1.speed - (w2.speed - w1.speed) * f);
    return out;
}

int Wind::print() const {
    String line(80);
    line.printf("%f %f\n", dir, speed);
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
