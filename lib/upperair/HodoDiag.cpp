#include "upperair/HodoDiag.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"
#include "geo/Rect.h"
#include "graphics/Graph.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "upperair/ThermPlot.h"

#include <algorithm>
#include <cmath>

namespace VYK {

namespace {

constexpr float MAX_SPEED = 250; // knots: the rings reach the panel's corners

} // namespace

HodoDiag::HodoDiag() { init(); }

int HodoDiag::init() {
    dir_step = 45;
    speed_step = 25;
    return 1;
}

DomainVal HodoDiag::getDomain(int) { return ThermPlot::getDomain(5); }

int HodoDiag::draw(Plot& plot) {
    Rect win = plot.getGraph().getWindow();
    float vert = plot.getVert();
    PlotAttr attr(Vyk::resrc.get("color_grid"), "blue");
    plot.setLine(attr);
    // Each radial line ends where it leaves the window: a line reaching far outside the
    // device's surface is dropped whole by some devices.
    for (float dir = 0; dir_step > 0 && dir < 360; dir += dir_step) {
        double s = std::sin(dir * Const::DRC), c = std::cos(dir * Const::DRC), reach = MAX_SPEED;
        if (s > 1e-6)
            reach = std::min(reach, win.x2 / s);
        else if (s < -1e-6)
            reach = std::min(reach, win.x1 / s);
        if (c > 1e-6)
            reach = std::min(reach, win.y2 / c);
        else if (c < -1e-6)
            reach = std::min(reach, win.y1 / c);
        EarthPoint outer(dir, static_cast<float>(std::max(reach, 0.0))), centre(dir, 0);
        plot.drawLine(outer, centre);
    }
    Point origin(0, 0);
    for (float r = 0; speed_step > 0 && r <= MAX_SPEED; r += speed_step)
        plot.drawCircle(origin, r);

    attr.set(Vyk::resrc.get("color_grid"), "lblue");
    plot.setText(attr, 0.02f * vert);
    plot.setTextHeight(0.02f * vert);
    plot.setTextAlign(1, 1);
    plot.drawText(win.x1 + 0.01f * vert, 0, "90");
    plot.setTextAlign(2, 5);
    plot.drawText(0, win.y1 + 0.01f * vert, "180");
    plot.setTextAlign(3, 1);
    plot.drawText(win.x2 - 0.01f * vert, 0, "270");
    plot.setTextAlign(2, 3);
    for (float r = 0; speed_step > 0 && r <= MAX_SPEED; r += speed_step) {
        Point at(0, r);
        plot.drawFormText(at, "%.0f", static_cast<double>(r));
    }
    return 1;
}

} // namespace VYK
