#include "upperair/UpaXSectPlot.h"

#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/VarList.h"
#include "plot/Plot.h"
#include "upperair/UpaSection.h"
#include "upperair/XSectionPlot.h"

namespace VYK {

UpaXSectPlot::UpaXSectPlot() : sectionType(0) {
    plotType[0] = '\0';
    init();
}

int UpaXSectPlot::init() {
    sectionType = 0;
    plotType[0] = '\0';
    setFile();
    char const* s = Vyk::resrc.get("variable");
    if (s)
        setVariable(s);
    if ((s = Vyk::resrc.get("plot_type")))
        setPlotType(s);
    readParameterSetting();
    return 1;
}

ParamWord<UpaXSectPlot> const UpaXSectPlot::WORDS[] = {
    {"sync", 0, WordCase::ANY, [](UpaXSectPlot& p, char const*) { p.files_.setSync(1); }},
};

int UpaXSectPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int UpaXSectPlot::print() {
    Vyk::printf("UpaXSectPlot\n");
    return 1;
}

int UpaXSectPlot::setVariable(char const* name) { return variable.set(name ? name : ""), 1; }

int UpaXSectPlot::setPlotType(char const* word) {
    StrLib::copy(plotType, TYPE_SIZE, word ? word : "");
    return 1;
}

int UpaXSectPlot::draw(Plot& plot) {
    UpaSection section;
    int drawable = section.gather(files_.file(), "UpaXSectPlot", Vyk::isDebug(2));
    sectionType = section.type;
    failures = section.failures + (drawable ? 0 : 1);
    if (!drawable)
        return 0;
    int typeCode = ContPlot::decodeType(plotType);
    Vyk::outDebug(2, "CONT: %s %d\n", plotType, typeCode);

    XSectionPlot frame;
    section.drawFrame(plot, frame, true);

    Graph& graph = plot.getGraph();
    int saved = graph.getTran();
    graph.activateTran(1);
    VarList list;
    list.setFile(Vyk::resrc.get("var_file", "crossview.var"));
    VarList::process(variable.get(), list);
    // The expanded list, the grids and the steps are for whoever debugs a variable file, not
    // for the standard output of every section.
    if (Vyk::isDebug(2))
        list.print();
    // A variable text that names nothing would leave an empty frame, read as a section without
    // weather.
    if (list.count == 0) {
        Vyk::outError("UpaXSectPlot: No variable to draw in \"%s\" (variable file %s)\n", variable.get(),
                      Vyk::resrc.get("var_file", "crossview.var"));
        ++failures;
    }
    Grid grid;
    for (int v = 0; v < list.count; ++v) {
        plot.setLine();
        plot.setText();
        plot.setMark();
        plot.setFill();
        char const* name = list.getName(v);
        bool contoured = list.isContour(v) || (typeCode >= 1 && typeCode <= 4 && list.isParam(v));
        graph.activateTran(1);
        if (contoured) {
            Vyk::outDebug(2, "CONTOUR\n");
            section.fillGrid(plot, frame, name, grid);
            if (Vyk::isDebug(2)) {
                grid.print();
                grid.printStats();
            }
            // A name the soundings give no value of (a misspelt variable) would draw an empty
            // frame that reads as a section of nothing.
            if (grid.getValid() == 0) {
                Vyk::outError("UpaXSectPlot: No value of %s in the section\n", name);
                ++failures;
            } else {
                cont.draw(plot, grid);
            }
        } else {
            Vyk::outDebug(2, "PLOT\n");
            UpaSection::setValueAttr(plot);
            if (section.drawLevels(plot, frame, name) == 0) {
                Vyk::outError("UpaXSectPlot: No value of %s in the section\n", name);
                ++failures;
            }
        }
        graph.activateTran(saved);
        // One title for the section: a second copy would stack under the first.
        section.addLabels(plot, name, v == 0);
    }
    graph.activateTran(saved);
    return 1;
}

} // namespace VYK
