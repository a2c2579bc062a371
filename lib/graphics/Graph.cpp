/*
 * Draws lines, fills, text, marks and symbols, given in window coordinates, on one exchangeable
 * device. A caller chooses it with setDevice(), then calls open(), which resets attributes, font
 * and transformations, so these are set afterwards. Drawing calls convert their points with
 * plotX() and plotY() and pass a number for the attribute set to use: 1 lines, 2 marks, 3 fills, 4
 * text. The setters remember what the device was last told and skip repeats, so code that changes
 * the device directly, as the drop shadows do, must put the remembered value back.
 */
#include "graphics/Graph.h"

#include "core/File.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/TableFile.h"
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
#include <cstdlib>
#include <cstring>

namespace VYK {

Graph::Graph()
    : opened(false), current(0), fontKind(1), deviceType(0), managed(false), fixed(true),
      hardwareFont(false) {
    fontName[0] = fontSpec[0] = symbolFile[0] = '\0';
    init();
}

Graph::Graph(const char* dev, const char* param) : Graph() { setDevice(dev, param); }

Graph::~Graph() { close(); }

// Sets only the stored values and sends nothing to a device. Since the setters compare with these,
// setLineColor(1) right after open() counts as no change and returns 0.
int Graph::init() {
    current = 0;
    fontKind = 1;
    StrLib::copy(fontName, sizeof(fontName), "modern.fnt");
    StrLib::copy(symbolFile, sizeof(symbolFile), "wx.smb");
    lineColor = 1;
    // No ordinary width equals -1, so the first setLineWidth() after open() reaches the device.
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

// Creates the device without opening it. A name that matches none of the three file formats, null
// included, gives a window.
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
        // The parameter is a comma-separated list. Only "hfont" is picked out here; the device
        // still gets the whole string.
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

// Without a chosen device a window is made. The setting of setFixed() survives the reset, because
// init() does not touch it, and is handed over before the device opens.
int Graph::open() {
    init();
    if (!device) {
        device.reset(new XWindow());
        deviceType = 1;
    }
    device->setFixed(fixed);
    device->open();
    opened = true;
    // Runs after the device has opened, so that the rectangle is that of the opened device. It
    // also puts each window and viewport back to the whole area, so earlier settings are lost.
    for (GTran& t : tran)
        t.set(device->getCoords());
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), fontName, path);
    StrLib::copy(fontSpec, sizeof(fontSpec), fontName);
    strokeFont.read(path.get());
    FileTool::addPath(Vyk::getDatabasePath(), symbolFile, path);
    symbols.read(path.get());
    // Registered straight with the device. callback() below picks the redraw events out of
    // whatever arrives and ignores the rest.
    device->addCallback("AnyEvent", this, nullptr);
    return 1;
}

int Graph::open(const char* name, const char* param) {
    setDevice(name, param);
    return open();
}

// Closes the device only if it was opened, then releases it. Attributes keep their values until
// the next open(), and calling this twice does no harm.
int Graph::close() {
    if (device && opened)
        device->close();
    device.reset();
    opened = false;
    managed = false;
    deviceType = 0;
    return 1;
}

// The device is released before close() runs, so close() finds none and only resets the flags; the
// discarded output is not closed as well.
int Graph::discard() {
    if (device && opened)
        device->discard();
    device.reset();
    return close();
}

int Graph::update() { return device ? device->update() : 0; }

int Graph::manage() {
    if (!device)
        return 0;
    // Anything still waiting to be shown is sent before the device takes over control.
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

// Listeners are accepted between setDevice() and manage(), or again after unmanage(); at other
// times the call returns 0.
int Graph::addCallback(const char* name, Listener* l, const void* data) {
    if (!device || managed)
        return 0;
    device->addCallback(name, l, data);
    return 1;
}

// Without a device the result is 1, unlike the calls around it, which give 0.
int Graph::doCallback(const char* type, const char* detail) {
    return device ? device->doCallback(type, detail) : 1;
}

void Graph::callback(const char* type, const char*, const void*) {
    if (!device || !StrLib::equal(type, "Redraw"))
        return;
    // After a redraw the device may have another size. resize() is used because set() would put
    // window and viewport back to the whole area. The clip rectangle is in plot coordinates, so it
    // has to be sent again afterwards.
    for (GTran& t : tran)
        t.resize(device->getCoords());
    activateTran();
}

int Graph::setFixed(bool on) {
    // Kept here as well, so the choice also holds for a device created later.
    fixed = on;
    if (device)
        device->setFixed(on);
    return 1;
}

// This and the calls that follow pass straight to the device and give 0 or false when there is
// none.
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
    // Longer messages are cut to 99 characters.
    char text[100];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return device->message(text);
}

// Transformations.

int Graph::setTran(int n) {
    // Only selects the transformation that later calls use. The device keeps clipping to the old
    // viewport until activateTran() is called, and the same holds after setViewport().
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

// The result is 0 for a number out of range as well as for a rectangle that the transformation
// refuses.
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
    // These values remain when there is no device, so a caller can tell that no clip rectangle was
    // read.
    Rect r(-9999, -9999, -9999, -9999);
    getDeviceViewport(r);
    return r;
}

// Fits the largest viewport of the given width-to-height ratio into the limits and places it
// there. For both alignments 1 keeps the lower coordinate, 3 keeps the upper one and other values
// centre it.
int Graph::setViewportAspect(Rect& limits, float aspect, int halign, int valign) {
    Rect ndc = tran[current].getNdc();
    // A negative limit is a distance inwards from the edge of the device area: -0.1 for both x
    // limits on an area from 0 to 1 gives 0.1 and 0.9. Zero counts as a plain coordinate.
    float x1 = limits.x1 < 0 ? ndc.x1 - limits.x1 : limits.x1;
    float x2 = limits.x2 < 0 ? ndc.x2 + limits.x2 : limits.x2;
    float y1 = limits.y1 < 0 ? ndc.y1 - limits.y1 : limits.y1;
    float y2 = limits.y2 < 0 ? ndc.y2 + limits.y2 : limits.y2;
    Rect adjusted(x1, y1, x2, y2);
    float dx = x2 - x1, dy = y2 - y1;
    float a = aspect == 0 ? dx / dy : aspect;
    float vw, vh;
    // Decides which side is the tight one. With limits 0.8 wide and 0.4 high, ratio 1 gives 0.5,
    // so the height is kept and the width becomes 0.4; ratio 4 gives 2, so the width is kept and
    // the height becomes 0.2. An aspect of 0 uses the ratio of the limits and fills them.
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
        // In the first of those cases (0.8 - 0.4) / 2 = 0.2 is taken off on the left and on the
        // right.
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
    // Goes through plot coordinates, which the transformations share because open() and the redraw
    // callback give them the same device rectangle.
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

// An attribute goes to the device only when it differs from the one stored; 0 without a device
// or without a change.
template <typename T> int Graph::changed(int (Device::*set)(int, T), int what, T& stored, T value) {
    // Without a device the stored value stays as it was, so it still describes what a device has
    // really been told.
    if (!device || value == stored)
        return 0;
    (device.get()->*set)(what, value);
    stored = value;
    return 1;
}

int Graph::setLineColor(int c) { return changed(&Device::setColor, 1, lineColor, c); }

int Graph::setFillColor(int c) { return changed(&Device::setColor, 3, fillColor, c); }

int Graph::setLineWidth(float w) { return changed(&Device::setLineWidth, 1, lineWidth, w); }

int Graph::setLineStyle(int s) { return changed(&Device::setLineStyle, 1, lineStyle, s); }

int Graph::setFillStyle(int s) { return changed(&Device::setFillStyle, 3, fillStyle, s); }

// The drop settings and the text box colour are only stored here, since no device attribute
// belongs to them; they take effect in later drawing calls. They therefore work without a device
// too.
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
    // Fills the shared point buffer with converted coordinates and drops what it held. The next
    // call that uses the buffer overwrites it, so the points must be drawn first.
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
    // A line whose bounding box lies wholly outside the window is not sent at all.
    if (!device || p.num < 2 || !tran[current].isPointsInWindow(p))
        return 0;
    toBuffer(p);
    if (dropShadow != 0) {
        // The shadow is drawn first so that the line itself covers it. Each round moves the same
        // buffer one unit further: with a shadow of 3, the copies lie 1, 2 and 3 plot units away.
        device->setColor(1, dropColor);
        device->setLineWidth(1, static_cast<float>(dropWidth));
        for (int i = 1; i <= dropShadow; i++) {
            buffer.offset(1, 1);
            device->drawLine(1, buffer);
        }
        // The shadow changed the device behind the back of the setters. Without this step the next
        // setLineColor() with the stored colour would be skipped and the line would keep the
        // shadow's colour.
        device->setLineWidth(1, lineWidth);
        device->setColor(1, lineColor);
        // Takes back the sum of the single moves, so the line lies where the caller asked for it.
        buffer.offset(static_cast<float>(-dropShadow), static_cast<float>(-dropShadow));
    }
    device->drawLine(1, buffer);
    return 1;
}

int Graph::drawRect(float x1, float y1, float x2, float y2) {
    if (!device)
        return 0;
    buffer.init();
    // Five corners, the first one repeated, because the device draws an open line through the
    // points.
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
    // Steps of 5 degrees from the top, 73 points with the last on the first. The radius is in
    // window units on both axes, so the figure is round on the device only when both axes have the
    // same scale.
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
    // The buffer is emptied again, so no points are left over for another call.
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
    // Plot coordinates grow downwards while window coordinates grow upwards, so the upper window
    // edge y2 comes first to give a top-left and a bottom-right corner.
    Rect p(plotX(r.x1), plotY(r.y2), plotX(r.x2), plotY(r.y1));
    return device->clearRect(p);
}

// Text.

namespace {

// Font list lines are read in pieces of this size; names and specifications longer than their
// fields are cut to them.
constexpr int FONT_LIST_LINE = 250;
constexpr int LIST_NAME_SIZE = 32;
constexpr int LIST_SPEC_SIZE = 128;

// Font units of the stroke font per text height, and the vertical reference lines.
constexpr float FONT_UNITS = 105.0f;

// The offset is added to the glyph's height in font units, so a larger negative value moves the
// text further below the given point. Code 3 at text height 0.021 moves it by 85 * 0.021 / 105 =
// 0.017.
float verticalOffset(int valign) {
    switch (valign) {
    case 0:
    case 4:
        return -35;
    case 1:
        return -160;
    case 2:
        return -140;
    case 3:
        return -85;
    default:
        return 0;
    }
}

// The specification of font `name` in the font list, or false when the list has no such font
// or cannot be opened.
bool lookupFontList(const char* name, char* spec, int size) {
    File file;
    String path;
    if (!TableFile::open(file, "vyk.fnl", path))
        return false;
    char line[FONT_LIST_LINE];
    while (TableFile::getLine(file, line, sizeof line)) {
        // A line holds a name, blanks and then the specification, which runs to the end of the
        // line and may contain blanks itself.
        const char* p = line;
        while (*p == ' ' || *p == '\t')
            ++p;
        int len = 0;
        while (p[len] && p[len] != ' ' && p[len] != '\t')
            ++len;
        if (len == 0)
            continue;
        char listName[LIST_NAME_SIZE];
        StrLib::copy(listName, sizeof listName, p, len);
        if (!StrLib::equal(listName, name))
            continue;
        const char* rest = p + len;
        while (*rest == ' ' || *rest == '\t')
            ++rest;
        // A matching name without a specification does not end the search; a later line may still
        // give one.
        if (!*rest)
            continue;
        char listSpec[LIST_SPEC_SIZE];
        StrLib::copy(listSpec, sizeof listSpec, rest);
        StrLib::copy(spec, size, listSpec);
        return true;
    }
    return false;
}

// Mark shapes as offsets in units of the half size; BREAK ends one polyline, END the shape.
constexpr float BREAK = 100;
// Both markers lie well outside the offsets used in the shapes, which run from -1 to 1, so they
// cannot be taken for a coordinate. They are whole numbers, which makes the exact comparison in
// drawMarkLine() reliable.
constexpr float END = 200;
constexpr float C = 0.866f;

const float MARK_SMALL_SQUARE[] = {0, 0, 0.2f, 0, 0.2f, 0.2f, 0, 0.2f, 0, 0, END};
const float MARK_PLUS[] = {-1, 0, 1, 0, BREAK, 0, -1, 0, 1, END};
const float MARK_ASTERISK[] = {-1, 0, 1, 0,  BREAK, -1, -1, 1,  1, BREAK,
                               0,  1, 0, -1, BREAK, 1,  -1, -1, 1, END};
// Twelve points 30 degrees apart and the first one again to close the ring; 0.866 is the cosine of
// 30 degrees.
const float MARK_CIRCLE[] = {-1, 0,     -C,   0.5f, -0.5f, C,  0,     1,  0.5f, C,     C,  0.5f, 1,  0,
                             C,  -0.5f, 0.5f, -C,   0,     -1, -0.5f, -C, -C,   -0.5f, -1, 0,    END};
const float MARK_CROSS[] = {-1, -1, 1, 1, BREAK, 1, -1, -1, 1, END};
const float MARK_SQUARE[] = {-1, 1, 1, 1, 1, -1, -1, -1, -1, 1, END};
const float MARK_TRIANGLE[] = {-1, -1, 1, -1, 0, 1, -1, -1, END};
const float MARK_DOT[] = {0, 0, 0.1f, 0.1f, END};
const float MARK_DOWN_TRIANGLE[] = {-1, 1, 1, 1, 0, -1, -1, 1, END};
const float MARK_ZIGZAG[] = {0, 1, 0.5f, 0, -0.5f, 0, 0, -1, END};

// The position in this list is the mark type, so the order must not change. Entry 0 has no shape
// and is kept out by the range test before the list is used.
const float* const MARKS[] = {nullptr,     MARK_SMALL_SQUARE,  MARK_PLUS,   MARK_ASTERISK,
                              MARK_CIRCLE, MARK_CROSS,         MARK_SQUARE, MARK_TRIANGLE,
                              MARK_DOT,    MARK_DOWN_TRIANGLE, MARK_ZIGZAG};
constexpr int NUM_MARKS = static_cast<int>(sizeof(MARKS) / sizeof(MARKS[0]));

} // namespace

int Graph::setTextColor(int c) { return changed(&Device::setColor, 4, textColor, c); }

int Graph::setTextWeight(float w) { return changed(&Device::setLineWidth, 4, textWeight, w); }

int Graph::setTextHeight(float h) {
    // The height itself is not sent to the device; stroke text uses it when it is drawn.
    if (h == textHeight)
        return 0;
    textHeight = h;
    // A device font with a size field follows the text height.
    if (fontKind == 3)
        setFontSpec();
    return 1;
}

int Graph::setTextExpansion(float e) {
    textExpansion = e;
    return 1;
}

int Graph::setTextSpacing(float s) {
    textSpacing = s;
    return 1;
}

int Graph::setTextCharWidth(float w) {
    charWidth = w;
    return 1;
}

int Graph::setTextAlign(int h, int v) {
    textHAlign = h;
    textVAlign = v;
    return 1;
}

int Graph::setTextDirection(float x, float y) {
    // (0, 0) has no direction: the up vector in force stays.
    double len = std::hypot(static_cast<double>(x), static_cast<double>(y));
    if (!(len > 0) || !std::isfinite(len))
        return 0;
    // Stored with length 1, so text size does not depend on the length of the argument: (3, 4)
    // becomes (0.6, 0.8).
    textUpX = static_cast<float>(x / len);
    textUpY = static_cast<float>(y / len);
    return 1;
}

// A name is first looked up in the font list. A name or specification that starts with '#' means a
// font of the device, anything else a stroke font file. The resulting kind is 1 for a stroke font,
// 2 for a device font and 3 for a device font whose size follows the text height.
int Graph::setFont(const char* name) {
    if (!name || !name[0] || StrLib::equal(name, fontName))
        return 0;
    StrLib::copy(fontName, sizeof fontName, name);
    if (name[0] == '#' || !lookupFontList(name, fontSpec, sizeof fontSpec))
        StrLib::copy(fontSpec, sizeof fontSpec, name);
    fontKind = 0;
    if (fontSpec[0] == '#') {
        if (setFontSpec()) {
            fontKind = StrLib::index(fontSpec + 1, '{') >= 0 ? 3 : 2;
            return 1;
        }
        Vyk::outWarning("setFont: unable to load font: %s, using modern\n", fontSpec);
        // Falls through to the stroke font below, so text can still be drawn when the device does
        // not accept the font.
        StrLib::copy(fontSpec, sizeof fontSpec, "modern.fnt");
    }
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), fontSpec, path);
    strokeFont.read(path.get());
    fontKind = 1;
    return 1;
}

// Sends the device font's name with the field in braces replaced by a size. It works on a copy,
// because the field in fontSpec is needed again at the next change of height. The window in force
// at the time of the call counts; setWindow() does not call it.
int Graph::setFontSpec() {
    if (!device)
        return 0;
    char text[sizeof fontSpec];
    StrLib::copy(text, sizeof text, fontSpec[0] == '#' ? fontSpec + 1 : fontSpec);
    // The search starts at the second character, so a brace at the very front is not a field. The
    // index is relative to that place, hence the step by one below.
    int open = text[0] ? StrLib::index(text + 1, '{') : -1;
    if (open >= 0) {
        ++open;
        int n = std::atoi(text + open + 1);
        Rect w = getWindow();
        float windowHeight = w.y2 - w.y1;
        float deviceHeight = device->getHeight();
        // The number in braces is in tenths of the text height. With height 0.02 in a window of
        // height 1, a device height of 500 and the field {12}, this gives 0.02 * 500 * 12 / 10 =
        // 12, so "abc{12}def" becomes "abc12def".
        float size = windowHeight != 0 ? textHeight / windowHeight * deviceHeight * n / 10 : 0;
        int close = StrLib::index(text + open, '}');
        if (close >= 0)
            close += open;
        char rest[sizeof text];
        // The tail has to be saved before the text is cut at the brace. Without a closing brace,
        // everything after the opening one is dropped.
        StrLib::copy(rest, sizeof rest, close >= 0 ? text + close + 1 : "");
        text[open] = '\0';
        char number[32];
        std::snprintf(number, sizeof number, "%.0f", static_cast<double>(size));
        StrLib::append(text, sizeof text, number);
        StrLib::append(text, sizeof text, rest);
        if (Vyk::isDebug(5))
            Vyk::outDebug(5, "Font: %s %.2f %.2f %.2f %.2f\n", text, static_cast<double>(textHeight),
                          static_cast<double>(deviceHeight), static_cast<double>(windowHeight),
                          static_cast<double>(size));
    }
    return device->setFont(text);
}

// The drop shadow of text and marks: copies in the drop colour, each one plot unit further
// along both axes, then the colour of `what` restored.
template <typename F> void Graph::shadowCopies(int what, int colour, float x, float y, F draw) {
    if (dropShadow <= 0)
        return;
    // Plot units per window unit, with their sign; the inverse is the window distance of one plot
    // unit. The y scale is normally negative, so the copies move down as well as to the right. An
    // axis with scale 0 is not shifted.
    float sx = plotX(x + 1) - plotX(x), sy = plotY(y + 1) - plotY(y);
    float dx = sx != 0 ? 1 / sx : 0, dy = sy != 0 ? 1 / sy : 0;
    device->setColor(what, dropColor);
    // The first copy has offset 0 and is covered by the real drawing afterwards; a shadow of 3
    // gives offsets 0, 1 and 2.
    for (int k = 0; k < dropShadow; k++)
        draw(x + k * dx, y + k * dy);
    device->setColor(what, colour);
}

int Graph::drawLineText(float x, float y, const char* line, bool deviceText) {
    // Draws the line at one position, in whichever way the font needs: device text takes plot
    // coordinates, stroke text takes window coordinates and converts each point itself. The shadow
    // and the text proper share it.
    auto once = [&](float px, float py) {
        if (deviceText) {
            Point p(plotX(px), plotY(py));
            device->drawText(p, line);
        } else {
            drawTextLine(px, py, line);
        }
    };
    shadowCopies(4, textColor, x, y, once);
    once(x, y);
    return 1;
}

int Graph::drawText(float x, float y, const char* text) {
    if (!device)
        return 0;
    if (!text)
        return 1;
    int hcode = textHAlign == 2 || textHAlign == 3 ? textHAlign : 1;
    int lines = StrLib::occurs(text, '\n') + 1;
    bool deviceText = hardwareFont || fontKind == 2 || fontKind == 3;
    // Lines are 1.3 text heights apart along the up vector, so a turned text keeps its lines
    // parallel.
    float stepX = 1.3f * textHeight * textUpX;
    float stepY = 1.3f * textHeight * textUpY;
    int vcode = 3;
    // The number of steps the first line is raised above the given point. Three lines aligned at
    // the bottom start two steps up, so the last one lies on the point; at the top they start on
    // it; in the middle they start one step up.
    int up = lines - 1;
    if (textVAlign == 1 || textVAlign == 2) {
        vcode = 1;
        up = 0;
    } else if (textVAlign == 3) {
        vcode = 2;
        up = (lines - 1) / 2;
    }
    float px = x + up * stepX;
    float py = y + up * stepY;
    // The device aligns each line on its own, so it gets only the alignment of a single line; the
    // block as a whole has been placed above.
    if (deviceText)
        device->setTextAlign(hcode, vcode);
    const char* p = text;
    while (true) {
        const char* end = std::strchr(p, '\n');
        int len = end ? static_cast<int>(end - p) : static_cast<int>(std::strlen(p));
        // A longer line is cut; the line buffer is never overrun.
        char line[LINE_TEXT + 1];
        StrLib::copy(line, sizeof line, p, len < LINE_TEXT ? len : LINE_TEXT);
        drawLineText(px, py, line, deviceText);
        px -= stepX;
        py -= stepY;
        if (!end)
            break;
        // A line break at the very end gives one more empty line, which the count above includes
        // as well.
        p = end + 1;
    }
    return 1;
}

int Graph::drawText(Point p, const char* text) { return drawText(p.x, p.y, text); }

int Graph::drawFormText(float x, float y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int done = drawFormTextV(x, y, format, args);
    va_end(args);
    return done;
}

int Graph::drawFormText(Point p, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int done = drawFormTextV(p.x, p.y, format, args);
    va_end(args);
    return done;
}

int Graph::drawFormTextV(float x, float y, const char* format, va_list args) {
    if (!format)
        return 0;
    // The text is cut to the line buffer, never written past it.
    char text[LINE_TEXT + 1];
    std::vsnprintf(text, sizeof text, format, args);
    drawText(x, y, text);
    return 1;
}

int Graph::sendStroke(Points& stroke) {
    // A single point makes no line and is dropped. The points are emptied in any case, ready for
    // the next stroke of the glyph.
    if (stroke.num >= 2)
        device->drawLine(4, stroke);
    stroke.init();
    return 1;
}

// The width in font units, before expansion and height. Characters 60 and 80 wide with spacing
// 0.25 give 60 + 25 + 80 = 165; with a fixed character width of 1 they give 125 + 100 = 225. The
// last character gets no gap, so centred text is not pushed to one side.
float Graph::strokeWidth(const char* text) const {
    const float s = textSpacing, w = charWidth;
    int n = static_cast<int>(std::strlen(text));
    float total = 0;
    for (int i = 0; i < n; i++) {
        float wc = static_cast<float>(strokeFont.getWidth(text[i]));
        if (i < n - 1)
            total += w > 0 ? (100 * s + 100) * w : wc + 100 * s;
        else
            total += w > 0 ? 100 * w : wc;
    }
    return total;
}

float Graph::getTextWidth(const char* text, float height) const {
    return text ? strokeWidth(text) * textExpansion * height / FONT_UNITS : 0;
}

// Draws one line of stroke text. Glyph points are placed in font units, scaled to the text height
// and turned to the up vector before they go to the device.
int Graph::drawTextLine(float x, float y, const char* text) {
    if (!device)
        return 0;
    if (!text)
        return 1;
    const float h = textHeight, e = textExpansion, s = textSpacing, w = charWidth;
    const float ux = textUpX, uy = textUpY;
    int n = static_cast<int>(std::strlen(text));
    float total = strokeWidth(text);
    // The start is moved back by half the width for centred text and by the whole width for
    // right-aligned text.
    float x0 = textHAlign == 2 ? -total * e / 2 : textHAlign == 3 ? -total * e : 0;
    const float y0 = verticalOffset(textVAlign);
    Points stroke;
    for (int i = 0; i < n; i++) {
        char c = text[i];
        float wc = static_cast<float>(strokeFont.getWidth(c));
        if (strokeFont.setChar(c)) {
            // With a fixed character width the glyph is centred in its cell.
            if (w > 0)
                x0 += (100 * w - wc) * e / 2;
            Point g;
            int kind;
            while ((kind = strokeFont.get(g)) != 0) {
                // Kind 2 starts a new stroke, so the points gathered so far are sent before this
                // point is added. The last stroke is sent after the loop.
                if (kind == 2)
                    sendStroke(stroke);
                // u runs along the writing direction and v along the up vector; the expansion
                // stretches only u. With up (0, 1) the point is (x + u, y + v), and with up (-1,
                // 0) it is (x - v, y + u), so the text runs upwards.
                float u = (g.x * e + x0) * h / FONT_UNITS;
                float v = (y0 + g.y) * h / FONT_UNITS;
                stroke.add(plotX(x + uy * u + ux * v), plotY(y - ux * u + uy * v));
            }
            sendStroke(stroke);
            // With a fixed width, half the free space was added before the glyph, so the rest is
            // added here. A glyph 60 wide in a cell of 100 with spacing 0.25 starts 20 further on
            // and then moves by 80 + 25, which makes 125 in all.
            x0 += w > 0 ? (wc + 100 * w) * e / 2 + 100 * s * e : (wc + 100 * s) * e;
        } else if (c == ' ') {
            x0 += w > 0 ? (100 + 100 * s) * w * e : (100 * s + 40) * e;
        }
    }
    return 1;
}

// Marks.

int Graph::setMarkColor(int c) { return changed(&Device::setColor, 2, markColor, c); }

int Graph::setMarkWeight(float w) { return changed(&Device::setLineWidth, 2, markWeight, w); }

int Graph::setMarkSize(float s) {
    if (s == markSize)
        return 0;
    markSize = s;
    return 1;
}

int Graph::setMarkType(int t) {
    if (t == markType)
        return 0;
    markType = t;
    return 1;
}

int Graph::drawMark(float x, float y) {
    if (!device)
        return 0;
    shadowCopies(2, markColor, x, y, [&](float px, float py) { drawMarkLine(px, py, markSize); });
    drawMarkLine(x, y, markSize);
    return 1;
}

int Graph::drawMark(Point p) { return drawMark(p.x, p.y); }

// A type without a shape draws nothing and still gives 1. Marks use attribute set 2, so the line
// colour and width do not affect them.
int Graph::drawMarkLine(float x, float y, float size) {
    if (!device)
        return 0;
    if (markType < 1 || markType >= NUM_MARKS)
        return 1;
    const float r = size / 2;
    Points line;
    const float* m = MARKS[markType];
    for (int i = 0;;) {
        // The marker is looked for only where a pair of offsets begins. It sends the line gathered
        // so far; the loop has no other end, so each shape must finish with END.
        if (m[i] == BREAK || m[i] == END) {
            if (line.num >= 2)
                device->drawLine(2, line);
            line.init();
            if (m[i] == END)
                break;
            ++i;
            continue;
        }
        // With size 0.01 the offsets -1 and 1 lie 0.005 to either side of the point.
        line.add(plotX(x + m[i] * r), plotY(y + m[i + 1] * r));
        i += 2;
    }
    return 1;
}

// Symbols and images.

int Graph::setSymbol(const char* file) {
    if (!file || StrLib::equal(file, symbolFile))
        return 0;
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), file, path);
    symbols.read(path.get());
    StrLib::copy(symbolFile, sizeof symbolFile, file);
    return 1;
}

int Graph::drawSymbol(float x, float y, const char* name, float size) {
    if (!device || !symbols.setSymb(name))
        return 0;
    // Symbol coordinates are scaled by the size and added to the point, so the alignment moves
    // this origin: by the whole size for right or top, by half for the centre.
    if (textHAlign == 3)
        x -= size;
    else if (textHAlign == 2)
        x -= size / 2;
    if (textVAlign == 1 || textVAlign == 2)
        y -= size;
    else if (textVAlign == 3)
        y -= size / 2;
    Points pts;
    Point p;
    int kind;
    while ((kind = symbols.get(p)) != 0) {
        // Kind 1 adds a corner; any other kind closes the group and draws it, as a line for 2 and
        // as an area otherwise. The points stay in window coordinates, because drawLine() and
        // drawFill() convert them and apply their own colours.
        if (kind == 1) {
            pts.add(x + size * p.x, y + size * p.y);
        } else {
            if (kind == 2)
                drawLine(pts);
            else
                drawFill(pts);
            pts.init();
        }
    }
    return 1;
}

int Graph::drawSymbol(Point p, const char* name, float size) { return drawSymbol(p.x, p.y, name, size); }

int Graph::drawImage(Image& img, float x, float y) {
    if (!device)
        return 0;
    // Only the position is converted. The image is not scaled by the window here.
    device->drawImage(img, plotX(x), plotY(y));
    return 1;
}

int Graph::drawImage(Image& img, int transparent, float x, float y) {
    if (!device)
        return 0;
    device->drawImage(img, transparent, plotX(x), plotY(y));
    return 1;
}

} // namespace VYK
