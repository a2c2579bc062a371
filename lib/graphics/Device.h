#ifndef VYK_GRAPHICS_DEVICE_H
#define VYK_GRAPHICS_DEVICE_H

#include "geo/Rect.h"

namespace VYK {

class Image;
class Listener;
class Point;
class Points;
class String;

// An output device: the X11 window, PostScript, HPGL and the text metafile. The drawing
// context owns one and is its only caller for drawing; a concrete device derives from Device
// first and from Listener second.
//
// Every position and size is in plot coordinates, the device's own units and orientation;
// getCoords() gives the drawing rectangle as (x1, y1) top-left and (x2, y2) bottom-right as
// the viewer sees them: (0, 0, width-1, height-1) for the window (y down), (0, height, width, 0)
// for a device whose y grows upward.
//
// Codes shared by all devices:
// - attribute class `what`: 1 line, 2 mark, 3 fill, 4 text; other values a default state;
// - colour value: what allocColor(r, g, b) answers; devices without a window pack it as
//   trunc(255r)*65536 + trunc(255g)*256 + trunc(255b), the window answers its pixel (and its
//   background pixel for r = -1, the "off" colour);
// - line style: 0/1 solid, 2 dashes 6 on 6 off, 3 dashes 3 on 6 off, 4 the pattern 6 on, 6 off,
//   3 on, 6 off, 5 dashes 2 on 2 off, anything else solid;
// - fill style: 0 solid, 1-19 the 8x8 stipples;
// - text alignment (h, v): h 0/1 left, 2 centred, 3 right; v 0 baseline, 1 top, 2 middle,
//   3 bottom at the point;
// - image alignment (h, v): h 0/1 left edge, 2 centred, 3 right edge; v 0/1 bottom edge,
//   2 centred, 3 top edge at the point;
// - frames from 0; -1 the last frame, -2 the current one, -3 the display buffer;
// - cursors: 0 X, 1 left pointer, 2 move, 3 exchange, 4 dot, 5 pencil, 6 thin cross, 7 I-beam,
//   8 watch.
// Operations answer 1 for success and 0 for failure or while the device is not open. A device
// without a window accepts the window-only operations (frames, cursors, callbacks) with 1 and
// no effect, answers isLooping() false, getFrame() 0 and getNumFrames() 0.
//
// Registration names of addCallback: "AnyEvent" (every event, "Redraw" and "Idle" included),
// "Expose", "ButtonPress"; other names register nothing and still answer 1.
class Device {
public:
    virtual ~Device();

    virtual int init() = 0;
    virtual int setParam(const char* param) = 0;
    virtual int open() = 0;
    virtual int getDevice(String& out) = 0;
    virtual int resize(float w, float h) = 0; // w <= 0: the window's size; 1 when it changed
    virtual int manage() = 0;
    virtual int unmanage() = 0;
    virtual int addCallback(const char* name, Listener* l, const void* data) = 0;
    virtual int doCallback(const char* type, const char* detail) = 0;
    virtual void callback(const char* type, const char* detail, const void* data) = 0;
    virtual int close() = 0;
    // Closes without keeping a picture: a program whose figure failed leaves no file of it.
    // Devices that write no file just close.
    virtual int discard() { return close(); }
    virtual int update() = 0;
    virtual int clear() = 0;
    virtual int clearRect(Rect& r) = 0;
    virtual int setTitle(const char* title) = 0;
    virtual int setIcon(bool on) = 0;
    virtual int setFixed(bool on) = 0;
    virtual int setInverse(bool on) = 0;
    virtual bool getInverse() = 0;
    virtual int setBackground(const char* colour) = 0;
    virtual int setSize(float w, float h) = 0;
    virtual int getSize(float& w, float& h) = 0;
    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual int setOffset(float x, float y) = 0;
    virtual int getOffset(float& x, float& y) = 0;
    virtual int getCoords(Rect& r) = 0;
    virtual Rect getCoords() = 0;
    virtual int allocColor(float r, float g, float b) = 0;
    virtual int setColor(int what, int value) = 0;
    virtual int setLineWidth(int what, float width) = 0;
    virtual int setLineStyle(int what, int style) = 0;
    virtual int setFillStyle(int what, int style) = 0;
    virtual int drawLine(int what, float x1, float y1, float x2, float y2) = 0;
    virtual int drawLine(int what, Points& p) = 0;
    virtual int drawFill(int what, Points& p) = 0; // closed implicitly
    virtual int setImageAlign(int h, int v) = 0;
    virtual int drawImage(Image& img, float x, float y) = 0;
    // Top-left corner at (x, y) without alignment; pixels of colour index `transparent` are
    // left out.
    virtual int drawImage(Image& img, int transparent, float x, float y) = 0;
    virtual int getImage(Image& img) = 0;
    virtual int setFont(const char* spec) = 0;
    virtual int setTextAlign(int h, int v) = 0;
    virtual int drawText(Point& p, const char* text) = 0;
    virtual Rect getClip() = 0;
    virtual int setClip(float x1, float y1, float x2, float y2) = 0;
    virtual int setClip(Rect r) = 0;
    virtual int setCursor(int n) = 0; // the previous cursor number
    virtual int copyFrame(int to, int from) = 0;
    virtual int displayFrame(int n) = 0;
    virtual int clearFrame(int n) = 0;
    virtual int newFrame(int n) = 0; // -1 appends
    virtual int newFrame() = 0;      // appends; the frame count before
    virtual bool isLooping() = 0;
    virtual int getFrame() = 0;
    virtual int setFrame(int n) = 0;
    virtual int incFrame(int step) = 0; // the new frame number, -1 without frames
    virtual int deleteFrame(int n) = 0;
    virtual int getNumFrames() = 0;
    virtual int message(const char* text) = 0;
    virtual int bell(int percent) = 0; // 0 means 50
};

} // namespace VYK

#endif
