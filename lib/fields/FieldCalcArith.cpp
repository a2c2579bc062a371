// Pointwise arithmetic, statistics over collections and in-place adjustments of grids.
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/Grids.h"
#include "fields/VarSpec.h"

#include <cmath>
#include <limits>
#include <string>

namespace VYK {

namespace {

// The pointwise calculations run through a few shared loops, and most public operations are thin
// calls that pick a loop and an operator row. A row's function works in double and returns
// Const::MISS where it has no answer; the loop turns that into FMISS and passes other results
// through finite. Except in the collection sum and mean, which need an output already holding
// data, a new output gets its header and fresh missing data before its loop runs. Skipping a point
// therefore leaves it missing. In-place operations overwrite the grid's own values and keep its
// header.
constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }

// A result that left the real numbers or the range of a float is not a value.
float finite(double v) {
    // The range test is needed besides isfinite: 1e39 is a finite double but lies above the
    // largest float, about 3.4e38, so it has to become missing before the cast.
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v)
                                                                                 : FMISS;
}

// The two-grid operations differ only in these rows.
struct BinaryOp {
    char const* name;
    bool reset;    // the output is reset before anything is tested
    bool unitsOfA; // the variable carries a's units; otherwise name only
    // Called only with two present values. It returns Const::MISS for "no result"; NaN and
    // infinity may also be returned, since the loop filters them.
    double (*value)(double a, double b);
};

double opAdd(double a, double b) { return a + b; }
double opDiff(double a, double b) { return a - b; }
double opMult(double a, double b) { return a * b; }
double opDiv(double a, double b) { return b == 0 ? Const::MISS : a / b; }
// The result follows the sign of a: -7 mod 3 is -1, not 2.
double opMod(double a, double b) { return b == 0 ? Const::MISS : std::fmod(a, b); }
// The casts select the float overload of std::pow, so the power is computed in single precision. A
// negative base with a fractional exponent gives NaN and an overflow gives infinity; finite makes
// both missing.
double opPow(double a, double b) { return std::pow(static_cast<float>(a), static_cast<float>(b)); }

// The one row without a reset: an add refused for absent data or unequal domains leaves the output
// as it was.
constexpr BinaryOp ADD = {"add", false, false, opAdd};
constexpr BinaryOp DIFF = {"diff", true, true, opDiff};
constexpr BinaryOp MULT = {"mult", true, false, opMult};
constexpr BinaryOp DIV = {"div", true, false, opDiv};
constexpr BinaryOp MOD = {"mod", true, false, opMod};
constexpr BinaryOp POW = {"pow", true, false, opPow};

// The one-grid functions: value of a present v (missing when outside the function's domain).
struct UnaryOp {
    char const* name;
    double (*value)(double v);
};

double fnSqrt(double v) { return v < 0 ? Const::MISS : std::sqrt(v); }
double fnAbs(double v) { return std::fabs(v); }
double fnInv(double v) { return -v; }
// The logarithm of 0 is minus infinity, which no grid or file may hold.
double fnLog(double v) { return v <= 0 ? Const::MISS : std::log(v); }
double fnLog10(double v) { return v <= 0 ? Const::MISS : std::log10(v); }
// Needs no guard of its own: exp(100) is about 2.7e43, beyond a float, and finite makes it
// missing.
double fnExp(double v) { return std::exp(v); }

int binary(BinaryOp const& op, Grid& out, Grid& a, Grid& b) {
    // A result written over one of its inputs (a -= c) is computed apart: resetting the output
    // first would empty the input.
    if (&out == &a || &out == &b) {
        Grid result;
        // add promises to leave the output alone when its tests fail, so its scratch grid starts
        // from out; assigning it back after a failure then restores the same contents.
        if (!op.reset)
            result = out;
        // The scratch grid is neither a nor b, so the recursion goes one level deep.
        int done = binary(op, result, a, b);
        out = result;
        return done;
    }
    if (op.reset)
        out.init();
    if (!a.isData() || !b.isData())
        return 0;
    // Domains are compared only between two full grids. A value grid has no domain to match and
    // combines with a grid of any size.
    if (!a.isValue() && !b.isValue() && !FieldCalc::isDomainEqual(a, b))
        return 0;
    // The full grid supplies size and header, so a constant on the left and a 100 x 80 field on
    // the right give a 100 x 80 result.
    Grid& source = a.isValue() ? b : a;
    std::string unitsA = a.getUnits();
    out.copyInfo(source);
    if (!out.allocData())
        return 0;
    VarSpec spec = source.getVarSpec();
    // The units come from a even when the header comes from b, as when a field is subtracted from
    // a constant.
    if (op.unitsOfA)
        spec.setVar(op.name, unitsA.c_str());
    else
        spec.setVar(op.name);
    out.setVarSpec(spec);
    String label;
    spec.toInfoLabel(label);
    out.setInfo(label.get());

    int nx = out.getNx(), ny = out.getNy();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            // Read through getValue and not from the raw arrays, because a value grid holds a
            // single number that has to serve every point.
            float va = a.getValue(i, j), vb = b.getValue(i, j);
            if (isMiss(va) || isMiss(vb))
                continue;
            double r = op.value(va, vb);
            o[j * nx + i] = r == Const::MISS ? FMISS : finite(r);
        }
    return 1;
}

// out must be a different grid from g, since it is reset before g is read. Unlike the two-grid
// operations, this one refuses a value grid.
int unary(UnaryOp const& op, Grid& out, Grid& g) {
    out.init();
    if (!g.isData() || g.isValue())
        return 0;
    if (!FieldCalc::start(out, g))
        return 0;
    FieldCalc::nameOnly(out, op.name);
    float const* in = g.getData();
    float* o = out.getData();
    long long n = static_cast<long long>(out.getNx()) * out.getNy();
    for (long long k = 0; k < n; k++) {
        if (isMiss(in[k]))
            continue;
        double r = op.value(in[k]);
        o[k] = r == Const::MISS ? FMISS : finite(r);
    }
    return 1;
}

// b may be a value grid, a constant at every point.
int inPlace(Grid& a, Grid& b, double sign) {
    // Only b can be spread as a constant. If a is the value grid, it cannot grow in place, so the
    // domains must be equal.
    bool constant = b.isValue() && !a.isValue();
    if (!a.isData() || !b.isData() || (!constant && !FieldCalc::isDomainEqual(a, b)))
        return 0;
    float* va = a.getData();
    float const* vb = b.getData();
    long long n = static_cast<long long>(a.getNx()) * a.getNy();
    for (long long k = 0; k < n; k++) {
        float v = constant ? vb[0] : vb[k];
        // A missing constant makes the whole of a missing. The double sign lifts the sum to
        // double, so finite sees an overflow before it is narrowed.
        va[k] = isMiss(va[k]) || isMiss(v) ? FMISS : finite(va[k] + sign * v);
    }
    return 1;
}

// The sum (or mean) of the values present among the collection at each point; missing where
// none is. The mean divides by the values present: a missing input must not pull it down.
int sumPresent(Grid& out, Grids& in, bool mean) {
    // The size comes from the output, whose former values are overwritten and not added to.
    int nx = out.getNx(), ny = out.getNy(), num = in.getNum();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            double sum = 0;
            int present = 0;
            for (int k = 0; k < num; k++) {
                float v = in.getValue(k, i, j);
                if (!isMiss(v)) {
                    sum += v;
                    present++;
                }
            }
            // For 4, missing and 8 the sum is 12 and the mean 12 / 2 = 6; dividing by all three
            // inputs would give 4.
            o[j * nx + i] = present ? finite(mean ? sum / present : sum) : FMISS;
        }
    return 1;
}

// The largest (or smallest) value present among the collection at each point.
int extreme(Grid& out, Grids& in, char const* name, bool largest) {
    out.init();
    Grid first;
    // The first grid supplies the header and size, so it must hold data even if later ones do.
    in.getGrid(0, first);
    if (!first.isData() || !FieldCalc::start(out, first))
        return 0;
    FieldCalc::nameOnly(out, name);
    int nx = out.getNx(), ny = out.getNy(), num = in.getNum();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            float best = FMISS;
            for (int k = 0; k < num; k++) {
                float v = in.getValue(k, i, j);
                if (isMiss(v))
                    continue;
                // best starts as missing, and the first present value replaces it whatever its
                // sign. For -5, missing and -2 the largest is therefore -2.
                if (isMiss(best) || (largest ? v > best : v < best))
                    best = v;
            }
            o[j * nx + i] = best;
        }
    return 1;
}

} // namespace

int FieldCalc::start(Grid& out, Grid const& from) {
    // The header goes first because it carries the dimensions the data is allocated for.
    out.copyInfo(from);
    return out.allocData();
}

int FieldCalc::nameOnly(Grid& out, char const* name) {
    VarSpec spec = out.getVarSpec();
    spec.setVar(name);
    out.setVarSpec(spec);
    // The label is rebuilt from the changed description, so that the two name the same variable.
    String label;
    spec.toInfoLabel(label);
    out.setInfo(label.get());
    return 1;
}

int FieldCalc::add(Grid& out, Grid& a, Grid& b) { return binary(ADD, out, a, b); }
int FieldCalc::diff(Grid& out, Grid& a, Grid& b) { return binary(DIFF, out, a, b); }
int FieldCalc::mult(Grid& out, Grid& a, Grid& b) { return binary(MULT, out, a, b); }
int FieldCalc::div(Grid& out, Grid& a, Grid& b) { return binary(DIV, out, a, b); }
int FieldCalc::mod(Grid& out, Grid& a, Grid& b) { return binary(MOD, out, a, b); }
int FieldCalc::pow(Grid& out, Grid& a, Grid& b) { return binary(POW, out, a, b); }

int FieldCalc::add(Grid& a, Grid& b) { return inPlace(a, b, 1); }
int FieldCalc::diff(Grid& a, Grid& b) { return inPlace(a, b, -1); }

// Missing points are stepped over; shifting them would turn the missing marker into an ordinary
// number. A sum beyond the float range becomes missing.
int FieldCalc::offset(Grid& g, float c) {
    if (!g.isData())
        return 0;
    float* v = g.getData();
    long long n = static_cast<long long>(g.getNx()) * g.getNy();
    for (long long k = 0; k < n; k++)
        if (!isMiss(v[k]))
            v[k] = finite(static_cast<double>(v[k]) + c);
    return 1;
}

int FieldCalc::scale(Grid& g, float c) {
    if (!g.isData())
        return 0;
    float* v = g.getData();
    long long n = static_cast<long long>(g.getNx()) * g.getNy();
    for (long long k = 0; k < n; k++)
        if (!isMiss(v[k]))
            v[k] = finite(static_cast<double>(v[k]) * c);
    return 1;
}

// Afterwards the filled points cannot be told from real ones. A grid without data is left alone
// and still counts as success.
int FieldCalc::resetMiss(Grid& g, float value) {
    float* v = g.getData();
    long long n = v ? static_cast<long long>(g.getNx()) * g.getNy() : 0;
    for (long long k = 0; k < n; k++)
        if (isMiss(v[k]))
            v[k] = value;
    return 1;
}

// The comparison is strict, so a value equal to the threshold stays: "lower" with 0 removes -1 and
// keeps 0 and 5. An unknown mode returns 0 before any value changes.
int FieldCalc::mask(Grid& g, char const* mode, float threshold) {
    bool lower = StrLib::equal(mode, "lower");
    if (!lower && !StrLib::equal(mode, "higher"))
        return 0;
    float* v = g.getData();
    long long n = v ? static_cast<long long>(g.getNx()) * g.getNy() : 0;
    for (long long k = 0; k < n; k++)
        if (!isMiss(v[k]) && (lower ? v[k] < threshold : v[k] > threshold))
            v[k] = FMISS;
    return 1;
}

int FieldCalc::add(Grid& out, Grids& in) { return out.isData() ? sumPresent(out, in, false) : 0; }

int FieldCalc::avg(Grid& out, Grids& in) {
    if (!out.isData())
        return 0;
    sumPresent(out, in, true);
    // Held in a string of its own because setInfo is about to rewrite the units of this same grid.
    std::string unitsOut = out.getUnits();
    setInfo(out, "avg", unitsOut.c_str());
    return 1;
}

int FieldCalc::max(Grid& out, Grids& in) { return extreme(out, in, "max", true); }
int FieldCalc::min(Grid& out, Grids& in) { return extreme(out, in, "min", false); }

int FieldCalc::sqrt(Grid& out, Grid& g) { return unary({"sqrt", fnSqrt}, out, g); }
int FieldCalc::abs(Grid& out, Grid& g) { return unary({"abs", fnAbs}, out, g); }
int FieldCalc::inv(Grid& out, Grid& g) { return unary({"inv", fnInv}, out, g); }
int FieldCalc::log(Grid& out, Grid& g) { return unary({"log", fnLog}, out, g); }
int FieldCalc::log10(Grid& out, Grid& g) { return unary({"log10", fnLog10}, out, g); }
int FieldCalc::exp(Grid& out, Grid& g) { return unary({"exp", fnExp}, out, g); }

int FieldCalc::cutoff(Grid& out, char const* mode, float threshold, float replacement, Grid& in) {
    if (!start(out, in))
        return 0;
    bool lower = StrLib::equal(mode, "lower");
    if (!lower && !StrLib::equal(mode, "higher"))
        return 0;
    float const* v = in.getData();
    float* o = out.getData();
    long long n = static_cast<long long>(out.getNx()) * out.getNy();
    // Without input data the loop does not run, and the output stays all missing with a result of
    // 1.
    for (long long k = 0; k < n && v; k++) {
        if (isMiss(v[k]))
            continue;
        // "higher" with threshold and replacement both 100 caps a field: 120 becomes 100, while 80
        // and 100 pass unchanged.
        o[k] = (lower ? v[k] < threshold : v[k] > threshold) ? replacement : v[k];
    }
    return 1;
}

int FieldCalc::interp(Grid& out, Grid& a, float fraction, Grid& b) {
    if (!a.isData() || !b.isData())
        return 0;
    if (!a.isValue() && !b.isValue() && !isDomainEqual(a, b))
        return 0;
    if (!start(out, a.isValue() ? b : a))
        return 0;
    int nx = out.getNx(), ny = out.getNy();
    float* o = out.getData();
    for (int j = 0; j < ny; j++)
        for (int i = 0; i < nx; i++) {
            float va = a.getValue(i, j), vb = b.getValue(i, j);
            // With a = 10, b = 20 and fraction 0.25 this gives 12.5; 0 gives a and 1 gives b. The
            // fraction is not limited to that range, so values outside it extrapolate.
            if (!isMiss(va) && !isMiss(vb))
                o[j * nx + i] = finite(va + (static_cast<double>(vb) - va) * fraction);
        }
    return 1;
}

int FieldCalc::revalue(Grid& out, char const* /*name*/, Grid& in) {
    out.copy(in);
    return 1;
}

// The speed is in whatever units u and v share, as nothing is converted here. Missing is returned
// for absent data, unequal domains or when no point yields a speed.
float FieldCalc::maxSpd(Grid& u, Grid& v) {
    if (!u.isData() || !v.isData() || !isDomainEqual(u, v))
        return FMISS;
    float const* pu = u.getData();
    float const* pv = v.getData();
    long long n = static_cast<long long>(u.getNx()) * u.getNy();
    float best = FMISS;
    for (long long k = 0; k < n; k++) {
        if (isMiss(pu[k]) || isMiss(pv[k]) || pu[k] == 0 || pv[k] == 0)
            continue;
        float s = finite(std::hypot(static_cast<double>(pu[k]), static_cast<double>(pv[k])));
        if (!isMiss(s) && (isMiss(best) || s > best))
            best = s;
    }
    return best;
}

} // namespace VYK
