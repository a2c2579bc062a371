/*
 * Draws one station's weather as stacked time-series panels: it first gathers a surface record for
 * each sample, then draws from those records alone. draw(Plot&) chooses the gatherer by mode, adds
 * the title labels and passes the records to the overload that walks the variable list. That
 * overload sizes a panel, sets its value scale, draws it and moves currentTop down. The steps
 * share box, scale and the value limits, so setPlotSize() must precede any getY(), getRange() must
 * precede setPlot(), and setPlot() must precede drawGrid() and drawPlot(). hours[] is filled while
 * gathering and read again for the grid and the hour labels.
 */
#include "guidance/MeteoPlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/VarList.h"
#include "fields/VarSpec.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/DomainVal.h"
#include "graphics/Graph.h"
#include "guidance/MosData.h"
#include "guidance/MosFile.h"
#include "guidance/MosUData.h"
#include "guidance/MosUFile.h"
#include "plot/DatumPlot.h"
#include "plot/Plot.h"
#include "surface/SfcData.h"
#include "surface/SfcDataTool.h"
#include "surface/SfcFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace VYK {

namespace {

// Missing values are recognised by exact comparison. Test a value with present() before doing
// arithmetic on it, because a converted or scaled missing mark can pass for real data.
constexpr float MISSF = static_cast<float>(Const::MISS);
inline bool present(float v) { return v != MISSF; }

// Sizes are in window units. LABEL_GAP and NAME_GAP both count leftwards from box.x1, with the
// panel name farther out than the value labels; as draw() leaves a left margin of 0.1, the name
// stands 0.005 inside the window.
constexpr float TEXT_HEIGHT = 0.015f;
constexpr float LINE_PANEL = 0.15f;
constexpr float VALUE_ROW = 0.02f;
constexpr float PANEL_GAP = 0.003f;
constexpr float LABEL_GAP = 0.015f;
constexpr float NAME_GAP = 0.095f;
// An hour label's two digits, each taken as 0.9 text heights wide, with a quarter height
// between neighbours: closer labels would touch, and only every n-th is written then.
constexpr float HOUR_LABEL_WIDTH = 2 * 0.9f + 0.25f;
// A linear value scale never gets more grid lines than this, whatever its interval.
constexpr int MAX_GRID_LINES = 100;

// The fixed cloud scale: heights in feet and their labels in hundreds of feet.
constexpr float CLOUD_BOTTOM = 100;
constexpr float CLOUD_TOP = 30000;
struct CloudLine {
    float feet;
    char const* label;
};
// The 100 ft line falls on the bottom edge of the box, while the top of the scale at 30000 ft has
// no line here, only the frame.
constexpr CloudLine CLOUD_LINES[] = {{20000, "200"}, {10000, "100"}, {5000, "50"}, {2000, "20"},
                                     {1000, "10"},   {500, "5"},     {200, "2"},   {100, "1"}};

// The missing mark is tested before the formula can turn it into an ordinary number. The cast
// keeps the division out of integer arithmetic: 50 gives (50 - 32) * 5 / 9 = 10.
float fahrenheitToCelsius(int f) { return f == Const::MISS ? MISSF : (static_cast<float>(f) - 32) * 5 / 9; }

bool startsWith(char const* s, char const* word) { return StrLib::equal(s, word, StrLib::length(word)); }

} // namespace

MeteoPlot::MeteoPlot() { init(); }

MeteoPlot::MeteoPlot(char const* param) {
    // init() has to come first, since it would reset whatever param had set.
    init();
    setParam(param);
}

int MeteoPlot::init() {
    mode = SURFACE;
    model[0] = 0;
    modelTitle[0] = 0;
    currentTop = 0;
    panelHeight = 1.0f;
    scale = LINEAR;
    numSamples = 0;
    valueTop = valueBottom = 0;
    // Must not be zero, because drawGrid() divides by it.
    valueInterval = 1;
    emptyRange = false;
    startDate = Date();
    endDate = Date();
    for (int& h : hours)
        h = 0;
    files_.init();
    zone.init();
    if (char const* s = Vyk::resrc.getNonEmpty("model"))
        setModel(s);
    variable.set("temp[C,plot]");
    ident[0] = 0;
    if (char const* s = Vyk::resrc.getNonEmpty("identifier"))
        setIdent(s);
    // Follows the model setting because the naming convention depends on model and mode. Its
    // "input" setting can also override the guidance mode that setModel() has just switched on.
    setFile();
    // A default for runs without a model, set before "num_hour" is read so that the setting wins.
    if (!model[0])
        files_.setNumFrames("-24");
    if (char const* s = Vyk::resrc.getNonEmpty("num_hour"))
        files_.setNumFrames(s);
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        zone.set(s);
    dataAttr.set(Vyk::resrc.get("color_data", "green"));
    gridAttr.set(Vyk::resrc.get("color_grid", "red"));
    labelAttr.set(Vyk::resrc.get("color_label", "white"));
    readParameterSetting();
    return 1;
}

// Hands back an empty domain because the panels are laid out in window units, not on a map;
// drawData() relies on this when it places values.
int MeteoPlot::getDomain(Domain& d) {
    DomainVal empty;
    d.set(empty);
    return 1;
}

int MeteoPlot::setFile() {
    if (char const* s = Vyk::resrc.getNonEmpty("hour"))
        setHour(s);
    if (char const* s = Vyk::resrc.getNonEmpty("input"))
        setInput(s);
    // Fills in the model only when none is set, so a name given through setModel() stays. Unlike
    // setModel(), this copy does not touch the mode.
    if (!model[0])
        if (char const* s = Vyk::resrc.getNonEmpty("model"))
            StrLib::copy(model, sizeof model, s);
    char const* conv = nullptr;
    if (model[0]) {
        modelSpec.init();
        // Only the first piece of the model's specification counts, and an empty convention is
        // treated as none.
        if (modelSpec.set(model) && modelSpec.numPieces > 0 && modelSpec.pieces[0].nameConv[0])
            conv = modelSpec.pieces[0].nameConv;
        // The model table names the grid files of a model; guidance comes in bulletin files.
        if (conv) {
            // The convention must be installed before the file type can be asked for. If the type
            // is not "wmo", conv is dropped and the setNameConv() call at the end replaces this
            // trial choice.
            files_.setNameConv(conv);
            if (!StrLib::iequal(files_.file().getType(), "wmo"))
                conv = nullptr;
        }
    }
    // A model without bulletin files of its own in the model table finds them under the
    // guidance convention; without any convention no file could be selected at all.
    if (!conv)
        conv = Vyk::resrc.getNonEmpty("in_file");
    // The surface convention needs both surface mode and no model name; in every other case the
    // bulletin convention applies.
    if (!conv)
        conv = mode == SURFACE && !model[0] ? "sfc_cvt" : "mos_dat";
    setNameConv(conv);
    return 1;
}

// Any other word leaves the mode as it was, and the result is 1 either way.
int MeteoPlot::setInput(char const* text) {
    if (StrLib::equal(text, "sfc"))
        mode = SURFACE;
    else if (StrLib::equal(text, "mos"))
        mode = GUIDANCE;
    return 1;
}

// A frame of a loop reads the series of its own date: the selection steps from the file of the
// date, not from the one selected before.
int MeteoPlot::setFilename(Date& d) {
    Filename& file = files_.file();
    if (mode == GUIDANCE)
        file.setFile(d, nullptr);
    else
        file.setFile(d);
    // Set whether or not a file was found, as the result of setFile() is not tested; the selection
    // then stands at the requested date.
    file.setDate(d);
    return 1;
}

// "cog" and "col" before the "co" they begin with.
ParamWord<MeteoPlot> const MeteoPlot::WORDS[] = {
    {"tz", 2, WordCase::EXACT, [](MeteoPlot& p, char const* i) { p.zone.set(ParamWords::from(i, 3)); }},
    {"cog", 3, WordCase::EXACT, [](MeteoPlot& p, char const* i) { p.gridAttr.set(ParamWords::from(i, 4)); }},
    {"col", 3, WordCase::EXACT, [](MeteoPlot& p, char const* i) { p.labelAttr.set(ParamWords::from(i, 4)); }},
    {"co", 2, WordCase::EXACT, [](MeteoPlot& p, char const* i) { p.dataAttr.set(ParamWords::from(i, 3)); }},
};

int MeteoPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int MeteoPlot::print() {
    Vyk::printf("MeteoPlot\n");
    return 1;
}

// Every value but GUIDANCE means surface mode, so mode only ever holds one of the two enumerators.
int MeteoPlot::setType(int m) {
    mode = m == GUIDANCE ? GUIDANCE : SURFACE;
    return 1;
}

int MeteoPlot::setHour(char const* text) {
    files_.setHour(text);
    return 1;
}

// A non-empty name also switches to guidance mode. Null or an empty name clears the model but does
// not switch back to surface mode.
int MeteoPlot::setModel(char const* name) {
    StrLib::copy(model, sizeof model, name ? name : "");
    if (model[0])
        mode = GUIDANCE;
    return 1;
}

int MeteoPlot::setIdent(char const* id) {
    StrLib::copy(ident, sizeof ident, id ? id : "");
    return 1;
}

int MeteoPlot::setAttr(char const* text) { return dataAttr.set(text); }
int MeteoPlot::setGridAttr(char const* text) { return gridAttr.set(text); }
int MeteoPlot::setLabelAttr(char const* text) { return labelAttr.set(text); }

int MeteoPlot::draw(Plot& plot) {
    Filename& file = files_.latest();
    // Allocated at full size because getMosStation() learns its count only while reading and may
    // fill up to MAX_SAMPLES records.
    std::vector<SfcData> records(MAX_SAMPLES);
    int count = 0;
    // Cleared for each drawing so that a failed gathering shows no dates or model title from the
    // one before; an unset startDate also suppresses the right-hand label.
    startDate = Date();
    endDate = Date();
    modelTitle[0] = 0;
    if (mode == GUIDANCE) {
        getMosStation(ident, records.data(), count);
    } else {
        count = file.getNumFiles();
        if (count > MAX_SAMPLES)
            count = MAX_SAMPLES;
        getSfcStation(ident, records.data(), count);
    }

    std::string left = std::string(ident) + " Meteogram";
    // Limits the label to 120 characters, which leaves room for a terminating zero in LABEL_SIZE.
    left.resize(std::min<size_t>(left.size(), LABEL_SIZE - 1));
    plot.addLabel("ul", left.c_str());
    if (startDate.isSet()) {
        std::string right = mode == GUIDANCE && modelTitle[0] ? std::string(modelTitle) + " " : "";
        String s;
        DateTool::createLabel(startDate, zone, s);
        right += std::string(s.get()) + " to ";
        DateTool::createLabel(endDate, zone, s);
        right += s.get();
        right.resize(std::min<size_t>(right.size(), LABEL_SIZE - 1));
        plot.addLabel("ur", right.c_str());
    }
    // Called even when nothing was gathered: the overload then resets the layout and finishes
    // without panels.
    draw(plot, records.data(), count);
    return 1;
}

// Record i belongs to file first + i whether or not that file opens or holds the station, so a gap
// in the data keeps its place on the time axis. With no room or no files it returns 0 and leaves
// the records alone.
int MeteoPlot::getSfcStation(char const* id, SfcData* records, int& count) {
    Filename& file = files_.file();
    if (!records || count <= 0)
        return 0;
    if (count > MAX_SAMPLES)
        count = MAX_SAMPLES;
    CityData city;
    // The elevation comes from the station table and is written over that of each observation
    // read; a station not in the table gets a missing elevation.
    float elev = CityTool::search("sao.cty", id, city) ? city.elev : MISSF;
    Vyk::outMessage(6, "Surface data for: %s\n", id ? id : "");
    // A selection longer than the series can hold keeps the files nearest its base date: for
    // "the last N hours" those are the latest ones.
    int total = file.getNumFiles();
    // With 150 files selected backwards and room for 121, first is 150 - 121 = 29, so files 29 to
    // 149 are read. A forward selection starts at file 0 and drops the end instead.
    int first = total > count && file.getDirection() < 0 ? total - count : 0;
    if (total > count)
        Vyk::outMessage(4, "MeteoPlot: %d files of %d in the series\n", count, total);
    for (int i = 0; i < count; ++i) {
        bool selected = file.setFile(first + i);
        char const* name = selected ? file.getName() : "";
        if (i == 0) {
            Vyk::outMessage(7, "Surface file: %s\n", name);
            if (Vyk::checkMessage(6))
                SfcData().printLine();
        }
        SfcFile sfc;
        bool open = selected && StrLib::valid(name) && sfc.open(name, 0, 0);
        Date date;
        if (open)
            sfc.getDate(date);
        else
            Vyk::outMessage(3, "MeteoPlot: Unable to open file: %s\n", name);
        // A file that is not there (or carries no date) still stands at its nominal hour, so
        // that the gap falls at the right time.
        if (!date.isSet() && selected) {
            file.getDate(date);
            // As the files write their hour: without minutes and seconds.
            date.setMinute(Const::MISS);
            date.setSecond(MISSF);
        }
        if (i == 0)
            startDate = date;
        if (i == count - 1)
            endDate = date;
        // The time zone is applied to a copy, so startDate and endDate stay unshifted; draw()
        // passes the zone along when it makes their labels.
        Date local = date;
        if (zone.isSet() && local.isSet())
            local.changeTimezone(zone.getOffset(), zone.getName());
        // An unknown hour is stored as 0, since hours[] is used in a modulus and printed as digits
        // without any test for missing values.
        hours[i] = local.isSet() && local.hour != Const::MISS ? local.hour : 0;

        SfcData& rec = records[i];
        // Each record starts afresh with the requested identifier, so a file that is absent or
        // lacks the station leaves a gap, not data from another sample.
        rec.init();
        StrLib::copy(rec.id, 10, id ? id : "");
        if (open) {
            SfcData obs;
            while (sfc.read(obs)) {
                obs.elev = elev;
                // The first report that matches, ignoring case, is taken and the rest of the file
                // is not read.
                if (StrLib::iequal(obs.id, id ? id : "")) {
                    rec = obs;
                    break;
                }
            }
        }
        if (Vyk::checkMessage(6))
            rec.printLine();
    }
    return 1;
}

int MeteoPlot::getMosStation(char const* id, SfcData* records, int& count) {
    Filename& file = files_.file();
    // Zeroed before any early return, so that the caller draws no samples when the bulletin file
    // cannot be opened.
    count = 0;
    if (!records)
        return 0;
    char const* station = id ? id : "";
    MosFile mos;
    mos.setModel(model);
    if (!mos.open(file)) {
        Vyk::outMessage(3, "MeteoPlot: Unable to open file: %s\n", file.getName());
        return 0;
    }
    Vyk::outMessage(4, "MOS file: %s\n", file.getName());
    StrLib::copy(modelTitle, sizeof modelTitle, mos.getModel());
    Vyk::outMessage(6, "%s MOS data for: %s\n", modelTitle, station);
    mos.rewind();
    if (Vyk::checkMessage(6))
        records[0].printLine();

    // The forecast hour of each column, kept beside the records because fousPressure() matches by
    // it. Only the first count entries are set.
    int foreHours[MAX_SAMPLES];
    bool found = false;
    MosData data;
    while (mos.read(data)) {
        // Reading goes on after a match: a later bulletin for the same station overwrites the
        // records, count and dates of an earlier one.
        if (!StrLib::iequal(data.getId(), station))
            continue;
        found = true;
        count = data.getNum() < MAX_SAMPLES ? data.getNum() : MAX_SAMPLES;
        for (int i = 0; i < count; ++i) {
            int fh = data.getHour(i);
            foreHours[i] = fh;
            Date valid = data.getDate();
            if (valid.isSet() && fh != Const::MISS) {
                // The column's time is the bulletin's date, set to the full hour, plus the
                // forecast hour: a 12 o'clock bulletin with forecast hour 18 is valid at hour 6 of
                // the next day.
                valid.setMinute(0);
                valid.addHours(fh);
            } else {
                valid = Date();
            }
            if (i == 0)
                startDate = valid;
            if (i == count - 1)
                endDate = valid;
            hours[i] = valid.isSet() ? valid.hour : 0;

            SfcData& rec = records[i];
            rec.init();
            rec.date = valid;
            StrLib::copy(rec.id, 10, data.getId());
            rec.temp = fahrenheitToCelsius(data.getT(i));
            rec.dewp = fahrenheitToCelsius(data.getTd(i));
            rec.maxTemp = fahrenheitToCelsius(data.getTMax(i));
            rec.minTemp = fahrenheitToCelsius(data.getTMin(i));
            rec.windDir = data.getWDir(i) == Const::MISS ? MISSF : static_cast<float>(data.getWDir(i));
            rec.windSpeed = data.getWSpd(i) == Const::MISS ? MISSF : static_cast<float>(data.getWSpd(i));
            rec.setCldCover(0, data.getCover(i));
            float ceiling = data.cldHght(i);
            // The ceiling arrives in hundreds of feet and is stored in feet, the unit of the cloud
            // scale: 25 becomes 2500. A missing ceiling is passed on unscaled so that it stays
            // recognisable.
            rec.setCldHeight(0, present(ceiling) ? ceiling * 100 : MISSF);
            rec.numCloud = 1;
            // Statute miles, as every surface record holds its visibility, so that the value
            // rows and the flight rules read guidance as they read observations.
            rec.vis = data.visibility(i);
            String wx;
            data.weather6(i, wx);
            if (wx.length() > 0) {
                std::string text = std::string("!") + wx.get();
                StrLib::copy(rec.weather, 20, text.c_str());
            }
            float q = data.quantPrec6(i);
            // Inches become millimetres: 0.5 gives 12.7. Missing and zero amounts leave the field
            // as init() set it.
            if (present(q) && q > 0)
                rec.prec6 = q * 25.4f;
            // The longest period that reports snow wins, in the order 24, 12 and 6 hours. With
            // nothing for 24 hours and 2 inches for 12, snowCover becomes 2 * 2.54 = 5.08
            // centimetres.
            for (float snow : {data.snow24(i), data.snow12(i), data.snow6(i)}) {
                if (present(snow) && snow > 0) {
                    rec.snowCover = snow * 2.54f;
                    break;
                }
            }
        }
    }
    // Runs once all bulletins are read, when count and foreHours are final. The result is ignored,
    // so without FOUS output the other elements are still drawn.
    if (found)
        fousPressure(station, records, count, foreHours);
    if (Vyk::checkMessage(6))
        for (int i = 0; i < count; ++i)
            records[i].printLine();
    return 1;
}

// The sea-level pressure of the FOUS output in the guidance file, at the columns of its
// forecast hours; a column between two that have one and without its own takes their mean.
int MeteoPlot::fousPressure(char const* id, SfcData* records, int count, int const* foreHours) {
    Filename& file = files_.file();
    MosUFile fous;
    fous.setModel(model);
    if (!fous.open(file)) {
        Vyk::outMessage(3, "MeteoPlot: Unable to open file: %s\n", file.getName());
        return 0;
    }
    // FOUS bulletins name stations by three letters: a four-letter identifier loses its first.
    char fousId[4];
    // "KJFK" is looked up as "JFK", and a three-letter identifier is used as it is. id must not be
    // null here; getMosStation() passes an empty string in that case.
    StrLib::copy(fousId, sizeof fousId, StrLib::length(id) >= 4 ? id + 1 : id);
    fous.rewind();
    bool matched = false;
    MosUData out;
    while (fous.read(out)) {
        if (!StrLib::iequal(out.getId(), fousId))
            continue;
        matched = true;
        // Columns are paired by forecast hour, not by index, since the two tables need not list
        // the same hours. A missing forecast hour is ruled out first, or it would match a missing
        // hour in the FOUS output.
        for (int j = 0; j < out.getNum(); ++j)
            for (int i = 0; i < count; ++i)
                if (foreHours[i] != Const::MISS && foreHours[i] == out.getHour(j))
                    records[i].slp = out.getSLPres(j);
    }
    if (!matched)
        return 1;
    // A gap between 1012 and 1016 becomes 1014. Two gaps in a row both stay: the first has no
    // value on its right, so the second finds none on its left. The first and last columns are
    // never filled.
    for (int k = 1; k <= count - 2; ++k)
        if (!present(records[k].slp) && present(records[k - 1].slp) && present(records[k + 1].slp))
            records[k].slp = (records[k - 1].slp + records[k + 1].slp) / 2;
    return 1;
}

// Keeps the drawn text at the TEXT_HEIGHT that labelStep() and the edge test in drawGrid() reckon
// with. The attribute is copied, so the stored one cannot change.
int MeteoPlot::setTextAttr(Plot& plot, PlotAttr const& attr) {
    PlotAttr a = attr;
    plot.setTextHeight(TEXT_HEIGHT);
    return plot.setText(a, TEXT_HEIGHT);
}

int MeteoPlot::draw(Plot& plot, SfcData* records, int count) {
    VarList list;
    list.setFile(Vyk::resrc.get("var_file", "trendchart.var"));
    // The "variable" setting takes precedence over the default list from init().
    char const* wanted = Vyk::resrc.getNonEmpty("variable");
    VarList::process(wanted ? wanted : variable.get(), list);

    // Set before any getX(), which spreads the samples by this number. Null records or a count of
    // zero or less become 0, and larger counts are cut to MAX_SAMPLES.
    numSamples = records && count > 0 ? (count < MAX_SAMPLES ? count : MAX_SAMPLES) : 0;
    window = plot.getGraph().getWindow();
    currentTop = window.y2;
    // The horizontal edges hold for the whole drawing, so all panels share one time axis;
    // setPlotSize() changes only the vertical ones.
    box.x1 = window.x1 + 0.1f;
    box.x2 = window.x2 - 0.035f;
    // Without samples there is no time axis to draw panels along.
    if (numSamples == 0)
        return plot.done();
    count = numSamples;

    for (int i = 0; i < list.count; ++i) {
        // Entries of a higher layer belong to the layer 0 entry before them and are drawn with it,
        // so they are passed over here.
        if (list.getLayer(i) != 0)
            continue;
        VarSpec spec;
        // end is one past the last member: layers 0, 1, 1, 0 give end = 3 for i = 0, with members
        // 1 and 2.
        int end = i + 1;
        while (end < list.count && list.getLayer(end) >= 1)
            ++end;
        bool group = list.isGroup(i);
        if (group && list.isPlot(i)) {
            Range range;
            range.init();
            VarSpec last;
            list.get(i, last);
            // The members widen one common range, so their curves share a scale. getRange() sets
            // scale anew at each call, so the last member decides between linear and logarithmic,
            // and its format also gives the panel height.
            for (int j = i + 1; j < end; ++j) {
                list.get(j, last);
                getRange(records, count, last, range);
            }
            setPlotSize(last, 0);
            setPlot(last, range);
            drawGrid(plot, list.getName(i));
            for (int j = i + 1; j < end; ++j) {
                list.get(j, spec);
                drawPlot(plot, records, count, spec);
            }
        } else if (list.isPlot(i)) {
            Range range;
            range.init();
            list.get(i, spec);
            getRange(records, count, spec, range);
            setPlotSize(spec, 0);
            setPlot(spec, range);
            drawGrid(plot, list.getName(i));
            drawPlot(plot, records, count, spec);
        } else if (group) {
            list.get(i, spec);
            setPlotSize(spec, 1);
            // The members of a row group are all drawn at the same height, as currentTop does not
            // move between them. Here the group entry's own format sets the height.
            for (int j = i + 1; j < end; ++j) {
                VarSpec member;
                list.get(j, member);
                drawData(plot, records, count, member);
            }
            rowName(plot, list.getName(i));
        } else {
            list.get(i, spec);
            setPlotSize(spec, 1);
            drawData(plot, records, count, spec);
            rowName(plot, list.getName(i));
        }
        // Must follow all drawing of the panel, since names and row values are placed from
        // currentTop and panelHeight.
        nextPlot();
    }

    // currentTop now lies one gap below the last panel, which is where the hour labels go.
    plot.setText();
    setTextAttr(plot, labelAttr);
    plot.setTextAlign(2, 1);
    int every = labelStep(plot, count);
    for (int i = 0; i < count; i += every) {
        char text[8];
        std::snprintf(text, sizeof text, "%2.2d", hours[i] % 100);
        plot.drawText(getX(static_cast<float>(i)), currentTop, text);
    }
    return plot.done();
}

int MeteoPlot::labelStep(Plot& plot, int count) {
    if (count < 2)
        return 1;
    // Measured on the device, where the labels are drawn: the window's x and y units need not
    // be of one size.
    Graph& g = plot.getGraph();
    float spacing = std::fabs(g.plotX(getX(1)) - g.plotX(getX(0)));
    float width = HOUR_LABEL_WIDTH * std::fabs(g.plotY(currentTop) - g.plotY(currentTop - TEXT_HEIGHT));
    // Negating the comparison also catches a spacing that is not a number, and keeps zero out of
    // the division below.
    if (!(spacing > 0) || spacing >= width)
        return 1;
    // With a text height of 10 device units a label takes 20.5; at a spacing of 8 the step is 20.5
    // / 8 = 2.56 rounded up, so every third hour is written. The limit keeps a tiny spacing from
    // giving a step beyond count.
    return std::min(count, static_cast<int>(std::ceil(width / spacing)));
}

int MeteoPlot::rowName(Plot& plot, char const* name) {
    plot.setText();
    setTextAttr(plot, dataAttr);
    plot.setTextAlign(3, 3);
    return plot.drawText(box.x1 - LABEL_GAP, currentTop - panelHeight * 0.5f, name ? name : "");
}

int MeteoPlot::setPlotSize(VarSpec& spec, int row) {
    panelHeight = row ? VALUE_ROW : LINE_PANEL;
    // Where the format holds several "sz" items, the last one with an acceptable height wins.
    Strings items(spec.format, ',');
    for (int k = 0; k < items.getNum(); ++k) {
        if (!startsWith(items.getString(k), "sz"))
            continue;
        float h = items.getFloat(k, 3);
        // A height that is no height (missing, zero, negative, beyond the window) is ignored.
        if (h > 0 && h <= 10)
            panelHeight = h;
    }
    box.y2 = currentTop;
    box.y1 = currentTop - panelHeight;
    return 1;
}

int MeteoPlot::nextPlot() {
    // A value row of the default height moves the top down by 0.02 + 0.003 = 0.023.
    currentTop -= panelHeight + PANEL_GAP;
    return 1;
}

// Widens range without resetting it, so the caller must init() it first and can then pass several
// variables in turn. It also sets scale, which setPlot() and getY() depend on.
int MeteoPlot::getRange(SfcData* records, int count, VarSpec& spec, Range& range) {
    scale = LINEAR;
    Strings items(spec.format, ',');
    for (int k = 0; k < items.getNum(); ++k) {
        if (StrLib::equal(items.getString(k), "cplot")) {
            // Cloud panels take fixed limits whatever the records hold, so the height lines stand
            // at the same places in every meteogram.
            range.min = CLOUD_BOTTOM;
            range.max = CLOUD_TOP;
            scale = LOG;
            return 1;
        }
    }
    for (int i = 0; records && i < count; ++i) {
        Datum d;
        SfcDataTool::compute(records[i], spec, d);
        float v = d.getValue(0);
        // A first value that is not a number would stay as both limits, because no later
        // comparison with it is true; an infinite one would leave no usable span.
        if (!present(v) || !std::isfinite(v))
            continue;
        if (!present(range.max) || v > range.max)
            range.max = v;
        if (!present(range.min) || v < range.min)
            range.min = v;
    }
    return 1;
}

int MeteoPlot::setPlot(VarSpec&, Range& range) {
    emptyRange = false;
    // The logarithmic limits get no margin, and valueInterval is left alone because drawGrid()
    // takes its cloud lines from a table.
    if (scale == LOG) {
        valueBottom = range.min;
        valueTop = range.max;
        return 1;
    }
    float lo = range.min, hi = range.max;
    emptyRange = !present(lo) || !present(hi);
    if (emptyRange) {
        // Nothing to scale by: a panel without value lines, of a unit span.
        lo = 0;
        hi = 1;
    } else if (hi == lo) {
        // One value all along: a span around it, so that it lies in the middle and the scale
        // steps by whole units.
        lo -= 2.5f;
        hi += 2.5f;
    }
    // A tenth of the span is added at both ends, so curves stay off the frame: 10 to 20 becomes 9
    // to 21. A constant 15 was widened to 12.5 to 17.5 and ends as 12 to 18.
    valueBottom = lo - 0.1f * (hi - lo);
    valueTop = hi + 0.1f * (hi - lo);
    valueInterval = Tools::calcInterval(valueTop, valueBottom, 5);
    // An interval of zero, below zero or not finite would upset the division in drawGrid(), so a
    // fifth of the span replaces it: 2.4 for 9 to 21.
    if (!(valueInterval > 0) || !std::isfinite(valueInterval))
        valueInterval = (valueTop - valueBottom) / 5;
    return 1;
}

// Takes a fractional sample index, which drawPlot() uses for dashes beside a sample. Among 25
// samples, index 12 lies at 12 / 24, the middle of the box. A single sample has no spacing, so
// every index falls on the left edge.
float MeteoPlot::getX(float i) const {
    if (numSamples <= 1)
        return box.x1;
    return box.x1 + i / static_cast<float>(numSamples - 1) * (box.x2 - box.x1);
}

float MeteoPlot::getY(float v) const {
    float h = box.y2 - box.y1;
    if (scale == LOG) {
        // A logarithm needs positive numbers and a span above zero; anything else, including a
        // value that is not a number, is put on the bottom edge.
        if (!(v > 0) || !(valueBottom > 0) || !(valueTop > valueBottom))
            return box.y1;
        // On the scale from 100 to 30000 ft, 1000 ft lies at log(10) / log(300), about 0.40 of the
        // height. Values beyond the limits are not clamped and fall outside the box.
        return box.y1 + std::log(v / valueBottom) / std::log(valueTop / valueBottom) * h;
    }
    if (valueTop == valueBottom)
        return box.y1;
    return box.y1 + (v - valueBottom) / (valueTop - valueBottom) * h;
}

int MeteoPlot::drawGrid(Plot& plot, char const* name) {
    PlotAttr grid = gridAttr, label = labelAttr, data = dataAttr;
    int last = numSamples - 1;
    float bottom = getY(valueBottom), top = getY(valueTop);
    for (int i = 0; i < numSamples; ++i) {
        // Hours 0 and 12 take the label attribute, which sets them apart from the other hour
        // lines.
        plot.setLine(hours[i] % 12 == 0 ? label : grid);
        plot.drawLine(getX(static_cast<float>(i)), bottom, getX(static_cast<float>(i)), top);
    }

    plot.setText();
    plot.setLine(grid);
    setTextAttr(plot, grid);
    plot.setTextAlign(3, 3);
    if (scale == LOG) {
        for (CloudLine const& line : CLOUD_LINES) {
            float y = getY(line.feet);
            plot.drawLine(getX(0), y, getX(static_cast<float>(last)), y);
            plot.drawText(box.x1 - LABEL_GAP, y, line.label);
        }
    } else if (!emptyRange) {
        // Lines stand on whole multiples of the interval within the limits: for 9 to 21 and an
        // interval of 5 they are 10, 15 and 20.
        float gridTop = std::floor(valueTop / valueInterval) * valueInterval;
        float gridBottom = std::ceil(valueBottom / valueInterval) * valueInterval;
        for (int k = 0; k < MAX_GRID_LINES; ++k) {
            // Each value is computed from k, so rounding errors do not add up from line to line.
            // The small tolerance in the next test keeps the top line when its value lands just
            // above gridTop.
            float v = gridBottom + static_cast<float>(k) * valueInterval;
            if (v > gridTop + valueInterval * 0.001f)
                break;
            // A step that lands a hair off zero still labels the line "0".
            if (std::fabs(v) < valueInterval * 0.001f)
                v = 0;
            float y = getY(v);
            plot.drawLine(getX(0), y, getX(static_cast<float>(last)), y);
            // A label on the box's edge would run into the one of the next panel.
            if (y - box.y1 < TEXT_HEIGHT * 0.5f || box.y2 - y < TEXT_HEIGHT * 0.5f)
                continue;
            String text;
            Tools::toString(v, text);
            plot.drawText(box.x1 - LABEL_GAP, y, text.get());
        }
    }

    // The frame follows the grid lines because some of them run along its edges, and its own
    // attribute should be the one seen there.
    plot.setLine(label);
    plot.drawRect(getX(0), bottom, getX(static_cast<float>(last)), top);

    setTextAttr(plot, data);
    // The direction is set back after the name is written; otherwise it would carry over to the
    // text that follows.
    plot.setTextDirection(-1, 0);
    plot.setTextAlign(2, 1);
    plot.drawText(box.x1 - NAME_GAP, currentTop - panelHeight * 0.5f, name ? name : "");
    plot.setTextDirection(0, 1);
    return 1;
}

int MeteoPlot::drawPlot(Plot& plot, SfcData* records, int count, VarSpec& spec) {
    if (!records || count <= 0)
        return 1;
    // The format's items change a copy, so they hold for this variable only and the next one
    // starts again from dataAttr.
    PlotAttr line = dataAttr;
    Strings items(spec.format, ',');
    for (int k = 0; k < items.getNum(); ++k) {
        char const* item = items.getString(k);
        if (startsWith(item, "co") || startsWith(item, "st") || startsWith(item, "wi"))
            line.parse(item);
    }
    plot.setTextAlign(2, 1);
    plot.setLine(line);

    if (scale == LOG) {
        setTextAttr(plot, line);
        plot.setTextAlign(2, 1);
        for (int i = 0; i < count; ++i) {
            Datum d;
            SfcDataTool::compute(records[i], spec, d);
            float x = static_cast<float>(i);
            // Each character of the data string describes one cloud layer, and the value at the
            // same index is its height. The loop stops at whichever runs out first, the characters
            // or the value slots.
            int n = StrLib::length(d.data);
            for (int k = 0; k < Datum::NUM_VALUES && k < n; ++k) {
                char c = d.data[k];
                float h = d.getValue(k);
                // A layer without a height has no place on the scale.
                bool placed = present(h) && h > 0;
                float y = getY(h);
                switch (c) {
                case '0':
                case 'C':
                    // This mark needs no height from the record: it stands at the 2000 ft level, a
                    // little above the middle of the box.
                    plot.drawText(getX(x), getY(2000), "C");
                    break;
                case '1':
                case '2':
                case '3':
                case 'F':
                case 'S':
                case 's':
                    if (placed)
                        plot.drawLine(getX(x - 0.15f), y, getX(x + 0.15f), y);
                    break;
                case '4':
                case '5':
                case '6':
                case '7':
                case 'B':
                case 'b':
                    if (placed) {
                        // Two dashes with an open middle, from 0.1 to 0.3 of a spacing on either
                        // side, which tells this group from the unbroken lines.
                        plot.drawLine(getX(x - 0.1f), y, getX(x - 0.3f), y);
                        plot.drawLine(getX(x + 0.1f), y, getX(x + 0.3f), y);
                    }
                    break;
                case '8':
                case 'O':
                case 'o':
                    if (placed)
                        plot.drawLine(getX(x - 0.4f), y, getX(x + 0.4f), y);
                    break;
                case '9':
                case 'X':
                case 'x':
                    plot.drawText(getX(x), getY(200), "X");
                    break;
                default:
                    break;
                }
            }
        }
        return 1;
    }

    // All values are computed before any line is drawn, since the dashes depend on the neighbours
    // on both sides. Non-finite results are turned into gaps.
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Datum d;
        SfcDataTool::compute(records[i], spec, d);
        float v = d.getValue(0);
        values[static_cast<size_t>(i)] = std::isfinite(v) ? v : MISSF;
    }
    for (int i = 1; i < count; ++i) {
        float p = values[static_cast<size_t>(i - 1)], c = values[static_cast<size_t>(i)];
        float x = static_cast<float>(i);
        // Only two present neighbours are joined, so a gap breaks the curve. If the first sample
        // has no right neighbour it gets a dash of 0.6 spacings to its right, and a last sample
        // without a left neighbour gets 0.4 to its left.
        if (present(p) && present(c))
            plot.drawLine(getX(x - 1), getY(p), getX(x), getY(c));
        else if (i == 1 && present(p))
            plot.drawLine(getX(0), getY(p), getX(0.6f), getY(p));
        else if (i == count - 1 && present(c))
            plot.drawLine(getX(x - 0.4f), getY(c), getX(x), getY(c));
    }
    // A value with gaps on both sides would join nothing: a short dash keeps it in sight.
    for (int i = 1; i < count - 1; ++i) {
        float v = values[static_cast<size_t>(i)];
        if (present(v) && !present(values[static_cast<size_t>(i - 1)]) &&
            !present(values[static_cast<size_t>(i + 1)])) {
            float x = static_cast<float>(i);
            plot.drawLine(getX(x - 0.3f), getY(v), getX(x + 0.3f), getY(v));
        }
    }
    return 1;
}

int MeteoPlot::drawData(Plot& plot, SfcData* records, int count, VarSpec& spec) {
    if (!records || count <= 0)
        return 1;
    DatumPlot values;
    // The default colour is set before the variable's format is read, so the format can replace
    // it.
    values.setParam("co=green");
    values.setParam(spec.format);
    float y = currentTop - panelHeight * 0.5f;
    for (int i = 0; i < count; ++i) {
        Datum d;
        SfcDataTool::compute(records[i], spec, d);
        // The empty domain's plane passes window positions through, x as the latitude.
        d.setLoc(getX(static_cast<float>(i)), y);
        d.setFormat(spec.format);
        values.draw(plot, d);
    }
    return 1;
}

} // namespace VYK
