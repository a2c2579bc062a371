/*
 * Draws the map layers of a plot from a comma-separated list whose entries are list files or
 * single layers: outlines, images, metafiles, raw files, markers, grids, latitude/longitude lines
 * and backgrounds. draw(Plot&) walks the list, readList() feeds the entries of a list file one by
 * one, and both end in process(), which checks layer sign, section and scale before it hands the
 * entry to the method for its kind. The section state in region carries over from entry to entry,
 * so their order matters. drawOutline() leaves fill, outline and cased set for drawSegment(),
 * which is called while the outline file is read.
 */
#include "plot/MapPlot.h"

#include "core/Const.h"
#include "core/File.h"
#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "geo/MapFile.h"
#include "geo/MapFileHeader.h"
#include "geo/Points.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/MapSource.h"
#include "plot/MetaPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/RawPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace VYK {

namespace {

constexpr int NAME_SIZE = 120;
constexpr int ATTR_SIZE = 100;
constexpr int OUTLINE_COLOR_SIZE = 30;
constexpr int LIST_POINTS = 5000;

bool startsCase(char const* s, char const* p) { return strncasecmp(s, p, std::strlen(p)) == 0; }

bool containsCase(char const* s, char const* p) { return strcasestr(s, p) != nullptr; }

bool endsCase(char const* s, char const* p) {
    size_t n = std::strlen(s), m = std::strlen(p);
    // The length test comes first, since s + n - m would point ahead of s when s is the shorter
    // text.
    return n >= m && strcasecmp(s + n - m, p) == 0;
}

// Where outline, metafile and image names of a list are looked for: the "file_path" setting,
// else the database path, so the installed outlines are found without a setting.
std::string findFile(char const* setting, char const* name) {
    // A remote name is complete as it stands, so no directory is put in front of it.
    if (MapSource::isRemote(name))
        return name;
    char const* path = Vyk::resrc.get(setting);
    if (!path || !*path)
        path = Vyk::getDatabasePath();
    String out;
    FileTool::addPath(path, name, out);
    return out.get() ? out.get() : "";
}

// A setting's value, or def when it is unset or empty.
bool isMapProjection(int proj) { return (proj >= 1 && proj <= 10) || proj == 21; }

// The text form of one lat/lon label: equator and prime meridian, date line, hemispheres.
std::string latLabel(float lat) {
    char buf[16];
    if (lat == 0)
        return "EQ";
    // The sign turns into the letter and the number is printed without it, rounded to whole
    // degrees: 30 gives "30N", -30 gives "30S".
    std::snprintf(buf, sizeof buf, lat > 0 ? "%.0fN" : "%.0fS", static_cast<double>(lat > 0 ? lat : -lat));
    return buf;
}

std::string lonLabel(float lon) {
    char buf[16];
    if (lon == 0)
        return "PM";
    // Both ends of the longitude range are the same meridian and share one label.
    if (lon == 180 || lon == -180)
        return "DL";
    std::snprintf(buf, sizeof buf, lon > 0 ? "%.0fE" : "%.0fW", static_cast<double>(lon > 0 ? lon : -lon));
    return buf;
}

// Keypad zone of a corner, 1 2 3 above the domain, 7 8 9 below; 0 outside every zone.
bool allIn(int const* zones, int a, int b, int c) {
    // True when each of the four corners lies in one of the three zones given. With 1, 2, 3 that
    // means a box wholly above the domain, even if its corners are spread over those three.
    for (int i = 0; i < 4; ++i)
        if (zones[i] != a && zones[i] != b && zones[i] != c)
            return false;
    return true;
}

// "over" and "under" keep the map to one layer; "default" asked for keeps the plain entries
// drawn in it too.
void setLayer(MapPlot& m, char const* item) {
    // An earlier "default" (def 2) is kept, while the initial def 1 drops to 0, which makes
    // process() skip entries without a sign. The type is a bit mask: 2 lets '+' entries through
    // ("over"), 1 lets '-' entries through ("under").
    m.def = m.def == 2 ? 2 : 0;
    m.type = item[0] == 'o' ? 2 : 1;
}

} // namespace

MapPlot::MapPlot() { init(); }

MapPlot::MapPlot(char const* params) : MapPlot() { setParam(params); }

int MapPlot::init() {
    // The starting state draws entries without a sign (def 1), skips those with '+' or '-' (type
    // 0) and counts as being ahead of any section header (region 1).
    def = 1;
    type = 0;
    region = 1;
    fillCont = fill = outline = mapIn = index = 0;
    // A missing latitude spacing tells draw() that no latitude/longitude lines were asked for.
    latSpacing = lonSpacing = Const::MISS;
    color.set("");
    colorLine.set("");
    char const* s = Vyk::resrc.get("color_map");
    if (s && *s)
        setColor(s);
    s = Vyk::resrc.get("color_latlon");
    if (s && *s)
        setColorLatLon(s);
    // The parameter words are read after the colour settings, so a "co=" or "coll" among them wins
    // over "color_map" or "color_latlon".
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int MapPlot::setMapFiles(char const* list) { return mapFiles.set(list ? list : ""), 1; }
int MapPlot::setColor(char const* s) { return color.set(s ? s : ""), 1; }
int MapPlot::setColorLatLon(char const* s) { return colorLatLon.set(s ? s : ""), 1; }
int MapPlot::setColorLine(char const* s) { return colorLine.set(s ? s : ""), 1; }

int MapPlot::setParam(char const* text) {
    ParamWords words(text);
    return readParam(words);
}

int MapPlot::readParam(ParamWords& words) {
    using W = ParamWords;
    // Tried in this order, the first that matches taking the item.
    static ParamWord<MapPlot> const WORDS[] = {
        {"co=", 3, WordCase::EXACT, [](MapPlot& m, char const* item) { m.color.set(item + 3); }},
        {"coll", 4, WordCase::EXACT, [](MapPlot& m, char const* item) { m.colorLatLon.set(W::value(item)); }},
        {"coln", 4, WordCase::EXACT, [](MapPlot& m, char const* item) { m.colorLine.set(W::value(item)); }},
        {"mf", 2, WordCase::EXACT, [](MapPlot& m, char const* item) { m.mapFiles.set(W::value(item)); }},
        {"fill", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.fill = 1; }},
        {"fill_cont", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.fillCont = 1; }},
        {"fc", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.fillCont = 1; }},
        {"map_in", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.mapIn = 1; }},
        {"index", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.index = 1; }},
        {"lalo", 4, WordCase::EXACT,
         [](MapPlot& m, char const* item) {
             // The item's first five characters are "lalo" and a separator. "lalo" alone gives 5
             // by 5 degrees, "lalo=10" gives 10 by 10 and "lalo=10:20" gives 10 by 20. An
             // unreadable number leaves the 5 in place.
             m.latSpacing = 5.0f;
             float lon = 0;
             int n = std::strlen(item) > 5 ? std::sscanf(item + 5, "%f:%f", &m.latSpacing, &lon) : 0;
             m.lonSpacing = n >= 2 ? lon : m.latSpacing;
         }},
        {"default", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.def = 2; }},
        {"nodefault", 0, WordCase::EXACT, [](MapPlot& m, char const*) { m.def = m.type == 0 ? 1 : 0; }},
        {"over", 0, WordCase::EXACT, setLayer},
        {"under", 0, WordCase::EXACT, setLayer},
    };
    return words.read(WORDS, *this);
}

// d is filled with the globe although the result is 0, so a caller must not read 0 as "d is
// untouched".
int MapPlot::getDomain(Domain& d) {
    DomainTool::decode(d, "globe");
    return 0;
}

int MapPlot::getInitDate(Date& d) {
    d = Date();
    return 1;
}

int MapPlot::print() {
    Vyk::printf("MapPlot\n");
    Vyk::printf("Def: %d\n", def);
    Vyk::printf("Type: %d\n", type);
    Vyk::printf("Fill cont: %d\n", fillCont);
    Vyk::printf("Fill: %d\n", fill);
    Vyk::printf("Index: %d\n", index);
    Vyk::printf("LaLo: %.0f, %.0f\n", static_cast<double>(latSpacing), static_cast<double>(lonSpacing));
    return 1;
}

int MapPlot::draw(Plot& plot) {
    if (!plot.isDrawing(2))
        return 0;
    plot.getGraph().setDropShadow(0);
    // Every draw walks the list from its start: a map drawn on several frames must find its
    // sections again each time, not go on from where the last frame's walk ended.
    region = 1;
    // The object's own list comes first, then the "map_file" setting, then the file vyk.map.
    char const* list = mapFiles.get();
    if (!list || !*list)
        list = Vyk::resrc.get("map_file");
    if (!list || !*list)
        list = "vyk.map";
    Strings entries(list, ',', -1, "\"[");
    for (int i = 0; i < entries.getNum(); ++i) {
        std::string entry = entries.getString(i) ? entries.getString(i) : "";
        // The quotes go only when both ends have one; the size test keeps a lone quote character
        // from counting as both.
        if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"')
            entry = entry.substr(1, entry.size() - 2);
        char const* e = entry.c_str();
        // A list file without a sign is read whatever def is, because its entries carry signs of
        // their own: with "over" the plain name vyk.map is still opened, and process() then picks
        // the '+' entries in it. A sign on the list file itself decides for the whole file, so it
        // is tested before the file is opened.
        if (endsCase(e, "mpl") || endsCase(e, ".map")) {
            if (*e == '+' || *e == '-') {
                if (!(type & (*e == '+' ? 2 : 1)))
                    continue;
                ++e;
            }
            readList(plot, e);
        } else if (startsCase(e, "+fi:") || startsCase(e, "-fi:")) {
            if (type & (*e == '+' ? 2 : 1))
                readList(plot, e + 4);
        } else if (startsCase(e, "fi:")) {
            readList(plot, e + 3);
        } else {
            process(plot, e, type);
        }
    }
    // Lines asked for with the "lalo" word are drawn after the list and so lie over the maps; a
    // "lalo:" entry in the list is drawn at its own place instead.
    if (latSpacing != Const::MISS) {
        applyLatLonAttr(plot, colorLatLon.length() > 0 ? colorLatLon.get() : "magenta:st=4");
        drawLatLon(plot, latSpacing, lonSpacing);
    }
    return 1;
}

int MapPlot::readList(Plot& plot, char const* name) {
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), name, path);
    Vyk::outDebug(4, "MapPlot_draw: list file: %s\n", path.get());
    MapSource source(path.get());
    File f;
    if (!source.path() || !f.openPlain(source.path(), "r")) {
        Vyk::outWarning("MapPlot_draw: Unable to open map list file: %s\n", path.get());
        return 0;
    }
    // An entry in a list file is one token of at most 79 characters, with the 80th byte for the
    // terminator. White space ends a token, so an entry cannot contain a blank; the newline in the
    // format also swallows blank lines.
    char token[80];
    while (f.scanf("%79s\n", token) == 1)
        process(plot, token, type);
    f.close();
    return 1;
}

// Moves region on at a '[' header. process() draws entries at 1 (no header met yet) and 2 (inside
// a section that applies) and skips them at 0 and -1.
int MapPlot::section(Plot& plot, char const* header) {
    // The header that closes a section in force is not tested itself, so the entries after it are
    // skipped whatever its bounds.
    if (region == 2) {
        region = -1;
        return 1;
    }
    // The fifth number is optional, with 1000 as the default limit on getVert(). A header with
    // fewer than four numbers, such as "[]", sets no bounds and applies to any domain.
    float v[5] = {0, 0, 0, 0, 1000};
    int n = std::sscanf(header + 1, "%f,%f,%f,%f,%f", &v[0], &v[1], &v[2], &v[3], &v[4]);
    if (n < 4) {
        region = 2;
        return 1;
    }
    DomainVal d = plot.getDomain().get();
    // Each pair of bounds may be given in either order. "[60,30,-20,40,50]" covers latitudes 30 to
    // 60 and longitudes -20 to 40, so a domain with clat 45, clon 10 and getVert() 40 fits, while
    // the same one with getVert() 60 does not and takes region from 1 to 0.
    float lat1 = std::min(v[0], v[1]), lat2 = std::max(v[0], v[1]);
    float lon1 = std::min(v[2], v[3]), lon2 = std::max(v[2], v[3]);
    float scale = plot.getDomain().getVert();
    bool fits = lat1 <= d.clat && d.clat <= lat2 && lon1 <= d.clon && d.clon <= lon2 && scale <= v[4];
    if (fits)
        region = 2;
    else if (region == 1)
        region = 0;
    return 1;
}

int MapPlot::process(Plot& plot, char const* entry, int layers) {
    if (!entry || !*entry)
        return 0;
    Vyk::outDebug(4, "MapPlot_process: %s %d %d\n", entry, layers, def);
    // A signed entry needs its bit in layers (2 for '+', 1 for '-') and does not depend on def; an
    // unsigned one depends on def alone.
    if (*entry == '-' || *entry == '+') {
        if (!(layers & (*entry == '+' ? 2 : 1)))
            return 0;
        ++entry;
    } else if (!def) {
        return 0;
    }
    if (*entry == '[')
        return section(plot, entry);
    // This test has to follow the header branch: a header must still be seen while its
    // predecessor's entries are being skipped, or no later section could start.
    if (region < 1)
        return 0;

    // Scale conditions, each a prefix up to its first ':', in a fixed order.
    enum Test { MORE, MORE_LESS, LESS, LESS_MORE, MORE_ONE };
    // Each row is tried once against what the earlier rows left of the entry, so the repeated "s+"
    // and ">" let a lower limit follow an upper one. For "s-80:>20:coast" at scale 50, the "s-"
    // row passes (50 <= 80) and leaves ">20:coast", the last row passes (50 > 20) and leaves
    // "coast".
    static const struct {
        char const* prefix;
        Test test;
    } conditions[] = {{"s+", MORE},     {">", MORE_LESS}, {"s-", LESS},
                      {"<", LESS_MORE}, {"s+", MORE},     {">", MORE_ONE}};
    float scale = plot.getDomain().getVert();
    std::string rest = entry;
    for (auto const& c : conditions) {
        size_t len = std::strlen(c.prefix);
        if (rest.compare(0, len, c.prefix) != 0)
            continue;
        float a = 0, b = 0;
        char const* num = rest.c_str() + len;
        // The two-sided forms differ at the lower limit: ">20<80" means above 20 up to 80, so a
        // scale of 20 fails, while "<80>20" includes both ends. The second number may be missing,
        // which leaves that side open.
        int n = c.test == MORE_LESS   ? std::sscanf(num, "%f<%f", &a, &b)
                : c.test == LESS_MORE ? std::sscanf(num, "%f>%f", &a, &b)
                                      : std::sscanf(num, "%f", &a);
        size_t colon = rest.find(':');
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
        // A condition without a readable number fails, and the entry is skipped rather than drawn
        // at each scale.
        bool ok = n >= 1;
        if (ok && (c.test == MORE || c.test == MORE_LESS || c.test == MORE_ONE))
            ok = scale > a && (c.test != MORE_LESS || n < 2 || scale <= b);
        else if (ok)
            ok = scale <= a && (c.test != LESS_MORE || n < 2 || scale >= b);
        if (!ok)
            return 0;
    }
    char const* e = rest.c_str();
    if (!*e)
        return 0;
    // The first match wins, so the order counts: a name with ".gif" or ".png" anywhere in it is
    // taken as an image before the prefixes further down are looked at.
    if (startsCase(e, "if:"))
        return drawImage(plot, e + 3, true);
    if (startsCase(e, "im:"))
        return drawImage(plot, e + 3, false);
    if (containsCase(e, ".gif") || containsCase(e, ".png"))
        return drawImage(plot, e, false);
    if (startsCase(e, "mf:"))
        return drawMetafile(plot, e + 3);
    if (containsCase(e, ".meta"))
        return drawMetafile(plot, e);
    if (startsCase(e, "rf:"))
        return drawRawFile(plot, e + 3);
    if (containsCase(e, ".raw"))
        return drawRawFile(plot, e);
    if (startsCase(e, "mk:"))
        return drawMarker(plot, e + 3);
    if (startsCase(e, "grid"))
        return drawGrid(plot, e);
    if (startsCase(e, "lalo:"))
        return drawLatLonEntry(plot, e + 5);
    if (startsCase(e, "bg:") || startsCase(e, "bg["))
        return drawBackground(plot, e);
    // Whatever matches none of the tests above is the name of an outline file, with or without
    // attributes.
    return drawOutline(plot, e);
}

int MapPlot::drawImage(Plot& plot, char const* spec, bool fixed) {
    std::string s = spec;
    size_t colon = s.find(':');
    std::string name = s.substr(0, std::min(colon, static_cast<size_t>(NAME_SIZE)));
    std::string tail = colon == std::string::npos ? "" : s.substr(colon);
    char colour[41] = "";
    float x = Const::MISS, y = Const::MISS;
    // The tail is ":colour:x:y" or, without a colour, "::x:y". The first pattern cannot match an
    // empty colour, so "::10:20" falls through to the second one and gives x 10, y 20. Numbers not
    // given stay missing.
    if (std::sscanf(tail.c_str(), ":%40[^:]:%f:%f", colour, &x, &y) < 1)
        std::sscanf(tail.c_str(), "::%f:%f", &x, &y);
    std::string path = findFile("image_path", name.c_str());
    plot.message("Map-image: %s", path.c_str());
    MapSource source(path.c_str());
    Image img;
    ImageFile file;
    if (!source.path() || !file.read(source.path(), img)) {
        Vyk::outWarning("Map image not found: %s\n", path.c_str());
        return 0;
    }
    Graph& g = plot.getGraph();
    // The colour named in the entry is the one left transparent; -1 stands for none and picks the
    // drawing calls without it.
    int transparent = colour[0] ? plot.getColorValue(colour) : -1;
    // A missing position becomes the window's upper left corner. The window is read inside the
    // call, so that a fixed image sees it after activateTran(0).
    auto putAt = [&]() {
        Rect w = g.getWindow();
        float px = x == Const::MISS ? w.x1 : x, py = y == Const::MISS ? w.y2 : y;
        return transparent < 0 ? g.drawImage(img, px, py) : g.drawImage(img, transparent, px, py);
    };
    if (fixed) {
        // The former transformation is put back at once, as the entries that follow draw through
        // it.
        int t = g.getTran();
        g.activateTran(0);
        putAt();
        g.activateTran(t);
        return 1;
    }
    Vyk::outMessage(8, "Map-image: %s\n", path.c_str());
    // An image that knows no projection can only be put at a position. One with a projection is
    // handed to the plot to be placed, and x and y have no effect on it.
    if (img.getDomainProj() == Const::MISS)
        return putAt(), 1;
    return transparent < 0 ? plot.drawImage(img) : plot.drawImage(img, transparent);
}

int MapPlot::drawMetafile(Plot& plot, char const* name) {
    std::string path = findFile("file_path", name);
    plot.message("Map-metafile: %s", path.c_str());
    MetaPlot meta;
    return meta.draw(plot, path.c_str());
}

// "name", "name-column", either with "[attributes]": the column follows the last '-' ahead of
// the attributes, which may hold a '-' of their own ("fm=%-5.1f").
int MapPlot::drawRawFile(Plot& plot, char const* spec) {
    std::string s = spec;
    size_t bracket = s.find('[', 1);
    size_t dash = s.rfind('-', bracket);
    // A leading '-' or none at all means there is no column, and the name then ends at the
    // attributes. "obs-3[fm=%-5.1f]" has its bracket at 5 and the last '-' ahead of it at 3: name
    // "obs", tail "3[fm=%-5.1f]". "obs[fm=%-5.1f]" gives name "obs" and a tail that starts at the
    // bracket.
    if (dash == 0 || dash == std::string::npos)
        dash = bracket;
    std::string name = s.substr(0, dash), tail = dash == std::string::npos ? "" : s.substr(dash);
    if (!tail.empty() && tail[0] == '-')
        tail.erase(0, 1);
    // A list names files: the standard input would stall the plot waiting for data.
    if (name.empty() || FileTool::isStdio(name.c_str()))
        return 0;
    std::string path = findFile("file_path", name.c_str());
    plot.message("Map-rawfile: %s", path.c_str());
    MapSource source(path.c_str());
    if (!source.path())
        return 0;
    // Always a '-' after the path, so that one in a directory name is never taken for the
    // column's.
    std::string layer = std::string(source.path()) + "-" + tail;
    RawPlot raw;
    return raw.draw(plot, layer.c_str());
}

int MapPlot::drawMarker(Plot& plot, char const* spec) {
    float lat = 0, lon = 0;
    char attrs[41] = "";
    if (std::sscanf(spec, "%f:%f:%40s", &lat, &lon, attrs) < 2)
        return 0;
    // The defaults are set ahead of the entry's attributes so that those can replace them. The
    // size follows the domain: 0.018 times a getVert() of 50 is 0.9.
    plot.setMarkColor("white");
    plot.setMarkType(2);
    PlotAttr a;
    a.set(attrs);
    float size = 0.018f * plot.getVert();
    plot.setMarkSize(size);
    plot.setMark(a, size);
    EarthPoint e(lat, lon);
    return plot.drawMark(e), 1;
}

int MapPlot::drawGrid(Plot& plot, char const* entry) {
    plot.setLineColor("white");
    // A copy is changed here: the entry "grid" shows the plot's own grid, while
    // "grid:domain:attributes" shows that of another domain, with the plot's domain left as it is.
    Domain d = plot.getDomain();
    char text[100] = "";
    if (std::strlen(entry) >= 6) {
        char attrs[100] = "";
        if (std::sscanf(entry + 5, "%99[^:]:%99s", text, attrs) >= 1)
            DomainTool::decode(d, text);
        if (attrs[0]) {
            PlotAttr a;
            a.set(attrs);
            plot.setLine(a);
        }
    }
    plot.message("Map-grid: %s", text);
    // The end points are turned from d's grid coordinates into earth positions, and the plot
    // places these in its own projection. That is how the grid of one domain can be drawn on the
    // view of another.
    auto line = [&](float x1, float y1, float x2, float y2) {
        EarthPoint a, b;
        d.tran(GridPoint(x1, y1), a);
        d.tran(GridPoint(x2, y2), b);
        plot.drawLine(a, b);
    };
    // Grid counts come from a domain text: a bound keeps a garbled one from drawing forever.
    int nx = std::min(d.nx, 10000), ny = std::min(d.ny, 10000);
    for (int i = 0; i < nx; ++i)
        line(static_cast<float>(i), 0, static_cast<float>(i), static_cast<float>(ny - 1));
    for (int j = 0; j < ny; ++j)
        line(0, static_cast<float>(j), static_cast<float>(nx - 1), static_cast<float>(j));
    return 1;
}

// Line and label text take their look from the same attributes. drawLatLon() itself sets just the
// text alignment, so this must run before it.
int MapPlot::applyLatLonAttr(Plot& plot, char const* attr) {
    PlotAttr a;
    a.set(attr);
    plot.setLine(a);
    float height = 0.015f * plot.getVert();
    plot.setTextHeight(height);
    plot.setText(a, height);
    return 1;
}

int MapPlot::drawLatLonEntry(Plot& plot, char const* spec) {
    float dlat = 5.0f, dlon = 0;
    int n1 = 0, n2 = 0;
    // The %n counts tell where the numbers end. "10:20[red]" reads two and leaves "[red]";
    // "10:red" reads one, since "red" is no number, and leaves ":red" from the first count, with
    // 10 used for both spacings. Text without a leading number gets 5 by 5 degrees.
    int k = std::sscanf(spec, "%f%n:%f%n", &dlat, &n1, &dlon, &n2);
    char const* rest = spec;
    if (k < 1) {
        dlat = 5.0f;
        dlon = dlat;
    } else if (k == 1) {
        dlon = dlat;
        rest = spec + n1;
    } else {
        rest = spec + n2;
    }
    plot.message("Map-lalo: %.1f,%.1f", static_cast<double>(dlat), static_cast<double>(dlon));
    std::string attr;
    if (*rest == '[') {
        attr = rest + 1;
        // Without a closing bracket the rest of the entry is taken, as find() then returns npos.
        attr = attr.substr(0, attr.find(']'));
    } else if (*rest == ':') {
        attr = rest + 1;
    } else {
        attr = colorLatLon.length() > 0 ? colorLatLon.get() : "magenta:st=4";
    }
    applyLatLonAttr(plot, attr.c_str());
    return drawLatLon(plot, dlat, dlon);
}

int MapPlot::drawBackground(Plot& plot, char const* entry) {
    std::string attr = std::strlen(entry) > 3 ? entry + 3 : "";
    if (attr.empty())
        return 0;
    if (entry[2] == '[') {
        // The bracket form is cut to 40 characters first, and then a closing bracket is taken off
        // if it is still there; "bg[blue]" leaves "blue".
        attr = attr.substr(0, 40);
        if (!attr.empty() && attr.back() == ']')
            attr.pop_back();
    }
    PlotAttr a;
    a.parse(attr.c_str());
    plot.setFill(a);
    // The fill covers the whole window and what earlier entries drew in it, so a background
    // belongs at the head of a list.
    Rect w = plot.getGraph().getWindow();
    return plot.drawFill(w), 1;
}

int MapPlot::drawOutline(Plot& plot, char const* entry) {
    outline = 0;
    // A "fill" among this entry's attributes holds for this entry alone; the value set by the
    // parameter words is restored at the end.
    int savedFill = fill;
    std::string s = entry, name, attrs;
    size_t bracket = s.find('[');
    if (bracket != std::string::npos) {
        name = s.substr(0, std::min(bracket, static_cast<size_t>(NAME_SIZE)));
        // The last character is dropped as the closing bracket: "coast[red]" has 10 characters
        // with the bracket at 5, which leaves 10 - 5 - 2 = 3 characters, "red".
        attrs = s.size() > bracket + 1 ? s.substr(bracket + 1, s.size() - bracket - 2) : "";
    } else {
        // A URL's own colons (scheme, port) belong to the name: attributes start after its host.
        size_t from = 0;
        if (MapSource::isRemote(entry)) {
            size_t host = s.find("//");
            from = host == std::string::npos ? s.find(':') + 1 : s.find('/', host + 2);
        }
        size_t colon = from == std::string::npos ? std::string::npos : s.find(':', from);
        name = s.substr(0, colon);
        if (colon != std::string::npos)
            attrs = s.substr(colon + 1, ATTR_SIZE);
    }
    PlotAttr attr;
    std::string edge;
    if (!attrs.empty()) {
        attr.parse(attrs.c_str());
        // A colon anywhere in the attributes makes it the separator, otherwise the comma is. This
        // pass picks out "fill" and "coln=", which set members here, next to what parse() reads.
        Strings items(attrs.c_str(), attrs.find(':') != std::string::npos ? ':' : ',');
        for (int i = 0; i < items.getNum(); ++i) {
            char const* it = items.getString(i);
            if (!it)
                continue;
            if (std::strcmp(it, "fill") == 0)
                fill = 1;
            else if (std::strncmp(it, "coln", 4) == 0 && std::strchr(it, '='))
                edge = std::string(std::strchr(it, '=') + 1).substr(0, OUTLINE_COLOR_SIZE);
        }
    } else if (color.length() > 0) {
        attr.parse(color.get());
    } else {
        attr.parse(fillCont ? Vyk::resrc.getNonEmpty("color_fmap", "black")
                            : Vyk::resrc.getNonEmpty("color_map", "red"));
    }
    plot.setLine();
    plot.setFill();
    plot.setLine(attr);
    plot.setFill(attr);
    plot.setText(attr);
    // A fill attribute turns on area filling just as the word "fill" does.
    if (attr.fill != Const::MISS)
        fill = 1;
    // The entry's own edge colour is applied after the general one and so wins. Either sets
    // outline, which makes drawSegment() draw the border over a filled area and rules out the
    // cased line below.
    for (std::string const& c : {std::string(colorLine.get() ? colorLine.get() : ""), edge}) {
        if (c.empty())
            continue;
        PlotAttr line;
        line.set(c.c_str());
        plot.setLine(line);
        outline = 1;
    }
    int r = 0;
    if (attr.validColor()) {
        plot.message("Map: %s", entry);
        // A cased line is meant for bare lines over a filled field, so a filled area or an edge
        // colour switches it off. It holds during this one call, as drawSegment() reads it.
        cased = fillCont && !fill && !outline;
        casedLine = attr;
        r = draw(plot, findFile("file_path", name.c_str()).c_str());
        cased = false;
    }
    fill = savedFill;
    return r;
}

int MapPlot::draw(Plot& plot, char const* file) {
    Domain d = plot.getDomain();
    if (!isMapProjection(d.proj) || !plot.isDrawing(2))
        return 0;
    MapSource source(file);
    MapFile map;
    if (!source.path() || !map.open(source.path()))
        return 0;
    if (index)
        Vyk::printf("Mapfile: %s\n", file);
    static char const* const indexColors[] = {"lmagenta", "lblue", "lgreen", "yellow", "orange", "lred"};
    Points pts;
    pts.init(LIST_POINTS);
    MapFileHeader h;
    int read = 0, drawn = 0;
    float textHeight = 0.015f * d.getVert();
    while (map.readHeader(h)) {
        ++read;
        // A box that spans the whole circle of longitude places its corners all on one
        // meridian, which says nothing about where the outline is.
        bool boxed = !(h.maxlat == 0 && h.minlat == 0) && !(h.minlon <= -179.5f && h.maxlon >= 179.5f);
        // With map_in the test is left out and each outline is read. Otherwise an outline is
        // dropped when its four corners lie on the same side of the view. Corners in zones 1 and
        // 9, say, keep it, because a box between them may cross the view.
        if (boxed && !mapIn) {
            EarthPoint corners[4] = {EarthPoint(h.maxlat, h.minlon), EarthPoint(h.maxlat, h.maxlon),
                                     EarthPoint(h.minlat, h.maxlon), EarthPoint(h.minlat, h.minlon)};
            int zones[4];
            for (int i = 0; i < 4; ++i)
                zones[i] = d.where(corners[i]);
            if (allIn(zones, 1, 2, 3) || allIn(zones, 7, 8, 9) || allIn(zones, 1, 4, 7) ||
                allIn(zones, 3, 6, 9)) {
                // The outline's points come next in the file and must be passed over, or the next
                // readHeader() would start in the middle of them.
                map.skipData();
                continue;
            }
        }
        ++drawn;
        // The double remainder keeps the index within 0 to 5 for a negative attribute too: -1
        // gives -1, then 5, then 5, the colour "lred".
        char const* indexColor = indexColors[((h.attr % 6) + 6) % 6];
        if (index) {
            plot.setTextColor(indexColor);
            plot.setLineColor(indexColor);
            plot.setTextHeight(textHeight);
        }
        EarthPoint first, e;
        pts.init();
        int count = 0;
        Point p;
        // The count is tested before the read, so that no point beyond this outline's own is
        // consumed.
        while (count < h.num && map.readData(e)) {
            if (count++ == 0)
                first = e;
            // A point that cannot be placed ends the line there, and the points after it start a
            // new one. If the sixth of ten points fails, pieces of five and four points are drawn
            // with a gap between them. A piece of one point draws nothing.
            if (!d.tran(e, p) || p.x == Const::MISS) {
                if (pts.num > 1)
                    drawSegment(plot, pts);
                pts.init();
                continue;
            }
            pts.add(p);
        }
        if (pts.num > 1) {
            // An outline of a single point is a label: its name is written there, or "+" when it
            // has none. The test on h.num keeps a last point left alone after a gap from being
            // taken for one.
            drawSegment(plot, pts);
        } else if (pts.num == 1 && h.num == 1) {
            plot.setTextHeight(textHeight);
            plot.setTextAlign(2, 3);
            plot.drawText(p, h.name[0] ? h.name : "+");
        }
        pts.init();
        // count > 0 makes sure that first was read at all; the number is written where the outline
        // starts, if that is in the domain.
        if (index && count > 0 && d.within(first)) {
            Vyk::printf("%d %s %d %.4f %.4f\n", h.attr, indexColor, h.num, static_cast<double>(first.lat),
                        static_cast<double>(first.lon));
            char num[16];
            std::snprintf(num, sizeof num, "%d", h.attr);
            plot.drawText(first, num);
        }
    }
    Vyk::outDebug(6, "MAP: %s %d %d\n", file, drawn, read);
    return 1;
}

int MapPlot::drawSegment(Plot& plot, Points& pts) {
    // Filling takes precedence over the other two styles, and the border comes after the area,
    // which would otherwise cover half of it.
    if (fill) {
        plot.drawFill(pts);
        if (outline)
            plot.drawLine(pts);
    } else if (cased) {
        PlotAttr casing = casedLine;
        bool dark = StrLib::iequal(casedLine.color_name, "black") || casedLine.color_name[0] == '\0';
        casing.setColor(dark ? "white" : "black");
        casing.color = Const::MISS;
        // A missing width or one below 1 counts as 1. The casing is 2 wider and is drawn first, so
        // with a width of 3 the 5 wide casing shows by 1 on each side of the core. It is white
        // under a black or unnamed colour and black under others.
        float w = casedLine.width == Const::MISS || casedLine.width < 1 ? 1 : casedLine.width;
        casing.width = w + 2;
        plot.setLine(casing);
        plot.drawLine(pts);
        PlotAttr core = casedLine;
        core.width = w;
        plot.setLine(core);
        plot.drawLine(pts);
    } else {
        plot.drawLine(pts);
    }
    pts.init();
    return 1;
}

int MapPlot::drawLatLon(Plot& plot, float dlat, float dlon) {
    if (!plot.isDrawing(2) || dlat == Const::MISS || dlon == Const::MISS)
        return 0;
    // A spacing that does not advance would never reach the pole or the date line.
    if (!(dlat > 0) || !(dlon > 0))
        return 0;
    Graph& g = plot.getGraph();
    Rect win = g.getWindow();
    Domain d = plot.getDomain();
    int proj = d.proj;
    // Outlines are also drawn for projection 21, but these lines are not; the call still returns
    // 1.
    if (proj < 1 || proj > 10)
        return 1;
    float offset = 0.01f * (win.x2 - win.x1);
    float vert = d.getVert();
    bool edgeZero = proj == 7 || proj == 10;

    plot.setTextAlign(1, 3);
    float edgeX = edgeZero ? 0 : win.x1 + offset;
    // The poles themselves are left out: a spacing of 30 gives -60, -30, 0, 30 and 60.
    for (float lat = dlat - 90; lat < 90; lat += dlat) {
        std::string label = latLabel(lat);
        Point at;
        EarthPoint e;
        // On these large views the labels stand in a column down the middle of the window: the
        // transform supplies the height, and x is then replaced.
        if ((proj == 2 && vert > 90) || (proj == 3 && vert > 140)) {
            e.set(lat, 0);
            if (d.tran(e, at)) {
                at.x = 0.5f * (win.x1 + win.x2);
                plot.drawText(at, label.c_str());
            }
        } else if (proj == 1 && vert > 90) {
            e.set(lat, d.p2);
            if (d.tran(e, at))
                plot.drawText(at, label.c_str());
        }
        Points piece;
        Point prev;
        bool havePrev = false;
        // The parallel is followed in steps of one degree, because it may be curved in the view.
        for (int lon = -180; lon <= 180; ++lon) {
            e.set(lat, static_cast<float>(lon));
            Point p;
            if (!d.tran(e, p) || p.x == Const::MISS) {
                if (piece.num > 1)
                    plot.drawLine(piece);
                piece.init();
                havePrev = false;
                continue;
            }
            // On a world map the line leaves one edge and comes back at the other: the piece
            // ends there rather than be joined across the whole map.
            if (havePrev && std::fabs(p.x - prev.x) > 0.5f * (win.x2 - win.x1)) {
                if (piece.num > 1)
                    plot.drawLine(piece);
                piece.init();
                havePrev = false;
            }
            // Finds where this step crosses the label edge. From x -2 to 3 with the edge at 0, t
            // is 2 / 5 = 0.4, and the label goes 0.4 of the way in y. Leaving out t = 1 keeps a
            // crossing exactly on a point from being labelled by both steps that meet there. Equal
            // x values would divide by zero.
            if (havePrev && p.x != prev.x) {
                float t = (edgeX - prev.x) / (p.x - prev.x);
                float y = prev.y + t * (p.y - prev.y);
                if (t >= 0 && t < 1 && y > win.y1 && y < win.y2)
                    plot.drawText(edgeX, y, label.c_str());
            }
            piece.add(p);
            prev = p;
            havePrev = true;
        }
        if (piece.num > 1)
            plot.drawLine(piece);
    }

    plot.setTextAlign(2, 5);
    float edgeY = edgeZero ? 0 : win.y1 + offset;
    for (float lon = -180; lon <= 180; lon += dlon) {
        // Longitude 180 is the same meridian as -180, so it is skipped except in projections 2 and
        // 3, where both are drawn.
        if (lon == 180 && proj != 2 && proj != 3)
            continue;
        std::string label = lonLabel(lon);
        Point at;
        EarthPoint e;
        if ((proj == 2 && vert > 90) || (proj == 3 && vert > 140)) {
            e.set(0, lon);
            if (d.tran(e, at)) {
                at.y = 0.5f * (win.y1 + win.y2);
                plot.drawText(at, label.c_str());
            }
        } else if (proj == 1 && vert > 90) {
            // The labels stand at 45 degrees in the hemisphere given by the sign of p1.
            e.set(d.p1 < 0 ? -45.0f : 45.0f, lon);
            if (d.tran(e, at))
                plot.drawText(at, label.c_str());
        }
        Point prev;
        bool havePrev = false;
        // Meridians stop at the outermost parallels instead of the poles: with a spacing of 30
        // they run from -60 to 60 in 48 steps of 2.5. The 0.001 keeps rounding from losing the
        // last point.
        for (float lat = dlat - 90; lat <= 90 - dlat + 0.001f; lat += 2.5f) {
            e.set(lat, lon);
            Point p;
            if (!d.tran(e, p) || p.x == Const::MISS) {
                havePrev = false;
                continue;
            }
            if (havePrev) {
                // Copies are passed on, so prev and p stay good for the crossing below whatever
                // drawLine() does with its points.
                Point a = prev, b = p;
                plot.drawLine(a, b);
                if (p.y != prev.y) {
                    // The same interpolation as for the parallels with x and y exchanged: a step
                    // from y -1 to 3 with the edge at 0 gives t = 0.25.
                    float t = (edgeY - prev.y) / (p.y - prev.y);
                    float x = prev.x + t * (p.x - prev.x);
                    if (t >= 0 && t < 1 && x > win.x1 && x < win.x2)
                        plot.drawText(x, edgeY, label.c_str());
                }
            }
            prev = p;
            havePrev = true;
        }
    }
    return 1;
}

} // namespace VYK
