/*
 * Stores a corner and a size without checks; an unset box is zero rather than MISS, so it looks
 * the same as an empty box at the origin.
 */
#include "geo/GeomBox.h"

#include "core/Vyk.h"


namespace VYK {

GeomBox::GeomBox() { init(); }

GeomBox::GeomBox(float x, float y, float width, float height) { set(x, y, width, height); }

int GeomBox::init() {
    x = y = width = height = 0;
    return 1;
}

int GeomBox::set(float x, float y, float width, float height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    return 1;
}

int GeomBox::print() const { return Vyk::printf("%.1fx%.1f+%.1f+%.1f\n", width, height, x, y); }

} // namespace VYK
