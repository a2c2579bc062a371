#include "graphics/Graph.h"

#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "graphics/Device.h"
#include "graphics/Hpgl.h"
#include "graphics/MetaFile.h"
#include "graphics/Postscript.h"
#include "graphics/RGB.h"
#include "graphics/XWindow.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace VYK {

Graph::Graph()
    : opened(false), current(0), fontKind(1), deviceType(0), managed(false), fixed(true),
      hardwareFont(false) {
    fontName[0] = fontSpec[0] = symbolFile[0] = '\0';
    init();
}

Graph::Graph(const char* dev, const char* param) : Graph() { setDevice(dev, param); }

Graph::~Graph() { close(); }

int Graph::init() {
    current = 0;
    fontKind = 1;
    StrLib::copy(fontName, sizeof(fontName), "modern.fnt");
    StrLib::copy(symbolFile, sizeof(symbolFile), "wx.smb");
    lineColor = 1;
    lineWidth = -1.0f;
    lineStyle = 1;
    fillColor = 1;
    fillStyle = 0;
    textColor = 1;
    textWeight = 1.0f;
    textHeight = 0.01f;
    textExpansion = 1.0f;
    textSpacing = 0.25f;
    charWidth = 0;
    textHAlign = textVAlign = 0;
    textUpX = 0;
    textUpY = 1;
    textBoxColor = 0;
    dropColor = 1;
    dropShadow = 0;
    dropWidth = 0;
    markType = 1;
    markSize = 0.01f;
    markWeight = 1.0f;
    markColor = 1;
    return 1;
}

int Graph::setDevice(const char* name, const char* param) {
    // A second device replaces the first: the first is closed and released, never leaked.
    if (device)
        close();
    const char* n = name ? name : "";
    if (StrLib::equal(n, "postscript")) {
        device.reset(new Postscript());
        deviceType = 2;
    } else if (StrLib::equal(n, "hpgl")) {
        device.reset(new Hpgl());
        deviceType = 3;
    } else if (StrLib::equal(n, "meta")) {
        device.reset(new MetaFile());
        deviceType = 4;
    } else {
        device.reset(new XWindow());
        deviceType = 1;
    }
    hardwareFont = false;
    if (param) {
        Strings pieces;
        pieces.set(param, ',');
        for (int i = 0; i < pieces.getNum(); i++)
            if (StrLib::equal(pieces.getString(i), "hfont"))
                hardwareFont = true;
    }
    device->setParam(param);
    return 1;
}

int Graph::getDevice(String& out) {
    if (!device)
        return 0;
    device->getDevice(out);
    return 1;
}

int Graph::open() {
    init();
    if (!device) {
        device.reset(new XWindow());
        deviceType = 1;
    }
    device->setFixed(fixed);
    device->open();
    opened = true;
    for (GTran& t : tran)
        t.set(device->getCoords());
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), fontName, path);
    StrLib::copy(fontSpec, sizeof(fontSpec), fontName);
    strokeFont.read(path.get());
    FileTool::addPath(Vyk::getDatabasePath(), symbolFile, path);
    symbols.read(path.get());
    device->addCallback("AnyEvent", this, nullptr);
    return 1;
}

int Graph::open(const char* name, const char* param) {
    setDevice(name, param);
    return open();
}

int Graph::close() {
    if (device && opened)
        device->close();
    device.reset();
    opened = false;
    managed = false;
    deviceType = 0;
    return 1;
}

int Graph::update() { return device ? device->update() : 0; }

int Graph::manage() {
    if (!device)
        return 0;
    device->update();
    device->manage();
    managed = true;
    return 1;
}

int Graph::unmanage() {
    if (!device)
        return 0;
    device->unmanage();
    managed = false;
    return 1;
}

int Graph::addCallback(const char* name, Listener* l, const void* data) {
    if (!device || managed)
        return 0;
    device->addCallback(name, l, data);
    return 1;
}

int Graph::doCallback(const char* type, const char* detail) {
    return device ? device->doCallback(type, detail) : 1;
}

void Graph::callback(const char* type, const char*, const void*) {
    if (!device || !StrLib::equal(type, "Redraw"))
        return;
    for (GTran& t : tran)
        t.resize(device->getCoords());
    activateTran();
}

int Graph::setFixed(bool on) {
    fixed = on;
    if (device)
        device->setFixed(on);
    return 1;
}

int Graph::setSize(float w, float h) { return device ? device->setSize(w, h) : 0; }
int Graph::setOffset(float x, float y) { return device ? device->setOffset(x, y) : 0; }
int Graph::setInverse(bool on) { return device ? device->setInverse(on) : 0; }
bool Graph::getInverse() { return device ? device->getInverse() : false; }
int Graph::setBackground(const char* colour) { return device ? device->setBackground(colour) : 0; }
int Graph::setIcon(bool on) { return device ? device->setIcon(on) : 0; }
int Graph::setTitle(const char* title) { return device ? device->setTitle(title) : 0; }
int Graph::clear() { return device ? device->clear() : 0; }
int Graph::setCursor(int n) { return device ? device->setCursor(n) : 0; }
int Graph::bell() { return device ? device->bell(0) : 0; }
int Graph::getImage(Image& img) { return device ? device->getImage(img) : 0; }
int Graph::setImageAlign(int h, int v) { return device ? device->setImageAlign(h, v) : 0; }
bool Graph::isLooping() { return device ? device->isLooping() : false; }
int Graph::getFrame() { return device ? device->getFrame() : 0; }
int Graph::setFrame(int n) { return device ? device->setFrame(n) : 0; }
int Graph::deleteFrame(int n) { return device ? device->deleteFrame(n) : 0; }
int Graph::getNumFrames() { return device ? device->getNumFrames() : 0; }

int Graph::newFrame() {
    if (!device)
        return 0;
    device->displayFrame(-1);
    device->newFrame(-1);
    device->setFrame(-1);
    return 1;
}

int Graph::message(const char* format, ...) {
    if (!device || !format)
        return 0;
    char text[100];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return device->message(text);
}

// Transformations.

int Graph::setTran(int n) {
    if (n < 0 || n >= NUM_TRAN)
        return 0;
    current = n;
    return 1;
}

int Graph::activateTran() { return device ? device->setClip(tran[current].getClipRect()) : 0; }

int Graph::activateTran(int n) {
    if (!setTran(n))
        return 0;
    return activateTran();
}

int Graph::setViewport(int n, Rect& r) { return n < 0 || n >= NUM_TRAN ? 0 : tran[n].setViewport(r); }
int Graph::setWindow(int n, Rect& r) { return n < 0 || n >= NUM_TRAN ? 0 : tran[n].setWindow(r); }
int Graph::setViewport(Rect& r) { return setViewport(current, r); }
int Graph::setWindow(Rect& r) { return setWindow(current, r); }
int Graph::getViewport(Rect& r) const { return tran[current].getViewport(r); }
Rect Graph::getViewport() const { return tran[current].getViewport(); }
int Graph::getWindow(Rect& r) const { return tran[current].getWindow(r); }
Rect Graph::getWindow() const { return tran[current].getWindow(); }
int Graph::getMaxViewport(Rect& r) const { return tran[current].getNdc(r); }
Rect Graph::getMaxViewport() const { return tran[current].getNdc(); }

int Graph::getDeviceViewport(Rect& r) {
    if (!device)
        return 0;
    r = device->getClip();
    return 1;
}

Rect Graph::getDeviceViewport() {
    Rect r(-9999, -9999, -9999, -9999);
    getDeviceViewport(r);
    return r;
}

int Graph::setViewportAspect(Rect& limits, float aspect, int halign, int valign) {
    Rect ndc = tran[current].getNdc();
    float x1 = limits.x1 < 0 ? ndc.x1 - limits.x1 : limits.x1;
    float x2 = limits.x2 < 0 ? ndc.x2 + limits.x2 : limits.x2;
    float y1 = limits.y1 < 0 ? ndc.y1 - limits.y1 : limits.y1;
    float y2 = limits.y2 < 0 ? ndc.y2 + limits.y2 : limits.y2;
    Rect adjusted(x1, y1, x2, y2);
    float dx = x2 - x1, dy = y2 - y1;
    float a = aspect == 0 ? dx / dy : aspect;
    float vw, vh;
    if (a / dx * dy < 1) {
        vw = a * dy;
        vh = dy;
    } else {
        vw = dx;
        vh = dx / a;
    }
    if (halign == 1) {
        x2 = x1 + vw;
    } else if (halign == 3) {
        x1 = x2 - vw;
    } else {
        double margin = (static_cast<double>(dx) - vw) / 2;
        x1 = static_cast<float>(x1 + margin);
        x2 = static_cast<float>(x2 - margin);
    }
    if (valign == 1) {
        y2 = y1 + vh;
    } else if (valign == 3) {
        y1 = y2 - vh;
    } else {
        double margin = (static_cast<double>(dy) - vh) / 2;
        y1 = static_cast<float>(y1 + margin);
        y2 = static_cast<float>(y2 - margin);
    }
    Rect r(x1, y1, x2, y2);
    tran[current].setViewport(r);
    if (Vyk::isDebug(4)) {
        Vyk::outDebug(4, "setViewAsp %f\n", aspect);
        Vyk::outDebug(4, "NDC: ");
        ndc.print();
        Vyk::outDebug(4, "Lim: ");
        limits.print();
        Vyk::outDebug(4, "Rect: ");
        adjusted.print();
        Vyk::outDebug(4, "DIFF %f %f\n", dx, dy);
        Vyk::outDebug(4, "VW %f %f\n", vw, vh);
        r.print();
    }
    return 1;
}

int Graph::setViewportAspect(Rect& limits, float aspect) { return setViewportAspect(limits, aspect, 2, 2); }

int Graph::tranPlotView(float px, float py, float& u, float& v) const {
    u = tran[current].tranPlotNdcX(px);
    v = tran[current].tranPlotNdcY(py);
    return 1;
}

int Graph::tranPlotWindow(float px, float py, float& x, float& y) const {
    x = tran[current].tranPlotWindowX(px);
    y = tran[current].tranPlotWindowY(py);
    return 1;
}

int Graph::tranPlotWindow(Point& p, Point& w) const { return tranPlotWindow(p.x, p.y, w.x, w.y); }

int Graph::tranWindow(int a, float x, float y, int b, float& x2, float& y2) const {
    if (a < 0 || a >= NUM_TRAN || b < 0 || b >= NUM_TRAN)
        return 0;
    x2 = tran[b].tranPlotWindowX(tran[a].tranWindowPlotX(x));
    y2 = tran[b].tranPlotWindowY(tran[a].tranWindowPlotY(y));
    return 1;
}

int Graph::tranWindow(int a, Point& p, int b, Point& q) const { return tranWindow(a, p.x, p.y, b, q.x, q.y); }

int Graph::printTran() const {
    Vyk::printf("Current: %d\n", current);
    for (int i = 0; i < NUM_TRAN; i++) {
        Vyk::printf("%d: ", i);
        tran[i].print();
    }
    return 1;
}

// Colours and attributes.

int Graph::allocColor(float r, float g, float b) { return device ? device->allocColor(r, g, b) : 0; }
int Graph::allocColor(RGB& c) { return allocColor(c.r, c.g, c.b); }

int Graph::setLineColor(int c) {
    if (!device || c == lineColor)
        return 0;
    device->setColor(1, c);
    lineColor = c;
    return 1;
}

int Graph::setFillColor(int c) {
    if (!device || c == fillColor)
        return 0;
    device->setColor(3, c);
    fillColor = c;
    return 1;
}

int Graph::setLineWidth(float w) {
    if (!device || w == lineWidth)
        return 0;
    device->setLineWidth(1, w);
    lineWidth = w;
    return 1;
}

int Graph::setLineStyle(int s) {
    if (!device || s == lineStyle)
        return 0;
    device->setLineStyle(1, s);
    lineStyle = s;
    return 1;
}

int Graph::setFillStyle(int s) {
    if (!device || s == fillStyle)
        return 0;
    device->setFillStyle(3, s);
    fillStyle = s;
    return 1;
}

int Graph::setDropColor(int c) {
    dropColor = c;
    return 1;
}

int Graph::setDropShadow(int n) {
    dropShadow = n;
    return 1;
}

int Graph::setDropWidth(int w) {
    dropWidth = w;
    return 1;
}

int Graph::setTextBoxColor(int c) {
    textBoxColor = c;
    return 1;
}

// Drawing.

int Graph::toBuffer(Points& p) {
    buffer.init();
    for (int i = 0; i < p.num; i++)
        buffer.add(plotX(p.x[i]), plotY(p.y[i]));
    return buffer.num;
}

int Graph::drawLine(float x1, float y1, float x2, float y2) {
    if (!device)
        return 0;
    return device->drawLine(1, plotX(x1), plotY(y1), plotX(x2), plotY(y2));
}

int Graph::drawLine(Point& a, Point& b) { return drawLine(a.x, a.y, b.x, b.y); }

int Graph::drawLine(Points& p) {
    if (!device || p.num < 2 || !tran[current].isPointsInWindow(p))
        return 0;
    toBuffer(p);
    if (dropShadow != 0) {
        device->setColor(1, dropColor);
        device->setLineWidth(1, static_cast<float>(dropWidth));
        for (int i = 1; i <= dropShadow; i++) {
            buffer.offset(1, 1);
            device->drawLine(1, buffer);
        }
        device->setLineWidth(1, lineWidth);
        device->setColor(1, lineColor);
    }
    buffer.offset(static_cast<float>(-dropShadow), static_cast<float>(-dropShadow));
    device->drawLine(1, buffer);
    return 1;
}

int Graph::drawRect(float x1, float y1, float x2, float y2) {
    if (!device)
        return 0;
    buffer.init();
    const float xs[5] = {x1, x2, x2, x1, x1};
    const float ys[5] = {y1, y1, y2, y2, y1};
    for (int i = 0; i < 5; i++)
        buffer.add(plotX(xs[i]), plotY(ys[i]));
    return device->drawLine(1, buffer);
}

int Graph::drawRect(Rect& r) { return drawRect(r.x1, r.y1, r.x2, r.y2); }

int Graph::drawCircle(float x, float y, float r) {
    if (!device)
        return 0;
    buffer.init();
    for (int i = 0; i <= 72; i++) {
        double theta = i * 5.0 * M_PI / 180.0;
        buffer.add(plotX(static_cast<float>(x + r * std::sin(theta))),
                   plotY(static_cast<float>(y + r * std::cos(theta))));
    }
    return device->drawLine(1, buffer);
}

int Graph::drawCircle(Point& c, float r) { return drawCircle(c.x, c.y, r); }

int Graph::drawFill(Points& p) {
    if (!device || p.num < 2 || !tran[current].isPointsInWindow(p))
        return 0;
    toBuffer(p);
    device->drawFill(3, buffer);
    buffer.init();
    return 1;
}

int Graph::drawFillarea(Points& p) { return drawFill(p); }

int Graph::drawFill(Rect& r) {
    if (!device)
        return 0;
    buffer.init();
    const float xs[5] = {r.x1, r.x1, r.x2, r.x2, r.x1};
    const float ys[5] = {r.y1, r.y2, r.y2, r.y1, r.y1};
    for (int i = 0; i < 5; i++)
        buffer.add(plotX(xs[i]), plotY(ys[i]));
    return device->drawFill(3, buffer);
}

int Graph::clearRect(Rect& r) {
    if (!device)
        return 0;
    Rect p(plotX(r.x1), plotY(r.y2), plotX(r.x2), plotY(r.y1));
    return device->clearRect(p);
}

} // namespace VYK
