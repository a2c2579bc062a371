/*
 * Shows drawings in X11 windows, either its own (mode 1) or another program's drawable (mode 2),
 * by filling an off-screen pixmap and copying it to the screen. The windows share one connection,
 * a fixed table and one callback list; the first open() connects, and the close() that empties the
 * table disconnects. Size, position and colours are set before open(), which reads them. Events go
 * from the queue through processEvent() and procCallback() to listeners, and a mode 1 window
 * listens to itself to repaint, resize and step frames. manage() runs this together with the
 * animation until something clears the managed flag.
 */
#include "graphics/XWindow.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Timer.h"
#include "core/Vyk.h"
#include "graphics/XWindowGc.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>

namespace VYK {

// One connection serves every window, so only the open() that finds it null uses its displayName;
// later windows join whatever display is already connected.
_XDisplay* XWindow::display = nullptr;
XWindow* XWindow::windows[XWindow::MAX_WINDOWS] = {};
int XWindow::num_windows = 0;
bool XWindow::managed = false;
// A single list holds the records of all windows, told apart by window id. Records are appended at
// the tail, so listeners are called in the order they registered.
XWindow::CallbackRec* XWindow::callbackroot = nullptr;
// Set by errorHandler() and cleared by the code that wants to test a request. X reports errors
// late, so the pattern is: clear, send the request, XSync, then read the flag.
bool XWindow::error = false;
bool XWindow::error_print = true;
// True after the connection broke. The display pointer stays set until the last window closes, so
// code must ask live() and not just test the pointer.
bool XWindow::lost = false;

namespace {

// Each row is one 8 x 8 bitmap, a byte per line, and its position is the stipple number:
// createResources() turns row i into stipples[i], so reordering rows changes the pattern behind a
// number.
const unsigned char STIPPLES[XWindow::NUM_STIPPLES][8] = {
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55},
    {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00}, {0x24, 0x11, 0x82, 0x48, 0x42, 0x11, 0x28, 0x84},
    {0x33, 0x33, 0x00, 0x00, 0xcc, 0xcc, 0x00, 0x00}, {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33},
    {0x03, 0x06, 0x0c, 0x18, 0x30, 0x60, 0xc0, 0x81}, {0x81, 0xc0, 0x60, 0x30, 0x18, 0x0c, 0x06, 0x03},
    {0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00}, {0xc3, 0x66, 0x3c, 0x18, 0x3c, 0x66, 0xc3, 0x81},
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x40, 0x10, 0x20, 0x01, 0x00, 0x04, 0x08, 0x02},
    {0x08, 0xa0, 0x44, 0x11, 0x22, 0x10, 0x81, 0x44}, {0x45, 0x28, 0x94, 0x43, 0x50, 0x09, 0x52, 0xa8},
    {0x19, 0xca, 0x34, 0x1a, 0xe1, 0x32, 0xa5, 0xcc}, {0x55, 0xdc, 0x3b, 0xe2, 0x97, 0xaa, 0x65, 0x3e},
    {0x7a, 0xe5, 0x5f, 0xab, 0xf5, 0xeb, 0x5e, 0xb5}, {0xfe, 0xbb, 0xf5, 0x6f, 0xfe, 0xd7, 0xbd, 0xeb},
    {0xfd, 0xff, 0xef, 0x7f, 0xdf, 0xfe, 0xf7, 0xaf}, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
};

// The index is the cursor number given to setCursor(). mainloop() relies on the order: 3
// (exchange) while looping, 4 (dot) while paused and 6 (tcross) with fewer than two frames.
const unsigned int CURSOR_SHAPES[XWindow::NUM_CURSORS] = {
    XC_X_cursor, XC_left_ptr, XC_fleur, XC_exchange, XC_dot, XC_pencil, XC_tcross, XC_xterm, XC_watch};

// Names of the X event types 2 (KeyPress) to 34 (MappingNotify).
const char* const EVENT_NAMES[] = {
    "KeyPress",         "KeyRelease",       "ButtonPress",    "ButtonRelease",    "MotionNotify",
    "EnterNotify",      "LeaveNotify",      "FocusIn",        "FocusOut",         "KeymapNotify",
    "Expose",           "GraphicsExpose",   "NoExpose",       "VisibilityNotify", "CreateNotify",
    "DestroyNotify",    "UnmapNotify",      "MapNotify",      "MapRequest",       "ReparentNotify",
    "Configure",        "ConfigureRequest", "GravityNotify",  "ResizeRequest",    "CirculateNotify",
    "CirculateRequest", "PropertyNotify",   "SelectionClear", "SelectionRequest", "SelectionNotify",
    "ColormapNotify",   "ClientMessage",    "MappingNotify"};

// The table starts at KeyPress, so Expose (12) is entry 10 and ConfigureNotify (22) is entry 20,
// "Configure". callback() and other listeners compare these texts, which makes the spelling part
// of the interface.
const char* eventName(int type) {
    if (type >= KeyPress && type <= MappingNotify)
        return EVENT_NAMES[type - KeyPress];
    return "Unknown";
}

// The order is fixed as Alt, Shft, Cntrl, so one combination always gives the same text and a
// listener can match it by prefix.
void appendModifiers(char* out, int size, unsigned int state) {
    if (state & Mod1Mask)
        StrLib::append(out, size, "-Alt");
    if (state & ShiftMask)
        StrLib::append(out, size, "-Shft");
    if (state & ControlMask)
        StrLib::append(out, size, "-Cntrl");
}

// The detail text of an event: keys and buttons "name:x:y", a configure "width:height".
void eventDetail(XEvent* e, char* out, int size) {
    // Event types without a case below, and key releases, leave this empty text as their detail.
    out[0] = '\0';
    char name[40] = "";
    switch (e->type) {
    case KeyPress:
    case KeyRelease: {
        char text[20] = "";
        KeySym sym = 0;
        int n = XLookupString(&e->xkey, text, sizeof(text) - 1, &sym, nullptr);
        // XLookupString does not terminate the text it writes; the count is clamped to the array
        // before it is used as an index.
        text[std::max(0, std::min(n, static_cast<int>(sizeof(text)) - 1))] = '\0';
        StrLib::copy(name, sizeof(name), (sym == XK_Return || sym == XK_KP_Enter) ? "Ret" : text);
        // Alt with "[" pressed at 12,30 becomes "[-Alt:12:30", the form that callback() tests by
        // its first five characters.
        appendModifiers(name, sizeof(name), e->xkey.state);
        if (e->type == KeyPress)
            StrLib::printf(out, size, "%s:%d:%d", name, e->xkey.x, e->xkey.y);
        break;
    }
    case ButtonPress:
    case ButtonRelease: {
        const char suffix = e->type == ButtonPress ? 'P' : 'R';
        // Only buttons 1 to 3 get a name. Wheel steps, which X reports as buttons 4 and 5, are
        // passed on with nothing but modifiers before the position, such as ":12:30".
        if (e->xbutton.button >= 1 && e->xbutton.button <= 3)
            StrLib::printf(name, sizeof(name), "B%u-%c", e->xbutton.button, suffix);
        appendModifiers(name, sizeof(name), e->xbutton.state);
        StrLib::printf(out, size, "%s:%d:%d", name, e->xbutton.x, e->xbutton.y);
        break;
    }
    case ConfigureNotify:
        StrLib::printf(out, size, "%d:%d", e->xconfigure.width, e->xconfigure.height);
        break;
    default:
        break;
    }
}

// Xlib wants plain functions with its own types, while the class methods are declared without the
// Xlib header types; these two wrappers join them.
int installedErrorHandler(Display* d, XErrorEvent* e) { return XWindow::errorHandler(d, e); }
int installedIOHandler(Display* d) { return XWindow::errorIOHandler(d); }
// Xlib ends the process after the I/O error handler unless this handler returns instead.
void installedIOExit(Display*, void*) {}

bool isWordOption(const char* piece) {
    return StrLib::equal(piece, "hfont") || StrLib::equal(piece, "show_num");
}

// The number of the first listed font size field (after the seventh "-"); 0 for "*".
int pixelSizeOf(const char* name) {
    // In "-misc-fixed-medium-r-normal--13-120-75-75-c-70-iso8859-1" the seventh dash stands before
    // 13, so 13 is returned. An alias such as "fixed" has too few dashes and gives 0, the same
    // answer as a scalable font.
    const char* p = name;
    for (int i = 0; i < 7 && p; i++) {
        p = std::strchr(p, '-');
        if (p)
            p++;
    }
    return p ? std::atoi(p) : 0;
}

double now() { return Vyk::getTime(); }

} // namespace

XWindow::XWindow() : font(nullptr) {
    // The handles and the opened flag must have values before init() runs, because init() tests
    // opened and would otherwise call close() on garbage.
    window = buffer = drawable = icon = 0;
    opened = false;
    slot = -1;
    std::fill(std::begin(gcs), std::end(gcs), nullptr);
    std::fill(std::begin(stipples), std::end(stipples), 0UL);
    std::fill(std::begin(cursors), std::end(cursors), 0UL);
    init();
}

XWindow::~XWindow() { close(); }

int XWindow::init() {
    // An open window is closed first, since the assignments below overwrite the ids that close()
    // needs to free the server's resources.
    if (opened)
        close();
    mode = 1;
    inverse = false;
    width = 640;
    height = 512;
    x = y = 100;
    fixed = true;
    mapped = iconic = false;
    resourceName[0] = '\0';
    displayName[0] = '\0';
    StrLib::copy(title, sizeof(title), "VYK");
    slot = -1;
    showNum = false;
    screen = 0;
    colormap = window = buffer = drawable = icon = 0;
    depth = 0;
    cursorNum = 0;
    foreground = background = clearPixel = 0;
    backName[0] = '\0';
    clipX = clipY = 0;
    clipW = width;
    clipH = height;
    textH = textV = 2;
    imageH = 1;
    imageV = 3;
    frameCap = FRAME_CAPACITY;
    numFrames = 0;
    curFrame = 0;
    looping = false;
    loopDelay = 0.5f;
    dwell = 1.0f;
    frames.assign(static_cast<size_t>(frameCap), 0UL);
    return 1;
}

int XWindow::initStatic() {
    while (callbackroot) {
        // The link is read before the record is deleted, as it is part of that record.
        CallbackRec* next = callbackroot->next;
        delete callbackroot;
        callbackroot = next;
    }
    display = nullptr;
    std::fill(std::begin(windows), std::end(windows), nullptr);
    num_windows = 0;
    managed = false;
    error = false;
    error_print = true;
    lost = false;
    return 1;
}

// Tested before requests are sent: it is false both before the first connection and after a broken
// one. It can turn false inside any call that handles events, so loops ask again on each pass.
bool XWindow::live() { return display && !lost; }

// "+window:drawable:WxH", "0xDRAWABLE:WxH" or "DRAWABLE:WxH"; mode 2 only when it reads whole,
// so a piece that is no drawable never turns the window into an attachment to id 0.
bool XWindow::parseDrawable(const char* text) {
    unsigned long win = 0, draw = 0;
    int w = 0, h = 0;
    bool ok = false;
    if (text[0] == '+')
        ok = std::sscanf(text + 1, "%lu:%lu:%dx%d", &win, &draw, &w, &h) == 4;
    else if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        ok = std::sscanf(text + 2, "%lx:%dx%d", &draw, &w, &h) == 3;
    else
        ok = std::sscanf(text, "%lu:%dx%d", &draw, &w, &h) == 3;
    // Nothing is stored until the whole text has passed, so a refused piece leaves the window in
    // its former mode and size. The upper limit is the largest signed 16-bit value, which is what
    // X uses for coordinates.
    if (!ok || draw == 0 || w < 1 || h < 1 || w > 32767 || h > 32767)
        return false;
    mode = 2;
    // With a single id the window and the buffer are the same drawable, and update() then has
    // nothing to copy. "+41:42:640x512" instead keeps window 41 and draws into pixmap 42.
    window = win ? win : draw;
    drawable = buffer = draw;
    width = w;
    height = h;
    return true;
}

// Pieces are named ("co=", "wp", "show_num") or positional: the first two without "=" are the
// display and the drawable. ":0,+41:42:640x512" connects to :0 and attaches to window 41 with
// buffer 42. Unknown pieces are skipped and the result is still 1.
int XWindow::setParam(const char* param) {
    if (!param || !*param)
        return 1;
    Strings pieces;
    pieces.set(param, ',');
    for (int i = 0; i < pieces.getNum(); i++) {
        const char* piece = pieces.getString(i);
        if (StrLib::equal(piece, "co=", 3)) {
            StrLib::copy(displayName, sizeof(displayName), piece + 3);
        } else if (StrLib::equal(piece, "wp", 2)) {
            if (StrLib::length(piece) > 3)
                parseDrawable(piece + 3);
        } else if (StrLib::equal(piece, "show_num")) {
            showNum = true;
        } else if (i < 2 && *piece && !std::strchr(piece, '=') && !isWordOption(piece)) {
            // An option word in the first place ("hfont") is no display to connect to.
            if (i == 0)
                StrLib::copy(displayName, sizeof(displayName), piece);
            else
                parseDrawable(piece);
        }
    }
    return 1;
}

int XWindow::getDevice(String& out) {
    // The part after "d," has the layout that setParam() reads, so another program can attach to
    // this window with it.
    out.printf("d,%s,+%lu:%lu:%dx%d\n", displayName, window, buffer, width, height);
    return 1;
}

bool XWindow::isOpenWindow(unsigned long win) {
    // The answer comes from the static table alone, so it can be asked after a listener ran, when
    // the window object itself may already be gone.
    for (XWindow* w : windows)
        if (w && w->window == win)
            return true;
    return false;
}

int XWindow::takeSlot() {
    // Freed entries are used again, so the table order need not be the order of opening.
    // num_windows counts the filled entries and decides when the connection is closed.
    for (int i = 0; i < MAX_WINDOWS; i++)
        if (!windows[i]) {
            windows[i] = this;
            slot = i;
            num_windows++;
            return 1;
        }
    Vyk::outError("XWindow: more than %d windows\n", MAX_WINDOWS);
    return 0;
}

int XWindow::fillDrawable(unsigned long d, unsigned long pixel, int w, int h) {
    if (!live() || !d)
        return 0;
    // The general context must exist by now, and its foreground stays changed afterwards.
    XSetForeground(display, gcs[GC_GENERAL], pixel);
    XFillRectangle(display, d, gcs[GC_GENERAL], 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    return 1;
}

int XWindow::nameWindow(const char* name) {
    // Only a window of our own is renamed; an attached one keeps the title its owner gave it.
    if (!live() || mode != 1 || !window)
        return 0;
    XStoreName(display, window, name);
    XSetIconName(display, window, name);
    return 1;
}

void XWindow::closeDisplay() {
    if (display)
        XCloseDisplay(display);
    display = nullptr;
    // Clearing the flag lets a later open() try a new connection after a broken one.
    lost = false;
}

int XWindow::openOwnWindow() {
    // A negative offset counts from the far edge of the screen: x = -10 with a 640 wide window on
    // a 1920 wide screen becomes 1270, which leaves 10 pixels at the right. The result is stored,
    // so getOffset() reports the resolved position afterwards.
    Screen* scr = ScreenOfDisplay(display, screen);
    if (x < 0)
        x += WidthOfScreen(scr) - width;
    if (y < 0)
        y += HeightOfScreen(scr) - height;
    XSetWindowAttributes attr;
    attr.background_pixel = background;
    attr.border_pixel = foreground;
    attr.backing_store = Always;
    attr.colormap = colormap;
    attr.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                      LeaveWindowMask | ButtonMotionMask | ExposureMask | StructureNotifyMask |
                      FocusChangeMask;
    error = false;
    error_print = false;
    window =
        XCreateWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 5, depth, InputOutput, DefaultVisual(display, screen),
                      CWBackPixel | CWBorderPixel | CWBackingStore | CWColormap | CWEventMask, &attr);
    // XCreateWindow returns an id at once, even if the server will refuse it. The sync waits until
    // an error has reached the handler, so the flags tested below are final; printing is off
    // because this method reports the failure itself.
    XSync(display, False);
    error_print = true;
    if (error || !window || lost) {
        Vyk::outError("Window open: unable to open window\n");
        window = 0;
        return 0;
    }
    // The table entry is taken before any other resource is made, so a full table leaves just the
    // window to undo.
    if (!takeSlot()) {
        XDestroyWindow(display, window);
        window = 0;
        return 0;
    }
    XSizeHints hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.flags = PPosition | PSize | PMinSize;
    hints.x = x;
    hints.y = y;
    hints.width = width;
    hints.height = height;
    hints.min_width = hints.min_height = 10;
    // Equal minimum and maximum sizes tell the window manager that the user may not resize the
    // window.
    if (fixed) {
        hints.flags |= PMaxSize;
        hints.min_width = hints.max_width = width;
        hints.min_height = hints.max_height = height;
    }
    XSetWMNormalHints(display, window, &hints);
    StrLib::replace(title, '_', ' ');
    nameWindow(title);
    // A 48 x 48 icon: a frame with a diagonal, enough for a window manager to show something.
    unsigned char bits[48 * 6] = {};
    // Six bytes hold one row of 48 pixels, lowest bit leftmost as the X bitmap format wants:
    // column 10 is bit 2 of byte 1.
    for (int r = 0; r < 48; r++)
        for (int c = 0; c < 48; c++)
            if (r < 2 || r > 45 || c < 2 || c > 45 || r == c)
                bits[r * 6 + c / 8] = static_cast<unsigned char>(bits[r * 6 + c / 8] | (1 << (c % 8)));
    icon = XCreateBitmapFromData(display, window, reinterpret_cast<char*>(bits), 48, 48);
    XWMHints wm;
    std::memset(&wm, 0, sizeof(wm));
    wm.flags = InputHint | StateHint | IconPixmapHint;
    wm.input = True;
    wm.initial_state = iconic ? IconicState : NormalState;
    wm.icon_pixmap = icon;
    XSetWMHints(display, window, &wm);
    XClassHint cls;
    char name[] = "VYK";
    char clsName[] = "Vyk";
    cls.res_name = name;
    cls.res_class = clsName;
    XSetClassHint(display, window, &cls);
    // The general context has to be made before the buffer is cleared, as fillDrawable() draws
    // with it.
    gcs[GC_GENERAL] = XCreateGC(display, window, 0, nullptr);
    buffer = XCreatePixmap(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           static_cast<unsigned>(depth));
    drawable = buffer;
    XMapWindow(display, window);
    // Wait for the first exposure or structure event, but never for ever: a window manager
    // that keeps an iconic window unmapped sends neither.
    double deadline = now() + 2.0;
    XEvent e;
    while (!lost) {
        bool seen = false;
        while (XPending(display) && !seen) {
            // The event is peeked at and stays queued when it is the awaited one. This window
            // registers its own callback only at the end of open(), so a MapNotify taken out here
            // would never set mapped.
            XPeekEvent(display, &e);
            seen = e.xany.window == window &&
                   (e.type == Expose || e.type == MapNotify || e.type == ConfigureNotify);
            if (!seen) {
                XNextEvent(display, &e);
                // Events of other windows, or of other types, must leave the queue or the peek
                // would see the same one again; they are handed to their listeners as usual.
                processEvent(&e);
            }
        }
        double left = deadline - now();
        if (seen || left <= 0)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        // One millisecond is added because the cast cuts the fraction; a remainder below 1 ms
        // would otherwise poll with 0 and spin.
        poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
    XClearWindow(display, window);
    // A new pixmap has undefined contents, so it is filled before anything can show it.
    fillDrawable(buffer, background, width, height);
    return 1;
}

int XWindow::createResources() {
    // Runs after the drawable is known in either mode, since bitmaps and contexts are created for
    // that drawable's screen. The general context is not made here: the mode-specific part of
    // open() already has.
    for (int i = 0; i < NUM_STIPPLES; i++)
        stipples[i] =
            XCreateBitmapFromData(display, drawable, reinterpret_cast<const char*>(STIPPLES[i]), 8, 8);
    XGCValues v;
    v.foreground = foreground;
    v.background = background;
    for (int i = GC_DEFAULT; i <= GC_MARK; i++)
        gcs[i] = XCreateGC(display, drawable, GCForeground | GCBackground, &v);
    XSetLineAttributes(display, gcs[GC_TEXT], 1, LineSolid, CapProjecting, JoinBevel);
    XSetFillStyle(display, gcs[GC_FILL], FillSolid);
    XFlush(display);
    return 1;
}

int XWindow::open() {
    if (opened)
        return 0;
    if (!display) {
        // The error handlers belong to the whole process and are set before connecting. The exit
        // handler further down belongs to one connection, so it can only be set once the display
        // exists.
        XSetErrorHandler(installedErrorHandler);
        XSetIOErrorHandler(installedIOHandler);
        lost = false;
        display = XOpenDisplay(displayName[0] ? displayName : nullptr);
        if (!display) {
            Vyk::outError("XWindow: unable to connect to display\n");
            return 0;
        }
        XSetIOErrorExitHandler(display, installedIOExit, nullptr);
    }
    // The connection broke while other windows are still in the table. A new one is possible only
    // after they have all been closed, because closeDisplay() is what resets this state.
    if (lost)
        return 0;
    screen = DefaultScreen(display);
    depth = DefaultDepth(display, screen);
    colormap = DefaultColormap(display, screen);
    background = inverse ? WhitePixel(display, screen) : BlackPixel(display, screen);
    foreground = inverse ? BlackPixel(display, screen) : WhitePixel(display, screen);
    StrLib::copy(resourceName, sizeof(resourceName), "VYK");
    if (mode == 1) {
        if (!openOwnWindow()) {
            // A connection that no window uses is dropped on failure, here and in the other error
            // exits, so that the next open() starts afresh.
            if (num_windows == 0)
                closeDisplay();
            return 0;
        }
    } else {
        // Another program's window: its name is our title, without a frame number it shows.
        error = false;
        error_print = false;
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) {
            StrLib::copy(title, sizeof(title), name);
            char* cut = std::strstr(title, " [");
            if (cut)
                *cut = '\0';
            XFree(name);
        }
        gcs[GC_GENERAL] = XCreateGC(display, drawable, 0, nullptr);
        // The ids came from a text and may be stale. The sync brings in the server's answer about
        // both requests before the attachment is accepted.
        XSync(display, False);
        if (error || lost) {
            // The context exists on our side only; freeing it fails quietly on the server.
            if (gcs[GC_GENERAL] && !lost) {
                XFreeGC(display, gcs[GC_GENERAL]);
                // Waits for the error of the free request while printing is still off; without it
                // the message would appear at some later call.
                XSync(display, False);
            }
            error_print = true;
            gcs[GC_GENERAL] = nullptr;
            Vyk::outError("XWindow: unable to attach to drawable %lu\n", drawable);
            if (num_windows == 0)
                closeDisplay();
            return 0;
        }
        error_print = true;
        if (!takeSlot()) {
            XFreeGC(display, gcs[GC_GENERAL]);
            gcs[GC_GENERAL] = nullptr;
            if (num_windows == 0)
                closeDisplay();
            return 0;
        }
    }
    clipX = clipY = 0;
    clipW = width;
    clipH = height;
    // "def" is another way to ask for the default background, the same as an empty name.
    if (StrLib::equal(backName, "def"))
        backName[0] = '\0';
    clearPixel = background;
    if (backName[0]) {
        XColor c, exact;
        if (XAllocNamedColor(display, colormap, backName, &c, &exact))
            clearPixel = c.pixel;
        else
            Vyk::outWarning("XWindow: unknown background colour %s\n", backName);
    }
    // An attached drawable is not cleared, so the picture it already shows is kept.
    if (mode == 1)
        fillDrawable(buffer, clearPixel, width, height);
    createResources();
    // Set before the font is loaded, because setFont() refuses to work on a window that is not
    // open. It also needs the text context from createResources().
    opened = true;
    if (!setFont("fixed"))
        Vyk::outWarning("read_font: unable to load font: fixed\n");
    // Code 0 accepts every event, which makes callback() the window's own handler. Events of an
    // attached window belong to the program that owns it, so nothing is registered there.
    if (mode == 1)
        newCallback(window, 0, this, nullptr);
    return 1;
}

int XWindow::close() {
    if (!opened)
        return 0;
    // Remembered once: with a broken connection the ids are just forgotten, while memory on our
    // side is still freed.
    bool ok = live();
    // The window and pixmaps of mode 2 belong to another program and are left alone; only what
    // open() created for the attachment is freed further down.
    if (mode == 1) {
        deleteFrame();
        if (ok) {
            XUnmapWindow(display, window);
            XDestroyWindow(display, window);
            if (buffer)
                XFreePixmap(display, buffer);
            if (icon)
                XFreePixmap(display, icon);
            XFlush(display);
        }
    }
    buffer = drawable = icon = 0;
    if (ok) {
        for (unsigned long& s : stipples)
            if (s)
                XFreePixmap(display, s);
        for (unsigned long& c : cursors)
            if (c)
                XFreeCursor(display, c);
        if (font)
            XFreeFont(display, static_cast<XFontStruct*>(font));
        XFlush(display);
    } else if (font) {
        // This frees the font description in memory without sending a request, which XFreeFont
        // would do.
        XFreeFontInfo(nullptr, static_cast<XFontStruct*>(font), 1);
    }
    // A graphics context is memory of our side as well; Xlib sends nothing on a broken
    // connection, so it is freed there too.
    if (display)
        for (_XGC*& gc : gcs)
            if (gc)
                XFreeGC(display, gc);
    font = nullptr;
    std::fill(std::begin(stipples), std::end(stipples), 0UL);
    std::fill(std::begin(cursors), std::end(cursors), 0UL);
    std::fill(std::begin(gcs), std::end(gcs), nullptr);
    // Must come before window is set to 0, since the records are found by that id. Afterwards no
    // event can reach a listener through this window.
    deleteCallbacks(window);
    if (slot >= 0 && windows[slot] == this) {
        windows[slot] = nullptr;
        num_windows--;
    }
    slot = -1;
    // Comes last among the X calls, because the frees above still need the connection.
    if (num_windows == 0)
        closeDisplay();
    opened = false;
    window = 0;
    mapped = false;
    return 1;
}

int XWindow::newBuffer(int w, int h, bool keep) {
    // width and height must still hold the old size here, as the copy takes the overlap of old and
    // new: growing from 640 x 512 to 800 x 400 copies 640 x 400 and leaves the rest in the clear
    // colour. Callers store the new size afterwards.
    unsigned long fresh = XCreatePixmap(display, window, static_cast<unsigned>(w), static_cast<unsigned>(h),
                                        static_cast<unsigned>(depth));
    fillDrawable(fresh, clearPixel, w, h);
    if (keep && buffer)
        XCopyArea(display, buffer, fresh, gcs[GC_GENERAL], 0, 0, static_cast<unsigned>(std::min(w, width)),
                  static_cast<unsigned>(std::min(h, height)), 0, 0);
    if (buffer)
        XFreePixmap(display, buffer);
    // Drawing follows the buffer only if it was aimed at it; the comparison has to be made before
    // buffer takes the new id.
    if (drawable == buffer)
        drawable = fresh;
    buffer = fresh;
    return 1;
}

int XWindow::resize(float w, float h) {
    Vyk::outDebug(4, "Resize\n");
    if (!opened || !live() || mode != 1)
        return 0;
    // A positive width is a request from the program. Otherwise the size the server reports is
    // adopted, which is how callback() follows a resize by the user.
    if (w > 0) {
        XClearWindow(display, window);
        int nw = std::max(1, std::min(32767, static_cast<int>(w)));
        int nh = std::max(1, std::min(32767, static_cast<int>(h)));
        XResizeWindow(display, window, static_cast<unsigned>(nw), static_cast<unsigned>(nh));
        newBuffer(nw, nh, true);
        width = nw;
        height = nh;
        return 1;
    }
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return 0;
    // Moving a window also sends a ConfigureNotify. The 0 returned for an unchanged size keeps
    // callback() from asking for a redraw, also after a resize made by the program, whose size is
    // stored already.
    if (a.width == width && a.height == height)
        return 0;
    XClearWindow(display, window);
    if (w == -1)
        newBuffer(a.width, a.height, true);
    width = a.width;
    height = a.height;
    return 1;
}

int XWindow::update() {
    if (!opened || !live())
        return 0;
    // The buffer is the window itself when the attachment named a single drawable; the drawing is
    // then on screen and needs just the flush.
    if (buffer != window)
        XCopyArea(display, buffer, window, gcs[GC_GENERAL], 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), 0, 0);
    XFlush(display);
    return 1;
}

int XWindow::setTitle(const char* t) {
    StrLib::copy(title, 40, t ? t : "");
    if (opened)
        nameWindow(title);
    return 1;
}

int XWindow::setIcon(bool on) {
    // Read once by openOwnWindow() for the initial state; a window already open does not change.
    // The same holds for setFixed(), and setInverse() and setBackground() likewise wait for the
    // next open().
    iconic = on;
    return 1;
}

int XWindow::setFixed(bool on) {
    fixed = on;
    return 1;
}

int XWindow::setInverse(bool on) {
    inverse = on;
    return 1;
}

bool XWindow::getInverse() { return inverse; }

int XWindow::setBackground(const char* colour) {
    StrLib::copy(backName, sizeof(backName), colour ? colour : "");
    return 1;
}

int XWindow::setSize(float w, float h) {
    // Ignored on an open window, whose buffer must match its size; resize() changes both together.
    if (!opened) {
        width = std::max(1, std::min(32767, static_cast<int>(w)));
        height = std::max(1, std::min(32767, static_cast<int>(h)));
    }
    return 1;
}

int XWindow::getSize(float& w, float& h) {
    w = static_cast<float>(width);
    h = static_cast<float>(height);
    return 1;
}

float XWindow::getWidth() { return static_cast<float>(width); }
float XWindow::getHeight() { return static_cast<float>(height); }

int XWindow::setOffset(float ox, float oy) {
    x = static_cast<int>(ox);
    y = static_cast<int>(oy);
    return 1;
}

int XWindow::getOffset(float& ox, float& oy) {
    ox = static_cast<float>(x);
    oy = static_cast<float>(y);
    return 1;
}

int XWindow::getCoords(Rect& r) {
    r = getCoords();
    return 1;
}

Rect XWindow::getCoords() {
    // The corners are pixel positions, so a 640 x 512 window gives 0,0 to 639,511.
    return Rect(0, 0, static_cast<float>(width - 1), static_cast<float>(height - 1));
}

int XWindow::allocColor(float r, float g, float b) {
    if (!opened || !live())
        return 0;
    // Red -1 stands for the background, whatever green and blue are.
    if (r == -1)
        return static_cast<int>(background);
    // Maps 0 to 1 onto the 16 bits X uses per channel and cuts the fraction: 0.5 gives 32767.
    // Values outside are clamped first, so they cannot wrap around.
    auto level = [](float v) {
        float c = std::max(0.0f, std::min(1.0f, v));
        return static_cast<unsigned short>(65535.0f * c);
    };
    XColor c;
    c.red = level(r);
    c.green = level(g);
    c.blue = level(b);
    c.flags = DoRed | DoGreen | DoBlue;
    // A full colormap gives the foreground, so that the drawing stays visible.
    if (!XAllocColor(display, colormap, &c))
        return static_cast<int>(foreground);
    return static_cast<int>(c.pixel);
}

int XWindow::setFont(const char* spec) {
    if (!opened || !live() || !spec)
        return 0;
    // The wanted pixel size is the eighth field; it is listed as "*" so that every size shows.
    char pattern[256];
    StrLib::copy(pattern, sizeof(pattern), spec);
    // Read before the pattern is changed, since the splice below replaces this very field.
    int wanted = pixelSizeOf(pattern);
    const char* p = pattern;
    int dashes = 0;
    while (dashes < 7 && (p = std::strchr(p, '-'))) {
        p++;
        dashes++;
    }
    if (p && dashes == 7) {
        // A wanted size of 14 turns "--14-120-" into "--*-120-", and XListFonts then lists each
        // size on offer. A name with fewer than seven dashes, such as "fixed", is passed on
        // unchanged.
        int at = static_cast<int>(p - pattern);
        const char* end = std::strchr(p, '-');
        int n = end ? static_cast<int>(end - p) : StrLib::length(p);
        StrLib::splice(pattern, sizeof(pattern), at, n, "*");
    }
    int count = 0;
    char** names = XListFonts(display, pattern, 1000, &count);
    Vyk::outDebug(5, "setFont: %s count: %d rsize: %d\n", pattern, count, wanted);
    if (!names || count == 0) {
        if (names)
            XFreeFontNames(names);
        return 0;
    }
    // The nearest size wins and the earlier name wins a tie: for 14, sizes 13 and 18 differ by 1
    // and 4, so 13 is taken. A listed size of 0 marks a scalable font, which beats any fixed size;
    // among several of these the last is used.
    int chosen = -1, best = 0;
    bool scalable = false;
    for (int i = 0; i < count; i++) {
        int size = pixelSizeOf(names[i]);
        Vyk::outDebug(5, "  %d %d %s\n", i, size, names[i]);
        if (size == 0) {
            chosen = i;
            scalable = true;
        } else if (!scalable && (chosen < 0 || std::abs(size - wanted) < best)) {
            chosen = i;
            best = std::abs(size - wanted);
        }
    }
    // A scalable font is asked for at the wanted size.
    char name[256];
    // Copied because names[chosen] is freed before the font is loaded. Without a wanted size the
    // listed name is used even for size 0, which covers aliases.
    StrLib::copy(name, sizeof(name), scalable && wanted > 0 ? spec : names[chosen]);
    Vyk::outDebug(5, "Loading %s %d %s\n", names[chosen], wanted, name);
    XFreeFontNames(names);
    XFontStruct* f = XLoadQueryFont(display, name);
    if (!f) {
        Vyk::outWarning("Unable to load font\n");
        return 0;
    }
    // The old font is released only after the new one has loaded, so a failed call leaves the
    // window with a usable font.
    if (font)
        XFreeFont(display, static_cast<XFontStruct*>(font));
    font = f;
    XSetFont(display, gcs[GC_TEXT], f->fid);
    return 1;
}

int XWindow::setCursor(int n) {
    int previous = cursorNum;
    if (!opened || !live())
        return previous;
    if (n >= 0 && n < NUM_CURSORS && mode == 1) {
        // Made when first asked for: loading a cursor shape reads the cursor theme, and the
        // nine of them took longer than drawing a map on a window that only saves a picture.
        if (!cursors[n])
            cursors[n] = XCreateFontCursor(display, CURSOR_SHAPES[n]);
        XDefineCursor(display, window, cursors[n]);
        XFlush(display);
    }
    // The number is also recorded when no cursor was defined, as in mode 2, so that the next call
    // returns it as the previous one.
    cursorNum = n;
    return previous;
}

int XWindow::message(const char* text) {
    Vyk::outDebug(4, "Mess: %s\n", text ? text : "");
    return 1;
}

int XWindow::bell(int percent) {
    if (!opened || !live())
        return 1;
    // X accepts -100 to 100 and answers anything else with an error, which would also end the
    // event loop through errorHandler(). 0 is taken as 50.
    XBell(display, percent == 0 ? 50 : std::max(-100, std::min(100, percent)));
    XFlush(display);
    return 1;
}

int XWindow::printGC(int what) {
    if (!opened || !live())
        return 0;
    XGCValues v;
    XGetGCValues(display, gcFor(what),
                 GCFunction | GCPlaneMask | GCForeground | GCBackground | GCLineWidth | GCLineStyle |
                     GCFillStyle | GCFillRule | GCTile | GCStipple | GCTileStipXOrigin | GCTileStipYOrigin |
                     GCClipXOrigin | GCClipYOrigin,
                 &v);
    Vyk::printf("GC-Func: %d Plane:%lu F: %lu B: %lu Lw: %d Ls: %d Fs: %d Fr: %d Tile: %d Stip: %d TS: %d,%d "
                "Clip: %d,%d\n",
                v.function, v.plane_mask, v.foreground, v.background, v.line_width, v.line_style,
                v.fill_style, v.fill_rule, static_cast<int>(v.tile), static_cast<int>(v.stipple),
                v.ts_x_origin, v.ts_y_origin, v.clip_x_origin, v.clip_y_origin);
    return 1;
}

// Callbacks and the event loop.

int XWindow::newCallback(unsigned long win, int code, Listener* l, const void* data) {
    // Drawings register at every draw: a second record of the same receiver would have it
    // called twice for one event and grow the list with every frame of a loop.
    CallbackRec** at = &callbackroot;
    // Walking by the address of each link ends at the null link of the tail, so appending needs no
    // special case for an empty list.
    for (; *at; at = &(*at)->next)
        if ((*at)->code == code && (*at)->window == win && (*at)->listener == l && (*at)->data == data)
            return 1;
    *at = new CallbackRec{code, win, l, data, nullptr};
    return 1;
}

int XWindow::addCallback(const char* name, Listener* l, const void* data) {
    if (mode == 2 || !name || !l)
        return 1;
    struct Registration {
        const char* name;
        int code;
    };
    // Code 0 matches every event. Other names register nothing and still return 1, as does a
    // window in mode 2. The window id is read here, so listeners are to be added after open().
    const Registration names[] = {{"AnyEvent", 0}, {"Expose", Expose}, {"ButtonPress", ButtonPress}};
    for (const Registration& r : names)
        if (StrLib::equal(name, r.name))
            return newCallback(window, r.code, l, data);
    return 1;
}

int XWindow::procCallback(unsigned long win, int code, const char* type, const char* detail) {
    // A listener may close windows, and so free records: the walk goes on from the record
    // after the one called only while that record still exists.
    int index = 0;
    // The walk counts from the root on each pass and keeps no pointer to a record across the call.
    // Records that a listener appends are therefore reached in the same walk.
    for (;;) {
        CallbackRec* rec = callbackroot;
        for (int i = 0; rec && i < index; i++)
            rec = rec->next;
        if (!rec)
            break;
        index++;
        // Code 0 in the record takes all events, including the idle and redraw codes that the
        // program itself sends.
        if (rec->window != win || (rec->code != 0 && rec->code != code))
            continue;
        rec->listener->callback(type, detail, rec->data);
        // close() has freed this window's records, so nobody is left to call.
        if (!isOpenWindow(win))
            break;
    }
    return 1;
}

int XWindow::doCallback(const char* type, const char* detail) {
    // The id is copied because the listener may close this window, which sets the member to 0, or
    // delete the object. Unlike procCallback(), the walk ignores the record's code and calls each
    // record of the window.
    unsigned long win = window;
    int index = 0;
    for (;;) {
        CallbackRec* rec = callbackroot;
        for (int i = 0; rec && i < index; i++)
            rec = rec->next;
        if (!rec)
            break;
        index++;
        if (rec->window != win)
            continue;
        rec->listener->callback(type ? type : "", detail ? detail : "", rec->data);
        if (!isOpenWindow(win))
            break;
    }
    return 1;
}

int XWindow::deleteCallbacks(unsigned long win) {
    CallbackRec** at = &callbackroot;
    while (*at) {
        if ((*at)->window == win) {
            // The link is moved past the record before it is deleted. The position stays where it
            // is after a removal, so two neighbouring records of the same window are both found.
            CallbackRec* gone = *at;
            *at = gone->next;
            delete gone;
        } else {
            at = &(*at)->next;
        }
    }
    return 1;
}

int XWindow::processEvent(_XEvent* e) {
    if (!live())
        return 0;
    // One notice stands for a burst of exposures or reconfigurations.
    if (e->type == Expose || e->type == ConfigureNotify) {
        XEvent later;
        // Takes matching notices for this window out of the queue, even from behind other events.
        // For a ConfigureNotify the newest replaces the first, as its size is the current one; for
        // an Expose any will do, because update() copies the whole buffer.
        while (XCheckTypedWindowEvent(display, e->xany.window, e->type, &later))
            if (e->type == ConfigureNotify)
                *e = later;
    }
    char detail[80];
    eventDetail(e, detail, sizeof(detail));
    const char* name = eventName(e->type);
    Vyk::outDebug(4, "Event: %s - %s\n", name, detail);
    procCallback(e->xany.window, e->type, name, detail);
    return 1;
}

int XWindow::checkEvent() {
    // XPending also sends buffered requests. live() is asked on each pass, since handling an event
    // may close the last window and with it the connection.
    while (live() && XPending(display) > 0) {
        XEvent e;
        XNextEvent(display, &e);
        processEvent(&e);
    }
    return 1;
}

int XWindow::waitEvent() {
    if (!live())
        return 1;
    XEvent e;
    XNextEvent(display, &e);
    // XNextEvent can return because the connection broke, and the event is then not filled in.
    if (live())
        processEvent(&e);
    return checkEvent();
}

// Waits `seconds` without spinning: queued events are handled, and between them the loop
// blocks on the X connection until an event arrives or the time is up.
int XWindow::sleepEvents(float seconds) {
    double deadline = now() + seconds;
    for (;;) {
        // The queue is emptied before blocking: Xlib may have read events from the socket already,
        // and poll would not wake for those.
        checkEvent();
        double left = deadline - now();
        // Outside manage() the flag is false, so a call from there handles the waiting events once
        // and returns without sleeping.
        if (left <= 0 || !managed || !live())
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        // Rounding up turns a remainder of 0.4 ms into 1 ms; a timeout of 0 would make the loop
        // spin until the deadline.
        poll(&fd, 1, static_cast<int>(std::ceil(left * 1000)));
    }
    return 1;
}

// The window the loop animates: the first of the table, or, once that slot is empty while
// others stay open, the first open one.
XWindow* XWindow::firstWindow() {
    for (XWindow* w : windows)
        if (w)
            return w;
    return nullptr;
}

int XWindow::mainloop() {
    XWindow* first = firstWindow();
    if (!first)
        return 0;
    // An animation starts by itself when there are at least two frames; toggleLoop() can pause it
    // later.
    if (first->numFrames > 1)
        first->looping = true;
    Timer timer;
    timer.init();
    while (managed && live()) {
        // The first window may have been closed by a listener.
        first = firstWindow();
        if (!first)
            break;
        if (first->numFrames < 2) {
            first->setCursor(6);
            sleepEvents(0.2f);
        } else if (first->looping) {
            first->setCursor(3);
            // The last frame stays for dwell, the others for loopDelay. With the initial 0.5 and
            // 1.0, five frames take 4 x 0.5 + 1.0 = 3 seconds a round.
            float delay = first->curFrame == first->numFrames - 1 ? first->dwell : first->loopDelay;
            // Time already spent on drawing and events counts towards the delay: after 0.2 of 0.5
            // seconds only 0.3 is slept. If nothing is left the sleep is skipped, and checkEvent()
            // below still keeps the window responsive.
            float left = delay - timer.elapsed();
            if (left > 0)
                sleepEvents(left);
            // A listener called during the sleep may have closed this window or left the loop, so
            // the pointer is fetched again before use.
            first = firstWindow();
            if (!first || !managed)
                break;
            // Frames stand still while the window is unmapped. The timer restarts all the same, so
            // that state waits a full delay per pass and does not spin.
            if (first->mapped)
                first->incFrame(0);
            timer.init();
            checkEvent();
        } else {
            first->setCursor(4);
            sleepEvents(0.2f);
        }
        first = firstWindow();
        // Idle listeners hear once per pass, so about every 0.2 seconds when nothing is animated,
        // and once per frame step while looping.
        if (first && managed && live())
            procCallback(first->window, IDLE_EVENT, "Idle", "");
    }
    return 1;
}

int XWindow::manage() {
    if (mode == 2)
        return 1;
    // Blocks until a listener calls unmanage(), an X error or a broken connection clears the flag,
    // or no window is left. An attached window returns at once, since its events go to the owner.
    managed = true;
    mainloop();
    managed = false;
    return 1;
}

int XWindow::unmanage() {
    managed = false;
    return 1;
}

void XWindow::callback(const char* type, const char* detail, const void*) {
    if (!opened)
        return;
    if (StrLib::equal(type, "Expose")) {
        update();
    } else if (StrLib::equal(type, "MapNotify")) {
        mapped = true;
    } else if (StrLib::equal(type, "UnmapNotify")) {
        mapped = false;
    } else if (StrLib::equal(type, "Configure")) {
        unsigned long win = window;
        // Only a changed size asks listeners to redraw. The new buffer already carries the old
        // picture, so there is something to show if none of them does.
        if (resize(-1, -1) == 1)
            procCallback(win, REDRAW_EVENT, "Redraw", detail);
        // A Redraw listener may have closed the window; the saved id is checked in the static
        // table before a member is touched.
        if (isOpenWindow(win))
            update();
    } else if (StrLib::equal(type, "ButtonPress") || StrLib::equal(type, "KeyPress")) {
        // Prefixes are compared because the position follows: "B1-P:12:30" and "B1-P-Shft:12:30"
        // both mean back. The left button or Alt with "[" goes back and the right button or Alt
        // with "]" goes forward, by changing the rate while looping and by single frames
        // otherwise.
        bool back = StrLib::equal(detail, "B1-P", 4) || StrLib::equal(detail, "[-Alt", 5);
        bool forward = StrLib::equal(detail, "B3-P", 4) || StrLib::equal(detail, "]-Alt", 5);
        if (back)
            looping ? loopRate(-1) : incFrame(-1);
        else if (forward)
            looping ? loopRate(1) : incFrame(1);
        else if (StrLib::equal(detail, "B2-P", 4) || StrLib::equal(detail, "l-Alt", 5))
            toggleLoop();
        else if (StrLib::equal(detail, "d-Alt", 5))
            deleteFrame(curFrame);
    }
}

int XWindow::errorHandler(_XDisplay* d, void* event) {
    error = true;
    // The connection is still good, so drawing goes on; but the loop is left, so that a program
    // driven by it gets control back and can decide, instead of animating past a failed request.
    managed = false;
    if (!error_print || !d || !event)
        return 1;
    XErrorEvent* e = static_cast<XErrorEvent*>(event);
    char text[81] = "";
    XGetErrorText(d, e->error_code, text, sizeof(text));
    char number[20];
    // The error database lists requests by their number as text, so CopyArea is looked up under
    // "62".
    StrLib::printf(number, sizeof(number), "%d", e->request_code);
    char request[61] = "";
    XGetErrorDatabaseText(d, "XRequest", number, number, request, sizeof(request));
    Vyk::outError("X11 error: %s in %s\n", text, request);
    return 1;
}

int XWindow::errorIOHandler(_XDisplay*) {
    Vyk::outError("X11 Disconnected\n");
    // Only flags are set, as no request can be sent any more. Together with the exit handler that
    // returns, this lets the loops end and close() release what is held on our side.
    lost = true;
    managed = false;
    return 1;
}

} // namespace VYK
