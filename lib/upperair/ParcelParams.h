#ifndef VYK_UPPERAIR_PARCELPARAMS_H
#define VYK_UPPERAIR_PARCELPARAMS_H

#include "core/LclData.h"
#include "upperair/UpaLevel.h"

namespace VYK {

class UpaData;

// One air parcel lifted through a sounding and its energy budget: condensation level, level of
// free convection, equilibrium and maximum parcel levels, CAPE, convective inhibition, lifted
// index, cap strength and maximum updraft. Level temperatures in degrees C, energies in J/kg.
class ParcelParams {
public:
    enum Kind { SURFACE = 0, MEAN_LAYER = 1, MAX_TEMP = 2, GIVEN = 3 };
    static constexpr int WORD_SIZE = 24; // 23 characters of a parcel text's word

    int kind;
    float depth; // of the mean layer, mb
    UpaLevel parcel;
    LclData lcl;
    UpaLevel lclLevel;
    float capStrength;
    float lfcPres; // -1 when the parcel never becomes buoyant
    UpaLevel lfcLevel;
    float elPres;
    UpaLevel elLevel;
    float mplPres;
    UpaLevel mplLevel;
    float elBuoy;
    float mplBuoy;
    float cape;
    float cin;
    float liftedIndex;
    float maxUpdraft;
    float maxTemp; // cached estimate of the maximum temperature kind, C

    ParcelParams();

    int init();
    int setType(int kind);
    int setType(float depth);
    int setType(float pres, float temp, float dewp);
    // "sfc", "maxt", "layer[:depth]" or "pres:temp:dewp"; 0 for an empty text.
    int setType(char const* text);

    int set(UpaData const& d);
    int calc(UpaData const& d, UpaLevel const& start);

    int printParcel() const;
    int print() const;
};

} // namespace VYK

#endif
