/*
 * Sets every field of a theta-e index result to the missing value, at construction and whenever
 * init() is called again, and prints the seven fields on one line with two decimals.
 */
#include "upperair/ThetaEData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

ThetaEData::ThetaEData() { init(); }

int ThetaEData::init() {
    index = Const::MISS;
    bottom = Const::MISS;
    top = Const::MISS;
    maxThetaE = Const::MISS;
    maxPres = Const::MISS;
    minThetaE = Const::MISS;
    minPres = Const::MISS;
    return 1;
}

int ThetaEData::print() const {
    return Vyk::printf(
        "index: %.2f bottom: %.2f top: %.2f maxThetaE: %.2f maxPres: %.2f minThetaE: %.2f minPres: %.2f\n",
        index, bottom, top, maxThetaE, maxPres, minThetaE, minPres);
}

} // namespace VYK
