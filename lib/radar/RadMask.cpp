/*
 * Reads six model fields from a GRIB file, remaps them onto one domain and derives a winter
 * precipitation flag or a rating for a point. The getGrids forms all end in the one taking a
 * Filename, which fills the grids, date and hour that the other methods read. getWinter loads the
 * grids itself when the surface temperature has no data; the flag lookups and getSiteFilter work
 * on whatever is loaded. Temperatures are converted to Celsius before they are stored, and the
 * thresholds depend on that.
 */
#include "radar/RadMask.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/Filename.h"
#include "core/Resrc.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/GribFile.h"
#include "fields/GridSpec.h"
#include "fields/ModelSpec.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoint.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
char const* const DEFAULT_DOMAIN = "ps,38.5,-98,700,500,.08,.08";

// The fields' levels and variables, in the order of the grids; the forecast time goes before.
char const* const FIELD_SPECS[RadMask::NUM_FIELDS] = {"2m_ag:temp",        "2m_ag:rhum",
                                                      "0-30mb_ag:temp",    "60-90mb_ag:temp",
                                                      "150-180mb_ag:temp", "150-180mb_ag:rhum"};
char const* const MISSING[RadMask::NUM_FIELDS] = {"Tsfc", "Rsfc", "T0", "T60", "T150", "R150"};
// The order in which a field of the file is compared with the six.
int const MATCH_ORDER[RadMask::NUM_FIELDS] = {RadMask::TS,   RadMask::RS,  RadMask::T150,
                                              RadMask::R150, RadMask::T60, RadMask::T0};
// Reported missing in this order.
int const REPORT_ORDER[RadMask::NUM_FIELDS] = {RadMask::TS,   RadMask::RS,  RadMask::T150,
                                               RadMask::R150, RadMask::T60, RadMask::T0};

bool isTemperature(int k) {
    return k == RadMask::TS || k == RadMask::T0 || k == RadMask::T60 || k == RadMask::T150;
}

} // namespace

RadMask::RadMask() { init(); }

// Rereads the model, domain and time settings and empties the grids, so values given through the
// setters are lost and have to be set again afterwards.
int RadMask::init() {
    StrLib::copy(model, MODEL_SIZE, Vyk::resrc.get("model", "ruc"));
    DomainTool::decode(domain, Vyk::resrc.get("grid_domain", DEFAULT_DOMAIN));
    char const* t = Vyk::resrc.get("time");
    // Without a time setting the hour stays MISS, which lets chooseForecastHour pick one from the
    // age of the run.
    fhour = t && *t ? std::atoi(t) : M;
    hour = M;
    hdrFiles = true;
    date.init();
    for (Grid& g : grid)
        g.init();
    return 1;
}

int RadMask::setModel(char const* m) {
    StrLib::copy(model, MODEL_SIZE, m ? m : "");
    return 1;
}

// Takes effect at the next getGrids; grids already loaded stay on the former domain.
int RadMask::setDomain(DomainVal& d) {
    domain.set(d);
    return 1;
}

int RadMask::setDomain(Domain& d) {
    domain = d;
    return 1;
}

int RadMask::getDate(Date& d) const {
    d = date;
    return 1;
}

int RadMask::chooseForecastHour(int fh, int offset) {
    if (fh != M)
        return fh;
    return offset == 0 || offset == 2 || offset == 3 ? offset : 1;
}

int RadMask::getGrids(Filename& name) {
    char const* file = name.getName() ? name.getName() : "";
    Vyk::outMessage(8, "Getting grids from: %s\n", file);
    GribFile grib;
    grib.useHdrFile(hdrFiles);
    if (!grib.open(name))
        return 0;
    name.getDate(date);
    hour = date.hour;
    Date now;
    now.set();
    // The age is cut to whole hours, so a run 2 hours 50 minutes old has offset 2 and its 2-hour
    // forecast is wanted.
    int offset = date.isSet() ? static_cast<int>((now - date) / 3600) : M;
    Vyk::outMessage(6, "Hour: %d FHour: %d Offset: %d\n", hour, fhour, offset);
    int fore = chooseForecastHour(fhour, offset);

    GridSpec want[NUM_FIELDS];
    for (int k = 0; k < NUM_FIELDS; ++k) {
        char text[64];
        // With forecast hour 2 the first text is "2hr:2m_ag:temp".
        std::snprintf(text, sizeof text, "%dhr:%s", fore, FIELD_SPECS[k]);
        want[k].set(text);
        // Emptied only once the file is open: a failed open keeps the earlier grids, while after
        // this point no field of an earlier run can pass for one of this run.
        grid[k].init();
    }
    bool found[NUM_FIELDS] = {};
    Grid g;
    while (grib.peek(g)) {
        GridSpec spec = g.getSpec();
        int match = -1;
        // The first field that fits is taken and later duplicates are skipped. If its remapping
        // fails, found stays false and a later duplicate gets another try.
        for (int k : MATCH_ORDER)
            if (!found[k] && GridSpec::equal(spec, want[k])) {
                match = k;
                break;
            }
        // An unwanted field is passed over without being read; the step is needed for the loop to
        // move on.
        if (match < 0) {
            grib.next();
            continue;
        }
        if (!grib.read(g))
            break;
        if (isTemperature(match))
            FieldCalc::units(g, "C");
        found[match] = FieldCalc::remap(grid[match], domain, g) != 0;
    }
    // A single missing field makes the result 0, yet the fields that were found stay in their
    // grids.
    bool all = true;
    for (int k = 0; k < NUM_FIELDS; ++k)
        all = all && found[k];
    if (all) {
        Vyk::outDebug(2, "Found all mask grids\n");
        return 1;
    }
    for (int k : REPORT_ORDER)
        if (!found[k])
            Vyk::outDebug(2, "%s grid missing\n", MISSING[k]);
    return 0;
}

int RadMask::getGrids(Date& d) {
    ModelSpec spec;
    Filename name;
    if (spec.set(model) && spec.numPieces > 0)
        name.set(spec.pieces[0].nameConv, d);
    Vyk::outMessage(6, "Creating mask from: %s\n", name.getName() ? name.getName() : "");
    return getGrids(name);
}

int RadMask::getGrids(char const* file) {
    ModelSpec spec;
    Filename name;
    // With a known model the text goes into the name convention of the model's first piece;
    // otherwise it is taken as the file name itself.
    if (spec.set(model) && spec.numPieces > 0)
        name.set(spec.pieces[0].nameConv, file);
    else
        name.set(file);
    Vyk::outMessage(6, "Creating mask from: %s\n", name.getName() ? name.getName() : "");
    return getGrids(name);
}

int RadMask::getGrids() { return getGrids("la"); }

// The temperature at T150 decides first, then T60, then the surface. Surface 1, T60 -2 and T150 -5
// give 2; surface 2, T60 -2 and T150 -2 give 0, because T150 is not below -3; surface -1, T60 1
// and T150 -2 give 1.
int RadMask::getWinterFlag(float ts, float t60, float t150) {
    if (ts == FMISS || t60 == FMISS || t150 == FMISS || ts < -100.0f)
        return M;
    if (t150 >= 0.0f)
        return ts < 0.0f ? 1 : 0;
    if (t60 < 0.0f) {
        if (ts < 1.5f)
            return 2;
        return t150 < -3.0f && ts < 3.0f ? 2 : 0;
    }
    if (t150 < -3.0f && ts < 3.0f)
        return 2;
    return ts < 0.0f ? 1 : 0;
}

int RadMask::getWinterFlag(EarthPoint& e) {
    return getWinterFlag(grid[TS].getValue(e), grid[T60].getValue(e), grid[T150].getValue(e));
}

int RadMask::getWinterFlag(int i, int j) {
    return getWinterFlag(grid[TS].getValue(i, j), grid[T60].getValue(i, j), grid[T150].getValue(i, j));
}

int RadMask::getWinter(Grid& mask) {
    if (!grid[TS].isData())
        getGrids();
    if (!grid[TS].isData())
        return 0;
    mask.init();
    // The mask takes the layout of the surface grid. All six fields were remapped onto the same
    // domain, so one i, j means the same point in each.
    mask.copyInfo(grid[TS]);
    mask.setInfo("Winter Precip Mask");
    if (!mask.allocData())
        return 0;
    int nx = mask.getNx(), ny = mask.getNy();
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float ts = grid[TS].getValue(i, j);
            // getWinterFlag makes the same test; here it spares the lookups in the other grids.
            int flag = ts == FMISS || ts < -100.0f ? M : getWinterFlag(i, j);
            mask.setValue(i, j, flag == M ? FMISS : static_cast<float>(flag));
        }
    return 1;
}

// Rates a point from 0 to 6. The start value is higher the more the temperature rises with height;
// night, surface moisture and dew point add to it, while frost and moisture aloft take away.
// Surface 10, T0 12 and T60 13 give l0 -2 and l -2, so v starts at 4; a dew point between 5 and 10
// adds 0.5, and with no other change 4.5 rounds to 5.
int RadMask::getSiteFilter(EarthPoint& e) {
    float ts = grid[TS].getValue(e), rs = grid[RS].getValue(e), t0 = grid[T0].getValue(e);
    float t60 = grid[T60].getValue(e), t150 = grid[T150].getValue(e), r150 = grid[R150].getValue(e);
    // A point without all six fields has no rating to give.
    if (ts == FMISS || rs == FMISS || t0 == FMISS || t60 == FMISS || t150 == FMISS || r150 == FMISS)
        return M;
    // dewTemp is used in kelvin, the grids are in Celsius, hence the shift both ways.
    float ds = Calc::dewTemp(ts + 273.15f, rs) - 273.15f;
    float l0 = ts - t0;
    // The smaller of the two temperature drops counts, so an inversion in either layer sets the
    // start value.
    float l = std::fmin(t0 - t60, l0);
    float v;
    if (l < -3.0f)
        v = l0 <= 1.0f ? 4.5f : 3.5f;
    else if (l < -2.0f)
        v = l0 <= 1.0f ? 4.0f : 3.0f;
    else if (l < -1.0f)
        v = ts - t60 < 0.0f ? 4.0f : (l0 <= 1.0f ? 3.5f : 3.0f);
    else if (l < 0.0f)
        v = ts - t60 >= 1.0f ? 3.0f : 3.5f;
    else if (l < 1.0f)
        v = ts - t60 >= 2.0f ? 2.5f : 3.0f;
    else
        v = l >= 3.0f ? 1.0f : l >= 2.0f ? 1.5f : 2.0f;
    Vyk::printf("  L %.1f %.1f\n", l, v);
    if (ts < 0.0f) {
        v -= 1.0f;
        Vyk::printf("  Ts %.1f %.1f\n", ts, v);
    }
    // The hour is that of the run's date, not of the forecast; 23 to 11 count here, and only with
    // humidity above 80.
    if ((hour < 12 || hour > 22) && rs > 80.0f) {
        v += 1.0f;
        Vyk::printf("  N %d %.1f %.1f\n", hour, rs, v);
    }
    if (ds > 20.0f)
        v += 2.0f;
    else if (ds > 15.0f)
        v += 1.5f;
    else if (ds > 10.0f)
        v += 1.0f;
    else if (ds > 5.0f)
        v += 0.5f;
    Vyk::printf("  Ds %.1f %.1f\n", ds, v);
    // Surface moisture counts only if the surface is less than 1 degree colder than the layer
    // above it.
    if (rs > 90.0f && l0 > -1.0f)
        v += 1.0f;
    else if (rs > 75.0f && l0 > -1.0f)
        v += 0.5f;
    Vyk::printf("  Rs %.1f %.1f %.1f\n", rs, l0, v);
    // The same rule one layer up, with the opposite sign: moist air aloft lowers the rating.
    if (r150 > 90.0f && t60 - t150 > -1.0f)
        v -= 1.0f;
    else if (r150 > 75.0f && t60 - t150 > -1.0f)
        v -= 0.5f;
    Vyk::printf("  R15 %.1f %.1f %.1f\n", r150, t60 - t150, v);
    // Clamping comes before rounding, and halves round up, so 2.5 gives 3 and the result stays
    // within 0 to 6.
    v = std::fmax(0.0f, std::fmin(6.0f, v));
    int rating = static_cast<int>(std::floor(v + 0.5f));
    Vyk::outDebug(
        2,
        "%5.1f %6.1f Ts:%5.1f Rs:%3.0f Ds:%5.1f T0:%5.1f T6:%5.1f T15:%5.1f R15:%5.1f L0:%5.1f L:%5.1f "
        "= %2d\n",
        e.lat, e.lon, ts, rs, ds, t0, t60, t150, r150, l0, l, rating);
    return rating;
}

int RadMask::print() {
    for (Grid& g : grid)
        g.print();
    return 1;
}

} // namespace VYK
