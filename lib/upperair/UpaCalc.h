#ifndef VYK_UPPERAIR_UPACALC_H
#define VYK_UPPERAIR_UPACALC_H

#include "fields/VCoord.h"
#include "geo/Wind.h"
#include "upperair/BrnData.h"
#include "upperair/CclData.h"
#include "upperair/HelicityData.h"
#include "upperair/ParcelMeanData.h"
#include "upperair/ShearData.h"
#include "upperair/ThetaEData.h"

namespace VYK {

class UpaData;
class UpaLevel;

// Calculations on one merged sounding: level variables by name, layer bounds and means,
// thickness, lapse rates, moisture, freezing levels, lifted parcels and stability indices,
// mean winds, helicity and shear. Soundings store mb, m, degrees C, degrees and knots; every
// formula takes kelvin, and a missing stored value stays missing. A result that cannot be
// computed is Const::MISS; no result is ever NaN or infinite.
class UpaCalc {
public:
    // Level variables ("temp", "theta", "mrat", "uwnd" ...), names compared without case.
    static float calc(UpaLevel const& level, char const* name);
    static char const* getUnits(char const* name);

    // The coordinate one layer above (below) the base; a missing depth takes the kind's default.
    static int thickTop(VCoord const& base, float depth, VCoord& out);
    static VCoord thickTop(VCoord const& base, float depth);
    static int thickBottom(VCoord const& base, float depth, VCoord& out);
    static VCoord thickBottom(VCoord const& base, float depth);

    // Layer quantities; the layer runs from bottom to top.
    static float meanValue(UpaData const& d, char const* name, VCoord const& bottom, VCoord const& top);
    static float thickness(UpaData const& d, VCoord const& bottom, VCoord const& top);
    static float lapseRate(UpaData const& d, VCoord const& bottom, VCoord const& top);
    static float thetaLapseRate(UpaData const& d, VCoord const& bottom, VCoord const& top);
    static float thetaPresLapseRate(UpaData const& d, VCoord const& bottom, VCoord const& top);
    static float staticStability(UpaData const& d, VCoord const& c);
    static float precipWater(UpaData const& d); // inches
    // Pressures (mb) of the lowest 0 degree C crossing; -1 when it lies below the ground.
    static float freezingLevel(UpaData const& d);
    static float wetBulbZero(UpaData const& d);
    static float maxTemperature(UpaData const& d, VCoord const& base, float depth); // K

    // Parcels and stability indices. A base of the surface kind is turned into a pressure in
    // the caller's coordinate where the operation says so.
    static int parcelMean(UpaData const& d, VCoord& bottom, VCoord const& top, ParcelMeanData& out);
    static ParcelMeanData parcelMean(UpaData const& d, VCoord& bottom, VCoord const& top);
    static int ccl(UpaData const& d, VCoord const& base, float depth, CclData& out);
    static CclData ccl(UpaData const& d, VCoord const& base, float depth);
    static float capStrength(UpaData const& d, VCoord const& base, float depth);
    static float liftedIndex(UpaData const& d, VCoord& base, float depth, VCoord const& level);
    // Buoyant energy (J/kg) of one layer of a lifted parcel; MISS when a temperature or height
    // of the layer is missing.
    static float energyCalc(UpaLevel const& p1, UpaLevel const& p2, UpaLevel const& e1, UpaLevel const& e2);
    static float totalTotals(UpaData const& d);
    static float verticalTotals(UpaData const& d);
    static float crossTotals(UpaData const& d);
    static float kIndex(UpaData const& d);
    static float sweatIndex(UpaData const& d);
    static float energyIndex(UpaData const& d);
    static int thetaEIndex(UpaData const& d, ThetaEData& out);
    static ThetaEData thetaEIndex(UpaData const& d);

    // Winds: vectors in m/s, the layer-mean wind in knots.
    static int meanWind(UpaData const& d, VCoord const& bottom, VCoord const& top, Wind& out);
    static Wind meanWind(UpaData const& d, VCoord const& bottom, VCoord const& top);
    static int helicity(UpaData const& d, VCoord const& bottom, VCoord& top, Wind const& storm,
                        HelicityData& out);
    static HelicityData helicity(UpaData const& d, VCoord const& bottom, VCoord& top, Wind const& storm);
    static int shearLayer(UpaData const& d, VCoord const& bottom, VCoord& top, ShearData& out);
    static ShearData shearLayer(UpaData const& d, VCoord const& bottom, VCoord& top);
    static int bulkRichardson(UpaData const& d, VCoord const& base, float cape, BrnData& out);
    static BrnData bulkRichardson(UpaData const& d, VCoord const& base, float cape);
    static float energyHelicity(UpaData const& d, VCoord const& base, Wind const& storm, float cape);

    // The storm motion estimated from a mean wind: 30 degrees to the right, three quarters of
    // its speed; missing when the mean wind is.
    static Wind stormMotion(Wind const& mean);
};

} // namespace VYK

#endif
