#ifndef VYK_CORE_LCLDATA_H
#define VYK_CORE_LCLDATA_H

namespace VYK {

// The lifting condensation level of a parcel: pressure in mb and temperature in K, both MISS
// when the level could not be found.
class LclData {
public:
    float pres;
    float temp;

    LclData();
    LclData(float pres, float temp);

    int init();
    int set(float pres, float temp);
    int print() const;
};

} // namespace VYK

#endif
