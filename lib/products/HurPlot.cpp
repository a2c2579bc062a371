#include "products/HurPlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoint.h"
#include "geo/Point.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "products/HurData.h"
#include "products/HurFile.h"

#include <cstdlib>

namespace VYK {

namespace {

constexpr float FM = static_cast<float>(Const::MISS);

// The attributes of the plot, in the order of the "co=" entries: segments and marks ending at a
// depression, at categories 1, 2 and 3, at category 4 (super typhoons included) and 5, then
// the names.
enum Attr { DEPRESSION, CAT1, CAT2, CAT3, CAT4, CAT5, TEXT, NUM_ATTRS };
constexpr char const* defaultAttrs[NUM_ATTRS] = {"green:wi=2",    "red:wi=2",   "lred:wi=2", "magenta:wi=2",
                                                 "lmagenta:wi=2", "white:wi=2", "white"};

// The attribute a level chooses; -1 for levels that keep the one before (tropical storms).
int attrOfLevel(int level) {
    switch (level) {
    case HurPos::DEPRESSION:
        return DEPRESSION;
    case HurPos::CAT1:
        return CAT1;
    case HurPos::CAT2:
        return CAT2;
    case HurPos::CAT3:
        return CAT3;
    case HurPos::CAT4:
    case HurPos::CAT4_SUPER:
        return CAT4;
    case HurPos::CAT5:
        return CAT5;
    default:
        return -1;
    }
}

bool project(Domain& domain, float lat, float lon, Point& out) {
    if (lat == FM || lon == FM || !(lat >= -90 && lat <= 90) || !(lon >= -360 && lon <= 360))
        return false;
    EarthPoint e(lat, lon);
    return domain.tran(e, out) != 0;
}

} // namespace

HurPlot::HurPlot() { init(); }

HurPlot::HurPlot(char const* params) {
    init();
    setParam(params);
}

int HurPlot::init() {
    initArea("trp_dat", "color_watch");
    storms.init();
    symbols.init();
    hours = 6;
    return readParameterSetting();
}

int HurPlot::getDomain(Domain& d) {
    DomainTool::set(d, "us");
    return 1;
}

ParamWord<HurPlot> const HurPlot::WORDS[] = {
    {"hour", 4, WordCase::ANY,
     [](HurPlot& p, char const* w) {
         // A loop step of a year at most keeps the offset in seconds an int.
         long h = std::strtol(ParamWords::from(w, 5), nullptr, 10);
         if (h > 0 && h <= 24 * 366)
             p.hours = static_cast<int>(h);
     }},
};

int HurPlot::readParam(ParamWords& words) {
    AreaPlot::readParam(words);
    return words.read(WORDS, *this);
}

int HurPlot::readFile(char const* name) {
    HurFile file;
    if (!file.open(name))
        return 0;
    file.setFileDate(validDate);
    return mergeAll<HurData>(file, 2, [this](HurData& data) { storms.update(data); });
}

int HurPlot::draw(Plot& plot) {
    storms.init();
    Date selected;
    files_.getInitDate(selected);
    if (!validDate.isSet())
        validDate = selected;
    Vyk::outMessage(Vyk::OUT3, "Valid Time: ");
    if (Vyk::checkMessage(Vyk::OUT3))
        validDate.print();

    // The 18 hours of bulletins are read on a copy, so that the frames of a loop stay those of
    // the selection.
    Filename series = files_.file();
    series.setNumFiles("-18");
    for (int i = 0; series.setFile(i); ++i) {
        Vyk::outMessage(Vyk::OUT4, "Reading file: %s\n", series.getName());
        readFile(series.getName());
    }

    plot.setLine();
    plot.setFill();
    plot.setText();
    if (colorTable.valid()) {
        ColorMap map;
        ColorFile::read(colorTable.get(), map);
        plot.setColorMap(map);
    }

    float size = scale * plot.getVert();
    plot.addLabel("ul", "Tropical storm locations");
    String when;
    DateTool::createLabel("Valid", validDate, timezone, when);
    plot.addLabel("ur", when.get());
    Vyk::outMessage(Vyk::OUT3, "Valid storms\n");
    MapPlot under("default,under"), over("over");
    if (drawMap)
        under.draw(plot);
    Vyk::outMessage(Vyk::OUT4, "Processing storms\n");
    for (int i = 0; i < storms.count; ++i) {
        HurStorm storm = storms.get(i);
        if (Vyk::checkMessage(Vyk::OUT4))
            storm.print();
        drawStorm(plot, storm, size);
    }
    if (drawMap)
        over.draw(plot);
    plot.done();
    return 1;
}

int HurPlot::drawStorm(Plot& plot, HurStorm const& storm, float size) {
    if (storm.numAdv < 1)
        return 0;
    Strings given(colors.get(), ',');
    PlotAttr attrs[NUM_ATTRS];
    for (int k = 0; k < NUM_ATTRS; ++k)
        attrs[k].set(given.getString(k), defaultAttrs[k]);
    Domain domain = plot.getDomain();
    float vert = plot.getVert();
    // Each track starts from the plot's line: segments that end at tropical storm strength
    // keep the colour of the segment before them.
    PlotAttr work;
    plot.setLine();
    Point prev;
    bool havePrev = project(domain, storm.adv[0].lat, storm.adv[0].lon, prev);
    for (int i = 1; i < storm.numAdv; ++i) {
        Point p;
        bool have = project(domain, storm.adv[i].lat, storm.adv[i].lon, p);
        int a = attrOfLevel(storm.getLevel(i));
        if (a >= 0)
            work = attrs[a];
        plot.setTextHeight(size * 0.018f);
        plot.setLine(work);
        plot.setText(attrs[TEXT]);
        if (shadow)
            plot.getGraph().setDropShadow(shadow);
        if (have && havePrev)
            plot.drawLine(prev, p);
        if (have) {
            prev = p;
            havePrev = true;
        }
    }
    int last = storm.numAdv - 1;
    // The symbol in the colour of the storm's latest intensity (the name's colour while it has
    // been a tropical storm all along).
    int latest = attrOfLevel(storm.getLevel(last));
    PlotAttr const& symbolAttr = latest >= 0 ? attrs[latest] : work.validColor() ? work : attrs[TEXT];
    Datum symbol;
    symbol.set(storm.adv[last].lat, storm.adv[last].lon, Datum::SYMB,
               storm.getLevel(last) == HurPos::DEPRESSION ? "@" : "@+", "");
    for (int i = 0; i < storm.numFore; ++i) {
        Point p;
        if (!project(domain, storm.fore[i].lat, storm.fore[i].lon, p))
            continue;
        int a = attrOfLevel(storm.getForeLevel(i));
        if (a >= 0)
            work = attrs[a];
        plot.setMark(work, vert * 0.02f);
        plot.setMarkType(2);
        plot.setMarkWeight(2.0f);
        plot.setMarkSize(vert * 0.02f);
        plot.setTextHeight(size * 0.018f);
        if (shadow)
            plot.getGraph().setDropShadow(shadow);
        plot.drawMark(p);
    }
    symbol.setFormat(symbolAttr.color_name);
    symbols.draw(plot, symbol);
    plot.setTextAlign(1, 4);
    if (labelMode != 0) {
        Point at;
        if (project(domain, storm.adv[last].lat, storm.adv[last].lon, at)) {
            at.offset(vert * 0.01f, vert * 0.01f);
            plot.setText(attrs[TEXT], size * 0.018f);
            plot.drawText(at, storm.name);
        }
    }
    return 1;
}

int HurPlot::print() { return printArea("HurPlot"); }

} // namespace VYK
