#ifndef VYK_UPPERAIR_SOUNDPARAMS_H
#define VYK_UPPERAIR_SOUNDPARAMS_H

#include "core/LclData.h"
#include "upperair/CclData.h"
#include "upperair/ThetaEData.h"
#include "upperair/UpaLevel.h"

namespace VYK {

class UpaData;

// The standard variables and stability indices of one sounding, as the sounding lister prints
// them with their risk texts and the sounding plot draws some of them.
class SoundParams {
public:
    static constexpr int NUM_FREEZING = 5;

    LclData lcl;
    UpaLevel lclLevel;
    float frzLevel; // mb, -1 below the ground
    UpaLevel frzLevels[NUM_FREEZING];
    float wetBulbZero;
    UpaLevel wetBulbZeroLevel;
    float lapseRate;   // 700-500 mb, C/km
    float maxTemp;     // C
    float precipWater; // inches
    float meanRelHum;  // surface to 500 mb, %
    float thickness;   // 1000-500 mb, m
    ThetaEData thetaE;
    CclData ccl;
    UpaLevel cclLevel;
    float liftedIndex;
    float liftedIndex300;
    float liftedIndex700;
    float capStrength;
    float showalter;
    float totalTotals, crossTotals, verticalTotals, kIndex, sweatIndex, energyIndex;

    SoundParams();

    int init();
    int set(UpaData const& d);
    int print() const;
};

} // namespace VYK

#endif
