#include "radar/RcmPlot.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/DomainTool.h"

#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr int M = Const::MISS;
float const FMISS = static_cast<float>(Const::MISS);
// Ramps without their own radius fall off over this many km.
constexpr int RAMP_RADIUS = 150;

char const* after(char const* item) {
    int k = StrLib::index(item, '=');
    return k >= 0 ? item + k + 1 : "";
}

char const* from(char const* item, int n) { return StrLib::length(item) > n ? item + n : ""; }

// Ring radii "r1:r2:r3:r4"; a value not given is no ring.
void readRings(char const* text, float* dist, float factor) {
    float v[4] = {0, 0, 0, 0};
    std::sscanf(text, "%f:%f:%f:%f", &v[0], &v[1], &v[2], &v[3]);
    for (int k = 0; k < 4; ++k)
        dist[k] = v[k] == FMISS ? v[k] : v[k] * factor;
}

} // namespace

RcmPlot::RcmPlot() { init(); }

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
    setNameConv("rcm_cvt");

    if (char const* s = Vyk::resrc.getNonEmpty("color_table"))
        setColorTable(s);
    if (FileTool::checkPath(Vyk::getDatabasePath(), "rcm.cfl"))
        setColorFill("rcm.cfl");
    if (char const* s = Vyk::resrc.getNonEmpty("color_fill"))
        setColorFill(s);
    if (char const* s = Vyk::resrc.getNonEmpty("color_data"))
        setColor(s);
    if (char const* s = Vyk::resrc.getNonEmpty("in_file"))
        setNameConv(s);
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
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int RcmPlot::getType(char const* text) { return RadSitePlot::inputOf(text); }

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

int RcmPlot::setParam(char const* text) {
    if (!StrLib::valid(text))
        return 1;
    Strings items(text, ',');
    for (int i = 0; i < items.getNum(); ++i) {
        char const* item = items.getString(i);
        int len = StrLib::length(item);
        if (StrLib::iequal(item, "fi=", 3))
            setFilename(after(item));
        else if (StrLib::iequal(item, "path", 4))
            setPath(after(item));
        else if (StrLib::iequal(item, "in", 2))
            setInput(after(item));
        else if (StrLib::iequal(item, "nc", 2))
            setNameConv(after(item));
        else if (StrLib::equal(item, "ho", 2))
            setHour(after(item));
        else if (StrLib::equal(item, "id", 2))
            setId(from(item, 3));
        else if (StrLib::equal(item, "tz", 2))
            timezone.set(from(item, 3));
        else if (StrLib::iequal(item, "ct", 2))
            setColorTable(after(item));
        else if (StrLib::iequal(item, "cof", 3))
            setColorFill(after(item));
        else if (StrLib::equal(item, "co", 2))
            setColor(after(item));
        else if (StrLib::equal(item, "va", 2))
            setVariable(after(item));
        else if (StrLib::iequal(item, "plot")) {
            drawPlot = true;
            drawDat = false;
        } else if (StrLib::iequal(item, "data")) {
            drawPlot = false;
            drawDat = true;
        } else if (StrLib::equal(item, "sc", 2))
            scale = static_cast<float>(std::atof(from(item, 3)));
        else if (StrLib::iequal(item, "ramp", 4)) {
            if (len < 6) {
                precipRampValue = 30;
                clearRampValue = 45;
                precipRampRadius = clearRampRadius = RAMP_RADIUS;
            } else {
                std::sscanf(from(item, 5), "%d:%d:%d:%d", &clearRampValue, &clearRampRadius, &precipRampValue,
                            &precipRampRadius);
                // A radius of 0 would divide the ramp by zero.
                if (clearRampRadius < 1)
                    clearRampRadius = RAMP_RADIUS;
                if (precipRampRadius < 1)
                    precipRampRadius = RAMP_RADIUS;
            }
        } else if (StrLib::iequal(item, "site"))
            site = 1;
        else if (StrLib::iequal(item, "distm", 5)) {
            if (len < 6) {
                dist[0] = 185.2f;
            } else {
                readRings(from(item, 6), dist, 1.852f);
            }
        } else if (StrLib::iequal(item, "dist", 4)) {
            if (len < 5)
                dist[0] = 100;
            else
                readRings(from(item, 5), dist, 1);
        } else if (StrLib::iequal(item, "clutter", 7))
            clutter = len <= 7 ? 25 : std::atoi(from(item, 8));
        else if (StrLib::iequal(item, "min_hgt", 7))
            minHgt = len <= 7 ? 150 : std::atoi(from(item, 8));
        else if (StrLib::equal(item, "num_plt", 7))
            numPlt = std::atoi(from(item, 8));
        else if (StrLib::iequal(item, "noclar"))
            noClear = 1;
        else if (StrLib::equal(item, "fill", 4))
            fill = std::atoi(from(item, 5));
        else if (StrLib::equal(item, "filter"))
            filter = 1;
        else if (StrLib::equal(item, "map"))
            setMap(true);
        else if (StrLib::equal(item, "sync"))
            selection.setSync(1);
    }
    cont.setParam(text);
    image.setParam(text);
    return 1;
}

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

int RcmPlot::getInitDate(Date& d) {
    RadSitePlot::frameFile(selection);
    return getDate(d);
}

int RcmPlot::getDomain(Domain& d) {
    if (input != SITE)
        return DomainTool::set(d, "us"), 1;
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
