/*
 * Gathers one sounding, from a model column or from the first matching report of the selected
 * file, and draws its wind path over a polar grid with the station and storm columns beside it.
 * draw(Plot&) does the gathering and hands over to draw(Plot&, UpaData&), which works for a
 * sounding from elsewhere too. There the path is measured before the grid is drawn, because the
 * strongest wind on it sets the rings. Grid, marks and pressures then share one LabelSpace, and
 * the order in which they claim room in it decides which labels are left out.
 */
#include "upperair/HodoPlot.h"

#include "core/ParamWords.h"
#include "core/Prog.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityTool.h"
#include "geo/Domain.h"
#include "geo/Point.h"
#include "geo/Rect.h"
#include "geo/Vect.h"
#include "geo/Wind.h"
#include "graphics/Graph.h"
#include "plot/LabelSpace.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "upperair/HodoDiag.h"
#include "upperair/ParcelParams.h"
#include "upperair/SoundPlot.h"
#include "upperair/UpaData.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"
#include "upperair/WindParams.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VYK {

HodoPlot::HodoPlot() {
    init();
    setFile();
}

int HodoPlot::init() {
    // The default of 0 sets no upper end to the path. It comes before the settings are read, so
    // that a value given there is not overwritten.
    min_pres = 0;
    return readParameterSetting();
}

int HodoPlot::getDomain(Domain& d) { return d.set(HodoDiag::getDomain(0)) ? 1 : 0; }

int HodoPlot::setFile() {
    setNameConv(nullptr);
    return files_.readSettings(*this);
}

int HodoPlot::setNameConv(char const* conv) {
    files_.setNameConv(conv && *conv ? conv : Vyk::resrc.getNonEmpty("in_file", "upa_cvt"));
    return 0;
}

// Hands the result of the selection through unchanged. The callers select while forming the
// argument, so the name listed here is already the new one.
int HodoPlot::fileMessage(int selected) {
    Vyk::outMessage(Vyk::OUT4, "Upper air file: %s\n", filename.getName() ? filename.getName() : "");
    return selected;
}

int HodoPlot::setFilename() { return fileMessage(files_.select()); }
int HodoPlot::setFilename(char const* spec) { return fileMessage(files_.select(spec)); }
int HodoPlot::setFilename(Date& d) { return fileMessage(files_.select(d)); }

// The value starts after the seven characters of "min_pr=", so "min_pr=500" gives 500. Text that
// is no number gives 0 through atof, which is the same as no limit.
ParamWord<HodoPlot> const HodoPlot::WORDS[] = {
    {"min_pr", 6, WordCase::EXACT,
     [](HodoPlot& p, char const* i) { p.min_pres = static_cast<float>(std::atof(ParamWords::from(i, 7))); }},
};

int HodoPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int HodoPlot::print() {
    Vyk::printf("HodoPlot\n");
    return 1;
}

// An identifier already set is kept and nothing is asked. Otherwise the answer is stored in the
// setting that draw() reads, so this has to run before it.
int HodoPlot::promptId() {
    if (Vyk::resrc.get("identifier"))
        return 0;
    SoundPlot::listIds(filename.getName());
    String answer;
    Prog::prompt("Enter the site: ", answer);
    Vyk::resrc.put("identifier", answer.get());
    return 1;
}

int HodoPlot::draw(Plot& plot) {
    // With an empty identifier the station test below is skipped, and the first report read from
    // the file is taken.
    char const* id = Vyk::resrc.get("identifier", "");
    UpaData sounding;
    if (Vyk::resrc.getNonEmpty("model")) {
        if (!SoundPlot::modelSounding(id, std::atoi(Vyk::resrc.get("time", "0")), sounding))
            return 0;
    } else {
        char const* name = filename.getName() ? filename.getName() : "";
        UpaFile file;
        // A file that does not open ends nothing here: isOpen() keeps the loop from running, and
        // the station warning then returns 0.
        if (!*name || !file.open(name))
            Vyk::outMessage(3, "HodoPlot: Unable to open file: %s\n", name);
        UpaRawinData report;
        bool found = false;
        // found is tested first, so that no further report is read once one has been merged.
        while (!found && file.isOpen() && file.read(report)) {
            if (*id && !UpaTool::isStation(report.id, report.wmo, id))
                continue;
            CityData city;
            if (CityTool::search("upa.cty", report.id, city))
                sounding.setElev(city.elev);
            UpaTool::merge(report, sounding);
            found = true;
        }
        if (!found) {
            Vyk::outWarning("Station not found: %s\n", id);
            return 0;
        }
    }
    return draw(plot, sounding);
}

int HodoPlot::draw(Plot& plot, UpaData& s) {
    ParcelParams parcel;
    parcel.set(s);
    WindParams winds;
    // The CAPE belongs to the parcel, not to the winds, so it is copied in before they are
    // computed from the sounding.
    winds.cape = parcel.cape;
    winds.set(s);

    Graph& graph = plot.getGraph();
    // The transformation and the viewport are taken now because the columns at the end are drawn
    // in transformation 0. The first is needed to switch back, the second to place the columns.
    int tran = graph.getTran();
    Rect vp = graph.getViewport();
    float vert = plot.getVert();

    // White paper gets the path and the column in black.
    char const* plain = graph.getInverse() ? "black" : "white";
    plot.setLine(plain);
    PlotAttr mark("red");
    plot.setMark(mark);
    plot.setMarkSize(0.02f * vert);
    plot.setMarkWeight(2);
    plot.setMarkType(2);
    PlotAttr text("lred");
    plot.setText(text);
    plot.setTextHeight(0.02f * vert);
    plot.setTextAlign(1, 4);
    // A level with a direction but no speed has no vector; it ends the path as a gap does.
    auto vector = [&](int i, Point& out) {
        if (!s.validDir(i) || !s.validSpd(i))
            return false;
        Vect v = Wind::toVect(s.getDir(i), s.getSpd(i));
        out.set(v.u, v.v);
        return true;
    };
    // Only the direction is tested here. If the first level with a direction has no speed,
    // vector() fails below and the path is empty.
    int first = 0;
    while (first < s.num && !s.validDir(first))
        ++first;
    // The levels of the path: from the first wind up to the first gap or min_pres.
    int last = first;
    // tip only receives the output of vector(), which serves here as the test for a complete wind.
    Point tip;
    float strongest = 0;
    if (first < s.num && vector(first, tip)) {
        strongest = s.getSpd(first);
        // With min_pres 500 and levels at 850, 700, 500 and 400 mb the path ends at 500. The first
        // level is not tested against min_pres.
        while (last + 1 < s.num && s.getPres(last + 1) >= min_pres && vector(last + 1, tip)) {
            ++last;
            strongest = std::max(strongest, s.getSpd(last));
        }
    } else {
        // An empty path: last < first makes the loops below run zero times, and strongest stays 0,
        // so the grid gets its smallest ring.
        last = first - 1;
    }
    // The rings follow the winds drawn, so that a weak-wind hodograph is not a knot at the centre.
    float outer = HodoDiag::outerRing(strongest), k = HodoDiag::scale(outer);
    LabelSpace space;
    HodoDiag grid;
    grid.draw(plot, outer, &space);

    // The grid was drawn through the same plot, so the attributes of the path are set again after
    // it.
    plot.setLine(plain);
    plot.setMark(mark);
    plot.setText(text);
    plot.setTextHeight(0.02f * vert);
    plot.setTextAlign(1, 4);
    // Near the centre the mandatory levels crowd: a pressure that would cover one written
    // before, or a speed of the rings, is left out (its mark stays), so that every label shown
    // can be read.
    float height = 0.02f * vert;
    auto label = [&](Point const& at, float pres) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%.0f", static_cast<double>(pres));
        // Beside its mark, not on it.
        Point p(at.x + 0.7f * height, at.y);
        if (space.take(
                LabelSpace::text(p.x, p.y + height / 2, StrLib::length(digits), height, 1, 0.15f * height)))
            plot.drawText(p, digits);
    };
    auto scaled = [&](int i, Point& p) {
        // The result of vector() is not looked at: i has to lie within first to last, where each
        // level has passed that test.
        vector(i, p);
        p.set(p.x * k, p.y * k);
    };
    // The marks first, so that no pressure is written over the mark of another level.
    for (int i = first + 1; i <= last; ++i)
        if (s.isLevelMandatory(i)) {
            Point p;
            scaled(i, p);
            // The result is ignored, since a mark is drawn even where its box meets another. The
            // claim only keeps pressures away from it.
            space.take(LabelSpace::around(p.x, p.y, height, height, 0));
        }
    Point prev;
    // A line needs two levels. The first one is just the start of the path and gets neither mark
    // nor pressure.
    if (last > first) {
        scaled(first, prev);
        for (int i = first + 1; i <= last; ++i) {
            Point p;
            scaled(i, p);
            plot.drawLine(prev, p);
            if (s.isLevelMandatory(i)) {
                plot.drawMark(p);
                label(p, s.getPres(i));
            }
            prev = p;
        }
    }

    PlotAttr column(plain);
    plot.setText(column);
    plot.setTextHeight(0.012f);
    plot.setTextAlign(1, 1);
    // The columns stand outside the polar plane, 0.05 to the right of the viewport, so they are
    // placed from its corner in transformation 0.
    graph.activateTran(0);
    float x = vp.x2 + 0.05f, y = vp.y2;
    SoundPlot::stationColumn(plot, s, x, y);
    SoundPlot::windColumn(plot, winds, x, y);
    SoundPlot::addTitles(plot, s, false);
    // Switched back before done(), so that the graph is left in the transformation it came with.
    graph.activateTran(tran);
    plot.done();
    return 1;
}

} // namespace VYK
