#ifndef VYK_UPPERAIR_PARCELMEANDATA_H
#define VYK_UPPERAIR_PARCELMEANDATA_H

namespace VYK {

// The mean parcel of a layer: potential temperature (K) and mixing ratio (g/kg), both
// Const::MISS when the layer gave none.
class ParcelMeanData {
public:
    float theta;
    float mixRat;

    ParcelMeanData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
