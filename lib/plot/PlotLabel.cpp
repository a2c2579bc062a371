/*
 * Gives a margin label its empty fixed state, layer -1, and prints its fields for tracing.
 */
#include "plot/PlotLabel.h"

#include "core/Vyk.h"

namespace VYK {

PlotLabel::PlotLabel() { init(); }

int PlotLabel::init() {
    layer = -1;
    pos[0] = 0;
    text[0] = 0;
    format[0] = 0;
    return 1;
}

int PlotLabel::print() const {
    Vyk::printf("Plot label: %d %s %s [%s]\n", layer, pos, text, format);
    return 1;
}

} // namespace VYK
