/*
 * Lifts one parcel through a sounding and sums the energy it gains and loses on the way. setType()
 * chooses the parcel, set() builds its starting level from the sounding and passes it to calc(),
 * and print() lists what calc() left in the members. calc() climbs dry to the condensation level
 * and then moist in fixed steps, feeding cape and cin layer by layer. It clears its results first,
 * so an object can be used for one sounding after another, while the chosen parcel and maxTemp
 * stay until init().
 */
#include "upperair/ParcelParams.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/VCoord.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KELVIN = 273.15f;
constexpr float FEET_PER_M = 3.2808f;

// Missing is recognised by exact equality, so arithmetic on a missing value would make it pass as
// a real one. That is why toC() and feet() test before they convert.
inline bool given(float v) { return v != MISSF; }
// A temperature of 0 K or less also counts as missing; 293.15 K gives 20 C.
inline float toC(float k) { return given(k) && k > 0 ? k - KELVIN : MISSF; }
inline float feet(float m) { return given(m) ? m * FEET_PER_M : MISSF; }

// A number of a parcel text; missing when the field is empty or absent.
float field(char const* text) {
    if (!text || !*text)
        return MISSF;
    char* end = nullptr;
    // strtof stops at the first character that is no part of a number, so a field may be followed
    // by the rest of the text: "20:15" reads as 20. When nothing was read, end still equals text.
    float v = std::strtof(text, &end);
    return end == text || !std::isfinite(v) ? MISSF : v;
}

// One point of an ascent: the environment and the parcel (a copy of the environment with the
// parcel's temperature).
struct Point {
    UpaLevel env, parcel;
};

Point pointAt(UpaData const& d, float p, float parcelTempC) {
    Point pt;
    d.interp(VCoord::PRESSURE, p, pt.env);
    // Pressure and height stay equal in both, so that environment and parcel differ in temperature
    // alone.
    pt.parcel = pt.env;
    pt.parcel.temp = parcelTempC;
    return pt;
}

void printLevelLine(char const* label, float pres, UpaLevel const& l) {
    Vyk::printf("%s%8.2f mb = %8.2f m = %8.2f ft\n", label, pres, l.hght, feet(l.hght));
}

} // namespace

ParcelParams::ParcelParams() { init(); }

// The default is the parcel of the lowest 100 mb. lfcPres has its own mark, -1, for a parcel
// without free convection.
int ParcelParams::init() {
    kind = MEAN_LAYER;
    depth = 100;
    parcel.init();
    lcl.init();
    lclLevel.init();
    capStrength = 0;
    lfcPres = -1;
    lfcLevel.init();
    elPres = MISSF;
    elLevel.init();
    mplPres = MISSF;
    mplLevel.init();
    elBuoy = mplBuoy = 0;
    cape = cin = 0;
    liftedIndex = MISSF;
    maxUpdraft = 0;
    maxTemp = MISSF;
    return 1;
}

int ParcelParams::setType(int k) {
    kind = k;
    return 1;
}

// The argument's type picks the overload: setType(1) selects the mean layer and keeps its depth,
// while setType(1.0f) asks for a layer of 1 mb.
int ParcelParams::setType(float d) {
    kind = MEAN_LAYER;
    depth = d;
    return 1;
}

// Any of the three may be missing; set() fills the gaps from the sounding.
int ParcelParams::setType(float pres, float temp, float dewp) {
    kind = GIVEN;
    parcel.init();
    parcel.pres = pres;
    parcel.temp = temp;
    parcel.dewp = dewp;
    return 1;
}

int ParcelParams::setType(char const* text) {
    if (!text || !*text)
        return 0;
    char word[WORD_SIZE] = "";
    char const* colon = std::strchr(text, ':');
    StrLib::copy(word, WORD_SIZE, text,
                 colon ? static_cast<int>(colon - text) : static_cast<int>(std::strlen(text)));
    // Both stay missing when their colon is absent. "850:20:15" gives the word "850", a = 20 and b
    // = 15.
    float a = MISSF, b = MISSF;
    if (colon) {
        a = field(colon + 1);
        char const* second = std::strchr(colon + 1, ':');
        if (second)
            b = field(second + 1);
    }
    if (!*word && !colon)
        return setType(SURFACE);
    if (StrLib::iequal(word, "sfc"))
        return setType(SURFACE);
    if (StrLib::iequal(word, "maxt"))
        return setType(MAX_TEMP);
    if (StrLib::iequal(word, "layer"))
        return setType(a);
    // Every other word is taken for a pressure. An empty word, one that is no number, or 0 gives a
    // missing pressure, for which set() uses the surface: ":20:15" is a surface parcel of 20 C
    // with a dew point of 15 C.
    float p = field(word);
    return setType(p == 0 ? MISSF : p, a, b);
}

// Returns 1 even when calc() could not lift the parcel, so a caller has to look at the results
// themselves. An unknown kind leaves them as they were.
int ParcelParams::set(UpaData const& d) {
    UpaLevel ls;
    float ps = d.getSfcPres();
    VCoord base(VCoord::PRESSURE, ps);
    d.interp(base, ls);
    switch (kind) {
    case SURFACE:
        parcel = ls;
        break;
    case MEAN_LAYER: {
        // The parcel keeps the surface pressure and height. Only its temperature and dew point
        // come from the layer, as the mean potential temperature and mixing ratio brought to the
        // surface pressure.
        parcel = ls;
        VCoord bottom = base;
        ParcelMeanData m = UpaCalc::parcelMean(d, bottom, UpaCalc::thickTop(base, depth));
        parcel.temp = given(m.theta) ? toC(Calc::tempOnDryAd(m.theta, parcel.pres)) : MISSF;
        parcel.dewp = given(m.mixRat) ? toC(Calc::tempOnMixRat(m.mixRat, parcel.pres)) : MISSF;
        break;
    }
    case MAX_TEMP:
        parcel = ls;
        // A maxTemp that is already there is used as it stands. The estimate is made only while it
        // is missing, and init() clears it.
        if (!given(maxTemp))
            maxTemp = toC(UpaCalc::maxTemperature(d, base, 150));
        parcel.temp = maxTemp;
        break;
    case GIVEN: {
        float p = given(parcel.pres) ? parcel.pres : ls.pres;
        // Saved first, because interp() writes the sounding's level over the whole parcel. The
        // given values then go back on top, and missing ones keep the interpolated value.
        float t = parcel.temp, td = parcel.dewp;
        d.interp(VCoord::PRESSURE, p, parcel);
        if (given(t))
            parcel.temp = t;
        if (given(td))
            parcel.dewp = td;
        break;
    }
    default:
        return 1;
    }
    calc(d, parcel);
    return 1;
}

// Returns 0 when there is nothing to lift. The results have been reset by then, so no value of an
// earlier sounding remains.
int ParcelParams::calc(UpaData const& d, UpaLevel const& start) {
    elPres = mplPres = elBuoy = mplBuoy = MISSF;
    lfcPres = -1;
    cape = cin = maxUpdraft = capStrength = 0;
    liftedIndex = MISSF;
    lcl.init();
    lclLevel.init();
    lfcLevel.init();
    elLevel.init();
    mplLevel.init();
    int n = d.getNum();
    if (n == 0 || !given(start.pres))
        return 0;

    float p0 = start.pres;
    UpaLevel e0;
    int b = d.interp(VCoord::PRESSURE, p0, e0);
    float t0 = given(start.temp) ? start.temp + KELVIN : MISSF;
    float td0 = given(start.dewp) ? start.dewp + KELVIN : MISSF;
    // A parcel without temperature or dew point has no condensation level: nothing to lift.
    if (!Calc::lcl(t0, td0, p0, lcl))
        return 0;
    // Potential temperature is conserved in dry ascent, so this one value gives the parcel's
    // temperature at each pressure up to the condensation level.
    float theta = Calc::potTemp(lcl.temp, lcl.pres);
    int t = d.interp(VCoord::PRESSURE, lcl.pres, lclLevel);
    // The cap starts with the deficit at the starting level: air of 22 C around a parcel of 20 C
    // gives 2. A warmer parcel leaves it at 0.
    if (given(e0.temp) && e0.temp - start.temp > 0)
        capStrength = e0.temp - start.temp;

    auto updateCap = [this](Point const& pt) {
        // Only levels below the 500 mb surface count, and the largest excess of the environment
        // over the parcel is kept.
        if (pt.env.pres > 500 && given(pt.env.temp) && given(pt.parcel.temp))
            capStrength = std::max(capStrength, pt.env.temp - pt.parcel.temp);
    };

    // Dry ascent to the condensation level over the nodes of the layer below it.
    Point prev = pointAt(d, p0, toC(Calc::tempOnDryAd(theta, p0)));
    {
        // Room for the levels of the sounding and the condensation level added after them.
        float pressures[UpaData::MAX_LEVELS + 2];
        int count = 0;
        // Takes the levels strictly between start and condensation level: from 1000 to 900 mb with
        // levels at 1000, 950, 925 and 850, the nodes are 950, 925 and then 900. The two ends are
        // left out because prev already holds the start and the condensation level is appended
        // below.
        for (int i = std::max(b, 0); i < t && i < n; ++i)
            if (d.validTemp(i) && d.getPres(i) < p0 && d.getPres(i) > lcl.pres)
                pressures[count++] = d.getPres(i);
        // A parcel saturated at the start has no dry layer, so the moist ascent begins from prev
        // as it is.
        if (lcl.pres < p0)
            pressures[count++] = lcl.pres;
        for (int k = 0; k < count; ++k) {
            Point cur = pointAt(d, pressures[k], toC(Calc::tempOnDryAd(theta, pressures[k])));
            updateCap(cur);
            float e = UpaCalc::energyCalc(prev.parcel, cur.parcel, prev.env, cur.env);
            Vyk::outDebug("%5.1f,%5.1f %5.1f,%5.1f %5.1f,%5.1f = %5.1f\n", prev.env.pres, cur.env.pres,
                          prev.parcel.temp, cur.parcel.temp, prev.env.temp, cur.env.temp, e);
            if (given(e)) {
                if (e > 0)
                    cape += e;
                else
                    cin += -e;
            }
            // Also moves on when the energy was missing, so that layer is skipped and not joined
            // to the next.
            prev = cur;
        }
    }

    // The conserved quantity of the moist ascent. A value that is not positive keeps the loop
    // below from running.
    float thetae = Calc::thetaeOnSatAd(lcl.temp, lcl.pres);
    UpaLevel l500;
    d.interp(VCoord::PRESSURE, 500, l500);
    // The parcel reaches 500 mb moist if it condenses at or below that level, otherwise still dry.
    // With -10 C around a parcel of -6 C the lifted index is -4, negative for a buoyant parcel.
    float tp500 = lcl.pres >= 500 ? (thetae > 0 ? toC(Calc::tempOnSatAd(thetae, 500)) : MISSF)
                                  : toC(Calc::tempOnDryAd(theta, 500));
    if (given(l500.temp) && given(tp500))
        liftedIndex = l500.temp - tp500;

    // Moist ascent in 10 mb steps from the condensation level to the top of the sounding.
    enum State { BELOW_LFC, ABOVE_LFC, ABOVE_EL } state = BELOW_LFC;
    // Tells whether the last layer with energy other than zero was a gain; the equilibrium level
    // needs a change from gain to loss.
    bool positive = false;
    double negAbove = 0;
    float top = d.getPres(n - 1);
    // Condensation at 874 mb makes the first step end at 864. The last step ends below the top of
    // the sounding, never at or above it.
    for (float p = lcl.pres - 10; thetae > 0 && given(top) && p > top; p -= 10) {
        float tp = toC(Calc::tempOnSatAd(thetae, p));
        Point cur = pointAt(d, p, tp);
        // Without a temperature on either side the ascent ends here, and what has been summed so
        // far stands.
        if (!given(cur.env.temp) || !given(tp))
            break;
        updateCap(cur);
        float e = UpaCalc::energyCalc(prev.parcel, cur.parcel, prev.env, cur.env);
        // A change of sign is known only to lie somewhere in the layer, so its middle is reported:
        // 695 for a step from 700 to 690.
        float mid = (prev.parcel.pres + cur.parcel.pres) / 2;
        if (given(e)) {
            if (state == BELOW_LFC) {
                // A layer of exactly zero energy already counts as free convection, but adds no
                // CAPE and does not set positive.
                if (e >= 0) {
                    lfcPres = mid;
                    state = ABOVE_LFC;
                    if (e > 0) {
                        cape += e;
                        positive = true;
                    }
                } else {
                    cin += -e;
                }
            } else if (e > 0) {
                cape += e;
                positive = true;
            } else if (e < 0) {
                negAbove += -e;
                // Only the first change from gain to loss sets the equilibrium level. Gains
                // further up still add to cape but do not move it.
                if (positive && state == ABOVE_LFC) {
                    elPres = mid;
                    mplPres = MISSF;
                    elBuoy = static_cast<float>(cape - negAbove);
                    state = ABOVE_EL;
                }
                positive = false;
            }
            // The parcel stops where the losses above free convection have used up its CAPE: with
            // 500 J/kg gained and losses growing from 480 to 510, this layer is the level and
            // mplBuoy is -10. If the sounding ends earlier the level stays missing.
            if (state == ABOVE_EL && negAbove >= cape && !given(mplPres)) {
                mplPres = mid;
                mplBuoy = static_cast<float>(cape - negAbove);
            }
        }
        Vyk::outDebug("%5.1f,%5.1f %5.1f,%5.1f %5.1f,%5.1f = %5.1f\n", prev.env.pres, cur.env.pres,
                      prev.parcel.temp, cur.parcel.temp, prev.env.temp, cur.env.temp, e);
        Vyk::outDebug("   %5.1f-%5.1f-%5.1f %5.1f,%5.1f,%5.1f %5.1f-%5.1f\n", cape, cin, negAbove, lfcPres,
                      elPres, mplPres, elBuoy, mplBuoy);
        prev = cur;
    }
    // Without a level of free convection the parcel never rises freely: the positive area of
    // a warm layer below the condensation level is no convective energy, and there is no
    // inhibition to overcome.
    if (lfcPres == -1)
        cape = cin = 0;
    // All the energy turned into motion: 1250 J/kg gives 50 m/s.
    if (cape > 0)
        maxUpdraft = std::sqrt(2 * cape);
    // The -1 is a mark and no pressure, so there is no level to interpolate for it.
    if (lfcPres != -1)
        d.interp(VCoord::PRESSURE, lfcPres, lfcLevel);
    d.interp(VCoord::PRESSURE, elPres, elLevel);
    d.interp(VCoord::PRESSURE, mplPres, mplLevel);
    return 1;
}

int ParcelParams::printParcel() const {
    switch (kind) {
    case SURFACE:
        Vyk::printf("Parcel: using surface\n");
        break;
    case MEAN_LAYER:
        Vyk::printf("Parcel: using %1.0f mb layer\n", depth);
        break;
    case MAX_TEMP:
        Vyk::printf("Parcel: using max temp\n");
        break;
    case GIVEN:
        // These are the values after set() has filled the gaps; before it they are those handed to
        // setType().
        Vyk::printf("Parcel: using P: %1.0f T: %2.1f TD: %2.1f\n", parcel.pres, parcel.temp, parcel.dewp);
        break;
    default:
        break;
    }
    return 1;
}

int ParcelParams::print() const {
    Vyk::printf("\nParcel Indices\n");
    printParcel();
    if (given(liftedIndex))
        Vyk::printf("Lifted index:          %8.2f C\n", liftedIndex);
    if (given(cape))
        Vyk::printf("CAPE (B+):             %8.2f J/kg\n", cape);
    if (given(maxUpdraft))
        Vyk::printf("Max Up Vert Vel:       %8.2f m/s\n", maxUpdraft);
    if (given(cin))
        Vyk::printf("Conv Inhibition (B-):  %8.2f J/kg\n", cin);
    if (given(capStrength))
        Vyk::printf("Cap Strength:          %8.2f C\n", capStrength);
    if (given(lcl.pres))
        printLevelLine("Lift Cond Lev (LCL):   ", lcl.pres, lclLevel);
    // Tested before given(), because -1 would pass as a real pressure there. A missing result
    // prints no line, but an absent free convection is said outright.
    if (lfcPres == -1)
        Vyk::printf("Lev Free Conv (LFC):     none\n");
    else if (given(lfcPres))
        printLevelLine("Lev Free Conv (LFC):   ", lfcPres, lfcLevel);
    if (given(elPres))
        printLevelLine("Equ Level (EL):        ", elPres, elLevel);
    if (given(elBuoy))
        Vyk::printf("B at Equ Level:        %8.2f J/kg\n", elBuoy);
    if (given(mplPres))
        printLevelLine("Max Parcel Lev (MPL):  ", mplPres, mplLevel);
    return 1;
}

} // namespace VYK
