/*
 * Draws circles, markers and words on a plot from short text items. setParam keeps the raw
 * parameter text, while readParam picks out the file and colour. draw(Plot&) sets one style, then
 * hands the lines of the selected file, and after them the comma-separated items of the kept text,
 * to draw(Plot&, char const*), which parses and draws one item at a time. An item that starts with
 * no known keyword, or whose position can't be resolved, draws nothing.
 */
#include "plot/MiscPlot.h"

#include "core/File.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityTool.h"
#include "geo/EarthPoint.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

bool startsWith(char const* s, char const* p) { return std::strncmp(s, p, std::strlen(p)) == 0; }

bool station(char const* id, EarthPoint& at) { return CityTool::locate("sao.cty", id, at) == 1; }

void annotation(MiscPlot&, char const*) {}

// The annotations are drawn from the kept text; they are known words here all the same.
ParamWord<MiscPlot> const WORDS[] = {
    {"fi=", 3, WordCase::ANY, [](MiscPlot& p, char const* w) { p.files()->select(ParamWords::from(w, 3)); }},
    {"co=", 3, WordCase::ANY, [](MiscPlot& p, char const* w) { p.color.set(ParamWords::from(w, 3)); }},
    {"circle", 6, WordCase::EXACT, annotation},
    {"mark", 4, WordCase::EXACT, annotation},
    {"text", 4, WordCase::EXACT, annotation},
};

} // namespace

MiscPlot::MiscPlot() { init(); }

MiscPlot::MiscPlot(char const* text) : MiscPlot() { setParam(text); }

int MiscPlot::init() {
    color.set("white");
    return 1;
}

int MiscPlot::setColor(char const* s) { return color.set(s ? s : ""), 1; }

int MiscPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int MiscPlot::setParam(char const* text) {
    // The whole text is kept, so draw may meet a "fi=" or "co=" item again; it matches no keyword
    // there and is ignored.
    params.set(text ? text : "");
    return Drawing::setParam(text);
}

int MiscPlot::getDomain(Domain& d) { return d.set(DomainVal()); }

int MiscPlot::setFile() {
    files_.file().set(Vyk::resrc.getNonEmpty("in_file", "miscfile"));
    return 0;
}

int MiscPlot::setFilename(Date& d) { return files_.file().setDate(d); }
int MiscPlot::setFilename(Date& d, char const*) { return files_.file().setDate(d); }

int MiscPlot::print() {
    Vyk::printf("MiscPlot\n");
    return 1;
}

int MiscPlot::draw(Plot& plot) {
    plot.setLine();
    plot.setMark();
    plot.setText();
    char const* data = Vyk::resrc.get("color_data");
    PlotAttr attr;
    // A nonempty color_data resource wins over the colour set by "co=" or setColor.
    attr.parse(data && *data ? data : color.get());
    plot.setLine(attr);
    float size = plot.getVert() * 0.015f;
    plot.setMarkSize(size);
    plot.setMark(attr, size);
    plot.setTextHeight(size);
    plot.setText(attr, size);

    // Without a selected file only the parameter items are drawn. A selected file that can't be
    // opened ends the draw with 0 before those items are reached.
    char const* name = files_.file().getName();
    if (files_.file().isSet() && name && *name) {
        File f;
        if (!f.open(name, "r")) {
            Vyk::outWarning("MiscPlot: Unable to open file: %s\n", name);
            return 0;
        }
        char line[LINE_SIZE];
        while (f.getLine(line, LINE_SIZE) > 0) {
            // A scan set such as %31[^:] runs past a line end, so "mark:KDEN" would otherwise
            // carry it into the station id.
            line[std::strcspn(line, "\r\n")] = '\0';
            draw(plot, line);
        }
        f.close();
    }
    Strings items(params.get() ? params.get() : "", ',');
    for (int i = 0; i < items.getNum(); ++i)
        if (items.getString(i))
            draw(plot, items.getString(i));
    return 1;
}

// Each keyword has a blank-separated and a colon-separated form by position, then a station
// form; the first form that reads everything it needs wins.
int MiscPlot::draw(Plot& plot, char const* item) {
    if (!item)
        return 1;
    EarthPoint at;
    // The widths 31 and 23 in the formats below are ID_SIZE and WORD_SIZE less one for the
    // terminator, and must change with them.
    char id[ID_SIZE] = "";
    float lat = 0, lon = 0;
    if (startsWith(item, "circle")) {
        float r[3] = {0, 0, 0};
        int n = std::sscanf(item, "%*s %f %f %f %f %f", &lat, &lon, &r[0], &r[1], &r[2]);
        // In "circle:40:-105:50" the %*s takes the whole item and leaves no numbers, which sends
        // it on to the colon form.
        if (n < 3)
            n = std::sscanf(item, "circle:%f:%f:%f:%f:%f", &lat, &lon, &r[0], &r[1], &r[2]);
        // The first two values are the position: "circle 40 -105.3 50 100" gives n = 4, so 2
        // radii. In the station form only the id precedes them: "circle:KDEN:50:100" gives n = 3,
        // again 2 radii.
        int radii = n - 2;
        if (n >= 3) {
            at.set(lat, lon);
        } else {
            n = std::sscanf(item, "circle:%31[^:]:%f:%f:%f", id, &r[0], &r[1], &r[2]);
            radii = n - 1;
            if (n < 2 || !station(id, at))
                return 1;
        }
        for (int i = 0; i < radii && i < 3; ++i)
            plot.drawCircle(at, r[i]);
    } else if (startsWith(item, "mark")) {
        char marker[ID_SIZE] = "";
        int n = std::sscanf(item, "%*s %f %f %31s", &lat, &lon, marker);
        if (n < 2)
            n = std::sscanf(item, "mark:%f:%f:%31s", &lat, &lon, marker);
        if (n >= 2) {
            at.set(lat, lon);
        } else if (std::sscanf(item, "mark:%31[^:]:%31s", id, marker) < 1 || !station(id, at)) {
            return 1;
        }
        if (marker[0])
            plot.setMarkType(PlotAttr::parseMarker(marker));
        plot.drawMark(at);
    } else if (startsWith(item, "text")) {
        char word[WORD_SIZE] = "";
        // %23s stops at a blank, so "text 40 -105 New York" draws only "New".
        int n = std::sscanf(item, "%*s %f %f %23s", &lat, &lon, word);
        if (n < 3)
            n = std::sscanf(item, "text:%f:%f:%23s", &lat, &lon, word);
        if (n >= 3) {
            at.set(lat, lon);
        } else if (std::sscanf(item, "text:%31[^:]:%23s", id, word) < 2 || !station(id, at)) {
            return 1;
        }
        plot.drawText(at, word);
    }
    return 1;
}

} // namespace VYK
