/*
 * Turns a datum into drawing calls in three stages: its attribute string becomes a parsed set,
 * placeOf() merges that set with the defaults into a position, size and kind, and draw() sets the
 * plot's pens and dispatches on the kind. getBox() goes through the same placeOf() and textOf(),
 * so a change to placement or number text reaches both drawing and measuring. Between calls the
 * object remembers the last station point and a pending line, which makes the order of datums
 * matter for lines. Colour table and fill are only noted by the setters and take effect at the
 * first datum placed after init().
 */
#include "plot/DatumPlot.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/Rect.h"
#include "geo/Wind.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "graphics/Graph.h"
#include "plot/CloudPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/WindPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// Only the missing code counts as unset. Zero is a given value, and so is a NaN, which is why
// floats from outside also need an isfinite test.
bool set(float v) { return v != FMISS; }
bool set(int v) { return v != Const::MISS; }
// A projected point can hold an infinite or NaN coordinate as well as the missing code, and
// neither may reach the plot.
bool valid(Point const& p) {
    return p.x != FMISS && p.y != FMISS && std::isfinite(p.x) && std::isfinite(p.y);
}

// An own value of 0 wins over the default: own width 0 with default 2 gives 0.
template <typename T> T either(T own, T def) { return set(own) ? own : def; }

// The wind of a datum (value 0 direction, value 1 speed); a NaN or infinite part of a garbled
// report counts as missing.
Wind windOf(Datum const& d) {
    auto known = [](float v) { return std::isfinite(v) ? v : FMISS; };
    return Wind(known(d.getValue(0)), known(d.getValue(1)));
}

// A size factor read from a setting or a parameter; a missing or infinite one keeps `def`.
float factor(char const* text, float def) {
    float f = StrLib::getFloat(text);
    return set(f) && std::isfinite(f) ? f : def;
}

// The value of a setting, or null when it is unset or empty.
} // namespace

// init() leaves linePending alone, so it needs its first value here.
DatumPlot::DatumPlot() : linePending(0) { init(); }

// Builds the defaults first and then lays the settings over them, with "parameter" last so that
// its words win over the single settings. Clearing the parsed sets ends the life of any reference
// parsedAttr() has returned.
int DatumPlot::init() {
    colorPending = 1;
    plotScale = 1.0f;
    fill.init();
    useFill = 0;
    base = 0;
    interval = FMISS;
    type = Datum::DATA;
    format[0] = 0;
    colorTable.set("");
    colorFill.set("");
    parsed.clear();

    // The fields given values here are the last fallback in placeOf() and draw(), so they must not
    // stay unset. The marker stays unset on purpose of the DATA case: a default marker would
    // replace its numbers.
    attr.init();
    attr.scale = 1.0f;
    attr.dx = attr.dy = 0;
    attr.halign = 2;
    attr.valign = 3;
    attr.weight = attr.height = 1.0f;
    attr.width = 0;
    attr.expan = 1.0f;
    attr.shadow = 0;
    attr.skip = 0;
    attr.setColor("green");
    attr.setFont("modern.fnt");
    attr.setSymbol("wx.smb");

    char const* s;
    if ((s = Vyk::resrc.getNonEmpty("plot_scale")))
        plotScale = factor(s, 1.0f);
    if ((s = Vyk::resrc.getNonEmpty("plot_type")))
        setType(s);
    if ((s = Vyk::resrc.getNonEmpty("color_table")))
        setColorTable(s);
    if ((s = Vyk::resrc.getNonEmpty("color_fill")))
        setColorFill(s);
    // A setting that reads as missing leaves the interval unset, so setupColors() applies none.
    // The base below has no such unset state and becomes 0 instead.
    if ((s = Vyk::resrc.getNonEmpty("con_interval")))
        setInterval(StrLib::getFloat(s));
    if ((s = Vyk::resrc.getNonEmpty("con_base")))
        setBase(either(StrLib::getFloat(s), 0.0f));
    // Takes a whole attribute string, so it can change font, offset or alignment as well as the
    // colour.
    if ((s = Vyk::resrc.getNonEmpty("color_data")))
        setAttr(s);
    // This fills the plot's own format, which numberFormat() ranks above the format in a datum's
    // string.
    if ((s = Vyk::resrc.getNonEmpty("format")))
        setFormat(s);
    if ((s = Vyk::resrc.getNonEmpty("parameter")))
        setParam(s);
    return 1;
}

// An unknown word keeps the current type, and the type itself counts only for a datum whose string
// and own type are both unset.
int DatumPlot::setType(char const* word) {
    if (StrLib::equal(word, "text"))
        type = Datum::TEXT;
    else if (StrLib::equal(word, "mark"))
        type = Datum::MARK;
    else if (StrLib::equal(word, "data"))
        type = Datum::DATA;
    return 1;
}

// The name is only stored here; setupColors() reads the table once after init(), so it has to be
// set before the first datum is drawn. The same holds for the fill, interval and base below.
int DatumPlot::setColorTable(char const* name) { return colorTable.set(name ? name : ""), 1; }
int DatumPlot::setColorFill(char const* spec) { return colorFill.set(spec ? spec : ""), 1; }
int DatumPlot::setInterval(float i) { return interval = i, 1; }
int DatumPlot::setBase(float b) { return base = b, 1; }
int DatumPlot::setAttr(char const* text) { return attr.parse(text); }
int DatumPlot::setAttr(PlotAttr& a) { return attr.set(a); }
int DatumPlot::setColor(char const* name) { return attr.setColor(name); }
int DatumPlot::setMarker(int m) { return attr.setMarker(m); }

int DatumPlot::setFormat(char const* f) {
    // The same rule as an attribute string's format: one float conversion or nothing.
    DatumAttr check;
    if (!check.setFormat(f))
        return 0;
    // Both arrays have the same FORMAT_SIZE, so a format that passed the check is never cut short
    // into a different conversion.
    return StrLib::copy(format, FORMAT_SIZE, check.format), 1;
}

// The number is how many leading characters must match. "cof" and "co=" need three, because two
// would not tell the fill from the colour.
ParamWord<DatumPlot> const DatumPlot::WORDS[] = {
    {"sc", 2, WordCase::EXACT,
     [](DatumPlot& d, char const* i) { d.plotScale = factor(ParamWords::value(i), d.plotScale); }},
    {"ty", 2, WordCase::EXACT, [](DatumPlot& d, char const* i) { d.setType(ParamWords::value(i)); }},
    {"ct", 2, WordCase::EXACT, [](DatumPlot& d, char const* i) { d.setColorTable(ParamWords::value(i)); }},
    {"cof", 3, WordCase::EXACT, [](DatumPlot& d, char const* i) { d.setColorFill(ParamWords::value(i)); }},
    {"co=", 3, WordCase::EXACT, [](DatumPlot& d, char const* i) { d.setColor(ParamWords::value(i)); }},
    {"fm", 2, WordCase::EXACT, [](DatumPlot& d, char const* i) { d.setFormat(ParamWords::value(i)); }},
};

int DatumPlot::setParam(char const* params) {
    ParamWords words(params);
    return readParam(words);
}

// Works on words the caller has already split, so that several readers can share one list.
int DatumPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

// Looks the string up among the kept sets, and parses it on a first meeting. The reference holds
// only until the next call or init(): adding a set can move the vector's elements, and once 64
// sets are kept each new string overwrites the one scratch set.
DatumAttr const& DatumPlot::parsedAttr(char const* text) {
    for (Parsed const& p : parsed)
        if (StrLib::equal(p.text, text))
            return p.attr;
    if (static_cast<int>(parsed.size()) >= MAX_PARSED) {
        scratch.init();
        scratch.parse(text);
        return scratch;
    }
    parsed.emplace_back();
    Parsed& p = parsed.back();
    StrLib::copy(p.text, sizeof p.text, text);
    p.attr.parse(text);
    return p.attr;
}

// Runs at the first placed datum after init(), since it needs a plot to give the colour map to.
int DatumPlot::setupColors(Plot& plot) {
    colorPending = 0;
    ColorMap map;
    if (colorTable.valid() && ColorFile::read(colorTable.get(), map))
        plot.setColorMap(map);
    // Reads the map back from the plot, so the fill is built on the plot's own map when no table
    // was named or the table could not be read.
    plot.getColorMap(map);
    if (colorFill.valid()) {
        fill.set(map, colorFill.get());
        if (fill.areValuesSet())
            useFill = 1;
    } else {
        fill.set(map, nullptr);
    }
    // An interval comes after the fill specification and switches value colouring on by itself,
    // even with no specification at all.
    if (set(interval)) {
        fill.setInterval(interval);
        fill.setBase(base);
        useFill = 1;
    }
    return 1;
}

// Sets all four pens together, so that a glyph shows the datum's colour whichever of them it draws
// with.
int DatumPlot::setColors(Plot& plot, int color) {
    plot.setTextColor(color);
    plot.setLineColor(color);
    plot.setMarkColor(color);
    return plot.setFillColor(color);
}

int DatumPlot::setColors(Plot& plot, char const* name) {
    plot.setTextColor(name);
    plot.setLineColor(name);
    plot.setMarkColor(name);
    return plot.setFillColor(name);
}

// The plot's format comes first, then the datum's, then the default attributes'. Null means that
// none was given, which textOf() treats differently from a format: only then does a missing value
// fall back to the datum's text.
char const* DatumPlot::numberFormat(DatumAttr const& own) const {
    if (format[0])
        return format;
    if (own.format[0])
        return own.format;
    return attr.format[0] ? attr.format : nullptr;
}

int DatumPlot::draw(Plot& plot, Datum& d) { return draw(plot, d, parsedAttr(d.format)); }

// Resolves everything draw() and getBox() must agree on. An unplaceable station comes back with
// valid false and its other fields not to be used.
DatumPlot::Place DatumPlot::placeOf(Plot& plot, Datum const& d, DatumAttr const& own) const {
    Place at;
    Domain domain = plot.getDomain();
    EarthPoint loc = d.loc;
    if (!domain.tran(loc, at.p0) || !valid(at.p0))
        return at;
    at.valid = true;
    at.p = at.p0;
    // The type in the attribute string beats the datum's own, which beats the plot's. A type of 0
    // counts as set here and is handled later like DATA.
    at.kind = set(own.type) ? own.type : set(d.type) ? d.type : type;
    at.mark = either(own.mark, attr.mark);
    // All glyph dimensions are fractions of this size. With scale 1, plot scale 1.5 and a
    // getVert() of 1000 it is 1500, which gives a text height of 1500 * 0.018 = 27 at height
    // factor 1.
    at.size = either(own.scale, attr.scale) * plotScale * plot.getVert();
    // The own dx decides for the pair: once it is given, a missing dy means 0 and not the default
    // dy, so two different offsets are never mixed.
    if (set(own.dx))
        at.p.offset(own.dx * at.size, either(own.dy, 0.0f) * at.size);
    else
        at.p.offset(attr.dx * at.size, attr.dy * at.size);
    // Here too the horizontal part decides, but a missing vertical part takes the default
    // alignment.
    if (set(own.halign)) {
        at.halign = own.halign;
        at.valign = either(own.valign, attr.valign);
    } else {
        at.halign = attr.halign;
        at.valign = attr.valign;
    }
    at.expan = either(own.expan, attr.expan);
    at.height = either(own.height, attr.height) * at.size * 0.018f;
    return at;
}

// Returns 1 when out holds the text to write. A value of 12.34 gives "12.3" with "%4.1f" and "12"
// with no format. A missing value writes nothing, except in the DATA kinds without a format, where
// the datum's text stands in for it.
int DatumPlot::textOf(Datum const& d, DatumAttr const& own, Place const& at, char* out, int size) const {
    out[0] = 0;
    float value = d.getValue(0);
    char const* fmt = numberFormat(own);
    // Every format that reaches here was checked to be a single float conversion.
    auto number = [&](char const* f) {
        std::snprintf(out, static_cast<size_t>(size), f ? f : "%1.0f", static_cast<double>(value));
    };
    switch (at.kind) {
    case Const::MISS:
    case 0:
    case Datum::DATA:
        // With a marker in force the DATA kinds draw that marker instead of a number.
        if (set(at.mark))
            return 0;
        if (set(value))
            number(fmt);
        else if (!fmt)
            StrLib::copy(out, size, d.data);
        else
            return 0;
        return 1;
    case Datum::VALUE:
        if (!set(value))
            return 0;
        number(fmt);
        return 1;
    case Datum::TEXT:
        StrLib::copy(out, size, d.data);
        return 1;
    default:
        return 0;
    }
}

int DatumPlot::getBox(Plot& plot, Datum& d, Rect& box) { return getBox(plot, d, parsedAttr(d.format), box); }

// Finishes a pending line, sets every pen and text attribute anew, then draws by kind. Nothing is
// restored afterwards, so the plot keeps the attributes of the last datum.
int DatumPlot::draw(Plot& plot, Datum& d, DatumAttr const& own) {
    Place at = placeOf(plot, d, own);
    Point p0 = at.valid ? at.p0 : Point(FMISS, FMISS);
    // Drawn before the attributes below are set, so the joining line has the colour and width
    // already in force on the plot, not those of this datum.
    if (linePending && valid(p0)) {
        plot.drawLine(p0, lastPoint);
    }
    linePending = 0;
    // A station the projection cannot place draws nothing, but still ends a line.
    if (!valid(p0)) {
        // Storing the missing point keeps a following "pre" line from reaching back across the
        // gap.
        lastPoint = p0;
        return 1;
    }
    Point p = at.p;
    int kind = at.kind;
    int mark = at.mark;
    if (set(mark))
        plot.setMarkType(mark);
    float size = at.size;
    plot.setTextAlign(at.halign, at.valign);
    plot.setFont(own.font[0] ? own.font : attr.font);
    Graph& graph = plot.getGraph();
    graph.setDropShadow(either(own.shadow, attr.shadow));

    float expan = at.expan;
    graph.setTextExpansion(expan);
    float height = at.height;
    plot.setTextHeight(height);
    plot.setMarkSize(height);
    float weight = either(own.weight, attr.weight);
    plot.setTextWeight(weight);
    graph.setMarkWeight(weight);
    plot.setLineWidth(either(own.width, attr.width));

    // Has to come before the colours are chosen, because it can replace the plot's colour map.
    if (colorPending)
        setupColors(plot);
    setColors(plot, own.color[0] ? own.color : attr.color);
    graph.setSymbol(own.symbol[0] ? own.symbol : attr.symbol);

    // A value coloured by the fill, unless the datum names its own colour. A missing value
    // keeps the plain colour, so that its text ("M") still shows.
    float value = d.getValue(0);
    bool fillColor = useFill && !own.color[0] && set(value);
    char text[64];
    switch (kind) {
    case Const::MISS:
    case 0:
    case Datum::DATA:
    case Datum::VALUE:
        if (fillColor)
            setColors(plot, fill.getColor(value));
        // A marker takes the place of the number for the DATA kinds, while VALUE ignores the
        // marker and writes its number.
        if (kind != Datum::VALUE && set(mark))
            plot.drawMark(p);
        else if (textOf(d, own, at, text, sizeof text))
            plot.drawText(p, text);
        break;
    case Datum::TEXT:
        if (fillColor)
            plot.setTextColor(fill.getColor(value));
        plot.drawText(p, d.data);
        break;
    case Datum::MARK:
        // The datum's text names the marker and replaces the type set above from the attributes.
        plot.setMarkType(PlotAttr::parseMarker(d.data));
        plot.drawMark(p);
        break;
    case Datum::CLOUD:
        // Other texts are reduced to their first character; without the test "OBX" would be drawn
        // as 'O'.
        CloudPlot::draw(plot, p, size * 0.01f, StrLib::equal(d.data, "OBX") ? 'X' : d.data[0]);
        break;
    case Datum::WBARB:
    case Datum::CBARB:
    case Datum::DBARB:
        drawBarb(plot, p, kind, d, size);
        break;
    case Datum::VECT: {
        Wind w = windOf(d);
        // The missing code must be tested before the scaling, which would turn it into an ordinary
        // number. A calm draws nothing here; for AVECT it draws a circle.
        if (set(w.speed) && w.speed > 0) {
            // Knots to hundreds of km/h: an arrow size * 0.05 long per 100 km/h.
            w.speed *= 1.852f / 100.0f;
            WindPlot::drawVectMap(plot, p, w, size * 0.05f, expan);
        }
        break;
    }
    case Datum::AVECT: {
        Wind w = windOf(d);
        if (w.speed == 0)
            CloudPlot::draw(plot, p, size * 0.006f, '0');
        else if (set(w.speed) && w.speed > 0)
            WindPlot::drawVectMap(plot, p, w, size * 1.852f * 0.05f, -expan);
        break;
    }
    case Datum::TRACK:
        // The hours come from the datum's own string or are 2; the default attributes are not
        // consulted.
        drawTrack(plot, p, d, either(own.max, 2.0f), size, expan);
        break;
    case Datum::SYMB:
        graph.drawSymbol(p, d.data, size * 0.03f);
        break;
    case Datum::LINE:
        if (StrLib::iequal(d.data, "pre")) {
            // "pre" joins this station to the previous one at once. "post" leaves the line to the
            // next draw() call, which knows the other end.
            if (valid(lastPoint))
                plot.drawLine(p0, lastPoint);
        } else if (StrLib::iequal(d.data, "post")) {
            linePending = 1;
        } else {
            // The two values are read as latitude and longitude of the far end. If they are
            // missing or cannot be projected, the line runs to the offset point p instead, so an
            // "xy=" item can give its direction and length.
            EarthPoint to(d.getValue(0), d.getValue(1));
            Point q;
            Domain domain = plot.getDomain();
            if (set(to.lat) && set(to.lon) && domain.tran(to, q))
                p = q;
            plot.drawLine(p0, p);
        }
        break;
    default:
        break;
    }
    // Keeps the station point and not the offset p, so that lines join stations wherever their
    // texts stand.
    lastPoint = p0;
    return 1;
}

// Measures without touching the plot's attributes. It tests the marker case first because a marker
// set on a DATA kind replaces the text.
int DatumPlot::getBox(Plot& plot, Datum const& d, DatumAttr const& own, Rect& box) const {
    Place at = placeOf(plot, d, own);
    if (!at.valid)
        return 0;
    Point p = at.p;
    float size = at.size, h = at.height;
    // A marker is as wide and as high as a text is high.
    bool marker = at.kind == Datum::MARK ||
                  ((at.kind == Datum::DATA || at.kind == 0 || at.kind == Const::MISS) && set(at.mark));
    if (marker) {
        box.set(p.x - h / 2, p.y - h / 2, p.x + h / 2, p.y + h / 2);
        return 2;
    }
    switch (at.kind) {
    case Datum::WBARB:
    case Datum::CBARB:
    case Datum::DBARB: {
        // The staff towards the wind's side and the feathers across its end (on either side).
        float L = size * 0.05f, calm = size * 0.013f;
        box = Rect(p.x - calm, p.y - calm, p.x + calm, p.y + calm);
        Wind w = windOf(d);
        if (!set(w.dir) || !set(w.speed) || w.speed <= 0)
            return 3;
        Domain domain = plot.getDomain();
        // The angle runs clockwise from the top of the map. With size 1000 and an adjusted
        // direction of 0 the staff ends 50 above p, the feather points lie 25 to each side, and
        // the box spans -25 to 25 across and -13 to 50 upwards from p.
        double r = static_cast<double>(domain.adjustDir(w.dir, p)) * Const::DRC;
        float ux = static_cast<float>(std::sin(r)), uy = static_cast<float>(std::cos(r));
        float tx = p.x + L * ux, ty = p.y + L * uy;
        for (float side : {0.5f, -0.5f}) {
            float fx = tx + side * L * uy, fy = ty - side * L * ux;
            box =
                Rect(std::min(box.x1, fx), std::min(box.y1, fy), std::max(box.x2, fx), std::max(box.y2, fy));
        }
        box = Rect(std::min(box.x1, tx), std::min(box.y1, ty), std::max(box.x2, tx), std::max(box.y2, ty));
        return 3;
    }
    case Datum::VECT:
    case Datum::AVECT: {
        // An arrow's length follows the speed: the square it can sweep.
        float reach = size * 0.05f;
        box = Rect(p.x - reach, p.y - reach, p.x + reach, p.y + reach);
        return 3;
    }
    case Datum::CLOUD:
        box = Rect(p.x - size * 0.01f, p.y - size * 0.01f, p.x + size * 0.01f, p.y + size * 0.01f);
        return 3;
    case Datum::TEXT:
    case Datum::DATA:
    case Datum::VALUE:
    case Const::MISS:
    case 0: {
        char text[64];
        if (!textOf(d, own, at, text, sizeof text) || !text[0])
            return 0;
        // A character of the stroke font is taken as 0.9 text heights wide; the vertical
        // alignments are those of the drawing context (0 and 4 on the base line).
        float w = 0.9f * h * at.expan * static_cast<float>(StrLib::length(text));
        float x1 = at.halign == 3 ? p.x - w : at.halign == 2 ? p.x - w / 2 : p.x;
        float y1 = at.valign == 1 || at.valign == 2 ? p.y - h : at.valign == 3 ? p.y - h / 2 : p.y;
        box.set(x1, y1, x1 + w, y1 + h);
        return 1;
    }
    default:
        box = Rect(p.x - h / 2, p.y - h / 2, p.x + h / 2, p.y + h / 2);
        return 3;
    }
}

int DatumPlot::drawBarb(Plot& plot, Point& p, int kind, Datum const& d, float size) {
    // Calm-circle radius, and where the staff starts, as fractions of the datum size.
    struct Shape {
        float calm, start;
    };
    // Indexed by the distance from WBARB, so the three barb codes must stay consecutive and in the
    // order of these rows.
    static Shape const shapes[] = {{0.003f, 0}, {0.013f, 0.01f}, {0.006f, 0.003f}};
    Shape const& s = shapes[kind - Datum::WBARB];
    if (kind == Datum::DBARB)
        CloudPlot::draw(plot, p, size * 0.003f, '0');
    Wind w = windOf(d);
    // Calm is tested before the direction, so a calm report without a direction still gets its
    // circle.
    if (w.speed == 0)
        return CloudPlot::draw(plot, p, size * s.calm, '0');
    // South of the equator the barbs go on the other side of the staff.
    if (set(w.speed) && d.loc.lat < 0)
        w.speed = -w.speed;
    if (!set(w.dir) || w.dir < 0)
        return 1;
    return WindPlot::drawBarbMap(plot, p, w, size * 0.05f, size * s.start);
}

int DatumPlot::drawTrack(Plot& plot, Point& p, Datum const& d, float hours, float size, float expan) {
    Wind w = windOf(d);
    // A garbled hour count must not ask for millions of ticks.
    if (!set(w.speed) || !set(w.dir) || !std::isfinite(hours) || hours < 1 || hours > MAX_TRACK_HOURS)
        return 1;
    Domain domain = plot.getDomain();
    // The track reaches as far as the storm moves in `hours` at the map scale of the station.
    w.set(domain.adjustDir(w.dir, p), w.speed * 1.852f * domain.getMapFactor(d.loc) * hours / 100.0f);
    // Tested again because the direction and map factor of the projection have entered the numbers
    // since the first check.
    if (!std::isfinite(w.dir) || !std::isfinite(w.speed))
        return 1;
    // Part hours are dropped from the count: 2.5 hours give 2, while the length above still uses
    // 2.5.
    int nmajor = static_cast<int>(hours);
    return WindPlot::drawTrack(plot, p, w, size * 0.1f, expan, nmajor, 1);
}

// The four forms from here on wrap their arguments in a temporary Datum and take the usual path,
// so they share the parsed sets and also end or start lines.
int DatumPlot::draw(Plot& plot, float lat, float lon, int t, char const* text, char const* fmt) {
    Datum d;
    d.set(lat, lon, t, text, fmt);
    return draw(plot, d);
}

int DatumPlot::draw(Plot& plot, float lat, float lon, int t, float value, char const* fmt) {
    Datum d;
    d.set(lat, lon, t, value, fmt);
    return draw(plot, d);
}

int DatumPlot::draw(Plot& plot, EarthPoint& e, int t, char const* text, char const* fmt) {
    return draw(plot, e.lat, e.lon, t, text, fmt);
}

int DatumPlot::draw(Plot& plot, EarthPoint& e, int t, float value, char const* fmt) {
    return draw(plot, e.lat, e.lon, t, value, fmt);
}

int DatumPlot::print() const { return attr.print(); }

} // namespace VYK
