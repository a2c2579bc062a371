/*
 * Draws one frame of surface fronts, troughs and pressure centres from a bulletin file. Settings
 * come first from init(), then from parameter words, which may override them. draw(Plot&) reads
 * items one at a time, drawing fronts and troughs at once and holding highs and lows back, so that
 * they can be thinned and lie over the lines. A front is projected, turned into a curve, sampled
 * at even steps and passed to drawLine(), whose pieces and symbols are placed by counting those
 * steps. The forecast hour is shared by the file naming, the reader and the label.
 */
#include "products/FrontPlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "geo/Points.h"
#include "geo/Spline.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "products/FrontData.h"
#include "products/FrontFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
// The attribute strings by what they draw.
enum { HIGH_ATTR, LOW_ATTR, COLD_ATTR, WARM_ATTR, OCCLUDED_ATTR, TROF_ATTR, MISC_ATTR, PRESSURE_ATTR };
// Indexed by the enum above, so both lists must keep the same order; the "co=" list follows it
// too.
char const* const DEFAULT_COLORS[FrontPlot::NUM_COLORS] = {
    "blue,we=2", "red,we=2", "blue,wi=2", "red,wi=2", "magenta,wi=2", "brown,wi=2", "lgray", "white"};
// A bulletin older than this before its file's date, or later than it, is another one.
constexpr int64_t MAX_AGE = 21600;
// Upper bound on the steps taken along one curve, which also bounds the size of the sample array.
constexpr float MAX_SAMPLES = 100000.0f;

// The attribute of a kind's line (a stationary front starts cold).
int lineAttribute(int type) {
    switch (type) {
    case FrontData::COLD:
    case FrontData::STATIONARY:
        return COLD_ATTR;
    case FrontData::WARM:
        return WARM_ATTR;
    case FrontData::OCCLUDED:
        return OCCLUDED_ATTR;
    case FrontData::TROF:
        return TROF_ATTR;
    default:
        return MISC_ATTR;
    }
}

using Words = ParamWords;
// These handlers store numbers unchecked; readParam() corrects scale and shadow once the words are
// read. "fore" and "hour" set just the hour, while "if" and "in" go through methods that may also
// pass it to the file naming.
ParamWord<FrontPlot> const WORDS[] = {
    {"if", 2, WordCase::ANY, [](FrontPlot& p, char const* w) { p.setNameConv(Words::value(w)); }},
    {"in", 2, WordCase::ANY, [](FrontPlot& p, char const* w) { p.setInput(Words::value(w)); }},
    {"noprlab", 0, WordCase::ANY, [](FrontPlot& p, char const*) { p.pressureLabels = 0; }},
    {"prlab", 0, WordCase::ANY, [](FrontPlot& p, char const*) { p.pressureLabels = 1; }},
    {"barb", 0, WordCase::ANY, [](FrontPlot& p, char const*) { p.symbols = 1; }},
    {"nobarb", 0, WordCase::ANY, [](FrontPlot& p, char const*) { p.symbols = 0; }},
    {"prrad", 5, WordCase::ANY,
     [](FrontPlot& p, char const* w) { p.centreRadius = StrLib::getFloat(Words::from(w, 6)); }},
    {"fore", 4, WordCase::ANY, [](FrontPlot& p, char const* w) { p.hour = std::atoi(Words::from(w, 5)); }},
    {"hour", 4, WordCase::ANY, [](FrontPlot& p, char const* w) { p.hour = std::atoi(Words::from(w, 5)); }},
    {"tz", 2, WordCase::ANY, [](FrontPlot& p, char const* w) { p.setTimezone(Words::from(w, 3)); }},
    {"shadow", 6, WordCase::ANY,
     [](FrontPlot& p, char const* w) { p.shadow = std::atoi(Words::from(w, 7)); }},
    {"nospline", 0, WordCase::ANY, [](FrontPlot& p, char const*) { p.spline = 0; }},
    {"spline", 6, WordCase::ANY, [](FrontPlot& p, char const*) { p.spline = 1; }},
    {"filter", 6, WordCase::ANY, [](FrontPlot& p, char const*) { p.filter = 1; }},
    {"sc", 2, WordCase::ANY,
     [](FrontPlot& p, char const* w) { p.scale = StrLib::getFloat(Words::value(w)); }},
    {"co", 2, WordCase::ANY, [](FrontPlot& p, char const* w) { p.setColor(Words::value(w)); }},
    {"map", 0, WordCase::ANY, [](FrontPlot& p, char const*) { p.drawMap = 1; }},
};

// The normal of the step q -> p, turned to the symbol's side.
Point normal(Point const& p, Point const& q, int side) {
    // The step turned by a quarter, with its length kept: from q (0,0) to p (1,0), side 1 gives
    // (0,1), left of the direction of travel, and side -1 gives (0,-1), right of it.
    return Point(-(p.y - q.y) * side, (p.x - q.x) * side);
}

// The ring repeats its first corner to close the outline, hence room for n + 1 points. The corners
// must come in order round the shape.
int fillRing(Plot& plot, Point const* corners, int n) {
    Points ring(n + 1);
    for (int i = 0; i < n; ++i)
        ring.add(corners[i]);
    ring.add(corners[0]);
    return plot.drawFill(ring);
}

} // namespace

FrontPlot::FrontPlot() { init(); }

FrontPlot::FrontPlot(char const* params) {
    init();
    setParam(params);
}

int FrontPlot::init() {
    pressureLabels = 1;
    centreRadius = 3.0f;
    symbols = 1;
    scale = 1.0f;
    hour = shadow = 0;
    // -1 means undecided: the first item read settles it from the bulletin's format, unless a
    // parameter word has chosen already.
    spline = -1;
    filter = drawMap = 0;
    colors.clear();
    timezone.init();
    files_.init();
    setNameConv("frt_dat");
    // The hour has to be set before setNameConv(), which passes it on to the file naming.
    if (char const* s = Vyk::resrc.getNonEmpty("time")) {
        hour = std::atoi(s);
        setNameConv("frf_dat");
    }
    if (char const* s = Vyk::resrc.getNonEmpty("plot_scale")) {
        scale = StrLib::getFloat(s);
        // Written as a negated test so that a NaN falls back to 1 as well as a negative number.
        if (!(scale >= 0.0f))
            scale = 1.0f;
    }
    if (char const* s = Vyk::resrc.getNonEmpty("color_front"))
        setColor(s);
    // Read after "color_front", so when both settings are present this list replaces that one
    // whole.
    if (char const* s = Vyk::resrc.getNonEmpty("color_data"))
        setColor(s);
    // Parameter words come after the single settings and so win over them, but the input settings
    // applied by setFile() below come later still.
    if (char const* s = Vyk::resrc.getNonEmpty("parameter")) {
        ParamWords words(s);
        readParam(words);
    }
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        files_.setNumFrames(s);
    return setFile();
}

int FrontPlot::getDomain(Domain& d) {
    DomainTool::decode(d, "us");
    return 1;
}

int FrontPlot::setFile() {
    if (char const* s = Vyk::resrc.getNonEmpty("hour"))
        files_.setHour(s);
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    // Last on purpose: an explicit "in_file" replaces the convention that setInput() may just have
    // chosen, and by now the hour it needs is known.
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        setNameConv(s);
    return 1;
}

// "fore=24" reads the number from the sixth character and gives 24; a bare "fore" or "fore=" takes
// the "time" setting, or 12 without one. "anal" returns the hour to 0 and leaves the naming
// convention as it is. Other texts change nothing.
int FrontPlot::setInput(char const* text) {
    if (StrLib::iequal(text, "fore", 4)) {
        if (StrLib::length(text) > 5)
            hour = std::atoi(text + 5);
        else
            hour = std::atoi(Vyk::resrc.get("time", "12"));
        setNameConv(Vyk::resrc.getNonEmpty("in_file", "frf_dat"));
    } else if (StrLib::iequal(text, "anal")) {
        hour = 0;
    }
    return 1;
}

int FrontPlot::setNameConv(char const* conv) {
    files_.setNameConv(conv);
    // An analysis, hour 0, gives the naming no forecast hour. Since the hour is handed over here,
    // it must be set before this call to have an effect on the name.
    if (hour > 0)
        files_.file().getNameConv().setForeHour(hour);
    return 1;
}

int FrontPlot::setForeTime(char const* text) {
    hour = text ? std::atoi(text) : 0;
    return 1;
}

int FrontPlot::setColor(char const* list) {
    colors.set(list ? list : "");
    return 1;
}

// The limits are applied after the whole list, so they hold whatever the order of the words. A
// scale of zero, below zero or NaN becomes 1. A shadow outside 0 to 10 is switched off, not
// clamped: 12 gives 0.
int FrontPlot::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    if (!(scale > 0.0f))
        scale = 1.0f;
    if (shadow < 0 || shadow > 10)
        shadow = 0;
    return 1;
}

// Attribute i of the colour list over its default.
int FrontPlot::attribute(int i, PlotAttr& a) const {
    // The list is split anew at each call. An entry that is absent or empty is passed as null,
    // which leaves the default string as the source. The index must stay below NUM_COLORS, as
    // DEFAULT_COLORS is read unchecked.
    Strings list(colors.get(), ',');
    char const* given = i < list.getNum() ? list.getString(i) : nullptr;
    a.set(given && given[0] ? given : nullptr, DEFAULT_COLORS[i]);
    return 1;
}

int FrontPlot::draw(Plot& plot) {
    Date fileDate;
    files_.getInitDate(fileDate);
    Filename& files = files_.file();
    FrontFile reader;
    // The hour selects which bulletin heading the reader looks for, so it must be set before the
    // first read; opening the file keeps it.
    reader.setForecastHour(hour);
    if (!reader.open(files)) {
        Vyk::outMessage(3, "FrontPlot: Unable to open file: %s\n", files.getName());
        return 0;
    }
    Vyk::outMessage(8, "FrontPlot: Reading file: %s\n", files.getName());

    MapPlot under("default,under"), over("over");
    if (drawMap)
        under.draw(plot);
    plot.setLine();
    plot.setFill();
    plot.setText();
    plot.addLabel("ul", "Frontal positions");
    plot.setTextAlign(2, 3);

    std::unique_ptr<FrontData[]> centres(new FrontData[MAX_CENTRES]);
    // Runs parallel to centres: filtering clears a flag instead of moving items, so indices stay
    // valid throughout.
    bool inUse[MAX_CENTRES] = {};
    int held = 0;
    bool first = true;
    FrontData item;
    // The loop ends at the reader's first 0, which comes at the end of a bulletin as well as at
    // the end of the file.
    while (reader.read(item)) {
        if (Vyk::isDebug(3))
            item.print();
        // The format is known only once the reader has passed the heading, so the choice waits for
        // an item. Positions in tenths of a degree (format 2) are joined by straight lines, the
        // coarser or own forms by a spline. The result stays in the member for later frames.
        if (spline == -1)
            spline = reader.getFormat() == 2 ? 0 : 1;
        if (item.type == FrontData::NONE)
            continue;
        // Both dates are base times. With a file date of 12:00, items from 06:00 to 12:00 pass,
        // both ends included, and others are skipped. If either date is unset the test is left
        // out.
        if (fileDate.isSet() && item.date.isSet() &&
            (item.date.getSeconds() < fileDate.getSeconds() - MAX_AGE ||
             item.date.getSeconds() > fileDate.getSeconds())) {
            String when;
            item.date.toString(when);
            Vyk::outMessage(8, "Invalid initial date: %s\n", when.get());
            continue;
        }
        // The first item that passes the date test dates the frame; an item rejected above must
        // not set the label.
        if (first) {
            first = false;
            if (!plot.labelDate.isSet())
                plot.labelDate = item.date;
            String label;
            DateTool::createLabel(item.date, timezone, "NCEP", static_cast<float>(hour), label);
            label.trunc(50);
            plot.addLabel("ur", label.get());
        }
        if (item.type == FrontData::HIGH || item.type == FrontData::LOW) {
            // Centres beyond MAX_CENTRES are dropped without a message; the test keeps both arrays
            // within bounds.
            if (held < MAX_CENTRES) {
                centres[held] = item;
                inUse[held++] = true;
            }
        } else if (item.type >= FrontData::COLD && item.type <= FrontData::TROF) {
            draw(plot, item);
        }
    }
    // Must follow the read loop, because a centre can be weaker than one that comes later in the
    // bulletin.
    if (filter) {
        Vyk::outDebug(3, "FrontPlot filter\n");
        filterCentres(centres.get(), inUse, held);
    }
    Vyk::outDebug(3, "FrontPlot plot %d\n", held);
    for (int i = 0; i < held; ++i)
        if (inUse[i])
            draw(plot, centres[i]);
    if (drawMap)
        over.draw(plot);
    Vyk::outDebug(3, "FrontPlot done\n");
    plot.done();
    return 1;
}

// Of two centres of a kind closer than the radius in latitude and longitude, the weaker one
// goes: the lower high, the higher low; on equal pressure the one examined.
int FrontPlot::filterCentres(FrontData* c, bool* inUse, int n) {
    for (int i = 0; i < n; ++i) {
        // The inUse[i] condition ends the search as soon as centre i itself is removed, so a
        // removed centre cannot knock out others.
        for (int j = 0; j < n && inUse[i]; ++j) {
            if (j == i || !inUse[j] || c[j].type != c[i].type)
                continue;
            // A box test in degrees, not a distance. With radius 3, highs of 1030 at 40,-100 and
            // 1024 at 42,-98 differ by 2 and 2, so the 1024 goes; a difference of exactly 3 in
            // either direction keeps both.
            if (!(std::fabs(c[i].getLat(0) - c[j].getLat(0)) < centreRadius &&
                  std::fabs(c[i].getLon(0) - c[j].getLon(0)) < centreRadius))
                continue;
            bool high = c[i].type == FrontData::HIGH;
            bool iGoes = c[i].pressure == c[j].pressure ||
                         (high ? c[i].pressure < c[j].pressure : c[i].pressure > c[j].pressure);
            int gone = iGoes ? i : j, kept = iGoes ? j : i;
            inUse[gone] = false;
            Vyk::outMessage(8,
                            high ? "Filtering High %d %.0f %.2f %.2f Keep: %d %.0f %.2f %.2f\n"
                                 : "Filtering Low %d %.0f %.2f %.2f Keep: %d %.0f %.2f %.2f\n",
                            gone, c[gone].pressure, c[gone].getLat(0), c[gone].getLon(0), kept,
                            c[kept].pressure, c[kept].getLat(0), c[kept].getLon(0));
        }
    }
    return 1;
}

int FrontPlot::draw(Plot& plot, FrontData& item) {
    float V = plot.getVert();
    float S = scale * V;
    // The sampling step, in plot units: with V and scale both 1 it is the smaller of 0.04 and 0.5,
    // so 0.04. Symbol size and spacing follow from it, since both are measured in steps.
    float d = std::fmin(0.04f * V, 0.5f * scale);
    plot.setMarkSize(0.06f * S);
    plot.setMarkType(2);
    if (item.type == FrontData::HIGH || item.type == FrontData::LOW)
        return drawCentre(plot, item);
    if (item.getNum() < 1 || !(d > 0.0f))
        return 0;

    Domain domain = plot.getDomain();
    Points line(item.getNum() + 1);
    for (int i = 0; i < item.getNum(); ++i) {
        EarthPoint e(item.getLat(i), item.getLon(i));
        Point p;
        // Positions that have no place in the projection are left out, and the line joins the
        // neighbours that remain.
        if (!domain.tran(e, p) || p.x == FMISS || p.y == FMISS)
            continue;
        // A repeated point would give a segment of no length, and so no direction.
        if (line.num > 0 && line.x[line.num - 1] == p.x && line.y[line.num - 1] == p.y)
            continue;
        line.add(p);
    }
    domain.wrapLine(line);
    if (line.num < 2)
        return 0;

    // Side 0 tells drawLine() to draw no symbols, as for a trough.
    int side = 0;
    if (item.type != FrontData::TROF && item.type != FrontData::MISC) {
        float lat1 = item.getLat(0), lat2 = item.getLat(item.getNum() - 1);
        float lon1 = item.getLon(0), lon2 = item.getLon(item.getNum() - 1);
        float dLat = std::fabs(lat2 - lat1), dLon = std::fabs(lon2 - lon1);
        side = 1;
        // The longer extent decides. A front from 40,-100 to 40,-90 runs east, so side is -1 and
        // the symbols lie right of travel, to the south on a north-up map; listed the other way
        // round it gets 1, which is south again. Equal extents keep 1.
        if (dLon > dLat)
            side = lon2 > lon1 ? -1 : 1;
        else if (dLat > dLon)
            side = lat2 > lat1 ? -1 : 1;
        // South of the equator the symbols change sides; the latitude of the first position
        // decides for the whole front.
        if (lat1 < 0)
            side = -side;
        char const* letter = item.type == FrontData::COLD       ? "C"
                             : item.type == FrontData::WARM     ? "W"
                             : item.type == FrontData::OCCLUDED ? "O"
                                                                : "S";
        Vyk::outMessage(13, "%s %.1f %.1f %.1f %.1f %.1f %.1f %d\n", letter, lat1, lat2, lon1, lon2, dLat,
                        dLon, side);
    }

    Spline curve(line, spline == 1 ? Spline::PATH : Spline::LINES);
    float length = curve.getDist();
    // A front across a whole world map at a tiny scale would ask for samples without end.
    if (!std::isfinite(length))
        return 0;
    // Widens the step so that the count stays near MAX_SAMPLES; the step count below is converted
    // to int and sizes an array.
    if (!(length / d < MAX_SAMPLES))
        d = length / MAX_SAMPLES;
    if (!(d > 0.0f))
        return 0;
    // With length 1 and d 0.04 this is 25 steps: samples 0 to 25 make 26 points and the end point
    // below a 27th, within the room for 28.
    int steps = static_cast<int>((length + 0.02f) / d);
    Points samples(steps + 3);
    Point at;
    for (int k = 0; k <= steps; ++k)
        if (curve.getPoint(k * d, at))
            samples.add(at);
    // Adds the exact end of the curve, which the even steps seldom hit, so the line reaches the
    // last position.
    if (curve.getPoint(length, at))
        samples.add(at);

    PlotAttr own;
    attribute(lineAttribute(item.type), own);
    // A kind whose colour is not valid is left out altogether, shadow included, which is why this
    // comes before the shadow passes.
    if (!own.validColor())
        return 0;
    // Black copies, drawn first so that the coloured pass covers them. With shadow 3 the offsets
    // are 0, 0.002 and 0.004 of V, to the right and down.
    for (int k = 0; k < shadow; ++k) {
        Points shifted(samples);
        shifted.offset(0.002f * k * V, -0.002f * k * V);
        plot.getGraph().setDropShadow(0);
        drawLine(plot, item, shifted, side, true);
    }
    drawLine(plot, item, samples, side, false);
    plot.setLineStyle(1);
    return 1;
}

// One pass of a front or trough: its line in pieces of the kind's attributes, and its symbols.
int FrontPlot::drawLine(Plot& plot, FrontData& item, Points& s, int side, bool black) {
    PlotAttr cold, warm, kind;
    attribute(COLD_ATTR, cold);
    attribute(WARM_ATTR, warm);
    attribute(lineAttribute(item.type), kind);
    // Sets line and fill together, as symbols are filled in the colour of their line. Black has to
    // come after setLine(a), which brings the attribute's own colour; the other line settings
    // stay, so a shadow matches its line.
    auto use = [&](PlotAttr& a) {
        plot.setLine(a);
        if (black) {
            plot.setLineColor("black");
            plot.setFillColor("black");
        } else {
            plot.setFillColor(a.color_name);
        }
        plot.setFillStyle(0);
    };
    int steps = s.num - 1;
    if (item.type == FrontData::STATIONARY) {
        // Pieces of six steps, cold then warm.
        for (int start = 0; start < steps; start += 6) {
            use((start / 6) % 2 == 0 ? cold : warm);
            Points piece;
            // Seven points make six steps, and each piece starts on the last point of the one
            // before, so no gap shows. The final piece takes what is left: with 16 samples, start
            // 12 copies 4.
            piece.copy(s, start, std::min(7, s.num - start));
            plot.drawLine(piece);
        }
    } else if (item.type == FrontData::TROF) {
        use(kind);
        // Drawing one step and skipping the next makes the dashes of a trough.
        for (int n = 0; n < steps; n += 2) {
            Point q = s.get(n), p = s.get(n + 1);
            plot.drawLine(q, p);
        }
    } else if (item.type == FrontData::MISC) {
        use(kind);
        for (int n = 0; n < steps; ++n) {
            Point q = s.get(n), p = s.get(n + 1);
            plot.drawLine(q, p);
        }
    } else {
        use(kind);
        plot.drawLine(s);
    }
    if (!symbols || side == 0)
        return 1;
    for (int n = 0; n < steps; ++n) {
        Point q = s.get(n), p = s.get(n + 1);
        switch (item.type) {
        case FrontData::COLD:
            // Triangles fall on steps 2, 6, 10 and so on; a front of fewer than three steps gets
            // none.
            if (n % 4 == 2)
                drawTriangle(plot, p, q, side);
            break;
        case FrontData::WARM:
            if (n % 6 == 3)
                drawHalfCircle(plot, p, q, side);
            break;
        case FrontData::OCCLUDED:
            // A cycle of 11 steps alternates the two symbols: triangles at 3 and 14, half circles
            // at 8 and 19.
            if (n % 11 == 3)
                drawTriangle(plot, p, q, side);
            else if (n % 11 == 8)
                drawHalfCircle(plot, p, q, side);
            break;
        case FrontData::STATIONARY:
            // The cycle of 12 matches two line pieces of six: step 3 lies in the cold piece (0 to
            // 5) and step 9 in the warm one (6 to 11). Attributes are set again because the line
            // loop left those of its last piece. The half circle takes the opposite side.
            if (n % 12 == 3) {
                use(cold);
                drawTriangle(plot, p, q, side);
            } else if (n % 12 == 9) {
                use(warm);
                drawHalfCircle(plot, p, q, -side);
            }
            break;
        default:
            break;
        }
    }
    return 1;
}

int FrontPlot::drawTriangle(Plot& plot, Point& p, Point& q, int side) {
    Point m((p.x + q.x) / 2, (p.y + q.y) / 2), n = normal(p, q, side);
    float dx = p.x - q.x, dy = p.y - q.y;
    Point corners[3] = {Point(m.x - 0.8f * dx, m.y - 0.8f * dy), Point(m.x + 0.8f * dx, m.y + 0.8f * dy),
                        Point(m.x + 1.2f * n.x, m.y + 1.2f * n.y)};
    return fillRing(plot, corners, 3);
}

// A half circle of radius 0.8 steps, as a polygon: the two ends of the base, then points at 60, 90
// and 120 degrees. 0.4 and 0.693 are 0.8 times the cosine and sine of 60 degrees. This order walks
// round the edge without crossing.
int FrontPlot::drawHalfCircle(Plot& plot, Point& p, Point& q, int side) {
    Point m((p.x + q.x) / 2, (p.y + q.y) / 2), n = normal(p, q, side);
    float dx = p.x - q.x, dy = p.y - q.y;
    Point corners[5] = {Point(m.x - 0.8f * dx, m.y - 0.8f * dy), Point(m.x + 0.8f * dx, m.y + 0.8f * dy),
                        Point(m.x + 0.4f * dx + 0.693f * n.x, m.y + 0.4f * dy + 0.693f * n.y),
                        Point(m.x + 0.8f * n.x, m.y + 0.8f * n.y),
                        Point(m.x - 0.4f * dx + 0.693f * n.x, m.y - 0.4f * dy + 0.693f * n.y)};
    return fillRing(plot, corners, 5);
}

int FrontPlot::drawCentre(Plot& plot, FrontData& item) {
    Domain domain = plot.getDomain();
    EarthPoint e(item.getLat(0), item.getLon(0));
    Point p;
    PlotAttr letter, pressure;
    attribute(item.type == FrontData::HIGH ? HIGH_ATTR : LOW_ATTR, letter);
    attribute(PRESSURE_ATTR, pressure);
    // An item without points gets here with missing coordinates, since getLat() and getLon() check
    // the index; the point count is tested before the projection is tried.
    if (item.getNum() < 1 || !domain.tran(e, p) || p.x == FMISS || !letter.validColor())
        return 0;
    float S = scale * plot.getVert();
    plot.setText(letter);
    plot.setTextHeight(0.03f * S);
    if (shadow)
        plot.getGraph().setDropShadow(shadow);
    plot.drawText(p, item.type == FrontData::HIGH ? "H" : "L");
    if (pressureLabels && item.pressure != FMISS) {
        // The attribute is set first and then partly overridden: weight and height are fixed here,
        // and the number takes the colour of its H or L.
        plot.setText(pressure);
        plot.setTextWeight(1.0f);
        plot.setTextHeight(0.018f * S);
        plot.setTextColor(letter.color_name);
        // Lower by 0.03 S, the height of the letter, so the number stands under it and moves with
        // the scale.
        Point below(p.x, p.y - 0.03f * S);
        plot.drawFormText(below, "%1.0f", item.pressure);
    }
    // The drop shadow is state of the graph, so it is turned off again before other text is drawn.
    plot.getGraph().setDropShadow(0);
    return 1;
}

int FrontPlot::print() {
    Vyk::printf("FrontPlot\n");
    // A null name is printed as an empty string, because %s must not be given a null pointer.
    Vyk::printf("  Filename: %s\n", files_.file().getName() ? files_.file().getName() : "");
    Vyk::printf("  Pr-labels: %d\n", pressureLabels);
    Vyk::printf("  Pr-rad: %f\n", centreRadius);
    Vyk::printf("  Barb: %d\n", symbols);
    Vyk::printf("  Scale: %f\n", scale);
    Vyk::printf("  Hour: %d\n", hour);
    Vyk::printf("  Shadow: %d\n", shadow);
    return 1;
}

} // namespace VYK
