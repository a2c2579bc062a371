/*
 * Holds the settings shared by plots of labelled areas and runs the drawing of one frame. Settings
 * come from defaults, resources and parameter words; setFilename then selects the files, and
 * drawFrame reads them through one callback and draws through another. The drawing callback gets
 * the attributes and label size to hand to drawArea, which outlines a ring at once but only queues
 * its label. drawLabels empties that queue after all areas and maps are drawn, so no outline
 * crosses a label.
 */
#include "products/AreaPlot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "geo/EarthPoints.h"
#include "geo/Points.h"
#include "graphics/ColorFile.h"
#include "graphics/ColorMap.h"
#include "plot/MapPlot.h"
#include "plot/Plot.h"
#include "plot/PlotAttr.h"

#include <cstdlib>
#include <vector>

namespace VYK {

namespace {

// The offset given to ParamWords::from steps over the word and its separator, so it is one more
// than the word's length: 7 for "shadow=", 3 for "tz=". A new word with a value must keep the two
// numbers in step.
ParamWord<AreaPlot> const WORDS[] = {
    {"ct", 2, WordCase::ANY, [](AreaPlot& p, char const* w) { p.setColorTable(ParamWords::value(w)); }},
    {"co", 2, WordCase::ANY, [](AreaPlot& p, char const* w) { p.setColor(ParamWords::value(w)); }},
    {"nolabel", 0, WordCase::ANY, [](AreaPlot& p, char const*) { p.labelMode = 0; }},
    {"slabel", 0, WordCase::ANY, [](AreaPlot& p, char const*) { p.labelMode = 1; }},
    {"shadow", 6, WordCase::ANY,
     [](AreaPlot& p, char const* w) {
         p.setShadow(static_cast<int>(std::strtol(ParamWords::from(w, 7), nullptr, 10)));
     }},
    {"vdate", 5, WordCase::ANY, [](AreaPlot& p, char const* w) { p.setValidDate(ParamWords::from(w, 6)); }},
    {"tz", 2, WordCase::ANY, [](AreaPlot& p, char const* w) { p.setTimezone(ParamWords::from(w, 3)); }},
    {"sc", 2, WordCase::ANY,
     [](AreaPlot& p, char const* w) { p.setScale(StrLib::getFloat(ParamWords::from(w, 3))); }},
    {"fill", 4, WordCase::ANY,
     [](AreaPlot& p, char const* w) { p.fillStyle = PlotAttr::parseFillStyle(ParamWords::from(w, 5)); }},
    {"map", 0, WordCase::ANY, [](AreaPlot& p, char const*) { p.drawMap = true; }},
};

// The plane box a label takes: its lines centred on the point, each a text height high and
// about as wide per character.
struct Box {
    float x1, y1, x2, y2;
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool overlaps(Box const& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
};

} // namespace

AreaPlot::AreaPlot() { initArea("", nullptr); }

void AreaPlot::initArea(char const* conv, char const* colorSetting) {
    // Mode 0 draws no labels, 1 the label alone, and 2 adds a second line with the end time when
    // the area has one.
    labelMode = 2;
    scale = 1.0f;
    shadow = 0;
    fillStyle = 0;
    validDate.init();
    validSet = false;
    files_.init();
    colorTable.clear();
    colors.clear();
    timezone.init();
    drawMap = false;
    labels.clear();
    // The resets above must come first: readSettings is handed this object, and anything it set
    // would be lost to a later reset.
    if (StrLib::valid(conv)) {
        files_.setNameConv(conv);
        files_.readSettings(*this);
    }
    if (char const* s = Vyk::resrc.getNonEmpty("timezone"))
        setTimezone(s);
    if (char const* s = Vyk::resrc.getNonEmpty("plot_scale"))
        setScale(StrLib::getFloat(s));
    for (char const* setting : {colorSetting, "color_data"})
        if (char const* s = StrLib::valid(setting) ? Vyk::resrc.getNonEmpty(setting) : nullptr)
            setColor(s);
}

int AreaPlot::getDomain(Domain& d) { return DomainTool::set(d, "us"); }

int AreaPlot::setFilename(Date& d) {
    int found = files_.select(d);
    // A date given through setValidDate outranks the selection; without one, each selection moves
    // the valid date along.
    if (!validSet)
        validDate = d;
    return found;
}

int AreaPlot::setFilename(Date& d, char const* spec) {
    int found = files_.select(d, spec);
    if (!validSet)
        validDate = d;
    return found;
}

int AreaPlot::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int AreaPlot::setHour(char const* text) { return files_.setHour(text); }

// A size that is not a positive number ("sc=0", "sc=x") would draw labels nobody can read.
int AreaPlot::setScale(float s) {
    // Zero, negative, NaN and missing values keep the earlier scale, and the call still returns 1.
    if (s != static_cast<float>(Const::MISS) && s > 0)
        scale = s;
    return 1;
}

int AreaPlot::setTimezone(char const* text) { return timezone.set(text); }

int AreaPlot::setColorTable(char const* name) {
    colorTable.set(name ? name : "");
    return 1;
}

int AreaPlot::setColor(char const* list) {
    colors.set(list ? list : "");
    return 1;
}

int AreaPlot::setShadow(int n) {
    shadow = n < 0 ? 0 : n > MAX_SHADOW ? MAX_SHADOW : n;
    return 1;
}

int AreaPlot::setValidDate(char const* text) {
    validDate.set(text);
    // The flag is raised whatever the text holds. If the date stays unset, selectValid falls back
    // to the initial date of the selected files.
    validSet = true;
    return 1;
}

int AreaPlot::setValidDate(Date& d) {
    validDate = d;
    validSet = true;
    return 1;
}

void AreaPlot::selectValid() {
    Date selected;
    files_.getInitDate(selected);
    if (!validDate.isSet())
        validDate = selected;
    Vyk::outMessage(7, "Valid Time: ");
    if (Vyk::checkMessage(7))
        validDate.print();
}

float AreaPlot::startFrame(Plot& plot, char const* title) {
    plot.setLine();
    plot.setFill();
    plot.setText();
    if (colorTable.valid()) {
        ColorMap map;
        if (ColorFile::read(colorTable.get(), map))
            plot.setColorMap(map);
    }
    plot.addLabel("ul", title);
    String label;
    DateTool::createLabel("valid", validDate, timezone, label);
    plot.addLabel("ur", label.get());
    return scale * plot.getVert();
}

int AreaPlot::drawFrame(Plot& plot, Frame const& frame, std::function<void(Filename&)> const& read,
                        std::function<void(std::vector<PlotAttr>&, float)> const& drawAreas) {
    selectValid();
    // The series replaces any "num_hour", on a copy so that the frames of a loop stay those
    // of the selection.
    Filename series = files_.file();
    series.setNumFiles(frame.series);
    // The loop ends at the first index setFile refuses. If that is index 0 nothing is read, yet
    // the frame is still drawn.
    for (int i = 0; series.setFile(i); ++i) {
        Vyk::outMessage(8, "Reading file: %s\n", series.getName());
        read(series);
    }

    float size = startFrame(plot, frame.title);
    Strings given(colors.get(), ',');
    std::vector<PlotAttr> attrs(frame.defaults.size());
    // Entry k of the comma list goes with default k, so entries beyond the number of defaults are
    // not used.
    for (size_t k = 0; k < attrs.size(); ++k)
        attrs[k].set(given.getString(static_cast<int>(k)), frame.defaults[k]);
    MapPlot under("default,under");
    MapPlot over("over");
    if (drawMap)
        under.draw(plot);
    drawAreas(attrs, size);
    // drawArea leaves its own line attribute on the plot; it is reset before the upper map layer.
    plot.setLine();
    if (drawMap)
        over.draw(plot);
    drawLabels(plot);
    plot.setText();
    plot.done();
    return 1;
}

// A null attr draws with the plot's current line and fill, whereas an attr without a valid colour
// skips the area, label included.
void AreaPlot::drawArea(Plot& plot, EarthPoints const& ring, PlotAttr* attr, PlotAttr& text,
                        char const* label, Date const& end, float size) {
    if (attr && !attr->validColor())
        return;
    Domain domain = plot.getDomain();
    Points points(ring.num + 1);
    for (int i = 0; i < ring.num; ++i) {
        // A missing latitude ends the ring; corners after it are ignored.
        if (ring.lat[i] == Const::MISS)
            break;
        EarthPoint e(ring.lat[i], ring.lon[i]);
        Point p;
        // A corner the projection cannot show is left out rather than drawn at a missing place.
        if (domain.tran(e, p) && p.x != Const::MISS && p.y != Const::MISS)
            points.add(p);
    }
    // Closes the ring with the first corner kept, which need not be the ring's own first if that
    // one could not be projected.
    if (points.num > 0)
        points.add(0);

    if (attr) {
        plot.setLine(*attr);
        plot.setFill(*attr);
    }
    if (shadow)
        plot.getGraph().setDropShadow(shadow);
    plot.setFillStyle(fillStyle);
    if (points.num > 0) {
        if (fillStyle)
            plot.drawFill(points);
        plot.drawLine(points);
    }

    Label l;
    // A ring of fewer than three points has no inside to hold its label.
    if (labelMode == 0 || !points.getCenter(l.at))
        return;
    // The label takes copies of what it needs, because it is drawn only after this call has
    // returned.
    l.ownAttr = attr != nullptr;
    if (attr)
        l.attr = *attr;
    l.text = text;
    l.size = size;
    l.label = label ? label : "";
    if (labelMode == 2 && end.isSet()) {
        String until;
        end.toText("to %d%H%Z", until);
        l.until = until.get();
    }
    // Raised by half the line step of 0.02 so that the two lines straddle the centre: at size 1000
    // the label sits 10 above it and the end time 10 below.
    if (labelMode == 2)
        l.at.offset(0, size * 0.01f);
    labels.push_back(l);
}

void AreaPlot::drawLabels(Plot& plot) {
    // Areas inside one another (a tornado warning within a severe thunderstorm warning) put
    // their labels on one spot: a label that would cover one drawn before moves down.
    std::vector<Box> placed;
    for (Label& l : labels) {
        float height = l.size * 0.015f;
        float lineStep = l.size * 0.02f;
        size_t chars = l.label.size() > l.until.size() ? l.label.size() : l.until.size();
        // Each character counts as wide as the text is high, so 20 characters of height 15 give a
        // half width of 150.
        float halfWidth = 0.5f * static_cast<float>(chars) * height;
        float below = l.until.empty() ? 0.0f : lineStep;
        auto boxAt = [&](Point const& p) {
            return Box{p.x - halfWidth, p.y - below - 0.6f * height, p.x + halfWidth, p.y + 0.6f * height};
        };
        Box box = boxAt(l.at);
        // After each move the box is tested against all placed boxes again, since leaving one may
        // land on another. After eight moves the label is drawn where it stands, even if it still
        // overlaps.
        for (int tries = 0; tries < 8; ++tries) {
            bool clear = true;
            for (Box const& b : placed)
                clear = clear && !box.overlaps(b);
            if (clear)
                break;
            // One step is slightly more than the box height, below + 1.2 * height, so a label
            // clears its own former place: at size 1000 with two lines it moves 39.5 past a box 38
            // high.
            l.at.offset(0, -(below + 1.3f * height));
            box = boxAt(l.at);
        }
        placed.push_back(box);

        plot.setTextHeight(height);
        if (l.ownAttr)
            plot.setText(l.attr, height);
        plot.setText(l.text, height);
        // The area's colour is set last so that it wins over the colour in l.text.
        if (l.ownAttr)
            plot.setTextColor(l.attr.color_name);
        if (shadow)
            plot.getGraph().setDropShadow(shadow);
        plot.setTextAlign(2, 3);
        plot.drawText(l.at, l.label.c_str());
        if (!l.until.empty()) {
            Point under = l.at;
            under.offset(0, -lineStep);
            plot.drawText(under, l.until.c_str());
        }
    }
    // Emptied so that the next frame does not repeat these labels.
    labels.clear();
}

int AreaPlot::printArea(char const* name) {
    Vyk::printf("%s\n", name);
    // A null name is replaced because %s must not be given a null pointer.
    Vyk::printf("  Filename: %s\n", files_.file().getName() ? files_.file().getName() : "");
    Vyk::printf("  Label: %d\n", labelMode);
    Vyk::printf("  Shadow: %d\n", shadow);
    return 1;
}

} // namespace VYK
