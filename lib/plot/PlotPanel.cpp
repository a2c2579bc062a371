/*
 * Divides the page into panels and ties the domain of each to transformation 1 of the graph. Panel
 * texts are decoded into page rectangles, which become the panels' limits; the setPanel() variants
 * then fit a viewport of the right aspect into them and set the window to the limits of the
 * domain. The work is done on the current panel, so curPanel has to be right before a call.
 */
#include "plot/Plot.h"

#include "core/Const.h"
#include "core/Vyk.h"

#include <cstdio>
#include <string>

namespace VYK {

int Plot::decodePanelStr(Rect r, char const* s, GeomBox& g) {
    float w = r.x2 - r.x1, h = r.y2 - r.y1;
    // The whole rectangle is the answer for a text that does not hold two or four numbers.
    g = {r.x1, r.y1, w, h};
    float a = 1, b = 1, c = 0, d = 0;
    int n = s ? std::sscanf(s, "%fx%f+%f+%f", &a, &b, &c, &d) : 0;
    if (n != 2 && n != 4)
        return 0;
    // Above 1 the numbers are a count of columns and rows with the cell's position, rows counted
    // from the top: "2x2+1+0" is the upper right quarter. Otherwise they are fractions measured
    // from the bottom: "0.5x1+0.5+0" is the right half.
    if (a > 1) {
        a = a > 8 ? 8 : a;
        b = b > 8 ? 8 : b;
        // Keeps the division by b sound.
        if (b < 1)
            b = 1;
        g = {c / a * w, (1 - (1 + d) / b) * h, w / a, h / b};
    } else {
        g = {c * w, d * h, a * w, b * h};
    }
    return 1;
}

int Plot::initPanel() {
    Rect rect(0, 0, 1, 1);
    if (*panelSpec) {
        GeomBox g{};
        decodePanelStr(rect, panelSpec, g);
        rect = Rect(g.x, g.y, g.x + g.width, g.y + g.height);
    }
    Rect page = graph.getMaxViewport();
    float w = page.x2 - page.x1, h = page.y2 - page.y1;
    // The text was decoded in the unit square and is now scaled to the page.
    Rect onPage(page.x1 + rect.x1 * w, page.y1 + rect.y1 * h, page.x1 + rect.x2 * w, page.y1 + rect.y2 * h);
    panels[0].setLimits(onPage);
    graph.setWindow(page);
    graph.activateTran();
    numPanels = 1;
    curPanel = 0;
    panels[0].view = page;
    return 1;
}

int Plot::setPanel(Rect& r, float aspect, int halign, int valign) {
    Panel& p = panels[curPanel];
    Rect m = graph.getMaxViewport();
    float w = m.x2 - m.x1, h = m.y2 - m.y1;
    p.offset = r;
    p.view = m;
    if (full == 0) {
        // Limits are kept on the page (NDC), as newPanel lays them out. An empty rectangle
        // (that of setPanel()) stands for the whole panel: laid out as it is, it would leave
        // a viewport of no size and no finite aspect.
        Rect& l = p.limits;
        Rect f = r.x2 > r.x1 && r.y2 > r.y1 ? r : Rect(0, 0, 1, 1);
        float lw = l.x2 - l.x1, lh = l.y2 - l.y1;
        p.view = Rect(l.x1 + lw * f.x1, l.y1 + lh * f.y1, l.x1 + lw * f.x2, l.y1 + lh * f.y2);
    }
    Vyk::outDebug(5, "Panels %f %f - %f %f\n", static_cast<double>(w), static_cast<double>(h),
                  static_cast<double>(p.limits.x2 - p.limits.x1),
                  static_cast<double>(p.limits.y2 - p.limits.y1));
    graph.setTran(1);
    graph.setViewportAspect(p.view, aspect, halign, valign);
    // The viewport is read back because fitting the aspect may have made it smaller than the
    // rectangle asked for.
    p.view = graph.getViewport();
    graph.setWindow(p.view);
    graph.activateTran();
    // A panel without a domain gets a simple one of two by two points, spaced by the page size, so
    // that later calls have limits to work with.
    if (p.domain.proj == Const::MISS) {
        DomainVal v;
        v.proj = 21;
        v.clat = h * 0.5f;
        v.clon = w * 0.5f;
        v.nx = v.ny = 2;
        v.dx = w;
        v.dy = h;
        p.domain.set(v);
    }
    return 1;
}

int Plot::setPanel(Rect& r, Domain& d) {
    Panel& p = panels[curPanel];
    float aspect;
    if (d.proj != Const::MISS) {
        // Stored before the call below, which would otherwise put its own simple domain into an
        // empty panel.
        p.domain = d;
        aspect = d.getAspect();
    } else {
        p.view = graph.getMaxViewport();
        aspect = (p.view.x2 - p.view.x1) / (p.view.y2 - p.view.y1);
    }
    setPanel(r, aspect, 2, 2);
    p.domain.setView(p.view);
    Rect lim;
    p.domain.getLimits(lim);
    // Replaces the page window set by the call above, and needs the view that the call settled.
    graph.setWindow(1, lim);
    graph.activateTran();
    return 1;
}

int Plot::setPanel(Domain& d) {
    Panel& p = panels[curPanel];
    // Leaves 4% of the height free at the top and at the bottom.
    Rect rect(0, 0.04f, 1, 0.96f);
    // A panel that already has a domain keeps its viewport; only the window moves to the new
    // limits.
    if (p.domain.proj != Const::MISS) {
        graph.setTran(1);
        p.offset = rect;
        p.domain = d;
        Rect lim;
        p.domain.getLimits(lim);
        graph.setWindow(lim);
        graph.activateTran();
        return 1;
    }
    return setPanel(rect, d);
}

int Plot::setPanel() {
    Rect r(0, 0, 0, 0);
    return setPanel(r, 0.0f, 2, 2);
}

int Plot::setDomain(DomainVal& v) {
    Domain d(v);
    return setPanel(d);
}

int Plot::setPanel(int i) {
    if (i < 0 || i >= MAX_PANELS)
        return 0;
    curPanel = i;
    // A copy, since the call assigns to the panel's own domain.
    Domain d = panels[i].domain;
    return setPanel(panels[i].offset, d);
}

int Plot::setPanelDomain(int i, Domain& d) {
    if (i < 0 || i >= MAX_PANELS)
        return 0;
    // Changes the stored domain only; the graph keeps its window until the panel is set again.
    panels[i].domain = d;
    return 1;
}

int Plot::getPanelDomain(int i, Domain& d) const {
    if (i < 0 || i >= MAX_PANELS)
        return 0;
    d = panels[i].domain;
    return 1;
}

int Plot::newPanel(char const* spec) {
    // The finished panel gets its border and labels now, while its transformations are still in
    // place.
    if (numLabels > 0) {
        drawBorder();
        drawLabels();
    }
    Rect m = graph.getMaxViewport();
    std::string item = spec ? spec : "";
    // Only the part before the first comma is used.
    item = item.substr(0, item.find(','));
    GeomBox g{};
    decodePanelStr(m, item.c_str(), g);
    Rect r(g.x, g.y, g.x + g.width, g.y + g.height);
    Rect v(g.x, g.y + 0.04f * g.height, g.x + g.width, g.y + g.height - 0.04f * g.height);
    int t = graph.getTran();
    // Transformation 0 now covers this panel, so labels, bar and border treat the panel as their
    // page.
    graph.setViewport(0, r);
    graph.setWindow(0, r);
    graph.setTran(t);
    // When the table is full, the current panel is laid out anew instead of adding one.
    if (numPanels < MAX_PANELS) {
        ++numPanels;
        ++curPanel;
    }
    if (curPanel > 0)
        panels[curPanel] = panels[curPanel - 1];
    panels[curPanel].limits = r;
    // The plot area belongs to the domain's transformation, whichever was current before.
    graph.setTran(1);
    Domain& d = panels[curPanel].domain;
    graph.setViewportAspect(v, d.proj != Const::MISS ? d.getAspect() : 0.0f);
    if (d.proj != Const::MISS) {
        Rect lim;
        d.getLimits(lim);
        graph.setWindow(lim);
    }
    graph.activateTran();
    if (Vyk::resrc.get("debug", 0) >= 5) {
        Vyk::printf("PANEL\n");
        panels[curPanel].print();
    }
    // Labels, forecast time, source and bar belonged to the finished panel.
    drawingCount = numLabels = 0;
    foreHours = Const::MISS;
    dataSource[0] = '\0';
    barOn = 0;
    return 1;
}

int Plot::tranPlotWindow(float px, float py, float& wx, float& wy) {
    wx = wy = Const::MISS;
    graph.tranPlotView(px, py, wx, wy);
    if (numPanels < 1)
        return 0;
    // Goes from the last panel back, so a later panel wins where two overlap. Outside all of them
    // the result is 0, and wx and wy stay page coordinates.
    for (int i = numPanels - 1; i >= 0; --i) {
        if (panels[i].withinLimits(wx, wy)) {
            Point p(wx, wy), out;
            panels[i].getWindow(p, out);
            wx = out.x;
            wy = out.y;
            return 1;
        }
    }
    return 0;
}

// Gives the panel's domain with one grid point per device pixel: limits 800 wide on 400 pixels
// give a dx of 2.
int Plot::getViewDomain(Domain& d) {
    d = panels[curPanel].domain;
    if (d.proj == Const::MISS)
        return 1;
    DomainVal v;
    d.get(v);
    Rect l;
    d.getLimits(l);
    Rect pix = graph.getDeviceViewport();
    v.nx = static_cast<int>(pix.x2 - pix.x1);
    // Device rows may count downwards, so the height is taken without its sign.
    v.ny = static_cast<int>(pix.y2 > pix.y1 ? pix.y2 - pix.y1 : pix.y1 - pix.y2);
    // A view smaller than a pixel would divide by zero below; the domain is reset instead.
    if (v.nx < 1 || v.ny < 1) {
        d.init();
        return 1;
    }
    v.dx = (l.x2 - l.x1) / static_cast<float>(v.nx);
    v.dy = (l.y2 - l.y1) / static_cast<float>(v.ny);
    d.set(v);
    return 1;
}

} // namespace VYK
