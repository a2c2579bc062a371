/*
 * Collects the texts around a plot and draws them together with the colour bar and the logos.
 * Labels are stored raw, each with its layer and the format in force, and their escapes are
 * expanded only when they are drawn. Drawing first settles the place and height of every label,
 * shrinks those that would collide, and only then puts out text, bar and logos. Page-relative work
 * runs in transformation 0, the plot itself in the one current on entry, so the current one is
 * saved first and restored at the end.
 */
#include "plot/Plot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/ForeTime.h"
#include "core/Range.h"
#include "core/StrLib.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/PlotParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace VYK {

using namespace PlotParts;

namespace {

bool startsWithCase(char const* s, char const* p) { return s && strncasecmp(s, p, std::strlen(p)) == 0; }

// The strip a colour or enhancement bar is drawn in: under the left half of the plot area, or
// inside its bottom when the labels are drawn within the plot. Leaves transformation 0 active.
Rect barStrip(Graph& graph, int full) {
    // The plot viewport has to be read before transformation 0 is activated; afterwards
    // getViewport() gives the page.
    Rect v = graph.getViewport();
    graph.activateTran(0);
    Rect p = graph.getViewport();
    // The strip takes 5% of the page height, or the room under the plot if that is less. On a page
    // from 0 to 1 with the plot starting at 0.04, g is 0.04 and the strip runs from 0 to 0.034,
    // which leaves a small gap below the plot.
    float g = 0.05f * (p.y2 - p.y1);
    if (full != 2 && v.y1 - p.y1 < g)
        g = v.y1 - p.y1;
    float x1 = v.x1 + 0.03f * (v.x2 - v.x1), x2 = v.x1 + 0.5f * (v.x2 - v.x1);
    if (full == 2)
        return Rect(x1, v.y1 + 0.15f * g, x2, v.y1 + g);
    return Rect(x1, v.y1 - g, x2, v.y1 - 0.15f * g);
}

// Every how many boxes of a bar a value is written: at most 16 labels, and never closer than
// the longest label needs, so that labels such as "-40" "-32" never run together. The width of a
// character of the stroke font is taken as 0.9 text heights, with half a height between labels.
int barLabelStep(int boxes, float boxWidth, float textHeight, int longest) {
    // 31 boxes give a step of 2 and so 16 labels; 40 boxes give 3 and so 14.
    int step = boxes / 16 + 1;
    float needed = (0.9f * static_cast<float>(longest) + 0.5f) * textHeight;
    // With boxes 0.01 wide, text 0.01 high and 3 characters, needed is 0.032 and the step grows to
    // 4. The bound on boxes ends the loop when no step is wide enough, and a width of 0 skips it.
    while (boxWidth > 0 && static_cast<float>(step) * boxWidth < needed && step < boxes)
        ++step;
    return step;
}

} // namespace

// A full table drops the label and returns 0. The current labelFormat is copied into the label, so
// a later change of format leaves labels already added as they are.
int Plot::putLabel(char const* pos, char const* text, int layer) {
    if (numLabels >= MAX_LABELS)
        return 0;
    PlotLabel& l = labels[numLabels++];
    l.init();
    l.layer = layer;
    StrLib::copy(l.pos, PlotLabel::POS_SIZE, pos);
    StrLib::copy(l.text, PlotLabel::TEXT_SIZE, text);
    StrLib::copy(l.format, PlotLabel::FORMAT_SIZE, labelFormat);
    return 1;
}

// The label takes the count as it stands at the call. drawLabels() gives rows to layers 0 to
// drawingCount - 1, so a drawing adds its labels before the count moves past it.
int Plot::addLabel(char const* pos, char const* text) { return putLabel(pos, text, drawingCount); }
int Plot::setLabel(char const* pos, char const* text) { return putLabel(pos, text, -1); }

int Plot::printLabels() const {
    for (int i = 0; i < numLabels; ++i)
        labels[i].print();
    return 1;
}

// The order of the codes matters to drawLabels(): indices below 3 are upper, the index modulo 3 is
// left, centre or right, and 3 plus the index selects the drawOn switch. A null or unknown code
// counts as "ul".
int Plot::getLabelPosIndex(char const* pos) {
    static char const* const codes[] = {"ul", "uc", "ur", "ll", "lc", "lr"};
    for (int i = 0; i < 6; ++i)
        if (pos && std::strcmp(pos, codes[i]) == 0)
            return i;
    return 0;
}

int Plot::formatLabel(char const* format, char* out, int max) {
    // A caller that gave no room still reads the text back: it must be empty, not whatever the
    // buffer held.
    if (max < 1) {
        if (out)
            out[0] = '\0';
        return 1;
    }
    int n = 0;
    // Stops at max - 1 characters, so the closing zero always has room and long expansions are
    // cut.
    auto put = [&](char const* s) {
        while (*s && n < max - 1)
            out[n++] = *s++;
    };
    auto num = [&](char const* f, int v) {
        char b[24];
        std::snprintf(b, sizeof b, f, v);
        put(b);
    };
    DateVal dv = labelDate.get();
    for (char const* s = format ? format : ""; *s && n < max - 1; ++s) {
        if (*s == '_') {
            out[n++] = ' ';
            continue;
        }
        if (*s != '%') {
            out[n++] = *s;
            continue;
        }
        char c = s[1];
        String text;
        switch (c) {
        case 'D':
            DateTool::createLabel(labelDate, zone, text);
            put(text.get());
            break;
        // The seconds are set to missing in a copy, so labelDate keeps its own.
        case 'V': {
            Date d = labelDate;
            DateVal v = d.get();
            v.second = Const::MISS;
            d.set(v);
            DateTool::createLabel(d, zone, dataSource, foreHours, text);
            put(text.get());
            break;
        }
        case 'F':
            ForeTime::toTimeLabel(foreHours, text);
            put(text.get());
            break;
        case 'S':
            put(dataSource);
            break;
        case 'Y':
            // The precision is a minimum: a four-digit year is written whole, while month 3
            // becomes "03".
            num("%2.2d", dv.year);
            break;
        case 'y':
            num("%2.2d", labelDate.getYear00());
            break;
        case 'm':
            num("%2.2d", dv.month);
            break;
        case 'b': {
            char b[8];
            std::snprintf(b, sizeof b, "%3.3s", DateTool::getMonth(dv.month));
            put(b);
            break;
        }
        case 'a': {
            char b[8];
            std::snprintf(b, sizeof b, "%3.3s", DateTool::getDayWeek(labelDate.getDayOfWeek()));
            put(b);
            break;
        }
        case 'd':
            num("%2.2d", dv.day);
            break;
        case 'h':
            num("%2.2d", dv.hour);
            break;
        case 'n':
            num("%2.2d", dv.minute);
            break;
        // The whole hour, however many digits and with its sign.
        case 'f':
            // The cast cuts towards zero, so 1.5 hours give "1"; a missing forecast time gives
            // "0".
            num("%d", isMiss(foreHours) ? 0 : static_cast<int>(foreHours));
            break;
        case '%':
            put("%");
            break;
        default:
            // An unknown escape keeps its percent sign, and its letter is copied as plain text in
            // the next round: "%x" stays "%x". A percent sign at the very end is kept the same
            // way, without stepping over the closing zero.
            out[n++] = '%';
            continue;
        }
        // Skips the escape letter; the loop's own increment skips the percent sign.
        ++s;
    }
    out[n] = '\0';
    return 1;
}

// Wipes only the strips above and below the plot area, as wide as the plot, and leaves the picture
// between them. With both counters at 0 the next drawing starts again at the first label row.
int Plot::clearLabels() {
    Vyk::outDebug(5, "Plot labels cleared\n");
    Rect v = graph.getViewport();
    Rect p = graph.getGTran(0).getViewport();
    int t = graph.getTran();
    graph.activateTran(0);
    Rect above(v.x1, v.y2, v.x2, p.y2), below(v.x1, p.y1, v.x2, v.y1);
    graph.clearRect(above);
    graph.clearRect(below);
    graph.activateTran(t);
    numLabels = drawingCount = 0;
    return 1;
}

// A colour set for the labels wins over the resource; without either, the default contrasts with
// the background.
int Plot::labelAttr(PlotAttr& a) {
    if (labelColor.length() > 0)
        return a.set(labelColor.get());
    return a.set(Vyk::resrc.get("color_label", graph.getInverse() ? "black" : "white"));
}

// These three also switch the bar on, which makes drawLabels() draw it. Setting only the location
// or the range does not.
int Plot::setBar(ColorFill& f) { return bar.setFill(f), barOn = 1; }
int Plot::setBar(ColorFill& f, Range& r) { return bar.setFill(f), bar.setRange(r), barOn = 1; }
int Plot::setBar(Enhance& e) { return bar.setEnhance(e), barOn = 1; }
int Plot::setBarLocate(char const* code) { return bar.setLocate(code); }
int Plot::setBarRange(Range& r) { return bar.setRange(r); }

int Plot::drawBar() {
    if (bar.kind == 1)
        return drawEnhBar();
    // This default range is used only if the bar has no range of its own with a maximum.
    Range r;
    return drawBar(r), 1;
}

int Plot::drawBar(Range& given) {
    ColorFill& f = bar.fill;
    Range r = isMiss(bar.range.max) ? given : bar.range;
    int n, k0 = 0;
    if (isMiss(r.max)) {
        n = f.getNum();
    } else if (f.areValuesSet()) {
        // Both end levels count: indices 2 to 5 give 4 boxes, and k0 shifts box numbers to level
        // indices.
        k0 = f.getInd(r.min);
        n = f.getInd(r.max) - k0 + 1;
    } else if (isMiss(f.interval)) {
        n = f.getNum();
    } else {
        // The 0.01 keeps rounding from losing a box: 0 to 20 by 5 gives 4 even if the division
        // yields 3.9999.
        n = static_cast<int>((r.max - r.min) / f.interval + 0.01f);
    }
    // A bar is drawn at "ll" only. This return comes before any change of transformation, so
    // nothing has to be restored.
    if (n <= 0 || std::strcmp(bar.location, "ll") != 0)
        return 0;
    int t = graph.getTran();
    Rect b = barStrip(graph, full);
    // Boxes fill the upper half of the strip, above ym, and the lower half is kept for the values.
    float ym = (b.y1 + b.y2) / 2, w = (b.x2 - b.x1) / static_cast<float>(n);
    PlotAttr a;
    labelAttr(a);
    setText();
    float h = 0.35f * (b.y2 - b.y1);
    graph.setTextHeight(h);
    setText(a, h);
    graph.setTextAlign(1, 4);
    // A label height of 0.6 raises the text line by 0.4 of h; a missing one leaves it at the
    // bottom of the strip.
    float ty = isMiss(a.height) ? b.y1 : b.y1 + 0.35f * (b.y2 - b.y1) * (1 - a.height);
    if (*f.name)
        drawText(b.x2 + 0.01f, ty, f.name);
    graph.setTextAlign(2, 4);
    graph.setFillStyle(0);
    // Gives the value at the left edge of box i: the set level if there are any, otherwise steps
    // of the interval from the range minimum or, without one, from the base. A minimum of 10 and
    // an interval of 5 give 10, 15, 20. Without an interval the box number itself is the value.
    auto valueOf = [&](int i) {
        if (f.areValuesSet())
            return f.getValue(k0 + i);
        if (isMiss(r.min))
            return !isMiss(f.base) && !isMiss(f.interval) ? f.base + static_cast<float>(i) * f.interval
                                                          : static_cast<float>(i);
        return !isMiss(f.interval) ? r.min + static_cast<float>(i) * f.interval : static_cast<float>(i);
    };
    // The texts are measured in a pass of their own, since the label step must be known before the
    // first box is labelled.
    int longest = 1;
    for (int i = 0; i < n; ++i) {
        String s;
        Tools::toString(valueOf(i), s);
        longest = std::max(longest, static_cast<int>(s.length()));
    }
    int m = barLabelStep(n, w, h, longest);
    float x = b.x1;
    for (int i = 0; i < n; ++i) {
        int k = k0 + i;
        float val = valueOf(i);
        // A value below the first level has a negative index and takes the attributes of level 0.
        PlotAttr box = f.get(f.getInd(val) < 0 ? 0 : f.getInd(val));
        setFill(box);
        setLine(box);
        Points poly;
        poly.add(x, b.y2);
        poly.add(x + w, b.y2);
        poly.add(x + w, ym);
        poly.add(x, ym);
        poly.add(x, b.y2);
        drawFill(poly);
        // The text attributes are set again for each box, after the box has set its own fill and
        // line.
        setText(a, h);
        // A level with a text of its own has it centred under its box, whatever the step. Plain
        // values stand at the left edge, the value where the box begins, and are thinned to every
        // m-th box.
        if (f.validLabel(k)) {
            char lab[20];
            // The underscores are replaced in a copy, so the fill keeps its label.
            StrLib::copy(lab, sizeof lab, f.getLabel(k));
            for (char* c = lab; *c; ++c)
                if (*c == '_')
                    *c = ' ';
            drawText(x + w / 2, ty, lab);
        } else if (i % m == 0) {
            String s;
            Tools::toString(val, s);
            drawText(x, ty, s.get());
        }
        x += w;
    }
    setLine();
    setLine(a);
    // The frame comes last, over the edges of the boxes.
    drawRect(b.x1, ym, b.x2, b.y2);
    graph.activateTran(t);
    return 1;
}

int Plot::drawEnhBar() {
    Enhance& e = bar.enhancement;
    // Given values get one labelled box each; otherwise 256 narrow boxes show the whole colour
    // ramp without numbers.
    int n = e.valuesGiven ? e.getNum() : 256;
    if (n <= 0 || std::strcmp(bar.location, "ll") != 0)
        return 1;
    int t = graph.getTran();
    Rect b = barStrip(graph, full);
    // Without values there is nothing to write below the boxes, so they take the full height of
    // the strip.
    float ym = e.valuesGiven ? (b.y1 + b.y2) / 2 : b.y1, w = (b.x2 - b.x1) / static_cast<float>(n);
    PlotAttr a(Vyk::resrc.get("color_label", graph.getInverse() ? "black" : "white"));
    float h = 0.35f * (b.y2 - b.y1);
    graph.setTextHeight(h);
    setText(a, h);
    graph.setTextAlign(1, 4);
    if (*e.name)
        drawText(b.x2 + 0.01f, b.y1, e.name);
    graph.setTextAlign(2, 4);
    graph.setFillStyle(0);
    int longest = 1;
    // Does not run without given values; longest then stays 1 and the step is not used.
    for (int i = 0; e.valuesGiven && i < n; ++i) {
        String s;
        Tools::toString(e.getValue(i), 2, s);
        longest = std::max(longest, static_cast<int>(s.length()));
    }
    int m = barLabelStep(n, w, h, longest);
    float x = b.x1;
    for (int i = 0; i < n; ++i) {
        setFillColor(e.valuesGiven ? e.getIndex(i) : e.getColor(static_cast<float>(i)));
        Rect box(x, ym, x + w, b.y2);
        drawFill(box);
        if (e.valuesGiven && i % m == 0) {
            String s;
            Tools::toString(e.getValue(i), 2, s);
            setText(a, h);
            drawText(x, b.y1, s.get());
        }
        x += w;
    }
    setLine(a);
    drawRect(b.x1, ym, b.x2, b.y2);
    graph.activateTran(t);
    return 1;
}

// Switch 9 of drawOn is the border; 3 to 8 are the six label positions.
int Plot::drawBorder() {
    if (!drawOn[9])
        return 0;
    int t = graph.getTran();
    Rect v = graph.getViewport();
    graph.activateTran(0);
    setLine();
    PlotAttr a;
    labelAttr(a);
    setLine(a);
    drawRect(v);
    graph.activateTran(t);
    return 1;
}

int Plot::drawLabels() {
    int t = graph.getTran();
    // Read while the plot's transformation is still current, because barStrip() leaves 0 active.
    Rect v = graph.getViewport();
    Rect strip = barStrip(graph, full);
    graph.activateTran(0);
    Rect p = graph.getViewport();
    // The room above the plot sets the label size, or the room below if the plot reaches the top
    // of the page. Labels drawn within the plot get a fixed band instead.
    float space = p.y2 - v.y2;
    if (space == 0)
        space = v.y1 - p.y1;
    if (full == 2)
        space = 0.06f;
    int n = drawingCount;
    float hgt = v.y2 - v.y1;
    // Each drawing has one row, at most 3% of the plot height. With space 0.04, plot height 0.92
    // and 4 drawings, a row is 0.01 high; with 1 drawing it is cut from 0.04 to 0.0276.
    float step = n > 0 ? space / static_cast<float>(n) : space;
    if (step > 0.03f * hgt)
        step = 0.03f * hgt;
    if (space > 0.03f * hgt)
        space = 0.03f * hgt;
    Vyk::outDebug(5, "Plot labels P: %f X: %f Y: %f - %d %f\n", static_cast<double>(space),
                  static_cast<double>(v.x2 - v.x1), static_cast<double>(hgt), n, static_cast<double>(step));
    int base = full == 2 ? n - 1 : 0;
    setText();
    PlotAttr a;
    labelAttr(a);
    // "ur:Some text" goes to the upper right, an item without a colon in third place to the upper
    // left. They are added before the count below, so they take part in it as fixed labels.
    eachItem(Vyk::resrc.get("label"), [&](char const* item) {
        if (!*item)
            return;
        if (std::strlen(item) > 2 && item[2] == ':') {
            std::string pos(item, 2);
            setLabel(pos.c_str(), item + 3);
        } else {
            setLabel("ul", item);
        }
    });
    // Counts the layered labels of each position, or holds -1 once a fixed one is found. The -1
    // must stick, since a fixed label replaces the layered ones of its position: layers 0, -1, 1
    // end at -1, not 0.
    int count[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < numLabels; ++i) {
        int k = getLabelPosIndex(labels[i].pos);
        if (count[k] != -1)
            ++count[k];
        if (labels[i].layer == -1)
            count[k] = -1;
    }
    float w = v.x2 - v.x1;
    float ax[6] = {v.x1 + 0.01f * w, v.x1 + 0.5f * w, v.x2 - 0.01f * w,
                   v.x1 + 0.01f * w, v.x1 + 0.5f * w, v.x2 - 0.01f * w};
    struct Placed {
        int label;
        int k;
        Point at;
        int hal, val;
        float height;
        std::string text;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < numLabels; ++i) {
        PlotLabel& l = labels[i];
        Vyk::outDebug(5, "Plot label[%d] L: %d %s\n", i, l.layer, l.text);
        int k = getLabelPosIndex(l.pos);
        if (!drawOn[3 + k])
            continue;
        bool upper = k < 3;
        Point at(ax[k], upper ? v.y2 : v.y1);
        int hal = k % 3 + 1;
        // Alignment 1 hangs the text below its point, 5 stands it above. Outside labels thus point
        // away from the plot, inside ones into it.
        int val = upper == (full != 2) ? 5 : 1;
        char text[PlotLabel::TEXT_SIZE];
        formatLabel(l.text, text, PlotLabel::TEXT_SIZE);
        float height;
        if (count[k] >= 1) {
            // Outside the plot with 3 drawings, the upper label of layer 2 is 2 rows up, and the
            // lower one of layer 0 is 2 rows down with layer 2 next to the plot. Inside the plot
            // base is n - 1, which turns both directions round.
            float up =
                upper ? static_cast<float>(l.layer - base) : static_cast<float>(l.layer - (n - 1) + base);
            at.y += up * step;
            height = 0.75f * step;
        } else if (count[k] == -1 && l.layer == -1) {
            height = 0.75f * space;
        } else {
            continue;
        }
        placed.push_back({i, k, at, hal, val, height, text});
    }
    // A left and a right label of one line that would run into each other are both made
    // smaller until they fit, with a gap of two characters between them. A character of the
    // stroke font is taken as 0.9 text heights wide.
    for (Placed& left : placed) {
        if (left.k % 3 != 0)
            continue;
        for (Placed& right : placed) {
            // Index plus 2 is the right-hand partner on the same side, and heights within half a
            // text height count as one line.
            if (right.k != left.k + 2 || std::fabs(right.at.y - left.at.y) > 0.5f * left.height)
                continue;
            float room = right.at.x - left.at.x;
            float needed = 0.9f * (static_cast<float>(left.text.size()) * left.height +
                                   static_cast<float>(right.text.size()) * right.height) +
                           2 * 0.9f * std::max(left.height, right.height);
            // Text widths and gap all scale with the heights, so one factor is enough. With 40 and
            // 30 characters at height 0.02, needed is 1.296; a room of 0.98 brings both heights to
            // about 0.0151.
            if (needed > room && needed > 0) {
                left.height *= room / needed;
                right.height *= room / needed;
            }
        }
    }
    // A lower-right label on the row of the colour bar is made smaller until it ends two
    // characters right of the bar and its name.
    if (barOn) {
        char const* name = bar.kind == 1 ? "" : bar.fill.name;
        float barEnd = strip.x2;
        // Uses the gap and text height with which drawBar() places the name; a change there has to
        // be made here too.
        if (name && *name)
            barEnd += 0.01f + 0.9f * 0.35f * (strip.y2 - strip.y1) * static_cast<float>(std::strlen(name));
        for (Placed& l : placed) {
            float y1 = l.val == 1 ? l.at.y - l.height : l.at.y, y2 = y1 + l.height;
            if (l.k != 5 || y2 < strip.y1 || y1 > strip.y2)
                continue;
            float room = l.at.x - barEnd;
            float needed = graph.getTextWidth(l.text.c_str(), l.height) + 2 * 0.9f * l.height;
            // Needing 0.4 with a room of 0.3 scales the height by 0.75. With no room left the
            // factor would be zero or negative, so the height is then kept.
            if (needed > room && room > 0)
                l.height *= room / needed;
        }
    }
    for (Placed const& l : placed) {
        PlotAttr b(labels[l.label].format);
        graph.setTextHeight(l.height);
        setText(a, l.height);
        // The label's own format goes over the common label attributes.
        setText(b, l.height);
        graph.setTextAlign(l.hal, l.val);
        Point at = l.at;
        drawText(at, l.text.c_str());
    }
    // Must come before drawBar(), which reads the plot area from the current transformation; under
    // 0 it would take the whole page for the plot.
    graph.activateTran(t);
    if (barOn)
        drawBar();
    drawLogos();
    return 1;
}

int Plot::drawLogos() {
    if (logo.length() == 0)
        return 1;
    int before = graph.getTran();
    eachItem(logo.get(), [&](char const* item) {
        // Items that name neither a .gif nor a .png are passed over.
        if (!std::strstr(item, ".gif") && !std::strstr(item, ".png"))
            return;
        // Logos are placed in the plot's transformation 1 unless "if:" asks for the page.
        int t = 1;
        if (startsWithCase(item, "if:")) {
            t = 0;
            item += 3;
        } else if (startsWithCase(item, "im:")) {
            item += 3;
        }
        graph.activateTran(t);
        Rect w = graph.getWindow();
        char const* colon = std::strchr(item, ':');
        std::string name = colon ? std::string(item, static_cast<size_t>(colon - item)) : std::string(item);
        if (name.size() > 79)
            name.resize(79);
        char pos[10] = "";
        float x = 0, y = 0;
        if (colon) {
            // "a.png:ul:0.1:0.2" gives position and offsets. In "a.png::0.1:0.2" the position is
            // empty, which the first pattern cannot match, so the second reads the offsets alone.
            if (std::sscanf(colon, ":%9[^:]:%f:%f", pos, &x, &y) < 1)
                std::sscanf(colon, "::%f:%f", &x, &y);
        }
        String path;
        FileTool::addPath(Vyk::resrc.get("image_path"), name.c_str(), path);
        graph.message("Logo: %s", path.get());
        Vyk::outMessage(8, "Logo: %s\n", path.get());
        ImageFile f;
        Image img;
        if (!f.read(path.get(), img)) {
            Vyk::outWarning("Logo not found: %s\n", path.get());
            return;
        }
        float cx = (w.x1 + w.x2) / 2;
        struct Place {
            char const* code;
            float x, y;
            int h, v;
        } const places[] = {{"ul", w.x1, w.y2, 1, 3},
                            {"uc", cx, w.y2, 2, 3},
                            {"ur", w.x2, w.y2, 3, 3},
                            {"ll", w.x1, w.y1, 1, 1},
                            {"lc", cx, w.y1, 2, 1}};
        // The lower right corner is the default, for "lr" as well as for an empty or unknown code.
        Place at{"", w.x2, w.y1, 3, 1};
        for (Place const& pl : places)
            if (std::strcmp(pos, pl.code) == 0)
                at = pl;
        graph.setImageAlign(at.h, at.v);
        // The offsets are in window units of the transformation chosen for this logo.
        graph.drawImage(img, at.x + x, at.y + y);
    });
    // Done after the loop, so it also covers items that returned early for a logo not found.
    graph.setImageAlign(1, 3);
    graph.activateTran(before);
    return 1;
}

} // namespace VYK
