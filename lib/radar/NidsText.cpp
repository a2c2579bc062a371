/*
 * Empties a text record by ending its string at once, and prints it.
 */
#include "radar/NidsText.h"

#include "core/Vyk.h"

namespace VYK {

int NidsText::init() {
    value = x = y = 0;
    text[0] = '\0';
    return 1;
}

int NidsText::print() const { return Vyk::outMessage("Val: %f X,Y: %f,%f Data: %s\n", value, x, y, text); }

} // namespace VYK
