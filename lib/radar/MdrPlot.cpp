/*
 * Draws digitized radar into a figure, from one site's bulletin report or from the hour's summary
 * file. The mode decides the path: draw opens the right kind of file, then drawSite decodes
 * reports until one matches the wanted site, while drawSummary paints the grid or the image and
 * then goes through the station lines. Both end in drawData for the plotted variables, after the
 * image, so that marks and texts lie on top. Settings are gathered beforehand by init, from
 * defaults and resources, and then by the parameter words.
 */
#include "radar/MdrPlot.h"

#include "core/Const.h"
#include "core/NameConv.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/Grid.h"
#include "geo/CityData.h"
#include "geo/DomainTool.h"
#include "graphics/Image.h"
#include "plot/ContPlot.h"
#include "plot/Plot.h"
#include "radar/MdrData.h"
#include "radar/MdrFile.h"
#include "radar/MdrImage.h"
#include "radar/RadLevel.h"
#include "radar/RadSitePlot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

// M marks a missing integer, such as a bearing or a speed, and FMISS is the same value as a float,
// for coordinates.
constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
constexpr float NM_KM = 1.852f;
constexpr int FIRST_NO_LEVEL = 7; // box values 7 to 9 are no intensity
constexpr float BOX_KM = 11.0f;   // distance of a box from the radar box, as the ramp counts it
constexpr int DEFAULT_RAMP_RADIUS = 200;
// A site view's spacing: 11.9 km.
constexpr float SITE_SPACING = 0.118991f;

// The signs of an intensity code as the plot writes them; empty for codes without one.
char const* intensitySign(int code) {
    // Code 2 has no sign, just like an unknown code, so the precipitation type then stands alone.
    // Code 3 adds "+" to it.
    switch (code) {
    case 1:
        return "-";
    case 3:
        return "+";
    case 4:
        return "++";
    case 5:
        return "x";
    case 6:
        return "xx";
    case 9:
        return "u";
    default:
        return "";
    }
}

// Null stands for a status that has no text, such as a report with precipitation, and the callers
// then draw nothing.
char const* statusText(int status) {
    switch (status) {
    case MdrData::NA:
        return "NA";
    case MdrData::NE:
        return "NE";
    case MdrData::OM:
        return "OM";
    default:
        return nullptr;
    }
}

// A location can have a range without an azimuth: the "area" variable reads such a second location
// as the radius of a circle. It is no point, so this returns false for it.
bool hasBearing(MdrRegion::Loc const& l) { return l.azimuth != M && l.range != M; }

bool locPoint(MdrData const& r, MdrRegion::Loc const& l, EarthPoint& out) {
    // The bearing is tested first, because a missing value would otherwise go into the offset as a
    // real number. Ranges are in nautical miles: 100 becomes 185.2 km.
    return hasBearing(l) && Domain::offsetLatLon(r.loc, static_cast<float>(l.azimuth), l.range * NM_KM, out);
}

// Where a region's texts go: between its first two points, at its first point, or at the site.
EarthPoint labelPoint(MdrData const& r, MdrRegion const& g) {
    EarthPoint a, b;
    bool first = g.numLocs > 0 && locPoint(r, g.locs[0], a);
    // If the first point cannot be placed, the second is not tried and the text goes to the site.
    // If just the second fails, the first point is used.
    if (first && g.numLocs > 1 && locPoint(r, g.locs[1], b))
        return EarthPoint((a.lat + b.lat) / 2, (a.lon + b.lon) / 2);
    if (first)
        return a;
    return r.loc;
}

// Looks at the first region alone, and the regions are counted before it is touched.
bool topsPoint(MdrData const& r, EarthPoint& out) {
    return r.numRegions > 0 && r.regions[0].tops != M && r.getTopsLoc(0, out) && out.lat != FMISS;
}

// Rings "a:b:c:d", in the given unit, as km; alone, one ring of 100 of the unit.
void setRings(float* rings, char const* item, float unit) {
    for (int k = 0; k < MdrPlot::NUM_RINGS; ++k)
        rings[k] = 0;
    if (!std::strchr(item, '=')) {
        rings[0] = 100 * unit;
        return;
    }
    // Values the text does not give keep the 0 set above, which means no ring. In nautical miles
    // "50:100" gives rings of 92.6 and 185.2 km and leaves the other two at 0. A value that is not
    // finite becomes 0 as well.
    std::sscanf(ParamWords::value(item), "%f:%f:%f:%f", &rings[0], &rings[1], &rings[2], &rings[3]);
    for (int k = 0; k < MdrPlot::NUM_RINGS; ++k)
        rings[k] = std::isfinite(rings[k]) ? rings[k] * unit : 0;
}

} // namespace

MdrPlot::MdrPlot() { init(); }

MdrPlot::MdrPlot(char const* param) {
    // The defaults and resources come first, so that the words of the parameter text override
    // them.
    init();
    setParam(param);
}

int MdrPlot::init() {
    mode = 1;
    fill = M;
    plotImage = plotData = true;
    // The id has to be empty before the first setNameConv below, which passes it on to the name
    // convention.
    id[0] = 0;
    siteMark = false;
    for (float& r : rings)
        r = 0;
    echoValues = false;
    rampValue = rampRadius = M;
    labelsDone = 0;
    stationsBuilt = false;
    timezone.init();
    colorTable.clear();
    color.clear();
    variable.clear();
    domain.init();
    image.init();
    contour.init();
    datum.init();
    image.setColorFill(RadSitePlot::MOSAIC_FILL);
    contour.setColorFill(RadSitePlot::MOSAIC_FILL);
    selection.init();
    setNameConv("rad_cvt");
    colorFill = Vyk::resrc.get("color_fill", "");
    color = Vyk::resrc.get("color_data", "");
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    // Comes after "input", so a convention named here replaces the one that the input chose.
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        setNameConv(s);
    if (char const* s = Vyk::resrc.getNonEmpty("identifier"))
        setId(s);
    setVariable(Vyk::resrc.get("variable", ""));
    setFile();
    readParameterSetting();
    return 1;
}

int MdrPlot::getType(char const* input) { return RadSitePlot::inputOf(input); }

// The convention is set first: its file type would otherwise turn "mosg" back into an image.
int MdrPlot::setInput(char const* input) {
    // An unknown word changes neither the convention nor the mode, and still returns 1.
    if (!input)
        return 1;
    if (StrLib::equal(input, "site")) {
        setNameConv("mdr_site");
        mode = 0;
    } else if (StrLib::equal(input, "mos")) {
        setNameConv("rad_cvt");
        mode = 1;
    } else if (StrLib::equal(input, "mosg")) {
        setNameConv("rad_cvt");
        mode = 2;
    }
    return 1;
}

int MdrPlot::setNameConv(char const* conv) {
    if (!conv || !*conv)
        return 0;
    // The mode is handed over along with the id, because the file type of the convention can
    // change it. An empty name returns 0 before anything is touched.
    return RadSitePlot::setNameConv(selection, conv, id, mode);
}

int MdrPlot::setId(char const* site) {
    // The buffer has room for four characters and the closing zero. The id serves twice: drawSite
    // compares it with the decoded reports, and the name convention takes it as key 'i'. A null
    // site clears it, and drawSite then accepts the first report.
    StrLib::copy(id, ID_SIZE, site ? site : "");
    selection.file().getNameConv().setKey('i', id);
    return 1;
}

int MdrPlot::setPath(char const* path) { return selection.file().setPath(path) ? 1 : 0; }
int MdrPlot::setHour(char const* hour) { return selection.setHour(hour); }

// Set on both the contour and the image plot, so the choice holds whichever mode draws.
int MdrPlot::setMap(bool on) { return RadSitePlot::setMap(contour, image, on); }

int MdrPlot::setColorTable(char const* name) {
    colorTable = name ? name : "";
    return 1;
}

int MdrPlot::setColor(char const* name) {
    color = name ? name : "";
    return 1;
}

int MdrPlot::setColorFill(char const* text) {
    colorFill = text ? text : "";
    return 1;
}

int MdrPlot::setVariable(char const* list) {
    variable = list ? list : "";
    decodeVariables();
    return 1;
}

int MdrPlot::decodeVariables() {
    // The list is emptied first, so decoding again for each frame does not pile up entries, and an
    // empty text leaves no variables.
    vars.init();
    if (variable.length() > 0)
        vars.decode(variable.get());
    return 1;
}

// "fill" comes before "fi": as a file name it would name a file "n".
ParamWord<MdrPlot> const MdrPlot::WORDS[] = {
    {"fill", 4, WordCase::EXACT, [](MdrPlot& p, char const* i) { p.fill = std::atoi(ParamWords::value(i)); }},
    {"fi", 2, WordCase::ANY, [](MdrPlot& p, char const* i) { p.setFilename(ParamWords::value(i)); }},
    {"in", 2, WordCase::ANY, [](MdrPlot& p, char const* i) { p.setInput(ParamWords::value(i)); }},
    {"nc", 2, WordCase::ANY, [](MdrPlot& p, char const* i) { p.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](MdrPlot& p, char const* i) { p.setHour(ParamWords::value(i)); }},
    {"id", 2, WordCase::EXACT, [](MdrPlot& p, char const* i) { p.setId(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](MdrPlot& p, char const* i) { p.timezone.set(ParamWords::value(i)); }},
    {"ct", 2, WordCase::ANY, [](MdrPlot& p, char const* i) { p.setColorTable(ParamWords::value(i)); }},
    {"cof", 3, WordCase::ANY, [](MdrPlot& p, char const* i) { p.setColorFill(ParamWords::value(i)); }},
    {"co", 2, WordCase::EXACT, [](MdrPlot& p, char const* i) { p.setColor(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](MdrPlot& p, char const* i) { p.setVariable(ParamWords::value(i)); }},
    {"plot", 0, WordCase::EXACT,
     [](MdrPlot& p, char const*) {
         // "plot" and "data" both set the two switches, so whichever is handled last wins. With
         // neither word, init leaves both on.
         p.plotImage = true;
         p.plotData = false;
     }},
    {"data", 0, WordCase::EXACT,
     [](MdrPlot& p, char const*) {
         p.plotImage = false;
         p.plotData = true;
     }},
    {"sc", 2, WordCase::EXACT,
     [](MdrPlot& p, char const* i) {
         char scale[40];
         std::snprintf(scale, sizeof scale, "sc=%s", ParamWords::value(i));
         p.datum.setParam(scale);
     }},
    {"ramp", 4, WordCase::ANY,
     [](MdrPlot& p, char const* i) {
         // Both numbers are cleared first, so "ramp=30" does not keep the radius of an earlier
         // word but gets 200 km. A radius below 1 is replaced too, which keeps the division in
         // toImage away from zero. Without a readable first number the value stays missing and the
         // ramp is off.
         p.rampValue = M;
         p.rampRadius = M;
         std::sscanf(ParamWords::value(i), "%d:%d", &p.rampValue, &p.rampRadius);
         if (p.rampRadius == M || p.rampRadius < 1)
             p.rampRadius = DEFAULT_RAMP_RADIUS;
     }},
    {"site", 0, WordCase::EXACT, [](MdrPlot& p, char const*) { p.siteMark = true; }},
    {"distm", 5, WordCase::ANY, [](MdrPlot& p, char const* i) { setRings(p.rings, i, NM_KM); }},
    {"dist", 4, WordCase::ANY, [](MdrPlot& p, char const* i) { setRings(p.rings, i, 1.0f); }},
    {"echo", 0, WordCase::EXACT, [](MdrPlot& p, char const*) { p.echoValues = true; }},
    {"sync", 0, WordCase::EXACT, [](MdrPlot& p, char const*) { p.selection.setSync(1); }},
    {"map", 0, WordCase::EXACT, [](MdrPlot& p, char const*) { p.setMap(true); }},
};

int MdrPlot::readParam(ParamWords& words) {
    if (!StrLib::valid(words.getText()))
        return 1;
    words.read(WORDS, *this);
    contour.readParam(words);
    image.readParam(words);
    return 1;
}

int MdrPlot::getDomain(Domain& d) {
    if (mode != 0) {
        DomainTool::decode(d, "us");
        return 1;
    }
    // This centre is used when no id is set or the site is not in the list. The list is loaded
    // here separately, because the member table is filled in draw, from the view of the plot.
    EarthPoint site(40.0f, -90.0f);
    CityHash all("rad.cty");
    CityData c;
    if (id[0] && all.get(id, c))
        site = EarthPoint(c.lat, c.lon);
    return RadSitePlot::siteView(d, site.lat, site.lon, SITE_SPACING);
}

int MdrPlot::draw(Plot& p) {
    // Every frame of a loop gets its own title and date.
    labelsDone = 0;
    char const* name = RadSitePlot::frameFile(selection);
    MdrFile file;
    if (mode != 0) {
        // Type 2 makes the file object front the summary file, which drawSummary then reads
        // through summary().
        if (!file.open(name, 0, 2)) {
            Vyk::outWarning("MdrPlot: Unable to open MDR file: %s\n", name);
            return 0;
        }
    } else if (!file.open(selection.file())) {
        Vyk::outWarning("MdrPlot: Unable to open MDR site file: %s\n", name);
        return 0;
    }
    // The station table is loaded once and kept for the later frames. init clears the flag, so the
    // next draw loads the table again for the view of that time.
    if (!stationsBuilt) {
        Domain view = p.getDomain();
        stations.setup("rad.cty", view, 3);
        stationsBuilt = true;
    }
    decodeVariables();
    if (mode == 0)
        return drawSite(p, file);
    return drawSummary(p, file);
}

int MdrPlot::drawSite(Plot& p, MdrFile& file) {
    Date when;
    selection.getDate(when);
    // The file gets the date of the selection before the first read.
    file.setDate(when);
    MdrRawData raw;
    while (file.read(raw)) {
        MdrData r;
        file.decode(raw, r);
        // The report has to be decoded before this test, as its id is known only then. Without a
        // wanted id the first report is taken.
        if (id[0] && !StrLib::equal(r.id, id))
            continue;
        CityData c;
        // A site that is not in the table keeps whatever position the decoding left. If it has
        // none, toImage and drawData return 0 and paint nothing.
        if (stations.get(r.id, c))
            r.setLoc(c.lat, c.lon);
        if (Vyk::checkMessage(7)) {
            r.print();
            r.printEchoes();
        }
        Image img;
        if (toImage(r, img))
            draw(p, img);
        if (plotData)
            drawData(p, r);
        return 1;
    }
    // A file without the wanted site is reported but does not count as a failure, so the result is
    // still 1.
    Vyk::outWarning("MdrPlot: no report of site %s in %s\n", id[0] ? id : "",
                    RadSitePlot::frameFile(selection));
    return 1;
}

int MdrPlot::drawSummary(Plot& p, MdrFile& file) {
    // The grid view ends here: the station lines are not read, so no variables, rings or site
    // marks appear in this mode.
    if (mode == 2) {
        Grid grid;
        if (file.summary().read(grid))
            draw(p, grid);
        return 1;
    }
    Image img;
    file.read(img);
    Date when;
    file.summary().getDate(when);
    RadSitePlot::stampDate(img, when, timezone);
    draw(p, img);
    // The numbers of the mosaic are drawn once here, since drawData writes box numbers for site
    // reports only.
    if (echoValues)
        drawLevels(p, img, false);
    MdrData r;
    while (file.summary().read(r)) {
        CityData c;
        if (stations.get(r.id, c))
            r.setLoc(c.lat, c.lon);
        if (Vyk::checkMessage(7))
            r.print();
        if (plotData)
            drawData(p, r);
    }
    return 1;
}

int MdrPlot::draw(Plot& p, Grid& grid) {
    // No highs and lows on these bands either: the summary grid holds classes, not a field.
    contour.getContPlot().setLabelParam(0, 0);
    return RadSitePlot::drawBands(p, contour, colorFill, plotImage, grid);
}

int MdrPlot::draw(Plot& p, Image& img) { return RadSitePlot::drawImage(p, image, colorFill, plotImage, img); }

int MdrPlot::toImage(MdrData& r, Image& img) {
    // The image is cleared before the position is checked, so after a result of 0 it holds no
    // older picture.
    img.init();
    if (!domain.setSite(r.loc.lat, r.loc.lon))
        return 0;
    RadSitePlot::placeImage(domain, MdrData::GRID, img);
    RadSitePlot::labelImage(img, r.id, "MDR", r.date, timezone);
    MdrImage::setValueTable(img);
    for (int c = 0; c < MdrData::GRID; ++c) {
        for (int row = 0; row < MdrData::GRID; ++row) {
            // The report is indexed by row and then column, but the image by column and then row.
            int level = r.echo(row, c);
            if (level >= FIRST_NO_LEVEL)
                level = 0;
            if (rampValue != M) {
                float d =
                    BOX_KM * std::sqrt(static_cast<float>((c - 12) * (c - 12) + (row - 12) * (row - 12)));
                // The threshold falls in a straight line from the full value at box (12, 12) to 0
                // at the radius. With "ramp=30:200" a box 10 columns away counts as 110 km, which
                // gives 30 - 30 * 110 / 200 = 13.5 dBZ. A box whose level is not above the level
                // of that threshold is cleared.
                float t = rampValue - rampValue * d / rampRadius;
                if (level <= RadLevel::ofDbz(t))
                    level = 0;
            }
            img.setPixel(c, row, level);
        }
    }
    return 1;
}

// Box levels as numbers: of the report's boxes about its site (local), or of the national mosaic.
// Boxes without echo stay empty, or the numbers would hide the map.
int MdrPlot::drawLevels(Plot& p, Image& img, bool local) {
    float vert = p.getVert();
    p.setMarkType(2);
    p.setMarkSize(0.02f * vert);
    p.setTextAlign(2, 3);
    p.setTextHeight(0.01f * vert);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            int level = img.getVal(x, y);
            if (level <= 0)
                continue;
            EarthPoint e;
            // Local boxes are placed through the domain member, which must already be set to this
            // site, as toImage does just before. The mosaic is placed by its own transform.
            if (local)
                domain.tranSite(static_cast<float>(x), static_cast<float>(y), e);
            else
                img.tran(GridPoint(static_cast<float>(x), static_cast<float>(y)), e);
            p.drawFormText(e, "%d", level);
        }
    return 1;
}

int MdrPlot::drawData(Plot& p, MdrData& r) {
    // The summary can list sites without a known position. They stop here, before the label
    // counter moves.
    if (r.loc.lat == FMISS || r.loc.lon == FMISS)
        return 0;
    domain.setSite(r.loc.lat, r.loc.lon);
    p.setLine();
    p.setMark();
    p.setText();
    p.setTextAlign(2, 3);
    char const* attr = color.length() > 0 ? color.get() : "white";
    p.setLine(attr);
    p.setMark(attr);
    p.setText(attr);
    datum.setAttr(attr);
    p.setTextHeight(0.01f * p.getVert());
    EarthPoint site = r.loc;
    RadSitePlot::markSite(p, site, siteMark);
    for (float km : rings)
        if (km > 0)
            p.drawCircle(site, km);
    // The boxes are built again with toImage, so the numbers show the same levels as the image,
    // with the ramp applied. This call also sets the domain that the local drawing needs.
    if (echoValues && mode == 0) {
        Image boxes;
        if (toImage(r, boxes))
            drawLevels(p, boxes, true);
    }
    if (Vyk::isDebug(2))
        r.print();
    drawVariables(p, r);
    // The date label is therefore that of the first report of the frame with a position, even if
    // others follow.
    if (labelsDone == 0)
        addLabels(p, r);
    ++labelsDone;
    return 1;
}

int MdrPlot::drawVariables(Plot& p, MdrData& r) {
    EarthPoint site = r.loc;
    // The names of the list are handled in their order, so later variables are drawn over earlier
    // ones. The small functions below hold what "comp" shares with the single variables. An
    // unknown name draws nothing.
    for (int i = 0; i < vars.count; ++i) {
        char const* name = vars.getName(i);
        if (!name)
            continue;
        char const* format = vars.getFormat(i) ? vars.getFormat(i) : "";
        auto regionText = [&](MdrRegion const& g, char const* text) {
            if (text && text[0]) {
                EarthPoint at = labelPoint(r, g);
                datum.draw(p, at, Datum::TEXT, text, format);
            }
        };
        auto precText = [](MdrRegion const& g, char* out, int size) {
            // The text is emptied first, so a region without precipitation gives an empty string,
            // which regionText skips. Of several precipitation entries the first one is written.
            out[0] = 0;
            if (g.numPrec > 0)
                std::snprintf(out, size, "%s%s", g.prec[0].type, intensitySign(g.prec[0].intensity));
        };
        auto move = [&](MdrRegion const& g, char kind, int type, char const* fmt) {
            MdrRegion::Move const& m = g.moves[0];
            // Only the first movement of a region is looked at, and it is drawn if its kind is the
            // one asked for. The count is tested before any field of it is read, and a missing
            // direction or speed draws nothing.
            if (g.numMoves < 1 || m.kind != kind || m.direction == M || m.speed == M)
                return;
            Datum d;
            d.set(labelPoint(r, g), type, static_cast<float>(m.direction), static_cast<float>(m.speed), fmt);
            datum.draw(p, d);
        };
        auto tops = [&]() {
            EarthPoint at;
            if (topsPoint(r, at))
                datum.draw(p, at, Datum::VALUE, static_cast<float>(r.regions[0].tops), "fm=%.0f");
        };
        char text[40];
        if (StrLib::equal(name, "city")) {
            datum.draw(p, site, Datum::TEXT, r.id, format);
        } else if (StrLib::equal(name, "stat")) {
            if (char const* s = statusText(r.status))
                datum.draw(p, site, Datum::TEXT, s, format);
        } else if (StrLib::equal(name, "etop") || StrLib::equal(name, "echotop")) {
            tops();
        } else if (StrLib::equal(name, "pr_typ")) {
            for (int k = 0; k < r.numRegions; ++k) {
                precText(r.regions[k], text, sizeof text);
                regionText(r.regions[k], text);
            }
        } else if (StrLib::equal(name, "pr_tnd")) {
            for (int k = 0; k < r.numRegions; ++k)
                regionText(r.regions[k], r.regions[k].trend);
        } else if (StrLib::equal(name, "pr_amv")) {
            for (int k = 0; k < r.numRegions; ++k)
                move(r.regions[k], 'A', Datum::VECT, format);
        } else if (StrLib::equal(name, "pr_cmv")) {
            for (int k = 0; k < r.numRegions; ++k)
                move(r.regions[k], 'C', Datum::WBARB, format);
        } else if (StrLib::equal(name, "area")) {
            for (int k = 0; k < r.numRegions; ++k) {
                MdrRegion const& g = r.regions[k];
                EarthPoint a, b;
                if (g.numLocs < 2 || !locPoint(r, g.locs[0], a))
                    continue;
                // Two full points give a line between them. If the second has a range but no
                // azimuth, the range is the radius of a circle about the first: 25 nautical miles
                // become 46.3 km.
                if (locPoint(r, g.locs[1], b))
                    p.drawLine(a, b);
                else if (g.locs[1].azimuth == M && g.locs[1].range != M)
                    p.drawCircle(a, g.locs[1].range * NM_KM);
            }
        } else if (StrLib::equal(name, "comp")) {
            if (char const* s = statusText(r.status))
                datum.draw(p, site, Datum::TEXT, s, format);
            tops();
            for (int k = 0; k < r.numRegions; ++k) {
                MdrRegion const& g = r.regions[k];
                precText(g, text, sizeof text);
                regionText(g, text);
                regionText(g, g.trend);
                move(g, 'A', Datum::VECT, format);
                // Within "comp" the user's format goes to the 'A' movement, while the 'C' movement
                // gets an empty one.
                move(g, 'C', Datum::WBARB, "");
            }
        }
    }
    return 1;
}

int MdrPlot::addLabels(Plot& p, MdrData& r) {
    for (int i = 0; i < vars.count; ++i) {
        // Variables of other layers add no label, so a list with just such entries leaves the
        // figure unlabelled.
        if (vars.getLayer(i) != 0)
            continue;
        VarSpec spec;
        vars.get(i, spec);
        String info, when;
        spec.toInfoLabel(info);
        p.addLabel("ul", info.get());
        // The date is that of the report, not of the file, written in the zone chosen by "tz=".
        spec.toDateLabel(r.date, timezone, "", when);
        p.addLabel("ur", when.get());
        p.done();
    }
    return 1;
}

int MdrPlot::print() {
    Vyk::printf("MdrPlot\n");
    return 1;
}

} // namespace VYK
