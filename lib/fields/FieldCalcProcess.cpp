// The calculator by name: programs and variable-list files name a function, optionally with
// "-label" naming the output, and the grids of a collection feed it in order.
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/Grids.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace VYK {

namespace {

// A function name given as text is turned into a grid operation and run. The name is split into
// function and label, the function is looked up in a table, and a Call gathers the output, the
// collection and copies of its leading grids. The table's small adapters then choose the arguments
// by position and forward them to FieldCalc. After a success, a label renames the output and keeps
// the units the operation gave it. A separate overload with two outputs handles the vector
// difference.
constexpr int FUNCTION_SIZE = 21; // a function part before a label keeps 20 characters
constexpr int LABEL_SIZE = 20;
constexpr int WORK_GRIDS = 4;

// An empty label means that none was asked for, and the output then keeps the name its operation
// gave it.
struct Name {
    char function[FUNCTION_SIZE];
    char label[LABEL_SIZE];
};

// Splits at the first '-' that is not the first character.
Name split(char const* name) {
    Name n{};
    char const* text = name ? name : "";
    // The search starts at the second character, so a leading '-' stays in the function part;
    // testing *text first keeps text + 1 inside an empty name. "wspd-max-wind" splits into "wspd"
    // and "max-wind".
    char const* dash = *text ? std::strchr(text + 1, '-') : nullptr;
    if (dash) {
        size_t len = static_cast<size_t>(dash - text);
        std::string function(text, len < FUNCTION_SIZE - 1 ? len : FUNCTION_SIZE - 1);
        StrLib::copy(n.function, FUNCTION_SIZE, function.c_str());
        StrLib::copy(n.label, LABEL_SIZE, dash + 1);
    } else {
        StrLib::copy(n.function, FUNCTION_SIZE - 1, text);
    }
    return n;
}

// One call: the output, the collection, and copies of its first grids, so that the unit
// conversions of the operations never touch the caller's grids.
struct Call {
    // Points into the Name held by process, which must outlive the call.
    char const* function;
    Grid& out;
    Grids& in;
    // Slots past the end of the collection stay as constructed, and the adapters pass them on
    // without checking; the operations are left to refuse them.
    Grid g[WORK_GRIDS];

    Call(char const* f, Grid& o, Grids& grids) : function(f), out(o), in(grids) {
        for (int k = 0; k < WORK_GRIDS && k < grids.getNum(); k++)
            grids.getGrid(k, g[k]);
    }
};

// The sum and average keep the output's header; a caller without one gets the first grid's.
bool prepare(Call& c) {
    if (c.out.isData())
        return true;
    return c.g[0].isData() && FieldCalc::start(c.out, c.g[0]);
}

// Takes the first of the leading two grids that holds data. Whole grids are chosen, not points:
// missing values in the first are not filled from the second.
int doValid(Call& c) {
    for (int k = 0; k < 2; k++)
        if (c.g[k].isData()) {
            c.out.copy(c.g[k]);
            return 1;
        }
    return 0;
}
// Reads the collection itself, so it is not bound to the four copied grids. Where one input is 3
// and the other missing, "sum" gives 3 and "add" gives missing.
int doSum(Call& c) { return prepare(c) && FieldCalc::add(c.out, c.in); }
int doAvg(Call& c) { return prepare(c) && FieldCalc::avg(c.out, c.in); }
int doAdd(Call& c) { return FieldCalc::add(c.out, c.g[0], c.g[1]); }
int doSub(Call& c) { return FieldCalc::diff(c.out, c.g[0], c.g[1]); }
int doMul(Call& c) { return FieldCalc::mult(c.out, c.g[0], c.g[1]); }
int doDiv(Call& c) { return FieldCalc::div(c.out, c.g[0], c.g[1]); }
int doMod(Call& c) { return FieldCalc::mod(c.out, c.g[0], c.g[1]); }
int doPow(Call& c) { return FieldCalc::pow(c.out, c.g[0], c.g[1]); }
int doSqrt(Call& c) { return FieldCalc::sqrt(c.out, c.g[0]); }
int doAbs(Call& c) { return FieldCalc::abs(c.out, c.g[0]); }
int doInv(Call& c) { return FieldCalc::inv(c.out, c.g[0]); }
int doLog(Call& c) { return FieldCalc::log(c.out, c.g[0]); }
int doLog10(Call& c) { return FieldCalc::log10(c.out, c.g[0]); }
int doExp(Call& c) { return FieldCalc::exp(c.out, c.g[0]); }
int doMax(Call& c) { return FieldCalc::max(c.out, c.in); }
int doMin(Call& c) { return FieldCalc::min(c.out, c.in); }
// The first grid minus the second, so the upper level has to come first for a positive thickness.
// The difference is then renamed with its units kept.
int doThick(Call& c) {
    if (!FieldCalc::diff(c.out, c.g[0], c.g[1]))
        return 0;
    std::string units = c.out.getUnits();
    return FieldCalc::setInfo(c.out, "thick", units.c_str());
}
int doDewp(Call& c) { return FieldCalc::dewTemp(c.out, c.g[0], c.g[1]); }
int doRhum(Call& c) { return FieldCalc::relHum(c.out, c.g[0], c.g[1]); }
int doWetBulb(Call& c) { return FieldCalc::wetBulb(c.out, c.g[0], c.g[1]); }
// With three or more grids the second and third are the wind components, and the speed is computed
// from them; otherwise the second is already the speed. The function name is passed on so that
// windChill can tell "wchill" from "wchill2".
int doWindChill(Call& c) {
    if (c.in.getNum() < 3)
        return FieldCalc::windChill(c.out, c.function, c.g[0], c.g[1]);
    Grid speed;
    if (!FieldCalc::windSpd(speed, c.g[1], c.g[2]))
        return 0;
    return FieldCalc::windChill(c.out, c.function, c.g[0], speed);
}
int doHeat(Call& c) { return FieldCalc::heatIndex(c.out, c.g[0], c.g[1]); }
int doMixRatio(Call& c) { return FieldCalc::mixRatio(c.out, c.g[0], c.g[1]); }
int doSpecHum(Call& c) { return FieldCalc::specHum(c.out, c.g[0], c.g[1]); }
int doTheta(Call& c) { return FieldCalc::potTemp(c.out, c.g[0]); }
int doThetaV(Call& c) { return FieldCalc::virtPotTemp(c.out, c.g[0], c.g[1]); }
int doVirtTemp(Call& c) { return FieldCalc::virtTemp(c.out, c.g[0], c.g[1]); }
int doThetaE(Call& c) { return FieldCalc::equivPotTemp(c.out, c.g[0], c.g[1]); }
int doSpeed(Call& c) { return FieldCalc::windSpd(c.out, c.g[0], c.g[1]); }
int doDir(Call& c) { return FieldCalc::windDir(c.out, c.g[0], c.g[1], 0); }
int doEarthDir(Call& c) { return FieldCalc::windDir(c.out, c.g[0], c.g[1], 1); }
// The component functions take the direction first and the speed second, unlike doSpeed and doDir,
// which take u and v.
int doU(Call& c) { return FieldCalc::windU(c.out, c.g[0], c.g[1], 0); }
int doUGrid(Call& c) { return FieldCalc::windU(c.out, c.g[0], c.g[1], 1); }
int doV(Call& c) { return FieldCalc::windV(c.out, c.g[0], c.g[1], 0); }
int doVGrid(Call& c) { return FieldCalc::windV(c.out, c.g[0], c.g[1], 1); }
// The number of grids picks the form: two give the convergence of the wind, three or more give it
// multiplied by the third grid.
int doConv(Call& c) {
    if (c.in.getNum() < 2)
        return 0;
    if (c.in.getNum() == 2)
        return FieldCalc::converge(c.out, c.g[0], c.g[1]);
    return FieldCalc::converge(c.out, c.g[0], c.g[1], c.g[2]);
}
int doAdv(Call& c) { return FieldCalc::advection(c.out, c.g[0], c.g[1], c.g[2]); }
int doRvort(Call& c) { return FieldCalc::vorticity(c.out, c.g[0], c.g[1]); }
int doAvort(Call& c) {
    if (!FieldCalc::vorticity(c.out, c.g[0], c.g[1]))
        return 0;
    // Adds the Coriolis parameter in place. Both terms are in 10^-5/s, so no conversion is needed:
    // at 30 degrees north f is 14.584 * 0.5 = 7.292, and a relative vorticity of 2 becomes 9.292.
    FieldCalc::coriolis(c.out, c.out, "add");
    std::string units = c.out.getUnits();
    return FieldCalc::setInfo(c.out, "avort", units.c_str());
}
// The geostrophic functions convert the height to m in place, which here changes only the copy.
int doUgeos(Call& c) { return FieldCalc::geosU(c.out, c.g[0]); }
int doVgeos(Call& c) { return FieldCalc::geosV(c.out, c.g[0]); }
int doDx(Call& c) { return FieldCalc::dx(c.out, c.g[0]); }
int doDy(Call& c) { return FieldCalc::dy(c.out, c.g[0]); }
int doLapl(Call& c) { return FieldCalc::laplacian(c.out, c.g[0]); }
int doDef1(Call& c) { return FieldCalc::deformation1(c.out, c.g[0], c.g[1]); }
int doDef2(Call& c) { return FieldCalc::deformation2(c.out, c.g[0], c.g[1]); }
// The order is fixed: temperature and humidity at 850, then temperature at 500.
int doShow(Call& c) { return FieldCalc::showalter(c.out, c.g[0], c.g[1], c.g[2]); }

// Several names may share one adapter. run returns 0 on failure, which process reports as it is.
struct Function {
    char const* name;
    int (*run)(Call& c);
};

// The names the calculator answers to, and what each computes from the grids g0, g1, ...
constexpr Function FUNCTIONS[] = {
    {"valid", doValid},     {"add", doAdd},          {"sum", doSum},           {"avg", doAvg},
    {"sub", doSub},         {"mul", doMul},          {"div", doDiv},           {"mod", doMod},
    {"sqrt", doSqrt},       {"abs", doAbs},          {"inv", doInv},           {"log", doLog},
    {"log10", doLog10},     {"exp", doExp},          {"pow", doPow},           {"max", doMax},
    {"min", doMin},         {"thick", doThick},      {"dewp", doDewp},         {"rhum", doRhum},
    {"wetblb", doWetBulb},  {"wchill", doWindChill}, {"wchill2", doWindChill}, {"heat", doHeat},
    {"mixrat", doMixRatio}, {"mrat", doMixRatio},    {"shum", doSpecHum},      {"theta", doTheta},
    {"thetav", doThetaV},   {"vtemp", doVirtTemp},   {"thetae", doThetaE},     {"spd", doSpeed},
    {"wspd", doSpeed},      {"mag", doSpeed},        {"dir", doDir},           {"wdir", doDir},
    {"ewdir", doEarthDir},  {"uwnd", doU},           {"uwndg", doUGrid},       {"vwnd", doV},
    {"vwndg", doVGrid},     {"conv", doConv},        {"adv", doAdv},           {"rvort", doRvort},
    {"avort", doAvort},     {"ugeos", doUgeos},      {"vgeos", doVgeos},       {"dx", doDx},
    {"dy", doDy},           {"lapl", doLapl},        {"def1", doDef1},         {"def2", doDef2},
    {"show", doShow},
};

// Called before the operation runs, so the units printed are those the output arrived with.
void trace(char const* name, Name const& n, Grids& in, Grid const& out) {
    Vyk::outDebug(3, "PROC: %s - %s - %s - %d - %s\n", name ? name : "", n.function, n.label, in.getNum(),
                  out.getUnits());
}

} // namespace

int FieldCalc::process(char const* name, Grid& out, Grids& in) {
    Name n = split(name);
    trace(name, n, in, out);
    for (auto const& f : FUNCTIONS) {
        if (!StrLib::equal(n.function, f.name))
            continue;
        // Built only once the name has matched, so an unknown name copies no grids and leaves the
        // output untouched.
        Call call(n.function, out, in);
        if (!f.run(call))
            return 0;
        if (*n.label) {
            std::string units = out.getUnits();
            setInfo(out, n.label, units.c_str());
        }
        return 1;
    }
    // Kept apart from 0 so that a caller can tell an unknown name from a known function that
    // failed.
    return UNKNOWN;
}

int FieldCalc::process(char const* name, Grid& u, Grid& v, Grids& in) {
    Name n = split(name);
    trace(name, n, in, u);
    if (!StrLib::equal(n.function, "vdiff"))
        return UNKNOWN;
    // The grids must be u and v of the first wind, then u and v of the second, which is why the
    // differences pair 0 with 2 and 1 with 3.
    if (in.getNum() != 4)
        return 0;
    Grid g[4];
    for (int k = 0; k < 4; k++)
        in.getGrid(k, g[k]);
    // u is written first, so when the second difference fails, u already holds its result although
    // 0 is returned.
    if (!diff(u, g[0], g[2]) || !diff(v, g[1], g[3]))
        return 0;
    if (*n.label) {
        // Both units are saved before either output is renamed. The two outputs get the same
        // label.
        std::string unitsU = u.getUnits(), unitsV = v.getUnits();
        setInfo(u, n.label, unitsU.c_str());
        setInfo(v, n.label, unitsV.c_str());
    }
    return 1;
}

// Judges by the text before the first '-', so "vdiff-shear" counts as a vector function. The match
// is exact and case-sensitive, and a null name gives false.
bool FieldCalc::isVectFunc(char const* name) {
    if (!name)
        return false;
    char const* dash = std::strchr(name, '-');
    std::string function = dash ? std::string(name, static_cast<size_t>(dash - name)) : std::string(name);
    return function == "grad" || function == "vdiff";
}

} // namespace VYK
