/*
 * Draws one elevation of one moment of a radar volume as filled gate polygons. Defaults,
 * resources, parameter words and setters all write the same fields, which draw() reads. draw()
 * opens the selected volume, takes the radar's position from the header, builds the sweep plane
 * around it, then walks the records and colours the gates of the wanted elevation. Corners go from
 * polar to plane coordinates and, when the panel has another projection, on through latitude and
 * longitude. The extremes gathered on the way end up in the label.
 */
#include "radar/Lev2Plot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/NameConv.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/Points.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/ColorFill.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "radar/Lev2Data.h"
#include "radar/Lev2File.h"
#include "radar/Lev2Info.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

char const* const REF_FILL = "-50:off,5:blue,10:lblue,15:cyan,20:lcyan,25:green,30:lgreen,35:brown,40:yellow,"
                             "45:red,50:lred,55:magenta,60:lmagenta,65:dgray,70:lgray,75:white";
// The velocity classes of the Level III products (knots) in the m/s that a volume's velocity
// and spectrum width are decoded in.
char const* const VEL_FILL =
    "-36:blue,-32:lblue,-25:cyan,-18:lcyan,-13:green,-10:lgreen,-5:dgray,0:off,0.5:lgray,"
    "5:yellow,10:brown,13:lred,18:red,26:lmagenta,33:magenta";
// Indexed by `variable`, so the order has to match the codes that setVariable() assigns; the %s
// takes the radar's identifier.
char const* const TITLES[] = {"%s Reflectivity [dBZ]", "%s Velocity [m/s]", "%s Spectrum width [m/s]"};

constexpr float SPACING_NM = 0.54f;

} // namespace

Lev2Plot::Lev2Plot() { init(); }

Lev2Plot::Lev2Plot(char const* param) {
    init();
    setParam(param);
}

// Order matters here: `id` is emptied before setNameConv() tests it, and resources are applied
// before readParameterSetting(), so what that sets overrides them. The constructor with a
// parameter applies its words last.
int Lev2Plot::init() {
    id[0] = '\0';
    mode[0] = '\0';
    comp = site = graph = 0;
    for (float& d : dist)
        d = 0;
    colorTable.clear();
    colorFill.clear();
    range = 460;
    clutter = 0;
    tilt = 1;
    variable = 0;
    map = 0;
    timezone.init();
    selection.init();
    setNameConv("lev2");
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        setVariable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("identifier"))
        setId(s);
    readParameterSetting();
    return 1;
}

int Lev2Plot::setInput(char const* type) {
    comp = type && (StrLib::equal(type, "lev2z") || StrLib::equal(type, "comp")) ? 1 : 0;
    return 0;
}

// A convention that names a type also resets `comp` through setInput(), so "comp" must be set
// afterwards to last. The radar's key belongs to the convention and is therefore put in again
// after a change.
int Lev2Plot::setNameConv(char const* nc) {
    selection.setNameConv(nc);
    if (char const* t = selection.file().getType(); t && t[0])
        setInput(t);
    if (id[0])
        selection.file().getNameConv().setKey('i', id);
    return 1;
}

int Lev2Plot::setId(char const* text) {
    std::snprintf(id, sizeof id, "%s", text ? text : "");
    selection.file().getNameConv().setKey('i', id);
    return 1;
}

// The moment is matched by its prefix in either case, and the digits right after it give the
// elevation: "VEL2" sets variable 1 and tilt 2. An unknown word changes neither field and still
// returns 1; an empty or null name returns 0.
int Lev2Plot::setVariable(char const* name) {
    if (!name || !name[0])
        return 0;
    struct Prefix {
        char const* word;
        int variable;
    } const prefixes[] = {{"ref", 0}, {"vel", 1}, {"spect", 2}};
    for (Prefix const& p : prefixes) {
        int n = StrLib::length(p.word);
        if (StrLib::iequal(name, p.word, n)) {
            variable = p.variable;
            // No digits give sweep 0, which no volume has.
            tilt = std::isdigit(static_cast<unsigned char>(name[n])) ? std::atoi(name + n) : 0;
            break;
        }
    }
    return 1;
}

int Lev2Plot::setHour(char const* hour) { return selection.setHour(hour); }

int Lev2Plot::setColorTable(char const* table) {
    colorTable = table ? table : "";
    return 1;
}

int Lev2Plot::setColorFill(char const* fill) {
    colorFill = fill ? fill : "";
    return 1;
}

// Handlers get the whole word and cut out the value themselves, which lets "dist" and "clutter"
// see whether an '=' was given. As part of a static member's initialiser they may reach private
// members such as `timezone`.
ParamWord<Lev2Plot> const Lev2Plot::WORDS[] = {
    {"fi=", 3, WordCase::ANY, [](Lev2Plot& p, char const* i) { p.setFilename(ParamWords::value(i)); }},
    {"in", 2, WordCase::ANY, [](Lev2Plot& p, char const* i) { p.setInput(ParamWords::value(i)); }},
    {"nc", 2, WordCase::ANY, [](Lev2Plot& p, char const* i) { p.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](Lev2Plot& p, char const* i) { p.setHour(ParamWords::value(i)); }},
    {"id", 2, WordCase::EXACT, [](Lev2Plot& p, char const* i) { p.setId(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](Lev2Plot& p, char const* i) { p.timezone.set(ParamWords::value(i)); }},
    {"ct", 2, WordCase::ANY, [](Lev2Plot& p, char const* i) { p.setColorTable(ParamWords::value(i)); }},
    {"cof", 3, WordCase::ANY, [](Lev2Plot& p, char const* i) { p.setColorFill(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](Lev2Plot& p, char const* i) { p.setVariable(ParamWords::value(i)); }},
    {"comp", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.comp = 1; }},
    {"site", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.site = 1; }},
    {"dist", 4, WordCase::ANY,
     [](Lev2Plot& p, char const* i) {
         // Distances left out keep their former values: "dist=50:100" sets the first two. The bare
         // word sets just the first, to 100.
         if (std::strchr(i, '='))
             std::sscanf(ParamWords::value(i), "%f:%f:%f:%f", &p.dist[0], &p.dist[1], &p.dist[2], &p.dist[3]);
         else
             p.dist[0] = 100.0f;
     }},
    {"range", 5, WordCase::ANY,
     [](Lev2Plot& p, char const* i) { p.range = std::atoi(ParamWords::value(i)); }},
    {"nodist", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.dist[0] = 0; }},
    {"nograph", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.graph = 0; }},
    {"graph", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.graph = 1; }},
    {"map", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.map = 1; }},
    {"clutter", 7, WordCase::ANY,
     [](Lev2Plot& p, char const* i) {
         // A bare "clutter" means 25, while "clutter=10" means 10.
         p.clutter = std::strchr(i, '=') ? std::atoi(ParamWords::value(i)) : 25;
     }},
    {"noclutter", 0, WordCase::ANY, [](Lev2Plot& p, char const*) { p.clutter = 0; }},
};

int Lev2Plot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

// The default range of 460 gives a plane of 1381 by 921 points, 0.54 * 1.852 = 1.00008 km apart at
// the radar.
int Lev2Plot::getDomain(EarthPoint const& at, Domain& d) {
    // A range of no or absurd size would size the grid from a mistyped word.
    int r = range > 0 && range <= 2000 ? range : 460;
    Lev2Info::getPlane(at, r, SPACING_NM * 1.852f, d);
    if (Vyk::isDebug(3))
        d.print();
    return 1;
}

// Never null: without a selected name it gives an empty string, so callers can open and print it
// unchecked.
char const* Lev2Plot::volumeName() {
    Filename& f = selection.latest();
    return f.getName() ? f.getName() : "";
}

// Opens the volume just for its header and leaves `d` untouched on failure. The plane comes from
// the same helper that draw() uses, so a panel set up with it needs no reprojecting.
int Lev2Plot::getDomain(Domain& d) {
    Lev2File file(volumeName(), comp ? 1 : 0);
    if (!file.isOpen())
        return 0;
    Lev2Info info;
    if (!file.getHeader(info) || info.latitude == static_cast<float>(Const::MISS))
        return 0;
    return getDomain(EarthPoint(info.latitude, info.longitude), d);
}

int Lev2Plot::draw(Plot& p) {
    char const* name = volumeName();
    Lev2File file(name, comp ? 1 : 0);
    if (!file.isOpen()) {
        Vyk::outWarning("Lev2Plot: Unable to open file: %s\n", name);
        return 0;
    }
    Lev2Info info;
    file.getHeader(info);
    // A radar the station list does not know and whose volume does not place it cannot be
    // drawn anywhere honest.
    if (info.latitude == static_cast<float>(Const::MISS)) {
        Vyk::outWarning("Lev2Plot: no position for radar \"%s\" in %s\n", info.identifier, name);
        return 0;
    }
    EarthPoint radar(info.latitude, info.longitude);
    Domain sweep;
    getDomain(radar, sweep);
    // The radar's position in plane coordinates; each gate corner is computed as an offset from
    // it.
    Point centre;
    EarthPoint r2 = radar;
    sweep.tran(r2, centre);
    float spacing = sweep.get().dx;

    // The table must be in the plot before the colour map is copied below, since the fill is built
    // from that copy. A table that cannot be read leaves the plot's map as it was.
    if (colorTable.length() > 0) {
        ColorMap table;
        if (ColorFile::read(colorTable.get(), table))
            p.setColorMap(table);
    }
    ColorMap colors = p.getColorMap();
    ColorFill fill;
    if (colorFill.length() > 0)
        fill.set(colors, colorFill.get());
    else
        fill.setFill(colors, variable == 0 ? REF_FILL : VEL_FILL);

    // The outlines over the sweep go on a wider line of the opposite brightness, as over a
    // contour fill: a thin line alone vanishes over the echoes.
    MapPlot under("under"), over("default,over,fc");
    if (map)
        under.draw(p);
    Domain panel = p.getDomain();
    bool sameProj = DomainVal::compareProj(panel.get(), sweep.get());

    float maxVal = -500, minVal = 500, elev = Const::MISS;
    int lastElev = -1, clear = 0;
    bool first = true;
    Lev2Data d;
    std::vector<float> radial;
    while (file.getBlock(d)) {
        // Types 1 and 31 are the radar data messages. The others are stepped over, and nextBlock()
        // has to come before the continue or the loop would not move on.
        if (d.messType != 1 && d.messType != 31) {
            if (!file.nextBlock())
                break;
            continue;
        }
        if (first) {
            Vyk::outMessage(6, "Lat: %.3f\n", d.latitude);
            Vyk::outMessage(6, "Lon: %.3f\n", d.longitude);
            Vyk::outMessage(6, "Elev: %d\n", d.height);
            Vyk::outMessage(6, "VCP: %d\n", d.vcp);
            first = false;
        }
        if (Vyk::isDebug(5))
            d.print();
        Vyk::outMessage(d.elevNum != lastElev ? 7 : 8, "El#=%d El=%.1f Az=%.1f Ptr=%d,%d,%d Num=%d,%d\n",
                        d.elevNum, d.elevation, d.azimuth, d.refPtr, d.velPtr, d.swPtr, d.refGates,
                        d.dopGates);
        lastElev = d.elevNum;
        if (d.elevNum == tilt && file.setDataType(variable)) {
            radial.resize(static_cast<size_t>(file.getNumData()));
            int n = file.getData(radial.data(), static_cast<int>(radial.size()));
            float interval = variable == 0 ? d.refSize : d.dopSize;
            float gate = interval * spacing;
            elev = d.elevation;
            clear = d.isClearAir();
            // A resolution that is not positive counts as one degree. The wedge is centred on the
            // azimuth and reaches 0.01 degree further, so neighbours overlap rather than leave
            // hairlines: a direction of 90 gives 89.5 to 90.51.
            float res = d.azRes > 0 ? d.azRes : 1.0f;
            float a1 = sweep.adjustDir(d.azimuth, centre) - res / 2;
            float a2 = a1 + res + 0.01f;
            // Directions run clockwise from the plane's y axis, so the sine goes with x and the
            // cosine with y.
            float s1 = std::sin(a1 * static_cast<float>(M_PI) / 180),
                  c1 = std::cos(a1 * static_cast<float>(M_PI) / 180);
            float s2 = std::sin(a2 * static_cast<float>(M_PI) / 180),
                  c2 = std::cos(a2 * static_cast<float>(M_PI) / 180);
            float rad = d.refRange / 100;
            // `rad` advances in the loop header, so a gate skipped with continue still takes up
            // its length.
            for (int g = 0; g < n; g++, rad += gate) {
                float v = radial[static_cast<size_t>(g)];
                if (v > maxVal)
                    maxVal = v;
                // Values of -90 or less are kept out of the minimum, so they cannot become the
                // lower end of the range in the label.
                if (v > -90 && v < minVal)
                    minVal = v;
                // A value without a valid colour gets no polygon, but it has already counted
                // towards the extremes above.
                PlotAttr colour = fill.get(v);
                if (!colour.validColor())
                    continue;
                p.setFill(colour);
                float r1 = rad, r2g = rad + gate;
                Points poly;
                poly.add(Point(centre.x + r1 * s1, centre.y + r1 * c1));
                poly.add(Point(centre.x + r2g * s1, centre.y + r2g * c1));
                poly.add(Point(centre.x + r2g * s2, centre.y + r2g * c2));
                poly.add(Point(centre.x + r1 * s2, centre.y + r1 * c2));
                poly.add(Point(centre.x + r1 * s1, centre.y + r1 * c1));
                if (!sameProj) {
                    // Each corner goes from the sweep plane to the earth and then to the panel's
                    // plane. One corner that fails drops the whole gate, since a polygon cannot be
                    // filled properly with a corner unknown.
                    bool ok = true;
                    for (int k = 0; k < poly.num && ok; k++) {
                        EarthPoint e;
                        Point q;
                        ok = sweep.tran(poly.get(k), e) && panel.tran(e, q);
                        poly.set(k, q);
                    }
                    if (!ok)
                        continue;
                }
                p.drawFill(poly);
            }
        }
        if (!file.nextBlock())
            break;
    }
    if (map)
        over.draw(p);

    char title[64];
    std::snprintf(title, sizeof title, TITLES[variable], info.identifier);
    p.addLabel("ul", title);
    char const* md = clear ? "Md=cl" : "Md=pr";
    // Reflectivity shows its maximum alone, the other moments both ends of their range. A typical
    // text is "Md=pr Sc=1 El=0.5 Mx=55"; it is cut at the 40 characters `mode` can hold.
    if (variable == 0)
        std::snprintf(mode, sizeof mode, "%s Sc=%d El=%.1f Mx=%.0f", md, tilt, elev, maxVal);
    else
        std::snprintf(mode, sizeof mode, "%s Sc=%d El=%.1f Rng=%.0f,%.0f", md, tilt, elev, minVal, maxVal);
    String when;
    DateTool::createLabel(info.date, timezone, when);
    p.addLabel("ur", when.get());
    p.addLabel("lr", mode);
    p.setBar(fill);
    p.done();
    return 1;
}

int Lev2Plot::print() {
    Vyk::printf("Lev2Plot\n");
    return 1;
}

} // namespace VYK
