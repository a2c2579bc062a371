/*
 * Resets and prints one outline record; the constructor runs init(), so type starts at 0 and name
 * empty.
 */
#include "geo/KmlData.h"

#include "core/Vyk.h"

namespace VYK {

KmlData::KmlData() { init(); }

int KmlData::init() {
    type = 0;
    name[0] = 0;
    points.init();
    return 1;
}

int KmlData::print() const {
    Vyk::outMessage("%d - %s\n", type, name);
    return 1;
}

int KmlData::printData() const { return points.print(); }

} // namespace VYK
