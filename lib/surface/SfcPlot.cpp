/*
 * Draws one surface file as station plots, analysed fields and labels. The draw method opens the
 * file, takes its date, prepares the mesh and its reader, expands the variable list and hands
 * everything to the plan view. The view works through the Stations interface, for which
 * SfcStations reads the observations and has SfcDataTool compute the values.
 */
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
#include "plot/StationPass.h"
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
        // Each run of variables needs the whole file, and an earlier pass may have left it at the
        // end.
        sfc.rewind();
        mesh.setParam(PlanView::items(list, first).c_str());
        SfcRaw& reader = mesh.getReader();
        StationPass pass(list, first, last);
        SfcData obs;
        Datum d;
        while (sfc.read(obs)) {
            d.init();
            // Observations for which getInfo returns 0 are left out of the pass.
            if (reader.getInfo(obs, d))
                pass.add(d, reader.getStationPrior(),
                         [&obs](VarSpec& spec, Datum& v) { SfcDataTool::compute(obs, spec, v); });
        }
        return pass.draw(plot, datums, thin, "SfcPlot");
    }

    // Fills gaps in a local specification before labelling: a missing time becomes "anal", and a
    // missing level becomes "sl" for "pres" and "sfc" for other variables. Units from the list
    // take precedence over the variable's own.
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
    // These are references to objects owned by the caller, some of them locals of draw, so this
    // object must not outlive that call.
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

// Both constructors call this, and the one with parameters does so first, so that its words
// override the settings read here.
int SfcPlot::init() {
    layer.init(*this, "sfc_cvt");
    if (char const* s = Vyk::resrc.getNonEmpty("output"))
        output.set(s);
    return readParameterSetting();
}

int SfcPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

// Empty text succeeds without change. Otherwise the mesh and the layer both see the same words,
// and the layer's result is returned.
int SfcPlot::readParam(ParamWords& words) {
    if (!words.getText())
        return 1;
    mesh.readParam(words);
    return layer.readParam(words);
}

int SfcPlot::print() {
    Vyk::printf("SfcPlot\n");
    return layer.print();
}

int SfcPlot::draw(Plot& plot) {
    char const* name = layer.fileName();
    SfcFile sfc;
    // A missing name and a failed open end here, before the mesh is touched.
    if (!name || !sfc.open(name, 0, 0)) {
        Vyk::outMessage(3, "SfcPlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    Date date;
    sfc.getDate(date);

    Domain domain = layer.analysisDomain(plot);
    // The domain, variable file and hash are set up before the view draws, since the stations use
    // this same reader.
    mesh.setDomain(domain);
    mesh.getReader().setVarFile(varFile());
    mesh.getReader().createHash();

    VarList list;
    PlanView::readList(list, varFile(), layer.variable.get(), "SfcPlot");
    mesh.setFilename(name);
    PlanView& view = layer.view;
    SfcStations stations(sfc, mesh, view.getDatumPlot(), view.getThin(), date, layer.timezone);
    return view.draw(plot, list, mesh, stations, layer.variable.get());
}

} // namespace VYK
