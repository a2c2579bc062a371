/*
 * Starts a mean parcel with both values missing, so that an unfilled one is recognisable, and
 * prints it.
 */
#include "upperair/ParcelMeanData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

ParcelMeanData::ParcelMeanData() { init(); }

int ParcelMeanData::init() {
    theta = Const::MISS;
    mixRat = Const::MISS;
    return 1;
}

int ParcelMeanData::print() const { return Vyk::printf("O: %.2f W: %.2f\n", theta, mixRat); }

} // namespace VYK
