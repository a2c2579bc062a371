/*
 * Draws the plan view by opening the upper-air file, preparing the mesh and its sounding reader,
 * and handing both to the shared view through a station adapter. The view calls back into that
 * adapter to complete grid specifications, draw station models and add labels. Station values are
 * computed from soundings read one at a time, while gridded fields go through the mesh. File, mesh
 * and reader are shared between these calls, so the setup in draw() has to be finished before the
 * view takes over.
 */
#include "upperair/UpaPlot.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/GridSpec.h"
#include "fields/GridTool.h"
#include "fields/Level.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/DomainTool.h"
#include "plot/Plot.h"
#include "plot/StationPass.h"
#include "upperair/UpaData.h"
#include "upperair/UpaDataTool.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"

#include <vector>

namespace VYK {

namespace {

char const* varFile() { return Vyk::resrc.get("var_file", "soundview.var"); }

// The upper-air side of a frame: every entry is taken at the frame's level unless it names
// one of its own; station values come from each merged sounding.
class UpaStations : public PlanView::Stations {
public:
    // Everything but the thin flag is held by reference, so the adapter must not outlive the
    // objects given to it.
    UpaStations(UpaFile& upa, SoundMesh& mesh, DatumPlot& datums, bool thin, Level& level, Date& date,
                Timezone& zone)
        : upa(upa), mesh(mesh), datums(datums), thin(thin), level(level), date(date), zone(zone) {}

    void complete(GridSpec& spec) override {
        // An unset frame level must not be pushed into the specification.
        if (level.type1 != Const::MISS)
            GridTool::updateSpec(spec, level);
    }

    int drawStations(Plot& plot, VarList& list, int first, int last) override {
        // The loop below reads to the end of the file, so a further call would find no reports
        // without this.
        upa.rewind();
        mesh.setParam(PlanView::items(list, first).c_str());
        UpaRaw& reader = mesh.getReader();
        StationPass pass(list, first, last);
        // Levels are settled before any sounding is read, because the callback evaluates these
        // same specifications for each station.
        for (int k = 0; k < pass.size(); ++k)
            reader.updateSpec(pass.spec(k), level);
        UpaRawinData report;
        UpaData sounding;
        Datum d;
        // One sounding object serves the whole loop and the callback refers to it, so its contents
        // are those of the current station until the next read overwrites them. Stations without a
        // position cannot be plotted and are left out.
        while (reader.readSounding(upa, report, sounding, d))
            if (d.loc.lat != Const::MISS)
                pass.add(d, reader.getStationPrior(), [&sounding](VarSpec& spec, Datum& v) {
                    UpaDataTool::compute(sounding, spec, v);
                });
        return pass.draw(plot, datums, thin, "UpaPlot");
    }

    int addLabels(Plot& plot, VarList& list, int i, char const* title) override {
        VarSpec spec;
        list.get(i, spec);
        if (spec.fore.kind == Const::MISS)
            spec.fore.set("anal");
        mesh.getReader().updateSpec(spec, level);
        char const* units = list.getUnits(i);
        // Units from the variable list win; the natural units are the fallback, matching what
        // compute() delivers when none are requested.
        spec.setVar(spec.var.abbr, units && units[0] ? units : UpaDataTool::getUnits(spec.var.abbr));
        return PlanView::addLabels(plot, spec, date, zone, "", title);
    }

private:
    UpaFile& upa;
    SoundMesh& mesh;
    DatumPlot& datums;
    bool thin;
    Level& level;
    Date& date;
    Timezone& zone;
};

} // namespace

UpaPlot::UpaPlot() { init(); }

UpaPlot::UpaPlot(char const* param) {
    init();
    setParam(param);
}

// Settings are applied from general to specific: cleared state, then the level resource, then the
// parameter setting, so a later one can replace an earlier one.
int UpaPlot::init() {
    layer.init(*this, "upa_cvt");
    level.clear();
    if (char const* s = Vyk::resrc.getNonEmpty("level"))
        level.set(s);
    return readParameterSetting();
}

int UpaPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

ParamWord<UpaPlot> const UpaPlot::WORDS[] = {
    {"le", 2, WordCase::EXACT, [](UpaPlot& p, char const* i) { p.level.set(ParamWords::value(i)); }},
};

int UpaPlot::readParam(ParamWords& words) {
    if (!words.getText())
        return 1;
    // The same words are offered to the plot, the mesh and the layer in turn, and the layer's
    // answer is the result.
    words.read(WORDS, *this);
    mesh.readParam(words);
    return layer.readParam(words);
}

int UpaPlot::print() {
    Vyk::printf("UpaPlot\n");
    return 1;
}

int UpaPlot::draw(Plot& plot) {
    char const* name = layer.fileName();
    UpaFile upa;
    if (!name || !upa.open(name, 0, 0)) {
        Vyk::outMessage(3, "UpaPlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    Date date;
    upa.getDate(date);

    Domain domain = layer.analysisDomain(plot);
    mesh.setDomain(domain);
    mesh.getReader().setVarFile(varFile());
    // Soundings are accepted by looking their station up in this table, so it has to exist before
    // the view asks for stations. It is built for the reader's domain, which is why the domain is
    // set first.
    mesh.getReader().createHash();

    VarList list;
    PlanView::readList(list, varFile(), layer.variable.get(), "UpaPlot");
    mesh.setFilename(name);

    Level at;
    if (level.get() && level.get()[0])
        at.set(level.get());
    mesh.setLevel(level.get());
    PlanView& view = layer.view;
    // The adapter refers to locals of this function, which is sound because it is used within the
    // draw call that follows.
    UpaStations stations(upa, mesh, view.getDatumPlot(), view.getThin(), at, date, layer.timezone);
    return view.draw(plot, list, mesh, stations);
}

} // namespace VYK
