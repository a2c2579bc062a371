/*
 * Draws station guidance from one MOS file as a plan view, with the same file also handed to the
 * mesh for gridding. Settings and parameter words fill the plot's fields first; draw then opens
 * the latest file, prepares the mesh and its reader, and builds the variable list. PlanView gets
 * back to the guidance through a local Stations object, which reads the station blocks and
 * supplies labels. The model name and the file naming convention are held separately and have to
 * be changed together. The forecast time is likewise held twice, here and in the mesh's reader.
 */
#include "guidance/MosPlot.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/ForeTime.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/GridSpec.h"
#include "fields/GridTool.h"
#include "fields/ModelSpec.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/DomainTool.h"
#include "guidance/MosData.h"
#include "guidance/MosDataTool.h"
#include "guidance/MosFile.h"
#include "plot/Plot.h"
#include "plot/StationPass.h"

#include <vector>

namespace VYK {

namespace {

char const* varFile() { return Vyk::resrc.get("var_file", "guideview.var"); }

// The guidance side of a frame: every entry is taken at the frame's projection unless it names
// one of its own; stations are placed and thinned by the guidance converter.
class MosStations : public PlanView::Stations {
public:
    // Keeps references only, so the file, reader, time, date and zone must outlive this object; in
    // draw they are locals or members that last until the view has finished.
    MosStations(MosFile& mos, MosRaw& reader, DatumPlot& datums, bool thin, ForeTime& fore, Date& date,
                Timezone& zone)
        : mos(mos), reader(reader), datums(datums), thin(thin), fore(fore), date(date), zone(zone) {}

    void complete(GridSpec& spec) override { GridTool::updateSpec(spec, fore); }

    // Rewinds first because an earlier group of variables may have read the file to its end. Each
    // block is then evaluated for the variables first to last.
    int drawStations(Plot& plot, VarList& list, int first, int last) override {
        mos.rewind();
        StationPass pass(list, first, last);
        // Specs are completed before the first block is read, since compute looks for a column at
        // the spec's forecast hour.
        for (int k = 0; k < pass.size(); ++k)
            reader.updateSpec(pass.spec(k), fore);
        MosData data;
        Datum d;
        while (mos.read(data)) {
            d.init();
            if (!reader.getInfo(data, d))
                continue;
            // The callback refers to data, which the next read resets and refills, so it is good
            // for this turn of the loop only.
            pass.add(d, reader.getStationPrior(),
                     [&data](VarSpec& spec, Datum& v) { MosDataTool::compute(data, spec, v); });
            Vyk::outDebug(4, "  *I: %d LEV: %d LYR: %d LAB: %d\n", first, list.getLayer(first),
                          list.getLayer(last), 0);
        }
        // Stations reach the plot only here, after the last block; add is not given the plot.
        return pass.draw(plot, datums, thin, "MosPlot");
    }

    int addLabels(Plot& plot, VarList& list, int i, char const* title) override {
        VarSpec spec;
        list.get(i, spec);
        reader.updateSpec(spec, fore);
        // A variable without a forecast kind or start hour is labelled as an analysis.
        if (spec.fore.kind == Const::MISS || spec.fore.start == Const::MISS)
            spec.fore.set("anal");
        spec.level.set("sfc");
        char const* units = list.getUnits(i);
        // Units from the list win; an empty or null text falls back to the variable's default
        // unit.
        spec.setVar(spec.var.abbr, units && units[0] ? units : MosDataTool::getUnits(spec.var.abbr));
        return PlanView::addLabels(plot, spec, date, zone, mos.getModel(), title);
    }

private:
    MosFile& mos;
    MosRaw& reader;
    DatumPlot& datums;
    bool thin;
    ForeTime& fore;
    Date& date;
    Timezone& zone;
};

} // namespace

MosPlot::MosPlot() { init(); }

MosPlot::MosPlot(char const* param) {
    init();
    setParam(param);
}

// The order matters: setFile looks at the model name and may replace the naming convention, so
// both are given their defaults before it runs.
int MosPlot::init() {
    files_.init();
    colorTable.clear();
    color.clear();
    variable.clear();
    timezone.init();
    model[0] = 0;
    view.init();
    if (char const* s = Vyk::resrc.getNonEmpty("grid_domain"))
        DomainTool::decode(gridDomain, s);
    setModel(Vyk::resrc.get("model", "nam"));
    setForeTime(Vyk::resrc.get("time", "24hr"));
    setNameConv("mos_dat");
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        files_.setNumFrames(s);
    return readParameterSetting();
}

int MosPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

// A model whose description names no naming convention keeps the one the plot has: a plot
// without any convention could find no file at all.
int MosPlot::useModel(char const* name) {
    ModelSpec spec;
    spec.set(name);
    if (spec.numPieces > 0 && spec.pieces[0].nameConv[0])
        setNameConv(spec.pieces[0].nameConv);
    return 1;
}

// A model name already held wins over the model setting, and in_file counts only when both are
// empty. With no model setting, init has stored "nam", so the first branch is taken.
int MosPlot::setFile() {
    if (char const* s = Vyk::resrc.getNonEmpty("hour"))
        setHour(s);
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    if (model[0]) {
        useModel(model);
    } else if (char const* s = Vyk::resrc.getNonEmpty("model")) {
        setModel(s);
        useModel(model);
    } else if (char const* s = Vyk::resrc.getNonEmpty("in_file")) {
        setNameConv(s);
    }
    return 1;
}

// The station side builds its time from foreTime at each draw, while the gridded side uses the
// reader's copy; setting just one would let the two differ.
int MosPlot::setForeTime(char const* text) {
    foreTime.set(text ? text : "");
    mesh.getReader().setForeTime(text);
    return 1;
}

ParamWord<MosPlot> const MosPlot::WORDS[] = {
    {"mo", 2, WordCase::EXACT,
     [](MosPlot& p, char const* i) {
         p.setModel(ParamWords::from(i, 3));
         // setModel copies just the name, so without this step files would still be sought under
         // the previous convention.
         p.useModel(p.model);
     }},
    {"ct", 2, WordCase::EXACT, [](MosPlot& p, char const* i) { p.setColorTable(ParamWords::value(i)); }},
    {"co", 2, WordCase::EXACT, [](MosPlot& p, char const* i) { p.setColor(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](MosPlot& p, char const* i) { p.setVariable(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](MosPlot& p, char const* i) { p.setHour(ParamWords::value(i)); }},
    {"ft", 2, WordCase::EXACT, [](MosPlot& p, char const* i) { p.setForeTime(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](MosPlot& p, char const* i) { p.timezone.set(ParamWords::from(i, 3)); }},
};

int MosPlot::readParam(ParamWords& words) {
    if (!words.getText())
        return 1;
    // The plot's own words are read first, then the view reads from the same words.
    words.read(WORDS, *this);
    return view.readParam(words);
}

int MosPlot::setPath(char const* path) { return files_.file().setPath(path) ? 1 : 0; }

int MosPlot::setModel(char const* name) {
    StrLib::copy(model, MODEL_SIZE, name ? name : "");
    return 1;
}

int MosPlot::setHour(char const* text) {
    files_.setHour(text);
    return 1;
}

int MosPlot::setColorTable(char const* text) {
    colorTable.set(text ? text : "");
    return 1;
}

int MosPlot::setColor(char const* text) {
    color.set(text ? text : "");
    return 1;
}

int MosPlot::setVariable(char const* text) {
    variable.set(text ? text : "");
    return 1;
}

int MosPlot::print() {
    Vyk::printf("MosPlot\n");
    return 1;
}

int MosPlot::draw(Plot& plot) {
    Filename& file = files_.latest();
    char const* name = file.getName();
    MosFile mos;
    // An unknown name leaves the reader on NAM, the model its constructor selects.
    mos.setModel(model);
    if (!name || !mos.open(file)) {
        Vyk::outMessage(3, "MosPlot: Unable to open file: %s\n", name ? name : "");
        return 0;
    }
    Vyk::outMessage(6, "Plotting file: %s\n", name);
    Date date;
    mos.getDate(date);
    // A file named outside the naming convention has no date in its name: the bulletins give
    // their run, so the date label still says which run is drawn.
    if (!date.isSet()) {
        MosData first;
        // If no block of the model is found, the date stays unset.
        if (mos.read(first))
            first.getDate(date);
        mos.rewind();
    }

    // A missing projection means no grid_domain was decoded, and the plot's own domain is used.
    Domain domain = gridDomain.proj != Const::MISS ? gridDomain : plot.getDomain();
    MosRaw& reader = mesh.getReader();
    reader.setModel(model);
    // The file drawn is the file gridded, also when it was named outside the convention.
    mesh.setFilename(name);
    mesh.setDomain(domain);
    reader.setVarFile(varFile());
    reader.setPrior(domain);
    reader.createHash();

    view.setPlotType(Vyk::resrc.get("plot_type", ""));
    // The color_data setting wins over the plot's colour, which wins over green: colour "red"
    // without color_data gives red.
    char const* colorDefault = color.get() && color.get()[0] ? color.get() : "green";
    view.getDatumPlot().setAttr(Vyk::resrc.get("color_data", colorDefault));

    VarList list;
    // Here the plot's own variable text wins over the setting, the reverse of the colour above.
    char const* vars = variable.get() && variable.get()[0] ? variable.get() : Vyk::resrc.get("variable", "");
    PlanView::readList(list, varFile(), vars, "MosPlot");

    ForeTime fore(foreTime.get());
    MosStations stations(mos, reader, view.getDatumPlot(), view.getThin(), fore, date, timezone);
    return view.draw(plot, list, mesh, stations);
}

} // namespace VYK
