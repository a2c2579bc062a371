/*
 * Converts coordinates between a user window, normalised device coordinates (NDC) and the plot
 * area of a device. A window point is scaled into the viewport, which lies in NDC, and from there
 * by unit into plot coordinates, with y measured down from the top of NDC. set() defines the plot
 * area and resets window and viewport, so it has to come before setWindow() and setViewport().
 * Those two refresh the stored scale that the conversions use.
 */
#include "graphics/GTran.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Points.h"

#include <algorithm>
#include <cmath>

namespace VYK {

namespace {

// Also sends NaN to the lower limit: the devices convert to integers, where NaN has no value.
float clampPlot(float v) {
    if (!(v > -GTran::PLOT_LIMIT))
        return -GTran::PLOT_LIMIT;
    return v < GTran::PLOT_LIMIT ? v : GTran::PLOT_LIMIT;
}

// The extents are divisors later on, so zero is refused, as are NaN and differences that overflow
// to infinity. Negative extents pass, which allows an axis to run backwards.
bool usableExtent(Rect const& r) {
    float dx = r.x2 - r.x1;
    float dy = r.y2 - r.y1;
    return std::isfinite(dx) && std::isfinite(dy) && dx != 0 && dy != 0;
}

} // namespace

GTran::GTran() : GTran(Rect(0, 0, 1, 1)) {}

GTran::GTran(Rect r) {
    // The unit square goes in first so that every member has a usable value even when the second
    // call refuses r.
    Rect unitRect(0, 0, 1, 1);
    set(unitRect);
    set(r);
}

int GTran::set(Rect r) {
    if (!usableExtent(r)) {
        Vyk::outWarning("GTran: device area of zero extent refused\n");
        return 0;
    }
    plot.set(r.x1, r.y1, r.x2, r.y2);
    // The longer side of the plot area spans 0-1 in NDC and the shorter one its proportion, so one
    // NDC unit has the same length on both axes. An area of 800 x 600 gives NDC 1 x 0.75 and unit
    // 800, 800. The absolute value keeps the NDC height positive for a dy below zero; the sign
    // goes into unit.y instead.
    float ady = std::fabs(plot.dy);
    float nx, ny;
    if (plot.dx > ady) {
        nx = 1;
        ny = ady / plot.dx;
    } else {
        ny = 1;
        nx = plot.dx / ady;
    }
    ndc.set(0, 0, nx, ny);
    // With both equal to the whole NDC area the scale is 1, so window coordinates are NDC until a
    // window or viewport is set.
    window = ndc;
    viewport = ndc;
    scale.set(1, 1);
    unit.set(plot.dx / ndc.dx, plot.dy / ndc.dy);
    return 1;
}

int GTran::resize(Rect r) { return set(r); }

int GTran::setWindow(Rect r) {
    if (!usableExtent(r)) {
        Vyk::outWarning("GTran: window of zero extent refused\n");
        return 0;
    }
    window.set(r.x1, r.y1, r.x2, r.y2);
    return setScale();
}

int GTran::setViewport(Rect r) {
    if (!usableExtent(r)) {
        Vyk::outWarning("GTran: viewport of zero extent refused\n");
        return 0;
    }
    viewport.set(r.x1, r.y1, r.x2, r.y2);
    return setScale();
}

// Must run after each change of window or viewport. A window of 0-100 shown in a viewport of
// 0.2-0.7 gives 0.005, so x = 50 lands on 0.45.
int GTran::setScale() {
    scale.set(viewport.dx / window.dx, viewport.dy / window.dy);
    return 1;
}

int GTran::getWindow(Rect& r) const { return r.setu(window.x1, window.y1, window.x2, window.y2); }
int GTran::getViewport(Rect& r) const { return r.setu(viewport.x1, viewport.y1, viewport.x2, viewport.y2); }
int GTran::getNdc(Rect& r) const { return r.setu(ndc.x1, ndc.y1, ndc.x2, ndc.y2); }

Rect GTran::getWindow() const {
    Rect r;
    getWindow(r);
    return r;
}

Rect GTran::getViewport() const {
    Rect r;
    getViewport(r);
    return r;
}

Rect GTran::getNdc() const {
    Rect r;
    getNdc(r);
    return r;
}

float GTran::tranWindowNdcX(float x) const { return (x - window.x1) * scale.x + viewport.x1; }
float GTran::tranWindowNdcY(float y) const { return (y - window.y1) * scale.y + viewport.y1; }
float GTran::tranWindowPlotX(float x) const { return clampPlot(tranWindowNdcX(x) * unit.x + plot.x1); }
// NDC y is subtracted from the top because plot.y1 belongs to the top edge: on the 800 x 600 area,
// 0.75 maps to 0 and 0 maps to 600.
float GTran::tranWindowPlotY(float y) const {
    return clampPlot((ndc.y2 - tranWindowNdcY(y)) * unit.y + plot.y1);
}
float GTran::tranNdcPlotX(float u) const { return clampPlot(u * unit.x + plot.x1); }
float GTran::tranNdcPlotY(float v) const { return clampPlot((ndc.y2 - v) * unit.y + plot.y1); }
// The reverse conversions do not clamp, and a point that was clamped on the way to the plot does
// not come back to its original value.
float GTran::tranPlotNdcX(float px) const { return (px - plot.x1) / unit.x; }
float GTran::tranPlotNdcY(float py) const { return ndc.y2 - (py - plot.y1) / unit.y; }
float GTran::tranPlotWindowX(float px) const {
    return (tranPlotNdcX(px) - viewport.x1) / scale.x + window.x1;
}
float GTran::tranPlotWindowY(float py) const {
    return (tranPlotNdcY(py) - viewport.y1) / scale.y + window.y1;
}

// Goes from a's window through the shared NDC into b's window, leaving the plot areas out. With a
// showing 0-10 in 0-0.5 and b showing 0-100 in 0-1, x = 4 is 0.2 in NDC and 20 in b.
float GTran::tranWindowX(GTran const& a, GTran const& b, float x) {
    return ((x - a.window.x1) * a.viewport.dx / a.window.dx + a.viewport.x1 - b.viewport.x1) / b.viewport.dx *
               b.window.dx +
           b.window.x1;
}

float GTran::tranWindowY(GTran const& a, GTran const& b, float y) {
    return ((y - a.window.y1) * a.viewport.dy / a.window.dy + a.viewport.y1 - b.viewport.y1) / b.viewport.dy *
               b.window.dy +
           b.window.y1;
}

Rect GTran::getClipRect() const {
    Rect r;
    // The viewport's y2 is passed first because y is flipped: its upper edge becomes the first
    // plot y.
    r.setu(tranNdcPlotX(viewport.x1), tranNdcPlotY(viewport.y2), tranNdcPlotX(viewport.x2),
           tranNdcPlotY(viewport.y1));
    return r;
}

// Tests whether two boxes overlap; boxes that merely share an edge count as overlapping.
bool GTran::inWindow(float xmin, float ymin, float xmax, float ymax) const {
    return !(window.x1 > xmax || xmin > window.x2 || window.y1 > ymax || ymin > window.y2);
}

bool GTran::isPointsInWindow(int n, Point const* p) const {
    // Without points there is no p[0] to start the limits from, so the test is made with the
    // missing value in all four places.
    if (n < 1 || !p)
        return inWindow(Const::MISS, Const::MISS, Const::MISS, Const::MISS);
    float xmin = p[0].x, xmax = p[0].x, ymin = p[0].y, ymax = p[0].y;
    for (int i = 1; i < n; ++i) {
        xmin = std::min(xmin, p[i].x);
        xmax = std::max(xmax, p[i].x);
        ymin = std::min(ymin, p[i].y);
        ymax = std::max(ymax, p[i].y);
    }
    // It is the bounding box that is tested, not each point: (-1, 5) and (11, 5) both lie outside
    // a window of 0-10, yet the result is true, so a line crossing the window is not dropped.
    return inWindow(xmin, ymin, xmax, ymax);
}

bool GTran::isPointsInWindow(Points const& p) const {
    if (p.num < 1)
        return inWindow(Const::MISS, Const::MISS, Const::MISS, Const::MISS);
    float xmin = p.x[0], xmax = p.x[0], ymin = p.y[0], ymax = p.y[0];
    for (int i = 1; i < p.num; ++i) {
        xmin = std::min(xmin, p.x[i]);
        xmax = std::max(xmax, p.x[i]);
        ymin = std::min(ymin, p.y[i]);
        ymax = std::max(ymax, p.y[i]);
    }
    return inWindow(xmin, ymin, xmax, ymax);
}

int GTran::print() const {
    Vyk::printf("GTran:\n");
    Vyk::printf("Plt: ");
    plot.print();
    Vyk::printf("NDC: ");
    ndc.print();
    Vyk::printf("VP:  ");
    viewport.print();
    Vyk::printf("Win: ");
    window.print();
    return 1;
}

} // namespace VYK
