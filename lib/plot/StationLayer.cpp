/*
 * Fills a station layer's settings and resolves them when the layer is drawn. Setting init clears
 * the members and writes the resources over them, and readParam then changes single settings by
 * parameter word. The file name and the analysis domain are worked out on request, so they follow
 * the settings as they stand at that moment.
 */
#include "plot/StationLayer.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "plot/Drawing.h"
#include "plot/Plot.h"

namespace VYK {

int StationLayer::init(Drawing& drawing, char const* conv) {
    selection.init();
    variable.clear();
    timezone.init();
    // The view is reset before any resource is read, since its plot type is set further down and a
    // later reset would undo it. A resource that is absent or empty leaves the reset value.
    view.init();
    selection.setNameConv(conv);
    selection.readSettings(drawing);
    if (char const* s = Vyk::resrc.getNonEmpty("grid_domain"))
        DomainTool::decode(gridDomain, s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        timezone.set(s);
    if (char const* s = Vyk::resrc.getNonEmpty("plot_type"))
        view.setPlotType(s);
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        variable.set(s);
    return 1;
}

// Zone and plot type are cut at a fixed offset, so "pl=barb" hands on "barb".
ParamWord<StationLayer> const StationLayer::WORDS[] = {
    {"ct", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.view.setColorTable(ParamWords::value(i)); }},
    {"co", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.view.getDatumPlot().setAttr(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](StationLayer& l, char const* i) { l.variable.set(ParamWords::value(i)); }},
    {"if", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.selection.setNameConv(ParamWords::value(i)); }},
    {"nc", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.selection.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.selection.setHour(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.timezone.set(ParamWords::from(i, 3)); }},
    {"pl", 2, WordCase::EXACT,
     [](StationLayer& l, char const* i) { l.view.setPlotType(ParamWords::from(i, 3)); }},
    {"sync", 0, WordCase::ANY, [](StationLayer& l, char const*) { l.selection.setSync(1); }},
};

int StationLayer::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    // The view gets the same words after the layer's own table, and its result alone is returned.
    return view.readParam(words);
}

char const* StationLayer::fileName() { return selection.latest().getName(); }

Domain StationLayer::analysisDomain(Plot& plot) const {
    // The projection stands for the whole domain: Const::MISS there means that no grid domain is
    // set.
    return gridDomain.proj != Const::MISS ? gridDomain : plot.getDomain();
}

int StationLayer::print() const {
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

} // namespace VYK
