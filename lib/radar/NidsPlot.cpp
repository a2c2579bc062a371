/*
 * Keeps the settings of a radar product plot, picks its domain and answers queries for the value
 * at a location. The constructors run init, which clears the settings and then lays the resources
 * over them; readParam later hands parameter words to the setters through the WORDS table. The
 * radar and product type are stored twice, in this object and as keys of the file selection's name
 * convention, and their setters keep the two in step. The variable list and colours are kept as
 * text and parsed when a frame is drawn. The callback reads the data decoded by the last draw.
 */
#include "radar/NidsPlot.h"

#include "core/Const.h"
#include "core/NameConv.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "radar/RadSitePlot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

NidsPlot::NidsPlot() { init(); }

// The defaults come first, so that the words of `param` overwrite them and not the reverse.
NidsPlot::NidsPlot(char const* param) {
    init();
    setParam(param);
}

NidsPlot::~NidsPlot() = default;

// The order matters: id and type are emptied before setNameConv, which enters them as keys when
// they are not empty, and the resources are read after the clearing, which would otherwise wipe
// them out.
int NidsPlot::init() {
    id[0] = type[0] = '\0';
    site = 0;
    table = 0;
    for (float& d : dist)
        d = 0;
    drawPlot = drawDat = true;
    variable.clear();
    colorTable.clear();
    colorFill.clear();
    colorData.clear();
    map = 0;
    clutter = 0;
    rampCut = Const::MISS;
    rampLength = 0;
    shadow = 0;
    selection.init();
    setNameConv("nids");
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_data"))
        setColor(s);
    if (char const* s = Vyk::resrc.getNonEmpty("identifier"))
        setId(s);
    if (char const* s = Vyk::resrc.getNonEmpty("type"))
        setType(s);
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        setVariable(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        timezone.set(s);
    readParameterSetting();
    return 1;
}

// Both keys are entered again, because they belong to the name convention just replaced. An empty
// one is passed over.
int NidsPlot::setNameConv(char const* conv) {
    selection.setNameConv(conv);
    NameConv& names = selection.file().getNameConv();
    if (id[0])
        names.setKey('i', id);
    if (type[0])
        names.setKey('t', type);
    return 1;
}

int NidsPlot::setFilename(Filename& f) {
    selection.file() = f;
    return 1;
}

int NidsPlot::setPath(char const* path) {
    selection.file().setPath(path);
    return 1;
}

int NidsPlot::setHour(char const* hour) {
    selection.setHour(hour);
    return 1;
}

// Null counts as empty. The key is taken from the stored copy, which has room for ID_SIZE
// characters, so the file name and the plot's label use the same text.
int NidsPlot::setId(char const* text) {
    StrLib::copy(id, sizeof id, text ? text : "");
    selection.file().getNameConv().setKey('i', id);
    return 1;
}

int NidsPlot::setType(char const* text) {
    StrLib::copy(type, sizeof type, text ? text : "");
    selection.file().getNameConv().setKey('t', type);
    return 1;
}

// Only the text is kept; draw builds the variable list from it for each frame.
int NidsPlot::setVariable(char const* text) {
    variable.copy(text ? text : "");
    return 1;
}

int NidsPlot::setColorTable(char const* text) {
    colorTable.copy(text ? text : "");
    return 1;
}

// An empty text, or "miss", leaves the choice to defaultFill.
int NidsPlot::setColorFill(char const* text) {
    colorFill.copy(text ? text : "");
    return 1;
}

int NidsPlot::setColor(char const* text) {
    colorData.copy(text ? text : "");
    return 1;
}

// Gives the header of the last frame drawn; before the first draw its fields are still missing.
int NidsPlot::getInfo(NidsInfo& out) const {
    out = info;
    return 1;
}

// The setters get the value part of their word. The "distm" rings are scaled by 1.852, the
// kilometres in a nautical mile, so that `dist` holds kilometres for either word. "nodist" clears
// just the first ring, which is enough, since drawData draws none when dist[0] is 0.
ParamWord<NidsPlot> const NidsPlot::WORDS[] = {
    {"ct", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setColorTable(ParamWords::value(i)); }},
    {"co", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setColorFill(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setVariable(ParamWords::value(i)); }},
    {"if", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setNameConv(ParamWords::value(i)); }},
    {"nc", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setHour(ParamWords::value(i)); }},
    {"tz", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.timezone.set(ParamWords::from(i, 3)); }},
    {"pa", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setPath(ParamWords::value(i)); }},
    {"id", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setId(ParamWords::from(i, 3)); }},
    {"ty", 2, WordCase::EXACT, [](NidsPlot& n, char const* i) { n.setType(ParamWords::from(i, 3)); }},
    {"plot", 0, WordCase::ANY,
     [](NidsPlot& n, char const*) {
         // "plot" and "data" each switch the other part off; with neither word both are drawn.
         n.drawPlot = true;
         n.drawDat = false;
     }},
    {"data", 0, WordCase::ANY,
     [](NidsPlot& n, char const*) {
         n.drawPlot = false;
         n.drawDat = true;
     }},
    {"site", 0, WordCase::ANY, [](NidsPlot& n, char const*) { n.site = 1; }},
    {"distm", 5, WordCase::ANY,
     [](NidsPlot& n, char const* i) { RadSitePlot::readRings(i, 5, 1.852f, n.dist); }},
    {"dist", 4, WordCase::ANY, [](NidsPlot& n, char const* i) { RadSitePlot::readRings(i, 4, 1, n.dist); }},
    {"map", 0, WordCase::ANY, [](NidsPlot& n, char const*) { n.map = 1; }},
    {"nodist", 0, WordCase::ANY, [](NidsPlot& n, char const*) { n.dist[0] = 0; }},
    {"notable", 0, WordCase::ANY, [](NidsPlot& n, char const*) { n.table = 0; }},
    {"table", 0, WordCase::ANY, [](NidsPlot& n, char const*) { n.table = 1; }},
    {"clutter", 7, WordCase::ANY,
     [](NidsPlot& n, char const* i) {
         // The bare word is 7 characters long and means 25 km; with a number after it, as in
         // "clutter 40", the radius is read from character 8 on.
         n.clutter = StrLib::length(i) == 7 ? 25 : std::atoi(ParamWords::from(i, 8));
     }},
    {"noclutter", 0, WordCase::ANY, [](NidsPlot& n, char const*) { n.clutter = 0; }},
    {"shadow", 6, WordCase::EXACT,
     [](NidsPlot& n, char const* i) { n.shadow = std::atoi(ParamWords::from(i, 7)); }},
    {"ramp", 4, WordCase::ANY,
     [](NidsPlot& n, char const* i) {
         // Takes "cut:length". "ramp 20:100" gives cut 20 and length 100; "ramp 20" leaves l at 0,
         // which becomes 200 km. Without a leading number the old ramp stays.
         int c = Const::MISS, l = 0;
         if (std::sscanf(ParamWords::from(i, 5), "%d:%d", &c, &l) >= 1) {
             n.rampCut = c;
             n.rampLength = l < 1 ? 200 : l;
         }
     }},
};

int NidsPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

// Prefers the header of the selected file, read through a local reader so that the member `reader`
// is not disturbed. Without a readable file it falls back on the chosen radar's position, and
// without an id there is nothing to centre on and it returns 0.
int NidsPlot::getDomain(Domain& d) {
    NidsFile temp;
    Filename const& file = selection.file();
    if (file.isSet() && file.getName() && temp.open(file.getName())) {
        NidsInfo head;
        temp.readHeader(head);
        DomainVal v = temp.getDomainVal();
        // A single radar's square gets room beside it for the labels and the bar.
        if (head.src <= 9999 && head.code != 48 && head.code != 81 && v.ny != Const::MISS)
            v.nx = static_cast<int>(v.ny * 3 / 2) + 1;
        d.set(v);
        if (Vyk::checkMessage(8)) {
            Vyk::outMessage(8, "NIDS Domain: ");
            d.print();
        }
        return 1;
    }
    if (!id[0])
        return 0;
    // The fallback has the same 3 to 2 shape that a single radar's product gets above, where 460
    // rows give 460 * 3 / 2 + 1 = 691 columns.
    DomainVal v;
    v.proj = 1;
    v.nx = 90;
    v.ny = 60;
    v.dx = v.dy = 0.11899f;
    CityData city;
    if (CityTool::search("rad.cty", id, city) == 1) {
        v.p1 = city.lat;
        v.p2 = city.lon;
        v.clat = city.lat;
        v.clon = city.lon;
    }
    d.set(v);
    return 1;
}

// Other events are ignored, and so is a text that is not two numbers "lat,lon". The value comes
// from `data`, so it belongs to the product last read.
void NidsPlot::callback(char const* event, char const* text, void const*) {
    if (!StrLib::equal(event, "QueryLoc") || !text)
        return;
    float lat = 0, lon = 0;
    if (std::sscanf(text, "%f,%f", &lat, &lon) != 2)
        return;
    EarthPoint e(lat, lon);
    float v = data.getValue(e);
    Domain d(data.domain);
    Point q;
    EarthPoint at(lat, lon);
    d.tran(at, q);
    // The factor is a divisor below, so a missing or zero one is replaced by 1.
    float factor = d.getMapFactor(EarthPoint(lat, lon));
    if (factor == static_cast<float>(Const::MISS) || factor == 0)
        factor = 1;
    Vyk::outMessage("NidsPlot value [%.2f,%.2f]: %f\n", q.x, q.y * 100 / factor, v);
}

// These are the units of the storm record, from which NidsPlot::convert starts. The name's case is
// ignored, and an unknown name gives an empty string, never null.
char const* NidsPlot::getUnits(char const* name) {
    // The attribute tables give heights and tops in thousands of feet (a top of 21.8 is
    // 21,800 ft), so a conversion to km or ft must start from that unit.
    static struct {
        char const* name;
        char const* units;
    } const table[] = {{"poh", "%"},    {"posh", "%"},       {"hsize", "in"},    {"vil", "kg/m^2"},
                       {"dbzm", "dBZ"}, {"dbzht", "1000ft"}, {"ctop", "1000ft"}, {"cdir", "deg"},
                       {"cspd", "knt"}, {"cmvmt", "knt"}};
    for (auto const& row : table)
        if (StrLib::iequal(name, row.name))
            return row.units;
    return "";
}

int NidsPlot::print() {
    Vyk::outMessage("NidsPlot\n");
    Vyk::outMessage("  Filename: %s\n", selection.file().getName() ? selection.file().getName() : "");
    Vyk::outMessage("  Color table: %s\n", colorTable.get());
    Vyk::outMessage("  Color fill: %s\n", colorFill.get());
    Vyk::outMessage("  Color data: %s\n", colorData.get());
    Vyk::outMessage("  Variable: %s\n", variable.get());
    Vyk::outMessage("  Draw plot: %d\n", drawPlot ? 1 : 0);
    Vyk::outMessage("  Draw data: %d\n", drawDat ? 1 : 0);
    Vyk::outMessage("  Plot site: %d\n", site);
    Vyk::outMessage("  Plot table: %d\n", table);
    Vyk::outMessage("  Clutter radius: %d\n", clutter);
    return 1;
}

} // namespace VYK
