// The drawing of a frame of NidsPlot: the product image with its fill, the symbology's vectors,
// barbs and text, rings and the radar mark, the graphic pages with their storms, and the labels.

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Unit.h"
#include "core/Vyk.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/EarthPoints.h"
#include "geo/Points.h"
#include "geo/Rect.h"
#include "geo/Wind.h"
#include "graphics/ColorFile.h"
#include "graphics/Graph.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/WindPlot.h"
#include "radar/NidsPlot.h"
#include "radar/NidsText.h"
#include "radar/NidsVector.h"
#include "radar/NidsWind.h"
#include "radar/StormAttr.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VYK {

namespace {

constexpr char const* REF_FILL =
    "-100:off,5:blue,10:lblue,15:cyan,20:lcyan,25:green,30:lgreen,35:brown,40:yellow,"
    "45:red,50:lred,55:magenta,60:lmagenta,65:dgray,70:lgray,75:white";
// The colours of REF_FILL in the same order, each starting 5 lower: blue at 0 instead of 5, white
// at 70 instead of 75.
constexpr char const* DIGITAL_FILL =
    "-100:off,0:blue,5:lblue,10:cyan,15:lcyan,20:green,25:lgreen,30:brown,"
    "35:yellow,40:red,45:lred,50:magenta,55:lmagenta,60:dgray,65:lgray,70:white";
constexpr char const* RAIN_FILL =
    "0.01:blue,.1:lblue,.2:cyan,.5:lcyan,.8:green,1.0:lgreen,1.2:brown,1.5:yellow,"
    "1.8:red,2.0:lred,2.5:magenta,3.0:lmagenta,4.0:dgray,6.0:lgray,8.0:white";
constexpr char const* SRVEL_FILL =
    "-50:lblue,-40:cyan,-30:lcyan,-22:green,-10:lgreen,-5:dgray,-1:off,0:lgray,"
    "5:yellow,10:brown,22:lred,30:red,40:lmagenta,50:magenta";
constexpr char const* VEL_FILL = "-70:blue,-63:lblue,-49:cyan,-35:lcyan,-25:green,-19:lgreen,-9:dgray,0:off,"
                                 "1:lgray,10:yellow,20:brown,26:lred,36:red,50:lmagenta,64:magenta";
// VEL_FILL with its values divided by ten, for example 64:magenta as 6.4:magenta. A change of
// colours in one should be weighed for the other.
constexpr char const* DREF_FILL =
    "-7.0:blue,-6.3:lblue,-4.9:cyan,-3.5:lcyan,-2.5:green,-1.9:lgreen,-.9:dgray,0:off,"
    ".1:lgray,1.0:yellow,2.0:brown,2.6:lred,3.6:red,5.0:lmagenta,6.4:magenta";
// Has colours but no values. Its 16 entries pair with the 16 levels of info.thres that defaultFill
// supplies, so the count must stay the same.
constexpr char const* PREC_FILL =
    "off,blue,lblue,cyan,lcyan,green,lgreen,brown,yellow,red,lred,magenta,lmagenta,dgray,lgray,white";
constexpr char const* DPREC_FILL =
    "-100:off,.01:blue,.05:lblue,.1:cyan,.25:lcyan,.5:green,.75:lgreen,1:brown,"
    "1.25:yellow,1.5:red,2:lred,2.5:magenta,3:lmagenta,4:dgray,6:lgray,8:white";
// The values are class numbers and not amounts, so each step carries its own label in la=.
constexpr char const* HYDRO_FILL =
    "-100:off:la=_,10:magenta:la=BI,20:lmagenta:la=GC,30:cyan:la=IC,40:blue:la=DS,50:lblue:la=WS,"
    "60:dgreen:la=RA,70:green:la=HR,80:lgreen:la=BD,90:lcyan:la=GR,100:red:la=HA,140:dgray:la=UK,150:lgray:"
    "la=RF";
constexpr char const* CORREL_FILL =
    "-200:off,-1.:blue,-.8:lblue,-.6:cyan,-.4:lcyan,-.2:green,0:yellow,.2:brown,"
    ".4:lred,.6:red,.8:lmagenta,1.:magenta";

// The finite test is needed besides the comparison, because a NaN is unequal to everything,
// Const::MISS included.
bool missing(float v) { return !std::isfinite(v) || v == static_cast<float>(Const::MISS); }

} // namespace

// The first test of the reader that holds picks the fill, so the order of the branches counts. A
// product that matches none gets PREC_FILL with its own decoded levels. The reader and `info` must
// already hold the header.
int NidsPlot::defaultFill(ColorMap& cmap) {
    char const* spec = PREC_FILL;
    bool levels = true; // the product's decoded levels when the fill has no values
    if (reader.isDHR()) {
        spec = REF_FILL;
        levels = false;
    } else if (reader.isDigVIL() || reader.isEnhTops()) {
        spec = DIGITAL_FILL;
        levels = false;
    } else if (reader.isBRef() || reader.isCRef() || reader.isTops() || reader.isLRef() || reader.isVIL()) {
        spec = REF_FILL;
    } else if (reader.isVAD()) {
        // This fill is spaced by base and interval, not by listed values, and returns early so
        // that the common code below does not replace it. Wind barbs take their colours from it in
        // drawPackets.
        fill.set(cmap, "lblue,lcyan,lgreen,yellow,lred");
        fill.setBase(0);
        fill.setInterval(4);
        return 1;
    } else if (reader.isDPA() || reader.isDSP()) {
        spec = RAIN_FILL;
        levels = false;
    } else if (reader.isSRVel()) {
        spec = SRVEL_FILL;
    } else if (reader.isVel()) {
        spec = VEL_FILL;
    } else if (reader.isDRef()) {
        spec = DREF_FILL;
        levels = false;
    } else if (reader.isPrec()) {
        spec = PREC_FILL;
    } else if (reader.isDPrec() || reader.isDPrRate()) {
        spec = DPREC_FILL;
        levels = false;
    } else if (reader.isHydroClass()) {
        spec = HYDRO_FILL;
        levels = false;
    } else if (reader.isCorrel() || info.code == 163) {
        spec = CORREL_FILL;
        levels = false;
    }
    fill.set(cmap, spec);
    // Levels from the header fill in only for a spec without values; values written in the spec
    // stand.
    if (levels && !fill.areValuesSet())
        fill.setValues(info.thres, 16);
    return 1;
}

// A colour set on the plot wins over the resource, and the resource over black or white, whichever
// contrasts with the background.
PlotAttr NidsPlot::dataAttr(Plot& p) const {
    if (colorData.valid() && colorData.get()[0])
        return PlotAttr(colorData.get());
    return PlotAttr(Vyk::resrc.getNonEmpty("color_data", p.getGraph().getInverse() ? "black" : "white"));
}

// Needs a header already read, since the domain comes from `reader` and the radar's position from
// `info`. `centre` is the radar in the plane of the product. The transform works on a copy, so
// `radar` goes out as the header gave it.
int NidsPlot::productDomain(Domain& d, EarthPoint& radar, Point& centre) {
    d.set(reader.getDomainVal());
    radar = EarthPoint(info.lat, info.lon);
    EarthPoint r = radar;
    return d.tran(r, centre);
}

// Draws one frame from back to front: base map, image, middle map, storms and rings, top map. A
// file that cannot be opened, a header that is refused or image data that is refused ends the
// frame with 0. The reader is a member reused between frames, so it is closed before opening and
// on each way out after that.
int NidsPlot::draw(Plot& p) {
    p.addCallback("AnyEvent", this, nullptr);
    Filename& file = selection.latest();
    char const* name = file.getName() ? file.getName() : "";
    reader.close();
    if (!reader.open(name)) {
        Vyk::outWarning("NidsPlot: Unable to open file: %s\n", name);
        return 0;
    }
    Vyk::outMessage(8, "NidsPlot: reading file: %s\n", name);
    // Clears the previous frame's header, whose values could otherwise show through where this one
    // sets none.
    info.init();
    if (!reader.readHeader(info)) {
        Vyk::outWarning("NidsPlot: not a radar product: %s\n", name);
        reader.close();
        return 0;
    }
    // The list is rebuilt for each frame, with its variable file named before the text is
    // processed.
    variables.init();
    variables.setFile("prodview.var");
    VarList::process(variable.get(), variables);
    datumPlot.init();
    // The radar image's fill is not the storm values' colouring.
    datumPlot.setColorFill("");
    // Boxes left from the last frame would push this frame's labels out, since drawDatum drops a
    // label that meets one.
    labelBoxes.clear();
    symbolBoxes.clear();
    // The outlines over the image go on a wider line of the opposite brightness, as over a
    // contour fill: a thin line alone vanishes over the echoes.
    MapPlot under("under"), middle("default,fc"), over("over,fc");
    // The plot's own three map layers are left out as soon as one listed variable is itself a map.
    bool maps = map != 0;
    for (int k = 0; k < variables.count && maps; k++)
        maps = !variables.isMap(k);
    if (maps)
        under.draw(p);
    if (!drawImage(p)) {
        reader.close();
        return 0;
    }
    if (maps)
        middle.draw(p);
    // drawPages closes the reader and opens it again in here, so the close below ends that second
    // opening.
    drawData(p);
    if (maps)
        over.draw(p);
    reader.close();
    return 1;
}

// The corners are in the product's plane. If the plot shares the projection they can be used as
// they are; otherwise each goes to latitude and longitude for the plot to project. One corner that
// cannot be converted drops the whole cell, as a polygon with a point missing would be misshapen.
int NidsPlot::drawCell(Plot& p, Domain& prod, Points& cell, bool sameProj) {
    if (sameProj)
        return p.drawFill(cell);
    EarthPoints earth;
    for (int k = 0; k < cell.num; k++) {
        EarthPoint e;
        if (!prod.tran(cell.get(k), e) || missing(e.lat))
            return 0;
        earth.add(e);
    }
    return p.drawFill(earth);
}

// Draws each gate as a four-sided piece of a ring round the radar. First index of the data is the
// radial, counted in steps from north, the second the gate, counted outwards.
int NidsPlot::drawPolar(Plot& p, Domain& prod, Point const& c, bool sameProj) {
    if (!drawPlot || data.nx <= 0 || data.ny <= 0)
        return 1;
    // 720 radials are taken as half-degree steps and 360 as whole degrees. The loop stops at a
    // full circle, so with 367 rows the last one drawn is 359.
    float step = data.nx > 700 ? 0.5f : 1.0f;
    // The gate length in plane units of 100 km, which is why 100 * r stands in when the header has
    // no usable resolution.
    float r = data.domain.dy;
    // The clear radius and the ramp are kilometres, like the raster's, so that one setting
    // clears the same ground on products of any gate spacing.
    float gateKm = info.res > 0 && std::isfinite(info.res) ? info.res : 100 * r;
    Domain plane(prod);
    for (int i = 0; i * step < 360 && i < data.nx; i++) {
        // adjustDir turns the azimuth to the plane's own north at the radar. Azimuths run
        // clockwise from north, hence sine for x and cosine for y.
        float a = plane.adjustDir(i * step, c) * Const::DRC;
        // Each radial reaches 0.01 degree into the next, which leaves no seam between neighbouring
        // polygons.
        float a2 = a + (step + 0.01f) * Const::DRC;
        float s1 = r * std::sin(a), c1 = r * std::cos(a), s2 = r * std::sin(a2), c2 = r * std::cos(a2);
        for (int j = 0; j < data.ny; j++) {
            float v = data.getValue(i, j);
            if (missing(v))
                continue;
            float km = j * gateKm;
            // The ramp's threshold falls linearly with distance. With cut 20 and length 100 it is
            // 20 at the radar, 10 at 50 km and 0 at 100 km, and it goes on below zero further out:
            // at 150 km values of -10 and less are still cleared. Fractions are cut off, so 13.4
            // at 33 km counts as 13.
            bool cleared = (rampCut != Const::MISS && rampLength > 0 &&
                            v <= std::trunc(rampCut - km * rampCut / rampLength)) ||
                           (clutter > 0 && km < clutter);
            // A cleared gate takes the colour the fill has for -20, which is "off" in REF_FILL; a
            // gate without a valid colour is not drawn.
            PlotAttr attr = cleared ? fill.get(-20) : fill.get(v);
            if (!attr.validColor())
                continue;
            p.setFill(attr);
            // The first corner is repeated to close the outline. At j = 0 the two inner corners
            // fall on the radar and the cell is a triangle.
            Points cell(5);
            cell.add(c.x + j * s1, c.y + j * c1);
            cell.add(c.x + (j + 1) * s1, c.y + (j + 1) * c1);
            cell.add(c.x + (j + 1) * s2, c.y + (j + 1) * c2);
            cell.add(c.x + j * s2, c.y + j * c2);
            cell.add(c.x + j * s1, c.y + j * c1);
            drawCell(p, prod, cell, sameProj);
        }
    }
    return 1;
}

// Draws the grid row by row from the top, with square cells of info.cres plane units. The ramp and
// clear radius follow the same rule as in drawPolar.
int NidsPlot::drawRaster(Plot& p, Domain& prod, Point const& c, bool sameProj) {
    if (!drawPlot || data.nx <= 0 || data.ny <= 0)
        return 1;
    float d = info.cres;
    // The grid is centred on the radar: with 5 columns of 0.04 the first starts 0.08 to the left
    // of it.
    float x0 = c.x - (info.nx - 1) * 0.5f * d;
    float y = c.y + (info.ny - 1) * 0.5f * d;
    for (int j = 0; j < data.ny; j++, y -= d) {
        float x = x0;
        for (int i = 0; i < data.nx; i++, x += d) {
            float v = data.getValue(i, j);
            if (missing(v))
                continue;
            // This product's values are logarithmic and must become linear before the fill is
            // asked, as RAIN_FILL has linear steps: 10 becomes 0.1 and 20 becomes 1.
            if (info.code == 81)
                v = std::pow(10.0f, v / 10) / 100;
            PlotAttr attr = fill.get(v);
            if (!attr.validColor())
                continue;
            // Distance is measured from the radar to the cell's upper left corner, 100 km to a
            // plane unit.
            float km = 100 * std::hypot(x - c.x, y - c.y);
            if ((rampCut != Const::MISS && rampLength > 0 &&
                 v <= std::trunc(rampCut - km * rampCut / rampLength)) ||
                (clutter > 0 && km < clutter)) {
                attr = fill.get(-20.0f);
                if (!attr.validColor())
                    continue;
            }
            p.setFill(attr);
            Points cell(5);
            cell.add(x, y);
            cell.add(x + d, y);
            cell.add(x + d, y - d);
            cell.add(x, y - d);
            cell.add(x, y);
            drawCell(p, prod, cell, sameProj);
        }
    }
    return 1;
}

// Handles the packet the reader already stands on, then moves to the next, so the packet reached
// by readHeader is not lost. Returns 0 only when an image's data is refused; other packets that
// yield nothing are passed over.
int NidsPlot::drawPackets(Plot& p, Domain& prod, PlotAttr& attr, PlotAttr& grid) {
    Domain plane(prod);
    // Holds `plane` by reference, so that packets after an image are placed by the domain
    // productDomain set for that image.
    auto earthOf = [&plane](float x, float y) {
        EarthPoint e;
        plane.tran(Point(x, y), e);
        return e;
    };
    // Guards against a product whose packets never end: each round reads at least a header.
    for (int rounds = 0; rounds < 100000; rounds++) {
        if (reader.isPacketRadial()) {
            // A refused radial leaves rows decoded from noise before it: nothing is drawn.
            if (!reader.readData(data))
                return 0;
            Point c;
            EarthPoint radar;
            productDomain(plane, radar, c);
            drawPolar(p, plane, c, Domain::compareProj(p.getDomain(), plane));
        } else if (reader.isPacketRastor() || reader.isPacketDpa()) {
            if (!reader.readData(data))
                return 0;
            Point c;
            EarthPoint radar;
            productDomain(plane, radar, c);
            drawRaster(p, plane, c, Domain::compareProj(p.getDomain(), plane));
        } else if (reader.isPacketVector()) {
            p.setLine(grid);
            NidsVector v;
            // The packet is read to its last vector, which leaves the reader ready for the next
            // packet.
            while (reader.readVector(v) == 1) {
                EarthPoint a = earthOf(v.x1, v.y1), b = earthOf(v.x2, v.y2);
                p.drawLine(a, b);
            }
        } else if (reader.isPacketWindbarb()) {
            NidsWind w;
            while (reader.readWind(w) == 1) {
                // Barbs are coloured by their value through the image's fill; a negative colour
                // means there is none for it, and the barb is left out.
                int colour = fill.getColor(w.value);
                if (colour < 0)
                    continue;
                EarthPoint e = earthOf(w.x, w.y);
                Point q;
                // Barbs are drawn in the plot's plane, so the position goes from the product's
                // plane over latitude and longitude to the panel's. A point the panel cannot place
                // is skipped.
                Domain panel = p.getDomain();
                if (!panel.tran(e, q))
                    continue;
                p.setFillColor(colour);
                p.setLineColor(colour);
                Wind wind(w.dir, w.spd);
                WindPlot::drawBarb(p, q, wind, 20, 0);
            }
        } else if (reader.isPacketText()) {
            NidsText t;
            if (reader.readText(t) == 1) {
                EarthPoint e = earthOf(t.x, t.y);
                p.setTextHeight(8);
                p.setText(attr, 8);
                p.setTextAlign(1, 2);
                if (attr.validColor())
                    p.drawText(e, t.text);
            }
        }
        if (reader.readPacket() <= 0)
            break;
    }
    return 1;
}

// Sets up the colours, draws the symbology packets and adds the labels. The colour table has to go
// in before the fill is built, because the fill picks its colours from the plot's map.
int NidsPlot::drawImage(Plot& p) {
    Domain prod;
    EarthPoint radar;
    Point centre;
    productDomain(prod, radar, centre);
    // With drawPlot off the image cells are skipped, but the packets are still read and the labels
    // and colour bar still added.
    if (!p.isDrawing(0))
        drawPlot = false;
    if (colorTable.valid() && colorTable.get()[0]) {
        ColorMap table;
        if (ColorFile::read(colorTable.get(), table))
            p.setColorMap(table);
    }
    ColorMap cmap = p.getColorMap();
    fill.init();
    if (colorFill.valid() && colorFill.get()[0] && !StrLib::iequal(colorFill.get(), "miss")) {
        // A fill given as colours alone is spread over the product's 16 levels.
        fill.set(cmap, colorFill.get());
        if (!fill.areValuesSet())
            fill.setValues(info.thres, 16);
        p.setColorMap(cmap);
    } else {
        defaultFill(cmap);
    }
    PlotAttr attr = dataAttr(p);
    PlotAttr grid(Vyk::resrc.getNonEmpty("color_grid", "red"));
    // Refused data also stops the labels, and draw then leaves out the storms too.
    if (!drawPackets(p, prod, attr, grid)) {
        Vyk::outWarning("NidsPlot: the data of the product are refused; nothing drawn\n");
        return 0;
    }
    return drawLabels(p);
}

int NidsPlot::drawLabels(Plot& p) {
    p.setTextCharWidth(0);
    char label[128];
    if (id[0]) {
        // A radar chosen by id is named as the user gave it, without a search of the site table.
        std::snprintf(label, sizeof label, "%s %s", id, info.info);
    } else if (info.src > 9999) {
        // Source numbers above 9999 do not stand for a single radar, as getDomain also assumes, so
        // no site is named.
        std::snprintf(label, sizeof label, "%s", info.info);
    } else {
        char key[16];
        // The table is searched by the number padded to five digits: 358 becomes "00358".
        std::snprintf(key, sizeof key, "%05d", info.src);
        // Most sites of the table carry no source number, which only products give: the radar
        // position of the description block names them as well (the table's positions are to
        // the hundredth of a kilometre of the product's).
        CityData city;
        if (CityTool::search("rad.cty", key, city) == 1 ||
            CityTool::nearest("rad.cty", info.lat, info.lon, 3, city))
            std::snprintf(label, sizeof label, "Site: %s %s", city.id, info.info);
        else
            std::snprintf(label, sizeof label, "Site: %3.3d %s", info.src, info.info);
    }
    p.addLabel("ul", label);
    // A date already set on the plot is kept, so the first drawing to set it decides.
    if (!p.labelDate.isSet())
        p.labelDate = info.date;
    String date;
    DateTool::createLabel(info.date, timezone, date);
    p.addLabel("ur", date.get());
    p.addLabel("lr", info.misc);
    p.setBar(fill);
    p.done();
    return 1;
}

// Reads the tables of the graphic pages, drawing them if asked, and collects the storms listed in
// them, which are then plotted on the map. Returns 0 for a product without pages, and drawData
// goes on regardless.
int NidsPlot::drawPages(Plot& p) {
    // The pages are read from a fresh start of the product, for products whose symbology holds
    // packets without a length reach the graphic block only by its offset.
    reader.close();
    char const* name = selection.file().getName() ? selection.file().getName() : "";
    // A separate header, so that this second reading leaves the frame's `info` as it was.
    NidsInfo head;
    if (!reader.open(name) || !reader.readHeader(head) || !reader.gotoGraphic() || !reader.graphic())
        return 0;
    // Pages are laid out in pixels, so the map's domain is set aside here and has to be back
    // before the storms are drawn, as these are placed by latitude and longitude.
    Domain saved = p.getDomain();
    float aspect = p.getDomAspect();
    DomainVal pixel;
    pixel.proj = 20;
    pixel.clat = pixel.clon = 0;
    pixel.dx = pixel.dy = 1;
    // The shorter side is 512: an aspect of 1.5 gives 768 by 512, and 0.8 gives 512 by 640. A
    // zero, negative or non-finite aspect gives a square.
    if (aspect <= 1 || !std::isfinite(aspect)) {
        pixel.nx = 512;
        pixel.ny = static_cast<int>(512 / (aspect > 0 && std::isfinite(aspect) ? aspect : 1));
    } else {
        pixel.nx = static_cast<int>(aspect * 512);
        pixel.ny = 512;
    }
    Domain pages(pixel);
    p.setDomain(pages);
    PlotAttr attr = dataAttr(p);
    PlotAttr grid(Vyk::resrc.getNonEmpty("color_grid", "red"));
    StormAttr storm;
    // The storms are drawn once the pages are read, so that every storm's symbol holds its
    // ground before any label is placed.
    std::vector<StormAttr> storms;
    // Each page is shifted by 50 from the one before, so the third stands at 100 and the tables do
    // not cover each other. The page limit ends the loop even if the layers never run out.
    float offset = 0;
    for (int page = 0; reader.graphicLayer() > 0 && page < 1000; page++, offset += 50) {
        while (reader.readPacket() > 0) {
            if (reader.isPacketVector()) {
                p.setLine(grid);
                NidsVector v;
                // The vectors are read even when the table is not shown, since the reader has to
                // get past them.
                while (reader.readVector(v) == 1)
                    if (table) {
                        EarthPoint a(v.x1, v.y1 + offset), b(v.x2, v.y2 + offset);
                        p.drawLine(a, b);
                    }
            } else if (reader.isPacketWindbarb()) {
                NidsWind w;
                while (reader.readWind(w) == 1)
                    if (table) {
                        EarthPoint e(w.x, w.y);
                        Point q;
                        Domain panel = p.getDomain();
                        Wind wind(w.dir, w.spd);
                        if (panel.tran(e, q))
                            WindPlot::drawBarb(p, q, wind, 20, 0);
                    }
            } else if (!reader.isPacketText()) {
                // Symbols, arrows and the like are not drawn on the pages; their bodies are
                // passed over so that the packets after them are read.
                reader.skipVector();
            } else {
                NidsText t;
                if (reader.readText(t) != 1)
                    continue;
                // In the pixel domain set above, an EarthPoint carries page coordinates and not
                // degrees.
                EarthPoint e(t.x, t.y + offset);
                p.setLine(attr);
                p.setFill(attr);
                p.setTextCharWidth(1);
                p.setTextHeight(7);
                p.setText(attr, 7);
                p.setTextAlign(1, 2);
                p.setTextExpansion(0.85f);
                // Only the drawing depends on `table`. The line is decoded either way, so storms
                // appear on the map without their table.
                if (table && attr.validColor())
                    p.drawText(e, t.text);
                Vyk::outMessage(6, "%s\n", t.text);
                // The table's columns are counted after the blank that begins each line.
                storm.decode(t.text[0] == ' ' ? t.text + 1 : t.text);
                // `storm` is reused for the following lines, so a copy goes into the list. A
                // record without an azimuth cannot be placed and is not kept.
                if (!missing(storm.ang) && drawDat)
                    storms.push_back(storm);
            }
        }
    }
    p.setDomain(saved);
    // The scale must match the one drawStorm sets, because the boxes reserved next are measured
    // with it.
    datumPlot.setAttr("sc=1.3");
    for (StormAttr& s : storms)
        reserveSymbols(p, s);
    // Symbols, vectors and tracks of all storms first, so that no line runs over a label.
    for (StormAttr& s : storms)
        drawStorm(p, s, STORM_GLYPHS);
    // Labels are placed in the order of the table; a storm listed earlier takes its room first.
    for (StormAttr& s : storms)
        drawStorm(p, s, STORM_TEXTS);
    p.setLine(attr);
    return 1;
}

int NidsPlot::drawData(Plot& p) {
    Domain prod;
    EarthPoint radar;
    Point centre;
    productDomain(prod, radar, centre);
    // Without data drawing, drawPages collects no storms, while the rings, the tables and the
    // labels remain.
    if (!p.isDrawing(1))
        drawDat = false;
    PlotAttr attr = dataAttr(p);
    p.setLine(attr);
    if (site) {
        p.setMarkType(2);
        float size = 0.03f * p.getVert();
        p.setMarkSize(size);
        p.setMark(attr, size);
        p.drawMark(radar);
    }
    // A zero first ring switches off all four; the later ones are checked one by one.
    if (dist[0] != 0) {
        p.drawCircle(radar, dist[0]);
        for (int k = 1; k < 4; k++)
            if (dist[k] != 0 && !missing(dist[k]))
                p.drawCircle(radar, dist[k]);
    }
    drawPages(p);
    return drawVariableLabels(p);
}

namespace {

// How the status symbol of a storm is drawn: the strongest hail first, then mesocyclone and
// tornado vortex marks over it; a storm with none of them is a plus.
struct Status {
    char const* mark;
    char const* format;
};
constexpr Status SEVERE_HAIL = {"tri", "co=lgreen,wi=2"};
constexpr Status HAIL = {"tri", "co=green,wi=2"};
constexpr Status MESO = {"circle", "co=yellow,wi=2"};
constexpr Status TVS = {"itri", "co=red,wi=2"};
constexpr Status PLAIN = {"plus", "co=white,wi=2"};

// Keeps the place of `base` but not its format: a status mark has a fixed shape and colour
// whatever the variable list says.
Datum statusDatum(Datum const& base, Status const& st) {
    Datum d = base;
    d.initVals();
    d.setType(Datum::MARK);
    d.setData(st.mark);
    d.setFormat(st.format);
    return d;
}

// Whether two boxes come closer than `gap`.
bool overlaps(Rect const& a, Rect const& b, float gap) {
    // Expects x1 <= x2 and y1 <= y2. A box ending at 10 and one starting at 11 are too close for a
    // gap of 2; with a gap of 0, boxes that merely touch do not count.
    return a.x1 < b.x2 + gap && b.x1 < a.x2 + gap && a.y1 < b.y2 + gap && b.y1 < a.y2 + gap;
}

// Suffix of a hail probability: "*" above 74 %, "X" above 49 %.
char const* hailMark(int percent) { return percent > 74 ? "*" : percent > 49 ? "X" : ""; }

} // namespace

// A missing value is returned untouched, because converting it would turn the marker into an
// ordinary number. The value also stays as it is when the list entry names no units or the same
// ones.
float NidsPlot::convert(float v, char const* from, int entry) {
    char const* to = variables.getUnits(entry);
    if (missing(v) || !to[0] || Unit::equal(from, to))
        return v;
    return unit.convert(v, from, to);
}

// Adds to `out` without clearing it, as "comp" has already put datums there; the size on entry
// tells whether any mark was added. With shail 60, hail 90 and tvs 3 the result is the severe hail
// mark and then the vortex mark, drawn over it.
int NidsPlot::statusDatums(StormAttr& s, Datum const& base, std::vector<Datum>& out) {
    size_t before = out.size();
    if (s.shail > 49)
        out.push_back(statusDatum(base, SEVERE_HAIL));
    else if (s.hail > 49)
        out.push_back(statusDatum(base, HAIL));
    if (s.meso != 0)
        out.push_back(statusDatum(base, MESO));
    if (s.tvs != 0)
        out.push_back(statusDatum(base, TVS));
    if (out.size() == before)
        out.push_back(statusDatum(base, PLAIN));
    return 1;
}

namespace {

// The storm variables that are one number of the record, converted from the record's units
// to the units a list gives when `converted`.
struct Plain {
    char const* name;
    float StormAttr::*field;
    bool converted;
};
// Rows with false pass the recorded number on as it is, so units given in the list do not change
// "dbzm" or "cdir". A new single-number variable needs a row here and, if converted, one in
// getUnits.
constexpr Plain PLAIN_VALUES[] = {
    {"hsize", &StormAttr::hsize, true}, {"vil", &StormAttr::vil, true},   {"dbzm", &StormAttr::dbzm, false},
    {"dbzht", &StormAttr::dbzht, true}, {"ctop", &StormAttr::tops, true}, {"cdir", &StormAttr::dir, false},
    {"cspd", &StormAttr::spd, true},
};

} // namespace

// The datums one list entry makes of a storm, each with its value, text and format, placed
// where `base` is and with its format unless the variable has its own.
int NidsPlot::stormDatums(StormAttr& s, int entry, Datum const& base, std::vector<Datum>& out) {
    char name[21];
    StrLib::copy(name, sizeof name, variables.getName(entry));
    out.clear();
    // A missing value makes no datum unless there is a text to show: "poh5" passes Const::MISS
    // with "X" to write the letter alone.
    auto value = [&](float v, char const* text = "") {
        if (missing(v) && !text[0])
            return;
        Datum one = base;
        one.setValue(v);
        one.setData(text);
        out.push_back(one);
    };
    auto is = [&name](char const* word) { return StrLib::iequal(name, word); };
    for (Plain const& row : PLAIN_VALUES)
        if (is(row.name)) {
            float v = s.*row.field;
            value(row.converted ? convert(v, getUnits(row.name), entry) : v);
            return 1;
        }
    if (is("cid")) {
        Datum one = base;
        one.setData(s.id);
        out.push_back(one);
    } else if (is("tvs")) {
        if (s.tvs != 0)
            value(1, "TVS");
    } else if (is("meso") || is("meso5")) {
        // "meso" shows any strength other than 0, "meso5" only those above 4.
        if (s.meso != 0 && (is("meso") || s.meso > 4))
            value(static_cast<float>(s.meso), "MESO");
    } else if (is("poh")) {
        // A probability of 80 is written with "*", 60 with "X" and 40 with no mark; 0 gives no
        // datum.
        if (s.hail > 0)
            value(static_cast<float>(s.hail), hailMark(s.hail));
    } else if (is("poh5")) {
        if (s.hail > 50)
            value(Const::MISS, "X");
    } else if (is("posh")) {
        if (s.shail > 0)
            value(static_cast<float>(s.shail), hailMark(s.shail));
    } else if (is("cmvmt")) {
        Datum one = base;
        one.setValue(s.dir, convert(s.spd, getUnits("cmvmt"), entry));
        out.push_back(one);
    } else if (is("cstat")) {
        statusDatums(s, base, out);
    } else if (StrLib::equal(name, "comp")) {
        // A small station model: a barb of the motion, the id at upper left, the top at upper
        // right without decimals, and the status marks. These use the record's own units and
        // formats, not those of the list entry.
        Datum one = base;
        one.set(base.loc, Datum::WBARB, s.dir, s.spd, "");
        out.push_back(one);
        one.set(base.loc, Datum::TEXT, s.id, "ul");
        out.push_back(one);
        one.set(base.loc, Datum::VALUE, s.tops, "ur,fm=%.0f");
        out.push_back(one);
        statusDatums(s, base, out);
    }
    return 1;
}

// A box result of 1 marks a label, which is held back for the text pass; anything else is drawn at
// once in the glyph pass. Returns 0 for a label left out for lack of room.
int NidsPlot::drawDatum(Plot& p, Datum& d, int parts) {
    Rect box;
    if (datumPlot.getBox(p, d, box) != 1)
        return parts & STORM_GLYPHS ? datumPlot.draw(p, d) : 1;
    if (!(parts & STORM_TEXTS))
        return 1;
    // A storm's label that would run into one already written (of this storm or a neighbour)
    // or into a storm's symbol is left out: the table lists the strongest storms first, so
    // they keep theirs. Half a text height stays free between two labels.
    float gap = 0.5f * (box.y2 - box.y1);
    // Nor is one written that the edge of the plot would cut.
    Rect window = p.getGraph().getWindow();
    // The window's corners may come in either order, hence the minimum and maximum.
    if (box.x1 < std::min(window.x1, window.x2) || box.x2 > std::max(window.x1, window.x2) ||
        box.y1 < std::min(window.y1, window.y2) || box.y2 > std::max(window.y1, window.y2))
        return 0;
    for (Rect const& b : labelBoxes)
        if (overlaps(box, b, gap))
            return 0;
    for (Rect const& b : symbolBoxes)
        if (overlaps(box, b, 0))
            return 0;
    // Recorded only after passing every test, so a label that was dropped blocks no other.
    labelBoxes.push_back(box);
    // Thin strokes vanish over the echoes: each label is written over a wider copy of the
    // opposite brightness, as map outlines are.
    Datum halo = d;
    // The added items follow the separator the format already uses. An empty format takes them
    // without the leading one, as "co=black,we=4".
    char sep = StrLib::index(d.format, ':') >= 0 ? ':' : ',';
    char items[40];
    std::snprintf(items, sizeof items, "%cco=%s%cwe=4", sep, p.getGraph().getInverse() ? "white" : "black",
                  sep);
    if (!halo.format[0])
        halo.setFormat(items + 1);
    else
        StrLib::append(halo.format, sizeof halo.format, items);
    // The wider copy has to go first, or it would cover the label.
    datumPlot.draw(p, halo);
    return datumPlot.draw(p, d);
}

int NidsPlot::stormPosition(StormAttr const& s, EarthPoint& at) const {
    EarthPoint radar(info.lat, info.lon);
    return !missing(s.ang) && !missing(s.rad) && Domain::offsetLatLon(radar, s.ang, s.rad * 1.852f, at);
}

// Builds the same datums as drawStorm but keeps only the boxes of symbols, those with result 2. It
// has to run for all storms before the first text pass. A "track" entry makes no datums, so tracks
// reserve no room.
int NidsPlot::reserveSymbols(Plot& p, StormAttr& s) {
    EarthPoint at;
    if (!stormPosition(s, at))
        return 0;
    std::vector<Datum> datums;
    for (int k = 0; k < variables.count; k++) {
        Datum d;
        d.setLoc(at);
        d.setFormat(variables.getFormat(k));
        stormDatums(s, k, d, datums);
        for (Datum& one : datums) {
            Rect box;
            if (datumPlot.getBox(p, one, box) == 2)
                symbolBoxes.push_back(box);
        }
    }
    return 1;
}

// A storm without motion, or outside what the panel can place, has no track, which is not an
// error.
int NidsPlot::drawTrack(Plot& p, StormAttr& s, EarthPoint const& at, PlotAttr& attr) {
    if (missing(s.spd) || missing(s.dir))
        return 1;
    Domain panel = p.getDomain();
    Point q;
    EarthPoint e = at;
    if (!panel.tran(e, q))
        return 1;
    EarthPoint radar(info.lat, info.lon);
    float dir = panel.adjustDir(s.dir, q);
    // The map factor is taken at the radar, not at the storm, so equal speeds give equal lengths
    // across the plot.
    float factor = panel.getMapFactor(radar);
    if (missing(factor))
        factor = 1;
    // Turns knots into plane units of 100 km: 30 knots are 55.56 km an hour, and with a factor of
    // 1 the result is 1.11, the ground covered in two hours.
    Wind w(dir, s.spd * 1.852f * factor * 2 / 100);
    p.setLine(attr);
    return WindPlot::drawTrack(p, q, w, 0.1f * p.getVert(), 1, 4, 0);
}

// Draws symbols and labels in one go, for a caller with a single storm.
int NidsPlot::drawStorm(Plot& p, StormAttr& s) { return drawStorm(p, s, STORM_GLYPHS | STORM_TEXTS); }

// Draws the chosen parts of one storm, entry by entry of the variable list. drawPages calls it
// twice for each storm, first for glyphs and then for texts, so the attributes are set anew each
// time.
int NidsPlot::drawStorm(Plot& p, StormAttr& s, int parts) {
    p.setText();
    char const* colour = colorData.valid() && colorData.get()[0] ? colorData.get()
                         : p.getGraph().getInverse()             ? "black"
                                                                 : "white";
    PlotAttr attr(colour);
    datumPlot.setAttr(attr);
    // Symbols and labels a little larger than a station model's, to read over a busy image.
    datumPlot.setAttr("sc=1.3");
    char drop[16];
    std::snprintf(drop, sizeof drop, "sh=%d", shadow);
    datumPlot.setAttr(drop);
    EarthPoint at;
    if (!stormPosition(s, at))
        return 1;
    std::vector<Datum> datums;
    for (int k = 0; k < variables.count; k++) {
        // A track is drawn straight from the storm's motion and makes no datum, so it is handled
        // here and only in the glyph pass.
        if (StrLib::equal(variables.getName(k), "track")) {
            if (parts & STORM_GLYPHS)
                drawTrack(p, s, at, attr);
            continue;
        }
        Datum d;
        d.setLoc(at);
        d.setFormat(variables.getFormat(k));
        stormDatums(s, k, d, datums);
        for (Datum& one : datums)
            drawDatum(p, one, parts);
    }
    // Switches the shadow off again, so that it does not carry over to whatever is drawn next.
    p.getGraph().setDropShadow(0);
    return 1;
}

// Adds a name and a date label for each variable of layer 0. Units come from the list entry or,
// when it has none, from the storm record's own.
int NidsPlot::drawVariableLabels(Plot& p) {
    p.setTextCharWidth(0);
    for (int k = 0; k < variables.count; k++) {
        if (variables.getLayer(k) != 0)
            continue;
        VarSpec spec;
        variables.get(k, spec);
        char const* name = variables.getName(k);
        char const* units = variables.getUnits(k);
        spec.var.setUnits(units[0] ? units : getUnits(name));
        // The variable file's label reads better than the short name.
        String title;
        if (variables.searchLabel(name, title))
            spec.var.setName(title.get());
        String label;
        spec.toInfoLabel(label);
        label.trimWS();
        p.addLabel("ul", label.get());
        spec.toDateLabel(info.date, timezone, "", label);
        p.addLabel("ur", label.get());
        p.done();
    }
    return 1;
}

} // namespace VYK
