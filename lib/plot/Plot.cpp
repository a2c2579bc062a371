#include "plot/Plot.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/ForeTime.h"
#include "core/Prog.h"
#include "core/Range.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "geo/Spline.h"
#include "graphics/ColorFile.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "graphics/ImageRemap.h"
#include "graphics/RGB.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace VYK {

namespace {

bool startsWith(char const* s, char const* p) { return s && std::strncmp(s, p, std::strlen(p)) == 0; }
bool startsWithCase(char const* s, char const* p) { return s && strncasecmp(s, p, std::strlen(p)) == 0; }
bool endsWith(char const* s, char const* p) {
    size_t n = s ? std::strlen(s) : 0, m = std::strlen(p);
    return n >= m && std::strcmp(s + n - m, p) == 0;
}
bool isMiss(float v) { return v == Const::MISS; }

// Each comma item of `text` in turn; empty items included.
template <typename F> void eachItem(char const* text, F f) {
    if (!text)
        return;
    char const* s = text;
    for (;;) {
        char const* e = std::strchr(s, ',');
        std::string item = e ? std::string(s, static_cast<size_t>(e - s)) : std::string(s);
        f(item.c_str());
        if (!e)
            break;
        s = e + 1;
    }
}

// The value after "key" of the last item that begins with it, or null.
std::string lastValue(char const* args, char const* key, bool& found) {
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

// The plot position of an earth or grid position, or of every point of a list, in `d`. A
// position the domain cannot project comes out as (MISS, MISS) and is passed on like any other.
template <typename To, typename From> To project(Domain& d, From& in) {
    To p;
    d.tran(in, p);
    return p;
}

// A printf-style text cut to the 99 characters a plot text or message line holds.
struct ShortText {
    char text[100];
    __attribute__((format(printf, 2, 0))) ShortText(char const* format, va_list ap) {
        std::vsnprintf(text, sizeof text, format, ap);
    }
};

// The strip a colour or enhancement bar is drawn in: under the left half of the plot area, or
// inside its bottom when the labels are drawn within the plot. Leaves transformation 0 active.
Rect barStrip(Graph& graph, int full) {
    Rect v = graph.getViewport();
    graph.activateTran(0);
    Rect p = graph.getViewport();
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
    int step = boxes / 16 + 1;
    float needed = (0.9f * static_cast<float>(longest) + 0.5f) * textHeight;
    while (boxWidth > 0 && static_cast<float>(step) * boxWidth < needed && step < boxes)
        ++step;
    return step;
}

} // namespace

Plot::Plot()
    : dateFixed(false), foreHours(Const::MISS), full(0), imageOutput(0), lineColor(Const::MISS),
      fillColor(Const::MISS), textColor(Const::MISS), markColor(Const::MISS) {
    title[0] = '\0';
    init();
}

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
        String answer = Prog::prompt("Display (D) or Postscript (P): ");
        dev = answer.get() ? answer.get() : "";
    }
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
    setParam(Vyk::resrc.get("parameter"));
    setParam(args);

    graph.open();
    if (!graph.isOpen())
        return 0;

    colorMap.init(512);
    std::string table = lastValue(args, "ct=", found);
    if (!found)
        table = Vyk::resrc.get("color_table", "vyk.clr");
    ColorFile::read(table.c_str(), colorMap);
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
    int n = std::sscanf(s, "%fx%f%1[-+]%f%1[-+]%f", &w, &h, sx, &x, sy, &y);
    if (n == 6) {
        g = {sx[0] == '-' ? -x : x, sy[0] == '-' ? -y : y, w, h};
        return 2;
    }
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
    eachItem(params, [&](char const* tok) {
        char const* eq = std::strchr(tok, '=');
        char const* val = eq ? eq + 1 : "";
        size_t len = std::strlen(tok);
        char const* fourth = len > 3 ? tok + 3 : "";
        if (startsWith(tok, "ti")) {
            StrLib::copy(title, TITLE_SIZE, fourth);
            graph.setTitle(title);
        } else if (startsWith(tok, "bg")) {
            graph.setBackground(fourth);
        } else if (startsWith(tok, "ic")) {
            graph.setIcon(len > 3);
        } else if (startsWith(tok, "col")) {
            labelColor.set(val);
        } else if (startsWithCase(tok, "pan")) {
            StrLib::copy(panelSpec, sizeof panelSpec, val);
        } else if (strcasecmp(tok, "full") == 0) {
            full = 1;
        } else if (strcasecmp(tok, "full_lab") == 0) {
            full = 2;
        } else if (strcasecmp(tok, "inv") == 0) {
            graph.setInverse(true);
        } else if (startsWithCase(tok, "bar")) {
            if (len > 4)
                bar.setParam(tok + 4);
        } else if (startsWithCase(tok, "lo")) {
            logo.set(val);
        } else if (startsWithCase(tok, "trans_col")) {
            StrLib::copy(transColor, sizeof transColor, val);
        } else if (startsWith(tok, "tz")) {
            zone.set(fourth);
        }
    });
    return 1;
}

int Plot::setDrawing(char const* spec) {
    if (!spec || !*spec) {
        for (bool& d : drawOn)
            d = true;
        return 1;
    }
    for (bool& d : drawOn)
        d = false;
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

int Plot::isDrawing(int i) const { return i >= 0 && i <= 9 ? drawOn[i] : 0; }

int Plot::printDrawing() const {
    for (int i = 0; i < NUM_DRAW; ++i)
        Vyk::printf("draw[%d] = %d\n", i, drawOn[i] ? 1 : 0);
    return 1;
}

int Plot::setFull(int f) { return full = f, 1; }
int Plot::setLogo(char const* s) { return logo.set(s ? s : ""), 1; }
int Plot::setLabelColor(char const* s) { return labelColor.set(s ? s : ""), 1; }
int Plot::setLabelFormat(char const* s) { return StrLib::copy(labelFormat, sizeof labelFormat, s), 1; }
int Plot::setDataSource(char const* s) { return StrLib::copy(dataSource, sizeof dataSource, s), 1; }
int Plot::getDevice(String& out) { return graph.getDevice(out); }
int Plot::setCursor(int n) { return graph.setCursor(n); }
int Plot::update() { return imageOutput ? 1 : graph.update(), 1; }
int Plot::clearRect(Rect& r) { return graph.clearRect(r); }
int Plot::getColorMap(ColorMap& m) const { return m.set(colorMap), 1; }

int Plot::message(char const* format, ...) {
    va_list ap;
    va_start(ap, format);
    ShortText t(format, ap);
    va_end(ap);
    return graph.message("%s", t.text);
}

int Plot::addCallback(char const* event, Listener* l, void const* data) {
    if (!callbacksOn)
        return 0;
    return graph.addCallback(event, l, data);
}

int Plot::newFrame() {
    graph.newFrame();
    numLabels = drawingCount = 0;
    if (numPanels > 1) {
        curPanel = 0;
        numPanels = 1;
        Rect page = graph.getMaxViewport();
        panels[0].setLimits(page);
        graph.setWindow(page);
        graph.activateTran();
    }
    return 1;
}

int Plot::clearFrame() {
    graph.clear();
    numLabels = drawingCount = 0;
    return 1;
}

int Plot::deleteFrame(int i) { return graph.deleteFrame(i); }

int Plot::deleteAllFrames() {
    int n = graph.getNumFrames();
    for (int i = 0; i < n; ++i)
        graph.deleteFrame(0);
    return 1;
}

int Plot::done() { return ++drawingCount, 1; }

// Panels --------------------------------------------------------------------------------------

int Plot::decodePanelStr(Rect r, char const* s, GeomBox& g) {
    float w = r.x2 - r.x1, h = r.y2 - r.y1;
    g = {r.x1, r.y1, w, h};
    float a = 1, b = 1, c = 0, d = 0;
    int n = s ? std::sscanf(s, "%fx%f+%f+%f", &a, &b, &c, &d) : 0;
    if (n != 2 && n != 4)
        return 0;
    if (a > 1) {
        a = a > 8 ? 8 : a;
        b = b > 8 ? 8 : b;
        if (b < 1)
            b = 1;
        g = {c / a * w, (1 - (1 + d) / b) * h, w / a, h / b};
    } else {
        g = {c * w, d * h, a * w, b * h};
    }
    return 1;
}

int Plot::initPanel() {
    Rect rect(0, 0, 1, 1);
    if (*panelSpec) {
        GeomBox g{};
        decodePanelStr(rect, panelSpec, g);
        rect = Rect(g.x, g.y, g.x + g.width, g.y + g.height);
    }
    Rect page = graph.getMaxViewport();
    float w = page.x2 - page.x1, h = page.y2 - page.y1;
    Rect onPage(page.x1 + rect.x1 * w, page.y1 + rect.y1 * h, page.x1 + rect.x2 * w, page.y1 + rect.y2 * h);
    panels[0].setLimits(onPage);
    graph.setWindow(page);
    graph.activateTran();
    numPanels = 1;
    curPanel = 0;
    panels[0].view = page;
    return 1;
}

int Plot::setPanel(Rect& r, float aspect, int halign, int valign) {
    Panel& p = panels[curPanel];
    Rect m = graph.getMaxViewport();
    float w = m.x2 - m.x1, h = m.y2 - m.y1;
    p.offset = r;
    p.view = m;
    if (full == 0) {
        // Limits are kept on the page (NDC), as newPanel lays them out. An empty rectangle
        // (that of setPanel()) stands for the whole panel: laid out as it is, it would leave
        // a viewport of no size and no finite aspect.
        Rect& l = p.limits;
        Rect f = r.x2 > r.x1 && r.y2 > r.y1 ? r : Rect(0, 0, 1, 1);
        float lw = l.x2 - l.x1, lh = l.y2 - l.y1;
        p.view = Rect(l.x1 + lw * f.x1, l.y1 + lh * f.y1, l.x1 + lw * f.x2, l.y1 + lh * f.y2);
    }
    Vyk::outDebug(5, "Panels %f %f - %f %f\n", static_cast<double>(w), static_cast<double>(h),
                  static_cast<double>(p.limits.x2 - p.limits.x1),
                  static_cast<double>(p.limits.y2 - p.limits.y1));
    graph.setTran(1);
    graph.setViewportAspect(p.view, aspect, halign, valign);
    p.view = graph.getViewport();
    graph.setWindow(p.view);
    graph.activateTran();
    if (p.domain.proj == Const::MISS) {
        DomainVal v;
        v.proj = 21;
        v.clat = h * 0.5f;
        v.clon = w * 0.5f;
        v.nx = v.ny = 2;
        v.dx = w;
        v.dy = h;
        p.domain.set(v);
    }
    return 1;
}

int Plot::setPanel(Rect& r, Domain& d) {
    Panel& p = panels[curPanel];
    float aspect;
    if (d.proj != Const::MISS) {
        p.domain = d;
        aspect = d.getAspect();
    } else {
        p.view = graph.getMaxViewport();
        aspect = (p.view.x2 - p.view.x1) / (p.view.y2 - p.view.y1);
    }
    setPanel(r, aspect, 2, 2);
    p.domain.setView(p.view);
    Rect lim;
    p.domain.getLimits(lim);
    graph.setWindow(1, lim);
    graph.activateTran();
    return 1;
}

int Plot::setPanel(Domain& d) {
    Panel& p = panels[curPanel];
    Rect rect(0, 0.04f, 1, 0.96f);
    if (p.domain.proj != Const::MISS) {
        graph.setTran(1);
        p.offset = rect;
        p.domain = d;
        Rect lim;
        p.domain.getLimits(lim);
        graph.setWindow(lim);
        graph.activateTran();
        return 1;
    }
    return setPanel(rect, d);
}

int Plot::setPanel() {
    Rect r(0, 0, 0, 0);
    return setPanel(r, 0.0f, 2, 2);
}

int Plot::setDomain(DomainVal& v) {
    Domain d(v);
    return setPanel(d);
}

int Plot::setPanel(int i) {
    if (i < 0 || i >= MAX_PANELS)
        return 0;
    curPanel = i;
    Domain d = panels[i].domain;
    return setPanel(panels[i].offset, d);
}

int Plot::setPanelDomain(int i, Domain& d) {
    if (i < 0 || i >= MAX_PANELS)
        return 0;
    panels[i].domain = d;
    return 1;
}

int Plot::getPanelDomain(int i, Domain& d) const {
    if (i < 0 || i >= MAX_PANELS)
        return 0;
    d = panels[i].domain;
    return 1;
}

int Plot::newPanel(char const* spec) {
    if (numLabels > 0) {
        drawBorder();
        drawLabels();
    }
    Rect m = graph.getMaxViewport();
    std::string item = spec ? spec : "";
    item = item.substr(0, item.find(','));
    GeomBox g{};
    decodePanelStr(m, item.c_str(), g);
    Rect r(g.x, g.y, g.x + g.width, g.y + g.height);
    Rect v(g.x, g.y + 0.04f * g.height, g.x + g.width, g.y + g.height - 0.04f * g.height);
    int t = graph.getTran();
    graph.setViewport(0, r);
    graph.setWindow(0, r);
    graph.setTran(t);
    if (numPanels < MAX_PANELS) {
        ++numPanels;
        ++curPanel;
    }
    if (curPanel > 0)
        panels[curPanel] = panels[curPanel - 1];
    panels[curPanel].limits = r;
    // The plot area belongs to the domain's transformation, whichever was current before.
    graph.setTran(1);
    Domain& d = panels[curPanel].domain;
    graph.setViewportAspect(v, d.proj != Const::MISS ? d.getAspect() : 0.0f);
    if (d.proj != Const::MISS) {
        Rect lim;
        d.getLimits(lim);
        graph.setWindow(lim);
    }
    graph.activateTran();
    if (Vyk::resrc.get("debug", 0) >= 5) {
        Vyk::printf("PANEL\n");
        panels[curPanel].print();
    }
    drawingCount = numLabels = 0;
    foreHours = Const::MISS;
    dataSource[0] = '\0';
    barOn = 0;
    return 1;
}

int Plot::tranPlotWindow(float px, float py, float& wx, float& wy) {
    wx = wy = Const::MISS;
    graph.tranPlotView(px, py, wx, wy);
    if (numPanels < 1)
        return 0;
    for (int i = numPanels - 1; i >= 0; --i) {
        if (panels[i].withinLimits(wx, wy)) {
            Point p(wx, wy), out;
            panels[i].getWindow(p, out);
            wx = out.x;
            wy = out.y;
            return 1;
        }
    }
    return 0;
}

int Plot::getViewDomain(Domain& d) {
    d = panels[curPanel].domain;
    if (d.proj == Const::MISS)
        return 1;
    DomainVal v;
    d.get(v);
    Rect l;
    d.getLimits(l);
    Rect pix = graph.getDeviceViewport();
    v.nx = static_cast<int>(pix.x2 - pix.x1);
    v.ny = static_cast<int>(pix.y2 > pix.y1 ? pix.y2 - pix.y1 : pix.y1 - pix.y2);
    if (v.nx < 1 || v.ny < 1) {
        d.init();
        return 1;
    }
    v.dx = (l.x2 - l.x1) / static_cast<float>(v.nx);
    v.dy = (l.y2 - l.y1) / static_cast<float>(v.ny);
    d.set(v);
    return 1;
}

// Colours -------------------------------------------------------------------------------------

int Plot::allocColor(int i) {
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
    if (i < 0 || i == Const::MISS)
        return 0;
    int v = colorMap.getValue(i);
    return v == -1 ? allocColor(i) : v;
}

int Plot::getColorRGB(int i, float& r, float& g, float& b) const { return colorMap.getRGB(i, r, g, b); }

int Plot::setColorMap(ColorMap& m) {
    if (m.getNum() < 1)
        return 0;
    for (int i = 0; i < m.getNum(); ++i) {
        RGB c;
        m.get(i, c);
        int v = graph.allocColor(c);
        m.setValue(i, v);
        int k = colorMap.add(m.getName(i), c);
        colorMap.setValue(k, v);
    }
    return 1;
}

int Plot::setKindColor(int& kind, int i, int (Graph::*set)(int)) {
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
int Plot::setLineColor(char const* n) { return setLineColor(colorMap.getInd(n)); }
int Plot::setFillColor(char const* n) { return setFillColor(colorMap.getInd(n)); }
int Plot::setTextColor(char const* n) { return setTextColor(colorMap.getInd(n)); }
int Plot::setMarkColor(char const* n) { return setMarkColor(colorMap.getInd(n)); }

int Plot::setAttrColor(PlotAttr& a, int& kind, int (Graph::*set)(int)) {
    if (a.color == Const::MISS)
        a.color = colorMap.getInd(a.color_name);
    return setKindColor(kind, a.color, set);
}

// The text forms of the attribute setters apply a fresh attribute parsed from the text.
int Plot::setParsed(char const* s, int (Plot::*apply)(PlotAttr&)) {
    PlotAttr a(s);
    return (this->*apply)(a);
}

bool Plot::visible(int kind) const { return kind >= 0 || kind == Const::MISS; }

// Attributes ----------------------------------------------------------------------------------

int Plot::setLine() {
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
    graph.setDropShadow(a.shadow == Const::MISS ? 0 : a.shadow);
    return 1;
}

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
    static int const hv[][2] = {{1, 3}, {2, 3}, {3, 3}, {1, 2}, {2, 2}, {3, 2}, {1, 1}, {2, 1}, {3, 1}};
    for (int i = 0; i < 9; ++i)
        if (code && std::strcmp(code, codes[i]) == 0)
            return graph.setImageAlign(hv[i][0], hv[i][1]);
    return 0;
}

// Drawing -------------------------------------------------------------------------------------

int Plot::drawLine(float x1, float y1, float x2, float y2) {
    if (!visible(lineColor))
        return 0;
    return graph.drawLine(x1, y1, x2, y2);
}

int Plot::drawLine(Point& a, Point& b) {
    if (!visible(lineColor))
        return 0;
    if (graph.getTran() != 1) {
        graph.drawLine(a, b);
        return 1;
    }
    Domain& d = panels[curPanel].domain;
    int dir = d.wrapLine(a, b);
    Point a1 = a, b1 = b;
    cropLine(a1, b1);
    graph.drawLine(a1, b1);
    if (dir != 0) {
        d.offsetLine(a, b, dir);
        Point a2 = a, b2 = b;
        cropLine(a2, b2);
        graph.drawLine(a2, b2);
    }
    return 1;
}

int Plot::drawLine(EarthPoint& a, EarthPoint& b) {
    Domain& d = panels[curPanel].domain;
    Point p = project<Point>(d, a), q = project<Point>(d, b);
    return drawLine(p, q);
}

int Plot::drawLine(GridPoint& a, GridPoint& b) {
    Domain& d = panels[curPanel].domain;
    Point p = project<Point>(d, a), q = project<Point>(d, b);
    return drawLine(p, q);
}

int Plot::cropLine(Point& a, Point& b) {
    if (getProj() != 2)
        return 0;
    Point oa = a, ob = b;
    auto cut = [&](Point& end, float x) {
        end.y = oa.y + (ob.y - oa.y) * (x - oa.x) / (ob.x - oa.x);
        end.x = x;
        return 1;
    };
    if (a.x < -180)
        return cut(a, -180);
    if (a.x > 180)
        return cut(a, 180);
    if (b.x < -180)
        return cut(b, -180);
    if (b.x > 180)
        return cut(b, 180);
    return 0;
}

int Plot::cropLine(Points& p) {
    if (getProj() != 2)
        return 0;
    auto inside = [&](int i) {
        float x = p.get(i).x;
        return x != Const::MISS && x >= -180 && x <= 180;
    };
    auto moveOnto = [&](int k, int other) {
        Point a = p.get(k), b = p.get(other);
        float x = a.x < -180 ? -180.0f : 180.0f;
        float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        p.set(k, x, y);
    };
    if (p.num < 2) {
        if (p.num == 1 && !inside(0))
            p.remove(0);
        return 1;
    }
    bool in = inside(0);
    int crossings = 0;
    for (int i = 1; i < p.num; ++i) {
        bool here = inside(i);
        if (!here && !in) {
            p.remove(i - 1);
            --i;
        } else if (here && !in) {
            if (crossings > 0) {
                p.insert(i - 1, Const::MISS, Const::MISS);
                ++i;
            }
            moveOnto(i - 1, i);
            ++crossings;
            in = true;
        } else if (!here && in) {
            float px = p.get(i - 1).x;
            if (px == -180 || px == 180) {
                in = false;
            } else {
                moveOnto(i, i - 1);
                ++crossings;
                in = true;
            }
        }
    }
    if (!in && p.num > 0)
        p.remove(p.num - 1);
    return 1;
}

// Draws the list in pieces separated by points whose x is Const::MISS.
int Plot::drawPieces(Points& p) {
    Points piece;
    for (int i = 0; i < p.num; ++i) {
        Point q = p.get(i);
        if (q.x == Const::MISS) {
            if (piece.num > 1)
                graph.drawLine(piece);
            piece.init();
        } else {
            piece.add(q);
        }
    }
    if (piece.num > 1)
        graph.drawLine(piece);
    return 1;
}

// A list already made continuous across the wrap edge (dir the first shift wrapLine made) is
// drawn, and again one period over when it crossed the edge; lines are cut at ±180 and drawn in
// pieces, fills whole.
int Plot::drawWrapped(Points& p, int dir, bool fill) {
    Domain& d = panels[curPanel].domain;
    bool cut = d.proj == 2 || d.proj == 3;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            if (dir == 0)
                break;
            d.offsetLine(p, dir);
        }
        if (fill) {
            graph.drawFill(p);
        } else if (cut) {
            Points c(p);
            cropLine(c);
            drawPieces(c);
        } else {
            drawPieces(p);
        }
    }
    return 1;
}

// Lines and fills of a list share the wrap: only in the domain's transformation do positions
// repeat one period over.
int Plot::drawList(Points& p, bool fill) {
    if (!visible(fill ? fillColor : lineColor))
        return 0;
    if (graph.getTran() != 1)
        return (fill ? graph.drawFill(p) : graph.drawLine(p)), 1;
    int dir = panels[curPanel].domain.wrapLine(p);
    return drawWrapped(p, dir, fill);
}

int Plot::drawLine(Points& p) { return drawList(p, false); }

int Plot::drawLine(EarthPoints& e) {
    Points p = project<Points>(panels[curPanel].domain, e);
    return drawLine(p);
}

int Plot::drawSpline(Points& p) {
    if (!visible(lineColor) || p.num < 2)
        return 0;
    // The samples of a continuous curve show no shift of their own, so the second copy follows
    // the direction the control points were wrapped in.
    int dir = panels[curPanel].domain.wrapLine(p);
    Spline s(p, 2);
    float len = s.getDist();
    if (!(len > 0))
        return 0;
    Points samples;
    float step = len / (4.0f * static_cast<float>(p.num));
    Point q;
    for (float at = 0; at <= len + 0.02f; at += step)
        if (s.getPoint(at, q))
            samples.add(q);
    if (s.getPoint(len, q))
        samples.add(q);
    if (graph.getTran() != 1)
        return graph.drawLine(samples), 1;
    return drawWrapped(samples, dir, false);
}

int Plot::drawSpline(EarthPoints& e) {
    Points p = project<Points>(panels[curPanel].domain, e);
    return drawSpline(p);
}

int Plot::drawRect(float x1, float y1, float x2, float y2) {
    if (!visible(lineColor))
        return 0;
    return graph.drawRect(x1, y1, x2, y2);
}

int Plot::drawRect(Rect& r) { return drawRect(r.x1, r.y1, r.x2, r.y2); }

int Plot::drawCircle(Point& c, float r) {
    if (!visible(lineColor))
        return 0;
    return graph.drawCircle(c, r);
}

int Plot::drawCircle(EarthPoint& c, float km) {
    EarthPoints e;
    for (int deg = 0; deg <= 360; deg += 5) {
        EarthPoint q;
        Domain::offsetLatLon(c, static_cast<float>(deg), km, q);
        e.add(q);
    }
    return drawLine(e);
}

int Plot::drawFill(Points& p) { return drawList(p, true); }

int Plot::drawFill(EarthPoints& e) {
    Points p = project<Points>(panels[curPanel].domain, e);
    return drawFill(p);
}

int Plot::drawFill(Rect& r) {
    if (!visible(fillColor))
        return 0;
    return graph.drawFill(r);
}

int Plot::drawText(Point& p, char const* s) {
    if (!visible(textColor))
        return 0;
    return graph.drawText(p, s);
}

int Plot::drawText(float x, float y, char const* s) {
    Point p(x, y);
    return drawText(p, s);
}

int Plot::drawText(EarthPoint& e, char const* s) {
    Point p = project<Point>(panels[curPanel].domain, e);
    return drawText(p, s);
}

int Plot::drawText(GridPoint& g, char const* s) {
    Point p = project<Point>(panels[curPanel].domain, g);
    return drawText(p, s);
}

int Plot::drawFormText(Point& p, char const* format, ...) {
    va_list ap;
    va_start(ap, format);
    ShortText t(format, ap);
    va_end(ap);
    return drawText(p, t.text);
}

int Plot::drawFormText(EarthPoint& e, char const* format, ...) {
    va_list ap;
    va_start(ap, format);
    ShortText t(format, ap);
    va_end(ap);
    return drawText(e, t.text);
}

int Plot::drawMark(float x, float y) {
    if (!visible(markColor))
        return 0;
    return graph.drawMark(x, y);
}

int Plot::drawMark(Point& p) { return drawMark(p.x, p.y); }

int Plot::drawMark(EarthPoint& e) {
    Point p = project<Point>(panels[curPanel].domain, e);
    return drawMark(p);
}

int Plot::drawMark(GridPoint& g) {
    Point p = project<Point>(panels[curPanel].domain, g);
    return drawMark(p);
}

int Plot::drawImage(char const* file, float x, float y) {
    ImageFile f;
    Image img;
    if (!f.open(file) || !f.read(img))
        return 0;
    return graph.drawImage(img, x, y);
}

int Plot::drawImage(char const* file, float x, float y, char const* align) {
    setImageAlign(align);
    return drawImage(file, x, y);
}

int Plot::drawImage(Image& img) { return drawImage(img, -1); }

int Plot::drawImage(Image& img, int n) {
    Rect w = graph.getWindow();
    auto put = [&](Image& i) {
        return n < 0 ? graph.drawImage(i, w.x1, w.y2) : graph.drawImage(i, n, w.x1, w.y2);
    };
    if (img.getDomainProj() == Const::MISS)
        return put(img), 1;
    Domain d;
    getViewDomain(d);
    if (d.proj == Const::MISS)
        return put(img), 1;
    Image out;
    if (!ImageRemap::remap(img, d, out))
        return put(img), 1;
    return put(out), 1;
}

// Labels --------------------------------------------------------------------------------------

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

int Plot::addLabel(char const* pos, char const* text) { return putLabel(pos, text, drawingCount); }
int Plot::setLabel(char const* pos, char const* text) { return putLabel(pos, text, -1); }

int Plot::printLabels() const {
    for (int i = 0; i < numLabels; ++i)
        labels[i].print();
    return 1;
}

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
            num("%d", isMiss(foreHours) ? 0 : static_cast<int>(foreHours));
            break;
        case '%':
            put("%");
            break;
        default:
            out[n++] = '%';
            continue;
        }
        ++s;
    }
    out[n] = '\0';
    return 1;
}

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

int Plot::labelAttr(PlotAttr& a) {
    if (labelColor.length() > 0)
        return a.set(labelColor.get());
    return a.set(Vyk::resrc.get("color_label", graph.getInverse() ? "black" : "white"));
}

int Plot::setBar(ColorFill& f) { return bar.setFill(f), barOn = 1; }
int Plot::setBar(ColorFill& f, Range& r) { return bar.setFill(f), bar.setRange(r), barOn = 1; }
int Plot::setBar(Enhance& e) { return bar.setEnhance(e), barOn = 1; }
int Plot::setBarLocate(char const* code) { return bar.setLocate(code); }
int Plot::setBarRange(Range& r) { return bar.setRange(r); }

int Plot::drawBar() {
    if (bar.kind == 1)
        return drawEnhBar();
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
        k0 = f.getInd(r.min);
        n = f.getInd(r.max) - k0 + 1;
    } else if (isMiss(f.interval)) {
        n = f.getNum();
    } else {
        n = static_cast<int>((r.max - r.min) / f.interval + 0.01f);
    }
    if (n <= 0 || std::strcmp(bar.location, "ll") != 0)
        return 0;
    int t = graph.getTran();
    Rect b = barStrip(graph, full);
    float ym = (b.y1 + b.y2) / 2, w = (b.x2 - b.x1) / static_cast<float>(n);
    PlotAttr a;
    labelAttr(a);
    setText();
    float h = 0.35f * (b.y2 - b.y1);
    graph.setTextHeight(h);
    setText(a, h);
    graph.setTextAlign(1, 4);
    float ty = isMiss(a.height) ? b.y1 : b.y1 + 0.35f * (b.y2 - b.y1) * (1 - a.height);
    if (*f.name)
        drawText(b.x2 + 0.01f, ty, f.name);
    graph.setTextAlign(2, 4);
    graph.setFillStyle(0);
    auto valueOf = [&](int i) {
        if (f.areValuesSet())
            return f.getValue(k0 + i);
        if (isMiss(r.min))
            return !isMiss(f.base) && !isMiss(f.interval) ? f.base + static_cast<float>(i) * f.interval
                                                          : static_cast<float>(i);
        return !isMiss(f.interval) ? r.min + static_cast<float>(i) * f.interval : static_cast<float>(i);
    };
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
        setText(a, h);
        if (f.validLabel(k)) {
            char lab[20];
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
    drawRect(b.x1, ym, b.x2, b.y2);
    graph.activateTran(t);
    return 1;
}

int Plot::drawEnhBar() {
    Enhance& e = bar.enhancement;
    int n = e.valuesGiven ? e.getNum() : 256;
    if (n <= 0 || std::strcmp(bar.location, "ll") != 0)
        return 1;
    int t = graph.getTran();
    Rect b = barStrip(graph, full);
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
    Rect v = graph.getViewport();
    Rect strip = barStrip(graph, full);
    graph.activateTran(0);
    Rect p = graph.getViewport();
    float space = p.y2 - v.y2;
    if (space == 0)
        space = v.y1 - p.y1;
    if (full == 2)
        space = 0.06f;
    int n = drawingCount;
    float hgt = v.y2 - v.y1;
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
        int val = upper == (full != 2) ? 5 : 1;
        char text[PlotLabel::TEXT_SIZE];
        formatLabel(l.text, text, PlotLabel::TEXT_SIZE);
        float height;
        if (count[k] >= 1) {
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
            if (right.k != left.k + 2 || std::fabs(right.at.y - left.at.y) > 0.5f * left.height)
                continue;
            float room = right.at.x - left.at.x;
            float needed = 0.9f * (static_cast<float>(left.text.size()) * left.height +
                                   static_cast<float>(right.text.size()) * right.height) +
                           2 * 0.9f * std::max(left.height, right.height);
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
        if (name && *name)
            barEnd += 0.01f + 0.9f * 0.35f * (strip.y2 - strip.y1) * static_cast<float>(std::strlen(name));
        for (Placed& l : placed) {
            float y1 = l.val == 1 ? l.at.y - l.height : l.at.y, y2 = y1 + l.height;
            if (l.k != 5 || y2 < strip.y1 || y1 > strip.y2)
                continue;
            float room = l.at.x - barEnd;
            float needed = graph.getTextWidth(l.text.c_str(), l.height) + 2 * 0.9f * l.height;
            if (needed > room && room > 0)
                l.height *= room / needed;
        }
    }
    for (Placed const& l : placed) {
        PlotAttr b(labels[l.label].format);
        graph.setTextHeight(l.height);
        setText(a, l.height);
        setText(b, l.height);
        graph.setTextAlign(l.hal, l.val);
        Point at = l.at;
        drawText(at, l.text.c_str());
    }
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
        if (!std::strstr(item, ".gif") && !std::strstr(item, ".png"))
            return;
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
        Place at{"", w.x2, w.y1, 3, 1};
        for (Place const& pl : places)
            if (std::strcmp(pos, pl.code) == 0)
                at = pl;
        graph.setImageAlign(at.h, at.v);
        graph.drawImage(img, at.x + x, at.y + y);
    });
    graph.setImageAlign(1, 3);
    graph.activateTran(before);
    return 1;
}

// Output and keys -----------------------------------------------------------------------------

bool Plot::isImageOutput(char const* out) {
    return out && std::strlen(out) >= 3 &&
           (startsWith(out, "gif") || startsWith(out, "png") || endsWith(out, "gif") || endsWith(out, "png"));
}

int Plot::manage() {
    if (!imageOutput)
        return graph.manage(), 1;
    char const* out = Vyk::resrc.get("output", "");
    size_t len = std::strlen(out);
    std::string name;
    char const* format = nullptr;
    if (startsWith(out, "gif") || startsWith(out, "png")) {
        format = out[0] == 'g' ? "GIF" : "PNG";
        name = len > 4 ? out + 4 : "";
    } else if (endsWith(out, "gif") || endsWith(out, "png")) {
        format = endsWith(out, "gif") ? "GIF" : "PNG";
        name = out;
    }
    if (!format)
        return 0;
    // A bare format word names no file: nothing is written rather than an unnamed file.
    if (name.empty()) {
        Vyk::outWarning("No file name in output: %s\n", out);
        return 0;
    }
    return saveImage(name.c_str(), format);
}

int Plot::saveImage(char const* name) {
    if (!name || std::strlen(name) < 3)
        return 0;
    if (endsWith(name, "gif"))
        return saveImage(name, "GIF");
    if (endsWith(name, "png"))
        return saveImage(name, "PNG");
    return 0;
}

int Plot::saveImage(char const* name, char const* format) {
    int kind = format && std::strcmp(format, "GIF") == 0   ? 4
               : format && std::strcmp(format, "PNG") == 0 ? 5
                                                           : 0;
    if (!kind || !name || !*name)
        return 0;
    Image img;
    if (!getImage(img)) {
        Vyk::outWarning("No picture to save: %s\n", name);
        return 0;
    }
    if (*transColor)
        img.setTransColor(getColorValue(transColor));
    String path;
    FileTool::addOutPath(Vyk::resrc.get("image_path"), name, path);
    ImageFile f;
    if (!f.write(path.get(), kind, img))
        return 0;
    Vyk::outMessage(4, kind == 4 ? "Created GIF file: %s\n" : "Created PNG file: %s\n", path.get());
    return 1;
}

int Plot::getImage(Image& img) {
    if (!graph.getImage(img))
        return 0;
    if (full) {
        Domain d = panels[curPanel].domain;
        if (d.proj != Const::MISS) {
            d.scaleSize(img.width, img.height);
            img.setDomain(d);
        }
    }
    return 1;
}

int Plot::queryLocation(char const* data) {
    float x = 0, y = 0;
    if (std::strlen(data) < 6 || std::sscanf(data + 6, "%f:%f", &x, &y) != 2)
        return 0;
    float wx, wy;
    tranPlotWindow(x, y, wx, wy);
    Point p(wx, wy);
    Domain& d = panels[curPanel].domain;
    EarthPoint e;
    GridPoint g;
    d.tran(p, e);
    d.tran(p, g);
    double e1 = e.lat, e2 = e.lon, px = p.x, py = p.y, gx = g.x, gy = g.y, dx = x, dy = y;
    int proj = d.proj;
    if (proj >= 40 && proj <= 44)
        Vyk::printf("Temp: %.4f Pres: %.4f XY: %.3f %.3f Pixel: %.0f %.0f\n", e1, e2, px, py, dx, dy);
    else if (proj == 25)
        Vyk::printf("A: %.4f R: %.4f XY: %.3f %.3f Grid: %.2f %.2f Pixel: %.0f %.0f\n", e1, e2, px, py, gx,
                    gy, dx, dy);
    else if (proj >= 20 && proj <= 26)
        Vyk::printf("X: %.4f Y: %.4f XY: %.3f %.3f Grid: %.2f %.2f Pixel: %.0f %.0f\n", e1, e2, px, py, gx,
                    gy, dx, dy);
    else
        Vyk::printf("Lat: %.4f Lon: %.4f XY: %.3f %.3f Grid: %.2f %.2f Pixel: %.0f %.0f\n", e1, e2, px, py,
                    gx, gy, dx, dy);
    char text[64];
    std::snprintf(text, sizeof text, "%f,%f", e1, e2);
    graph.doCallback("QueryLoc", text);
    return 1;
}

int Plot::saveKeys(bool png) {
    char const* ext = png ? "png" : "gif";
    auto named = [&](char* buf, size_t size, int frame) {
        if (frame >= 0 && !*title)
            std::snprintf(buf, size, "output-%2.2d.%s", frame, ext);
        else if (frame >= 0)
            std::snprintf(buf, size, "%.40s-%2.2d.%s", title, frame, ext);
        else if (*title)
            std::snprintf(buf, size, "%.40s.%s", title, ext);
        else
            std::snprintf(buf, size, "output.%s", ext);
        for (char* c = buf; *c; ++c)
            if (*c == ' ')
                *c = '_';
    };
    auto save = [&](char const* n) { return png ? saveImage(n, "PNG") : saveImage(n); };
    char name[160];
    int frames = graph.getNumFrames();
    int cur = graph.getFrame();
    int ok = 1;
    if (frames > 1 && graph.isLooping()) {
        for (int i = 0; i < frames; ++i) {
            graph.setFrame(i);
            named(name, sizeof name, i);
            ok &= save(name);
        }
        graph.setFrame(cur);
    } else {
        graph.setFrame(cur);
        named(name, sizeof name, frames > 1 ? cur : -1);
        ok &= save(name);
    }
    return ok;
}

void Plot::callback(char const* event, char const* data, void const*) {
    if (!event || !data || std::strcmp(event, "KeyPress") != 0)
        return;
    if (startsWith(data, "Ret")) {
        graph.bell();
        graph.unmanage();
        graph.close();
    } else if (startsWith(data, "v-Alt")) {
        queryLocation(data);
    } else if (startsWith(data, "s-Alt")) {
        saveKeys(false);
    } else if (startsWith(data, "S-Alt")) {
        saveKeys(true);
    }
}

} // namespace VYK
