/*
 * Puts a header into its unset state and prints it: no points, no name, and MISS in the box and
 * attr.
 */
#include "geo/MapFileHeader.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

MapFileHeader::MapFileHeader() { init(); }

int MapFileHeader::init() {
    num = 0;
    minlat = maxlat = minlon = maxlon = Const::MISS;
    attr = Const::MISS;
    name[0] = 0;
    return 1;
}

int MapFileHeader::print() const {
    Vyk::outMessage("%d - %.2f %.2f - %.2f %.2f - %d %s\n", num, minlat, maxlat, minlon, maxlon, attr, name);
    return 1;
}

} // namespace VYK
