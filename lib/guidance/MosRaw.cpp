/*
 * Takes its choices from settings first and parameter text last, then turns one bulletin file into
 * points in a single compute call. compute opens the file for the chosen model, loads the station
 * table and hands callbacks to readStations: one places and filters a station, one works out a
 * value, one names its unit. The table and the density filter are members these callbacks rely on,
 * so both are set up before a station is read.
 */
#include "guidance/MosRaw.h"

#include "core/Const.h"
#include "core/ForeTime.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Datum.h"
#include "fields/ModelSpec.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "guidance/MosData.h"
#include "guidance/MosDataTool.h"
#include "guidance/MosFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr int ID_TRY_SIZE = 8;
constexpr int HASH_PRIOR = 7;
} // namespace

MosRaw::MosRaw() { init(); }

MosRaw::MosRaw(char const* param) {
    init();
    setParam(param);
}

int MosRaw::init() {
    initPriority();
    setModel(Vyk::resrc.get("model", "nam"));
    char const* s = Vyk::resrc.get("time");
    if (s && s[0])
        setForeTime(s);
    PointReader::init("mos_dat");
    // Read last, so that an "mo" or "ft" item in the text replaces the model or time setting taken
    // above.
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int MosRaw::setModel(char const* name) {
    StrLib::copy(model, MODEL_SIZE, name ? name : "");
    return 1;
}

int MosRaw::setFile() {
    char const* s = Vyk::resrc.get("model");
    if (s && s[0]) {
        ModelSpec spec;
        spec.set(s);
        if (spec.numPieces > 0 && spec.pieces[0].nameConv[0])
            setNameConv(spec.pieces[0].nameConv);
    }
    return readSettings(*this);
}

// Text not of the form "start-end/step" is kept as given. "0-12/6" becomes "0,6,12", while
// "0-10/6" becomes "0,6", since the end is listed only when a step lands on it.
int MosRaw::setForeTime(char const* text) {
    if (!text)
        return 1;
    int start, end, step;
    if (std::sscanf(text, "%d-%d/%d", &start, &end, &step) == 3) {
        // A step that does not advance would never reach the end.
        if (start > end || step <= 0)
            return 1;
        std::string list;
        // The counter is wider than int, so that adding the step near the largest int cannot
        // overflow.
        for (long long h = start; h <= end; h += step) {
            if (!list.empty())
                list += ',';
            list += std::to_string(h);
        }
        foreTime.set(list.c_str());
        return 1;
    }
    foreTime.set(text);
    return 1;
}

int MosRaw::createHash() { return hash.setup("mos.cty", domain, HASH_PRIOR); }

// Looks the identifier up as given, then with K and then P in front, stopping at the first hit.
// The elevation comes from the station table, but a position given by the bulletin wins over the
// table's. Returns 0 for an unknown station, else the verdict of the density filter.
int MosRaw::getInfo(MosData& data, Datum& datum) {
    CityData city;
    bool found = hash.get(data.id, city) != 0;
    // Bulletins may give the identifier without the ICAO region letter of the station file.
    for (char const* prefix : {"K", "P"}) {
        if (found)
            break;
        char key[ID_TRY_SIZE];
        std::snprintf(key, sizeof key, "%s%s", prefix, data.id);
        found = hash.get(key, city) != 0;
    }
    if (!found)
        return 0;
    data.setElev(city.elev);
    if (data.lat == FMISS)
        datum.setLoc(city.lat, city.lon);
    else
        datum.setLoc(data.lat, data.lon);
    return keepStation(city.prior);
}

int MosRaw::updateSpec(VarSpec& spec, ForeTime& fore) {
    // A variable that names its own forecast time keeps it; the general one fills in only when it
    // has a start or an end.
    if (spec.fore.kind == Const::MISS && !(fore.start == FMISS && fore.end == FMISS))
        spec.fore = fore;
    return 1;
}

ParamWord<MosRaw> const MosRaw::WORDS[] = {
    {"va", 2, WordCase::EXACT, [](MosRaw& r, char const* i) { r.variable.set(ParamWords::value(i)); }},
    {"pr", 2, WordCase::EXACT,
     [](MosRaw& r, char const* i) { StrLib::copy(r.priorParam, PRIOR_SIZE, ParamWords::from(i, 3)); }},
    {"mo", 2, WordCase::EXACT, [](MosRaw& r, char const* i) { r.setModel(ParamWords::value(i)); }},
    {"ft", 2, WordCase::EXACT, [](MosRaw& r, char const* i) { r.setForeTime(ParamWords::value(i)); }},
};

int MosRaw::readParam(ParamWords& words) { return words.read(WORDS, *this); }

bool MosRaw::isParamWord(char const* word) const { return ParamWords::knows(WORDS, word); }

int MosRaw::compute(Raw& raw) {
    selectLatest();
    numRead = numKept = 0;
    MosFile file;
    file.setModel(model);
    if (!file.open(*this))
        return cannotOpen("MosPlot");
    createHash();
    setPrior(domain);
    char const* vars = variable.get();
    ForeTime fore(foreTime.get());
    MosData data;
    int made = readStations(
        file, data, raw, "mosraw.var", vars && vars[0] ? vars : Vyk::resrc.get("variable"),
        [this](MosData& d, Datum& datum) { return getInfo(d, datum); },
        [this, &fore](MosData& d, VarSpec& spec, Datum& datum) {
            // The time is settled first, so that the spec handed to compute already carries it.
            updateSpec(spec, fore);
            MosDataTool::compute(d, spec, datum);
        },
        [](VarSpec& spec) {
            spec.level.set("sfc");
            return MosDataTool::getUnits(spec.var.abbr);
        });
    if (made)
        raw.setSource(file.getModel());
    return made;
}

int MosRaw::print() const {
    Vyk::printf("MosRaw\n");
    return 1;
}

} // namespace VYK
