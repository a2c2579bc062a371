/*
 * Holds a raw report's strings, empty at first, and prints the text alone.
 */
#include "radar/MdrRawData.h"

#include "core/Vyk.h"

namespace VYK {

MdrRawData::MdrRawData() { init(); }

int MdrRawData::init() {
    id[0] = 0;
    text[0] = 0;
    return 1;
}

int MdrRawData::print() const {
    Vyk::print(text);
    Vyk::print("\n");
    return 1;
}

} // namespace VYK
