/*
 * Resets a wind-profiler observation to missing values and prints it. init() has to run before an
 * object is filled again, as the constructor does for a new one.
 */
#include "upperair/ProfData.h"

#include "core/Const.h"
#include "core/Vyk.h"

namespace VYK {

ProfData::ProfData() { init(); }

int ProfData::init() {
    float const M = Const::MISS;
    id[0] = 0;
    wmo = Const::MISS;
    location.set(M, M);
    elevation = M;
    sfcPressure = sfcTemperature = sfcDewpoint = sfcWindDir = sfcWindSpeed = sfcPrecip = M;
    // Clears the whole array and not just the first numLevels entries, so that nothing of an
    // earlier observation remains.
    for (Level& l : levels)
        l = {M, M, M, M, M, M, Const::MISS};
    numLevels = 0;
    return 1;
}

int ProfData::print() const {
    Vyk::printf("Id: %s\n", id);
    Vyk::printf("WMO: %d\n", wmo);
    Vyk::printf("Location: %.2f %.2f Elev: %.0f\n", location.lat, location.lon, elevation);
    Vyk::printf("Sfc P: %.1f T: %1.f Td: %1.f WDir: %.0f Spd: %.1f Prec: %.1f\n", sfcPressure, sfcTemperature,
                sfcDewpoint, sfcWindDir, sfcWindSpeed, sfcPrecip);
    // Bounded by the array as well, so that a larger numLevels cannot lead past its end.
    for (int i = 0; i < numLevels && i < MAX_LEVELS; i++) {
        Level const& l = levels[i];
        Vyk::printf("%3d H: %.0f U: %.1f V: %.1f W: %.1f ", i, l.height, l.u, l.v, l.w);
        Vyk::printf("dH: %.1f dV: %.1f Q: %d\n", l.spreadHeight, l.spreadSpeed, l.quality);
    }
    return 1;
}

} // namespace VYK
