/*
 * Plots a list of variables: it parses the list, gives the fields numbered slots in a Grids, reads
 * them, computes functions and draws the entries in list order. The list is flat, and nesting
 * shows only in each entry's layer number, so arguments, vector components and group members are
 * found by comparing layers. draw(plot) must keep the order assignSlots(), read,
 * computeFunctions(), drawEntries(), since each step relies on the slots left by the one before.
 * One contour layer and one vector layer are reset and reused from entry to entry.
 */
#include "plot/GridPlot.h"

#include "core/FileTool.h"
#include "core/ForeTime.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/GridFile.h"
#include "fields/GridSpec.h"
#include "fields/GridTool.h"
#include "fields/Grids.h"
#include "fields/Level.h"
#include "fields/VarList.h"
#include "fields/VarName.h"
#include "fields/VarNameItem.h"
#include "fields/VarSpec.h"
#include "geo/DomainTool.h"
#include "plot/ContPlot.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

// The end of the entries nested under entry i: the first later entry at its layer or above.
int endOfNested(VarList& list, int i) {
    // With layers 0,1,2,1,0, entry 0 ends at 4 and entry 1 at 3. The last entry of the list gives
    // list.count, so the result is a bound and not always a valid index.
    int j = i + 1;
    while (j < list.count && list.getLayer(j) > list.getLayer(i))
        j++;
    return j;
}

// The grid of a slot; false for an entry without a slot or a slot nothing was read into.
bool slotGrid(Grids& grids, int index, Grid& g) {
    return index >= 0 && grids.isSet(index) && grids.getGrid(index, g);
}

// Whether an entry of the list is colour-filled ("cf" or "lcf" in its format). The drawing's
// own type alone would leave the outlines under the bands of a list that fills.
bool anyFill(VarList& list) {
    for (int i = 0; i < list.count; i++) {
        Strings words(list.getFormat(i), ',');
        for (int k = 0; k < words.getNum(); k++) {
            int type = ContPlot::decodeType(words.getString(k));
            if (type == 3 || type == 4)
                return true;
        }
    }
    return false;
}

} // namespace

GridPlot::GridPlot() : map(false), mapFill(-1) { init(); }

GridPlot::GridPlot(char const* params) : GridPlot() { setParam(params); }

GridPlot::~GridPlot() = default;

// model is emptied before setFile(), which takes the "model" setting only when no model is set.
int GridPlot::init() {
    model[0] = 0;
    map = false;
    foreTimes.clear();
    params.clear();
    cont.init();
    mapFill = -1;
    setFile();
    if (char const* s = Vyk::resrc.get("num_hour"); StrLib::valid(s))
        file().setNumFiles(s);
    if (char const* s = Vyk::resrc.get("time"); StrLib::valid(s))
        setForeTime(s);
    if (char const* s = Vyk::resrc.get("level"); StrLib::valid(s))
        level.set(s);
    if (char const* s = Vyk::resrc.get("parameter"); StrLib::valid(s)) {
        // The words are applied now and also kept, since drawEntries() resets its layers and needs
        // to give them again.
        ParamWords words(s);
        readParam(words);
        params.set(s);
    }
    return 1;
}

int GridPlot::setFile() {
    if (char const* s = Vyk::resrc.get("hour"); StrLib::valid(s))
        setHour(s);
    // A model set earlier wins over the setting. The setting is copied straight into model, so
    // useModel() below must still parse it.
    if (!model[0])
        if (char const* m = Vyk::resrc.get("model"); StrLib::valid(m))
            StrLib::copy(model, sizeof model, m);
    if (model[0]) {
        useModel();
    } else {
        file().setNameConv(Vyk::resrc.get("in_file", "grid"));
    }
    return 1;
}

// "gs" and "va" both set the variable list, so whichever is applied last wins. mapFill is -1 until
// one of the map words sets 0 for lines or 1 for fill; -1 lets draw() decide from the contour
// types.
ParamWord<GridPlot> const GridPlot::WORDS[] = {
    {"mo", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.setModel(ParamWords::from(i, 3)); }},
    {"gs", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.variable.set(ParamWords::from(i, 3)); }},
    {"va", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.variable.set(ParamWords::from(i, 3)); }},
    {"ho", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.setHour(ParamWords::value(i)); }},
    {"le", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.level.set(ParamWords::value(i)); }},
    {"ft", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.setForeTime(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](GridPlot& g, char const* i) { g.timezone.set(ParamWords::from(i, 3)); }},
    {"map_line", 0, WordCase::EXACT, [](GridPlot& g, char const*) { g.mapFill = 0; }},
    {"map_fill", 0, WordCase::EXACT, [](GridPlot& g, char const*) { g.mapFill = 1; }},
};

int GridPlot::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    reader.readParam(words);
    cont.readParam(words);
    vect.readParam(words);
    return 1;
}

int GridPlot::setParam(char const* text) {
    // Empty text returns before params is touched, so the words given earlier are kept for the
    // entries.
    if (!StrLib::valid(text))
        return 1;
    params.set(text);
    return GridDrawing::setParam(text);
}

// "first-last/step" becomes the list first, first+step, ... up to last. A step of 0 or less
// would never reach last: such a range gives its first time alone. A range of more than
// MAX_FORE_TIMES frames is cut there, so that a mistyped range cannot fill the memory.
int GridPlot::setForeTime(char const* text) {
    int first, last, step;
    char tail;
    // tail catches anything after the step: "0-12/6" converts three items and is a range, while
    // "0-12/6h" converts four and is kept as plain text.
    if (text && std::sscanf(text, "%d-%d/%d%c", &first, &last, &step, &tail) == 3) {
        int n = 0;
        // For "0-12/6" t runs 0, 6, 12 and stops at 18, adding three items. t is a long long so
        // that adding the step near the largest int cannot overflow.
        for (long long t = first; t <= last && n < MAX_FORE_TIMES; t += step, n++) {
            char item[24];
            std::snprintf(item, sizeof item, "%lld", t);
            if (foreTimes.length() > 0)
                foreTimes.append(',');
            foreTimes.append(item);
            if (step <= 0)
                break;
        }
        if (n == MAX_FORE_TIMES)
            Vyk::outWarning("GridPlot: forecast times cut after %d: %s\n", MAX_FORE_TIMES, text);
        return 1;
    }
    foreTimes.set(text ? text : "");
    return 1;
}

int GridPlot::getLoopType() { return StrLib::index(foreTimes.get(), ',') >= 0 ? 2 : 1; }

int GridPlot::getNumFrames() {
    // Without a list of times the frames are the selected files; with "0,6,12" there are 3. The
    // comma test must match the one in getLoopType().
    if (StrLib::index(foreTimes.get(), ',') < 0)
        return file().getNumFiles();
    return Strings(foreTimes.get(), ',').getNum();
}

int GridPlot::getDomain(Domain& d) {
    files_.latest();
    if (FileTool::isStdio(file().getName())) {
        DomainTool::decode(d, "us");
        return 1;
    }
    GridFile gf;
    Grid g;
    if (file().getName() && gf.open(file().getName()) && gf.read(g)) {
        d = g.getDomain();
        return 1;
    }
    DomainTool::decode(d, "us");
    return 0;
}

int GridPlot::setHour(char const* text) { return file().setFixDate(text), 1; }
int GridPlot::setColorFill(char const* s) { return colorFill.set(s ? s : ""), 1; }
int GridPlot::setVariable(char const* s) { return variable.set(s ? s : ""), 1; }

int GridPlot::print() {
    Vyk::printf("GridPlot\n");
    return 1;
}

int GridPlot::draw(Plot& plot, Grid& g) {
    if (&g != &grid)
        grid = g;
    plot.addCallback("AnyEvent", this, nullptr);
    if (colorFill.valid())
        cont.setColorFill(colorFill.get());
    else if (char const* s = Vyk::resrc.get("color_fill"); StrLib::valid(s))
        cont.setColorFill(s);
    cont.draw(plot, grid);
    return 1;
}

// Gives every entry that holds a field its slot in grids: the specs of fields to read, empty
// slots for function results (two for a vector function), full grids for constants "#v".
int GridPlot::assignSlots(VarList& list, Grids& grids, ForeTime& fore, Level& lev) {
    VarName names;
    for (int i = 0; i < list.count; i++) {
        if (list.isFunction(i) || list.isVectFunction(i)) {
            // The second slot of a vector function directly follows the first. Only the first
            // index is stored, and the later steps reach the other as index + 1, so no slot may be
            // added in between.
            list.setDataIndex(i, grids.addSpec(GridSpec()));
            if (list.isVectFunction(i))
                grids.addSpec(GridSpec());
            continue;
        }
        // These entries hold no field of their own. A vector's components and a group's members
        // are separate entries and are dealt with when the loop reaches them.
        if (list.isVect(i) || list.isGroup(i) || list.isMap(i) || list.isPanel(i))
            continue;
        char const* name = list.getName(i);
        if (name[0] == '#') {
            Grid value;
            // For "#2.5" the text after the sign gives a grid of the value 2.5.
            GridTool::valueGrid(value, static_cast<float>(std::atof(name + 1)));
            VarSpec spec = value.getVarSpec();
            spec.update(fore, lev);
            value.setVarSpec(spec);
            // An empty spec reserves the slot and the grid is put in at once, so the constant is
            // there before anything is read.
            int k = grids.addSpec(GridSpec());
            grids.setGrid(k, value);
            list.setDataIndex(i, k);
            continue;
        }
        GridSpec spec;
        list.get(i, spec);
        VarNameItem item;
        names.get(name, item);
        GridTool::updateSpec(spec, fore, lev, item);
        list.setDataIndex(i, grids.addSpec(spec));
    }
    return 1;
}

// Computes the functions from the deepest layer up, so that a function's result is there
// before the function that takes it as an argument. The arguments of a function at layer L
// are the entries at L+1 after it, and the components (at L+2) of a vector among them.
int GridPlot::computeFunctions(VarList& list, Grids& grids) {
    // Say f takes g and b, and g takes a: the layers are 0 for f, 1 for g, 2 for a and 1 for b. g
    // is computed first into its slot; f then takes g and b at layer 1 and passes over a at layer
    // 2.
    int deepest = -1;
    for (int i = 0; i < list.count; i++)
        if (list.isFunction(i) || list.isVectFunction(i))
            deepest = std::max(deepest, list.getLayer(i));
    if (deepest < 0)
        return 1;
    Vyk::outDebug(2, "Perform functions %d\n", deepest);
    for (int layer = deepest; layer >= 0; layer--) {
        for (int i = 0; i < list.count; i++) {
            if (list.getLayer(i) != layer || !(list.isFunction(i) || list.isVectFunction(i)))
                continue;
            char const* name = list.getName(i);
            Vyk::outDebug(2, "%d FUNC[%d] %s - %s\n", i, layer, name, list.getFormat(i));
            Grids args;
            bool complete = true;
            // Argument grids go into args in list order, so their positions there are the order of
            // the function's arguments. One missing grid marks the whole call incomplete.
            auto take = [&](int index) {
                Grid g;
                Vyk::outDebug(4, "Extract %d %d\n", i, index);
                if (slotGrid(grids, index, g))
                    args.setGrid(args.addSpec(GridSpec()), g);
                else
                    complete = false;
            };
            bool afterVect = false;
            int end = endOfNested(list, i);
            for (int j = i + 1; j < end; j++) {
                int lj = list.getLayer(j);
                if (lj == layer + 1) {
                    // A plain vector has no slot, so its components one layer down are taken
                    // instead. The flag is set anew at each direct argument; entries at layer + 2
                    // under a nested function are that function's own arguments and stay out.
                    afterVect = list.isVect(j);
                    if (afterVect)
                        continue;
                    take(list.getDataIndex(j));
                    if (list.isVectFunction(j))
                        take(list.getDataIndex(j) + 1);
                } else if (lj == layer + 2 && afterVect) {
                    take(list.getDataIndex(j));
                }
            }
            // The slot stays empty, so functions that take this result are skipped in their turn,
            // and drawing reports no data for the entry.
            if (!complete) {
                Vyk::outWarning("GridPlot: missing data for %s\n", name);
                continue;
            }
            VarSpec entry;
            list.get(i, entry);
            int index = list.getDataIndex(i);
            Grid out[2];
            int n = list.isVectFunction(i) ? 2 : 1;
            int done = n == 2 ? FieldCalc::process(name, out[0], out[1], args)
                              : FieldCalc::process(name, out[0], args);
            if (done != 1) {
                Vyk::outWarning("GridPlot: unable to compute %s\n", name);
                continue;
            }
            Vyk::outDebug(3, "-------------\n");
            for (int k = 0; k < n; k++) {
                VarSpec s = out[k].getVarSpec();
                VarSpec::update(s, entry, VarSpec::UPD_TIME | VarSpec::UPD_LEVEL);
                out[k].setVarSpec(s);
                FieldCalc::units(out[k], list.getUnits(i));
                grids.setGrid(index + k, out[k]);
            }
        }
    }
    return 1;
}

namespace {

// The grid of an entry in the entry's units (or else in the given ones), described by the
// entry.
bool entryGrid(VarList& list, Grids& grids, int i, int index, Grid& g, bool describe,
               char const* otherUnits = "") {
    if (!slotGrid(grids, index, g)) {
        Vyk::outMessage(4, "GridPlot: no data for %s\n", list.getName(i));
        return false;
    }
    char const* units = list.getUnits(i);
    FieldCalc::units(g, units[0] ? units : otherUnits);
    if (describe) {
        VarSpec spec;
        list.get(i, spec);
        String info;
        spec.toInfoLabel(info);
        g.setInfo(info.get());
    }
    return true;
}

} // namespace

int GridPlot::drawEntries(Plot& plot, VarList& list, Grids& grids, Date& fileDate, MapPlot* under,
                          MapPlot* over) {
    Vyk::outDebug(2, "Plot data\n");
    ForeTime fore(Strings(foreTimes.get(), ',').getString(0));
    Level lev(level.get());
    // depth tells whether an entry stands alone (0) or belongs to a group. A group at layer 0 sets
    // it to 1, so its entries at layer 1 draw without labels; the next entry at layer 0 brings it
    // back to 0 through the min.
    int depth = 0;
    int i = 0;
    int wanted = 0, drawn = 0; // data entries, and those whose grids were there
    while (i < list.count) {
        int layer = list.getLayer(i);
        depth = std::min(depth, layer);
        plot.setLine();
        plot.setText();
        plot.setMark();
        plot.setFill();
        char const* name = list.getName(i);
        char const* format = list.getFormat(i);
        int index = list.getDataIndex(i);
        // Groups keep this step of one, so their members are drawn in turn. Functions and vectors
        // move next past their nested entries, which are inputs and are not drawn by themselves.
        int next = i + 1;
        if (list.isMap(i)) {
            MapPlot layerMap(format);
            layerMap.draw(plot);
        } else if (list.isPanel(i)) {
            // The outlines of the panel being left must go on before newPanel(). draw() puts under
            // on the first panel and over on the last, so between them each panel gets both.
            if (over)
                over->draw(plot);
            Vyk::outDebug(2, "PANEL %s\n", format);
            plot.newPanel(format);
            cont.init();
            vect.init();
            if (under)
                under->draw(plot);
        } else if (list.isFunction(i) || list.isParam(i)) {
            if (list.isFunction(i)) {
                Vyk::outDebug(2, "FUNC %s - %s - %d\n", name, format, index);
                next = endOfNested(list, i);
            } else {
                Vyk::outDebug(2, "CONT %s - %s\n", name, format);
            }
            Grid g;
            wanted++;
            if (entryGrid(list, grids, i, index, g, true)) {
                drawn++;
                // The order matters: init() sets label back to 1, so it comes before label = 0,
                // and the format is read after the common words so that it can override them.
                cont.init();
                if (depth != 0)
                    cont.label = 0;
                ParamWords given(params.get()), own(format);
                cont.readParam(given);
                cont.readParam(own);
                cont.draw(plot, g);
            }
        } else if (list.isVect(i) || list.isVectFunction(i)) {
            Grid u, v;
            bool have;
            next = endOfNested(list, i);
            if (list.isVectFunction(i)) {
                Vyk::outDebug(2, "VECTFUNC %d %s - %s - %d\n", i, name, format, index);
                have = entryGrid(list, grids, i, index, u, true) &&
                       entryGrid(list, grids, i, index + 1, v, false);
            } else {
                Vyk::outDebug(2, "VECT %d %s - %s\n", i, name, format);
                // Looks for the first two entries one layer below the vector; deeper ones, such as
                // arguments of a component that is a function, are passed over. With fewer than
                // two, nothing is drawn.
                int comp[2] = {-1, -1}, found = 0;
                for (int j = i + 1; j < next && found < 2; j++)
                    if (list.getLayer(j) == layer + 1)
                        comp[found++] = j;
                // Components without units of their own are in the units of their vector
                // ("wind<uwnd,vwnd>[kt,barb]" is a wind in knots).
                char const* units = list.getUnits(i);
                have = found == 2 &&
                       entryGrid(list, grids, comp[0], list.getDataIndex(comp[0]), u, false, units) &&
                       entryGrid(list, grids, comp[1], list.getDataIndex(comp[1]), v, false, units);
            }
            wanted++;
            if (have) {
                drawn++;
                vect.init();
                if (depth != 0)
                    vect.label = 0;
                ParamWords given(params.get()), own(format);
                vect.readParam(given);
                vect.readParam(own);
                vect.draw(plot, u, v);
            }
        } else if (list.isGroup(i)) {
            Vyk::outDebug(2, "GROUP %d %d - %s - %s\n", i, depth, name, format);
            // Only an outermost group writes labels, and it writes them once for all its members,
            // which are drawn with label 0.
            if (depth == 0) {
                Grid g;
                VarSpec spec;
                // Time and level of the label come from the first later entry that has a grid. If
                // there is none, g and spec stay as constructed.
                for (int j = i + 1; j < list.count; j++)
                    if (slotGrid(grids, list.getDataIndex(j), g)) {
                        spec = g.getVarSpec();
                        spec.update(fore, lev);
                        break;
                    }
                // A file named by the caller has no date of its naming convention: its
                // fields carry the date instead.
                Date date = fileDate.isSet() ? fileDate : g.getDate();
                plot.addLabel("ul", name);
                if (!plot.labelDate.isSet())
                    plot.labelDate = date;
                String text;
                spec.toDateLabel(date, timezone, g.getGenName(), text);
                plot.addLabel("ur", text.get());
                plot.done();
            }
            depth = layer + 1;
        }
        i = next;
    }
    // A picture of the map alone must not pass for the plot that was asked for.
    if (wanted > 0 && drawn == 0) {
        Vyk::outWarning("GridPlot: no data of %s in %s\n", variable.get(),
                        StrLib::valid(file().getName(), "(no file)"));
        return 0;
    }
    // Only a total loss counts as failure: with 3 data entries and 1 drawn the result is still 1,
    // and a list of maps alone has wanted 0 and also gives 1.
    return 1;
}

int GridPlot::draw(Plot& plot) {
    Level lev(level.get());
    Strings times(foreTimes.get(), ',');
    // The first time of the list is the one used: with "6,12,18" it is 6.
    ForeTime fore(times.getString(0));
    // A file already selected stays selected: choosing again would replace a file named by
    // the caller with the latest of the naming convention.
    files_.latest();
    Date fileDate;
    file().getDate(fileDate);
    char const* name = file().getName() ? file().getName() : "";
    Vyk::outMessage(7, "Contouring: %s - %s\n", name, variable.get());
    // With a model the reader works from the model and the date, so a missing selected file is no
    // reason to stop.
    if (!model[0] && !file().exist()) {
        Vyk::outWarning("GridPlot: no such file: %s\n", name);
        return 0;
    }

    VarList list;
    list.setFile(Vyk::resrc.get("var_file", "fieldview.var"));
    VarList::process(variable.valid() ? variable.get() : Vyk::resrc.get("variable", ""), list);
    if (Vyk::isDebug(3) || Vyk::isDebug(2))
        list.print();

    MapPlot under("default,under");
    MapPlot over("over");
    bool defaultMaps = false;
    if (map) {
        int type = cont.getContPlot().type;
        if (mapFill == 1 || (mapFill == -1 && (type == 3 || type == 4 || anyFill(list)))) {
            under.fillCont = 1;
            over.fillCont = 1;
            under.setParam("nodefault");
            over.setParam("default");
        }
        defaultMaps = true;
        // One map entry in the list is enough to turn both default layers off, here and in
        // drawEntries().
        for (int i = 0; i < list.count; i++)
            if (list.isMap(i))
                defaultMaps = false;
        if (defaultMaps)
            under.draw(plot);
    }

    Vyk::outDebug(2, "Read data\n");
    Grids grids;
    assignSlots(list, grids, fore, lev);
    Vyk::outDebug(2, "Reading in data from file\n");
    if (model[0])
        reader.read(model, fileDate, grids);
    else
        reader.read(file(), grids);
    Vyk::outDebug(2, "Finished reading\n");
    if (Vyk::isDebug(3))
        grids.print();
    computeFunctions(list, grids);
    int drawn = drawEntries(plot, list, grids, fileDate, defaultMaps ? &under : nullptr,
                            defaultMaps ? &over : nullptr);
    if (defaultMaps)
        over.draw(plot);
    return drawn;
}

} // namespace VYK
