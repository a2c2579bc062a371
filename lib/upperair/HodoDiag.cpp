#include "upperair/HodoDiag.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"
#include "geo/Rect.h"
#include "graphics/Graph.h"
#include "plot/LabelSpace.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "upperair/ThermPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float OUTER_RADIUS = 125; // window units: the largest ring wholly in the panel
constexpr float RING_STEP = 10;     // knots between the rings of a sounding's grid
constexpr float LABEL_GAP = 0.2f;   // text heights kept free round a label

void takeLabel(LabelSpace* space, float x, float y, char const* text, float h, int halign, float dy) {
    if (space)
        space->take(LabelSpace::text(x, y + dy, StrLib::length(text), h, halign, LABEL_GAP * h));
}

} // namespace

HodoDiag::HodoDiag() { init(); }

int HodoDiag::init() {
    dir_step = 45;
    speed_step = 25;
    return 1;
}

DomainVal HodoDiag::getDomain(int) { return ThermPlot::getDomain(5); }

float HodoDiag::outerRing(float speed) {
    if (!(speed > 0) || !std::isfinite(speed))
        return RING_STEP;
    return RING_STEP * std::ceil(speed / RING_STEP - 1e-4f);
}

float HodoDiag::scale(float outer) { return outer > 0 ? OUTER_RADIUS / outer : 1.0f; }

int HodoDiag::draw(Plot& plot) { return draw(plot, 0, nullptr); }

int HodoDiag::draw(Plot& plot, float outer, LabelSpace* space) {
    // Without a sounding the rings keep their own speeds.
    float step = outer > 0 ? RING_STEP : speed_step;
    if (!(outer > 0))
        outer = OUTER_RADIUS;
    float k = scale(outer);
    Rect win = plot.getGraph().getWindow();
    float vert = plot.getVert();
    PlotAttr attr(Vyk::resrc.get("color_grid"), "blue");
    plot.setLine(attr);
    // Each radial line ends where it leaves the window: a line reaching far outside the
    // device's surface is dropped whole by some devices.
    for (float dir = 0; dir_step > 0 && dir < 360; dir += dir_step) {
        double s = std::sin(dir * Const::DRC), c = std::cos(dir * Const::DRC), reach = 2 * OUTER_RADIUS;
        if (s > 1e-6)
            reach = std::min(reach, win.x2 / s);
        else if (s < -1e-6)
            reach = std::min(reach, win.x1 / s);
        if (c > 1e-6)
            reach = std::min(reach, win.y2 / c);
        else if (c < -1e-6)
            reach = std::min(reach, win.y1 / c);
        EarthPoint outerEnd(dir, static_cast<float>(std::max(reach, 0.0))), centre(dir, 0);
        plot.drawLine(outerEnd, centre);
    }
    Point origin(0, 0);
    int rings = step > 0 ? static_cast<int>(std::lround(outer / step)) : 0;
    for (int i = 1; i <= rings; ++i)
        plot.drawCircle(origin, static_cast<float>(i) * step * k);

    attr.set(Vyk::resrc.get("color_grid"), "lblue");
    float h = 0.02f * vert;
    plot.setText(attr, h);
    plot.setTextHeight(h);
    plot.setTextAlign(1, 1);
    plot.drawText(win.x1 + 0.01f * vert, 0, "90");
    takeLabel(space, win.x1 + 0.01f * vert, 0, "90", h, 1, -h / 2);
    plot.setTextAlign(2, 5);
    plot.drawText(0, win.y1 + 0.01f * vert, "180");
    takeLabel(space, 0, win.y1 + 0.01f * vert, "180", h, 2, h / 2);
    plot.setTextAlign(3, 1);
    plot.drawText(win.x2 - 0.01f * vert, 0, "270");
    takeLabel(space, win.x2 - 0.01f * vert, 0, "270", h, 3, -h / 2);
    plot.setTextAlign(2, 3);
    // The speeds along the upward radial, every ring while they have room, else every other.
    int every = static_cast<int>(std::ceil(1.5f * h / (step * k)));
    for (int i = 0; i <= rings; i += every > 0 ? every : 1) {
        char text[16];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(static_cast<float>(i) * step));
        Point at(0, static_cast<float>(i) * step * k);
        plot.drawText(at, text);
        takeLabel(space, at.x, at.y, text, h, 2, 0);
    }
    return 1;
}

} // namespace VYK
