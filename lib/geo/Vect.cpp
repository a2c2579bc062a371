/*
 * Arithmetic works in place, and a refused operation returns 0 with both components left as they
 * were.
 */
#include "geo/Vect.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

namespace {
constexpr float MISS = Const::MISS;
}

Vect::Vect() { init(); }

Vect::Vect(float u, float v) { set(u, v); }

int Vect::init() {
    u = v = MISS;
    return 1;
}

int Vect::set(float u, float v) {
    this->u = u;
    this->v = v;
    return 1;
}

int Vect::add(Vect const& o) {
    if (u == MISS || o.u == MISS)
        return 0;
    u += o.u;
    v += o.v;
    return 1;
}

int Vect::sub(Vect const& o) {
    if (u == MISS || o.u == MISS)
        return 0;
    u -= o.u;
    v -= o.v;
    return 1;
}

int Vect::scale(float f) {
    // A missing factor is refused too, since multiplying by MISS would give a number no longer
    // recognisable as missing.
    if (f == MISS || u == MISS)
        return 0;
    u *= f;
    v *= f;
    return 1;
}

int Vect::print() const { return Vyk::printf("%f,%f\n", u, v); }

} // namespace VYK
