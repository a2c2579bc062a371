/*
 * Reads raw reports one by one, keeps those whose station is in the station table, merges each
 * into a sounding and evaluates the requested variables from it. readSounding() is the common
 * path: compute() uses it to fill point data, and a plan view can drive it directly. The table
 * must have been built by createHash() for the current domain before either reads. One report,
 * sounding and datum are reused throughout, so whatever is to be kept has to be copied out before
 * the next read.
 */
#include "upperair/UpaRaw.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Datum.h"
#include "fields/Level.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "upperair/UpaData.h"
#include "upperair/UpaDataTool.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"

#include <cmath>
#include <string>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr int STATION_PRIORITY = 7;

// A grid never receives NaN or infinity from a degenerate sounding.
float finite(float v) { return std::isfinite(v) ? v : FMISS; }

} // namespace

UpaRaw::UpaRaw() { init(); }

UpaRaw::UpaRaw(char const* param) {
    // Defaults come first so that the words in param can override them.
    init();
    setParam(param);
}

int UpaRaw::init() {
    level.set("");
    PointReader::init("upa_cvt");
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int UpaRaw::setLevel(char const* text) {
    level.set(text ? text : "");
    return 1;
}

int UpaRaw::createHash() { return hash.setup("upa.cty", domain, STATION_PRIORITY); }

int UpaRaw::getInfo(UpaData& sounding) {
    CityData city;
    // The lookup goes by the sounding's id, so the id must be set before this call.
    if (!hash.get(sounding.id, city))
        return 0;
    stationPrior = city.prior;
    sounding.setElev(city.elev);
    // Latitude stands for the whole position: when it is missing, both coordinates are replaced
    // together.
    if (sounding.lat == FMISS) {
        sounding.lat = city.lat;
        sounding.lon = city.lon;
    }
    return 1;
}

int UpaRaw::readSounding(UpaFile& file, UpaRawinData& report, UpaData& sounding, Datum& datum) {
    while (file.read(report)) {
        datum.init();
        sounding.init();
        sounding.setId(report.id);
        // Counts every report read, while numKept below counts those with a known station.
        numRead++;
        if (!getInfo(sounding))
            continue;
        numKept++;
        // The station file's elevation is the one the heights are built on.
        if (sounding.elev != FMISS)
            report.elev = sounding.elev;
        // The merge must follow the elevation change above, since it works from the report.
        UpaTool::merge(report, sounding);
        if (sounding.lat != FMISS)
            datum.setLoc(sounding.lat, sounding.lon);
        return 1;
    }
    return 0;
}

int UpaRaw::updateSpec(VarSpec& spec, Level& given) {
    // A level named by the variable itself stays: with a working level of 500 mb, a field asking
    // for 850 mb is still evaluated at 850 mb.
    if (spec.level.type1 == Const::MISS && given.value1 != FMISS)
        spec.level = given;
    return 1;
}

ParamWord<UpaRaw> const UpaRaw::WORDS[] = {
    {"va", 2, WordCase::EXACT, [](UpaRaw& r, char const* i) { r.variable.set(ParamWords::value(i)); }},
    {"le", 2, WordCase::EXACT, [](UpaRaw& r, char const* i) { r.level.set(ParamWords::value(i)); }},
};

bool UpaRaw::isParamWord(char const* word) const { return ParamWords::knows(WORDS, word); }

int UpaRaw::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int UpaRaw::compute(Raw& raw) {
    selectLatest();
    numRead = numKept = 0;
    UpaFile file;
    char const* name = getName();
    if (!name || !name[0] || !file.open(name))
        return cannotOpen("UpaPlot");
    // Needed before the first readSounding(), which would otherwise look stations up in a table
    // not built for this run.
    createHash();
    VarList list;
    char const* vars = variable.get();
    // The reader's own variable text comes first, the resource is the fallback. Fewer than one
    // field ends the run with 0.
    int n = startFields(raw, list, "uparaw.var", vars && vars[0] ? vars : Vyk::resrc.get("variable", ""));
    if (n < 1)
        return 0;
    Date date;
    file.getDate(date);
    raw.setDate(date);

    Level working;
    // The level is chosen the same way, own text before resource. With neither, working stays as
    // constructed and a field depends on the level it names itself.
    char const* lt = level.get();
    if (lt && lt[0])
        working.set(lt);
    else if (char const* s = Vyk::resrc.get("level"); s && s[0])
        working.set(s);

    // One merged sounding at a time: a file may hold hundreds of stations.
    UpaRawinData report;
    UpaData sounding;
    Datum datum;
    int k = 0;
    while (readSounding(file, report, sounding, datum)) {
        raw.setId(k, sounding.id);
        raw.setLoc(k, datum.loc);
        for (int i = 0; i < n; i++) {
            // A fresh copy for each station keeps the list's entry as it was, without the working
            // level filled in.
            VarSpec spec;
            list.get(i, spec);
            updateSpec(spec, working);
            UpaDataTool::compute(sounding, spec, datum);
            char const* var = spec.var.abbr;
            bool u = StrLib::equal(var, "uwndg"), v = StrLib::equal(var, "vwndg");
            // For these two names compute() leaves direction in value 0 and speed in value 1,
            // already in its final units, hence the factor of 1. The station's position is needed
            // to turn the wind onto the grid.
            if (u || v)
                raw.setValue(k, i, finite(gridComponent(datum.value[0], datum.value[1], datum.loc, u, 1.0f)));
            else if (list.isData(i))
                raw.setString(k, i, datum.data);
            else
                raw.setValue(k, i, finite(datum.value[0]));
        }
        k++;
    }

    // Descriptions do not depend on the stations, so they are written even when no report was
    // kept.
    for (int i = 0; i < n; i++) {
        VarSpec spec;
        list.get(i, spec);
        spec.fore.set("anal");
        updateSpec(spec, working);
        describe(raw, list, i, spec, UpaDataTool::getUnits(spec.var.abbr));
    }
    return 1;
}

int UpaRaw::print() const {
    Vyk::printf("UpaRaw\n");
    Vyk::printf("Var: %s\n", variable.get());
    Vyk::printf("Var File: %s\n", varFile.get());
    Vyk::printf("Level: %s\n", level.get());
    return 1;
}

} // namespace VYK
