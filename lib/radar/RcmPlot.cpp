/*
 * Keeps the settings of the coded-message plot and answers for its date and its map area. init()
 * lays down built-in values first, lets resources override them, and ends with the file choice and
 * the parameter setting. Parameter words go through the WORDS table, whose handlers either call
 * the setters or write members directly. The drawing methods read those members when a frame is
 * drawn, so a setter seldom does more than store its value.
 */
#include "radar/RcmPlot.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/DomainTool.h"
#include "radar/RcmImage.h"

#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
// Ramps without their own radius fall off over this many km.
constexpr int RAMP_RADIUS = 150;

} // namespace

// While a constructor runs, init() resolves to this class's version, so a derived class that
// overrides it must call its own.
RcmPlot::RcmPlot() { init(); }

// The defaults go in first because init() would wipe out whatever the parameter words had set.
RcmPlot::RcmPlot(char const* param) {
    init();
    setParam(param);
}

RcmPlot::~RcmPlot() = default;

int RcmPlot::init() {
    input = MOSAIC;
    fill = M;
    drawPlot = drawDat = true;
    colorTable.clear();
    colorFill.clear();
    colorData.clear();
    variable.clear();
    id[0] = 0;
    scale = FMISS;
    site = 0;
    for (float& d : dist)
        d = 0;
    // A ramp value of M means no ramp: toImage() then leaves the echo codes alone. The radii
    // matter only once a value is set.
    precipRampValue = clearRampValue = M;
    precipRampRadius = clearRampRadius = RAMP_RADIUS;
    clutter = 0;
    filter = 0;
    minHgt = 0;
    numPlt = 100;
    noClear = 0;
    sitesDrawn = 0;
    date.init();
    domain.init();
    selection.init();
    // The identifier and input are passed along with the convention, so both must hold their
    // defaults by now.
    setNameConv("rcm_cvt");

    if (char const* s = Vyk::resrc.getNonEmpty("color_table"))
        setColorTable(s);
    // The database's own fill file is optional and comes before the "color_fill" resource, which
    // replaces it when both are there.
    if (FileTool::checkPath(Vyk::getDatabasePath(), "rcm.cfl"))
        setColorFill("rcm.cfl");
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_data"))
        setColor(s);
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        setNameConv(s);
    // Read after "in_file" because the convention also picks an input; an explicit "input" has the
    // last word.
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        timezone.set(s);
    if (char const* s = Vyk::resrc.getNonEmpty("identifier"))
        setId(s);
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        setVariable(s);
    cont.setColorFill(DEFAULT_FILL);
    image.setColorFill(DEFAULT_FILL);
    setFile();
    readParameterSetting();
    return 1;
}

int RcmPlot::getType(char const* text) { return RadSitePlot::inputOf(text); }

// A word other than these three leaves the input as it was, and the result is still 1.
int RcmPlot::setInput(char const* text) {
    if (StrLib::equal(text, "site") || StrLib::equal(text, "mos") || StrLib::equal(text, "mosg"))
        input = getType(text);
    return 1;
}

int RcmPlot::setNameConv(char const* conv) { return RadSitePlot::setNameConv(selection, conv, id, input); }

int RcmPlot::setPath(char const* path) {
    selection.file().setPath(path);
    return 1;
}

// Null counts as an empty identifier. With an empty one drawSite() takes the first message it
// reads, and getDomain() keeps its default centre.
int RcmPlot::setId(char const* text) {
    StrLib::copy(id, sizeof id, text ? text : "");
    selection.file().getNameConv().setKey('i', id);
    return 1;
}

int RcmPlot::setMap(bool on) { return RadSitePlot::setMap(cont, image, on); }

int RcmPlot::setHour(char const* hour) {
    selection.setHour(hour);
    return 1;
}

int RcmPlot::setColorTable(char const* text) {
    colorTable.copy(text ? text : "");
    return 1;
}

int RcmPlot::setColor(char const* text) {
    colorData.copy(text ? text : "");
    return 1;
}

int RcmPlot::setColorFill(char const* text) {
    colorFill.copy(text ? text : "");
    return 1;
}

int RcmPlot::setVariable(char const* text) {
    variable.copy(text ? text : "");
    vars.init();
    vars.decode(variable.get());
    return 1;
}

namespace {

// The site variables: the units their numbers come in and the words that label them when the
// variable table has no row of its own.
struct SiteVariable {
    char const* name;
    char const* units;
    char const* label;
};
SiteVariable const SITE_VARIABLES[] = {
    {"city", "", "Radar"},          {"stat", "", "Radar status"},
    {"mode", "", "Radar mode"},     {"etop", "100ft", "Echo top"},
    {"echotop", "", "Echo top"},    {"tvs", "", "TVS"},
    {"meso", "", "Mesocyclone"},    {"cid", "", "Storm"},
    {"cstat", "", "Storm hail"},    {"ctop", "100ft", "Storm top"},
    {"hail", "", "Hail"},           {"cdir", "deg", "Storm direction"},
    {"cspd", "knt", "Storm speed"}, {"cmvmt", "knt", "Storm motion"},
    {"storm", "", "Storms"},
};

// Null tells the callers to fall back: getUnits() then answers with an empty string and getLabel()
// with the name itself. So getLabel("ctop") gives "Storm top", while a name without a row is its
// own label.
SiteVariable const* siteVariable(char const* name) {
    for (SiteVariable const& v : SITE_VARIABLES)
        if (StrLib::equal(name, v.name))
            return &v;
    return nullptr;
}

} // namespace

char const* RcmPlot::getUnits(char const* name) {
    SiteVariable const* v = siteVariable(name);
    return v ? v->units : "";
}

char const* RcmPlot::getLabel(char const* name) {
    SiteVariable const* v = siteVariable(name);
    return v ? v->label : name;
}

// The order of rows matters where one word begins another: "cof" must stand before "co" and
// "distm" before "dist", or the shorter row would take the longer word. For "distm" the factor
// 1.852 turns nautical miles into the km that dist holds, so 50 becomes 92.6.
ParamWord<RcmPlot> const RcmPlot::WORDS[] = {
    {"fi=", 3, WordCase::ANY, [](RcmPlot& r, char const* i) { r.setFilename(ParamWords::value(i)); }},
    {"path", 4, WordCase::ANY, [](RcmPlot& r, char const* i) { r.setPath(ParamWords::value(i)); }},
    {"in", 2, WordCase::ANY, [](RcmPlot& r, char const* i) { r.setInput(ParamWords::value(i)); }},
    {"nc", 2, WordCase::ANY, [](RcmPlot& r, char const* i) { r.setNameConv(ParamWords::value(i)); }},
    {"ho", 2, WordCase::EXACT, [](RcmPlot& r, char const* i) { r.setHour(ParamWords::value(i)); }},
    {"id", 2, WordCase::EXACT, [](RcmPlot& r, char const* i) { r.setId(ParamWords::from(i, 3)); }},
    {"tz", 2, WordCase::EXACT, [](RcmPlot& r, char const* i) { r.timezone.set(ParamWords::from(i, 3)); }},
    {"ct", 2, WordCase::ANY, [](RcmPlot& r, char const* i) { r.setColorTable(ParamWords::value(i)); }},
    {"cof", 3, WordCase::ANY, [](RcmPlot& r, char const* i) { r.setColorFill(ParamWords::value(i)); }},
    {"co", 2, WordCase::EXACT, [](RcmPlot& r, char const* i) { r.setColor(ParamWords::value(i)); }},
    {"va", 2, WordCase::EXACT, [](RcmPlot& r, char const* i) { r.setVariable(ParamWords::value(i)); }},
    {"plot", 0, WordCase::ANY,
     [](RcmPlot& r, char const*) {
         // Both flags are set here and in "data", so either word fully undoes the other. Without
         // them both parts are drawn.
         r.drawPlot = true;
         r.drawDat = false;
     }},
    {"data", 0, WordCase::ANY,
     [](RcmPlot& r, char const*) {
         r.drawPlot = false;
         r.drawDat = true;
     }},
    {"sc", 2, WordCase::EXACT,
     [](RcmPlot& r, char const* i) { r.scale = static_cast<float>(std::atof(ParamWords::from(i, 3))); }},
    {"ramp", 4, WordCase::ANY,
     [](RcmPlot& r, char const* i) {
         // "ramp" has 4 characters and "ramp=" has 5, so neither carries numbers and the default
         // pair applies: 30 in precipitation mode and 45 in clear air.
         if (StrLib::length(i) < 6) {
             r.precipRampValue = 30;
             r.clearRampValue = 45;
             r.precipRampRadius = r.clearRampRadius = RAMP_RADIUS;
             return;
         }
         // The numbers start after the 5 characters of "ramp=", the clear-air pair first and the
         // precipitation pair second.
         RcmImage::readRamps(ParamWords::from(i, 5), RAMP_RADIUS, r.clearRampValue, r.clearRampRadius,
                             r.precipRampValue, r.precipRampRadius);
     }},
    {"site", 0, WordCase::ANY, [](RcmPlot& r, char const*) { r.site = 1; }},
    {"distm", 5, WordCase::ANY,
     [](RcmPlot& r, char const* i) { RadSitePlot::readRings(i, 5, 1.852f, r.dist); }},
    {"dist", 4, WordCase::ANY, [](RcmPlot& r, char const* i) { RadSitePlot::readRings(i, 4, 1, r.dist); }},
    {"clutter", 7, WordCase::ANY,
     [](RcmPlot& r, char const* i) {
         // The bare word means 25 km. In "clutter=40" the number starts at character 8 and gives
         // 40; "clutter=" with nothing after it gives 0, which turns the suppression off.
         r.clutter = StrLib::length(i) <= 7 ? 25 : std::atoi(ParamWords::from(i, 8));
     }},
    {"min_hgt", 7, WordCase::ANY,
     [](RcmPlot& r, char const* i) {
         // Heights are in hundreds of feet, so the bare word asks for tops of at least 15,000
         // feet.
         r.minHgt = StrLib::length(i) <= 7 ? 150 : std::atoi(ParamWords::from(i, 8));
     }},
    {"num_plt", 7, WordCase::EXACT,
     [](RcmPlot& r, char const* i) { r.numPlt = std::atoi(ParamWords::from(i, 8)); }},
    {"noclar", 0, WordCase::ANY, [](RcmPlot& r, char const*) { r.noClear = 1; }},
    {"fill", 4, WordCase::EXACT,
     [](RcmPlot& r, char const* i) { r.fill = std::atoi(ParamWords::from(i, 5)); }},
    {"filter", 0, WordCase::EXACT, [](RcmPlot& r, char const*) { r.filter = 1; }},
    {"map", 0, WordCase::EXACT, [](RcmPlot& r, char const*) { r.setMap(true); }},
    {"sync", 0, WordCase::EXACT, [](RcmPlot& r, char const*) { r.selection.setSync(1); }},
};

int RcmPlot::readParam(ParamWords& words) {
    // Text that does not pass this test changes no setting and still counts as success.
    if (!StrLib::valid(words.getText()))
        return 1;
    words.read(WORDS, *this);
    cont.readParam(words);
    image.readParam(words);
    return 1;
}

// The date of the drawn file wins over the selection's until forget() clears it. Minutes 0 to 29
// become 15 and 30 to 59 become 45, with the hour kept: 12:40 gives 12:45 and 12:05 gives 12:15.
// An unset date is passed on unset.
int RcmPlot::getDate(Date& d) {
    if (date.isSet())
        d = date;
    else
        selection.getDate(d);
    // A frame is labelled by the half hour its messages fall in.
    if (d.isSet())
        d.setMinute(d.get().minute > 29 ? 45 : 15);
    return 1;
}

// The file name that frameFile() returns is not needed here; the call is made for what it does to
// the selection, so it must come before the date is asked for.
int RcmPlot::getInitDate(Date& d) {
    RadSitePlot::frameFile(selection);
    return getDate(d);
}

int RcmPlot::getDomain(Domain& d) {
    if (input != SITE)
        return DomainTool::set(d, "us"), 1;
    // This centre serves when no site is chosen or the city table does not know the identifier.
    float lat = 40, lon = -90;
    CityData city;
    if (id[0] && CityTool::search("rad.cty", id, city) == 1) {
        lat = city.lat;
        lon = city.lon;
    }
    return RadSitePlot::siteView(d, lat, lon, 0.11899f);
}

int RcmPlot::print() {
    Vyk::outMessage("RcmPlot\n");
    return 1;
}

} // namespace VYK
