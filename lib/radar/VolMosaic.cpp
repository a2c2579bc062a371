#include "radar/VolMosaic.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Filename.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "fields/Grid.h"
#include "geo/EarthPoint.h"
#include "graphics/Image.h"
#include "radar/Lev2Data.h"
#include "radar/Lev2File.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

constexpr char const* INFO = "Level II Base refl mosaic [dBZ]";

} // namespace

// The words besides the shared ones of every mosaic (noclar, clar, crad=, interp, ramp=).
ParamWord<VolMosaic> const VolMosaic::WORDS[] = {
    {"comp", 0, WordCase::ANY, [](VolMosaic& m, char const*) { m.archive = 1; }},
    // "scan=N" and "range=KM"; the bare word, or the word and its '=', changes nothing.
    {"scan", 4, WordCase::ANY,
     [](VolMosaic& m, char const* item) {
         if (StrLib::length(item) > 5)
             m.sweep = std::atoi(item + 5);
     }},
    {"range", 5, WordCase::ANY,
     [](VolMosaic& m, char const* item) {
         if (StrLib::length(item) > 6)
             m.range = static_cast<float>(std::atoi(item + 6));
     }},
};

VolMosaic::VolMosaic() : RadMosaic("VolMosaic", MAX_THRES - 1) { init(); }

VolMosaic::VolMosaic(char const* param) : RadMosaic("VolMosaic", MAX_THRES - 1) {
    init();
    setParam(param);
}

int VolMosaic::init() {
    mode = 1;
    archive = 0;
    sweep = 1;
    range = 230.0f;
    numGates = 0;
    spacing = interval = firstKm = 0;
    dataRead = false;
    RadMosaic::init();
    setParam(Vyk::resrc.get("parameter"));
    return 1;
}

int VolMosaic::readParam(ParamWords& words) { return RadMosaic::readParam(words, WORDS, *this); }

int VolMosaic::setFileType(int type) {
    if (type == 1)
        archive = 1;
    return 1;
}

int VolMosaic::getIndex(float v) const {
    if (classes.getNum() < 2)
        return classes.getNum();
    return classes.getIndex(v);
}

float VolMosaic::getValue(int radial, int gate) const {
    if (radial < 0 || radial >= RADIALS || gate < 0 || gate >= numGates)
        return Const::MISS;
    return row(radial)[gate];
}

int VolMosaic::readSite(Filename& name, char const*) { return readSite(name); }

int VolMosaic::readSite(Filename& name) {
    dataRead = false;
    mode = 1; // a volume that names no coverage pattern is not taken for the last one's
    char const* path = name.getName() ? name.getName() : "";
    Lev2File file;
    if (!file.open(path, archive ? 1 : 0)) {
        Vyk::outWarning("VolMosaic: Unable to open file: %s\n", path);
        return 0;
    }
    site = Lev2Info();
    if (!file.getHeader(site)) {
        Vyk::outWarning("VolMosaic: not a radar volume: %s\n", path);
        file.close();
        return 0;
    }
    // A radar that neither the station list nor its volume places cannot go anywhere honest.
    if (site.latitude == static_cast<float>(Const::MISS)) {
        Vyk::outWarning("VolMosaic: the radar of %s cannot be placed; left out\n", path);
        file.close();
        return 0;
    }
    readSweep(file);
    file.close();
    return 1;
}

// The site's plane, the date and an empty polar array, at the first radial of the sweep.
int VolMosaic::startSweep(float km, float first) {
    EarthPoint at(site.latitude, site.longitude);
    Lev2Info::getPlane(at, numGates, km, siteDomain);
    spacing = siteDomain.get().dx;
    interval = km;
    firstKm = first;
    date = site.date;
    size_t cells = static_cast<size_t>(RADIALS) * numGates;
    if (polar.size() < cells)
        polar.resize(cells);
    std::fill(polar.begin(), polar.begin() + static_cast<long>(cells), NO_DATA);
    dataRead = true;
    if (Vyk::isDebug(3))
        siteDomain.print();
    return 1;
}

int VolMosaic::readSweep(Lev2File& file) {
    Lev2Data d;
    int lastElev = -1, previous = -1;
    while (file.getBlock(d)) {
        if (d.messType == 1 || d.messType == 31) {
            if (d.vcp != static_cast<int>(Const::MISS))
                mode = d.isClearAir() ? 2 : 1;
            if (Vyk::isDebug(5))
                d.print();
            Vyk::outMessage(d.elevNum != lastElev ? 7 : 8, "El#=%d El=%.1f Az=%.1f Ptr=%d,%d,%d Num=%d,%d\n",
                            d.elevNum, d.elevation, d.azimuth, d.refPtr, d.velPtr, d.swPtr, d.refGates,
                            d.dopGates);
            lastElev = d.elevNum;
            // Volumes go up cut by cut: the first radial above the sweep ends it.
            if (d.elevNum > sweep)
                break;
            if (d.elevNum == sweep)
                takeRadial(file, d, previous);
        }
        if (!file.nextBlock())
            break;
    }
    return dataRead ? 1 : 0;
}

int VolMosaic::takeRadial(Lev2File& file, Lev2Data const& d, int& previous) {
    if (!file.setDataType(0) || file.getNumData() <= 0 || !(std::fabs(d.azimuth) <= 720))
        return 0;
    if (!dataRead) {
        // A gate interval that cannot place the gates leaves the radial out.
        if (!(d.refSize > 0 && d.refSize < 100))
            return 0;
        numGates = std::min(file.getNumData(), MAX_GATES);
        // The first gate lies a couple of kilometres out; a garbled range counts from the radar.
        startSweep(d.refSize, d.refRange >= 0 && d.refRange < 1000 ? d.refRange : 0);
        // A volume without its archive header (a chunk of a live feed) is dated by its first
        // radial's collection time; a garbled day is no date.
        if (!date.isSet() && d.radDate > 0 && d.radDate < 100000 && d.radTime >= 0) {
            date.setDays(d.radDate);
            date.setTime(static_cast<float>(d.radTime / 1000 % 86400));
        }
    }
    int index = static_cast<int>(std::lround(d.azimuth) % RADIALS);
    if (index < 0)
        index += RADIALS;
    // One radial lost between two present ones is filled from the one before it.
    if (previous >= 0 && (index - previous == 2 || index - previous == 2 - RADIALS)) {
        float const* from = row(previous);
        std::copy(from, from + numGates, row((previous + 1) % RADIALS));
    }
    float* to = row(index);
    int got = file.getData(to, numGates);
    std::fill(to + got, to + numGates, NO_DATA);
    previous = index;
    return 1;
}

int VolMosaic::setup(Image& image) {
    if (image.values)
        return 1;
    return classes.writeValues(image);
}

float VolMosaic::sample(float g, float azimuth) const {
    if (!interpolate) {
        long gi = std::lround(g);
        if (gi < 0 || gi >= numGates)
            return Const::MISS;
        return row(static_cast<int>(std::lround(azimuth) % RADIALS))[gi];
    }
    int ig = static_cast<int>(g);
    if (g < 0 || ig >= numGates)
        return Const::MISS;
    int ia = static_cast<int>(azimuth) % RADIALS;
    int ia1 = (ia + 1) % RADIALS;
    // The last gate stands for the one beyond it, so nothing from outside the sweep enters.
    int ig1 = std::min(ig + 1, numGates - 1);
    float fg = g - ig, fa = azimuth - static_cast<int>(azimuth);
    return RadEcho::blend(row(ia)[ig], row(ia)[ig1], row(ia1)[ig], row(ia1)[ig1], fa, fg);
}

int VolMosaic::addSite(Image& image) {
    if (polar.empty() || !dataRead)
        return 0;
    if (image.domain.proj == Const::MISS) {
        image.set(siteDomain, 8);
        image.allocData();
    }
    image.setInfo(INFO);
    image.setDate(date);
    String label;
    DateTool::createLabel(date, label);
    image.setDatim(label);
    setup(image);
    if (clearAir == 0 && mode == 2)
        return 1;

    EarthPoint radar(site.latitude, site.longitude);
    Point centre;
    GridPoint s, w;
    if (!siteDomain.tran(radar, centre) || !image.tran(radar, s) || isMissing(s.x) || isMissing(s.y))
        return 1;
    // Gate k lies at the first gate's range and k intervals more, as the sweep plot has it.
    double firstGates = firstKm / interval;
    EarthPoint west;
    if (!siteDomain.tran(Point(centre.x - (numGates + firstGates) * spacing, centre.y), west) ||
        !image.tran(west, w))
        return 1;
    double reach = std::hypot(w.x - s.x, w.y - s.y);
    if (!std::isfinite(reach))
        return 1;
    // One pixel more than the reach, so the edge of the circle is not lost to the truncation;
    // the square's corners beyond the last gate find nothing.
    int radius = static_cast<int>(std::min(reach, 1.0e5)) + 1;
    eachPixel(image, s, radius, [&](int col, int row) {
        EarthPoint e;
        Point p;
        if (!image.tran(GridPoint(col, row), e) || !siteDomain.tran(e, p) || isMissing(p.x) || isMissing(p.y))
            return;
        double dx = p.x - centre.x, dy = p.y - centre.y;
        double gates = std::sqrt(dx * dx + dy * dy) / spacing; // the range in gate intervals
        double az = std::atan2(dx, dy) * Const::RDC;
        if (az < 0)
            az += 360;
        float v = sample(static_cast<float>(gates - firstGates), static_cast<float>(az));
        if (isMissing(v))
            return;
        // The filters' range along the beam in km, as the Level III mosaic has it.
        float km = static_cast<float>(gates * interval);
        RadEcho::mark(image, col, row, getIndex(echo.filter(v, km, false)));
    });
    return 1;
}

int VolMosaic::addSite(Filename& name, Image& image) {
    int read = readSite(name);
    if (!read)
        return read;
    char const* path = name.getName() ? name.getName() : "";
    // The file was read either way; what it adds is named when nothing.
    if (!dataRead) {
        Vyk::outWarning("VolMosaic: %s has no reflectivity in sweep %d; left out\n", path, sweep);
        return 1;
    }
    if (clearAir == 0 && mode == 2)
        Vyk::outWarning("VolMosaic: %s is a clear-air volume; left out by noclar\n", path);
    addSite(image);
    return 1;
}

int VolMosaic::applyMask(Image& image, Grid& mask) {
    // Without winter classes in the table there is nothing to recode into.
    int lead = classes.getLead();
    if (classes.getFreezing(lead) <= 0 && classes.getSnow(lead) <= 0)
        return 0;
    return classes.applyMask(image, mask);
}

int VolMosaic::print() const { return RadMosaic::print("%.1f "); }

int VolMosaic::printSite() const {
    Vyk::outMessage("Current site:\n");
    return site.print();
}

} // namespace VYK
