#ifndef VYK_UPPERAIR_WINDPARAMS_H
#define VYK_UPPERAIR_WINDPARAMS_H

#include "geo/Wind.h"
#include "upperair/BrnData.h"
#include "upperair/HelicityData.h"
#include "upperair/ShearData.h"

namespace VYK {

class UpaData;

// The standard wind parameters of one sounding: 0-6 km mean wind, storm motion, 0-3 km
// storm-relative helicity and directional shear, bulk Richardson number and energy-helicity
// index. The caller stores the CAPE of its lifted parcel before set() for the last two.
class WindParams {
public:
    Wind mean;  // knots
    Wind storm; // knots
    HelicityData hel;
    ShearData shear;
    float cape; // J/kg
    BrnData brn;
    float ehi;

    WindParams();

    int init();
    // A missing storm motion keeps the one of an earlier call, else it is estimated from the
    // mean wind.
    int set(UpaData const& d, Wind const& stormMotion);
    int set(UpaData const& d);
    int print() const;
};

} // namespace VYK

#endif
