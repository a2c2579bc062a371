/*
 * Starts a shear result with all its values missing, so one not yet computed can be told apart.
 */
#include "upperair/ShearData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

ShearData::ShearData() { init(); }

int ShearData::init() {
    status = Const::MISS;
    veer = Const::MISS;
    back = Const::MISS;
    return 1;
}

int ShearData::print() const { return Vyk::printf("status: %d veer: %.2f back: %.2f\n", status, veer, back); }

} // namespace VYK
