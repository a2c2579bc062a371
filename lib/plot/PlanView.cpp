/*
 * Draws one frame from a variable list in two phases: first all grids are made, then one walk over
 * the list draws the entries in order. What ties the phases together is the data index:
 * assignSlots writes it on the entries, gridSlots and computeFunctions fill the grids at those
 * positions, and drawVector and drawContour read them back. The two components of a vector take
 * neighbouring positions, so only the first index is stored for them. Parameter text goes to the
 * drawers at once and is also kept, because the contour and vector drawers are reset before each
 * layer.
 */
#include "plot/PlanView.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Timezone.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/GridSpec.h"
#include "fields/GridTool.h"
#include "fields/Grids.h"
#include "fields/ReaderMesh.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "plot/ContPlot.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"

#include <cstdlib>

namespace VYK {

namespace {

// Where a function's arguments end: the first entry at its layer or shallower.
int argsEnd(VarList const& list, int i) {
    // Layers 0 1 2 1 0 with i = 0 give 4. An entry with nothing deeper behind it gives i + 1, so a
    // loop that jumps here always moves forward.
    int j = i + 1;
    while (j < list.count && list.getLayer(j) > list.getLayer(i))
        ++j;
    return j;
}

} // namespace

PlanView::PlanView() { init(); }

int PlanView::init() {
    datums.init();
    contour.init();
    vector.init();
    params.clear();
    plotType[0] = 0;
    mapFlag = false;
    // -1 stands for no choice made: only then does a filled contour in the list count towards
    // moving the map outlines on top, see draw().
    mapFill = -1;
    thin = true;
    return 1;
}

ParamWord<PlanView> const PlanView::WORDS[] = {
    {"map", 0, WordCase::ANY, [](PlanView& v, char const*) { v.mapFlag = true; }},
    {"map_line", 0, WordCase::ANY, [](PlanView& v, char const*) { v.mapFill = 0; }},
    {"map_fill", 0, WordCase::ANY, [](PlanView& v, char const*) { v.mapFill = 1; }},
    {"nothin", 0, WordCase::ANY, [](PlanView& v, char const*) { v.thin = false; }},
    {"thin", 0, WordCase::ANY, [](PlanView& v, char const*) { v.thin = true; }},
};

int PlanView::setParam(char const* text) {
    // Null is accepted as nothing to change, and the settings and the kept text stay as they are.
    if (!text)
        return 1;
    ParamWords words(text);
    return readParam(words);
}

// The whole text is kept too: each layer's contour and vector drawers are set from it again.
int PlanView::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    datums.readParam(words);
    contour.readParam(words);
    vector.readParam(words);
    // Without a text the one kept earlier stays in force for the layers drawn later.
    if (words.getText())
        params.set(words.getText());
    return 1;
}

int PlanView::setColorTable(char const* name) {
    datums.setColorTable(name);
    contour.setColorTable(name);
    vector.setColorTable(name);
    return 1;
}

int PlanView::setPlotType(char const* word) {
    StrLib::copy(plotType, TYPE_SIZE, word);
    return 1;
}

bool PlanView::isFieldMode() const {
    int type = ContPlot::decodeType(plotType);
    // assignSlots and draw() both ask this, and they have to get the same answer: an entry drawn
    // as a contour without a slot from assignSlots would have no grid.
    return type >= 1 && type <= 4;
}

std::string PlanView::items(VarList const& list, int i) {
    // The replacement is made in a copy, so the list keeps its own format; "a:b" comes back as
    // "a,b", and a null format as an empty string.
    std::string s = list.getFormat(i) ? list.getFormat(i) : "";
    for (char& c : s)
        if (c == ':')
            c = ',';
    return s;
}

int PlanView::readList(VarList& list, char const* file, char const* text, char const* who) {
    list.setFile(file);
    VarList::process(text, list);
    if (Vyk::isDebug(2))
        list.print();
    // A null or empty text asks for nothing and passes without a message; the return value is 0 in
    // that case too.
    if (list.count == 0 && text && text[0])
        Vyk::outMessage(3, "%s: No variables in: %s\n", who, text);
    return list.count;
}

void PlanView::reportEmpty(VarList const& list, int first, std::vector<int> const& counts, char const* who) {
    for (size_t k = 0; k < counts.size(); ++k)
        if (counts[k] == 0)
            Vyk::outMessage(3, "%s: No station has a value of %s\n", who,
                            list.getName(first + static_cast<int>(k)));
}

// Either store is enough: a datum whose first number is missing still counts when its data begins
// with something other than zero.
bool PlanView::hasValue(Datum const& d) { return d.value[0] != Const::MISS || d.data[0] != 0; }

int PlanView::attrOf(VarList const& list, int i, DatumAttr& attr) {
    char format[Datum::FORMAT_SIZE];
    // items() returns a temporary that is gone after this statement, so its text is copied before
    // parse reads it.
    StrLib::copy(format, sizeof format, items(list, i).c_str());
    return attr.parse(format);
}

// Gives every entry that needs a grid its slot; slotEntry[k] is the entry whose description
// slot k is analysed from (-1 for the result of a function, -2 - i for the constant of entry i).
int PlanView::assignSlots(VarList& list, std::vector<int>& slotEntry) {
    bool fieldMode = isFieldMode();
    slotEntry.clear();
    auto slot = [&](int i, int owner) {
        // The index is taken before the push, when size() is still the position of the slot about
        // to be added.
        if (list.getDataIndex(i) < 0)
            list.setDataIndex(i, static_cast<int>(slotEntry.size()));
        slotEntry.push_back(owner);
    };
    int i = 0;
    while (i < list.count) {
        if (list.isFunction(i) || list.isVectFunction(i)) {
            slot(i, -1);
            // The second component goes directly behind the first. It is read back as index + 1,
            // so nothing may be pushed between the two.
            if (list.isVectFunction(i))
                slotEntry.push_back(-1);
            // The inner loop covers every deeper layer, nested calls included, and the outer loop
            // resumes behind the whole call.
            int end = argsEnd(list, i);
            for (int j = i + 1; j < end; ++j) {
                // Vector and group entries hold no grid themselves; their members are deeper
                // entries that this same loop reaches.
                if (list.isVect(j) || list.isGroup(j))
                    continue;
                // A nested function's slot is its result, computed before the function
                // around it: nothing for the gridder to analyse.
                if (list.isFunction(j) || list.isVectFunction(j)) {
                    slot(j, -1);
                    if (list.isVectFunction(j))
                        slotEntry.push_back(-1);
                    continue;
                }
                char const* name = list.getName(j);
                // A name beginning with '#' is a constant. For j = 3 the owner is stored as -5,
                // and gridSlots gets the entry back as -2 - (-5) = 3.
                slot(j, name && name[0] == '#' ? -2 - j : j);
            }
            i = end;
        } else if (list.isVect(i)) {
            int j = i + 1;
            // Only the members one layer down are taken, in list order, which puts u and v in
            // neighbouring slots as drawVector expects.
            for (; j < list.count && list.getLayer(j) == list.getLayer(i) + 1; ++j)
                slot(j, j);
            i = j;
        } else {
            // In field mode plain station entries are contoured, so they need a grid as well.
            if (list.isContour(i) || (fieldMode && list.isParam(i)))
                slot(i, i);
            ++i;
        }
    }
    return static_cast<int>(slotEntry.size());
}

// Analyses the data into the slots that name a variable; constants fill theirs.
int PlanView::gridSlots(VarList& list, ReaderMesh& mesh, Stations& stations,
                        std::vector<int> const& slotEntry, Grids& grids) {
    int n = static_cast<int>(slotEntry.size());
    grids.setSize(n > 0 ? n : 1);
    std::string text;
    for (int k = 0; k < n; ++k) {
        int e = slotEntry[k];
        // A spec is added for every slot, a default one for function results and constants, so
        // that the numbering of grids stays in step with slotEntry.
        GridSpec spec;
        if (e >= 0) {
            list.get(e, spec);
            stations.complete(spec);
        }
        grids.addSpec(spec);
        // The text needs one item per slot in the same order, with "null" holding the place of
        // what is not analysed: a function of A and B gives "null,A,B,".
        String s;
        if (e >= 0 && grids.isVarSet(k) && list.getString(e, s))
            text += s.get();
        else
            text += "null";
        text += ",";
    }
    mesh.setVariable(text.c_str());
    mesh.compute(grids);
    // Constants are laid out on the mesh's own domain, so that functions can combine them with the
    // analysed grids.
    Domain d = mesh.getGridDomain();
    for (int k = 0; k < n; ++k) {
        if (slotEntry[k] > -2)
            continue;
        Grid g;
        g.setDomain(d);
        // The + 1 steps over the '#': "#2.5" fills the grid with 2.5. Text that is no number is
        // read by atof as 0.
        GridTool::valueGrid(g, static_cast<float>(std::atof(list.getName(-2 - slotEntry[k]) + 1)));
        grids.setGrid(k, g);
    }
    return 1;
}

// Grid functions from the deepest layer up, so that a function of functions finds its
// arguments computed.
int PlanView::computeFunctions(VarList& list, Grids& grids) {
    int deepest = -1;
    for (int i = 0; i < list.count; ++i)
        if (list.isFunction(i) || list.isVectFunction(i))
            deepest = list.getLayer(i) > deepest ? list.getLayer(i) : deepest;
    // Still -1 when the list has no function, and the analysed grids are then left as they are.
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
            // Inputs are gathered in list order. Direct arguments lie one layer down; entries two
            // layers down count only while the last direct one was a vector, being its components.
            // For f(vector(u, v), g(a)) the inputs are u, v and the result of g, but not a, which
            // g has already used up.
            bool afterVect = false;
            for (int j = i + 1; j < end; ++j) {
                int depth = list.getLayer(j) - layer;
                int k = list.getDataIndex(j);
                Grid g;
                if (depth == 1) {
                    afterVect = list.isVect(j);
                    if (k >= 0 && grids.get(k, g))
                        in.add(g);
                    // A vector function as argument supplies two grids, the second from the slot
                    // behind its own.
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
            if (!done)
                Vyk::outMessage(3, "Unable to compute %s\n", list.getName(i));
            // A function that failed leaves its slot alone, and the remaining functions are still
            // computed.
            if (!done || slot < 0)
                continue;
            Grid* out[] = {&u, &v};
            for (int c = 0; c < (list.isVectFunction(i) ? 2 : 1); ++c) {
                VarSpec merged = out[c]->getVarSpec();
                merged.update(spec);
                out[c]->setVarSpec(merged);
                // Converted before the grid is stored, so a function on a shallower layer works
                // with this entry's units.
                if (units && units[0])
                    FieldCalc::units(*out[c], units);
                grids.setGrid(slot + c, *out[c]);
            }
        }
    }
    return 1;
}

int PlanView::drawVector(Plot& plot, VarList& list, Grids& grids, int i, int nested) {
    // A vector entry has no index of its own: its u grid belongs to the entry behind it. A vector
    // function carries the index itself.
    int k = list.getDataIndex(list.isVect(i) ? i + 1 : i);
    Grid u, v;
    // Both components are needed; if one is missing nothing is drawn and the result is 0.
    if (k < 0 || !grids.get(k, u) || !grids.get(k + 1, v))
        return 0;
    vector.init();
    if (nested)
        vector.label = 0;
    // The plot's text is read first and the entry's own items second, so the entry has the last
    // word where both set the same thing.
    ParamWords all(params.get()), own(items(list, i).c_str());
    vector.readParam(all);
    vector.readParam(own);
    return vector.draw(plot, u, v);
}

// A grid of the list contoured: a function's result in the entry's units with the entry's
// description as its label, an analysed variable as it came from the analysis.
int PlanView::drawContour(Plot& plot, VarList& list, Grids& grids, int i, bool function, int nested) {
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
    // Has to come after init(), which resets the drawer for this layer.
    if (ContPlot::decodeType(plotType) != 0)
        contour.getContPlot().setType(plotType);
    ParamWords all(params.get()), own(items(list, i).c_str());
    contour.readParam(all);
    contour.readParam(own);
    return contour.draw(plot, g);
}

int PlanView::addLabels(Plot& plot, VarSpec const& spec, Date& date, Timezone& zone, char const* prefix,
                        char const* title) {
    String info, when;
    spec.toInfoLabel(info);
    plot.addLabel("ul", title ? title : info.get());
    // The first labelled layer fixes the plot's date; later layers still print their own date in
    // the label.
    if (!plot.labelDate.isSet())
        plot.labelDate = date;
    spec.toDateLabel(date, zone, prefix ? prefix : "", when);
    plot.addLabel("ur", when.get());
    return plot.done();
}

int PlanView::draw(Plot& plot, VarList& list, ReaderMesh& mesh, Stations& stations, char const* variable) {
    bool fieldMode = isFieldMode();

    // Under colour-filled contours the default outlines would vanish: they come with the
    // over-map then, after the data.
    MapPlot under("default,under"), over("over");
    bool anyMap = false, anyFill = false;
    for (int k = 0; k < list.count; ++k) {
        anyMap = anyMap || list.isMap(k);
        anyFill = anyFill || list.isFillContour(k);
    }
    int contType = contour.getContPlot().type;
    // Types 3 and 4 count as filled whatever the map words say. A filled contour in the list
    // counts only while neither "map_line" nor "map_fill" was given.
    bool filled = contType == 3 || contType == 4 || mapFill == 1 || (mapFill == -1 && anyFill);
    if (mapFlag && filled) {
        under.setParam("nodefault");
        over.setParam("default");
        under.fillCont = over.fillCont = 1;
    }
    // A map entry in the list replaces the plot's own maps, and is drawn at its place in the list.
    bool maps = mapFlag && !anyMap;

    Vyk::outDebug(2, "Read and grid data\n");
    std::vector<int> slotEntry;
    Grids grids;
    // The mesh runs once for the whole list, before anything is drawn. Functions come second
    // because their inputs are the analysed grids; a list without slots skips both.
    if (assignSlots(list, slotEntry) > 0) {
        gridSlots(list, mesh, stations, slotEntry, grids);
        computeFunctions(list, grids);
    }

    if (maps)
        under.draw(plot);
    int depth = 0;
    int i = 0;
    while (i < list.count) {
        // Every entry starts from the default attributes, so colours and sizes set by one do not
        // carry over to the next.
        plot.setLine();
        plot.setText();
        plot.setMark();
        plot.setFill();
        int layer = list.getLayer(i);
        // A group on layer 0 sets depth to 1, and its members on layer 1 keep it there, which
        // suppresses their labels. The next entry on layer 0 brings it back to 0 and closes the
        // group.
        if (depth > layer)
            depth = layer;
        bool label = false;
        int next = i + 1;
        Vyk::outDebug(4, "+I: %d LEV: %d LYR: %d LAB: %d\n", i, depth, layer, 0);
        if (list.isMap(i)) {
            MapPlot(list.getFormat(i)).draw(plot);
        } else if (list.isPanel(i)) {
            Vyk::outDebug(2, "PANEL %s\n", list.getFormat(i));
            // The finished panel gets its over-map before newPanel moves on, and the new one its
            // under-map before any data.
            if (maps)
                over.draw(plot);
            plot.newPanel(list.getFormat(i));
            contour.init();
            vector.init();
            if (maps)
                under.draw(plot);
        } else if (list.isVectFunction(i)) {
            Vyk::outDebug(2, "VECTFUNC %d %s - %s - %d\n", i, list.getName(i), list.getFormat(i),
                          list.getDataIndex(i));
            drawVector(plot, list, grids, i, depth);
            // The arguments are part of the result just drawn, so the walk jumps past them.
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
            // Decided before depth is raised: an outermost group is labelled itself, a group
            // inside another is not.
            label = depth == 0;
            depth = layer + 1;
            mesh.setParam(items(list, i).c_str());
        } else if (list.isParam(i)) {
            Vyk::outDebug(2, "PARAM\n");
            label = depth == 0;
            // Neighbouring station entries of one layer are drawn together in a single pass. With
            // such entries at 2, 3 and 4, last becomes 4 and the walk goes on at 5.
            int last = i;
            while (last + 1 < list.count && list.isParam(last + 1) && !list.isContour(last + 1) &&
                   list.getLayer(last + 1) == layer)
                ++last;
            stations.drawStations(plot, list, i, last);
            next = last + 1;
            // Several items of one station model are titled by the name of what they show: the
            // label of the plot variable when they are all it holds, else "Station model".
            if (label && last > i && variable) {
                String title;
                bool whole = i == 0 && last == list.count - 1;
                if (!whole || !list.searchLabel(variable, title))
                    title.copy("Station model");
                stations.addLabels(plot, list, next - 1, title.get());
                // The labels are already on the plot; without this the block below would add them
                // again.
                label = false;
            }
        }
        if (label)
            stations.addLabels(plot, list, next - 1, nullptr);
        Vyk::outDebug(4, "  -I: %d LEV: %d LYR: %d LAB: %d\n", i, depth, layer, label ? 1 : 0);
        i = next;
    }
    // Closes the last panel, for which no further panel entry draws the over-map.
    if (maps)
        over.draw(plot);
    return 1;
}

} // namespace VYK
