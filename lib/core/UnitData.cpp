/*
 * Resets a conversion entry to a neutral rule, scale and factors 1 and offset 0, and prints one as
 * a line.
 */
#include "core/UnitData.h"

#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

UnitData::UnitData() { init(); }

int UnitData::init() {
    from[0] = 0;
    to[0] = 0;
    rule[0] = 0;
    scale = 1.0f;
    offset = 0.0f;
    fromFactor = 1.0f;
    toFactor = 1.0f;
    found = 0;
    // Unit::lookup() replaces this with its own number.
    stamp = -1;
    return 1;
}

int UnitData::print() const {
    String line(160);
    line.printf("%s %s %s - %f %f - %f %f - %d %d\n", from, to, rule, scale, offset, fromFactor, toFactor,
                found, stamp);
    Vyk::print(line.get());
    return 1;
}

} // namespace VYK
