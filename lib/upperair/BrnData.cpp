/*
 * Starts shear and number at Const::MISS on construction and prints both with two decimals.
 */
#include "upperair/BrnData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

BrnData::BrnData() { init(); }

int BrnData::init() {
    shear = Const::MISS;
    number = Const::MISS;
    return 1;
}

int BrnData::print() const { return Vyk::printf("shear: %.2f number: %.2f\n", shear, number); }

} // namespace VYK
