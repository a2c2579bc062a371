/*
 * Keeps a colour as three floats stored as given, without clamping, and tests them by exact
 * comparison, so 0.999 is not white and -1 in one channel alone is not off.
 */
#include "graphics/RGB.h"

#include "core/Vyk.h"

namespace VYK {

RGB::RGB() { init(); }

RGB::RGB(float red, float green, float blue) { set(red, green, blue); }

int RGB::init() { return set(0, 0, 0); }

int RGB::set(float red, float green, float blue) {
    r = red;
    g = green;
    b = blue;
    return 1;
}

bool RGB::isWhite() const { return r == 1 && g == 1 && b == 1; }
bool RGB::isBlack() const { return r == 0 && g == 0 && b == 0; }
bool RGB::isOff() const { return r == -1 && g == -1 && b == -1; }

int RGB::print() const { return Vyk::printf("R: %5.3f G: %5.3f B: %5.3f\n", r, g, b); }

} // namespace VYK
