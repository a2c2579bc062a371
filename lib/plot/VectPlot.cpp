/*
 * Draws two wind component grids as arrows, barbs or streamlines, with the labels and the
 * reference arrow that go with them. Settings come from the resources and then from parameter
 * words, with FMISS marking a number that is not set. The draw method stores the largest speed and
 * the reference length, which drawLabels and drawVect read afterwards, so it has to run before
 * them.
 */
#include "plot/VectPlot.h"

#include "core/Const.h"
#include "core/ForeTime.h"
#include "core/Range.h"
#include "core/StrLib.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/FieldCalc.h"
#include "fields/Grid.h"
#include "fields/Level.h"
#include "fields/VarName.h"
#include "fields/Variable.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"
#include "geo/Wind.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/WindPlot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

bool isMiss(float v) { return v == FMISS; }

// Null gives FMISS, but text that does not start with a number gives 0, as strtod does.
float number(char const* s) { return s ? static_cast<float>(std::strtod(s, nullptr)) : FMISS; }

// The number after the item's first '=', Const::MISS without one.
float after(char const* item) {
    // "ci=5" gives 5 and a bare "ci" gives FMISS, which the callers take as not set.
    char const* eq = std::strchr(item, '=');
    return eq ? number(eq + 1) : FMISS;
}

} // namespace

VectPlot::VectPlot() { init(); }

VectPlot::VectPlot(char const* param) {
    init();
    setParam(param);
}

int VectPlot::init() {
    type = 0;
    uvMode = 0;
    skipX = skipY = 1;
    interval = base = magnitude = FMISS;
    density = 1;
    scale = 1.0f;
    arrowScale = 1.0f;
    refLength = 0;
    maxSpd = FMISS;
    colorTable.clear();
    colorLine.clear();
    colorFill.clear();
    fill.init();
    bar = 0;
    occupancy.clear();
    occupancyCount = 0;
    colorByMagnitude = false;
    if (char const* s = Vyk::resrc.getNonEmpty("con_interval"))
        interval = number(s);
    if (char const* s = Vyk::resrc.getNonEmpty("con_base"))
        base = number(s);
    if (char const* s = Vyk::resrc.getNonEmpty("vect_mag"))
        magnitude = number(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_line"))
        setColor(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("plot_type"))
        setType(s);
    // Read last, so its words override the single resources above.
    if (char const* s = Vyk::resrc.getNonEmpty("parameter"))
        setParam(s);
    return 1;
}

// An unknown word leaves the type as it is, so init can pass on whatever "plot_type" holds.
int VectPlot::setType(char const* word) {
    if (StrLib::equal(word, "vect"))
        type = 0;
    else if (StrLib::equal(word, "barb"))
        type = 1;
    else if (StrLib::equal(word, "stream") || StrLib::equal(word, "strm"))
        type = 2;
    return 1;
}

int VectPlot::setColorTable(char const* s) { return colorTable.set(s), 1; }
int VectPlot::setColorFill(char const* s) { return colorFill.set(s), 1; }
int VectPlot::setColor(char const* s) { return colorLine.set(s), 1; }

int VectPlot::setSkip(int x, int y) {
    // The glyph loops advance by these steps, and a step of 0 would never end them.
    skipX = x < 1 ? 1 : x;
    skipY = y < 1 ? 1 : y;
    return 1;
}

int VectPlot::setInterval(float f) { return interval = f, 1; }
int VectPlot::setBase(float f) { return base = f, 1; }
int VectPlot::setMagnitude(float f) { return magnitude = f, 1; }
int VectPlot::setDensity(int n) { return density = n, 1; }
int VectPlot::setScale(float f) { return scale = f, 1; }
int VectPlot::setArrowScale(float f) { return arrowScale = f, 1; }

// The longer "cof" stands ahead of "co", whose two letters begin the same item; keep that order.
ParamWord<VectPlot> const VectPlot::WORDS[] = {
    {"vect", 0, WordCase::EXACT, [](VectPlot& v, char const* i) { v.setType(i); }},
    {"barb", 0, WordCase::EXACT, [](VectPlot& v, char const* i) { v.setType(i); }},
    {"stream", 0, WordCase::EXACT, [](VectPlot& v, char const* i) { v.setType(i); }},
    {"strm", 0, WordCase::EXACT, [](VectPlot& v, char const* i) { v.setType(i); }},
    {"uvgrid", 0, WordCase::EXACT, [](VectPlot& v, char const*) { v.uvMode = 0; }},
    {"uvew", 0, WordCase::EXACT, [](VectPlot& v, char const*) { v.uvMode = 1; }},
    {"sk", 2, WordCase::EXACT,
     [](VectPlot& v, char const* i) {
         // "sk=3" takes every third point in both directions, while a bare "sk" goes back to every
         // point.
         float n = after(i);
         v.setSkip(isMiss(n) ? 1 : static_cast<int>(n));
     }},
    {"ci", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.interval = after(i); }},
    {"ct", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.colorTable.set(ParamWords::from(i, 3)); }},
    {"cof", 3, WordCase::EXACT, [](VectPlot& v, char const* i) { v.colorFill.set(ParamWords::from(i, 4)); }},
    {"co", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.colorLine.set(ParamWords::from(i, 3)); }},
    {"sc", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.scale = after(i); }},
    {"bar", 3, WordCase::EXACT, [](VectPlot& v, char const*) { v.bar = 1; }},
    {"nobar", 0, WordCase::EXACT, [](VectPlot& v, char const*) { v.bar = 0; }},
    {"sa", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.arrowScale = after(i); }},
    {"ba", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.base = after(i); }},
    {"cb", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.base = after(i); }},
    {"sp", 2, WordCase::EXACT, [](VectPlot& v, char const* i) { v.magnitude = after(i); }},
    {"mag", 3, WordCase::EXACT, [](VectPlot& v, char const* i) { v.magnitude = after(i); }},
    {"de", 2, WordCase::EXACT,
     [](VectPlot& v, char const* i) {
         // Unlike the skip, a bare "de" keeps the present density.
         float n = after(i);
         v.density = isMiss(n) ? v.density : static_cast<int>(n);
     }},
};

int VectPlot::setParam(char const* list) {
    ParamWords words(list);
    return readParam(words);
}

int VectPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

// The largest speed over the points where both components are present: 3 and 4 give 5. FMISS comes
// back for unusable or unequal grids, and also for a field that is calm throughout, since only
// speeds above 0 count.
float VectPlot::maxSpeed(Grid& u, Grid& v) {
    if (!u.isData() || !v.isData() || !FieldCalc::isDomainEqual(u, v))
        return FMISS;
    float const* pu = u.getData();
    float const* pv = v.getData();
    // Widened before the product, so that a large grid cannot overflow int.
    long long n = static_cast<long long>(u.getNx()) * u.getNy();
    float best = FMISS;
    for (long long k = 0; k < n; ++k) {
        if (isMiss(pu[k]) || isMiss(pv[k]))
            continue;
        float s = static_cast<float>(std::hypot(static_cast<double>(pu[k]), static_cast<double>(pv[k])));
        if (std::isfinite(s) && s > 0 && (isMiss(best) || s > best))
            best = s;
    }
    return best;
}

// The "color_data" resource wins over the colour set on this object, and white is the last resort.
char const* VectPlot::dataColor() const {
    char const* s = Vyk::resrc.getNonEmpty("color_data");
    return s ? s : colorLine.valid() ? colorLine.get() : "white";
}

int VectPlot::draw(Plot& plot, Grid& u, Grid& v) {
    plot.setLine();
    if (!FieldCalc::isDomainEqual(u, v) || !u.isData() || !v.isData())
        return 0;
    // A point where one component is 0 still has a speed; leaving it out would give a purely
    // zonal or meridional field no scale at all.
    maxSpd = maxSpeed(u, v);
    // "sc" without a number leaves the scale unset: the plain one grid spacing then.
    float sc = isMiss(scale) ? 1.0f : scale;
    // The length is that of the arrow for the largest speed, one grid spacing by default. With a
    // magnitude it is stretched so that a wind of that speed spans the reference length: magnitude
    // 10 and a largest speed of 25 give 2.5 times refLength.
    refLength = sc * u.getDx();
    float length = refLength;
    if (!isMiss(magnitude) && magnitude != 0 && !isMiss(maxSpd))
        length *= maxSpd / magnitude;
    float steps = 4.0f * u.getNx() * sc;

    // The table must be on the plot before its colour map is fetched below, because the fill is
    // built from that map.
    if (colorTable.valid()) {
        ColorMap table;
        ColorFile::read(colorTable.get(), table);
        plot.setColorMap(table);
    }
    ColorMap map = plot.getColorMap();

    // This one colour serves lines and fills wherever the glyphs are not coloured by speed.
    PlotAttr attr(dataColor());
    plot.setLine();
    plot.setLine(attr);
    plot.setFill();
    plot.setFill(attr);

    fill.set(map, colorFill.valid() ? colorFill.get() : nullptr);
    fill.setInterval(interval);
    fill.setBase(isMiss(base) ? 0 : base);
    // Colouring by speed needs fill values or an interval; otherwise the glyphs keep the single
    // colour set above.
    colorByMagnitude = fill.areValuesSet() || !isMiss(interval);

    Grid uc = u, vc = v;
    Domain domain = plot.getDomain();
    // The direction is adjusted on uc and vc, after the largest speed was taken from u and v.
    FieldCalc::adjustDir(uc, vc, domain, uvMode);
    if (type == 2)
        drawStreamlines(plot, uc, vc, steps);
    else
        drawGlyphs(plot, domain, uc, vc, length);

    // Without fill values of its own the bar runs from 0 to the largest speed; otherwise the range
    // is passed on unset.
    Range range;
    if (!fill.areValuesSet() && !isMiss(maxSpd))
        range.set(0, maxSpd);
    if (bar)
        plot.setBar(fill, range);
    return 1;
}

int VectPlot::drawGlyphs(Plot& plot, Domain& domain, Grid& u, Grid& v, float length) {
    // Arrows are normalised by the largest speed: without one there is nothing to scale.
    if (type == 0 && isMiss(maxSpd))
        return 0;
    int nx = u.getNx(), ny = u.getNy();
    for (int j = 0; j < ny; j += skipY)
        for (int i = 0; i < nx; i += skipX) {
            float a = u.getValue(i, j), b = v.getValue(i, j);
            if (isMiss(a) || isMiss(b))
                continue;
            // The point goes from grid to earth to plot coordinates and is skipped if either step
            // fails. The earth position is also what tells the hemisphere for the barbs.
            EarthPoint e;
            Point p;
            if (!u.tran(GridPoint(static_cast<float>(i), static_cast<float>(j)), e) || !domain.tran(e, p))
                continue;
            Wind w;
            w.setVect(a, b);
            // Taken before the arrow branch divides w.speed, so the colour follows the true speed.
            float s = w.speed;
            if (colorByMagnitude) {
                PlotAttr c = fill.get(s);
                plot.setLine(c);
                plot.setFill(c);
            }
            if (type == 0) {
                // The arrow gets its share of the full length: a speed of 10 with a largest of 40
                // gives a quarter. Barbs keep the true speed.
                w.speed /= maxSpd;
                WindPlot::drawVect(plot, p, w, length, 1.0f);
            } else {
                // South of the equator the barbs go on the other side of the staff.
                WindPlot::drawBarb(plot, p, w, e.lat < 0 ? -length : length, 0.0f);
            }
        }
    return 1;
}

int VectPlot::drawLabels(Plot& plot, Grid& u) {
    // A date already on the plot stays, so the first layer to set it decides. Otherwise the label
    // shows the valid time: a forecast of 21600 seconds moves the grid's date on by six hours.
    if (!plot.labelDate.isSet() && !plot.dateFixed) {
        Date d = u.getDate();
        int64_t secs = u.getForeSeconds();
        if (d.isSet() && secs != Const::MISS && secs > 0)
            d.addSeconds(static_cast<float>(secs));
        plot.labelDate = d;
    }
    String fore, level, var, text;
    u.getForeTime().toVarLabel(fore);
    u.getLevel().toLabel(level);
    static char const* const words[] = {"vect", "barb", "strm"};
    Variable vr;
    VarName names;
    // The plot type picks the name looked up for the label, and a type out of range falls back to
    // the first. The units come from the grid.
    names.get(words[type < 0 || type > 2 ? 0 : type], vr);
    vr.setUnits(u.getUnits());
    vr.toLabel(var);
    if (fore.valid())
        text.aprintf("%s ", fore.get());
    if (level.valid())
        text.aprintf("%s ", level.get());
    text.aprintf("%s", var.get());
    char label[90];
    StrLib::copy(label, sizeof label, text.get());
    plot.addLabel("ul", label);
    plot.addLabel("ur", u.getDatim());
    String value;
    Tools::toString(maxSpd, 3, value);
    char max[60];
    std::snprintf(max, sizeof max, "Max: %s", value.get());
    plot.addLabel("lr", max);
    return 1;
}

// Draws the arrow of the largest speed with its value below the lower right corner of the plot.
// Other corners return 1 with nothing drawn, and a missing largest speed returns 0.
int VectPlot::drawVect(Plot& plot, char const* where) {
    Graph& g = plot.getGraph();
    PlotAttr text;
    char const* color = Vyk::resrc.getNonEmpty("color_text");
    text.parse(color ? color : g.getInverse() ? "black" : "white");
    if (isMiss(maxSpd))
        return 0;
    if (!StrLib::equal(where, "lr"))
        return 1;
    // Window and viewport are read before the switch to transformation 0, as P is then the
    // viewport of that one. The number in tran brings the old one back at the end.
    Rect W = g.getWindow();
    Rect V = g.getViewport();
    int tran = g.getTran();
    g.activateTran(0);
    Rect P = g.getViewport();
    // The gap under the plot, capped at 5 percent of the height of P: with P from 0 to 1 and the
    // plot starting at 0.1, the band is 0.05.
    float band = V.y1 - P.y1;
    if (band > 0.05f * (P.y2 - P.y1))
        band = 0.05f * (P.y2 - P.y1);
    // Turns the reference length from window into viewport units: 2 in a window 100 wide, shown
    // 0.8 wide, gives 0.016. The magnitude then stretches it as in draw, so this arrow matches the
    // longest one on the map.
    float A = refLength * (V.x2 - V.x1) / (W.x2 - W.x1);
    if (!isMiss(magnitude) && magnitude != 0)
        A *= maxSpd / magnitude;
    plot.setTextHeight(0.25f * band);
    plot.setText(text, 0.25f * band);
    plot.setTextAlign(3, 3);
    // Set back by the arrow's length, so that the head ends 0.01 inside the right edge; a wind
    // from 270 degrees points right.
    Point tail(V.x2 - 0.01f - A, V.y1 - 0.5f * band);
    Wind w;
    w.set(270, 1);
    WindPlot::drawVect(plot, tail, w, A, 1.0f);
    tail.x -= 0.01f;
    String value;
    Tools::toString(maxSpd, 3, value);
    plot.drawFormText(tail, "Max vect: %s", value.get());
    g.activateTran(tran);
    return 1;
}

// Nothing to do here, as draw hands the bar to the plot itself.
int VectPlot::drawBar(Plot&, char const*) { return 1; }

int VectPlot::print() const {
    Vyk::printf("VectPlot type: %d uv: %d skip: %d %d interval: %g base: %g mag: %g density: %d scale: %g\n",
                type, uvMode, skipX, skipY, interval, base, magnitude, density, scale);
    return 1;
}

} // namespace VYK
