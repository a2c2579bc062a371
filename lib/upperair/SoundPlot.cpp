/*
 * Draws one sounding as temperature and dew point curves on a thermodynamic diagram, with wind
 * barbs, heights and a column of indices. draw(Plot&) fetches the sounding, from model grids when
 * "model" is set and otherwise from the upper-air file, and passes it to the second draw(), which
 * derives the indices, the parcel and the wind parameters before it draws. Curves use the
 * diagram's transformation, while barbs, heights and text use transformation 0. The Frame saved
 * before that switch lets the later steps still convert diagram positions to the page.
 */
#include "upperair/SoundPlot.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/DateTool.h"
#include "core/LclData.h"
#include "core/ParamWords.h"
#include "core/Prog.h"
#include "core/StrLib.h"
#include "core/Timezone.h"
#include "core/Vyk.h"
#include "fields/ModelSpec.h"
#include "fields/VCoord.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/Domain.h"
#include "geo/Point.h"
#include "geo/Rect.h"
#include "geo/Wind.h"
#include "graphics/Graph.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/WindPlot.h"
#include "upperair/GridSound.h"
#include "upperair/SoundParams.h"
#include "upperair/UpaData.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"
#include "upperair/WindParams.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace VYK {

namespace {

constexpr float MISS = Const::MISS;
constexpr float ZERO_C = 273.15f;
constexpr float LINE_STEP = 0.0185f; // page units between column lines
constexpr float PARCEL_STEP = 25;    // mb
constexpr float PARCEL_TOP = 100;    // mb
constexpr float BARB_SPACING = 200;  // m between drawn barbs
constexpr float HEIGHT_LABEL = 0.012f;
constexpr float BARB_LENGTH = 0.045f; // page units
// A barb's feathers stand half a staff across its end, so a barb from the east reaches
// sqrt(1 + 0.25) staffs to the right of the diagram's edge: the column starts beyond that.
constexpr float BARB_REACH = 1.12f * BARB_LENGTH;
constexpr float COLUMN_GAP = 0.012f;

// An exact test against the marker, so it has to be made before a value is converted to other
// units.
bool present(float v) { return v != MISS; }

// The colour used where no data colour is set; it follows the background, black on an inverse
// graph.
char const* dataColor(Plot& plot) { return plot.getGraph().getInverse() ? "black" : "white"; }

// Both traces: from the first level with the value, up to the first later gap.
void drawTrace(Plot& plot, Domain& d, UpaData const& s, float UpaLevel::*value) {
    std::vector<EarthPoint> curve;
    for (int i = 0; i < s.num; ++i) {
        float v = s.levels[i].*value;
        if (!present(v) || !present(s.levels[i].pres)) {
            // With values missing, 10, 8, missing, 5 the curve holds 10 and 8 only: the leading
            // gap is skipped, the next one ends the trace. A missing pressure counts as a gap too.
            if (!curve.empty())
                break;
            continue;
        }
        // A diagram point is the value first and the pressure second.
        curve.emplace_back(v, s.levels[i].pres);
    }
    ThermPlot::drawCurve(plot, d, curve);
}

} // namespace

SoundPlot::SoundPlot() { init(); }

// The parameters are applied after init(), whose defaults would otherwise overwrite them.
SoundPlot::SoundPlot(char const* params) {
    init();
    setParam(params);
}

int SoundPlot::init() {
    diagram_type = 0;
    show_parcel = 1;
    StrLib::copy(station_id, ID_SIZE, Vyk::resrc.get("identifier", ""));
    draw_diagram = 0;
    line_color.set(Vyk::resrc.get("color_data", ""));
    parcel_color.set(Vyk::resrc.get("color_parcel", ""));
    fore_times.set("");
    files_.init();
    files_.setNameConv("upa_cvt");
    files_.readSettings(*this);
    // Last, so that what the parameter setting stores is not overwritten by the defaults above.
    return readParameterSetting();
}

int SoundPlot::getDomain(Domain& d) { return d.set(ThermPlot::getDomain(diagram_type)) ? 1 : 0; }

// Takes either a range "first-last/step", written out as a comma list, or a text stored as it
// stands. "0-12/6" becomes "0,6,12". A range is appended to the hours already held, while other
// text replaces them; null changes nothing.
int SoundPlot::setForeTime(char const* text) {
    if (!text)
        return 1;
    int a, b, c;
    char rest;
    // The extra %c detects trailing characters: only a text that ends after the step gives exactly
    // 3, so anything longer is taken as plain text.
    if (std::sscanf(text, "%d-%d/%d%c", &a, &b, &c, &rest) == 3) {
        // A step of zero or less would keep the loop below from reaching its end.
        if (c <= 0) {
            Vyk::outWarning("SoundPlot: forecast range without a positive step: %s\n", text);
            return 0;
        }
        // Room for any long and its comma, so that no hour is cut.
        char number[24];
        for (long h = a; h <= b; h += c) {
            std::snprintf(number, sizeof number, h < b ? "%ld," : "%ld", h);
            fore_times.append(number);
        }
        return 1;
    }
    fore_times.set(text);
    return 1;
}

// The words that read their value at i + 3 or i + 4 skip their own prefix, so that offset must
// change with the prefix.
ParamWord<SoundPlot> const SoundPlot::WORDS[] = {
    {"id", 2, WordCase::EXACT, [](SoundPlot& p, char const* i) { p.setId(ParamWords::value(i)); }},
    {"par=", 4, WordCase::EXACT, [](SoundPlot& p, char const* i) { p.parcel.setType(i + 4); }},
    {"parcel", 0, WordCase::EXACT, [](SoundPlot& p, char const*) { p.show_parcel = 1; }},
    {"noparcel", 0, WordCase::EXACT, [](SoundPlot& p, char const*) { p.show_parcel = 0; }},
    {"diag", 0, WordCase::EXACT, [](SoundPlot& p, char const*) { p.draw_diagram = 1; }},
    {"co=", 3, WordCase::EXACT, [](SoundPlot& p, char const* i) { p.setLineColor(i + 3); }},
    {"cosd", 4, WordCase::EXACT,
     [](SoundPlot& p, char const* i) { p.setParcelColor(ParamWords::from(i, 5)); }},
};

int SoundPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

// The same setting decides the source in draw(), so the loop type and the data drawn agree.
int SoundPlot::getLoopType() { return Vyk::resrc.getNonEmpty("model") ? 2 : 1; }

int SoundPlot::print() {
    Vyk::printf("SoundPlot\n");
    parcel.printParcel();
    return 1;
}

int SoundPlot::setType(int type) {
    diagram_type = type;
    return 1;
}

int SoundPlot::setType(char const* name) { return setType(ThermPlot::getType(name)); }
int SoundPlot::setHour(char const* text) {
    files_.setHour(text);
    return 1;
}

// Null is stored as an empty identifier, which makes draw() take the first report of the file and
// promptId() ask for a station.
int SoundPlot::setId(char const* id) {
    StrLib::copy(station_id, ID_SIZE, id ? id : "");
    return 1;
}

int SoundPlot::setLineColor(char const* attr) {
    line_color.set(attr ? attr : "");
    return 1;
}

int SoundPlot::setParcelColor(char const* attr) {
    parcel_color.set(attr ? attr : "");
    return 1;
}

int SoundPlot::listIds(char const* file) {
    UpaFile in;
    if (!file || !in.open(file))
        return 0;
    String id;
    int n = 0;
    while (in.readId(id)) {
        Vyk::printf("%5s-", id.get());
        // Thirteen identifiers go on a line. The check after the loop ends a partly filled last
        // line, so 26 identifiers give two lines and no blank one.
        if (++n % 13 == 0)
            Vyk::printf("\n");
    }
    if (n % 13 != 0)
        Vyk::printf("\n");
    return 1;
}

// Gives 0 without asking when a station is already set, 1 after a prompt. The listing of the file
// comes first so the user can choose from it.
int SoundPlot::promptId() {
    if (station_id[0])
        return 0;
    listIds(files_.file().getName());
    Prog::prompt("Enter the site: ", station_id, ID_SIZE);
    return 1;
}

// Builds a sounding from model grids at one place and forecast hour. Gives 0 when the grids yield
// none.
int SoundPlot::modelSounding(char const* id, int hour, UpaData& sounding) {
    ModelSpec spec;
    spec.set(Vyk::resrc.get("model", ""));
    Filename file;
    // The naming convention of the model's first piece has precedence over "in_file"; the null
    // pointer stands for a model without one.
    char const* conv = spec.numPieces > 0 && spec.pieces[0].nameConv[0] ? spec.pieces[0].nameConv : nullptr;
    file.setNameConv(conv ? conv : Vyk::resrc.get("in_file", "grib"));
    file.setFile();
    Vyk::outMessage(Vyk::OUT4, "Reading from grid file:%s\n", file.getName() ? file.getName() : "");
    // This position is used when no identifier is given. An identifier of the form "lat,lon" is
    // taken as coordinates, and any other non-empty one is looked up in the station table.
    EarthPoint where(40, -75);
    float lat, lon;
    if (id && std::sscanf(id, "%f,%f", &lat, &lon) == 2)
        where.set(lat, lon);
    else if (id && *id)
        CityTool::locate("sao.cty", id, where);
    GridSound grids;
    if (!grids.get(file, hour, where, sounding))
        return 0;
    if (id && *id)
        sounding.setId(id);
    return 1;
}

// Gives 1 only when a sounding was found. Failed model data draws nothing, whereas a station not
// found in the file still gets an empty diagram.
int SoundPlot::draw(Plot& plot) {
    Filename& filename = files_.latest();
    UpaData sounding;
    if (Vyk::resrc.getNonEmpty("model")) {
        int hour = std::atoi(Vyk::resrc.get("time", "0"));
        // atoi() stops at the comma, so of a list such as "6,12" the hour 6 is drawn. The list has
        // precedence over the "time" setting.
        if (fore_times.length() > 0)
            hour = std::atoi(fore_times.get());
        if (!modelSounding(station_id, hour, sounding))
            return 0;
    } else {
        char const* name = filename.getName() ? filename.getName() : "";
        Vyk::outMessage(Vyk::OUT4, "Upper air file: %s\n", name);
        UpaFile file;
        if (!*name || !file.open(name))
            Vyk::outMessage(3, "SoundPlot: Unable to open file: %s\n", name);
        UpaRawinData report;
        bool found = false;
        // The first report that fits ends the search; a file that did not open skips the loop and
        // ends as a station not found.
        while (file.isOpen() && file.read(report)) {
            CityData city;
            if (!station_id[0]) {
                if (CityTool::search("upa.cty", station_id, city))
                    sounding.setElev(city.elev);
            } else if (UpaTool::isStation(report.id, report.wmo, station_id)) {
                // Asked for by its WMO number, the station is still listed by its identifier.
                if (CityTool::search("upa.cty", report.id, city))
                    report.setElev(city.elev);
            } else {
                continue;
            }
            // The elevation from the station table is put on a matching report before this merge,
            // so that the merge works with it.
            UpaTool::merge(report, sounding);
            found = true;
            break;
        }
        // The empty sounding is given the identifier so that its title can name the station as
        // having no data.
        if (!found) {
            Vyk::outWarning("Station not found: %s\n", station_id);
            sounding.setId(station_id);
            draw(plot, sounding);
            return 0;
        }
    }
    if (Vyk::checkMessage(Vyk::OUT7))
        sounding.print();
    draw(plot, sounding);
    return 1;
}

// Writes one line and moves y down for the next; y is a reference, so the callers share one
// running position. Text beyond 63 characters is cut.
int SoundPlot::columnLine(Plot& plot, float x, float& y, char const* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    plot.drawText(x, y, text);
    y -= LINE_STEP;
    return 1;
}

// A missing value takes no line, so the lines after it move up.
int SoundPlot::stationColumn(Plot& plot, UpaData const& s, float x, float& y) {
    if (present(s.lat))
        columnLine(plot, x, y, "LAT:%2.1f", static_cast<double>(s.lat));
    if (present(s.lon))
        columnLine(plot, x, y, "LON:%2.1f", static_cast<double>(s.lon));
    if (present(s.elev))
        columnLine(plot, x, y, "EL:%1.0f", static_cast<double>(s.elev));
    // One level serves both queries in turn; it is read only after a query has succeeded.
    UpaLevel level;
    if (s.getTrop(level) && present(level.pres))
        columnLine(plot, x, y, "TP:%1.0f", static_cast<double>(level.pres));
    if (s.getMaxWnd(level) && present(level.pres))
        columnLine(plot, x, y, "MW:%1.0f", static_cast<double>(level.pres));
    return 1;
}

int SoundPlot::windColumn(Plot& plot, WindParams const& w, float x, float& y) {
    columnLine(plot, x, y, "-WIND-");
    // The storm motion keeps its line even when it is missing, so the lines below stay put.
    Point at(x, y);
    if (present(w.storm.dir))
        plot.drawFormText(at, "STM:%1.0f/%1.0f", static_cast<double>(w.storm.dir),
                          static_cast<double>(w.storm.speed));
    // The storm line does not go through columnLine(), so its step is made here, drawn or not.
    y -= LINE_STEP;
    struct Row {
        char const* format;
        float value;
    } const rows[] = {
        {"HEL:%1.0f", w.hel.total}, {"SHR+:%2.1f", w.shear.veer}, {"SRDS:%1.0f", w.hel.turning},
        {"EHI:%2.1f", w.ehi},       {"BRN:%2.1f", w.brn.number},  {"BSHR:%1.0f", w.brn.shear},
    };
    // Unlike the storm motion, a missing value here leaves no gap.
    for (Row const& r : rows)
        if (present(r.value))
            columnLine(plot, x, y, r.format, static_cast<double>(r.value));
    return 1;
}

int SoundPlot::addTitles(Plot& plot, UpaData const& s, bool noData) {
    // Long identifiers with a WMO number do not fit: the title is cut at the buffer's end.
    char title[TITLE_SIZE];
    if (noData && s.num <= 0)
        StrLib::printf(title, TITLE_SIZE, "%s - No data", s.id);
    else if (s.wmo[0])
        StrLib::printf(title, TITLE_SIZE, "%s [%s] Sounding", s.id, s.wmo);
    else
        StrLib::printf(title, TITLE_SIZE, "%s Sounding", s.id);
    plot.addLabel("ul", title);
    String label;
    Timezone zone;
    Date date = s.date;
    // A generator name marks a forecast, whose label also gets that name and the forecast hour.
    if (s.genName[0])
        DateTool::createLabel(date, zone, s.genName, static_cast<float>(s.foreTime), label);
    else
        DateTool::createLabel(date, zone, label);
    plot.addLabel("ur", label.get());
    return 1;
}

// Builds the path of the lifted parcel from three parts: its start, the dry adiabat up to the
// condensation level, and the saturated adiabat above. Started at 1000 mb with condensation at 910
// mb, the points are 1000, 975, 950, 925, 910, then 900, 875 and so on to 125 mb.
int SoundPlot::drawParcel(Plot& plot, UpaData const& s, Domain& d) {
    float pres = parcel.parcel.pres, temp = parcel.parcel.temp, dewp = parcel.parcel.dewp;
    // A sounding without levels leaves the parcel without a pressure: no curve.
    if (!present(pres) || !present(temp))
        return 0;
    UpaLevel at;
    s.interp(VCoord(VCoord::PRESSURE, pres), at);
    // Calc works in kelvin and the diagram in Celsius. A missing dew point is passed on as
    // missing, not shifted.
    LclData lcl = Calc::lcl(temp + ZERO_C, present(dewp) ? dewp + ZERO_C : MISS, pres);
    // Potential temperature stays constant in dry ascent, so this one value fixes the whole lower
    // part.
    float theta = Calc::potTemp(temp + ZERO_C, pres);
    auto celsius = [](float t) { return t == MISS ? t : t - ZERO_C; };
    std::vector<EarthPoint> curve;
    curve.emplace_back(temp, pres);
    // The steps start from the sounding's level at the parcel's pressure, or from the parcel
    // itself when the interpolation gives none.
    float p = (present(at.pres) ? at.pres : pres) - PARCEL_STEP;
    // Without a condensation level (a dry parcel) the dry adiabat runs to the top of the curve.
    float dryTop = present(lcl.pres) ? lcl.pres : PARCEL_TOP;
    for (; p > dryTop; p -= PARCEL_STEP)
        curve.emplace_back(celsius(Calc::tempOnDryAd(theta, p)), p);
    if (present(lcl.pres)) {
        // The condensation level is added as its own point, since it seldom falls on a 25 mb step
        // and the curve bends there.
        curve.emplace_back(celsius(lcl.temp), lcl.pres);
        float thetaE = Calc::thetaeOnSatAd(lcl.temp, lcl.pres);
        // p is not reset: it continues from the first step that was not above dryTop, so no
        // pressure is repeated.
        for (; p > PARCEL_TOP; p -= PARCEL_STEP)
            curve.emplace_back(celsius(Calc::tempOnSatAd(thetaE, p)), p);
    }
    return ThermPlot::drawCurve(plot, d, curve);
}

int SoundPlot::drawBarbs(Plot& plot, UpaData const& s, Domain& d, Frame const& f) {
    Graph& graph = plot.getGraph();
    Rect const &vp = f.vp, &win = f.win;
    // The index of the last level drawn; its height is the base for the spacing.
    int ref = 0;
    for (int i = 0; i < s.num; ++i) {
        UpaLevel const& l = s.levels[i];
        float refHght = s.levels[ref].hght;
        // After a barb at 100 m, one at 250 m is skipped and one at 310 m is drawn, as it reaches
        // 300 m. The first level is not thinned, nor is a level without a height.
        if (i != 0 && present(l.hght) && !(l.hght >= refHght + BARB_SPACING))
            continue;
        Point edge, page;
        // The pressure is followed to the right edge of the diagram, then converted with the saved
        // transformation, because transformation 0 is active by now.
        if (!present(l.pres) || !ThermPlot::edgePoint(d, win.x2, win.y1, l.pres, edge) ||
            !graph.tranWindow(f.tran, edge.x, edge.y, 0, page.x, page.y))
            continue;
        // Only the vertical position is kept from the conversion; the barbs stand in one straight
        // column.
        page.x = vp.x2;
        if (page.y < vp.y1 || page.y > vp.y2)
            continue;
        // A calm wind has no direction, so a small circle replaces the barb.
        if (l.spd == 0) {
            plot.drawCircle(page, 0.003f);
        } else {
            Wind w(l.dir, l.spd);
            WindPlot::drawBarb(plot, page, w, BARB_LENGTH, 0);
        }
        // Reached only after drawing, so a level outside the viewport does not hold back the next
        // one.
        ref = i;
    }
    return 1;
}

int SoundPlot::drawHeights(Plot& plot, UpaData const& s, Domain& d, Frame const& f) {
    Graph& graph = plot.getGraph();
    Rect const &vp = f.vp, &win = f.win;
    // Near the ground the 50 mb steps are closer than a line of text: a height that would
    // touch the one written below it is left out.
    float written = -1e9f;
    // Going from high to low pressure makes the labels climb the page, which the comparison with
    // the last one written relies on.
    for (float p = 1000; p >= 50; p -= 50) {
        UpaLevel at;
        s.interp(VCoord(VCoord::PRESSURE, p), at);
        Point edge, page;
        if (!present(at.hght) || !ThermPlot::edgePoint(d, win.x1, win.y1, p, edge) ||
            !graph.tranWindow(f.tran, edge.x, edge.y, 0, page.x, page.y))
            continue;
        // The required gap is 0.012 * 1.25 = 0.015: after a label at 0.100, one at 0.112 is left
        // out and one at 0.118 is written.
        if (page.y >= vp.y1 && page.y <= vp.y2 && page.y - written >= HEIGHT_LABEL * 1.25f) {
            written = page.y;
            Point label(vp.x1 + 0.01f, page.y);
            plot.drawFormText(label, "%.0fm", static_cast<double>(at.hght));
        }
    }
    return 1;
}

// Derives everything first, then draws the diagram, curves, barbs, heights and text column. It
// also serves an empty sounding, whose missing values drop out of the drawing.
int SoundPlot::draw(Plot& plot, UpaData& s) {
    SoundParams indices;
    indices.set(s);
    parcel.set(s);
    if (Vyk::checkMessage(Vyk::OUT8))
        parcel.printParcel();
    WindParams winds;
    // The wind parameters need the parcel's energy, so the parcel is set first and its value
    // handed over before winds.set().
    winds.cape = parcel.cape;
    winds.set(s);

    Graph& graph = plot.getGraph();
    Frame frame;
    // Taken while the diagram's transformation is active; after the switch below it could no
    // longer be read from the graph.
    frame.tran = graph.getTran();
    graph.getViewport(frame.vp);
    graph.getWindow(frame.win);
    Rect const& vp = frame.vp;
    Domain d = plot.getDomain();
    // The background's bottom rule belongs to the diagram drawn: a tephigram's window reaches
    // lower pressures at its bottom-right corner than at the left.
    if (draw_diagram) {
        diagram.setType(diagram_type);
        diagram.draw(plot);
    }
    bool inverse = graph.getInverse();
    char const* plain = dataColor(plot);
    plot.setLine();
    PlotAttr data(line_color.get(), plain);
    plot.setLine(data);
    drawTrace(plot, d, s, &UpaLevel::temp);
    drawTrace(plot, d, s, &UpaLevel::dewp);

    plot.setTextHeight(0.015f);
    plot.setText(data);
    plot.setFill(data);
    plot.setTextAlign(2, 3);
    if (show_parcel) {
        PlotAttr parcelAttr(parcel_color.get(), inverse ? "brown" : "yellow");
        plot.setLine(parcelAttr);
        drawParcel(plot, s, d);
    }

    // From here on positions are page units; the curves above had to be drawn before this.
    graph.activateTran(0);
    plot.setLine(data);
    plot.setFill(data);
    drawBarbs(plot, s, d, frame);

    plot.setText(data);
    plot.setTextHeight(HEIGHT_LABEL);
    plot.setTextAlign(1, 3);
    drawHeights(plot, s, d, frame);

    plot.setTextAlign(1, 1);
    // The column starts right of the barbs at the top of the viewport. Every line below shares
    // this x and lowers the same y.
    float x = vp.x2 + BARB_REACH + COLUMN_GAP, y = vp.y2;
    stationColumn(plot, s, x, y);
    auto line = [&](bool show, char const* format, float v) {
        if (show && present(v))
            columnLine(plot, x, y, format, static_cast<double>(v));
    };
    // -1 is a marker, not a pressure, so it is written as BG instead of a number.
    if (present(indices.frzLevel))
        indices.frzLevel == -1 ? columnLine(plot, x, y, "FRZ: BG")
                               : columnLine(plot, x, y, "FRZ:%1.0f", static_cast<double>(indices.frzLevel));
    if (present(indices.wetBulbZero))
        indices.wetBulbZero == -1
            ? columnLine(plot, x, y, "WB0: BG")
            : columnLine(plot, x, y, "WB0:%1.0f", static_cast<double>(indices.wetBulbZero));
    line(true, "PW:%3.2f", indices.precipWater);
    line(true, "RH:%2.1f", indices.meanRelHum);
    line(true, "MAXT:%2.1f", indices.maxTemp);
    line(true, "TH:%1.0f", indices.thickness);
    line(true, "L57:%2.1f", indices.lapseRate);
    line(true, "LCL:%1.0f", indices.lcl.pres);
    line(true, "LI:%2.1f", indices.liftedIndex);
    line(true, "SI:%2.1f", indices.showalter);
    line(true, "TT:%1.0f", indices.totalTotals);
    line(true, "KI:%1.0f", indices.kIndex);
    line(true, "SW:%1.0f", indices.sweatIndex);
    line(true, "EI:%2.1f", indices.energyIndex);
    // The wind lines belong to this block too, so "noparcel" or a sounding without levels drops
    // both.
    if (show_parcel && s.num > 0) {
        columnLine(plot, x, y, "-PARCEL-");
        switch (parcel.kind) {
        case ParcelParams::SURFACE:
            columnLine(plot, x, y, "Surface");
            break;
        case ParcelParams::MEAN_LAYER:
            columnLine(plot, x, y, "%1.0f layer", static_cast<double>(parcel.depth));
            break;
        case ParcelParams::MAX_TEMP:
            columnLine(plot, x, y, "MaxT");
            break;
        case ParcelParams::GIVEN:
            columnLine(plot, x, y, "%.0f/%.0f/%.0f", static_cast<double>(parcel.parcel.pres),
                       static_cast<double>(parcel.parcel.temp), static_cast<double>(parcel.parcel.dewp));
            break;
        default:
            // An unnamed kind leaves a blank line, so the values below keep their place.
            y -= LINE_STEP;
        }
        // The parcel's lifted index is shown only when the parcel has a condensation level.
        line(present(parcel.lcl.pres), "LI:%2.1f", parcel.liftedIndex);
        line(true, "CAPE:%1.0f", parcel.cape);
        line(true, "CINH:%1.0f", parcel.cin);
        line(true, "LCL:%1.0f", parcel.lcl.pres);
        line(true, "CAP:%2.1f", parcel.capStrength);
        line(true, "LFC:%1.0f", parcel.lfcPres);
        line(true, "EL:%1.0f", parcel.elPres);
        line(true, "MPL:%1.0f", parcel.mplPres);
        windColumn(plot, winds, x, y);
    }
    addTitles(plot, s, true);
    // The caller gets back the transformation that was active on entry.
    graph.activateTran(frame.tran);
    plot.done();
    return 1;
}

} // namespace VYK
