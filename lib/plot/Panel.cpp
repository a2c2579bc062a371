/*
 * Turns page positions into the plot coordinates of one panel: getView scales a point by the
 * panel's limits, and getWindow carries that result through the view rectangle to the domain. Both
 * divide by rectangle extents, so limits, and for getWindow also view and domain, have to be
 * filled in first; a new panel has only FMISS corners.
 */
#include "plot/Panel.h"

#include "core/Const.h"
#include "core/String.h"
#include "core/Vyk.h"

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

} // namespace

Panel::Panel() { init(); }

int Panel::init() {
    limits.setu(FMISS, FMISS, FMISS, FMISS);
    offset.setu(FMISS, FMISS, FMISS, FMISS);
    view.setu(FMISS, FMISS, FMISS, FMISS);
    domain.init();
    return 1;
}

int Panel::setLimits(int x1, int y1, int x2, int y2) {
    limits.set(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
               static_cast<float>(y2));
    return 1;
}

int Panel::setLimits(Rect& r) {
    limits = r;
    return 1;
}

bool Panel::withinLimits(float x, float y) const {
    return limits.x1 <= x && x <= limits.x2 && limits.y1 <= y && y <= limits.y2;
}

int Panel::getView(Point& p, Point& out) const {
    float w = limits.x2 - limits.x1;
    float h = limits.y2 - limits.y1;
    // One divisor for both axes keeps proportions: limits 200 wide and 100 high put the
    // upper-right corner at (1, 0.5).
    float s = w > h ? w : h;
    out.x = (p.x - limits.x1) / s;
    out.y = (p.y - limits.y1) / s;
    return 1;
}

int Panel::getWindow(Point& p, Point& out) const {
    Point uv;
    getView(p, uv);
    Rect l = domain.getLimits();
    out.x = l.x1 + (l.x2 - l.x1) * (uv.x - view.x1) / (view.x2 - view.x1);
    out.y = l.y1 + (l.y2 - l.y1) * (uv.y - view.y1) / (view.y2 - view.y1);
    return 1;
}

int Panel::print() const {
    Vyk::print("Panel\n");
    Vyk::print("Limits: ");
    limits.print();
    Vyk::print("Offset: ");
    offset.print();
    Vyk::print("View: ");
    view.print();
    String text;
    domain.toString(text);
    Vyk::printf("Domain: %s\n", text.get());
    return 1;
}

} // namespace VYK
