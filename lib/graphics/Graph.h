#ifndef VYK_GRAPHICS_GRAPH_H
#define VYK_GRAPHICS_GRAPH_H

#include "geo/Points.h"
#include "geo/Rect.h"
#include "graphics/GFont.h"
#include "graphics/GTran.h"
#include "graphics/GraphAttr.h"
#include "graphics/Listener.h"
#include "graphics/Symbol.h"

#include <cstdarg>
#include <memory>

namespace VYK {

class Device;
class Image;
class RGB;
class String;

// The device-independent drawing context. It owns one output device and four graphics
// transformations; drawing takes window coordinates of the current transformation, converts
// them to plot coordinates and hands them to the device. Attribute changes reach the device
// only when they differ from the stored value. Without a device every operation that needs
// one answers 0 and does nothing.
class Graph : public Listener, public GraphAttr {
public:
    static constexpr int NUM_TRAN = 4;

    Graph();
    Graph(const char* device, const char* param);
    ~Graph() override;

    int init(); // attribute defaults; open() calls it

    // "postscript", "hpgl", "meta" or (any other name) the X window. A device set before is
    // closed and released first. The piece "hfont" of `param` selects device text.
    int setDevice(const char* name, const char* param);
    int getDevice(String& out);
    int open();
    int open(const char* name, const char* param);
    bool isOpen() const { return opened; }
    int close();
    // close() without keeping a picture (Device::discard).
    int discard();
    int getDeviceType() const { return deviceType; }
    bool isHardwareFont() const { return hardwareFont; }

    int update();
    int manage();
    int unmanage();
    int addCallback(const char* name, Listener* l, const void* data);
    int doCallback(const char* type, const char* detail);
    void callback(const char* type, const char* detail, const void* data) override;

    int setFixed(bool on);
    int setSize(float w, float h);
    int setOffset(float x, float y);
    int setInverse(bool on);
    bool getInverse();
    int setBackground(const char* colour);
    int setIcon(bool on);
    int setTitle(const char* title);
    int clear();
    int setCursor(int n);
    int bell();
    int getImage(Image& img);
    int setImageAlign(int h, int v);

    bool isLooping();
    int getFrame();
    int setFrame(int n);
    int deleteFrame(int n);
    int getNumFrames();
    int newFrame(); // shows the last frame, appends a cleared one and draws into it
    int message(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int setTran(int n);
    int getTran() const { return current; }
    int activateTran();
    int activateTran(int n);
    int setViewport(int n, Rect& r);
    int setWindow(int n, Rect& r);
    int setViewport(Rect& r);
    int setWindow(Rect& r);
    int getViewport(Rect& r) const;
    Rect getViewport() const;
    int getWindow(Rect& r) const;
    Rect getWindow() const;
    int getMaxViewport(Rect& r) const;
    Rect getMaxViewport() const;
    int getDeviceViewport(Rect& r);
    Rect getDeviceViewport();
    int setViewportAspect(Rect& limits, float aspect, int halign, int valign);
    int setViewportAspect(Rect& limits, float aspect);
    int tranPlotView(float px, float py, float& u, float& v) const;
    int tranPlotWindow(float px, float py, float& x, float& y) const;
    int tranPlotWindow(Point& p, Point& w) const;
    int tranWindow(int a, float x, float y, int b, float& x2, float& y2) const;
    int tranWindow(int a, Point& p, int b, Point& q) const;
    int printTran() const;
    const GTran& getGTran(int n) const { return tran[n < 0 || n >= NUM_TRAN ? current : n]; }

    int allocColor(float r, float g, float b);
    int allocColor(RGB& c);
    int setLineColor(int c);
    int setFillColor(int c);
    int setLineWidth(float w);
    int setLineStyle(int s);
    int setFillStyle(int s);
    int setDropColor(int c);
    int setDropShadow(int n);
    int getDropShadow() const { return dropShadow; }
    int setDropWidth(int w);
    int setTextBoxColor(int c);

    int drawLine(float x1, float y1, float x2, float y2);
    int drawLine(Point& a, Point& b);
    int drawLine(Points& p); // with the window test and the drop shadow
    int drawRect(float x1, float y1, float x2, float y2);
    int drawRect(Rect& r);
    int drawCircle(float x, float y, float r);
    int drawCircle(Point& c, float r);
    int drawFill(Points& p);
    int drawFillarea(Points& p);
    int drawFill(Rect& r);
    int clearRect(Rect& r);

    // Text. Stroke text uses the loaded stroke font; device text the device's fonts (the
    // device option "hfont", or a font list entry beginning with "#"). Every line of a text
    // is cut to LINE_TEXT characters before it is drawn.
    static constexpr int LINE_TEXT = 99;
    int setTextColor(int c);
    int setTextWeight(float w);
    int setTextHeight(float h);
    int setTextExpansion(float e);
    int setTextSpacing(float s);
    int setTextCharWidth(float w);
    int setTextAlign(int h, int v);
    int setTextDirection(float x, float y); // 0 and nothing changes for (0, 0)
    int setFont(const char* name);
    int setFontSpec();
    int getFontKind() const { return fontKind; }
    int drawText(float x, float y, const char* text);
    int drawText(Point p, const char* text);
    int drawFormText(float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int drawFormText(Point p, const char* format, ...) __attribute__((format(printf, 3, 4)));
    int drawTextLine(float x, float y, const char* text);
    // How wide one line of text is in the stroke font at `height`, with the expansion and
    // spacing in force (window units of the active transformation).
    float getTextWidth(const char* text, float height) const;

    // Marks: 1 small square, 2 plus, 3 asterisk, 4 circle, 5 cross, 6 square, 7 triangle,
    // 8 dot, 9 inverted triangle, 10 zigzag; other types draw nothing.
    int setMarkColor(int c);
    int setMarkWeight(float w);
    int setMarkSize(float s);
    int setMarkType(int t);
    int drawMark(float x, float y);
    int drawMark(Point p);
    int drawMarkLine(float x, float y, float size);

    int setSymbol(const char* file);
    int drawSymbol(float x, float y, const char* name, float size);
    int drawSymbol(Point p, const char* name, float size);

    int drawImage(Image& img, float x, float y);
    int drawImage(Image& img, int transparent, float x, float y);

    float plotX(float x) const { return tran[current].tranWindowPlotX(x); }
    float plotY(float y) const { return tran[current].tranWindowPlotY(y); }

private:
    float strokeWidth(const char* text) const; // in font units, before expansion
    bool opened;
    std::unique_ptr<Device> device;
    GTran tran[NUM_TRAN];
    int current;
    int fontKind;
    char fontName[40];
    char fontSpec[120];
    GFont strokeFont;
    char symbolFile[80];
    Symbol symbols;
    Points buffer;
    int deviceType;
    bool managed;
    bool fixed;
    bool hardwareFont;
    int lineColor;
    float lineWidth;
    int lineStyle;
    int fillColor;
    int fillStyle;
    int textColor;
    float textWeight;
    float textHeight;
    float textExpansion;
    float textSpacing;
    float charWidth;
    int textHAlign;
    int textVAlign;
    float textUpX;
    float textUpY;
    int textBoxColor;
    int dropColor;
    int dropShadow;
    int dropWidth;
    int markType;
    float markSize;
    float markWeight;
    int markColor;

    template <typename T> int changed(int (Device::*set)(int, T), int what, T& stored, T value);
    int drawFormTextV(float x, float y, const char* format, va_list args)
        __attribute__((format(printf, 4, 0)));
    int toBuffer(Points& p);
    int sendStroke(Points& stroke);
    int drawLineText(float x, float y, const char* line, bool deviceText);
    template <typename F> void shadowCopies(int what, int colour, float x, float y, F draw);
};

} // namespace VYK

#endif
