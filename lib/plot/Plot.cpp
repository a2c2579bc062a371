/*
 * Holds the state of one plot and passes drawing settings on to its graph. open() collects the
 * device, geometry, title and parameters from the arguments and the stored settings, opens the
 * graph and only then loads the colours, which need an open graph to get their values. After that
 * colorMap is the shared link: callers work with colour indexes or names, and the setters turn
 * these into the graph's values, allocating where the map still has -1. The attribute setters
 * without arguments restore defaults, while those with an attribute mostly change just what it
 * sets.
 */
#include "plot/Plot.h"

#include "core/Const.h"
#include "core/ParamWords.h"
#include "core/Prog.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "graphics/ColorFile.h"
#include "graphics/RGB.h"
#include "plot/PlotParts.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

using namespace PlotParts;

namespace {

// The value after "key" of the last item that begins with it, or null.
std::string lastValue(char const* args, char const* key, bool& found) {
    // Every match overwrites the one before, which is how the last item wins. The found flag tells
    // a key with an empty value from a key that is absent, since both return an empty string.
    std::string v;
    found = false;
    eachItem(args, [&](char const* item) {
        if (startsWith(item, key)) {
            v = item + std::strlen(key);
            found = true;
        }
    });
    return v;
}

} // namespace

// These members are set here because init() leaves them alone, except for dateFixed and foreHours,
// which it sets again.
Plot::Plot()
    : dateFixed(false), foreHours(Const::MISS), full(0), imageOutput(0), lineColor(Const::MISS),
      fillColor(Const::MISS), textColor(Const::MISS), markColor(Const::MISS) {
    title[0] = '\0';
    init();
}

// The result of open() is dropped here; a caller that has to know whether the graph opened can use
// the default constructor and call open() itself.
Plot::Plot(char const* args) : Plot() { open(args); }

Plot::~Plot() { close(); }

int Plot::close() { return graph.close(); }

int Plot::init() {
    drawingCount = numLabels = numPanels = curPanel = barOn = 0;
    dateFixed = false;
    callbacksOn = 1;
    panelSpec[0] = transColor[0] = labelFormat[0] = dataSource[0] = '\0';
    labelColor.set("");
    labelDate = Date();
    foreHours = Const::MISS;
    for (bool& d : drawOn)
        d = true;
    // Read on every init(), so clear() returns to the configured selection of parts rather than to
    // everything.
    char const* d = Vyk::resrc.get("draw");
    if (d && *d)
        setDrawing(d);
    return 1;
}

int Plot::clear() {
    init();
    graph.clear();
    return initPanel();
}

int Plot::end() {
    // Border and labels come after the data, so they lie on top of it.
    drawBorder();
    drawLabels();
    return manage();
}

int Plot::open(char const* args) {
    init();
    // The device: "de=" in the arguments wins over the setting. Its parameters are the text
    // after its first ',', else the other arguments (the "de=" token itself left out).
    bool found = false;
    std::string dev = lastValue(args, "de=", found);
    std::string params;
    bool haveParams = false;
    if (!found) {
        char const* s = Vyk::resrc.get("device");
        if (s && *s) {
            dev = s;
            found = true;
        }
    }
    if (found && !dev.empty()) {
        // A device setting of "p,x,y" gives the device "p" with the parameters "x,y". Without a
        // comma the plot's remaining arguments are handed to the device instead.
        size_t comma = dev.find(',');
        if (comma != std::string::npos) {
            params = dev.substr(comma + 1);
            dev.erase(comma);
        } else {
            eachItem(args, [&](char const* item) {
                if (startsWith(item, "de="))
                    return;
                if (!params.empty())
                    params += ',';
                params += item;
            });
        }
        haveParams = true;
    } else if (Vyk::resrc.get("inter", "")[0] && Vyk::resrc.getBool("inter")) {
        // Asked only when no device was named and the "inter" setting is on. haveParams stays
        // false, so the graph gets null for the parameters.
        String answer = Prog::prompt("Display (D) or Postscript (P): ");
        dev = answer.get() ? answer.get() : "";
    }
    // Only the first letter counts. Setting bit 0x20 turns a typed 'P' (0x50) into 'p' (0x70); a
    // device from the arguments or settings is matched as written. No device, or an unlisted
    // letter, means the display.
    char c = dev.empty() ? 'd' : static_cast<char>(haveParams ? dev[0] : (dev[0] | 0x20));
    char const* name = c == 'p' ? "postscript" : c == 'h' ? "hpgl" : c == 'm' ? "meta" : "display";
    graph.setDevice(name, haveParams ? params.c_str() : nullptr);

    std::string geom = lastValue(args, "ge=", found);
    if (!found) {
        char const* g = Vyk::resrc.get("geometry");
        if (g && *g) {
            geom = g;
            found = true;
        }
    }
    if (found) {
        GeomBox g{};
        int r = decodeGeometryStr(geom.c_str(), g);
        // 1 is a size alone, 3 an offset alone and 2 both. The fields that were not given hold
        // Const::MISS, so they must not reach the graph; 0 changes nothing.
        if (r == 1 || r == 2)
            graph.setSize(g.width, g.height);
        if (r == 2 || r == 3)
            graph.setOffset(g.x, g.y);
    }
    if (Vyk::resrc.getBool("inverse"))
        graph.setInverse(true);
    char const* bg = Vyk::resrc.get("background");
    if (bg && *bg)
        graph.setBackground(bg);
    if (Vyk::resrc.get("icon"))
        graph.setIcon(true);

    // The title falls back in steps: the "title" setting, the "name" setting without a leading
    // '+', then the program name. A title word in the parameters read below still replaces it.
    char const* t = Vyk::resrc.get("title");
    if (!t || !*t) {
        t = Vyk::resrc.get("name");
        if (t && *t == '+')
            ++t;
    }
    if (!t || !*t)
        t = Vyk::getProgramName();
    StrLib::copy(title, TITLE_SIZE, t);
    if (*title)
        graph.setTitle(title);

    imageOutput = isImageOutput(Vyk::resrc.get("output"));
    char const* lg = Vyk::resrc.get("logo");
    if (lg && *lg)
        logo.set(lg);
    char const* tz = Vyk::resrc.get("timezone");
    if (tz && *tz)
        zone.set(tz);
    // The stored parameters are read first, so that the arguments override them.
    setParam(Vyk::resrc.get("parameter"));
    setParam(args);

    graph.open();
    // On failure the plot has no colours, no callback and no panel.
    if (!graph.isOpen())
        return 0;

    colorMap.init(512);
    std::string table = lastValue(args, "ct=", found);
    if (!found)
        table = Vyk::resrc.get("color_table", "vyk.clr");
    ColorFile::read(table.c_str(), colorMap);
    // Allocating all colours now stores their graph values in the map, so later setters only have
    // to look them up.
    for (int i = 0; i < colorMap.getNum(); ++i)
        allocColor(i);
    graph.addCallback("AnyEvent", this, nullptr);
    initPanel();
    return 1;
}

int Plot::decodeGeometryStr(char const* s, GeomBox& g) {
    if (!s)
        return 0;
    float w, h, x, y;
    char sx[2], sy[2];
    // Each sign is read as a character of its own and applied afterwards: "800x600-10+20" gives x
    // -10, y 20, width 800 and height 600. The sign buffers hold one character and the terminator.
    int n = std::sscanf(s, "%fx%f%1[-+]%f%1[-+]%f", &w, &h, sx, &x, sy, &y);
    if (n == 6) {
        g = {sx[0] == '-' ? -x : x, sy[0] == '-' ? -y : y, w, h};
        return 2;
    }
    // A size with half an offset, such as "800x600-10", converts four fields; it fits none of the
    // forms and ends in 0.
    if (n == 2) {
        g = {Const::MISS, Const::MISS, w, h};
        return 1;
    }
    if (std::sscanf(s, "%1[-+]%f%1[-+]%f", sx, &x, sy, &y) == 4) {
        g = {sx[0] == '-' ? -x : x, sy[0] == '-' ? -y : y, Const::MISS, Const::MISS};
        return 3;
    }
    return 0;
}

int Plot::setParam(char const* params) {
    ParamWords words(params);
    return readParam(words);
}

int Plot::readParam(ParamWords& words) {
    using W = ParamWords;
    // Tried in this order, the first that matches taking the item. Most are prefixes of the
    // item; "full", "full_lab" and "inv" must be the whole of it.
    static ParamWord<Plot> const WORDS[] = {
        {"ti", 2, WordCase::EXACT,
         [](Plot& p, char const* item) {
             // The graph is given the stored copy, so a title cut to TITLE_SIZE reads the same in
             // both places.
             StrLib::copy(p.title, TITLE_SIZE, W::from(item, 3));
             p.graph.setTitle(p.title);
         }},
        {"bg", 2, WordCase::EXACT,
         [](Plot& p, char const* item) { p.graph.setBackground(W::from(item, 3)); }},
        {"ic", 2, WordCase::EXACT,
         [](Plot& p, char const* item) { p.graph.setIcon(StrLib::length(item) > 3); }},
        {"col=", 4, WordCase::EXACT, [](Plot& p, char const* item) { p.labelColor.set(W::value(item)); }},
        {"pan", 3, WordCase::ANY,
         [](Plot& p, char const* item) { StrLib::copy(p.panelSpec, sizeof p.panelSpec, W::value(item)); }},
        {"full", 0, WordCase::ANY, [](Plot& p, char const*) { p.full = 1; }},
        {"full_lab", 0, WordCase::ANY, [](Plot& p, char const*) { p.full = 2; }},
        {"inv", 0, WordCase::ANY, [](Plot& p, char const*) { p.graph.setInverse(true); }},
        {"bar", 3, WordCase::ANY,
         [](Plot& p, char const* item) {
             // A bare "bar=" has four characters and changes nothing; from "bar=x" the bar
             // receives "x".
             if (StrLib::length(item) > 4)
                 p.bar.setParam(item + 4);
         }},
        {"lo", 2, WordCase::ANY, [](Plot& p, char const* item) { p.logo.set(W::value(item)); }},
        {"trans_col", 9, WordCase::ANY,
         [](Plot& p, char const* item) { StrLib::copy(p.transColor, sizeof p.transColor, W::value(item)); }},
        {"tz", 2, WordCase::EXACT, [](Plot& p, char const* item) { p.zone.set(W::from(item, 3)); }},
    };
    return words.read(WORDS, *this);
}

int Plot::setDrawing(char const* spec) {
    if (!spec || !*spec) {
        for (bool& d : drawOn)
            d = true;
        return 1;
    }
    // Starting with everything off makes a plain list name exactly the wanted parts: "plot,data"
    // leaves only parts 0 and 1 on.
    for (bool& d : drawOn)
        d = false;
    // The row is the index into drawOn and the number that isDrawing takes. The second name is an
    // alias, so "sum" switches part 0 just as "plot" does.
    static char const* const keys[][2] = {{"plot", "sum"}, {"data", ""},    {"grid", "map"}, {"text_ul", ""},
                                          {"text_uc", ""}, {"text_ur", ""}, {"text_ll", ""}, {"text_lc", ""},
                                          {"text_lr", ""}, {"bord", ""}};
    bool first = true;
    eachItem(spec, [&](char const* item) {
        bool v = true;
        if (*item == '+') {
            ++item;
        } else if (*item == '-') {
            ++item;
            v = false;
            // A '-' on the first item means all but this: "-grid" switches everything on and then
            // part 2 off. On later items it only takes away from what the list has built up.
            if (first)
                for (bool& d : drawOn)
                    d = true;
        }
        first = false;
        if (std::strcmp(item, "none") == 0 || std::strcmp(item, "all") == 0) {
            for (bool& d : drawOn)
                d = *item == 'a';
        } else if (std::strcmp(item, "text") == 0) {
            for (int i = 3; i <= 9; ++i)
                drawOn[i] = v;
        } else {
            for (int i = 0; i < 10; ++i)
                if (std::strcmp(item, keys[i][0]) == 0 || (*keys[i][1] && std::strcmp(item, keys[i][1]) == 0))
                    drawOn[i] = v;
        }
    });
    return 1;
}

// An index outside 0 to 9 is answered as not drawn instead of reading past the array.
int Plot::isDrawing(int i) const { return i >= 0 && i <= 9 ? drawOn[i] : 0; }

int Plot::printDrawing() const {
    for (int i = 0; i < NUM_DRAW; ++i)
        Vyk::printf("draw[%d] = %d\n", i, drawOn[i] ? 1 : 0);
    return 1;
}

// In this and the next four setters the comma operator does the work first and then yields 1,
// whatever the call itself returned.
int Plot::setFull(int f) { return full = f, 1; }
int Plot::setLogo(char const* s) { return logo.set(s ? s : ""), 1; }
int Plot::setLabelColor(char const* s) { return labelColor.set(s ? s : ""), 1; }
int Plot::setLabelFormat(char const* s) { return StrLib::copy(labelFormat, sizeof labelFormat, s), 1; }
int Plot::setDataSource(char const* s) { return StrLib::copy(dataSource, sizeof dataSource, s), 1; }
int Plot::getDevice(String& out) { return graph.getDevice(out); }
int Plot::setCursor(int n) { return graph.setCursor(n); }
// Nothing is refreshed while the output goes to an image; the result is 1 either way.
int Plot::update() { return imageOutput ? 1 : graph.update(), 1; }
int Plot::clearRect(Rect& r) { return graph.clearRect(r); }
int Plot::getColorMap(ColorMap& m) const { return m.set(colorMap), 1; }

int Plot::message(char const* format, ...) {
    va_list ap;
    va_start(ap, format);
    ShortText t(format, ap);
    va_end(ap);
    // The finished text is passed through "%s", so a '%' in it is not taken as a format a second
    // time.
    return graph.message("%s", t.text);
}

int Plot::addCallback(char const* event, Listener* l, void const* data) {
    // callbacksOn stops only registrations made through this method; open() adds its own directly
    // to the graph.
    if (!callbacksOn)
        return 0;
    return graph.addCallback(event, l, data);
}

// Counts one finished drawing; PlanView::addLabels ends with this call.
int Plot::done() { return ++drawingCount, 1; }

// Colours -------------------------------------------------------------------------------------

int Plot::allocColor(int i) {
    // An index outside the map gives 0 without asking the graph. Otherwise the new value is stored
    // under the same index, where getColorValue and setKindColor find it next time.
    if (i < 0 || i >= colorMap.getNum())
        return 0;
    RGB c;
    colorMap.get(i, c);
    int v = graph.allocColor(c);
    colorMap.setValue(i, v);
    return v;
}

int Plot::getColorValue(char const* name) {
    int i = colorMap.getInd(name);
    // An unknown name gives 0, the same result as a failed index in allocColor.
    if (i < 0 || i == Const::MISS)
        return 0;
    int v = colorMap.getValue(i);
    return v == -1 ? allocColor(i) : v;
}

int Plot::getColorRGB(int i, float& r, float& g, float& b) const { return colorMap.getRGB(i, r, g, b); }

int Plot::setColorMap(ColorMap& m) {
    // An empty map is refused with 0, and the plot's colours stay as they are.
    if (m.getNum() < 1)
        return 0;
    for (int i = 0; i < m.getNum(); ++i) {
        RGB c;
        m.get(i, c);
        int v = graph.allocColor(c);
        // The caller's map is changed too. The same value goes into both maps, but the index k
        // that add() returns in the plot's map need not equal i.
        m.setValue(i, v);
        int k = colorMap.add(m.getName(i), c);
        colorMap.setValue(k, v);
    }
    return 1;
}

int Plot::setKindColor(int& kind, int i, int (Graph::*set)(int)) {
    // The index is recorded even when nothing is sent on. For a negative or missing one the graph
    // keeps its previous colour, and the recorded kind lets visible() tell the two cases apart.
    kind = i;
    if (i < 0 || i == Const::MISS)
        return 1;
    int v = colorMap.getValue(i);
    if (v == -1)
        v = allocColor(i);
    (graph.*set)(v);
    return 1;
}

int Plot::setLineColor(int i) { return setKindColor(lineColor, i, &Graph::setLineColor); }
int Plot::setFillColor(int i) { return setKindColor(fillColor, i, &Graph::setFillColor); }
int Plot::setTextColor(int i) { return setKindColor(textColor, i, &Graph::setTextColor); }
int Plot::setMarkColor(int i) { return setKindColor(markColor, i, &Graph::setMarkColor); }
// In this and the next three setters a name without an index takes the early return in
// setKindColor, and the graph's colour does not change.
int Plot::setLineColor(char const* n) { return setLineColor(colorMap.getInd(n)); }
int Plot::setFillColor(char const* n) { return setFillColor(colorMap.getInd(n)); }
int Plot::setTextColor(char const* n) { return setTextColor(colorMap.getInd(n)); }
int Plot::setMarkColor(char const* n) { return setMarkColor(colorMap.getInd(n)); }

int Plot::setAttrColor(PlotAttr& a, int& kind, int (Graph::*set)(int)) {
    // The name is looked up only while the index is missing, and the result is written into the
    // caller's attribute, so using it again saves the lookup.
    if (a.color == Const::MISS)
        a.color = colorMap.getInd(a.color_name);
    return setKindColor(kind, a.color, set);
}

// The text forms of the attribute setters apply a fresh attribute parsed from the text.
int Plot::setParsed(char const* s, int (Plot::*apply)(PlotAttr&)) {
    // The attribute lives for this call only, so a colour name in the text is looked up anew each
    // time.
    PlotAttr a(s);
    return (this->*apply)(a);
}

// A negative index means not to draw. Const::MISS means that no colour was chosen, which still
// draws in whatever colour the graph has.
bool Plot::visible(int kind) const { return kind >= 0 || kind == Const::MISS; }

// Attributes ----------------------------------------------------------------------------------

int Plot::setLine() {
    // The setters that take an attribute leave unset values alone, so this reset is what keeps a
    // line from inheriting the style and width of an earlier one.
    setLineColor(colorMap.getInd("white"));
    graph.setLineStyle(1);
    graph.setLineWidth(0);
    graph.setDropShadow(0);
    return 1;
}

int Plot::setLine(PlotAttr& a) {
    setAttrColor(a, lineColor, &Graph::setLineColor);
    if (a.style != Const::MISS)
        graph.setLineStyle(a.style);
    if (!isMiss(a.width))
        graph.setLineWidth(a.width);
    // Unlike style and width the shadow is written every time: a missing one becomes 0, so that a
    // line does not pick up the shadow of text drawn before it.
    graph.setDropShadow(a.shadow == Const::MISS ? 0 : a.shadow);
    return 1;
}

// setLine is overloaded; the parameter type of setParsed selects the form that takes a PlotAttr.
int Plot::setLine(char const* s) { return setParsed(s, &Plot::setLine); }

int Plot::setFill() {
    setFillColor(colorMap.getInd("white"));
    graph.setFillStyle(0);
    return 1;
}

int Plot::setFill(PlotAttr& a) {
    setAttrColor(a, fillColor, &Graph::setFillColor);
    if (a.fill != Const::MISS)
        graph.setFillStyle(a.fill);
    return 1;
}

int Plot::setFill(char const* s) { return setParsed(s, &Plot::setFill); }

int Plot::setText() {
    graph.setDropShadow(0);
    setTextColor(colorMap.getInd("white"));
    graph.setTextHeight(0.01f);
    graph.setTextWeight(1.0f);
    graph.setTextCharWidth(0);
    graph.setTextAlign(0, 0);
    graph.setTextExpansion(1.0f);
    graph.setTextDirection(0, 1);
    graph.setFont("modern.fnt");
    return 1;
}

// Text and markers are both strokes: the attribute's weight, its height (times the scale, so a
// height can act as a factor of the caller's size) and its drop shadow, each when set.
int Plot::setStroke(PlotAttr& a, float scale, int (Graph::*weight)(float), int (Graph::*size)(float)) {
    if (!isMiss(a.weight))
        (graph.*weight)(a.weight);
    // A height of 2 with a scale of 0.01 gives a size of 0.02. The weight is not scaled.
    if (!isMiss(a.height))
        (graph.*size)(a.height * scale);
    if (a.shadow != Const::MISS)
        graph.setDropShadow(a.shadow);
    return 1;
}

int Plot::setText(PlotAttr& a) { return setText(a, 1.0f); }

int Plot::setText(PlotAttr& a, float scale) {
    setAttrColor(a, textColor, &Graph::setTextColor);
    setStroke(a, scale, &Graph::setTextWeight, &Graph::setTextHeight);
    // Expansion and font exist for text only, so they are handled here and not in setStroke; an
    // empty font name keeps the current font.
    if (!isMiss(a.expansion))
        graph.setTextExpansion(a.expansion);
    if (*a.font)
        graph.setFont(a.font);
    return 1;
}

int Plot::setText(char const* s) { return setParsed(s, &Plot::setText); }

int Plot::setMark() {
    setMarkColor(colorMap.getInd("white"));
    graph.setMarkSize(0.01f);
    graph.setMarkWeight(0);
    return 1;
}

int Plot::setMark(PlotAttr& a) { return setMark(a, 1.0f); }

int Plot::setMark(PlotAttr& a, float scale) {
    setAttrColor(a, markColor, &Graph::setMarkColor);
    return setStroke(a, scale, &Graph::setMarkWeight, &Graph::setMarkSize);
}

int Plot::setMark(char const* s) { return setParsed(s, &Plot::setMark); }

int Plot::setMarkType(char const* name) { return graph.setMarkType(PlotAttr::parseMarker(name)); }

int Plot::setImageAlign(char const* code) {
    static char const* const codes[] = {"ul", "uc", "ur", "cl", "cc", "cr", "ll", "lc", "lr"};
    // The rows match codes. The first number runs from left (1) to right (3), the second from
    // bottom (1) to top (3): "ur" is 3, 3 and "cl" is 1, 2. A null or unknown code returns 0 and
    // leaves the alignment unchanged.
    static int const hv[][2] = {{1, 3}, {2, 3}, {3, 3}, {1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}};
    for (int i = 0; i < 9; ++i)
        if (code && std::strcmp(code, codes[i]) == 0)
            return graph.setImageAlign(hv[i][0], hv[i][1]);
    return 0;
}

} // namespace VYK
