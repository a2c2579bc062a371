#include "surface/SfcPlot.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/GridSpec.h"
#include "fields/GridTool.h"
#include "fields/Grids.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/DomainTool.h"
#include "plot/ContPlot.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "surface/SfcData.h"
#include "surface/SfcDataTool.h"
#include "surface/SfcFile.h"

#include <cstdlib>
#include <string>

namespace VYK {

namespace {

char const* varFile() { return Vyk::resrc.get("var_file", "obsview.var"); }

// Where a function's arguments end: the first entry at its layer or shallower.
int argsEnd(VarList const& list, int i) {
    int j = i + 1;
    while (j < list.count && list.getLayer(j) > list.getLayer(i))
        ++j;
    return j;
}

// An entry's format as an item list: the list's ':' between items is ','.
std::string items(VarList const& list, int i) {
    std::string s = list.getFormat(i) ? list.getFormat(i) : "";
    for (char& c : s)
        if (c == ':')
            c = ',';
    return s;
}

} // namespace

SfcPlot::SfcPlot() { init(); }

SfcPlot::SfcPlot(char const* params) {
    init();
    setParam(params);
}

int SfcPlot::init() {
    timeSync = 0;
    file.init();
    params.clear();
    variable.clear();
    timezone.init();
    plotType[0] = 0;
    mapFlag = false;
    mapFill = -1;
    setNameConv("sfc_cvt");
    datums.init();
    vector.init();
    contour.init();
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
    return setParam(Vyk::resrc.get("parameter"));
}

int SfcPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

int SfcPlot::setFile() {
    if (char const* s = Vyk::resrc.getNonEmpty("hour"))
        setHour(s);
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        setNameConv(s);
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        file.setNumFiles(s);
    return 1;
}

int SfcPlot::setNameConv(char const* conv) {
    file.setNameConv(conv);
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        file.setNumFiles(s);
    return 1;
}

int SfcPlot::setFilename() { return file.setFile() ? 1 : 0; }
int SfcPlot::setFilename(char const* spec) { return file.setFile(spec); }
int SfcPlot::setFilename(Date& d) { return file.setFile(d) ? 1 : 0; }
int SfcPlot::setFilename(Date& d, char const* spec) { return file.setFile(d, spec) ? 1 : 0; }
int SfcPlot::getDate(Date& d) { return file.getDate(d); }

int SfcPlot::getInitDate(Date& d) {
    if (!file.isSet())
        file.setFile("la");
    return file.getDate(d);
}

int SfcPlot::getDateOffset() { return file.getOffset(); }
int SfcPlot::getNumFrames() { return file.getNumFiles(); }

int SfcPlot::setParam(char const* text) {
    if (!text)
        return 1;
    Strings items(text, ',');
    for (int k = 0; k < items.getNum(); ++k) {
        char const* item = items.getString(k);
        int eq = StrLib::index(item, '=');
        char const* value = eq >= 0 ? item + eq + 1 : "";
        char const* fourth = StrLib::length(item) > 3 ? item + 3 : "";
        if (StrLib::equal(item, "ct", 2))
            setColorTable(value);
        else if (StrLib::equal(item, "co", 2))
            setColor(value);
        else if (StrLib::equal(item, "va", 2))
            setVariable(value);
        else if (StrLib::equal(item, "if", 2) || StrLib::equal(item, "nc", 2))
            setNameConv(value);
        else if (StrLib::equal(item, "ho", 2))
            setHour(value);
        else if (StrLib::equal(item, "tz", 2))
            setTimezone(fourth);
        else if (StrLib::equal(item, "pl", 2))
            setPlotType(fourth);
        else if (StrLib::iequal(item, "map"))
            mapFlag = true;
        else if (StrLib::iequal(item, "sync"))
            timeSync = 1;
        else if (StrLib::iequal(item, "map_line"))
            mapFill = 0;
        else if (StrLib::iequal(item, "map_fill"))
            mapFill = 1;
    }
    mesh.setParam(text);
    datums.setParam(text);
    contour.setParam(text);
    vector.setParam(text);
    params.set(text);
    return 1;
}

int SfcPlot::setColorTable(char const* name) {
    datums.setColorTable(name);
    contour.setColorTable(name);
    vector.setColorTable(name);
    return 1;
}

int SfcPlot::setColor(char const* attr) { return datums.setAttr(attr); }

int SfcPlot::setVariable(char const* text) {
    variable.set(text ? text : "");
    return 1;
}

int SfcPlot::setPlotType(char const* word) {
    StrLib::copy(plotType, TYPE_SIZE, word);
    return 1;
}

int SfcPlot::setTimezone(char const* text) { return timezone.set(text); }
int SfcPlot::setGridDomain(char const* text) { return DomainTool::decode(gridDomain, text); }

int SfcPlot::setOutput(char const* text) {
    output.set(text ? text : "");
    return 1;
}

int SfcPlot::setPath(char const* path) { return file.setPath(path) ? 1 : 0; }
int SfcPlot::setHour(char const* text) { return file.setFixDate(text) ? 1 : 0; }

int SfcPlot::print() {
    Vyk::printf("SfcPlot\n");
    file.print();
    Vyk::printf("Params: %s\n", params.get());
    Vyk::printf("Variable: %s\n", variable.get());
    Vyk::printf("Plot type: %s\n", plotType);
    Vyk::printf("Timezone: ");
    timezone.print();
    Vyk::printf("Grid domain: ");
    gridDomain.print();
    Vyk::printf("Map: %d\n", mapFlag ? 1 : 0);
    Vyk::printf("Time sync: %d\n", timeSync);
    return 1;
}

// Gives every entry that needs a grid its slot; slotEntry[k] is the entry whose description
// slot k is analysed from (-1 for the result of a function, -2 - i for the constant of entry i).
int SfcPlot::assignSlots(VarList& list, bool fieldMode, std::vector<int>& slotEntry) {
    slotEntry.clear();
    auto slot = [&](int i, int owner) {
        if (list.getDataIndex(i) < 0)
            list.setDataIndex(i, static_cast<int>(slotEntry.size()));
        slotEntry.push_back(owner);
    };
    int i = 0;
    while (i < list.count) {
        if (list.isFunction(i) || list.isVectFunction(i)) {
            slot(i, -1);
            if (list.isVectFunction(i))
                slotEntry.push_back(-1);
            int end = argsEnd(list, i);
            for (int j = i + 1; j < end; ++j) {
                if (list.isVect(j) || list.isGroup(j))
                    continue;
                char const* name = list.getName(j);
                slot(j, name && name[0] == '#' ? -2 - j : j);
            }
            i = end;
        } else if (list.isVect(i)) {
            int j = i + 1;
            for (; j < list.count && list.getLayer(j) == list.getLayer(i) + 1; ++j)
                slot(j, j);
            i = j;
        } else {
            if (list.isContour(i) || (fieldMode && list.isParam(i)))
                slot(i, i);
            ++i;
        }
    }
    return static_cast<int>(slotEntry.size());
}

// Analyses the observations into the slots that name a variable; constants fill theirs.
int SfcPlot::gridSlots(VarList& list, std::vector<int> const& slotEntry, Grids& grids) {
    int n = static_cast<int>(slotEntry.size());
    grids.setSize(n > 0 ? n : 1);
    std::string text;
    for (int k = 0; k < n; ++k) {
        int e = slotEntry[k];
        GridSpec spec;
        if (e >= 0)
            list.get(e, spec);
        grids.addSpec(spec);
        String s;
        if (e >= 0 && grids.isVarSet(k) && list.getString(e, s))
            text += s.get();
        else
            text += "null";
        text += ",";
    }
    mesh.setVariable(text.c_str());
    mesh.compute(grids);
    Domain d = mesh.getReader().getDomain();
    if (mesh.getGridFactor() != 1)
        d.scaleGrid(static_cast<float>(mesh.getGridFactor()));
    for (int k = 0; k < n; ++k) {
        if (slotEntry[k] > -2)
            continue;
        Grid g;
        g.setDomain(d);
        GridTool::valueGrid(g, static_cast<float>(std::atof(list.getName(-2 - slotEntry[k]) + 1)));
        grids.setGrid(k, g);
    }
    return 1;
}

// Grid functions from the deepest layer up, so that a function of functions finds its
// arguments computed.
int SfcPlot::computeFunctions(VarList& list, Grids& grids) {
    int deepest = -1;
    for (int i = 0; i < list.count; ++i)
        if (list.isFunction(i) || list.isVectFunction(i))
            deepest = list.getLayer(i) > deepest ? list.getLayer(i) : deepest;
    if (deepest < 0)
        return 1;
    Vyk::outDebug(2, "Perform functions %d\n", deepest);
    for (int layer = deepest; layer >= 0; --layer) {
        for (int i = 0; i < list.count; ++i) {
            if (list.getLayer(i) != layer || !(list.isFunction(i) || list.isVectFunction(i)))
                continue;
            Vyk::outDebug(2, "%d FUNC[%d] %s - %s\n", i, layer, list.getName(i), list.getFormat(i));
            Grids in;
            int end = argsEnd(list, i);
            bool afterVect = false;
            for (int j = i + 1; j < end; ++j) {
                int depth = list.getLayer(j) - layer;
                int k = list.getDataIndex(j);
                Grid g;
                if (depth == 1) {
                    afterVect = list.isVect(j);
                    if (k >= 0 && grids.get(k, g))
                        in.add(g);
                    if (k >= 0 && list.isVectFunction(j) && grids.get(k + 1, g)) {
                        Vyk::outDebug(4, "Extract %d %d\n", j, k + 1);
                        in.add(g);
                    }
                } else if (depth == 2 && afterVect && k >= 0 && grids.get(k, g)) {
                    in.add(g);
                }
            }
            if (Vyk::isDebug(3)) {
                in.print();
                Vyk::outDebug(3, "-------------\n");
            }
            VarSpec spec;
            list.get(i, spec);
            char const* units = list.getUnits(i);
            int slot = list.getDataIndex(i);
            Grid u, v;
            int done = list.isVectFunction(i) ? FieldCalc::process(list.getName(i), u, v, in)
                                              : FieldCalc::process(list.getName(i), u, in);
            if (!done || slot < 0)
                continue;
            Grid* out[] = {&u, &v};
            for (int c = 0; c < (list.isVectFunction(i) ? 2 : 1); ++c) {
                VarSpec merged = out[c]->getVarSpec();
                merged.update(spec);
                out[c]->setVarSpec(merged);
                if (units && units[0])
                    FieldCalc::units(*out[c], units);
                grids.setGrid(slot + c, *out[c]);
            }
        }
    }
    return 1;
}

int SfcPlot::drawVector(Plot& plot, VarList& list, Grids& grids, int i, int nested) {
    int k = list.getDataIndex(list.isVect(i) ? i + 1 : i);
    Grid u, v;
    if (k < 0 || !grids.get(k, u) || !grids.get(k + 1, v))
        return 0;
    vector.init();
    if (nested)
        vector.label = 0;
    vector.setParam(params.get());
    vector.setParam(items(list, i).c_str());
    return vector.draw(plot, u, v);
}

// A grid of the list contoured: a function's result in the entry's units with the entry's
// description as its label, an analysed variable as it came from the analysis.
int SfcPlot::drawContour(Plot& plot, VarList& list, Grids& grids, int i, bool function, int nested) {
    Grid g;
    int k = list.getDataIndex(i);
    if (k < 0 || !grids.get(k, g))
        return 0;
    if (function) {
        char const* units = list.getUnits(i);
        if (units && units[0])
            FieldCalc::units(g, units);
        VarSpec spec;
        list.get(i, spec);
        String info;
        spec.toInfoLabel(info);
        g.setInfo(info.get());
    }
    contour.init();
    // Inside a group the group's entry labels the plot, not each of its contours.
    if (nested)
        contour.label = 0;
    if (ContPlot::decodeType(plotType) != 0)
        contour.getContPlot().setType(plotType);
    contour.setParam(params.get());
    contour.setParam(items(list, i).c_str());
    return contour.draw(plot, g);
}

// One pass over the file for the station variables first..last of one layer.
int SfcPlot::drawStations(Plot& plot, SfcFile& sfc, VarList& list, int first, int last) {
    sfc.rewind();
    mesh.setParam(items(list, first).c_str());
    SfcRaw& reader = mesh.getReader();
    int n = last - first + 1;
    std::vector<VarSpec> specs(static_cast<size_t>(n));
    std::vector<DatumAttr> attrs(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        list.get(first + k, specs[static_cast<size_t>(k)]);
        // The list's ':' between attribute items is the datum's ','.
        char format[Datum::FORMAT_SIZE];
        StrLib::copy(format, sizeof format, list.getFormat(first + k));
        for (char* c = format; *c; ++c)
            if (*c == ':')
                *c = ',';
        attrs[static_cast<size_t>(k)].parse(format);
    }
    SfcData obs;
    Datum d;
    while (sfc.read(obs)) {
        d.init();
        if (!reader.getInfo(obs, d))
            continue;
        for (int k = 0; k < n; ++k) {
            d.initVals();
            SfcDataTool::compute(obs, specs[static_cast<size_t>(k)], d);
            datums.draw(plot, d, attrs[static_cast<size_t>(k)]);
        }
    }
    return 1;
}

int SfcPlot::addLabels(Plot& plot, VarList& list, int i, Date& date, char const* title) {
    VarSpec spec;
    list.get(i, spec);
    if (spec.fore.kind == Const::MISS)
        spec.fore.set("anal");
    if (spec.level.type1 == Const::MISS)
        spec.level.set(StrLib::equal(spec.var.abbr, "pres") ? "sl" : "sfc");
    char const* units = list.getUnits(i);
    spec.setVar(spec.var.abbr, units && units[0] ? units : SfcDataTool::getUnits(spec.var.abbr));
    String info, when;
    spec.toInfoLabel(info);
    plot.addLabel("ul", title ? title : info.get());
    if (!plot.labelDate.isSet())
        plot.labelDate = date;
    spec.toDateLabel(date, timezone, "", when);
    plot.addLabel("ur", when.get());
    return plot.done();
}

int SfcPlot::draw(Plot& plot) {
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

    bool fieldMode = ContPlot::decodeType(plotType) >= 1 && ContPlot::decodeType(plotType) <= 4;
    VarList list;
    list.setFile(varFile());
    VarList::process(variable.get(), list);
    if (Vyk::isDebug(2))
        list.print();
    mesh.setFilename(name);

    // Under colour-filled contours the default outlines would vanish: they come with the
    // over-map then, after the data.
    MapPlot under("default,under"), over("over");
    bool anyMap = false, anyFill = false;
    for (int k = 0; k < list.count; ++k) {
        anyMap = anyMap || list.isMap(k);
        anyFill = anyFill || list.isFillContour(k);
    }
    int contType = contour.getContPlot().type;
    bool filled = contType == 3 || contType == 4 || mapFill == 1 || (mapFill == -1 && anyFill);
    if (mapFlag && filled) {
        under.setParam("nodefault");
        over.setParam("default");
        under.fillCont = over.fillCont = 1;
    }
    bool maps = mapFlag && !anyMap;

    Vyk::outDebug(2, "Read and grid data\n");
    std::vector<int> slotEntry;
    Grids grids;
    if (assignSlots(list, fieldMode, slotEntry) > 0) {
        gridSlots(list, slotEntry, grids);
        computeFunctions(list, grids);
    }

    if (maps)
        under.draw(plot);
    int depth = 0;
    int i = 0;
    while (i < list.count) {
        plot.setLine();
        plot.setText();
        plot.setMark();
        plot.setFill();
        int layer = list.getLayer(i);
        if (depth > layer)
            depth = layer;
        bool label = false;
        int next = i + 1;
        Vyk::outDebug(4, "+I: %d LEV: %d LYR: %d LAB: %d\n", i, depth, layer, 0);
        if (list.isMap(i)) {
            MapPlot(list.getFormat(i)).draw(plot);
        } else if (list.isPanel(i)) {
            if (maps) {
                Vyk::outDebug(2, "PANEL %s\n", list.getFormat(i));
                over.draw(plot);
            }
            plot.newPanel(list.getFormat(i));
            contour.init();
            vector.init();
            if (maps)
                under.draw(plot);
        } else if (list.isVectFunction(i)) {
            Vyk::outDebug(2, "VECTFUNC %d %s - %s - %d\n", i, list.getName(i), list.getFormat(i),
                          list.getDataIndex(i));
            drawVector(plot, list, grids, i, depth);
            next = argsEnd(list, i);
        } else if (list.isFunction(i)) {
            Vyk::outDebug(2, "FUNCTION\n");
            drawContour(plot, list, grids, i, true, depth);
            next = argsEnd(list, i);
        } else if (list.isVect(i)) {
            Vyk::outDebug(2, "VECTOR %d\n", list.getDataIndex(i + 1));
            drawVector(plot, list, grids, i, depth);
            next = argsEnd(list, i);
        } else if (list.isContour(i) || (fieldMode && list.isParam(i))) {
            Vyk::outDebug(2, "CONTOUR\n");
            drawContour(plot, list, grids, i, false, depth);
        } else if (list.isGroup(i)) {
            label = depth == 0;
            depth = layer + 1;
            mesh.setParam(items(list, i).c_str());
        } else if (list.isParam(i)) {
            Vyk::outDebug(2, "PARAM\n");
            label = depth == 0;
            int last = i;
            while (last + 1 < list.count && list.isParam(last + 1) && !list.isContour(last + 1) &&
                   list.getLayer(last + 1) == layer)
                ++last;
            drawStations(plot, sfc, list, i, last);
            next = last + 1;
            // Several items of one station model are titled by the name of what they show: the
            // label of the plot variable when they are all it holds, else "Station model".
            if (label && last > i) {
                String title;
                bool whole = i == 0 && last == list.count - 1;
                if (!whole || !list.searchLabel(variable.get(), title))
                    title.copy("Station model");
                addLabels(plot, list, next - 1, date, title.get());
                label = false;
            }
        }
        if (label)
            addLabels(plot, list, next - 1, date);
        Vyk::outDebug(4, "  -I: %d LEV: %d LYR: %d LAB: %d\n  ", i, depth, layer, label ? 1 : 0);
        i = next;
    }
    if (maps)
        over.draw(plot);
    return 1;
}

} // namespace VYK
