/*
 * Fills the corners of a rectangle, sorted per axis or as given; a default one holds Const::MISS
 * in all four.
 */
#include "geo/Rect.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <algorithm>

namespace VYK {

Rect::Rect() { init(); }

Rect::Rect(float a, float b, float c, float d) { set(a, b, c, d); }

int Rect::init() {
    x1 = y1 = x2 = y2 = Const::MISS;
    return 1;
}

// set(5, 1, 2, 8) gives x1 = 2, x2 = 5, y1 = 1, y2 = 8.
int Rect::set(float a, float b, float c, float d) {
    x1 = std::min(a, c);
    x2 = std::max(a, c);
    y1 = std::min(b, d);
    y2 = std::max(b, d);
    return 1;
}

int Rect::setu(float a, float b, float c, float d) {
    x1 = a;
    y1 = b;
    x2 = c;
    y2 = d;
    return 1;
}

int Rect::print() const { return Vyk::printf("X: %f %f Y: %f %f\n", x1, x2, y1, y2); }

} // namespace VYK
