/*
 * Draws the background of a thermodynamic diagram: isobars, isotherms, dry and moist adiabats and
 * lines of constant mixing ratio, then the labels and frame around them. Points of the diagram
 * travel as EarthPoint values with the temperature in C in lat and the pressure in mb in lon, and
 * the Domain turns them into window coordinates. The draw reads its ranges back from the window
 * corners into the axis members, builds lists of pressure levels, and sends the sampled curves
 * through one routine that breaks them at missing values. The labels come second because they are
 * placed in page coordinates, with the panel's own transformation switched off until the end.
 */
#include "upperair/ThermPlot.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/Point.h"
#include "geo/Points.h"
#include "geo/Rect.h"
#include "graphics/Graph.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr float MISS = Const::MISS;
constexpr float ZERO_C = 273.15f;
constexpr float MAX_BOTTOM = 1100; // mb
constexpr float SAT_AD_TOP = 200;  // mb: the moist adiabats are of no use above
constexpr float LABEL_HEIGHT = 0.015f;

char const* const DEFAULT_MIXING_RATIOS =
    "0.1,0.2,0.4,0.6,1.0,2.0,3.0,4.0,5.0,7.5,10.0,15.0,20.0,25.0,30.0,40.0";

struct TypeName {
    char const* name;
    int type;
};
TypeName const TYPE_NAMES[] = {{"skewt", 0}, {"stuve", 1}, {"ema", 2}, {"teph", 3}, {"rteph", 4}};

// One plane of the table below; getDomain(int) copies its fields unchanged into a DomainVal.
struct DomainRow {
    int proj;
    float clat, clon, dx, dy;
    int nx, ny;
};
// Index: diagram type 0 to 4, then 5 the plane of the hodograph.
DomainRow const DOMAINS[] = {
    {40, -40, 325, 9.0f, 0.235f, 12, 11},  {41, -20, 394, 11.0f, 0.36f, 12, 11},
    {42, -20, 325, 11.0f, 0.235f, 12, 11}, {43, -36, 332, 9.090909f, 0.033f, 12, 11},
    {44, -25, 400, 13.6f, 0.049f, 12, 11}, {25, 0, 0, 15, 15, 21, 21},
};

// Item i of a comma list, or null when the list has none.
std::string item(String const& list, int i) {
    // The text is returned as a copy, so it outlives the local list. An absent item comes out as
    // the empty string, which orNull turns into a null pointer for the attribute's default to
    // apply.
    Strings items(list.get(), ',');
    return i < items.getNum() && items.getString(i) ? items.getString(i) : "";
}

// The pointer looks into s, so it is good only while s lives. For a temporary from item() that is
// the end of the full expression, which suffices for passing it straight to attr.
char const* orNull(std::string const& s) { return s.empty() ? nullptr : s.c_str(); }

// The pressures of one curve from the bottom up: pBot, pBot - first, then every step mb while
// at least pTop. The curve ends at pEnd (the window's top pressure) where pTop lies above it,
// so that no curve runs on towards 0 mb, where the diagrams have no plane.
std::vector<float> pressures(float pBot, float pTop, float first, float step, float pEnd) {
    std::vector<float> out;
    // Written as negated comparisons so that a NaN is rejected as well as zero and negative steps,
    // with which p would not descend.
    if (!(first > 0) || !(step > 0))
        return out;
    float p = pBot;
    // With pBot 1050, pTop 100, both steps 50 and pEnd 120 the list runs 1050, 1000, ... 150; the
    // next level, 100, lies above pEnd, so 120 is added and the list ends. The size limit bounds
    // the loop when a step is tiny.
    while (p >= pTop && out.size() < 10000) {
        if (p < pEnd) {
            out.push_back(pEnd);
            break;
        }
        out.push_back(p);
        // The size is 1 only just after the bottom level was stored, so first is used once and
        // step from then on.
        p -= out.size() == 1 ? first : step;
    }
    return out;
}

// The cast and the integer division both cut towards zero, so the sign matters. With unit 10 and
// margin 9, -87 becomes -96 and then -90, while 25 becomes 16 and then 10, a unit further out than
// the nearest multiple below.
int roundDown(float v, int unit, float margin) { return unit * (static_cast<int>(v - margin) / unit); }
int roundUp(float v, int unit, float margin) { return unit * (static_cast<int>(v + margin) / unit); }

} // namespace

ThermPlot::ThermPlot() { init(); }

ThermPlot::ThermPlot(char const* params) {
    // The defaults go in first, so that the parameters can override them.
    init();
    setParam(params);
}

int ThermPlot::init() {
    diagram_type = 0;
    grid_colors.set(Vyk::resrc.get("color_grid", ""));
    // Without this resource label_colors keeps what it held.
    if (char const* s = Vyk::resrc.get("color_label"))
        label_colors.set(s);
    mixing_ratios.set(DEFAULT_MIXING_RATIOS);
    hor_min = -100;
    hor_max = 100;
    hor_step = 10;
    vert_top = 50;
    vert_bottom = 1050;
    vert_step = 50;
    return 1;
}

int ThermPlot::getDomain(Domain& d) { return d.set(getDomain(diagram_type)) ? 1 : 0; }

DomainVal ThermPlot::getDomain(int type) {
    // Types outside 1 to 5 fall back to row 0, so an unchecked value from setType(int) cannot
    // index past the table.
    DomainRow const& row = DOMAINS[type >= 1 && type <= 5 ? type : 0];
    DomainVal v;
    v.init();
    v.proj = row.proj;
    v.clat = row.clat;
    v.clon = row.clon;
    v.dx = row.dx;
    v.dy = row.dy;
    v.nx = row.nx;
    v.ny = row.ny;
    if (row.proj == 43) {
        v.p1 = TEPHI_REF_TEMP;
        v.p2 = TEPHI_REF_PRES;
    }
    return v;
}

ParamWord<ThermPlot> const ThermPlot::WORDS[] = {
    {"ty", 2, WordCase::EXACT, [](ThermPlot& p, char const* i) { p.setType(ParamWords::value(i)); }},
};

int ThermPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int ThermPlot::setType(int type) {
    diagram_type = type;
    return 1;
}

int ThermPlot::setType(char const* name) { return setType(getType(name)); }

int ThermPlot::getType(char const* name) {
    // A null or unknown name gives 0, the same result as "skewt", so a caller cannot tell the two
    // apart.
    for (TypeName const& t : TYPE_NAMES)
        if (name && StrLib::equal(name, t.name))
            return t.type;
    return 0;
}

// Comma list: item 0 colours the isobars, item 1 the isotherms, item 2 both kinds of adiabats and
// the mixing ratio lines. Null clears the list.
int ThermPlot::setGridColor(char const* list) {
    grid_colors.set(list ? list : "");
    return 1;
}

// Comma list in the order pressure, temperature, mixing ratio labels. Null clears it.
int ThermPlot::setLabelColor(char const* list) {
    label_colors.set(list ? list : "");
    return 1;
}

// Only the step is sure to last: draw replaces min and max whenever the window corners convert. A
// step of zero or less leaves out the isotherms and their labels.
int ThermPlot::setHorAxis(float min, float max, float step) {
    hor_min = min;
    hor_max = max;
    hor_step = step;
    return 1;
}

// As with the other axis, draw normally replaces the two limits. A step of zero or less removes
// more than the isobars and their labels, because pressures() then returns no levels and the other
// curves have no points.
int ThermPlot::setVertAxis(float top, float bottom, float step) {
    vert_top = top;
    vert_bottom = bottom;
    vert_step = step;
    return 1;
}

int ThermPlot::print() {
    Vyk::printf("ThermPlot\n");
    return 1;
}

// Finds where the isobar pres crosses the vertical line at x, by repeated correction. Each pass
// reads the temperature at the current point, moves along it to pres, and the next pass pulls x
// back to the edge. Where isotherms lean and isobars slope, one pass would miss the crossing. The
// x returned is that of the last conversion and may be slightly off the edge; on failure out is
// untouched.
int ThermPlot::edgePoint(Domain& d, float x, float y, float pres, Point& out) {
    Point p(x, y);
    for (int pass = 0; pass < 5; ++pass) {
        p.x = x;
        EarthPoint e;
        if (!d.tran(p, e))
            return 0;
        e.lon = pres;
        if (!d.tran(e, p))
            return 0;
    }
    out = p;
    return 1;
}

int ThermPlot::drawCurve(Plot& plot, Domain& d, std::vector<EarthPoint> const& curve) {
    Points line(static_cast<int>(curve.size()) + 1);
    auto flush = [&]() {
        // A lone point between two gaps makes no line.
        if (line.num >= 2)
            plot.drawLine(line);
        line.init();
    };
    for (EarthPoint e : curve) {
        Point p;
        // A missing value converts "successfully" to a missing point: a gap, not a vertex.
        if (e.lat != MISS && e.lon != MISS && d.tran(e, p))
            line.add(p);
        else
            flush();
    }
    // The loop flushes only at a gap, so the last run is still waiting here.
    flush();
    return 1;
}

int ThermPlot::draw(Plot& plot) {
    plot.message("Thermo Diagram");
    Graph& graph = plot.getGraph();
    // Kept because the labels are drawn under transformation 0, while toPage and the final restore
    // need the panel's own.
    int tran = graph.getTran();
    Rect vp, win;
    graph.getViewport(vp);
    graph.getWindow(win);
    Domain d = plot.getDomain();

    EarthPoint leftTop, rightBottom, corner;
    // The upper left corner gives the lowest temperature and the top pressure, the lower right one
    // the highest temperature and the bottom pressure. Where a corner does not convert, the values
    // already in the members stand.
    Point w(win.x1, win.y2);
    if (d.tran(w, leftTop)) {
        hor_min = leftTop.lat;
        vert_top = leftTop.lon;
    }
    w.set(win.x2, win.y1);
    if (d.tran(w, rightBottom)) {
        hor_max = rightBottom.lat;
        vert_bottom = rightBottom.lon;
    }
    // On the tephigrams the corner alone does not settle the bottom pressure, as isobars slope.
    // For type 3 a corner at 1020 mb becomes 1120 and is then cut to 1100; type 4 goes straight to
    // 1100.
    if (diagram_type == 3)
        vert_bottom += 100;
    else if (diagram_type == 4)
        vert_bottom = MAX_BOTTOM;
    if (diagram_type != 4)
        vert_bottom = std::min(vert_bottom, MAX_BOTTOM);

    // The top pressure of the window: the lowest of its corners (on the tephigrams the isobars
    // slope, so the top-left corner alone may not be the lowest), never below 1 mb.
    float pEnd = vert_top;
    for (Point c :
         {Point(win.x1, win.y2), Point(win.x2, win.y2), Point(win.x1, win.y1), Point(win.x2, win.y1)})
        if (d.tran(c, corner) && corner.lon > 0)
            pEnd = std::min(pEnd, corner.lon);
    pEnd = std::max(pEnd, 1.0f);

    int tMin = roundDown(hor_min, 10, 9), tMax = roundUp(hor_max, 10, 9);
    // A vert_top of 90 gives pTop 0, since 41 / 50 is 0. The limit pEnd in the curves and the test
    // p > 0 in the labels keep that level from being used.
    int pTop = roundDown(vert_top, 50, 49), pBot = roundUp(vert_bottom, 50, 49);
    bool inverse = graph.getInverse();
    std::vector<EarthPoint> curve;
    std::vector<float> steps = pressures(pBot, pTop, vert_step, vert_step, pEnd);

    PlotAttr attr(orNull(item(grid_colors, 0)), "blue");
    plot.setLine(attr);
    for (float p = pBot; vert_step > 0 && p >= pTop && p >= pEnd; p -= vert_step) {
        curve.clear();
        // Sampled every 10 degrees rather than drawn from end to end, so that an isobar that is
        // not straight on the plane is followed.
        for (int t = tMin; t <= tMax; t += 10)
            curve.emplace_back(static_cast<float>(t), p);
        drawCurve(plot, d, curve);
    }

    attr.set(orNull(item(grid_colors, 1)), "blue");
    plot.setLine(attr);
    std::vector<float> isothermSteps = pressures(pBot, pTop, vert_step, 50, pEnd);
    if (hor_step > 0)
        for (float t = tMin; t < tMax; t += hor_step) {
            curve.clear();
            for (float p : isothermSteps)
                curve.emplace_back(t, p);
            drawCurve(plot, d, curve);
        }

    // One item serves three families of curves. When it is set they share its attributes;
    // otherwise each falls back to its own default below.
    std::string adiabat = item(grid_colors, 2);
    attr.set(orNull(adiabat), "green");
    plot.setLine(attr);
    for (float theta = 203.15f; theta < 393.15f; theta += 10) {
        curve.clear();
        for (float p : steps) {
            // MISS must pass through unconverted: less 273.15 it would no longer match the test in
            // drawCurve and would be plotted as a vertex instead of leaving a gap.
            float t = Calc::tempOnDryAd(theta, p);
            curve.emplace_back(t == MISS ? t : t - ZERO_C, p);
        }
        drawCurve(plot, d, curve);
    }

    attr.set(orNull(adiabat), "cyan:st=dsh");
    plot.setLine(attr);
    // Both limits are raised to 200 mb. With pBot 1050, steps of 50 and a window reaching 100 mb,
    // the last point is at 200.
    std::vector<float> moistSteps = pressures(pBot, std::max(SAT_AD_TOP, static_cast<float>(pTop)), vert_step,
                                              vert_step, std::max(pEnd, SAT_AD_TOP));
    // Each moist adiabat is fixed by its temperature at 1000 mb, starting at 253.15 K (-20 C). The
    // single thetaE found there then yields the temperature at the other levels.
    for (float thetaW = 253.15f; thetaW < 313.15f; thetaW += 10) {
        float thetaE = Calc::thetaeOnSatAd(thetaW, 1000);
        curve.clear();
        for (float p : moistSteps) {
            float t = Calc::tempOnSatAd(thetaE, p);
            curve.emplace_back(t == MISS ? t : t - ZERO_C, p);
        }
        drawCurve(plot, d, curve);
    }

    attr.set(orNull(adiabat), "brown:st=lsdsh");
    plot.setLine(attr);
    Strings ratios(mixing_ratios.get(), ',');
    for (int k = 0; k < ratios.getNum(); ++k) {
        float mix = static_cast<float>(std::atof(ratios.getString(k)));
        curve.clear();
        for (float p : steps) {
            float t = Calc::tempOnMixRat(mix, p);
            curve.emplace_back(t == MISS ? t : t - ZERO_C, p);
        }
        drawCurve(plot, d, curve);
    }

    // From here on positions are page coordinates, which lets labels stand outside the viewport.
    graph.activateTran(0);
    auto toPage = [&](Point const& in, Point& out) {
        return graph.tranWindow(tran, in.x, in.y, 0, out.x, out.y);
    };

    attr.set(orNull(item(label_colors, 0)), "lblue");
    plot.setText(attr);
    plot.setTextHeight(LABEL_HEIGHT);
    plot.setTextAlign(3, 3);
    if (vert_step > 0) {
        // Thins the labels to roughly 15: from 1050 to 100 mb by 50 there are 19 steps, 19 / 15 +
        // 1 cuts to 2, and every second level is written. The check below keeps the divisor of n %
        // nskip from being zero or negative.
        int nskip = static_cast<int>((vert_bottom - vert_top) / vert_step / 15 + 1);
        if (nskip < 1)
            nskip = 1;
        int n = 0;
        // Starts at a whole multiple of the step, 1000 for a bottom of 1020 and a step of 50. The
        // counter n also advances past levels that are skipped, so the choice of labels depends on
        // the pressure and not on which ones are visible.
        for (float p = vert_step * static_cast<int>(vert_bottom / vert_step); p >= pTop && p > 0;
             p -= vert_step, ++n) {
            Point edge, page;
            if (!edgePoint(d, win.x1, win.y1, p, edge) || !toPage(edge, page))
                continue;
            // Only the height of the crossing is used; x is fixed so that the labels line up.
            Point at(vp.x1 - 0.005f, page.y);
            if (page.y >= vp.y1 && page.y <= vp.y2 && n % nskip == 0)
                plot.drawFormText(at, "%.0f", static_cast<double>(p));
        }
    }
    plot.drawText(vp.x1 - 0.01f, vp.y1 - 0.015f, "mb");

    attr.set(orNull(item(label_colors, 1)), "lblue");
    plot.setText(attr);
    plot.setTextHeight(LABEL_HEIGHT);
    plot.setTextAlign(2, 1);
    if (hor_step > 0)
        for (float t = tMin; t <= tMax; t += hor_step) {
            EarthPoint e(t, static_cast<float>(pBot));
            Point wp, page;
            // The label takes its x from where the isotherm meets the isobar pBot, and is dropped
            // when that falls beyond the sides of the viewport.
            if (d.tran(e, wp) && toPage(wp, page) && page.x >= vp.x1 && page.x <= vp.x2) {
                Point at(page.x, vp.y1);
                plot.drawFormText(at, "%.0f", static_cast<double>(t));
            }
        }
    plot.drawText(vp.x2 + 0.02f, vp.y1, "C");

    attr.set(orNull(item(label_colors, 2)), inverse ? "brown" : "yellow");
    plot.setText(attr);
    plot.setTextHeight(LABEL_HEIGHT);
    plot.setTextAlign(2, 1);
    // Near the bottom the lines of the moist ratios close up: a label that would run into the
    // one written before it is left out.
    float written = -1e9f;
    // Every second ratio is labelled: 0.1, 0.4, 1.0, 3.0 and so on with the default list. The
    // overlap test below relies on labels advancing to the right, so the list should ascend.
    for (int k = 0; k < ratios.getNum(); k += 2) {
        float mix = static_cast<float>(std::atof(ratios.getString(k)));
        EarthPoint e(Calc::tempOnMixRat(mix, static_cast<float>(pBot)) - ZERO_C, static_cast<float>(pBot));
        Point wp, page;
        if (d.tran(e, wp) && toPage(wp, page) && page.x >= vp.x1 && page.x <= vp.x2) {
            char text[16];
            std::snprintf(text, sizeof text, mix < 10 ? "%.1f" : "%.0f", static_cast<double>(mix));
            // Estimated half width, counting one extra character as a gap: "0.4" gives 0.5 * 0.015
            // * 4 = 0.03.
            float half = 0.5f * LABEL_HEIGHT * static_cast<float>(std::strlen(text) + 1);
            if (page.x - half < written)
                continue;
            written = page.x + half;
            plot.drawText(page.x, vp.y1 - 0.018f, text);
        }
    }
    plot.drawText(vp.x2, vp.y1 - 0.015f, "g/kg");

    attr.set(Vyk::resrc.get("color_text"), "white");
    plot.setText(attr);
    plot.setTextHeight(LABEL_HEIGHT);
    plot.setTextAlign(2, 2);
    plot.setLine(attr);
    // The frame is given in page coordinates, so it has to be drawn before the panel's
    // transformation returns.
    plot.drawRect(vp);

    graph.activateTran(tran);
    return 1;
}

} // namespace VYK
