#ifndef VYK_UPPERAIR_HELICITYDATA_H
#define VYK_UPPERAIR_HELICITYDATA_H

namespace VYK {

// Storm-relative helicity and vorticity of a layer: status (1 computed, 0 with a substituted
// top, -1 failed), turning of the storm-relative wind (degrees), positive, negative and total
// helicity (m2/s2), total per metre of depth (m/s2), ratio of streamwise to total vorticity and
// the mean horizontal and streamwise vorticity (1/s).
class HelicityData {
public:
    int status;
    float turning;
    float pos;
    float neg;
    float total;
    float perMetre;
    float ratio;
    float horizVort;
    float streamVort;

    HelicityData();

    int init();
    int print() const;
};

} // namespace VYK

#endif
