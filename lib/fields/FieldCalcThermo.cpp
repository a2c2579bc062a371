// Moisture, temperature and stability fields: one formula of Calc applied point by point to
// grids of temperature (converted to K) and relative humidity (in %).
#include "core/Calc.h"
#include "core/Const.h"
#include "core/LclData.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"

#include <cmath>

namespace VYK {

namespace {

// The missing marker is cast once to float, the type of the grid values, so that isMiss can
// compare with == and match exactly.
constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }
// NaN never equals the marker, so isMiss would take it for a present value; turning NaN and
// infinity into the marker here keeps them out of the output.
float finite(float v) { return std::isfinite(v) ? v : FMISS; }

// Value of a point from the temperature T (K), the second input X and the pressure p (mb).
using Formula = float (*)(float t, float x, float p);

// A parameter left unnamed is one the formula does not need; it stays in the list so that each
// wrapper fits Formula and can be put in a ThermoOp.
float fDewTemp(float t, float rh, float) { return Calc::dewTemp(t, rh); }
float fRelHum(float t, float td, float) { return Calc::relHum(t, td); }
// T is used only to turn the humidity into a dew point, because Calc::specHum works from dew point
// and pressure.
float fSpecHum(float t, float rh, float p) { return Calc::specHum(Calc::dewTemp(t, rh), p); }
float fMixRatio(float t, float rh, float p) { return Calc::mixRatio(Calc::dewTemp(t, rh), p); }
float fWetBulb(float t, float rh, float p) { return Calc::wetBulb(t, Calc::dewTemp(t, rh), p); }
// The heat index formula takes a dew point, not the relative humidity itself.
float fHeatIndex(float t, float rh, float) { return Calc::heatIndex(t, Calc::dewTemp(t, rh)); }
float fWindChill(float t, float s, float) { return Calc::windChillTemp(t, s); }
float fWindChill2(float t, float s, float) { return Calc::windChillTemp2(t, s); }
float fPotTemp(float t, float, float p) { return Calc::potTemp(t, p); }
float fVirtTemp(float t, float rh, float p) { return Calc::virtTemp(t, Calc::dewTemp(t, rh), p); }
float fVirtPotTemp(float t, float rh, float p) { return Calc::virtPotTemp(t, Calc::dewTemp(t, rh), p); }
float fEquivPotTemp(float t, float rh, float p) { return Calc::equivPotTemp(t, Calc::dewTemp(t, rh), p); }

// One row describes one operation and thermo() does the rest, so a new two-grid formula needs only
// a wrapper and a row.
struct ThermoOp {
    char const* caller;   // the name the variable-test messages give
    char const* humidMsg; // message when the second grid is not "rhum"; null: not tested
    bool secondToK;       // the second grid is a temperature too
    // The difference shows only when the humidity test fails: the call returns 0, but the
    // temperature grid has already been through the conversion.
    bool toKFirst;        // the temperature becomes kelvin before the humidity test
    char const* name;     // output variable and units
    char const* units;
    Formula formula;
};

// The text follows the caller's name, so a wrong second grid given to heatIndex prints
// "FieldCalc::heatIndex: not a rel humidity grid".
constexpr char const* REL_HUMIDITY = "not a rel humidity grid";
constexpr char const* REL_HUM = "not a rel hum grid";

constexpr ThermoOp DEW_TEMP = {"dewpoint", nullptr, false, false, "dewp", "K", fDewTemp};
// This row alone takes a dew point as second grid; secondToK brings it to K like the temperature,
// as Calc::relHum gets both.
constexpr ThermoOp REL_HUM_OP = {"relHum", nullptr, true, false, "rhum", "%", fRelHum};
constexpr ThermoOp SPEC_HUM = {"specHum", REL_HUMIDITY, false, false, "shum", "gm/kg", fSpecHum};
constexpr ThermoOp MIX_RATIO = {"mixRatio", REL_HUMIDITY, false, false, "mrat", "g/kg", fMixRatio};
constexpr ThermoOp WET_BULB = {"dewpoint", nullptr, false, false, "wetblb", "K", fWetBulb};
constexpr ThermoOp HEAT_INDEX = {"heatIndex", REL_HUMIDITY, false, true, "heat", "K", fHeatIndex};
constexpr ThermoOp VIRT_TEMP = {"virtPotTemp", REL_HUM, false, false, "vtemp", "K", fVirtTemp};
constexpr ThermoOp VIRT_POT_TEMP = {"virtPotTemp", REL_HUM, false, false, "thetav", "K", fVirtPotTemp};
constexpr ThermoOp EQUIV_POT_TEMP = {"equivPotTemp", REL_HUM, false, false, "thetae", "K", fEquivPotTemp};

// The inputs are read at the same index, so they must hold the same number of points.
bool sameSize(Grid& a, Grid& b) { return a.getNx() == b.getNx() && a.getNy() == b.getNy(); }

// The message is printed here, so callers just return 0. Size mismatches and grids without data
// are refused with no message.
bool isTemp(Grid& g, char const* caller) {
    if (FieldCalc::checkVar(g, "temp"))
        return true;
    Vyk::printf("FieldCalc::%s: not a temperature grid\n", caller);
    return false;
}

// The pressure the formulas take: the first value of the temperature's level.
float pressure(Grid& temp) { return temp.getLevel().value1; }

// Writes formula(T, X, p) at every point where both inputs are present; x may be null (one input).
void fill(Grid& out, Grid& temp, Grid* x, Formula formula) {
    // Read once, because one grid lies on one level and p is the same for all its points.
    float p = pressure(temp);
    float const* t = temp.getData();
    // A null x leaves v null, which switches off the second missing test and hands FMISS to a
    // formula that ignores it.
    float const* v = x ? x->getData() : nullptr;
    float* o = out.getData();
    // The cast comes before the product, which could overflow an int: 50000 by 50000 points make
    // 2500000000, above 2147483647.
    long long n = static_cast<long long>(out.getNx()) * out.getNy();
    for (long long k = 0; k < n; k++) {
        // A skipped point is not written, so it keeps the value FieldCalc::start() left in out.
        if (isMiss(t[k]) || (v && isMiss(v[k])))
            continue;
        o[k] = finite(formula(t[k], v ? v[k] : FMISS, p));
    }
}

// Returns 1 when out is filled and 0 on a refusal. The input tests all come before start(), so a
// refused grid leaves out untouched. Unit conversions act on the caller's own grids, not on
// copies.
int thermo(ThermoOp const& op, Grid& out, Grid& temp, Grid& second) {
    if (!temp.isData() || !second.isData())
        return 0;
    if (!sameSize(temp, second))
        return 0;
    if (!isTemp(temp, op.caller))
        return 0;
    if (op.toKFirst)
        FieldCalc::units(temp, "K");
    if (op.humidMsg && !FieldCalc::checkVar(second, "rhum")) {
        Vyk::printf("FieldCalc::%s: %s\n", op.caller, op.humidMsg);
        return 0;
    }
    FieldCalc::units(temp, "K");
    if (op.secondToK)
        FieldCalc::units(second, "K");
    if (!FieldCalc::start(out, temp))
        return 0;
    // This must follow start(), which copies the description of temp into out; the other way round
    // the new name and units would be lost.
    FieldCalc::setInfo(out, op.name, op.units);
    fill(out, temp, &second, op.formula);
    return 1;
}

// Lifts a parcel from 850 to 500 mb and subtracts its temperature from that of the surroundings.
// With t500 at 258 K, a parcel arriving at 261 K gives -3 and one at 255 K gives 3, so negative
// values mean a parcel warmer than the air around it.
float showalterAt(float t850, float rh850, float t500) {
    float td = Calc::dewTemp(t850, rh850);
    // The marker is an ordinary number to Calc::lcl, so a missing dew point has to stop here.
    if (isMiss(td))
        return FMISS;
    LclData lcl;
    if (!Calc::lcl(t850, td, 850, lcl) || isMiss(lcl.pres) || isMiss(lcl.temp))
        return FMISS;
    float parcel;
    // Condensation at a pressure below 500 mb lies above the target level, so the parcel stays dry
    // all the way: 480 takes the dry adiabat from 850. At 700, or at exactly 500, it follows the
    // saturated adiabat through the condensation point.
    if (lcl.pres < 500)
        parcel = Calc::tempOnDryAd(Calc::potTemp(t850, 850), 500);
    else
        parcel = Calc::tempOnSatAd(Calc::thetaeOnSatAd(lcl.temp, lcl.pres), 500);
    // The parcel is tested before subtracting, since t500 less the marker would be a finite number
    // and pass finite() as a real index.
    return isMiss(parcel) ? FMISS : finite(t500 - parcel);
}

} // namespace

int FieldCalc::dewTemp(Grid& out, Grid& temp, Grid& rhum) { return thermo(DEW_TEMP, out, temp, rhum); }
int FieldCalc::relHum(Grid& out, Grid& temp, Grid& dewp) { return thermo(REL_HUM_OP, out, temp, dewp); }
int FieldCalc::specHum(Grid& out, Grid& temp, Grid& rhum) { return thermo(SPEC_HUM, out, temp, rhum); }
int FieldCalc::mixRatio(Grid& out, Grid& temp, Grid& rhum) { return thermo(MIX_RATIO, out, temp, rhum); }
int FieldCalc::wetBulb(Grid& out, Grid& temp, Grid& rhum) { return thermo(WET_BULB, out, temp, rhum); }
int FieldCalc::heatIndex(Grid& out, Grid& temp, Grid& rhum) { return thermo(HEAT_INDEX, out, temp, rhum); }
int FieldCalc::virtTemp(Grid& out, Grid& temp, Grid& rhum) { return thermo(VIRT_TEMP, out, temp, rhum); }
int FieldCalc::virtPotTemp(Grid& out, Grid& temp, Grid& rhum) {
    return thermo(VIRT_POT_TEMP, out, temp, rhum);
}
int FieldCalc::equivPotTemp(Grid& out, Grid& temp, Grid& rhum) {
    return thermo(EQUIV_POT_TEMP, out, temp, rhum);
}

// With no second grid there is nothing to compare or convert, so this follows the steps of
// thermo() on its own and passes null to fill().
int FieldCalc::potTemp(Grid& out, Grid& temp) {
    if (!temp.isData() || !isTemp(temp, "potTemp"))
        return 0;
    units(temp, "K");
    if (!start(out, temp))
        return 0;
    setInfo(out, "theta", "K");
    fill(out, temp, nullptr, fPotTemp);
    return 1;
}

// The name does two jobs: it becomes the output variable and it selects the formula.
int FieldCalc::windChill(Grid& out, char const* name, Grid& temp, Grid& wspd) {
    if (!temp.isData() || !wspd.isData() || !sameSize(temp, wspd))
        return 0;
    if (!isTemp(temp, "windChill"))
        return 0;
    units(temp, "K");
    if (!checkVar(wspd, "wspd")) {
        Vyk::printf("FieldCalc::windChill: not a wind speed grid\n");
        return 0;
    }
    units(wspd, "m/s");
    if (!start(out, temp))
        return 0;
    setInfo(out, name ? name : "", "K");
    // Only "wchill2" selects the second formula; another name, such as "wchill", still labels the
    // output but is computed with fWindChill.
    fill(out, temp, &wspd, StrLib::equal(name, "wchill2") ? fWindChill2 : fWindChill);
    return 1;
}

// The levels 850 and 500 are constants in showalterAt and are not compared with the levels of the
// grids, so the caller must pass the right grids in the right order.
int FieldCalc::showalter(Grid& out, Grid& temp850, Grid& rhum850, Grid& temp500) {
    if (!temp850.isData() || !rhum850.isData() || !temp500.isData())
        return 0;
    if (!sameSize(temp850, rhum850) || !sameSize(temp850, temp500))
        return 0;
    if (!isTemp(temp850, "showalter"))
        return 0;
    units(temp850, "K");
    if (!isTemp(temp500, "showalter"))
        return 0;
    units(temp500, "K");
    if (!start(out, temp850))
        return 0;
    // The inputs are in K but the result is a difference, which is the same number in Celsius
    // degrees.
    setInfo(out, "show", "dC");
    float const* t = temp850.getData();
    float const* rh = rhum850.getData();
    float const* t5 = temp500.getData();
    float* o = out.getData();
    long long n = static_cast<long long>(out.getNx()) * out.getNy();
    for (long long k = 0; k < n; k++)
        if (!isMiss(t[k]) && !isMiss(rh[k]) && !isMiss(t5[k]))
            o[k] = showalterAt(t[k], rh[k], t5[k]);
    return 1;
}

} // namespace VYK
