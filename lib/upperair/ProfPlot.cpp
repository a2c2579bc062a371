/*
 * Draws the section by gathering the soundings into a local UpaSection, which then draws the
 * frame, the levels and the labels in that order. The mode is left by the last draw for getMode().
 */
#include "upperair/ProfPlot.h"

#include "core/ParamWords.h"
#include "core/Vyk.h"
#include "plot/Plot.h"
#include "upperair/UpaSection.h"
#include "upperair/XSectionPlot.h"

namespace VYK {

ProfPlot::ProfPlot() : mode(0) { init(); }

int ProfPlot::init() {
    mode = 0;
    return setFile();
}

ParamWord<ProfPlot> const ProfPlot::WORDS[] = {
    {"sync", 0, WordCase::ANY, [](ProfPlot& p, char const*) { p.files_.setSync(1); }},
};

int ProfPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int ProfPlot::print() {
    Vyk::printf("ProfPlot\n");
    return 1;
}

int ProfPlot::draw(Plot& plot) {
    UpaSection section;
    int drawable = section.gather(files_.file(), "ProfPlot", true);
    mode = section.type;
    // A section that cannot be drawn counts as one more failure on top of those met while
    // gathering.
    failures = section.failures + (drawable ? 0 : 1);
    if (!drawable)
        return 0;
    XSectionPlot frame;
    section.drawFrame(plot, frame, true);
    Graph& graph = plot.getGraph();
    // Transformation 1 serves only the level drawing.
    int saved = graph.getTran();
    graph.activateTran(1);
    char const* name = Vyk::resrc.get("variable", "temp");
    section.drawLevels(plot, frame, name);
    graph.activateTran(saved);
    section.addLabels(plot, name);
    return 1;
}

} // namespace VYK
