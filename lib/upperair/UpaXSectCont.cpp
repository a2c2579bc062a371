/*
 * Draws a cross section of upper-air data as contours: UpaSection gathers the data and draws the
 * frame, the chosen variable is put on a grid, and ContPlot contours that grid. The variable and
 * the contour settings come from the program's resources. promptId fills the "identifier" resource
 * from the user's answer if it is not set yet.
 */
#include "upperair/UpaXSectCont.h"

#include "core/Prog.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "plot/ContPlot.h"
#include "plot/Plot.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaSection.h"
#include "upperair/XSectionPlot.h"

namespace VYK {

UpaXSectCont::UpaXSectCont() : sectionType(0) { setFile(); }

int UpaXSectCont::init() {
    sectionType = 0;
    return setFile();
}

int UpaXSectCont::print() {
    Vyk::printf("UpaXSectCont\n");
    return 1;
}

int UpaXSectCont::draw(Plot& plot) {
    UpaSection section;
    int drawable = section.gather(files_.file(), "UpaXSectCont", false);
    sectionType = section.type;
    // Set ahead of the early return; a section that cannot be drawn counts as one failure more.
    failures = section.failures + (drawable ? 0 : 1);
    if (!drawable)
        return 0;
    XSectionPlot frame;
    section.drawFrame(plot, frame, false);

    Graph& graph = plot.getGraph();
    // Kept so that the labels are added under the transformation that was active before the
    // contours.
    int saved = graph.getTran();
    graph.activateTran(1);
    char const* name = Vyk::resrc.get("variable", "temp");
    Grid grid;
    section.fillGrid(plot, frame, name, grid);
    ContPlot cont;
    // A resource that is not set leaves ContPlot's own setting untouched.
    char const* s = Vyk::resrc.get("plot_type");
    if (s)
        cont.setType(s);
    if ((s = Vyk::resrc.get("con_interval")))
        cont.setInterval(StrLib::toFloat(s));
    if ((s = Vyk::resrc.get("con_base")))
        cont.setBase(StrLib::toFloat(s));
    if ((s = Vyk::resrc.get("parameter")))
        cont.setParam(s);
    cont.draw(plot, grid);
    graph.activateTran(saved);
    section.addLabels(plot, name);
    return 1;
}

int UpaXSectCont::promptId() {
    if (Vyk::resrc.get("identifier"))
        return 0;
    UpaFile upa(files_.file().getName());
    String id;
    int count = 0;
    // If the file did not open, the list stays empty and the question is still asked.
    while (upa.isOpen() && upa.readId(id)) {
        Vyk::printf("%5s-", id.get());
        if (++count % 13 == 0)
            Vyk::printf("\n");
    }
    // Ends a row that is not full: 30 sites leave 4 in the last row, while 26 have already ended
    // theirs.
    if (count % 13 != 0)
        Vyk::printf("\n");
    String answer = Prog::prompt("Enter the sites: ");
    Vyk::resrc.put("identifier", answer.get() ? answer.get() : "");
    return 1;
}

} // namespace VYK
