/*
 * Sets the status and the helicity and vorticity values to Const::MISS, at construction and again
 * whenever init is called, so a reused object keeps nothing of an earlier layer. print writes them
 * on one line.
 */
#include "upperair/HelicityData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

HelicityData::HelicityData() { init(); }

int HelicityData::init() {
    status = Const::MISS;
    turning = Const::MISS;
    pos = Const::MISS;
    neg = Const::MISS;
    total = Const::MISS;
    perMetre = Const::MISS;
    ratio = Const::MISS;
    horizVort = Const::MISS;
    streamVort = Const::MISS;
    return 1;
}

int HelicityData::print() const {
    return Vyk::printf("status: %d turning: %.2f pos: %.2f neg: %.2f total: %.2f perMetre: %.2f ratio: %.2f "
                       "horizVort: %.2f streamVort: %.2f\n",
                       status, turning, pos, neg, total, perMetre, ratio, horizVort, streamVort);
}

} // namespace VYK
