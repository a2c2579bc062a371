/*
 * Derives the wind parameters of a sounding in one chain, where each result feeds later ones. The
 * surface height bounds the layers, the mean wind supplies a storm motion when none is known, and
 * that motion enters the helicity and the energy-helicity index. Since init() also clears cape, it
 * has to run before the caller stores cape, not between that and set(). print() leaves out results
 * that are missing.
 */
#include "upperair/WindParams.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/VCoord.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"
#include "upperair/UpaLevel.h"

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

inline bool given(float v) { return v != MISSF; }

} // namespace

WindParams::WindParams() { init(); }

int WindParams::init() {
    mean.init();
    storm.init();
    hel.init();
    shear.init();
    cape = MISSF;
    brn.init();
    ehi = MISSF;
    return 1;
}

int WindParams::set(UpaData const& d) { return set(d, Wind()); }

int WindParams::set(UpaData const& d, Wind const& stormMotion) {
    UpaLevel ls;
    d.interp(VCoord::PRESSURE, d.getSfcPres(), ls);
    float z0 = ls.hght;
    VCoord bottom(VCoord::HEIGHT, z0);
    // Heights count from the surface: with z0 at 350 the top is 6350. A missing z0 must stay
    // missing, because adding 6000 would make it look like a real height.
    VCoord top6(VCoord::HEIGHT, given(z0) ? z0 + 6000 : MISSF);
    UpaCalc::meanWind(d, bottom, top6, mean);
    if (given(stormMotion.dir))
        storm = stormMotion;
    // This tests the stored motion, so an estimate left by an earlier set() is kept too; init()
    // clears it.
    if (!given(storm.dir))
        storm = UpaCalc::stormMotion(mean);
    VCoord top3(VCoord::HEIGHT, given(z0) ? z0 + 3000 : MISSF);
    UpaCalc::helicity(d, bottom, top3, storm, hel);
    // Set again so the shear layer gets the full depth whatever the helicity call left in top3.
    top3.value = given(z0) ? z0 + 3000 : MISSF;
    UpaCalc::shearLayer(d, bottom, top3, shear);
    VCoord base(VCoord::PRESSURE, ls.pres);
    UpaCalc::bulkRichardson(d, base, cape, brn);
    ehi = UpaCalc::energyHelicity(d, base, storm, cape);
    return 1;
}

int WindParams::print() const {
    Vyk::printf("\nWind Parameters\n");
    if (given(mean.dir))
        Vyk::printf("Mean winds (0-6000m):           %6.1f at %6.1f knts\n", mean.dir, mean.speed);
    if (given(storm.dir))
        Vyk::printf("Storm direction:                %6.1f at %6.1f knts\n", storm.dir, storm.speed);
    if (given(shear.veer))
        Vyk::printf("Shear (0-3000m)              pos: %6.1f neg: %6.1f tot: %6.1f 10-3/s\n",
                    shear.veer * 1000, shear.back * 1000, (shear.veer + shear.back) * 1000);
    if (given(hel.turning))
        Vyk::printf("Storm rel Dir Shear (0-3000m):    %6.1f deg\n", hel.turning);
    if (given(hel.pos))
        Vyk::printf("Storm rel helicity (0-3000m) pos: %6.1f neg: %6.1f tot: %6.1f m^2/s^2\n", hel.pos,
                    hel.neg, hel.total);
    if (given(hel.perMetre))
        Vyk::printf("                             ave: %6.1f 10^-3 m/s^2 rel: %6.2f\n", hel.perMetre * 1000,
                    hel.ratio);
    // streamVort has its own test because a missing value times 1000 would no longer read as
    // missing.
    if (given(hel.horizVort))
        Vyk::printf("Storm rel vorticity (0-3000m) horiz: %6.1f stream: %6.1f 10^-3/s\n",
                    hel.horizVort * 1000, given(hel.streamVort) ? hel.streamVort * 1000 : MISSF);
    if (given(ehi))
        Vyk::printf("Energy-Hel index:       %7.2f\n", ehi);
    if (given(brn.number)) {
        Vyk::printf("Bulk Rich Number:       %7.2f\n", brn.number);
        Vyk::printf("Bulk Shear:             %7.2f m/s\n", brn.shear);
    }
    return 1;
}

} // namespace VYK
