#include "surface/SfcPlot.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/DomainTool.h"
#include "plot/Plot.h"
#include "plot/StationModels.h"
#include "surface/SfcData.h"
#include "surface/SfcDataTool.h"
#include "surface/SfcFile.h"

#include <vector>

namespace VYK {

namespace {

char const* varFile() { return Vyk::resrc.get("var_file", "obsview.var"); }

// The surface side of a frame: one pass over the observations for a run of station
// variables, and the labels of a surface variable.
class SfcStations : public PlanView::Stations {
public:
    SfcStations(SfcFile& sfc, ObsMesh& mesh, DatumPlot& datums, bool thin, Date& date, Timezone& zone)
        : sfc(sfc), mesh(mesh), datums(datums), thin(thin), date(date), zone(zone) {}

    int drawStations(Plot& plot, VarList& list, int first, int last) override {
        sfc.rewind();
        mesh.setParam(PlanView::items(list, first).c_str());
        SfcRaw& reader = mesh.getReader();
        int n = last - first + 1;
        std::vector<VarSpec> specs(static_cast<size_t>(n));
        std::vector<DatumAttr> attrs(static_cast<size_t>(n));
        std::vector<int> counts(static_cast<size_t>(n), 0);
        for (int k = 0; k < n; ++k) {
            list.get(first + k, specs[static_cast<size_t>(k)]);
            PlanView::attrOf(list, first + k, attrs[static_cast<size_t>(k)]);
        }
        SfcData obs;
        Datum d;
        StationModels models(attrs);
        std::vector<Datum> values(static_cast<size_t>(n));
        while (sfc.read(obs)) {
            d.init();
            if (!reader.getInfo(obs, d))
                continue;
            for (int k = 0; k < n; ++k) {
                Datum& v = values[static_cast<size_t>(k)] = d;
                v.initVals();
                SfcDataTool::compute(obs, specs[static_cast<size_t>(k)], v);
                if (PlanView::hasValue(v))
                    ++counts[static_cast<size_t>(k)];
            }
            models.add(reader.getStationPrior(), values);
        }
        models.draw(plot, datums, thin);
        PlanView::reportEmpty(list, first, counts, "SfcPlot");
        return 1;
    }

    int addLabels(Plot& plot, VarList& list, int i, char const* title) override {
        VarSpec spec;
        list.get(i, spec);
        if (spec.fore.kind == Const::MISS)
            spec.fore.set("anal");
        if (spec.level.type1 == Const::MISS)
            spec.level.set(StrLib::equal(spec.var.abbr, "pres") ? "sl" : "sfc");
        char const* units = list.getUnits(i);
        spec.setVar(spec.var.abbr, units && units[0] ? units : SfcDataTool::getUnits(spec.var.abbr));
        return PlanView::addLabels(plot, spec, date, zone, "", title);
    }

private:
    SfcFile& sfc;
    ObsMesh& mesh;
    DatumPlot& datums;
    bool thin;
    Date& date;
    Timezone& zone;
};

} // namespace

SfcPlot::SfcPlot() { init(); }

SfcPlot::SfcPlot(char const* params) {
    init();
    setParam(params);
}

int SfcPlot::init() {
    selection.init();
    variable.clear();
    timezone.init();
    setNameConv("sfc_cvt");
    view.init();
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("grid_domain"))
        setGridDomain(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        setTimezone(s);
    if (char const* s = Vyk::resrc.getNonEmpty("plot_type"))
        setPlotType(s);
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        setVariable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("output"))
        setOutput(s);
    return readParameterSetting();
}

int SfcPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

ParamWord<SfcPlot> const SfcPlot::WORDS[] = {
    {"ct", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setColorTable(ParamWords::value(i)); }},
    {"co", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setColor(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setVariable(ParamWords::value(i)); }},
    {"if", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setNameConv(ParamWords::value(i)); }},
    {"nc", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setHour(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setTimezone(ParamWords::from(i, 3)); }},
    {"pl", 2, WordCase::EXACT, [](SfcPlot& p, char const* i) { p.setPlotType(ParamWords::from(i, 3)); }},
    {"sync", 0, WordCase::ANY, [](SfcPlot& p, char const*) { p.selection.setSync(1); }},
};

int SfcPlot::readParam(ParamWords& words) {
    if (!words.getText())
        return 1;
    words.read(WORDS, *this);
    mesh.readParam(words);
    return view.readParam(words);
}

int SfcPlot::setColorTable(char const* name) { return view.setColorTable(name); }
int SfcPlot::setColor(char const* attr) { return view.getDatumPlot().setAttr(attr); }

int SfcPlot::setVariable(char const* text) {
    variable.set(text ? text : "");
    return 1;
}

int SfcPlot::setPlotType(char const* word) { return view.setPlotType(word); }

int SfcPlot::setTimezone(char const* text) { return timezone.set(text); }
int SfcPlot::setGridDomain(char const* text) { return DomainTool::decode(gridDomain, text); }

int SfcPlot::setOutput(char const* text) {
    output.set(text ? text : "");
    return 1;
}

int SfcPlot::setPath(char const* path) { return selection.file().setPath(path) ? 1 : 0; }
int SfcPlot::setHour(char const* text) { return selection.setHour(text); }

int SfcPlot::print() {
    Vyk::printf("SfcPlot\n");
    selection.file().print();
    Vyk::printf("Params: %s\n", view.getParam());
    Vyk::printf("Variable: %s\n", variable.get());
    Vyk::printf("Plot type: %s\n", view.getPlotType());
    Vyk::printf("Timezone: ");
    timezone.print();
    Vyk::printf("Grid domain: ");
    gridDomain.print();
    Vyk::printf("Map: %d\n", view.getMapFlag() ? 1 : 0);
    Vyk::printf("Time sync: %d\n", selection.getSync());
    return 1;
}

int SfcPlot::draw(Plot& plot) {
    Filename& file = selection.file();
    if (!file.isSet())
        file.setFile("la");
    char const* name = file.getName();
    SfcFile sfc;
    if (!name || !sfc.open(name, 0, 0)) {
        Vyk::outMessage(3, "SfcPlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    Date date;
    sfc.getDate(date);

    Domain domain = gridDomain.proj != Const::MISS ? gridDomain : plot.getDomain();
    mesh.setDomain(domain);
    mesh.getReader().setVarFile(varFile());
    mesh.getReader().createHash();

    VarList list;
    PlanView::readList(list, varFile(), variable.get(), "SfcPlot");
    mesh.setFilename(name);
    SfcStations stations(sfc, mesh, view.getDatumPlot(), view.getThin(), date, timezone);
    return view.draw(plot, list, mesh, stations, variable.get());
}

} // namespace VYK
