/*
 * Collects soundings into the columns of a vertical section and draws them through an
 * XSectionPlot. gather must run first: it fills the parallel lists of soundings, places and
 * distances, reading one file for several stations or one file per hour for a single station. The
 * drawing steps are const and work from those lists. drawFrame comes next, because it places the
 * columns whose positions drawGround, fillGrid and drawLevels ask of the frame. Trouble that still
 * leaves something to draw is counted in failures and does not stop the gathering.
 */
#include "upperair/UpaSection.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "fields/VCoord.h"
#include "fields/VarName.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/Domain.h"
#include "geo/Wind.h"
#include "plot/FileSelection.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"
#include "plot/WindPlot.h"
#include "upperair/UpaCalc.h"
#include "upperair/UpaFile.h"
#include "upperair/UpaRawinData.h"
#include "upperair/UpaTool.h"
#include "upperair/XSectionPlot.h"

#include <cstdio>
#include <vector>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);
constexpr float TEXT_HEIGHT = 0.015f;
constexpr float TOP_PRES = 100.0f;
constexpr float TIME_SPACING = 20.0f;

UpaLevel levelAt(UpaData const& d, float pres) {
    UpaLevel level;
    level.init();
    d.interp(VCoord(5, pres), level);
    return level;
}

// A surface pressure of 500 mb or less is not taken as ground, so the line is broken there.
bool hasGround(UpaData const& d) { return d.isSfc() && d.getSfcPres() > 500.0f; }

} // namespace

UpaSection::UpaSection() : type(SPATIAL), failures(0) {}

int UpaSection::selectFile(FileSelection& files) {
    // The selection's hour rule would search the hours around the machine's clock for an
    // archived hour and find nothing.
    char const* hour = Vyk::resrc.getNonEmpty("hour");
    int len = hour ? StrLib::length(hour) : 0;
    // The hour becomes a '#' specification with a four-digit year. Eight digits get their century
    // from the first one: "22071400" gives "#2022071400", and "85071400" gives "#1985071400" since
    // '8' is not below '7'. Ten digits are passed on as they stand. Any other length or a
    // non-digit falls through to the selection's own rule.
    if (!Vyk::resrc.getNonEmpty("filename") && (len == 8 || len == 10) && StrLib::isNum(hour, len)) {
        char spec[16];
        std::snprintf(spec, sizeof spec, "#%s%s", len == 10 ? "" : hour[0] < '7' ? "20" : "19", hour);
        return files.select(spec);
    }
    return files.select();
}

int UpaSection::gather(Filename& file, char const* owner, bool printDate) {
    failures = 0;
    title.clear();
    labels.set(0);
    ids.set(Vyk::resrc.get("identifier", ""), ',');
    int n = ids.getNum();
    type = SPATIAL;
    // An empty setting can still yield one blank entry in the list, which counts as no identifier.
    if (n == 0 || (n == 1 && !StrLib::valid(ids.getString(0)))) {
        Vyk::outError("%s: No station identifier given (setting identifier)\n", owner);
        soundings.clear();
        return 0;
    }
    if (n == 1) {
        type = TIME;
        file.setNumFiles(Vyk::resrc.get("num_hour", "-72"));
        n = file.getNumFiles();
    }
    // The frame has room for 50 columns; more would be drawn over each other anyway.
    if (n > XSectionPlot::MAX_COLUMNS) {
        Vyk::outWarning("%s: %d columns, only the first %d are drawn\n", owner, n, XSectionPlot::MAX_COLUMNS);
        n = XSectionPlot::MAX_COLUMNS;
    }
    // From here getNum() is the number of columns, already cut to the maximum. The three lists get
    // the same length because the steps below index them together.
    soundings.assign(n, UpaData());
    for (UpaData& d : soundings)
        d.init();
    locs.assign(n, EarthPoint(FMISS, FMISS, FMISS));
    dists.assign(n, 0.0f);
    int ok = type == SPATIAL ? gatherSpatial(file, owner, printDate) : gatherTime(file, owner);
    if (!ok)
        return 0;
    // This test has to stay ahead of the next one: a range of no files leaves dists empty, and
    // back() must not be called on an empty vector.
    if (n < 2) {
        Vyk::outError("%s: A section needs two columns or more; this one has %d\n", owner, n);
        return 0;
    }
    // Distances are running sums that do not decrease along the path, so a last value of 0 means
    // that no column lies away from the first. The horizontal axis would then have no length.
    if (dists.back() <= 0.0f) {
        Vyk::outError("%s: The columns of the section all lie at one place\n", owner);
        return 0;
    }
    return 1;
}

int UpaSection::gatherSpatial(Filename& file, char const* owner, bool printDate) {
    int n = getNum();
    for (int i = 0; i < n; ++i)
        labels.add(ids.getString(i));
    UpaFile upa(file.getName());
    if (!upa.isOpen()) {
        Vyk::outWarning("%s: Unable to open file: %s\n", owner, file.getName());
        ++failures;
    }
    UpaRawinData raw;
    std::vector<bool> reported(static_cast<size_t>(n), false);
    // The file is read once and each report is compared with every column. There is no break after
    // a match, so a station asked for twice fills both columns, and several reports of one station
    // are merged into the same sounding.
    while (upa.isOpen() && upa.read(raw))
        for (int i = 0; i < n; ++i)
            if (UpaTool::isStation(raw.id, raw.wmo, ids.getString(i))) {
                UpaTool::merge(raw, soundings[i]);
                locs[i] = raw.getLoc();
                reported[static_cast<size_t>(i)] = true;
            }
    // A station the file has no report of (or whose report is too damaged to be known) is an
    // empty column: the user is told, not left to read the blank as calm, dry air.
    int kept = 0;
    for (int i = 0; upa.isOpen() && i < n; ++i)
        if (!reported[static_cast<size_t>(i)])
            Vyk::outWarning("%s: No report of station %s in %s\n", owner, ids.getString(i), file.getName());
        else
            ++kept;
    // Not one column with data is no section at all.
    if (upa.isOpen() && kept == 0)
        ++failures;
    Date date = upa.getDate();
    date.toText("%HZ %d %b %y", title);
    if (printDate)
        date.print();

    String path;
    FileTool::addPath(Vyk::resrc.get("file_path"), Vyk::resrc.get("city_file", "upa.cty"), path);
    CityFile cities;
    CityData city;
    // The station file supplies a position just for the columns that still lack one. A position
    // taken from a report therefore has precedence, and the first matching station record that
    // gives a latitude ends the search for its column.
    if (cities.open(path.get()))
        while (cities.read(city))
            for (int i = 0; i < n; ++i)
                if (locs[i].lat == FMISS && UpaTool::isStation(city.id, city.wmo, ids.getString(i)))
                    locs[i].set(city.lat, city.lon);
    return place(owner);
}

// Distances along the path through the stations in the order given. A station no report and
// no station record places has no distance of its own: it stands where the one before it does.
int UpaSection::place(char const* owner) {
    int n = getNum();
    int last = -1;
    for (int i = 0; i < n; ++i) {
        bool known = locs[i].lat != FMISS && locs[i].lon != FMISS;
        if (!known) {
            Vyk::outError("%s: Unknown station: %s\n", owner, ids.getString(i));
            ++failures;
        }
        dists[i] = i == 0 ? 0.0f : dists[i - 1];
        // The step is measured from the last station with a known place, not from the column
        // before. With A known, B unknown and C 300 from A, the distances are 0, 0 and 300, so the
        // unknown station adds nothing and the path stays whole.
        if (known && last >= 0)
            dists[i] += Domain::calcEarthDist(locs[last], locs[i]);
        if (known)
            last = i;
    }
    return 1;
}

int UpaSection::gatherTime(Filename& file, char const* owner) {
    int n = getNum();
    char const* id = ids.getString(0);
    int opened = 0, found = 0;
    UpaRawinData raw;
    for (int k = 0; k < n; ++k) {
        // This moves the caller's Filename along the range; after the loop it names the last file,
        // which the warning below prints as the end of the range.
        file.setFile(k);
        Vyk::outMessage(4, "File: %s\n", file.getName());
        UpaFile upa(file.getName());
        Date date;
        // A file missing from the range still has its hour on the axis.
        if (upa.isOpen()) {
            ++opened;
            date = upa.getDate();
        } else {
            file.getDate(date);
        }
        String label;
        date.toText("%d/%H", label);
        labels.add(label.get());
        if (k == 0) {
            title.append("ID: ");
            title.append(id);
            title.append(" starting ");
            String when;
            date.toText("%HZ %d %b %y", when);
            title.append(when);
        }
        while (upa.isOpen() && upa.read(raw))
            if (UpaTool::isStation(raw.id, raw.wmo, id)) {
                UpaTool::merge(raw, soundings[k]);
                ++found;
            }
        upa.close();
        // Even spacing by index, also for a missing file: column 3 stands at 60 whether or not the
        // hours before it were found.
        dists[k] = TIME_SPACING * static_cast<float>(k);
    }
    // The two cases are told apart so that the user learns whether the files or the station is
    // missing. Either one counts as a single failure.
    if (opened == 0) {
        Vyk::outWarning("%s: Unable to open any file of the range ending %s\n", owner, file.getName());
        ++failures;
    } else if (found == 0) {
        Vyk::outError("%s: No report of station %s in the files of the range\n", owner, id);
        ++failures;
    }
    return 1;
}

int UpaSection::setFrame(Plot& plot, XSectionPlot& frame, bool margins) const {
    plot.getGraph().getViewport(frame.rect);
    frame.setVertAxis(TOP_PRES, 1050.0f, 50.0f);
    // The last distance is the length of the whole section. With margins a length of 40 gives an
    // axis from -4 to 44, which keeps text and barbs of the outer columns inside the frame.
    double length = dists.empty() ? 0.0 : dists.back();
    if (margins)
        frame.setHorAxis(static_cast<float>(-0.1 * length), static_cast<float>(1.1 * length));
    else
        frame.setHorAxis(0.0f, static_cast<float>(length));
    Strings copy(labels);
    frame.setLabels(copy);
    for (int i = 0; i < getNum(); ++i)
        frame.setHorDist(i, dists[i]);
    return frame.draw(plot);
}

int UpaSection::drawGround(Plot& plot, XSectionPlot& frame) const {
    PlotAttr cyan("cyan");
    plot.setLine(cyan);
    // Each segment joins a column with the one before it, and both need a ground pressure; a
    // column without one removes the segments on both sides.
    for (int i = 1; i < getNum(); ++i) {
        UpaData const& a = soundings[i - 1];
        UpaData const& b = soundings[i];
        if (!hasGround(a) || !hasGround(b))
            continue;
        plot.drawLine(frame.getX(i - 1), frame.getY(a.getSfcPres()), frame.getX(i),
                      frame.getY(b.getSfcPres()));
    }
    return 1;
}

int UpaSection::setValueAttr(Plot& plot) {
    PlotAttr green("green");
    plot.setTextHeight(TEXT_HEIGHT);
    plot.setText(green, TEXT_HEIGHT);
    plot.setLine(green);
    plot.setFill(green);
    plot.setTextAlign(2, 3);
    return 1;
}

// The order matters: the ground line needs the columns placed by setFrame, and it leaves the line
// colour cyan, so the value attributes have to be set after it.
int UpaSection::drawFrame(Plot& plot, XSectionPlot& frame, bool margins) const {
    setFrame(plot, frame, margins);
    drawGround(plot, frame);
    return setValueAttr(plot);
}

int UpaSection::fillGrid(Plot& plot, XSectionPlot& frame, char const* name, Grid& grid) const {
    int n = getNum();
    grid.setSize(n, NUM_ROWS);
    grid.allocData();
    grid.allocLocate(plot.getDomainVal());
    for (int i = 0; i < n; ++i) {
        float sfc = soundings[i].getSfcPres();
        bool valid = sfc != FMISS && sfc >= 50.0f;
        // A column without a surface keeps missing values; its nodes stand on the rows a
        // 1000 mb surface would give, so that every node has a place.
        float ps = valid ? sfc : 1000.0f;
        // The 21 rows have 20 gaps between them. A surface at 1000 mb gives steps of 45 mb: row 20
        // at 1000, row 19 at 955, down to row 0 at 100. Each column has its own step, so the rows
        // follow the ground.
        float dp = (ps - TOP_PRES) / (NUM_ROWS - 1);
        float p = ps;
        for (int j = NUM_ROWS - 1; j >= 0; --j, p -= dp) {
            Point at(frame.getX(i), frame.getY(p));
            grid.setLocate(i, j, at);
            // Every node has its place by now; a value is added just where the column has a usable
            // surface.
            if (valid && p >= 50.0f)
                grid.setValue(i, j, UpaCalc::calc(levelAt(soundings[i], p), name));
        }
    }
    return 1;
}

int UpaSection::drawLevels(Plot& plot, XSectionPlot& frame, char const* name) const {
    bool barbs = StrLib::iequal(name, "wbarb");
    int drawn = 0;
    for (int i = 0; i < getNum(); ++i)
        for (int k = 0; k < 19; ++k) {
            // k runs from 0 to 18, so the last level is 1000 - 900 = 100 mb.
            float p = 1000.0f - 50.0f * static_cast<float>(k);
            UpaLevel level = levelAt(soundings[i], p);
            Point at(frame.getX(i), frame.getY(p));
            if (barbs) {
                // Barbs need no calculation: the interpolated wind is drawn as it is, and a level
                // without direction is passed over without being counted.
                if (level.dir == FMISS)
                    continue;
                Wind w(level.dir, level.spd);
                WindPlot::drawBarb(plot, at, w, 0.04f, 0.0f);
                ++drawn;
                continue;
            }
            float v = UpaCalc::calc(level, name);
            if (v != FMISS) {
                plot.drawFormText(at, "%.1f", static_cast<double>(v));
                ++drawn;
            }
        }
    return drawn;
}

int UpaSection::addLabels(Plot& plot, char const* name, bool withTitle) const {
    if (withTitle)
        plot.addLabel("ur", title.get());
    String label;
    VarName::makeLabel(name, UpaCalc::getUnits(name), label);
    plot.addLabel("ul", label.get());
    return plot.done();
}

} // namespace VYK
