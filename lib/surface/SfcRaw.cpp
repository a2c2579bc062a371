#include "surface/SfcRaw.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Datum.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "surface/SfcData.h"
#include "surface/SfcDataTool.h"
#include "surface/SfcFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr float KT_TO_MS = 0.5144f;
} // namespace

SfcRaw::SfcRaw() { init(); }

SfcRaw::SfcRaw(char const* param) {
    init();
    setParam(param);
}

int SfcRaw::init() {
    useStationId = 0;
    locPrior = 5;
    priorParam[0] = '\0';
    cityFile.set(Vyk::resrc.get("city_file", "sao.cty"));
    PointReader::init("sfc_cvt");
    char const* s = Vyk::resrc.get("stat_prior");
    if (s && s[0])
        StrLib::copy(priorParam, PRIOR_SIZE, s);
    s = Vyk::resrc.get("variable");
    if (s && s[0])
        variable.set(s);
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int SfcRaw::setDomain(Domain& d) {
    PointReader::setDomain(d);
    setPrior(domain);
    return 1;
}

int SfcRaw::setPrior(Domain& d) { return priority.set(d.getVert(), priorParam); }

int SfcRaw::createHash() {
    hash.setup(cityFile.get(), domain, 8);
    return 1;
}

int SfcRaw::getInfo(SfcData& obs, Datum& datum) {
    CityData city;
    int prior;
    if (hash.get(obs.id, city)) {
        prior = city.prior;
        obs.elev = city.elev;
        datum.setId(obs.id);
        if (obs.lat == FMISS)
            datum.setLoc(city.lat, city.lon);
        else
            datum.setLoc(obs.lat, obs.lon);
        if (useStationId)
            StrLib::copy(obs.id, 10, city.id);
    } else {
        if (obs.lat == FMISS)
            return 0;
        prior = locPrior;
        obs.elev = 0;
        datum.setId(obs.id);
        datum.setLoc(obs.lat, obs.lon);
        EarthPoint p(obs.lat, obs.lon);
        if (!domain.withinExt(p, 3))
            return 0;
    }
    stationPrior = prior;
    return priority.check(prior) ? 1 : 0;
}

bool SfcRaw::isParamWord(char const* word) const {
    return hasPrefix(word, {"syn_id", "va", "loc_pr", "pr", "cf"});
}

int SfcRaw::setParam(char const* text) {
    eachWord(text, [this](std::string const& w) {
        auto from = [&w](size_t off) { return off < w.size() ? w.c_str() + off : ""; };
        if (w == "syn_id") {
            useStationId = 1;
        } else if (w.compare(0, 2, "va") == 0) {
            variable.set(afterEquals(w));
        } else if (w.compare(0, 6, "loc_pr") == 0) {
            int n = 0;
            if (sscanf(from(7), "%d", &n) == 1)
                locPrior = n;
        } else if (w.compare(0, 2, "pr") == 0) {
            StrLib::copy(priorParam, PRIOR_SIZE, from(3));
            setPrior(domain);
        } else if (w.compare(0, 2, "cf") == 0) {
            cityFile.set(from(3));
        }
    });
    return 1;
}

int SfcRaw::compute(Raw& raw) {
    selectLatest();
    numRead = numKept = 0;
    SfcFile file;
    char const* name = getName();
    if (!name || !file.open(name, 0, 0))
        return cannotOpen("SfcPlot");
    createHash();
    setPrior(domain);
    VarList list;
    int n = startFields(raw, list, "sfcraw.var", variable.get());
    if (n < 1)
        return 0;
    Date date;
    file.getDate(date);
    raw.setDate(date);
    std::vector<VarSpec> specs(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        list.get(i, specs[static_cast<size_t>(i)]);
    SfcData obs;
    Datum datum;
    int k = 0;
    while (file.read(obs)) {
        datum.init();
        numRead++;
        if (!getInfo(obs, datum))
            continue;
        numKept++;
        raw.setId(k, obs.id);
        raw.setLoc(k, datum.loc);
        for (int i = 0; i < n; i++) {
            VarSpec& spec = specs[static_cast<size_t>(i)];
            SfcDataTool::compute(obs, spec, datum);
            char const* var = spec.var.abbr;
            bool u = strcmp(var, "uwndg") == 0, v = strcmp(var, "vwndg") == 0;
            if (u || v)
                raw.setValue(k, i, gridComponent(datum.value[0], datum.value[1], datum.loc, u, KT_TO_MS));
            else if (list.isData(i))
                raw.setString(k, i, datum.data);
            else
                raw.setValue(k, i, datum.value[0]);
        }
        k++;
    }
    for (int i = 0; i < n; i++) {
        VarSpec& spec = specs[static_cast<size_t>(i)];
        spec.fore.set("anal");
        spec.level.set(strcmp(spec.var.abbr, "pres") == 0 ? "sl" : "sfc");
        describe(raw, list, i, spec, SfcDataTool::getUnits(spec.var.abbr));
    }
    return 1;
}

int SfcRaw::print() const {
    Vyk::printf("SfcRaw\n");
    return 1;
}

} // namespace VYK
