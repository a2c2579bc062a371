// The drawing half of the coded-message plot: the frame, the site image and each site's marks.
#include "core/Calc.h"
#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/Grid.h"
#include "geo/CityData.h"
#include "geo/CityHash.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "graphics/Image.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "radar/RadSitePlot.h"
#include "radar/RcmData.h"
#include "radar/RcmFile.h"
#include "radar/RcmImage.h"
#include "radar/RcmPlot.h"
#include "radar/RcmRawData.h"
#include "radar/RcmVykFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
// The site image: local boxes 0 to 99 of the message's 104 by 104 (the last four are the
// neighbour's first).
constexpr int SITE_BOXES = 100;
// A TVS or mesocyclone this many boxes from every storm (across plus down) is taken for noise.
constexpr float SPOT_REACH = 4;

// The attribute string of a datum: the plot's own items, then the variable's format, which
// overrides them.
String withFormat(char const* own, char const* format) {
    String s(own);
    // The variable's format goes last: "fm=%.0f" with a format of "co=red" gives "fm=%.0f,co=red".
    // A null or empty format leaves the plot's own items alone, and the comma is added only when
    // there are some.
    if (format && format[0]) {
        if (s.length() > 0)
            s.append(',');
        s.append(format);
    }
    return s;
}

// The site identifier a message's "RCM" line names: its first word, at most four characters.
void headerSite(char const* header, char* site, int size) {
    int n = 0;
    // The cast is needed because isspace() is undefined for negative char values. The count also
    // stops one short of the buffer to leave room for the terminator.
    while (header[n] && !std::isspace(static_cast<unsigned char>(header[n])) && n < size - 1 &&
           n < RcmPlot::ID_SIZE)
        ++n;
    StrLib::copy(site, size, header, n);
}

} // namespace

// Opens the one reader that fits the input, fixes the frame's date and variable list, and hands
// over to drawSite() or drawSummary(). The result is 0 only when the file cannot be opened; a
// missing site message or an unknown place still gives 1.
int RcmPlot::draw(Plot& p) {
    char const* name = RadSitePlot::frameFile(selection);
    RcmFile bulletins;
    RcmVykFile summary;
    if (input == SITE) {
        if (!bulletins.open(selection.file())) {
            Vyk::outWarning("RcmPlot: Unable to open RCM site file: %s\n", name);
            return 0;
        }
    } else if (!summary.open(name, 0)) {
        Vyk::outWarning("RcmPlot: Unable to open RCM file: %s\n", name);
        return 0;
    }
    Vyk::outMessage(6, "RcmPlot: opening RCM file: %s\n", name);
    // This fills the member that getDate() prefers, so from here on the frame is dated by the
    // drawn file. Summaries carry their own date, while for bulletins the selection supplies it.
    if (input == SITE)
        selection.getDate(date);
    else
        summary.getDate(date);

    Domain plain;
    CityHash sites("rad.cty", plain, 3);
    if (colorTable.valid() && colorTable.get()[0]) {
        ColorMap map;
        // A table that cannot be read leaves the plot's present colours in place.
        if (ColorFile::read(colorTable.get(), map))
            p.setColorMap(map);
    }
    vars.init();
    vars.decode(variable.get());
    // Must be reset for each frame, because drawData() adds the labels only while this count is
    // zero.
    sitesDrawn = 0;
    if (input == SITE)
        return drawSite(p, bulletins, sites);
    return drawSummary(p, summary, sites);
}

// The callers ignore the result, since drawData() tests the position itself. On failure r keeps
// the position it had.
int RcmPlot::locate(CityHash& sites, RcmData& r) const {
    CityData city;
    if (!sites.get(r.id, city))
        return 0;
    r.setLoc(city.lat, city.lon);
    return 1;
}

int RcmPlot::drawSite(Plot& p, RcmFile& f, CityHash& sites) {
    RcmRawData raw;
    RcmData r;
    bool found = false;
    // Testing found before reading keeps the matching message in raw, so only that one is decoded.
    // The comparison ignores case, and an empty id accepts the first message read.
    while (!found && f.read(raw)) {
        char head[ID_SIZE + 1];
        headerSite(raw.header, head, sizeof head);
        found = !id[0] || StrLib::iequal(head, id);
    }
    if (!found) {
        Vyk::outWarning("RcmPlot: no message of site %s in %s\n", id[0] ? id : "(any)",
                        RadSitePlot::frameFile(selection));
        return 1;
    }
    f.decode(raw, r);
    if (Vyk::checkMessage(7))
        r.print();
    // The position must be known before toImage(), which centres its grid on it, and before
    // drawData(), which refuses a site without one.
    locate(sites, r);
    Image img;
    if (!toImage(r, img)) {
        Vyk::outWarning("RcmPlot: site %s has no known place\n", r.id);
        return 1;
    }
    if (Vyk::isDebug(4))
        img.print();
    // The image goes first so that the symbols and numbers end up on top of the echoes.
    draw(p, img);
    drawData(p, r);
    return 1;
}

int RcmPlot::drawSummary(Plot& p, RcmVykFile& f, CityHash& sites) {
    // A label date that is already set, for instance by another plot in the same frame, is kept.
    if (!p.labelDate.isSet())
        p.labelDate = date;
    String label;
    DateTool::createLabel(date, timezone, label);
    // The mosaic stands ahead of the site records in the file, so it has to be read before the
    // loop below. Its reader stops at the first site record and leaves that line buffered for the
    // first f.read(r).
    if (input == GRID) {
        Grid grid;
        f.read(grid);
        grid.setDatim(label.get());
        draw(p, grid);
    } else {
        Image img;
        f.read(img);
        img.setDatim(label);
        if (Vyk::isDebug(4))
            img.print();
        draw(p, img);
    }
    RcmData r;
    // Sites that drawData() turns away are not counted in sitesDrawn, so the labels wait for the
    // first one really drawn.
    while (f.read(r)) {
        locate(sites, r);
        if (Vyk::checkMessage(7))
            r.print();
        drawData(p, r);
    }
    return 1;
}

int RcmPlot::draw(Plot& p, Image& img) {
    RadSitePlot::drawImage(p, image, colorFill, drawPlot, img);
    return 1;
}

int RcmPlot::draw(Plot& p, Grid& grid) {
    RadSitePlot::drawBands(p, cont, colorFill, drawPlot, grid);
    return 1;
}

int RcmPlot::toImage(RcmData& r, Image& img) {
    // Clearing and labelling happen before the position is checked, so after a result of 0 the
    // image holds labels but no echoes.
    img.init();
    RadSitePlot::labelImage(img, r.id, "RCM", r.date, timezone);

    RcmDomain dom;
    if (!dom.setSite(r.lat, r.lon))
        return 0;
    // The boxes are laid out around the grid point nearest the site, but distances must run from
    // the radar itself. The difference between the two, shifted by LOCAL_OFFSET, is the radar's
    // place in local boxes: if it lies 0.3 box beyond the snapped point in x, sx is LOCAL_OFFSET +
    // 0.3.
    GridPoint snapped = dom.getSite();
    EarthPoint radar(r.lat, r.lon);
    GridPoint exact;
    dom.tran(radar, exact);
    float sx = exact.x - snapped.x + RcmDomain::LOCAL_OFFSET;
    float sy = exact.y - snapped.y + RcmDomain::LOCAL_OFFSET;
    Vyk::outDebug(2, "Central grid: %.2f %.2f\n", sx, sy);

    RadSitePlot::placeImage(dom, SITE_BOXES, img);
    img.setColorType(2);
    img.allocValues();
    // Pixel codes index this table, so code 3 stands for 40 and code 6, the highest that is drawn,
    // for 55 and above.
    float const values[] = {0, 20, 30, 40, 45, 50, 55, 1000}; // the last ends the table
    for (int k = 0; k < 8; ++k)
        img.setValue(k, values[k]);

    // A message in neither mode gets M and so no ramp; the radius picked for it is then never
    // used.
    bool precip = r.mode == RcmData::PRECIP;
    int rampValue = precip ? precipRampValue : r.mode == RcmData::CLEAR_AIR ? clearRampValue : M;
    int rampRadius = precip ? precipRampRadius : clearRampRadius;
    for (int x = 0; x < SITE_BOXES; ++x) {
        for (int y = 0; y < SITE_BOXES; ++y) {
            int code = r.echo[x][y];
            // These pixels are skipped, whereas echoes suppressed by the ramp or the clutter
            // radius are written as 0.
            if (code > 6)
                continue; // no echo, and the winter classes the site image does not show
            float km = 100.0f * RcmDomain::SPACING *
                       Calc::dist(static_cast<float>(x), static_cast<float>(y), sx, sy);
            // The ramp erases weak echoes depending on their range: where its level is 2, codes 1
            // and 2 become 0 and code 3 stays.
            if (rampValue != M && code <= RcmImage::rampLevel(rampValue, rampRadius, km))
                code = 0;
            // The clutter radius erases any code whatever its strength, and its edge is kept: with
            // 25, a box at 24.9 km is cleared and one at 25 km is not.
            if (clutter > 0 && km < clutter)
                code = 0;
            img.setPixel(x, y, code);
        }
    }
    return 1;
}

// Turns an entry's coordinates into an earth position. With earthPos set, x and y already are
// latitude and longitude; otherwise they are local boxes, and the member domain must have been set
// to this site, as drawData() does. A missing coordinate clears out and gives false.
bool RcmPlot::position(RcmData const& r, float x, float y, EarthPoint& out) {
    if (x == FMISS || y == FMISS) {
        out.init();
        return false;
    }
    if (r.earthPos) {
        out.set(x, y);
        return true;
    }
    return domain.tranSite(x, y, out) == 1;
}

// White marks read over the radar colours on a dark window; on paper they turn black.
char const* RcmPlot::inkOf(Plot& p) const {
    if (colorData.valid() && colorData.get()[0])
        return colorData.get();
    return p.getGraph().getInverse() ? "black" : "white";
}

int RcmPlot::drawData(Plot& p, RcmData& r) {
    if (r.lat == FMISS || r.lon == FMISS)
        return 0;
    if (noClear && r.mode == RcmData::CLEAR_AIR)
        return 0;
    // position() converts local boxes through this member, so it must move to each site before its
    // variables are drawn.
    domain.setSite(r.lat, r.lon);
    p.setTextAlign(2, 3);
    char const* ink = inkOf(p);
    PlotAttr attr(ink);
    p.setLine(attr);
    p.setMark(attr);
    datums.setColor(ink);
    EarthPoint radar(r.lat, r.lon);
    RadSitePlot::markSite(p, radar, site != 0);
    // A first radius of 0 means no rings at all, and the later ones are then not looked at.
    // Otherwise zero and missing entries are skipped one by one.
    if (dist[0] != 0)
        for (float km : dist)
            if (km != 0 && km != FMISS)
                p.drawCircle(radar, km);
    if (drawDat)
        for (int i = 0; i < vars.count; ++i)
            if (vars.getLayer(i) == 0)
                drawVariable(p, r, i);
    // Only the first site drawn in a frame adds the labels, which describe the variables and not
    // the site. They appear even when the site's data are switched off.
    if (sitesDrawn == 0)
        drawLabels(p, r);
    ++sitesDrawn;
    return 1;
}

// Handles the items that belong to the radar as a whole and passes the rest on. A name that
// matches nothing here falls through to drawStorms(), which draws nothing for names it does not
// know.
int RcmPlot::drawVariable(Plot& p, RcmData& r, int item) {
    char const* name = vars.getName(item);
    char const* format = vars.getFormat(item);
    EarthPoint radar(r.lat, r.lon);
    if (StrLib::equal(name, "city"))
        return datums.draw(p, radar, Datum::TEXT, r.id, format);
    if (StrLib::equal(name, "stat")) {
        static char const* const words[] = {"NA", "NE", "OM"};
        // A status outside the word table draws nothing.
        if (r.status >= 0 && r.status < 3)
            datums.draw(p, radar, Datum::TEXT, words[r.status], format);
        return 1;
    }
    if (StrLib::equal(name, "mode")) {
        if (r.mode == RcmData::PRECIP || r.mode == RcmData::CLEAR_AIR)
            datums.draw(p, radar, Datum::TEXT, r.mode == RcmData::PRECIP ? "P" : "C", format);
        return 1;
    }
    if (StrLib::equal(name, "etop") || StrLib::equal(name, "echotop")) {
        EarthPoint at;
        // Tops are in hundreds of feet, like minHgt: with a limit of 150, a top of 149 is left out
        // and 150 is drawn.
        if (r.maxTop == M || r.maxTop < minHgt || !position(r, r.maxTopX, r.maxTopY, at))
            return 1;
        // Without units of its own the variable shows the message's number as it stands, so 35,000
        // feet appears as 350.
        char const* units = vars.getUnits(item);
        float top = units && units[0] ? unit.convert(static_cast<float>(r.maxTop), "100ft", units)
                                      : static_cast<float>(r.maxTop);
        return datums.draw(p, at, Datum::VALUE, top, withFormat("fm=%.0f", format).get());
    }
    if (StrLib::equal(name, "tvs"))
        return drawSpots(p, r, item, true);
    if (StrLib::equal(name, "meso"))
        return drawSpots(p, r, item, false);
    return drawStorms(p, r, item);
}

int RcmPlot::drawSpots(Plot& p, RcmData& r, int item, bool tvs) {
    RcmData::Spot const* spots = tvs ? r.tvs : r.meso;
    // The limit applies to the entries looked at, not to the marks drawn. With a limit of 3, if
    // two of the first three are filtered out, one mark appears and the fourth entry is not tried.
    int n = std::min(tvs ? r.numTvs : r.numMeso, numPlt);
    String attr = withFormat(tvs ? "co=red,wi=2" : "co=yellow,wi=2", vars.getFormat(item));
    for (int k = 0; k < n; ++k) {
        RcmData::Spot const& s = spots[k];
        EarthPoint at;
        if (!position(r, s.x, s.y, at))
            continue;
        // The reach is counted in boxes, so the filter cannot work on entries given in degrees,
        // such as those from a summary file.
        if (filter && !r.earthPos) {
            // The starting value lies far beyond the reach, so with no placed storm in the message
            // every spot is dropped. For a storm at 50,50 a spot at 52,51 is 3 away and stays,
            // while one at 52,52 is 4 away and goes.
            float nearest = 1000;
            for (int j = 0; j < r.numStorms; ++j)
                if (r.storm[j].x != FMISS)
                    nearest =
                        std::min(nearest, std::fabs(r.storm[j].x - s.x) + std::fabs(r.storm[j].y - s.y));
            if (nearest >= SPOT_REACH) {
                Vyk::outDebug(tvs ? "RcmPlot: TVS filtered: %.0f %.0f\n"
                                  : "RcmPlot: Meso filtered: %.0f %.0f\n",
                              s.x, s.y);
                continue;
            }
        }
        datums.draw(p, at, Datum::MARK, tvs ? "itri" : "circle", attr.get());
    }
    return 1;
}

int RcmPlot::drawStorms(Plot& p, RcmData& r, int item) {
    char const* name = vars.getName(item);
    char const* format = vars.getFormat(item);
    char const* units = vars.getUnits(item);
    bool convert = units && units[0];
    char const* ink = inkOf(p);
    char own[48];
    StrLib::printf(own, sizeof own, "co=%s,wi=2", ink);
    String plain = withFormat(own, format);
    String probable = withFormat("co=green,wi=2", format);
    String certain = withFormat("co=lgreen,wi=2", format);
    // Draws a triangle for certain or probable hail. For other storms it draws a plus only when
    // orPlain is set, so "cstat" and "storm" mark each storm they place while "hail" marks just
    // those with hail.
    auto hailMark = [&](EarthPoint& at, int hail, bool orPlain) {
        if (hail == RcmData::HAIL_YES)
            datums.draw(p, at, Datum::MARK, "tri", certain.get());
        else if (hail == RcmData::HAIL_PROBABLE)
            datums.draw(p, at, Datum::MARK, "tri", probable.get());
        else if (orPlain)
            datums.draw(p, at, Datum::MARK, "+", plain.get());
    };
    int n = std::min(r.numStorms, numPlt);
    for (int k = 0; k < n; ++k) {
        RcmData::Storm const& s = r.storm[k];
        EarthPoint at;
        if (s.top < minHgt || !position(r, s.x, s.y, at))
            continue;
        // Both numbers are converted to the item's units whatever the item is; a branch uses only
        // the one that fits it.
        float top = convert ? unit.convert(static_cast<float>(s.top), "100ft", units) : s.top;
        float spd = convert ? unit.convert(static_cast<float>(s.spd), "knt", units) : s.spd;
        if (StrLib::equal(name, "cid"))
            datums.draw(p, at, Datum::TEXT, s.id, format);
        else if (StrLib::equal(name, "cstat"))
            hailMark(at, s.hail, true);
        else if (StrLib::equal(name, "ctop"))
            datums.draw(p, at, Datum::VALUE, top, withFormat("fm=%.0f", format).get());
        else if (StrLib::equal(name, "hail"))
            hailMark(at, s.hail, false);
        else if (StrLib::equal(name, "cdir"))
            datums.draw(p, at, Datum::VALUE, static_cast<float>(s.dir), format);
        else if (StrLib::equal(name, "cspd"))
            datums.draw(p, at, Datum::VALUE, spd, format);
        else if (StrLib::equal(name, "cmvmt") || StrLib::equal(name, "storm")) {
            Datum d;
            d.set(at, Datum::VECT, static_cast<float>(s.dir), static_cast<float>(s.spd), format);
            datums.draw(p, d);
            // "storm" is "cmvmt" with the identifier, top and hail mark added at the same point.
            // The top here stays in hundreds of feet.
            if (StrLib::equal(name, "storm")) {
                datums.draw(p, at, Datum::TEXT, s.id, withFormat("ul", format).get());
                datums.draw(p, at, Datum::VALUE, static_cast<float>(s.top),
                            withFormat("ur,fm=%.0f", format).get());
                hailMark(at, s.hail, true);
            }
        }
    }
    return 1;
}

int RcmPlot::drawLabels(Plot& p, RcmData& r) {
    for (int i = 0; i < vars.count; ++i) {
        if (vars.getLayer(i) != 0)
            continue;
        VarSpec spec;
        vars.get(i, spec);
        char const* name = vars.getName(i);
        char const* units = vars.getUnits(i);
        // Units given in the variable list come before those of the site table. When setVar() does
        // not accept the name, the site table's words label it instead.
        if (!spec.setVar(name, units && units[0] ? units : getUnits(name)))
            spec.var.setName(getLabel(name));
        String text;
        spec.toInfoLabel(text);
        p.addLabel("ul", text.get());
        // Summaries have set this date already; for a single site the message's own date fills it.
        // It is set once, so later variables share the same time label.
        if (!p.labelDate.isSet())
            p.labelDate = r.date;
        String when;
        DateTool::createLabel(p.labelDate, timezone, when);
        p.addLabel("ur", when.get());
        p.done();
    }
    return 1;
}

} // namespace VYK
