/*
 * Resets a product's position and texts, and copies heading and identifier into its own arrays.
 */
#include "surface/WmoProduct.h"

#include "core/StrLib.h"

namespace VYK {

WmoProduct::WmoProduct() { init(); }

int WmoProduct::init() {
    fileInd = 0;
    offset = 0;
    // Ending the string here empties it; later bytes stay untouched.
    heading[0] = 0;
    identifier[0] = 0;
    return 1;
}

int WmoProduct::setHeader(char const* text) {
    StrLib::copy(heading, TEXT_SIZE, text);
    return 1;
}

int WmoProduct::setAwip(char const* text) {
    StrLib::copy(identifier, TEXT_SIZE, text);
    return 1;
}

} // namespace VYK
