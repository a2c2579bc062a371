/*
 * Derives the quantities of one sounding: variables at a level, layer means and lapse rates,
 * parcel and stability indices, and wind diagnostics. Layer bounds come in as vertical
 * coordinates; the sounding's interp turns each into a level and a stored index, and LayerNodes
 * with LogSum then integrate over ln p. parcelAt prepares the parcel that capStrength and
 * liftedIndex lift through its condensation level, while bulkRichardson builds on meanWind and
 * energyHelicity on helicity. No state is kept between calls. A missing input or a failed formula
 * travels on as MISSF, and some methods change the coordinate passed to them.
 */
#include "upperair/UpaCalc.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "upperair/UpaData.h"
#include "upperair/UpaLevel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace VYK {

namespace {

// The float form of the marker, so that level fields, which are floats, can be compared with it
// exactly.
constexpr float MISSF = static_cast<float>(Const::MISS);
constexpr float KELVIN = 273.15f;
constexpr float KNOT_MS = 0.5144f; // m/s per knot
// Below what reported winds resolve (winds come in whole knots and degrees): a bulk shear or a
// mean vorticity this small is the rounding of identical winds, and a ratio or a Richardson
// number divided by it would be noise of any size.
constexpr double MIN_SHEAR = 0.01;     // m/s
constexpr double MIN_VORTICITY = 1e-6; // 1/s

// The test is exact, so it works only on a value that has not been touched: a missing -9999 plus
// KELVIN is -9725.85 and counts as given. Test before doing arithmetic. NaN also counts as given,
// which is why computed results go through finiteOrMiss.
inline bool given(float v) { return v != MISSF; }
inline float toK(float c) { return given(c) ? c + KELVIN : MISSF; }
// A formula that can only answer 0 or MISS for a temperature it could not find.
inline float kelvinOrMiss(float k) { return given(k) && k > 0 ? k : MISSF; }
// The k > 0 test also turns away NaN and the 0 K that stands for a temperature not found, which
// would otherwise become a plausible-looking -273.15 C.
inline float toC(float k) { return given(k) && k > 0 ? k - KELVIN : MISSF; }
// Nothing divided by an empty layer may leave the library as NaN or infinity.
inline float finiteOrMiss(double v) { return std::isfinite(v) ? static_cast<float>(v) : MISSF; }

// Brings a difference of two directions to the short way round: from 350 to 10 degrees the
// difference is -340 and the result 20, a clockwise turn. It corrects by one full turn only, which
// is enough for differences of directions within 0 to 360.
float angle180(float d) {
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

// A wind of a level as a vector in m/s (missing when the level has no wind).
Vect windMs(UpaLevel const& l) {
    // Both parts are needed, since a direction without a speed gives no vector. Callers test the
    // result with present() before using it.
    if (!given(l.dir) || !given(l.spd))
        return Vect();
    return Wind::toVect(l.dir, l.spd * KNOT_MS);
}

bool present(Vect const& v) { return given(v.u) && given(v.v); }

// The nodes of a layer integration from the interpolated bottom LB (first stored level at or
// above it: b) to the interpolated top LT (t): LB, the stored levels between that pass the
// test, and LT where it is not already the last node. The layer mean, the parcel means, the
// mean wind and the dry ascent of a parcel all integrate over these nodes, so they agree on
// which levels a layer holds.
class LayerNodes {
public:
    struct Node {
        int label; // stored index, FIRST for LB, LAST for LT
        UpaLevel level;
    };
    static constexpr int FIRST = -1, LAST = -2;

    LayerNodes(UpaData const& d, UpaLevel const& lb, int b, UpaLevel const& lt, int t,
               bool (UpaData::*valid)(int) const) {
        // An interpolated bound may lie beyond the last stored level, with an index equal to n.
        // Clamping keeps both indices within 0 to n, and the b < n test below keeps getPres from
        // being asked for level n.
        int n = d.getNum();
        b = std::clamp(b, 0, n);
        t = std::clamp(t, 0, n);
        add(FIRST, lb);
        int cur;
        if (b < n && d.getPres(b) == lb.pres) {
            cur = b; // the bottom is a stored level: it is the first node itself
        } else {
            // The search stops at t even if nothing passed the test, and that level is added all
            // the same. With stored levels at 1000 and 925 mb and a layer from 960 to 940, the
            // nodes are 960, 925, 940. The last segment runs back down, so its ln p weight is
            // negative: 0.0371 - 0.0161 = 0.0210, which is ln(960/940), the weight of the layer
            // asked for.
            int j = b;
            while (j < t && !(d.*valid)(j))
                ++j;
            add(j, d.getLevel(j));
            cur = j;
        }
        // From here on only levels strictly below index t that pass the test are added; running
        // into t ends the list, so the top itself comes from LT.
        for (;;) {
            int j = cur + 1;
            while (j < t && !(d.*valid)(j))
                ++j;
            if (j >= t)
                break;
            add(j, d.getLevel(j));
            cur = j;
        }
        if (lt.pres != nodes[count - 1].level.pres)
            add(LAST, lt);
    }

    int size() const { return count; }
    Node const& operator[](int i) const { return nodes[i]; }

private:
    void add(int label, UpaLevel const& l) {
        // A full array drops further nodes silently instead of writing past its end. MAX leaves
        // room for all stored levels and both interpolated ends.
        if (count < MAX)
            nodes[count++] = {label, l};
    }
    static constexpr int MAX = UpaData::MAX_LEVELS + 3;
    Node nodes[MAX];
    int count = 0;
};

// Trapezoid sums in ln p over the segments of a layer whose two end values are present.
struct LogSum {
    // sum holds w * (a + b), twice the trapezoid area, so the mean is sum / (2 * weight). From
    // 1000 mb with 20 to 900 mb with 10, w is 0.1054, sum is 3.161 and the mean 15. A segment that
    // is turned away adds to neither field, so it does not pull this mean towards zero.
    double sum = 0;
    double weight = 0;
    bool add(float p1, float a, float p2, float b) {
        if (!given(a) || !given(b) || !(p1 > 0) || !(p2 > 0))
            return false;
        // Positive when p2 lies above p1, negative for a segment that runs downward.
        double w = std::log(static_cast<double>(p1) / p2);
        sum += w * (static_cast<double>(a) + b);
        weight += w;
        return true;
    }
};

// Prints one segment at debug level 5, naming the interpolated ends LB and LT because their labels
// are not stored indices. It returns at once when that level is off.
void traceSegment(int from, int to, float p1, float p2, float a, float b, float t1, float t2) {
    if (!Vyk::isDebug(5))
        return;
    if (from == LayerNodes::FIRST)
        Vyk::outDebug(5, "LB,%2d  %5.1f,%5.1f %5.1f,%5.1f %5.1f,%5.1f\n", to, p1, p2, t1, t2, a, b);
    else if (to == LayerNodes::LAST)
        Vyk::outDebug(5, "%2d,LT  %5.1f,%5.1f %5.1f,%5.1f %5.1f,%5.1f\n", from, p1, p2, t1, t2, a, b);
    else
        Vyk::outDebug(5, "%2d,%2d  %5.1f,%5.1f %5.1f,%5.1f %5.1f,%5.1f\n", from, to, p1, p2, t1, t2, a, b);
}

// The ln p trapezoid sum of a level value over the nodes of a layer.
template <class Value> LogSum integrate(LayerNodes const& nodes, Value value) {
    // Each pair of neighbouring nodes makes one segment. A node whose value is missing therefore
    // costs the segments on both of its sides, and nothing is bridged across it.
    LogSum s;
    for (int i = 1; i < nodes.size(); ++i) {
        UpaLevel const& l1 = nodes[i - 1].level;
        UpaLevel const& l2 = nodes[i].level;
        float a = value(l1), b = value(l2);
        s.add(l1.pres, a, l2.pres, b);
        traceSegment(nodes[i - 1].label, nodes[i].label, l1.pres, l2.pres, a, b, l1.temp, l2.temp);
    }
    return s;
}

float thetaOf(UpaLevel const& l) { return given(l.temp) ? Calc::potTemp(l.temp + KELVIN, l.pres) : MISSF; }

// The bottom and top of a layer interpolated from the sounding, for a rate of change across it:
// false when either end has no temperature or no value of the coordinate `depth` (height or
// pressure) the rate is taken over, or when the layer has no depth in it (a division by zero).
bool layerEnds(UpaData const& d, VCoord const& bottom, VCoord const& top, float UpaLevel::*depth, UpaLevel& b,
               UpaLevel& t) {
    d.interp(bottom, b);
    d.interp(top, t);
    return given(b.temp) && given(t.temp) && given(b.*depth) && given(t.*depth) && t.*depth != b.*depth;
}

// The potential temperatures of both ends of a layer; false when either has none.
bool thetaEnds(UpaLevel const& b, UpaLevel const& t, float& thb, float& tht) {
    thb = thetaOf(b);
    tht = thetaOf(t);
    return given(thb) && given(tht);
}
float mixRatOf(UpaLevel const& l) { return given(l.dewp) ? Calc::mixRatio(l.dewp + KELVIN, l.pres) : MISSF; }

// The parcel of a base and a depth in K: the mean of the layer above the base when the depth is
// positive, else the level at the base. Its pressure p0 is that of the base level.
struct Parcel {
    float t0 = MISSF, td0 = MISSF, p0 = MISSF;
    UpaLevel base;
    int index = 0;
};

// A missing, zero or negative depth selects the parcel of the base level itself; the default
// depths of thickTop are not used here. For a positive depth the layer's mean theta and mean
// mixing ratio are brought back to the base pressure p0, so either way the parcel starts its
// ascent at p0.
Parcel parcelAt(UpaData const& d, VCoord const& baseCoord, float depth) {
    Parcel p;
    p.index = d.interp(baseCoord, p.base);
    p.p0 = p.base.pres;
    if (given(depth) && depth > 0) {
        // parcelMean may change the kind of the bottom it is given, so it gets a copy and the
        // caller's base stays as it was.
        VCoord bottom = baseCoord;
        VCoord top = UpaCalc::thickTop(baseCoord, depth);
        ParcelMeanData m = UpaCalc::parcelMean(d, bottom, top);
        p.t0 = given(m.theta) ? kelvinOrMiss(Calc::tempOnDryAd(m.theta, p.p0)) : MISSF;
        p.td0 = given(m.mixRat) ? kelvinOrMiss(Calc::tempOnMixRat(m.mixRat, p.p0)) : MISSF;
    } else {
        p.t0 = toK(p.base.temp);
        p.td0 = toK(p.base.dewp);
    }
    return p;
}

// The names of level variables, their units, and how each is computed from a level.
enum VarCode {
    TEMP,
    DEWP,
    DEWD,
    HGHT,
    PRES,
    THETA,
    THETAE,
    VTEMP,
    THETAV,
    VPRES,
    MRAT,
    RHUM,
    SHUM,
    WDIR,
    WSPD,
    UWND,
    VWND
};
struct VarRow {
    char const* name;
    VarCode code;
    char const* units;
};
// Names and units for calc and getUnits. Two names may share a code, as uwnd and uwndg do. Note
// the units of wind: wspd is handed out in knots as stored, while the components are converted to
// m/s.
constexpr VarRow varRows[] = {
    {"temp", TEMP, "C"},     {"dewp", DEWP, "C"},    {"dewd", DEWD, "C"},     {"hght", HGHT, "m"},
    {"pres", PRES, "mb"},    {"theta", THETA, "K"},  {"thetae", THETAE, "K"}, {"vtemp", VTEMP, "K"},
    {"thetav", THETAV, "K"}, {"vpres", VPRES, "mb"}, {"mrat", MRAT, "g/kg"},  {"rhum", RHUM, "%"},
    {"shum", SHUM, "g/kg"},  {"wdir", WDIR, "deg"},  {"wspd", WSPD, "knt"},   {"uwnd", UWND, "m/s"},
    {"uwndg", UWND, "m/s"},  {"vwnd", VWND, "m/s"},  {"vwndg", VWND, "m/s"},
};

// A null name is looked up as an empty string and finds no row. The returned pointer refers to the
// constant table, so it stays valid and must not be freed.
VarRow const* findVar(char const* name) {
    for (VarRow const& r : varRows)
        if (StrLib::iequal(name ? name : "", r.name))
            return &r;
    return nullptr;
}

// Default layer depths of thickTop and thickBottom by coordinate kind.
struct DepthRow {
    int kind;
    float above, below;
};
// The defaults differ upward and downward: around a pressure of 850 mb they reach up to 840 and
// down to 870, around a height of 1000 m up to 1050 and down to 800. A kind without a row has no
// default, and the shifted coordinate then has a missing value.
constexpr DepthRow depthRows[] = {
    {VCoord::PRESSURE, 10, 20},
    {VCoord::HEIGHT, 50, 200},
    {VCoord::THETA, 5, 2},
};

float defaultDepth(int kind, bool above) {
    for (DepthRow const& r : depthRows)
        if (r.kind == kind)
            return above ? r.above : r.below;
    return MISSF;
}

// The coordinate depth away from the base, upward when sign is 1; pressure falls upward.
VCoord shifted(VCoord const& base, float depth, int sign) {
    // Only a missing depth is replaced by the default; a depth of 0 is kept and gives back the
    // base. A negative depth moves the other way.
    if (!given(depth))
        depth = defaultDepth(base.kind, sign > 0);
    if (!given(depth) || !given(base.value))
        return VCoord(base.kind, MISSF);
    float d = base.kind == VCoord::PRESSURE ? -sign * depth : sign * depth;
    return VCoord(base.kind, base.value + d);
}

} // namespace

// ---- Level variables ----

float UpaCalc::calc(UpaLevel const& l, char const* name) {
    VarRow const* row = findVar(name);
    if (!row)
        return MISSF;
    // toK passes a missing value through unchanged, so the formulas below test the level's own
    // fields before they use t or td.
    float t = toK(l.temp), td = toK(l.dewp), p = l.pres;
    bool both = given(l.temp) && given(l.dewp);
    bool wind = given(l.dir) && given(l.spd);
    float v = MISSF;
    // Stored fields are returned directly, with their missing marker intact. Derived ones break
    // out of the switch, so that finiteOrMiss can replace NaN or infinity.
    switch (row->code) {
    case TEMP:
        return l.temp;
    case DEWP:
        return l.dewp;
    case HGHT:
        return l.hght;
    case PRES:
        return l.pres;
    case WDIR:
        return l.dir;
    case WSPD:
        return l.spd;
    case DEWD:
        v = both ? l.temp - l.dewp : MISSF;
        break;
    case THETA:
        v = given(l.temp) ? Calc::potTemp(t, p) : MISSF;
        break;
    case THETAE:
        v = both ? Calc::equivPotTemp(t, td, p) : MISSF;
        break;
    case VTEMP:
        v = both ? Calc::virtTemp(t, td, p) : MISSF;
        break;
    case THETAV:
        v = both ? Calc::virtPotTemp(t, td, p) : MISSF;
        break;
    case VPRES:
        v = given(l.dewp) ? Calc::vaporPres(td) : MISSF;
        break;
    case MRAT:
        v = given(l.dewp) ? Calc::mixRatio(td, p) : MISSF;
        break;
    case RHUM:
        v = both ? Calc::relHum(t, td) : MISSF;
        break;
    case SHUM:
        v = both ? Calc::specHum(td, p) : MISSF;
        break;
    case UWND:
        // The direction says where the wind comes from, hence the minus signs: 20 knots from 270
        // degrees give u = +10.3 m/s and v near 0.
        v = wind ? -(l.spd * KNOT_MS) * std::sin(l.dir * Const::DRC) : MISSF;
        break;
    case VWND:
        v = wind ? -(l.spd * KNOT_MS) * std::cos(l.dir * Const::DRC) : MISSF;
        break;
    }
    return finiteOrMiss(v);
}

// An unknown name gives an empty string, never a null pointer.
char const* UpaCalc::getUnits(char const* name) {
    VarRow const* row = findVar(name);
    return row ? row->units : "";
}

// ---- Layer bounds ----

int UpaCalc::thickTop(VCoord const& base, float depth, VCoord& out) {
    // out is reset before base is read, so the two must not be the same object. A missing base
    // gives 0 and leaves out reset, whereas a base whose kind has no default depth still gives 1,
    // with a missing value in out.
    out.init();
    if (!given(base.value))
        return 0;
    out = shifted(base, depth, 1);
    return 1;
}

VCoord UpaCalc::thickTop(VCoord const& base, float depth) {
    VCoord out;
    thickTop(base, depth, out);
    return out;
}

// Unlike thickTop this reports 1 even for a missing base; the caller has to test the value in out.
int UpaCalc::thickBottom(VCoord const& base, float depth, VCoord& out) {
    out = shifted(base, depth, -1);
    return 1;
}

VCoord UpaCalc::thickBottom(VCoord const& base, float depth) {
    VCoord out;
    thickBottom(base, depth, out);
    return out;
}

// ---- Layer quantities ----

float UpaCalc::meanValue(UpaData const& d, char const* name, VCoord const& bottom, VCoord const& top) {
    // The sounding must start at 500 mb or a higher pressure, and the count is tested first so
    // that level 0 is read only when there is one.
    if (d.getNum() == 0 || d.getPres(0) < 500 || !given(bottom.value))
        return MISSF;
    UpaLevel lb, lt;
    // One level cannot span a layer, so it answers only when no top is asked for.
    if (d.getNum() == 1) {
        if (given(top.value))
            return MISSF;
        d.interp(bottom, lb);
        return calc(lb, name);
    }
    int b = d.interp(bottom, lb);
    if (!given(top.value) || VCoord::equal(bottom, top))
        return calc(lb, name);
    int t = d.interp(top, lt);
    Vyk::outDebug(5, "%d-%d  %5.1f %5.1f  %5.1f %5.1f\n", b, t, lb.pres, lt.pres, lb.temp, lt.temp);
    // Nodes are chosen by their temperature whatever variable is averaged. A node that lacks the
    // named variable stays in the list, and integrate leaves out the segments that touch it.
    LayerNodes nodes(d, lb, b, lt, t, &UpaData::validTemp);
    LogSum s = integrate(nodes, [name](UpaLevel const& l) { return calc(l, name); });
    // A layer where no segment has two values has no mean (not 0/0).
    float mean = s.weight == 0 ? MISSF : finiteOrMiss(s.sum / (2 * s.weight));
    Vyk::outDebug(5, "LB,LT  %5.1f %5.1f = %5.1f\n", s.sum, s.weight, mean);
    return mean;
}

// The absolute difference makes the order of the two bounds irrelevant.
float UpaCalc::thickness(UpaData const& d, VCoord const& bottom, VCoord const& top) {
    UpaLevel lb, lt;
    d.interp(bottom, lb);
    d.interp(top, lt);
    if (!given(lb.hght) || !given(lt.hght))
        return MISSF;
    return std::fabs(lt.hght - lb.hght);
}

// Positive when temperature falls with height, in C per metre: 20 C at 500 m and 10 C at 2000 m
// give 10 / 1500 = 0.0067. layerEnds has ruled out equal heights, so the division is defined.
float UpaCalc::lapseRate(UpaData const& d, VCoord const& bottom, VCoord const& top) {
    UpaLevel b, t;
    if (!layerEnds(d, bottom, top, &UpaLevel::hght, b, t))
        return MISSF;
    return finiteOrMiss(-(t.temp - b.temp) / (t.hght - b.hght));
}

// The sign is the opposite of lapseRate: positive when theta rises with height. layerEnds has to
// run first, because it fills the two levels thetaEnds reads.
float UpaCalc::thetaLapseRate(UpaData const& d, VCoord const& bottom, VCoord const& top) {
    UpaLevel b, t;
    float thb, tht;
    if (!layerEnds(d, bottom, top, &UpaLevel::hght, b, t) || !thetaEnds(b, t, thb, tht))
        return MISSF;
    return finiteOrMiss((tht - thb) / (t.hght - b.hght));
}

// The pressure difference is taken as bottom minus top, so a theta that rises with height gives a
// positive rate here too, in K per mb.
float UpaCalc::thetaPresLapseRate(UpaData const& d, VCoord const& bottom, VCoord const& top) {
    UpaLevel b, t;
    float thb, tht;
    if (!layerEnds(d, bottom, top, &UpaLevel::pres, b, t) || !thetaEnds(b, t, thb, tht))
        return MISSF;
    return finiteOrMiss((tht - thb) / (b.pres - t.pres));
}

// Computes -(R T / (p theta)) * d(theta)/dp, with the slope taken between the default distances
// above and below the coordinate. Both pressures are in mb, and the factor 10000 turns the pair
// into pascals. A coordinate kind without default distances gives a missing result.
float UpaCalc::staticStability(UpaData const& d, VCoord const& c) {
    VCoord topC = thickTop(c, MISSF), bottomC = thickBottom(c, MISSF);
    UpaLevel l0, lb, lt;
    d.interp(c, l0);
    d.interp(bottomC, lb);
    d.interp(topC, lt);
    if (!given(lb.temp) || !given(lt.temp) || !given(lb.hght) || !given(lt.hght) || lt.pres == lb.pres)
        return MISSF;
    float th0 = thetaOf(l0), tht = thetaOf(lt), thb = thetaOf(lb);
    if (!given(th0) || !given(tht) || !given(thb) || !(l0.pres > 0))
        return MISSF;
    double t0 = l0.temp + KELVIN;
    return finiteOrMiss(-t0 / (l0.pres * 10000.0 * th0) * (tht - thb) / (lt.pres - lb.pres) * Const::R);
}

// Sums mean specific humidity times pressure difference over pairs of levels that have a dewpoint.
// At least one of the three lowest levels must have one; otherwise the moist lowest part would be
// unknown and the result is missing.
float UpaCalc::precipWater(UpaData const& d) {
    int n = d.getNum();
    if (n < 3 || d.getPres(0) < 500 || (!d.validDewp(0) && !d.validDewp(1) && !d.validDewp(2)))
        return MISSF;
    double sum = 0;
    for (int i = 0; i < n - 1; ++i) {
        if (!d.validDewp(i))
            continue;
        // The partner is the next level with a dewpoint, so gaps are bridged. The levels skipped
        // are passed over when i reaches them, and no pair is counted twice.
        int j = i + 1;
        while (j < n && !d.validDewp(j))
            ++j;
        if (j == n)
            break;
        float qi = Calc::specHum(d.getDewpK(i), d.getPres(i));
        float qj = Calc::specHum(d.getDewpK(j), d.getPres(j));
        // The 2000 averages the two humidities and turns g/kg into a plain ratio. From 1000 to 900
        // mb with 10 and 8 g/kg the term is 100 * 0.009 / 2.4892 = 0.36.
        if (given(qi) && given(qj) && given(d.getPres(i)) && given(d.getPres(j)))
            sum += (d.getPres(i) - d.getPres(j)) * ((qi + qj) / 2000.0) / 2.4892;
    }
    return finiteOrMiss(sum);
}

// Gives the pressure of the lowest crossing of 0 C, or -1 when the first level with a temperature
// is already below freezing at more than 500 mb. That -1 is an answer and not the missing marker,
// so callers must test for both.
float UpaCalc::freezingLevel(UpaData const& d) {
    int n = d.getNum();
    if (n < 2 || d.getPres(0) < 500)
        return MISSF;
    bool first = true;
    for (int i = 0; i < n - 1; ++i) {
        if (!d.validTemp(i))
            continue;
        float ti = d.getTemp(i);
        if (first && d.getPres(i) > 500 && ti < 0)
            return -1;
        first = false;
        int j = i + 1;
        while (j < n && !d.validTemp(j))
            ++j;
        if (j == n)
            return MISSF;
        float tj = d.getTemp(j);
        // With 4 C at 800 mb and -6 C at 700 mb the crossing lies at 760 mb. The rising case can
        // only come from a first temperature found at 500 mb or above, because a colder start
        // lower down has returned -1.
        if ((ti >= 0 && tj < 0) || (ti < 0 && tj >= 0))
            return finiteOrMiss(Calc::interpLinear(0, ti, tj, d.getPres(i), d.getPres(j)));
    }
    return MISSF;
}

namespace {

// The wet-bulb temperature (C) of level i; MISS when the level cannot give one.
float wetBulbC(UpaData const& d, int i) {
    // Both temperatures are needed, and toC turns a wet bulb that was not found into a missing
    // value that the caller skips.
    if (!d.validTemp(i) || !d.validDewp(i))
        return MISSF;
    return toC(Calc::wetBulb(d.getTempK(i), d.getDewpK(i), d.getPres(i)));
}

} // namespace

// Works like freezingLevel on the wet-bulb temperature, but without a limit on the starting
// pressure. The -1 can only come from the lowest usable level: once a level at or above zero is
// found, the next usable one either ends the search or is itself not below zero.
float UpaCalc::wetBulbZero(UpaData const& d) {
    int n = d.getNum();
    if (n == 0)
        return MISSF;
    for (int i = 0; i < n - 1; ++i) {
        float twi = wetBulbC(d, i);
        if (!given(twi))
            continue;
        if (twi < 0)
            return -1;
        int j = i + 1;
        while (j < n && !given(wetBulbC(d, j)))
            ++j;
        if (j == n)
            return MISSF;
        float twj = wetBulbC(d, j);
        if (twi >= 0 && twj < 0)
            return finiteOrMiss(Calc::interpLinear(0, twi, twj, d.getPres(i), d.getPres(j)));
    }
    return MISSF;
}

// Takes the air at the top of the layer down its dry adiabat to the base pressure. The result is
// in K, although level temperatures are in C. A missing depth takes the default of thickTop.
float UpaCalc::maxTemperature(UpaData const& d, VCoord const& base, float depth) {
    // The surface coordinate names the surface pressure: the layer is counted from the ground.
    VCoord b = base.kind == VCoord::SURFACE ? VCoord(VCoord::PRESSURE, d.getSfcPres()) : base;
    if (!given(b.value))
        return MISSF;
    UpaLevel lb, lt;
    d.interp(b, lb);
    d.interp(thickTop(b, depth), lt);
    // Without a temperature at the top the dry adiabat would answer 0 K (-273 C).
    if (!given(lt.temp) || !given(lb.pres))
        return MISSF;
    float theta = Calc::potTemp(lt.temp + KELVIN, lt.pres);
    return given(theta) ? kelvinOrMiss(Calc::tempOnDryAd(theta, lb.pres)) : MISSF;
}

// ---- Parcels and stability indices ----

int UpaCalc::parcelMean(UpaData const& d, VCoord& bottom, VCoord const& top, ParcelMeanData& out) {
    // Fills out with the layer's mean theta (K) and mean mixing ratio (g/kg). A return of 1 says
    // only that there was a sounding; either field may still be missing.
    out.init();
    if (d.getNum() == 0)
        return 0;
    if (d.getNum() == 1) {
        UpaLevel l = d.getLevel(0);
        out.theta = thetaOf(l);
        out.mixRat = mixRatOf(l);
        return 1;
    }
    UpaLevel lb, lt;
    int b = d.interp(bottom, lb);
    // The caller's own coordinate is changed, and only after interp has read it as the surface. A
    // caller that needs it unchanged passes a copy, as parcelAt and ccl do.
    if (bottom.kind == VCoord::SURFACE)
        bottom.kind = VCoord::PRESSURE;
    int t = d.interp(top, lt);
    Vyk::outDebug(5, "%2d-%2d  %5.1f %5.1f  %5.1f %5.1f\n", b, t, lb.pres, lt.pres, lb.temp, lt.temp);
    double depth = lb.pres > 0 && lt.pres > 0 ? std::log(static_cast<double>(lb.pres) / lt.pres) : 0;
    if (depth == 0) {
        // A layer of no depth is its bottom level.
        out.theta = thetaOf(lb);
        out.mixRat = mixRatOf(lb);
        return 1;
    }
    // Temperature and moisture get separate node lists, so a level without a dewpoint still counts
    // for theta.
    LogSum th = integrate(LayerNodes(d, lb, b, lt, t, &UpaData::validTemp), thetaOf);
    LogSum w = integrate(LayerNodes(d, lb, b, lt, t, &UpaData::validDewp), mixRatOf);
    out.theta = th.weight == 0 ? MISSF : finiteOrMiss(th.sum / (2 * depth));
    out.mixRat = w.weight == 0 ? MISSF : finiteOrMiss(w.sum / (2 * depth));
    Vyk::outDebug(5, "%f %f\n", out.mixRat, out.theta);
    return 1;
}

ParcelMeanData UpaCalc::parcelMean(UpaData const& d, VCoord& bottom, VCoord const& top) {
    ParcelMeanData out;
    parcelMean(d, bottom, top, out);
    return out;
}

// Finds where the mixing-ratio line of the base air, or of the layer above it, meets the
// temperature curve. A return of 0 may come with a marker in pres: 0 for a sounding of one level,
// -1 when the line stays at or below the temperature up to the top. mixRat may be filled even
// then.
int UpaCalc::ccl(UpaData const& d, VCoord const& base, float depth, CclData& out) {
    out.init();
    UpaLevel lb;
    int b = d.interp(base, lb);
    int n = d.getNum();
    if (n == 0 || !given(lb.pres) || lb.pres < 500)
        return 0;
    if (n == 1) {
        out.pres = 0;
        out.mixRat = mixRatOf(lb);
        return 0;
    }
    float w;
    if (given(depth) && depth > 0) {
        VCoord bottom = base;
        w = parcelMean(d, bottom, thickTop(base, depth)).mixRat;
    } else {
        w = mixRatOf(lb);
    }
    out.mixRat = w;
    if (!given(w) || !(w > 0))
        return 0;
    b = std::clamp(b, 0, n);
    int last = -1, i = b;
    // Climbs until the mixing-ratio line is warmer than the air. last keeps the highest level
    // where it was not, so the crossing lies between last and i, and levels without temperature in
    // between do not matter.
    for (; i < n; ++i) {
        if (!d.validTemp(i))
            continue;
        if (Calc::tempOnMixRat(w, d.getPres(i)) > d.getTempK(i))
            break;
        last = i;
    }
    if (i == n) {
        out.pres = -1;
        return 0;
    }
    // The line is already the warmer one at the first level examined, so there is nothing below to
    // bracket with and that level is the answer.
    if (last < 0) {
        out.pres = d.getPres(i);
        out.convTemp = kelvinOrMiss(Calc::convTemp(w, out.pres, lb.pres));
        return 1;
    }
    float pi = d.getPres(i), pl = d.getPres(last);
    float ti = d.getTemp(i), tl = d.getTemp(last);
    // Halving search from the middle of the bracket. Between 900 and 800 mb it starts at 850 with
    // a step of 50; a line that is too warm means the crossing is lower, so p grows. Steps of 50,
    // 25, 12.5 and so on can still reach any point of the bracket. It ends after 12 rounds or when
    // the temperatures agree within about 0.0045 K.
    float p = (pl + pi) / 2, step = (pl - pi) / 2;
    for (int k = 0; k < 12; ++k) {
        float tw = Calc::tempOnMixRat(w, p);
        float te = Calc::interpTemp(ti, tl, pi, pl, p);
        if (!given(te))
            break;
        double diff = tw - (te + KELVIN);
        if (diff * diff < 2e-5)
            break;
        p += diff > 0 ? step : -step;
        step /= 2;
    }
    out.pres = finiteOrMiss(p);
    out.convTemp = kelvinOrMiss(Calc::convTemp(w, p, lb.pres));
    return 1;
}

// The status is dropped here, so a caller has to read failure from the fields: pres may be 0, -1
// or missing.
CclData UpaCalc::ccl(UpaData const& d, VCoord const& base, float depth) {
    CclData out;
    ccl(d, base, depth, out);
    return out;
}

// Returns the largest excess of the air's temperature over the lifted parcel's, from the
// condensation level up to 500 mb. Differences of 1.5, 3 and -2 give 3. The value is negative when
// the parcel is warmer at every point compared.
float UpaCalc::capStrength(UpaData const& d, VCoord const& base, float depth) {
    if (d.getNum() == 0 || !given(base.value))
        return MISSF;
    Parcel pc = parcelAt(d, base, depth);
    LclData lcl;
    if (!Calc::lcl(pc.t0, pc.td0, pc.p0, lcl))
        return MISSF;
    bool moist = lcl.pres >= 500;
    float thetae = moist ? Calc::thetaeOnSatAd(lcl.temp, lcl.pres) : MISSF;
    float theta = Calc::potTemp(pc.t0, pc.p0);
    if ((moist && !(thetae > 0)) || (!moist && !given(theta)))
        return MISSF;
    UpaLevel e;
    int k = d.interp(VCoord::PRESSURE, lcl.pres, e);
    float cap = given(e.temp) ? e.temp - (lcl.temp - KELVIN) : MISSF;
    // The interpolated condensation level was compared first; from here on only stored levels
    // above it are. Missing temperatures are passed over, and the first difference found replaces
    // a missing start value.
    for (k = std::max(k, 0); k < d.getNum() && d.getPres(k) > 500; ++k) {
        if (!d.validTemp(k))
            continue;
        float p = d.getPres(k);
        float tp = toC(moist ? Calc::tempOnSatAd(thetae, p) : Calc::tempOnDryAd(theta, p));
        if (given(tp))
            cap = given(cap) ? std::max(cap, d.getTemp(k) - tp) : d.getTemp(k) - tp;
    }
    return cap;
}

// Returns air temperature minus parcel temperature at the given level, so -10 C against a parcel
// of -6 C gives -4, and negative means a buoyant parcel.
float UpaCalc::liftedIndex(UpaData const& d, VCoord& base, float depth, VCoord const& level) {
    if (d.getNum() == 0 || d.getPres(0) < 500)
        return MISSF;
    // A surface base is rewritten in the caller's object as the surface pressure, so that the
    // parcel layer above it is measured in mb.
    if (base.kind == VCoord::SURFACE)
        base.set(VCoord::PRESSURE, d.getSfcPres());
    UpaLevel lb, ll;
    d.interp(base, lb);
    if (!given(lb.temp))
        return MISSF;
    d.interp(level, ll);
    if (!given(ll.temp))
        return MISSF;
    Parcel pc = parcelAt(d, base, depth);
    LclData lcl;
    // A parcel without moisture has no condensation level to lift it through.
    if (!Calc::lcl(pc.t0, pc.td0, pc.p0, lcl))
        return MISSF;
    float tp;
    // At or above the condensation level the parcel follows the saturated adiabat through that
    // level. Below it the parcel is still unsaturated and keeps the theta it started with.
    if (ll.pres <= lcl.pres) {
        float thetae = Calc::thetaeOnSatAd(lcl.temp, lcl.pres);
        tp = thetae > 0 ? toC(Calc::tempOnSatAd(thetae, ll.pres)) : MISSF;
    } else {
        float theta = Calc::potTemp(pc.t0, pc.p0);
        tp = given(theta) ? toC(Calc::tempOnDryAd(theta, ll.pres)) : MISSF;
    }
    return given(tp) ? ll.temp - tp : MISSF;
}

float UpaCalc::energyCalc(UpaLevel const& p1, UpaLevel const& p2, UpaLevel const& e1, UpaLevel const& e2) {
    // A level without environment temperature or height has no energy to give; counting it
    // with -9999 would make CAPE or CIN of any size.
    if (!given(p1.temp) || !given(p2.temp) || !given(e1.temp) || !given(e2.temp) || !given(e1.hght) ||
        !given(e2.hght))
        return MISSF;
    // Buoyancy of the mean temperatures times the height step, in J/kg. A parcel at -8 C in air at
    // -10 C over 500 m gives 9.8 * 2 / 263.15 * 500 = 37.2. The height step is e2 minus e1, so
    // passing the levels in reverse order flips the sign.
    double tp = (p1.temp + p2.temp) / 2.0, te = (e1.temp + e2.temp) / 2.0;
    return finiteOrMiss(9.8 * (tp - te) / (te + KELVIN) * (e2.hght - e1.hght));
}

namespace {

// The three levels most of the following indices share, interpolated when no stored level matches.
// A value that could not be found stays missing, so each index checks with all() the fields it
// needs before using them.
struct Mandatory {
    UpaLevel l850, l700, l500;
    explicit Mandatory(UpaData const& d) {
        d.interp(VCoord::PRESSURE, 850, l850);
        d.interp(VCoord::PRESSURE, 700, l700);
        d.interp(VCoord::PRESSURE, 500, l500);
    }
};

bool all(std::initializer_list<float> values) {
    for (float v : values)
        if (!given(v))
            return false;
    return true;
}

} // namespace

// With 18 C and dewpoint 12 C at 850 mb and -12 C at 500 mb the result is 18 + 12 + 24 = 54. It
// equals verticalTotals (30) plus crossTotals (24).
float UpaCalc::totalTotals(UpaData const& d) {
    Mandatory m(d);
    if (!all({m.l850.temp, m.l850.dewp, m.l500.temp}))
        return MISSF;
    return m.l850.temp + m.l850.dewp - 2 * m.l500.temp;
}

float UpaCalc::verticalTotals(UpaData const& d) {
    Mandatory m(d);
    return all({m.l850.temp, m.l500.temp}) ? m.l850.temp - m.l500.temp : MISSF;
}

float UpaCalc::crossTotals(UpaData const& d) {
    Mandatory m(d);
    return all({m.l850.dewp, m.l500.temp}) ? m.l850.dewp - m.l500.temp : MISSF;
}

// The dewpoint depression at 700 mb counts against the index. With 850 mb at 18 and 12 C, 500 mb
// at -12 C and a depression of 4, it is 18 + 12 + 12 - 4 = 38.
float UpaCalc::kIndex(UpaData const& d) {
    Mandatory m(d);
    if (!all({m.l850.temp, m.l850.dewp, m.l500.temp, m.l700.temp, m.l700.dewp}))
        return MISSF;
    return m.l850.temp + m.l850.dewp - m.l500.temp - (m.l700.temp - m.l700.dewp);
}

// Adds up separate terms, of which only the temperatures, the dewpoint and the directions are
// required; a missing speed just leaves its terms out. Dewpoint 12 C, total totals 54, speeds of
// 25 and 40 knots and directions of 180 and 240 degrees give 144 + 100 + 50 + 40 + 133 = 467.
float UpaCalc::sweatIndex(UpaData const& d) {
    Mandatory m(d);
    UpaLevel const &a = m.l850, &c = m.l500;
    if (!all({c.temp, c.dir, a.temp, a.dir, a.dewp}))
        return MISSF;
    float s = a.dewp > 0 ? 12 * a.dewp : 0;
    float tt = totalTotals(d);
    if (given(tt) && tt > 49)
        s += 20 * (tt - 49);
    if (given(a.spd))
        s += 2 * a.spd;
    if (given(c.spd))
        s += c.spd;
    // The turning term needs every condition at once: both directions in their sectors, a larger
    // direction value at 500 mb than at 850 mb, and at least 15 knots at both levels. For a 60
    // degree turn it is 125 * (0.866 + 0.2) = 133.
    if (a.dir >= 135 && a.dir <= 250 && c.dir >= 210 && c.dir <= 310 && c.dir - a.dir > 0 && given(a.spd) &&
        given(c.spd) && a.spd >= 15 && c.spd >= 15)
        s += 125 * (std::sin((c.dir - a.dir) * Const::DRC) + 0.2);
    return s;
}

float UpaCalc::energyIndex(UpaData const& d) {
    Mandatory m(d);
    UpaLevel const* levels[] = {&m.l850, &m.l500};
    float e[2];
    for (int k = 0; k < 2; ++k) {
        UpaLevel const& l = *levels[k];
        if (!all({l.temp, l.dewp, l.hght}))
            return MISSF;
        float w = mixRatOf(l);
        if (!given(w))
            return MISSF;
        // One sum of height, temperature and moisture terms per level; the index is the 500 mb sum
        // minus the 850 mb sum. At 1500 m, 18 C and 10 g/kg the sum is 79.38, at 5800 m, -12 C and
        // 2 g/kg it is 77.41, and the index is -1.97.
        e[k] = l.hght * 980 * 100 / 4.2e7 + (l.temp + KELVIN) * 0.24 + 0.6 * w;
    }
    return e[1] - e[0];
}

// Scans upward once, adding up the fall of theta-e in up to five separate falling layers, then
// reports the largest. The highest and lowest theta-e are tracked on the way, so they cover only
// the levels visited before the scan stops.
int UpaCalc::thetaEIndex(UpaData const& d, ThetaEData& out) {
    out.init();
    int n = d.getNum();
    auto usable = [&d](int i) { return d.validTemp(i) && d.validDewp(i); };
    auto thetaE = [&d](int i) { return Calc::equivPotTemp(d.getTempK(i), d.getDewpK(i), d.getPres(i)); };
    int i0 = 0;
    while (i0 < n && !usable(i0))
        ++i0;
    if (i0 == n)
        i0 = 0;
    float te0 = usable(i0) ? thetaE(i0) : MISSF;
    float p0 = d.getPres(i0);
    out.maxThetaE = out.minThetaE = te0;
    out.maxPres = out.minPres = p0;
    constexpr int LAYERS = 5;
    float sums[LAYERS] = {0, 0, 0, 0, 0};
    float bottoms[LAYERS] = {MISSF, MISSF, MISSF, MISSF, MISSF};
    float tops[LAYERS] = {MISSF, MISSF, MISSF, MISSF, MISSF};
    bottoms[0] = p0;
    // The start must have a theta-e and lie at 700 mb or a higher pressure. On this return out
    // already holds what was found at the start, while index, bottom and top remain missing.
    if (!given(te0) || !given(p0) || p0 < 700)
        return 0;
    float prev = te0;
    int layer = 0;
    bool falling = false;
    float lastPres = p0;
    for (int k = i0 + 1; k < n;) {
        int j = k;
        while (j < n && !(usable(j) && given(thetaE(j))))
            ++j;
        if (j == n)
            break;
        float te = thetaE(j);
        Vyk::outDebug(4, "%d %d P: %.1f TE: %.2f\n", j, layer, d.getPres(j), te);
        if (te > out.maxThetaE) {
            out.maxThetaE = te;
            out.maxPres = d.getPres(j);
        }
        if (te < out.minThetaE) {
            out.minThetaE = te;
            out.minPres = d.getPres(j);
        }
        // Only a rise ends a falling layer; an equal value counts as falling and adds 0. Values of
        // 340, 336, 330 and 333 put 4 + 6 = 10 into one layer, which the 333 closes.
        if (prev < te) {
            if (falling) {
                tops[layer] = d.getPres(k);
                // A sixth layer is never recorded.
                if (layer + 1 == LAYERS)
                    break;
                // This bottom is provisional: the next fall overwrites it with its own. Until then
                // it lets the 700 mb test below decide whether the scan goes on.
                bottoms[++layer] = d.getPres(k);
                falling = false;
            }
        } else {
            if (!falling) {
                bottoms[layer] = d.getPres(k);
                falling = true;
            }
            sums[layer] += prev - te;
            Vyk::outDebug(4, "TE- TEI[%d] = %.2f\n", layer, sums[layer]);
        }
        lastPres = d.getPres(j);
        prev = te;
        k = j + 1;
        // No layer that starts above 700 mb is wanted. One that starts below may be followed
        // beyond that pressure, since only its bottom is tested.
        if (!(bottoms[layer] >= 700))
            break;
    }
    // A falling layer still open at the end of the scan reaches the last level examined.
    if (falling && !given(tops[layer]))
        tops[layer] = lastPres;
    if (!(bottoms[0] >= 700))
        return 0;
    // The strict comparison keeps the lower of two equal layers. If theta-e never falls, layer 0
    // is reported with index 0, the starting pressure as bottom and a missing top, and the return
    // is still 1.
    int best = 0;
    for (int m = 0; m < LAYERS; ++m)
        if (sums[m] > sums[best] && given(bottoms[m]) && bottoms[m] >= 700)
            best = m;
    out.index = sums[best];
    out.bottom = bottoms[best];
    out.top = tops[best];
    return 1;
}

ThetaEData UpaCalc::thetaEIndex(UpaData const& d) {
    ThetaEData out;
    thetaEIndex(d, out);
    return out;
}

// ---- Winds ----

int UpaCalc::meanWind(UpaData const& d, VCoord const& bottom, VCoord const& top, Wind& out) {
    out.init();
    // Rejects a top below the bottom. Raw values are compared according to the bottom's kind
    // alone, so both bounds must be of the same kind for the test to mean anything.
    if (given(top.value) && given(bottom.value) &&
        (bottom.kind == VCoord::PRESSURE ? top.value > bottom.value : top.value < bottom.value))
        return 0;
    int n = d.getNum();
    if (n == 0)
        return 0;
    if (n == 1) {
        out.set(d.getDir(0), d.getSpd(0));
        return 1;
    }
    UpaLevel lb, lt;
    int b = d.interp(bottom, lb);
    if (Vyk::isDebug(5))
        lb.print();
    // Without a top, or with a layer of no depth, the answer is the wind at the bottom. The return
    // is 1 even if that wind is missing.
    if (!given(top.value) || top.value == bottom.value) {
        out.set(lb.dir, lb.spd);
        return 1;
    }
    int t = d.interp(top, lt);
    if (Vyk::isDebug(5))
        lt.print();
    Vyk::outDebug(5, "%2d-%2d  %5.1f %5.1f  %5.1f %5.1f\n", b, t, lb.pres, lt.pres, lb.dir, lt.dir);
    LayerNodes nodes(d, lb, b, lt, t, &UpaData::validDir);
    // Components and speed are summed over the same segments, so the weight of ss serves for all
    // three. Speeds stay in knots here.
    LogSum su, sv, ss;
    for (int i = 1; i < nodes.size(); ++i) {
        UpaLevel const& l1 = nodes[i - 1].level;
        UpaLevel const& l2 = nodes[i].level;
        if (!given(l1.dir) || !given(l1.spd) || !given(l2.dir) || !given(l2.spd))
            continue;
        Vect a = Wind::toVect(l1.dir, l1.spd), c = Wind::toVect(l2.dir, l2.spd);
        su.add(l1.pres, a.u, l2.pres, c.u);
        sv.add(l1.pres, a.v, l2.pres, c.v);
        ss.add(l1.pres, l1.spd, l2.pres, l2.spd);
        traceSegment(nodes[i - 1].label, nodes[i].label, l1.pres, l2.pres, l1.spd, l2.spd, l1.dir, l2.dir);
    }
    if (ss.weight == 0)
        return 0;
    float u = finiteOrMiss(su.sum / (2 * ss.weight)), v = finiteOrMiss(sv.sum / (2 * ss.weight));
    float spd = finiteOrMiss(ss.sum / (2 * ss.weight));
    if (!given(u) || !given(v) || !given(spd))
        return 0;
    out.setVect(u, v);
    // Direction comes from the mean vector but speed from the mean of the speeds, so this has to
    // follow setVect. Equal parts of 20 knots from 180 and from 270 degrees give 225 degrees at 20
    // knots, where the vector alone would give 14.1.
    out.speed = spd;
    Vyk::outDebug(5, "%f %f\n", out.dir, out.speed);
    return 1;
}

Wind UpaCalc::meanWind(UpaData const& d, VCoord const& bottom, VCoord const& top) {
    Wind out;
    meanWind(d, bottom, top, out);
    return out;
}

namespace {

// The bounds of a wind layer in height: the top value becomes the top level's height + 10 m so
// that the last step reaches it, or, where the top lies above the data, bottom + the depth
// asked for. Returns the status (1, 0) or -1 when the layer has no heights.
int heightLayer(UpaLevel const& lb, UpaLevel const& lt, VCoord const& bottom, VCoord& top) {
    if (!given(lb.hght))
        return -1;
    if (!given(lt.hght)) {
        // Without a top height only the difference of two height coordinates can be used as a
        // depth in metres; for other kinds the layer cannot be placed.
        if (bottom.kind != VCoord::HEIGHT || !given(top.value) || !given(bottom.value))
            return -1;
        top.value = lb.hght + (top.value - bottom.value);
        return 0;
    }
    top.value = lt.hght + 10;
    return 1;
}

} // namespace

// Steps through the layer every 100 m with winds relative to the storm, whose speed is given in
// knots. The value of top is overwritten with a height in metres while its kind stays, so set it
// anew before using it again. out.status is 1 for a full layer, 0 for one that could not be taken
// as asked and -1 when heights are missing.
int UpaCalc::helicity(UpaData const& d, VCoord const& bottom, VCoord& top, Wind const& storm,
                      HelicityData& out) {
    out.init();
    out.status = 0;
    int n = d.getNum();
    if (n < 2 || d.getHght(0) > 5000 || !given(storm.dir) || !given(storm.speed))
        return 0;
    Vect s = Wind::toVect(storm.dir, storm.speed * KNOT_MS);
    Vyk::outDebug(5, "%f,%f\n", s.u, s.v);
    out.status = 1;
    UpaLevel lb, lt;
    d.interp(bottom, lb);
    int t = d.interp(top, lt);
    Vect rb = windMs(lb);
    rb.sub(s);
    Wind wb;
    wb.set(rb);
    // The top lies above the data: the highest stored level takes its place, for the turning as
    // well as for the end of the steps, and the status records it.
    if (!given(lt.dir) && t == n) {
        out.status = 0;
        d.interp(VCoord::HEIGHT, d.getHght(n - 1), lt);
    }
    Vect rt = windMs(lt);
    rt.sub(s);
    Wind wt;
    wt.set(rt);
    if (given(wt.dir) && given(wb.dir))
        out.turning = angle180(wt.dir - wb.dir);
    int status = heightLayer(lb, lt, bottom, top);
    if (status < 0) {
        out.status = -1;
        return 0;
    }
    if (status == 0)
        out.status = 0;
    // Set to zero only once the layer is known to have heights. After an earlier return these
    // fields are still missing, so a 0 means a computed result.
    out.pos = out.neg = out.total = out.perMetre = out.ratio = out.horizVort = out.streamVort = 0;
    double pos = 0, neg = 0, depth = 0, along = 0, mag = 0;
    int steps = 0;
    Vect r = rb;
    Wind prev = wb;
    for (float h = lb.hght + 100; h <= top.value; h += 100) {
        ++steps;
        UpaLevel l;
        d.interp(VCoord::HEIGHT, h, l);
        Vect c = windMs(l);
        if (!present(c))
            continue;
        c.sub(s);
        Wind wc;
        wc.set(c);
        if (!present(r)) {
            // The lowest winds are missing: the layer starts at the first wind there is.
            r = c;
            prev = wc;
            continue;
        }
        // Positive when the relative wind turns clockwise with height: from (0, 10) to (10, 0), a
        // southerly becoming a westerly, it is 10 * 10 - 0 = 100. Both signs are summed apart, as
        // energyHelicity needs the positive part alone.
        double x = static_cast<double>(c.u) * r.v - static_cast<double>(r.u) * c.v;
        (x > 0 ? pos : neg) += x;
        double dd = angle180(wc.dir - prev.dir);
        // a is the turning rate in radians per metre times the mean speed, b the change of speed
        // per metre. Together they form the shear vector, with a as its part along the vorticity
        // of the flow: a 90 degree turn at a steady 10 m/s gives a = 0.157 and b = 0.
        double a = (dd * Const::DRC / 100) * (prev.speed + wc.speed) * 0.5;
        double b = (wc.speed - prev.speed) / 100.0;
        along += a;
        mag += std::sqrt(a * a + b * b);
        depth += 100;
        Vyk::outDebug(5, "%5.1f %5.1f-%5.1f  %5.1f,%5.1f %5.1f,%5.1f = %5.1f %5.1f\n", h, prev.dir, wc.dir,
                      r.u, r.v, c.u, c.v, pos, neg);
        r = c;
        prev = wc;
    }
    out.pos = finiteOrMiss(pos);
    out.neg = finiteOrMiss(neg);
    out.total = finiteOrMiss(pos + neg);
    if (depth != 0)
        out.perMetre = finiteOrMiss((pos + neg) / depth);
    if (steps != 0) {
        out.horizVort = finiteOrMiss(mag / steps);
        out.streamVort = finiteOrMiss(along / steps);
    }
    // No single |a| exceeds its share of mag, so the ratio lies between -1 and 1. It stays 0 when
    // the vorticity is too small to divide by.
    if (given(out.horizVort) && out.horizVort > MIN_VORTICITY)
        out.ratio = finiteOrMiss(along / mag);
    return 1;
}

HelicityData UpaCalc::helicity(UpaData const& d, VCoord const& bottom, VCoord& top, Wind const& storm) {
    HelicityData out;
    helicity(d, bottom, top, storm, out);
    return out;
}

// Sums the wind changes over 500 m steps into one vector for clockwise and one for
// counterclockwise turning. Like helicity it turns the value of top into a height.
int UpaCalc::shearLayer(UpaData const& d, VCoord const& bottom, VCoord& top, ShearData& out) {
    out.init();
    out.status = 0;
    if (d.getNum() == 0 || d.getHght(0) > 5000)
        return 0;
    out.status = 1;
    UpaLevel lb, lt;
    d.interp(bottom, lb);
    d.interp(top, lt);
    Vect r = windMs(lb);
    float prevDir = lb.dir;
    int status = heightLayer(lb, lt, bottom, top);
    if (status < 0) {
        out.status = -1;
        return 0;
    }
    if (status == 0)
        out.status = 0;
    Vect veer(0, 0), back(0, 0);
    double depth = 0;
    for (float h = lb.hght + 500; h <= top.value; h += 500) {
        UpaLevel l;
        d.interp(VCoord::HEIGHT, h, l);
        Vect c = windMs(l);
        if (present(r) && present(c)) {
            // A plain difference jumps at north: 350 to 10 degrees gives -340, which the test
            // below -180 sorts as clockwise, and 10 to 350 gives 340, which does not pass. No turn
            // at all goes to the counterclockwise sum.
            float dd = l.dir - prevDir;
            Vect diff = c;
            diff.sub(r);
            ((dd > 0 && dd < 180) || dd < -180 ? veer : back).add(diff);
            depth += 500;
        }
        Vyk::outDebug(5, "%5.1f %5.1f-%5.1f  %5.1f,%5.1f %5.1f,%5.1f = %5.1f,%5.1f %5.1f,%5.1f\n", h, prevDir,
                      l.dir, r.u, r.v, c.u, c.v, veer.u, veer.v, back.u, back.v);
        // The wind is carried on even when missing, so a gap drops the steps on both of its sides.
        r = c;
        prevDir = l.dir;
    }
    // No step had a wind at both ends. The status in out may still be 1, so callers must look at
    // the return value or at the missing fields.
    if (depth == 0)
        return 0;
    // The length of the summed vector over the whole depth used, in 1/s. Changes in opposite
    // directions within one sum cancel each other.
    out.veer = finiteOrMiss(std::hypot(veer.u, veer.v) / depth);
    out.back = finiteOrMiss(std::hypot(back.u, back.v) / depth);
    Vyk::outDebug(5, "%5.1f %5.1f-%5.1f\n", depth, out.veer, out.back);
    return 1;
}

ShearData UpaCalc::shearLayer(UpaData const& d, VCoord const& bottom, VCoord& top) {
    ShearData out;
    shearLayer(d, bottom, top, out);
    return out;
}

int UpaCalc::bulkRichardson(UpaData const& d, VCoord const& base, float cape, BrnData& out) {
    out.init();
    if (d.getNum() == 0)
        return 0;
    UpaLevel lb;
    d.interp(base, lb);
    if (!given(lb.hght))
        return 0;
    // Both layers start at the height of the base, whatever kind of coordinate it came as, and
    // reach 500 m and 6000 m above it.
    Wind w500 = meanWind(d, VCoord(VCoord::HEIGHT, lb.hght), VCoord(VCoord::HEIGHT, lb.hght + 500));
    Wind w6000 = meanWind(d, VCoord(VCoord::HEIGHT, lb.hght), VCoord(VCoord::HEIGHT, lb.hght + 6000));
    if (!given(w500.dir) || !given(w6000.dir) || !given(w500.speed) || !given(w6000.speed))
        return 0;
    Vect diff = Wind::toVect(w6000.dir, w6000.speed * KNOT_MS);
    diff.sub(Wind::toVect(w500.dir, w500.speed * KNOT_MS));
    double shear = std::hypot(diff.u, diff.v);
    out.shear = finiteOrMiss(shear);
    // The shear is reported even when the number is not. A missing or negative CAPE leaves the
    // number missing; a CAPE of 2000 with a shear of 20 m/s gives 2000 / 200 = 10.
    if (given(cape) && cape >= 0 && shear > MIN_SHEAR)
        out.number = finiteOrMiss(cape / (0.5 * shear * shear));
    return 1;
}

BrnData UpaCalc::bulkRichardson(UpaData const& d, VCoord const& base, float cape) {
    BrnData out;
    bulkRichardson(d, base, cape, out);
    return out;
}

float UpaCalc::energyHelicity(UpaData const& d, VCoord const& base, Wind const& storm, float cape) {
    if (d.getNum() == 0 || !given(base.value) || !given(cape))
        return MISSF;
    UpaLevel lb;
    d.interp(base, lb);
    if (!given(lb.hght))
        return MISSF;
    // A named variable, because helicity writes the height it used back into it.
    VCoord top(VCoord::HEIGHT, lb.hght + 2000);
    HelicityData h = helicity(d, VCoord(VCoord::HEIGHT, lb.hght), top, storm);
    if (!given(h.pos))
        return MISSF;
    // Only the clockwise part of the helicity counts: 150 with a CAPE of 2000 gives 300000 /
    // 160000 = 1.875.
    return finiteOrMiss(h.pos * cape / 160000.0);
}

// Estimates the storm as moving 30 degrees to the right of the mean wind at three quarters of its
// speed: 350 degrees at 40 knots gives 20 degrees at 30 knots. The speed unit passes through
// unchanged, and a missing mean gives back a default Wind.
Wind UpaCalc::stormMotion(Wind const& mean) {
    Wind storm;
    if (!given(mean.dir) || !given(mean.speed))
        return storm;
    float dir = mean.dir + 30;
    if (dir > 360)
        dir -= 360;
    storm.set(dir, 0.75f * mean.speed);
    return storm;
}

} // namespace VYK
