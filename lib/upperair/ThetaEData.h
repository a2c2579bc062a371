#ifndef VYK_UPPERAIR_THETAEDATA_H
#define VYK_UPPERAIR_THETAEDATA_H

namespace VYK {

// The theta-e index: the largest fall of theta-e (K) within one layer where it decreases with
// height, that layer's bottom and top (mb), and the largest and smallest theta-e found (K) with
// their pressures (mb).
class ThetaEData {
public:
    float index;
    float bottom;
    float top;
    float maxThetaE;
    float maxPres;
    float minThetaE;
    float minPres;

    ThetaEData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
