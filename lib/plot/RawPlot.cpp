#include "plot/RawPlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Data.h"
#include "fields/Datum.h"
#include "fields/Grid.h"
#include "fields/Grids.h"
#include "fields/RawFile.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoint.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <cmath>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// A limit from "min=" or "max="; text that is not a number leaves the limit off.
float limit(char const* text) {
    float v = StrLib::getFloat(text);
    return std::isfinite(v) ? v : FMISS;
}

bool contoured(char const* plotType) {
    int kind = ContPlot::decodeType(plotType);
    return kind >= 1 && kind <= 4;
}

} // namespace

RawPlot::RawPlot() { init(); }

RawPlot::RawPlot(char const* params) {
    init();
    setParam(params);
}

int RawPlot::init() {
    min = max = FMISS;
    plotType[0] = 0;
    variable.clear();
    timezone.init();
    datumPlot.init();
    contour.init();
    setNameConv("raw");
    setFile();
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        setTimezone(s);
    if (char const* s = Vyk::resrc.getNonEmpty("plot_type"))
        setPlotType(s);
    if (char const* s = Vyk::resrc.getNonEmpty("variable"))
        setVariable(s);
    return readParameterSetting();
}

int RawPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

int RawPlot::setFilename(Date& d, char const*) { return files_.select(d); }

ParamWord<RawPlot> const RawPlot::WORDS[] = {
    {"nc", 2, WordCase::ANY, [](RawPlot& p, char const* w) { p.setNameConv(ParamWords::value(w)); }},
    {"if", 2, WordCase::ANY, [](RawPlot& p, char const* w) { p.setNameConv(ParamWords::value(w)); }},
    {"va", 2, WordCase::EXACT, [](RawPlot& p, char const* w) { p.setVariable(ParamWords::from(w, 3)); }},
    {"tz", 2, WordCase::EXACT, [](RawPlot& p, char const* w) { p.setTimezone(ParamWords::from(w, 3)); }},
    {"pl", 2, WordCase::EXACT, [](RawPlot& p, char const* w) { p.setPlotType(ParamWords::from(w, 3)); }},
    {"sync", 0, WordCase::EXACT, [](RawPlot& p, char const*) { p.files()->setSync(1); }},
    {"max=", 4, WordCase::EXACT, [](RawPlot& p, char const* w) { p.max = limit(ParamWords::from(w, 4)); }},
    // "min=" only: the analysis's "min_sta=" begins alike.
    {"min=", 4, WordCase::EXACT, [](RawPlot& p, char const* w) { p.min = limit(ParamWords::from(w, 4)); }},
};

int RawPlot::readParam(ParamWords& words) {
    words.read(WORDS, *this);
    gridder.readParam(words);
    datumPlot.readParam(words);
    contour.readParam(words);
    return 1;
}

int RawPlot::setVariable(char const* name) {
    variable.set(name ? name : "");
    return 1;
}

int RawPlot::setTimezone(char const* text) { return timezone.set(text); }

int RawPlot::setPlotType(char const* word) {
    StrLib::copy(plotType, TYPE_SIZE, word);
    return 1;
}

int RawPlot::setColor(char const* name) { return datumPlot.setColor(name); }
int RawPlot::setPath(char const* path) { return files_.file().setPath(path) ? 1 : 0; }
int RawPlot::setHour(char const* text) { return files_.setHour(text); }

int RawPlot::print() {
    Vyk::printf("RawPlot\n");
    return 1;
}

int RawPlot::fillDatum(Data const& data, int i, int k, Datum& d, char const* attr) {
    d.init();
    if (i < 0 || i >= data.getNum() || k < 0 || k >= data.getNumFields())
        return 0;
    EarthPoint loc;
    data.getLoc(i, loc);
    d.setId(data.getId(i));
    d.setLoc(loc);
    d.setValue(data.getValue(i, k));
    if (attr && attr[0])
        d.setFormat(attr);
    return 1;
}

bool RawPlot::kept(float v) const {
    if (v == FMISS)
        return true;
    return (min == FMISS || v >= min) && (max == FMISS || v <= max);
}

// Opens the file (under "raw_path" when set) and reads the values of the named column (the
// first value column for an empty name) one datum at a time, so that each token's own text
// and format ("12.5:%.1f") reach the plot; data takes the file's header and k the data column.
// 0 when nothing can be drawn. A plain name is always a file name, never a command or a URL.
int RawPlot::readColumn(char const* name, char const* column, Data& data, int& k, std::vector<Datum>& values,
                        bool plain) {
    values.clear();
    RawFile file;
    String path;
    if (char const* dir = Vyk::resrc.getNonEmpty("raw_path"))
        FileTool::addOutPath(dir, name, path);
    else
        path.set(name ? name : "");
    Vyk::outMessage(8, "Plotting: %s\n", path.get());
    if (!(plain ? file.openPlain(path.get()) : file.open(path.get(), 0, 1))) {
        Vyk::outWarning("RawPlot: unable to open %s\n", path.get());
        return 0;
    }
    int field = file.getField(column);
    k = field - file.getNumLoc();
    if (field < 0 || k < 0 || !file.describe(data) || k >= data.getNumFields()) {
        Vyk::outWarning("RawPlot: no column %s in %s\n", column && column[0] ? column : "of values",
                        path.get());
        return 0;
    }
    Datum d;
    while (file.read(d, field))
        values.push_back(d);
    return 1;
}

int RawPlot::drawStations(Plot& plot, std::vector<Datum>& values, char const* attr) {
    for (Datum& d : values) {
        // The layer's attributes first: the token's own format has the last word.
        std::string own = d.format;
        d.setFormat(attr);
        d.addFormat(own.c_str());
        if (Vyk::isDebug(4))
            d.print();
        // A value the file gives as "-" (missing) has nothing to show.
        if (d.getValue(0) == FMISS || !kept(d.getValue(0)))
            continue;
        datumPlot.draw(plot, d);
    }
    return 1;
}

int RawPlot::draw(Plot& plot) {
    Filename& filename = files_.latest();
    std::vector<Datum> values;
    Data data;
    int k = 0;
    if (!readColumn(filename.getName(), variable.get(), data, k, values, false))
        return 1;
    Domain domain = plot.getDomain();
    gridder.setDomain(domain);
    Date date = data.getDate();
    VarSpec spec;
    data.getVarSpec(k, spec);
    char const* column = data.getInfo(k);
    if (contoured(plotType)) {
        Data one(1);
        one.setDate(date);
        one.setVarSpec(0, spec);
        one.setInfo(0, column);
        for (Datum const& d : values)
            if (d.getValue(0) != FMISS && kept(d.getValue(0)))
                one.add(d);
        Grids grids;
        Grid g;
        if (gridder.compute(one, grids) && grids.get(0, g)) {
            contour.setType(plotType);
            contour.draw(plot, g);
        }
        return 1;
    }
    drawStations(plot, values, nullptr);
    std::string label = column;
    char const* info = data.getInfo();
    if (info && info[0] && !StrLib::equal(info, "Data") && !StrLib::equal(info, column))
        label = std::string(info) + " - " + column;
    if (label.size() > 99)
        label.resize(99);
    plot.addLabel("ul", label.c_str());
    if (!plot.labelDate.isSet())
        plot.labelDate = date;
    String when;
    DateTool::createLabel("", date, timezone, when);
    plot.addLabel("ur", when.get());
    return plot.done();
}

int RawPlot::draw(Plot& plot, char const* spec) {
    if (!StrLib::valid(spec))
        return 1;
    std::string s = spec, name, column, attr;
    // The column's '-' is the last one ahead of the attributes, which may hold one ("%-5.1f").
    size_t dash = s.rfind('-', s.find('[', 1));
    size_t open = std::string::npos;
    if (dash != std::string::npos && dash >= 1) {
        name = s.substr(0, dash);
        std::string rest = s.substr(dash + 1);
        open = rest.find('[');
        column = rest.substr(0, open);
        if (open != std::string::npos)
            attr = rest.substr(open + 1);
    } else {
        open = s.find('[', 1);
        name = s.substr(0, open);
        if (open != std::string::npos)
            attr = s.substr(open + 1);
    }
    attr = attr.substr(0, attr.find(']'));
    if (column.size() > COLUMN_SIZE - 1)
        column.resize(COLUMN_SIZE - 1);
    if (attr.size() > ATTR_SIZE - 1)
        attr.resize(ATTR_SIZE - 1);
    for (char& c : attr)
        if (c == ':')
            c = ',';
    Vyk::outDebug(3, "RP: %s %s %s\n", name.c_str(), column.c_str(), attr.c_str());
    std::vector<Datum> values;
    Data data;
    int k = 0;
    // A layer spec comes from a map list, whose remote names the map has fetched already.
    if (!readColumn(name.c_str(), column.c_str(), data, k, values, true))
        return 1;
    PlotAttr colour(Vyk::resrc.get("color_data", "green"));
    datumPlot.setColor(colour.color_name);
    plot.setText();
    if (contoured(plotType))
        return 1; // a map layer shows station values only
    return drawStations(plot, values, attr.c_str());
}

} // namespace VYK
