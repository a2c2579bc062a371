/*
 * Draws the stations of a city file as labelled points, then adds free points given in the
 * "identifier" setting. The parameter text picks the marker, the label and the non-zero filter,
 * while colours, identifiers and the priority filter are read from settings at draw time.
 * setFilename has to give a valid name before draw, which returns 0 without one or when the file
 * does not open. One Datum is reused for the stations and the extra points.
 */
#include "plot/CityPlot.h"

#include "core/FileTool.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Datum.h"
#include "fields/StatPrior.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/CityTool.h"
#include "plot/DatumPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <cstdio>

namespace VYK {

namespace {

int labelText(CityData const& c, int label, char* out, int size) {
    switch (label) {
    case CityPlot::WMO:
        return StrLib::copy(out, size, c.wmo);
    case CityPlot::NUMBER:
        // The comma drops the length that snprintf returns, so that the caller gets 1.
        return std::snprintf(out, static_cast<size_t>(size), "%d", c.num), 1;
    case CityPlot::PRIORITY:
        return std::snprintf(out, static_cast<size_t>(size), "%d", c.prior), 1;
    case CityPlot::COUNTRY:
        return StrLib::copy(out, size, c.cn);
    case CityPlot::STATE:
        return StrLib::copy(out, size, c.st);
    default:
        return StrLib::copy(out, size, c.id);
    }
}

} // namespace

CityPlot::CityPlot() { init(); }

int CityPlot::init() {
    // Cleared first, since the parameter text read next may set some of them.
    marker = useFill = label = nonZero = sync = 0;
    return setParam(Vyk::resrc.get("parameter"));
}

int CityPlot::setParam(char const* text) {
    ParamWords words(text);
    return readParam(words);
}

int CityPlot::readParam(ParamWords& words) {
    // Tried in this order, the first that matches taking the item; the label words by their
    // first characters ("wmo_id" is "wmo").
    static ParamWord<CityPlot> const WORDS[] = {
        {"mark", 4, WordCase::ANY,
         [](CityPlot& c, char const* item) {
             // Skips the five characters of "mark="; the bare word picks marker 2.
             c.marker = StrLib::length(item) > 5 ? PlotAttr::parseMarker(item + 5) : 2;
         }},
        {"nzero", 5, WordCase::ANY,
         [](CityPlot& c, char const* item) {
             // A bare "nzero" switches the filter on, and "nzero=0" switches it off.
             c.nonZero = StrLib::length(item) > 6 ? StrLib::toInt(item, 6) : 1;
         }},
        {"wmo", 3, WordCase::ANY, [](CityPlot& c, char const*) { c.label = WMO; }},
        {"num", 3, WordCase::ANY, [](CityPlot& c, char const*) { c.label = NUMBER; }},
        {"pr", 2, WordCase::ANY, [](CityPlot& c, char const*) { c.label = PRIORITY; }},
        {"cn", 2, WordCase::ANY, [](CityPlot& c, char const*) { c.label = COUNTRY; }},
        {"st", 2, WordCase::ANY, [](CityPlot& c, char const*) { c.label = STATE; }},
    };
    return words.read(WORDS, *this);
}

int CityPlot::setFilename() { return setFilename(Vyk::resrc.get("city_file", "sao.cty")); }

int CityPlot::setFilename(char const* name) {
    FileTool::addPath(Vyk::getDatabasePath(), name ? name : "", cityFile);
    return 1;
}

int CityPlot::getDate(Date& d) { return d.init(), 1; }
int CityPlot::getInitDate(Date& d) { return d.init(), 1; }

int CityPlot::draw(Plot& plot) {
    CityFile file;
    if (!cityFile.valid() || !file.open(cityFile.get()))
        return 0;
    Strings items(Vyk::resrc.get("identifier", ""), ',');
    DatumPlot datums;
    PlotAttr color(Vyk::resrc.get("color_data", "green"));
    datums.setAttr(color);
    if (marker)
        datums.setMarker(marker);
    if (StrLib::valid(Vyk::resrc.get("color_fill")))
        useFill = 1;
    StatPrior prior(plot.getVert(), Vyk::resrc.get("stat_prior", ""));

    Datum d;
    CityData c;
    char text[Datum::ID_SIZE];
    while (file.read(c)) {
        if (!prior.check(c.prior) || (nonZero && c.num == 0))
            continue;
        d.init();
        d.setType(Datum::DATA);
        // An empty list lets every station through; with items given, a station that compares
        // negative is skipped.
        if (items.getNum() > 0 && CityTool::compareData(items, c) < 0)
            continue;
        d.setLoc(c.lat, c.lon);
        if (useFill) {
            // The label takes the fill's colour for the station's priority.
            d.setValue(0, static_cast<float>(c.prior));
            d.setType(Datum::TEXT);
        }
        labelText(c, label, text, sizeof text);
        d.setData(text);
        datums.draw(plot, d);
    }
    file.close();

    // Extra points: the datum keeps its type and value from the station loop.
    for (int i = 0; i < items.getNum(); ++i) {
        // An item here has the form name:lat:lon, with an optional fourth part shown in place of
        // the name. Items that yield fewer than three parts, such as a plain identifier, are
        // passed over. "Base_Camp:40.5:-105.2" draws "Base Camp" at latitude 40.5 and longitude
        // -105.2, the underscore standing for a blank. The width 19 leaves room for the terminator
        // in the 20-byte arrays.
        char name[20] = "", extra[20] = "";
        float lat = 0, lon = 0;
        if (items.scanf(i, "%19[^:]:%f:%f:%19s", name, &lat, &lon, extra) < 3)
            continue;
        char* shown = extra[0] ? extra : name;
        StrLib::replace(shown, '_', ' ');
        d.setLoc(lat, lon);
        d.setData(shown);
        datums.draw(plot, d);
    }
    return plot.done();
}

int CityPlot::print() { return Vyk::printf("CityPlot\n"); }

} // namespace VYK
