/*
 * Reads the stations of one surface file into a Raw, placing each through a city table and
 * thinning them by priority. Settings come from built-in defaults, then resources, then parameter
 * words, the later overriding the earlier. compute() opens the file, builds the city hash and the
 * filter from the current settings, and gives readStations() callbacks that locate a station,
 * compute a value and describe a variable. getInfo() looks stations up in that hash, so
 * createHash() has to come first.
 */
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
} // namespace

SfcRaw::SfcRaw() { init(); }

SfcRaw::SfcRaw(char const* param) {
    init();
    // Comes after init(), so these words override those of the "parameter" resource.
    setParam(param);
}

int SfcRaw::init() {
    useStationId = 0;
    locPrior = 5;
    cityFile.set(Vyk::resrc.get("city_file", "sao.cty"));
    PointReader::init("sfc_cvt");
    initPriority();
    char const* s = Vyk::resrc.get("variable");
    if (s && s[0])
        variable.set(s);
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

ParamWord<SfcRaw> const SfcRaw::WORDS[] = {
    {"syn_id", 0, WordCase::EXACT, [](SfcRaw& r, char const*) { r.useStationId = 1; }},
    {"va", 2, WordCase::EXACT, [](SfcRaw& r, char const* i) { r.variable.set(ParamWords::value(i)); }},
    {"loc_pr", 6, WordCase::EXACT,
     [](SfcRaw& r, char const* i) {
         int n = 0;
         // Text that holds no number leaves locPrior as it was; offset 7 steps over the six
         // characters of the word and one separator.
         if (std::sscanf(ParamWords::from(i, 7), "%d", &n) == 1)
             r.locPrior = n;
     }},
    {"pr", 2, WordCase::EXACT,
     [](SfcRaw& r, char const* i) {
         StrLib::copy(r.priorParam, PRIOR_SIZE, ParamWords::from(i, 3));
         r.setPrior(r.domain);
     }},
    {"cf", 2, WordCase::EXACT, [](SfcRaw& r, char const* i) { r.cityFile.set(ParamWords::from(i, 3)); }},
};

int SfcRaw::readParam(ParamWords& words) { return words.read(WORDS, *this); }

bool SfcRaw::isParamWord(char const* word) const { return ParamWords::knows(WORDS, word); }

int SfcRaw::setDomain(Domain& d) {
    PointReader::setDomain(d);
    setPrior(domain);
    return 1;
}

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
        // A reported position wins over the table's, whereas the elevation is the table's whatever
        // was reported. The latitude alone decides whether there is a position.
        if (obs.lat == FMISS)
            datum.setLoc(city.lat, city.lon);
        else
            datum.setLoc(obs.lat, obs.lon);
        if (useStationId)
            StrLib::copy(obs.id, 10, city.id);
    } else {
        // Without a table entry or a position of its own the station cannot be placed.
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
    return keepStation(prior);
}

int SfcRaw::compute(Raw& raw) {
    selectLatest();
    numRead = numKept = 0;
    SfcFile file;
    char const* name = getName();
    if (!name || !file.open(name, 0, 0))
        return cannotOpen("SfcPlot");
    // Built here and not at construction, so that a city file or domain set in the meantime
    // counts.
    createHash();
    setPrior(domain);
    SfcData obs;
    return readStations(
        file, obs, raw, "sfcraw.var", variable.get(),
        [this](SfcData& o, Datum& datum) { return getInfo(o, datum); },
        [](SfcData& o, VarSpec& spec, Datum& datum) { SfcDataTool::compute(o, spec, datum); },
        [](VarSpec& spec) {
            spec.fore.set("anal");
            spec.level.set(std::strcmp(spec.var.abbr, "pres") == 0 ? "sl" : "sfc");
            return SfcDataTool::getUnits(spec.var.abbr);
        });
}

int SfcRaw::print() const {
    Vyk::printf("SfcRaw\n");
    return 1;
}

} // namespace VYK
