/*
 * Starts a colour table entry as opaque black, device value 0.
 */
#include "graphics/ImageColor.h"

namespace VYK {

ImageColor::ImageColor() { init(); }

int ImageColor::init() {
    red = green = blue = 0;
    value = 0;
    return 1;
}

} // namespace VYK
