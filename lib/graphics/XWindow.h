#ifndef VYK_GRAPHICS_XWINDOW_H
#define VYK_GRAPHICS_XWINDOW_H

#include "graphics/Device.h"
#include "graphics/Listener.h"

#include <vector>

// Xlib stays out of this header, so that no file that includes it gets Xlib's macros (None,
// Bool, Status, ...): the X identifiers are XIDs (unsigned long) and the structures are
// declared by their tags only.
struct _XDisplay;
struct _XGC;
union _XEvent;

namespace VYK {

// The screen device: a window on an X11 display, drawn into an off-screen display buffer of
// the window's size that update() copies onto the window, with a store of frame images for
// animation loops. It can also attach to a window or pixmap of another program or drawing
// context ("wp=+window:drawable:WxH"; getDevice() writes that text).
//
// All windows of the process share one display connection and one callback list; the first
// window of the table drives the event loop, which manage() enters and unmanage() ends.
// Options (setParam, comma-separated): "co=" and a display name, "wp=" and a drawable, "show_num"
// frame numbers in the title; the first piece without "=" that is not an option word is the
// display name and the second such piece a drawable to attach to.
class XWindow : public Device, public Listener {
public:
    static constexpr int MAX_WINDOWS = 10;
    static constexpr int NUM_STIPPLES = 20;
    static constexpr int NUM_CURSORS = 9;
    static constexpr int FRAME_CAPACITY = 128;
    static constexpr int REDRAW_EVENT = 50;
    static constexpr int IDLE_EVENT = 999;

    XWindow();
    ~XWindow() override; // closes the window

    int init() override;
    int setParam(const char* param) override;
    int open() override;
    int getDevice(String& out) override;
    int resize(float w, float h) override;
    int manage() override;
    int unmanage() override;
    int addCallback(const char* name, Listener* l, const void* data) override;
    int doCallback(const char* type, const char* detail) override;
    void callback(const char* type, const char* detail, const void* data) override;
    int close() override;
    int update() override;
    int clear() override;
    int clearRect(Rect& r) override;
    int setTitle(const char* title) override;
    int setIcon(bool on) override;
    int setFixed(bool on) override;
    int setInverse(bool on) override;
    bool getInverse() override;
    int setBackground(const char* colour) override;
    int setSize(float w, float h) override;
    int getSize(float& w, float& h) override;
    float getWidth() override;
    float getHeight() override;
    int setOffset(float x, float y) override;
    int getOffset(float& x, float& y) override;
    int getCoords(Rect& r) override;
    Rect getCoords() override; // (0, 0, width - 1, height - 1)
    int allocColor(float r, float g, float b) override;
    int setColor(int what, int value) override;
    int setLineWidth(int what, float width) override;
    int setLineStyle(int what, int style) override;
    int setFillStyle(int what, int style) override;
    int drawLine(int what, float x1, float y1, float x2, float y2) override;
    int drawLine(int what, Points& p) override;
    int drawFill(int what, Points& p) override;
    int setImageAlign(int h, int v) override;
    int drawImage(Image& img, float x, float y) override;
    int drawImage(Image& img, int transparent, float x, float y) override;
    int getImage(Image& img) override;      // the whole current drawable
    int setFont(const char* spec) override; // an X logical font description
    int setTextAlign(int h, int v) override;
    int drawText(Point& p, const char* text) override;
    Rect getClip() override;
    int setClip(float x1, float y1, float x2, float y2) override;
    int setClip(Rect r) override;
    int setCursor(int n) override;
    int copyFrame(int to, int from) override;
    int displayFrame(int n) override;
    int clearFrame(int n) override;
    int newFrame(int n) override;
    int newFrame() override;
    bool isLooping() override;
    int getFrame() override;
    int setFrame(int n) override;
    int incFrame(int step) override;
    int deleteFrame(int n) override;
    int deleteFrame(); // every frame
    int getNumFrames() override;
    int message(const char* text) override;
    int bell(int percent) override;

    int setFocus() { return 1; }
    int unsetFocus() { return 1; }
    int printGC(int what);
    bool isOpen() const { return opened; }
    unsigned long getWindowId() const { return window; }
    float getLoopDelay() const { return loopDelay; }
    int toggleLoop();
    int loopRate(int dir); // 1 faster, -1 slower

    // The process-wide part: the display, the table of open windows and the callback list.
    static int initStatic();
    static int newCallback(unsigned long window, int code, Listener* l, const void* data);
    static int procCallback(unsigned long window, int code, const char* type, const char* detail);
    static int deleteCallbacks(unsigned long window);
    static int processEvent(_XEvent* e);
    static int waitEvent();
    static int checkEvent();
    static int mainloop();
    // Xlib's error handlers; the event is an XErrorEvent. Neither ends the process.
    static int errorHandler(_XDisplay* d, void* errorEvent);
    static int errorIOHandler(_XDisplay* d);
    static _XDisplay* getDisplay() { return display; }
    static bool hadError() { return error; }
    static bool isManaged() { return managed; }

private:
    struct CallbackRec {
        int code;
        unsigned long window;
        Listener* listener;
        const void* data;
        CallbackRec* next;
    };

    int mode;
    bool inverse;
    int width;
    int height;
    int x;
    int y;
    bool fixed;
    bool mapped;
    bool iconic;
    bool opened;
    char resourceName[30];
    char displayName[40];
    char title[60];
    int slot;
    bool showNum;
    int screen;
    unsigned long colormap;
    unsigned long window;
    unsigned long buffer; // the display buffer, frame number -3
    unsigned long drawable;
    int depth;
    unsigned long icon;
    unsigned long cursors[NUM_CURSORS];
    int cursorNum;
    unsigned long foreground;
    unsigned long background;
    char backName[40];
    unsigned long clearPixel;
    int clipX, clipY, clipW, clipH;
    _XGC* gcs[6]; // general, default, line, text, fill, mark
    unsigned long stipples[NUM_STIPPLES];
    int textH, textV;
    void* font; // XFontStruct
    int imageH, imageV;
    int frameCap;
    int numFrames;
    int curFrame;
    bool looping;
    float loopDelay;
    float dwell;
    std::vector<unsigned long> frames;

    static _XDisplay* display;
    static XWindow* windows[MAX_WINDOWS];
    static int num_windows;
    static bool managed;
    static CallbackRec* callbackroot;
    static bool error;
    static bool error_print;
    static bool lost; // the connection broke: no X call may be made on it any more

    _XGC* gcFor(int what) const;
    unsigned long frameImage(int n) const;
    bool parseDrawable(const char* text);
    int openOwnWindow();
    int takeSlot();
    int createResources();
    int fillDrawable(unsigned long d, unsigned long pixel, int w, int h);
    int nameWindow(const char* name);
    int putImage(Image& img, int left, int top, bool aligned, int transparent);
    int newBuffer(int w, int h, bool keep);
    static bool live();
    static bool isOpenWindow(unsigned long window);
    static XWindow* firstWindow();
    static int sleepEvents(float seconds);
    static void closeDisplay();
};

} // namespace VYK

#endif
