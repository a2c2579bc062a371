/*
 * Puts an entry into its blank state: unnamed, black, device value -1.
 */
#include "graphics/Color.h"

namespace VYK {

Color::Color() { init(); }

int Color::init() {
    name[0] = 0;
    red = green = blue = 0;
    value = -1;
    return 1;
}

} // namespace VYK
