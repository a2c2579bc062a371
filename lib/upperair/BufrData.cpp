/*
 * Resets a decoded item to missing values and prints it on one line, choosing the format by its
 * kind first and then by its data type.
 */
#include "upperair/BufrData.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "upperair/BufrCode.h"

namespace VYK {

BufrData::BufrData() { init(); }

int BufrData::init() {
    kind = x = y = 0;
    index = level = 1;
    dataType = BufrCode::INTEGER;
    name[0] = units[0] = text[0] = 0;
    ivalue = Const::MISS;
    value = Const::MISS;
    associated = Const::MISS;
    return 1;
}

int BufrData::print() const {
    Vyk::printf("%3d ", index);
    // Indents by level: level 3 gives two blanks, and the limit stops at 19.
    for (int i = 1; i < level && i < 20; i++)
        Vyk::print(" ");
    // Replications and sequences carry no value, so they return before the data type is looked at.
    if (kind == BufrCode::REPLICATION)
        return Vyk::printf("<%3d/%3d> replicate\n", x, y);
    if (kind == BufrCode::SEQUENCE)
        return Vyk::printf("<%3d/%3d> %s\n", x, y, name);
    switch (dataType) {
    case BufrCode::CHARACTER:
        return Vyk::printf("[%3d/%3d] %s = %s\n", x, y, name, text);
    case BufrCode::INTEGER:
        return Vyk::printf("[%3d/%3d] %s = %d\n", x, y, name, ivalue);
    case BufrCode::NUMBER:
        return Vyk::printf("[%3d/%3d] %s [%s] = %f\n", x, y, name, units, value);
    case BufrCode::CODE_TABLE:
        return Vyk::printf("[%3d/%3d] %s code = %d %s\n", x, y, name, ivalue, text);
    case BufrCode::FLAG_TABLE:
        return Vyk::printf("[%3d/%3d] %s flag = %x %s\n", x, y, name, ivalue, text);
    default:
        return 1;
    }
}

} // namespace VYK
