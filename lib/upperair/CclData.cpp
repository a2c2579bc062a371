/*
 * Starts the three values at Const::MISS, which marks a field nobody has filled, and prints them
 * to two decimals.
 */
#include "upperair/CclData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

CclData::CclData() { init(); }

int CclData::init() {
    pres = Const::MISS;
    mixRat = Const::MISS;
    convTemp = Const::MISS;
    return 1;
}

int CclData::print() const {
    return Vyk::printf("pres: %.2f mixRat: %.2f convTemp: %.2f\n", pres, mixRat, convTemp);
}

} // namespace VYK
