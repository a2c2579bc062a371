#include "guidance/MosRaw.h"

#include "core/Const.h"
#include "core/ForeTime.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/ModelSpec.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "guidance/MosData.h"
#include "guidance/MosDataTool.h"
#include "guidance/MosFile.h"
#include "plot/Datum.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

namespace {
constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr float KT_TO_MS = 0.5144f;
constexpr int ID_TRY_SIZE = 8;
constexpr int HASH_PRIOR = 7;

char const* afterEquals(std::string const& w) {
    size_t eq = w.find('=');
    return eq == std::string::npos ? "" : w.c_str() + eq + 1;
}
} // namespace

MosRaw::MosRaw() { init(); }

MosRaw::MosRaw(char const* param) {
    init();
    setParam(param);
}

int MosRaw::init() {
    variable.set("");
    priorParam[0] = '\0';
    char const* s = Vyk::resrc.get("stat_prior");
    if (s && s[0])
        StrLib::copy(priorParam, PRIOR_SIZE, s);
    setModel(Vyk::resrc.get("model", "nam"));
    s = Vyk::resrc.get("time");
    if (s && s[0])
        setForeTime(s);
    Filename::setNameConv("mos_dat");
    setFile();
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int MosRaw::setPath(char const* text) { return Filename::setPath(text) ? 1 : 0; }
int MosRaw::setInput(char const*) { return 1; }

int MosRaw::setModel(char const* name) {
    StrLib::copy(model, MODEL_SIZE, name ? name : "");
    return 1;
}

int MosRaw::setNameConv(char const* text) {
    Filename::setNameConv(text);
    return 1;
}

int MosRaw::setHour(char const* text) {
    Filename::setFixDate(text);
    return 1;
}

int MosRaw::setFile() {
    char const* s = Vyk::resrc.get("hour");
    if (s && s[0])
        setHour(s);
    s = Vyk::resrc.get("input");
    if (s && s[0])
        setInput(s);
    s = Vyk::resrc.get("model");
    if (s && s[0]) {
        ModelSpec spec;
        spec.set(s);
        if (spec.numPieces > 0 && spec.pieces[0].nameConv[0])
            setNameConv(spec.pieces[0].nameConv);
    }
    s = Vyk::resrc.get("in_file");
    if (s && s[0])
        setNameConv(s);
    return 1;
}

int MosRaw::setFilename() {
    Filename::setFile();
    return 1;
}

int MosRaw::setFilename(char const* text) {
    Filename::setFile(text);
    return 1;
}

int MosRaw::setFilename(Date& date) {
    Filename::setFile(date);
    return 1;
}

int MosRaw::setFilename(Date& date, char const* text) {
    Filename::setFile(date, text);
    return 1;
}

int MosRaw::getDate(Date& date) const {
    Filename::getDate(date);
    return 1;
}

int MosRaw::setDomain(Domain& d) {
    domain = d;
    return 1;
}

int MosRaw::setVarFile(char const* name) {
    varFile.set(name ? name : "");
    return 1;
}

int MosRaw::setVariable(char const* list) {
    variable.set(list ? list : "");
    return 1;
}

int MosRaw::setForeTime(char const* text) {
    if (!text)
        return 1;
    int start, end, step;
    if (std::sscanf(text, "%d-%d/%d", &start, &end, &step) == 3) {
        // A step that does not advance would never reach the end.
        if (start > end || step <= 0)
            return 1;
        std::string list;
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

int MosRaw::setPrior(Domain& d) { return priority.set(d.getVert(), priorParam); }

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
    return priority.check(city.prior) ? 1 : 0;
}

int MosRaw::updateSpec(VarSpec& spec, ForeTime& fore) {
    if (spec.fore.kind == Const::MISS && !(fore.start == FMISS && fore.end == FMISS))
        spec.fore = fore;
    return 1;
}

int MosRaw::setParam(char const* text) {
    if (!text)
        return 1;
    std::string all(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        std::string w = all.substr(start, end - start);
        if (w.compare(0, 2, "va") == 0)
            variable.set(afterEquals(w));
        else if (w.compare(0, 2, "pr") == 0)
            StrLib::copy(priorParam, PRIOR_SIZE, w.size() > 3 ? w.c_str() + 3 : "");
        else if (w.compare(0, 2, "mo") == 0)
            setModel(afterEquals(w));
        else if (w.compare(0, 2, "ft") == 0)
            setForeTime(afterEquals(w));
        if (end == all.size())
            break;
        start = end + 1;
    }
    return 1;
}

int MosRaw::compute(Raw& raw) {
    if (!isSet())
        Filename::setFile("la");
    MosFile file;
    file.setModel(model);
    if (!file.open(*this)) {
        char const* name = getName();
        Vyk::outMessage(3, "MosPlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    createHash();
    setPrior(domain);
    VarList list;
    char const* vf = varFile.get();
    list.setFile(vf && vf[0] ? vf : Vyk::resrc.get("var_file", "mosraw.var"));
    char const* vars = variable.get();
    VarList::process(vars && vars[0] ? vars : Vyk::resrc.get("variable"), list);
    int n = list.count;
    if (n < 1)
        return 0;
    if (Vyk::isDebug(2))
        list.print();
    raw.clear();
    raw.setSource(file.getModel());
    raw.setFields(n);
    for (int i = 0; i < n; i++)
        if (list.isData(i))
            raw.setType(i, 2);
    Date date;
    file.getDate(date);
    raw.setDate(date);
    ForeTime fore(foreTime.get());
    std::vector<VarSpec> specs(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        list.get(i, specs[static_cast<size_t>(i)]);
    MosData data;
    Datum datum;
    int k = 0;
    while (file.read(data)) {
        datum.init();
        if (!getInfo(data, datum))
            continue;
        raw.setId(k, data.id);
        raw.setLoc(k, datum.loc);
        for (int i = 0; i < n; i++) {
            VarSpec& spec = specs[static_cast<size_t>(i)];
            updateSpec(spec, fore);
            MosDataTool::compute(data, spec, datum);
            char const* var = spec.var.abbr;
            bool u = std::strcmp(var, "uwndg") == 0, v = std::strcmp(var, "vwndg") == 0;
            if (u || v) {
                float dir = datum.value[0], spd = datum.value[1];
                float out = FMISS;
                if (dir != FMISS && spd != FMISS) {
                    dir = domain.adjustDir(dir, datum.loc);
                    float ms = spd * KT_TO_MS;
                    double r = dir * Const::DRC;
                    out = static_cast<float>(u ? -ms * std::sin(r) : -ms * std::cos(r));
                }
                raw.setValue(k, i, out);
            } else if (list.isData(i)) {
                raw.setString(k, i, datum.data);
            } else {
                raw.setValue(k, i, datum.value[0]);
            }
        }
        k++;
    }
    for (int i = 0; i < n; i++) {
        VarSpec spec = specs[static_cast<size_t>(i)];
        std::string var = spec.var.abbr;
        char const* lu = list.getUnits(i);
        std::string units = lu && lu[0] ? lu : MosDataTool::getUnits(var.c_str());
        spec.level.set("sfc");
        spec.setVar(var.c_str(), units.c_str());
        raw.setVarSpec(i, spec);
        String label;
        spec.toInfoLabel(label);
        raw.setInfo(i, label.get());
    }
    return 1;
}

int MosRaw::print() const {
    Vyk::printf("MosRaw\n");
    return 1;
}

} // namespace VYK
