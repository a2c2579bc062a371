/*
 * Draws lines, polygons, text and images through Xlib and keeps the frames of an animation loop.
 * Output goes to the current drawable, which setFrame() switches between the display buffer and a
 * stored frame. A stored frame reaches the screen through displayFrame(), which copies it into the
 * buffer before update() copies the buffer onto the window. Colours, line styles and clipping are
 * held in graphics contexts, so a setting lasts until the next call that changes it. The line,
 * fill, text and image calls return 0 without drawing while the window is not open or the
 * connection is lost.
 */
#include "graphics/XWindow.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "geo/Point.h"
#include "geo/Points.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"
#include "graphics/XWindowGc.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

// The first n entries alternate pixels drawn and pixels skipped, so 6, 6, 3, 6 is a long dash, a
// gap, a short dash and a gap. The unused entries are zero, which XSetDashes does not accept as a
// length, so n has to go with the list.
struct DashList {
    int n;
    char dashes[4];
};
// Line styles 2-5; the others draw solid.
const DashList DASHES[4] = {{2, {6, 6}}, {2, {3, 6}}, {4, {6, 6, 3, 6}}, {2, {2, 2}}};

// X carries coordinates as 16-bit numbers, so a point far outside the window is held at the end of
// the range; a plain cast could wrap it round to the opposite side.
short toShort(float v) {
    float r = v + 0.5f;
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // here and never reaches the cast.
    if (!(r > -32768.0f))
        return -32768;
    if (r > 32767.0f)
        return 32767;
    return static_cast<short>(r);
}

int toInt(float v) { return static_cast<int>(toShort(v)); }

// The points in X's form, in a list kept from call to call: contours send a great many small
// polygons, each of which would otherwise allocate its own.
std::vector<XPoint>& toXPoints(Points& p, bool close) {
    // The returned reference is to this one shared list: the next call overwrites it, so a caller
    // must finish with its points before converting others.
    static std::vector<XPoint> pts;
    pts.clear();
    for (int i = 0; i < p.num; i++)
        pts.push_back(XPoint{toShort(p.x[i]), toShort(p.y[i])});
    // Repeating the first point closes the outline for XDrawLines. A single point becomes two
    // equal ones, and an empty list stays empty.
    if (close && !pts.empty())
        pts.push_back(pts.front());
    return pts;
}

// The image's rows have the server's layout, so whole-byte pixels are copied as they came; the
// padding byte of 24-bit colour is cleared, as XGetPixel would. Other layouts go pixel by pixel.
void copyPixels(XImage* xi, Image& img) {
    int bpp = xi->bits_per_pixel;
    long long rowBytes = xi->bytes_per_line;
    long long size = rowBytes * xi->height;
    bool whole = ((bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) && xi->depth == bpp) ||
                 (bpp == 32 && xi->depth == 24);
    // The block copy needs equal sizes as well as a whole-byte layout; otherwise memcpy could run
    // past the image's buffer or shear its rows.
    if (!whole || !xi->data || img.getDataSize() != size || xi->width != img.width ||
        xi->height != img.height) {
        for (int r = 0; r < img.height; r++)
            for (int c = 0; c < img.width; c++)
                img.setPixel(c, r, static_cast<int>(XGetPixel(xi, c, r)));
        return;
    }
    unsigned char* to = img.data.get();
    std::memcpy(to, xi->data, static_cast<size_t>(size));
    if (bpp == 32 && xi->depth == 24) {
        // The padding is the most significant byte of each 4-byte pixel: byte 0 when the server
        // sends that byte first, byte 3 otherwise.
        int top = xi->byte_order == MSBFirst ? 0 : 3;
        for (long long r = 0; r < xi->height; ++r) {
            unsigned char* p = to + r * rowBytes + top;
            for (int c = 0; c < xi->width; ++c)
                p[4 * c] = 0;
        }
    }
}

} // namespace

int XWindow::clear() {
    if (!opened)
        return 0;
    return fillDrawable(drawable, clearPixel, width, height);
}

int XWindow::clearRect(Rect& r) {
    if (!opened || !live())
        return 0;
    // The corners may come in either order, and both belong to the rectangle: 10 to 19 clears 10
    // pixels, hence the + 1 below.
    int x1 = toInt(std::min(r.x1, r.x2)), y1 = toInt(std::min(r.y1, r.y2));
    int x2 = toInt(std::max(r.x1, r.x2)), y2 = toInt(std::max(r.y1, r.y2));
    XSetForeground(display, gcs[GC_GENERAL], clearPixel);
    XFillRectangle(display, drawable, gcs[GC_GENERAL], x1, y1, static_cast<unsigned>(x2 - x1 + 1),
                   static_cast<unsigned>(y2 - y1 + 1));
    return 1;
}

// Maps the callers' item codes to contexts. The codes are not GcIndex values (3 is fill here,
// while GC_TEXT has the value 3), so they cannot index the table directly. GC_GENERAL is never
// returned, which keeps the setters from altering the context used for clearing and frame copies.
_XGC* XWindow::gcFor(int what) const {
    switch (what) {
    case 1:
        return gcs[GC_LINE];
    case 2:
        return gcs[GC_MARK];
    case 3:
        return gcs[GC_FILL];
    case 4:
        return gcs[GC_TEXT];
    default:
        return gcs[GC_DEFAULT];
    }
}

int XWindow::setColor(int what, int value) {
    if (!opened || !live())
        return 0;
    // Going through unsigned int stops a pixel value with its top bit set, which is negative as an
    // int, from being sign-extended into the upper half of a 64-bit long.
    XSetForeground(display, gcFor(what), static_cast<unsigned long>(static_cast<unsigned int>(value)));
    return 1;
}

int XWindow::setLineWidth(int what, float w) {
    if (!opened || !live())
        return 0;
    // Rounds to whole pixels within 0 to 1000: 1.6 gives 2 and 0.3 gives 0. Width 0 is valid in X
    // and means the server's own thin line, not an invisible one.
    int lw = std::max(0, std::min(1000, static_cast<int>(w + 0.5f)));
    XGCValues v;
    v.line_width = lw;
    XChangeGC(display, gcFor(what), GCLineWidth, &v);
    return 1;
}

int XWindow::setLineStyle(int what, int style) {
    if (!opened || !live())
        return 0;
    XGCValues v;
    if (style >= 2 && style <= 5) {
        const DashList& d = DASHES[style - 2];
        // The dash list is stored in the context separately from the line style and has an effect
        // only while that style is a dashed one. LineOnOffDash leaves the gaps undrawn.
        XSetDashes(display, gcFor(what), 0, d.dashes, d.n);
        v.line_style = LineOnOffDash;
    } else {
        v.line_style = LineSolid;
    }
    XChangeGC(display, gcFor(what), GCLineStyle, &v);
    return 1;
}

int XWindow::setFillStyle(int what, int style) {
    if (!opened || !live())
        return 0;
    // Style 0 and values outside the table fill solid, so stipples[0] is never selected here. A
    // stippled fill paints only the set bits and leaves the other pixels as they were.
    if (style >= 1 && style < NUM_STIPPLES) {
        XSetStipple(display, gcFor(what), stipples[style]);
        XSetFillStyle(display, gcFor(what), FillStippled);
    } else {
        XSetFillStyle(display, gcFor(what), FillSolid);
    }
    return 1;
}

int XWindow::setClip(float x1, float y1, float x2, float y2) {
    if (!opened || !live())
        return 0;
    int ix1 = toInt(x1), iy1 = toInt(y1), ix2 = toInt(x2), iy2 = toInt(y2);
    clipX = ix1;
    clipY = iy1;
    // Both edges are inside the clip area: 10 to 19 is 10 wide. Reversed edges give a width or
    // height of 0, which shuts out all drawing instead of turning into a huge unsigned size.
    clipW = std::max(0, ix2 - ix1 + 1);
    clipH = std::max(0, iy2 - iy1 + 1);
    XRectangle r{static_cast<short>(clipX), static_cast<short>(clipY), static_cast<unsigned short>(clipW),
                 static_cast<unsigned short>(clipH)};
    // GC_GENERAL is left out, so clearRect() and the frame copies are not cut to the clip area.
    // The rectangle also stays in the clip fields, because putImage() has to set it again after
    // using a mask.
    for (int i = GC_DEFAULT; i <= GC_MARK; i++)
        XSetClipRectangles(display, gcs[i], 0, 0, &r, 1, Unsorted);
    XFlush(display);
    return 1;
}

int XWindow::setClip(Rect r) { return setClip(r.x1, r.y1, r.x2, r.y2); }

Rect XWindow::getClip() {
    return Rect(static_cast<float>(clipX), static_cast<float>(clipY), static_cast<float>(clipX + clipW),
                static_cast<float>(clipY + clipH));
}

int XWindow::drawLine(int what, float x1, float y1, float x2, float y2) {
    if (!opened || !live())
        return 0;
    XDrawLine(display, drawable, gcFor(what), toShort(x1), toShort(y1), toShort(x2), toShort(y2));
    return 1;
}

int XWindow::drawLine(int what, Points& p) {
    if (!opened || !live())
        return 0;
    std::vector<XPoint>& pts = toXPoints(p, false);
    if (pts.size() >= 2)
        XDrawLines(display, drawable, gcFor(what), pts.data(), static_cast<int>(pts.size()), CoordModeOrigin);
    return 1;
}

int XWindow::drawFill(int what, Points& p) {
    if (!opened || !live())
        return 0;
    std::vector<XPoint>& pts = toXPoints(p, true);
    // Only an empty list stops here, and it counts as success; a single point has already been
    // doubled by the closing step.
    if (pts.size() < 2)
        return 1;
    // Complex lets the server accept outlines that are concave or cross themselves. X's fill rule
    // leaves out pixels along some edges, so the outline is then drawn with the same context;
    // without it, thin seams could show between adjoining polygons.
    XFillPolygon(display, drawable, gcFor(what), pts.data(), static_cast<int>(pts.size()), Complex,
                 CoordModeOrigin);
    XDrawLines(display, drawable, gcFor(what), pts.data(), static_cast<int>(pts.size()), CoordModeOrigin);
    return 1;
}

int XWindow::setTextAlign(int h, int v) {
    textH = h;
    textV = v;
    return 1;
}

int XWindow::setImageAlign(int h, int v) {
    imageH = h;
    imageV = v;
    return 1;
}

int XWindow::drawText(Point& p, const char* text) {
    if (!opened || !live() || !text)
        return 0;
    int n = static_cast<int>(std::strlen(text));
    int px = toInt(p.x), py = toInt(p.y);
    XFontStruct* f = static_cast<XFontStruct*>(font);
    // XDrawString takes the left end of the baseline, so the alignment becomes an offset from that
    // point using the font's measurements. With no font loaded, the text starts at the point
    // itself.
    if (f) {
        int w = XTextWidth(f, text, n);
        if (textH == 2)
            px -= w / 2;
        else if (textH == 3)
            px -= w;
        if (textV == 1)
            py += f->ascent;
        else if (textV == 2)
            py += f->ascent / 2;
        else if (textV == 3)
            py -= f->descent;
    }
    XDrawString(display, drawable, gcs[GC_TEXT], px, py, text, n);
    return 1;
}

int XWindow::putImage(Image& img, int left, int top, bool aligned, int transparent) {
    if (!opened || !live() || img.width < 1 || img.height < 1 || !img.validData())
        return 0;
    bool trans = false;
    if (img.colorType == 1 && img.numColors > 0 && img.colors) {
        for (int i = 0; i < img.numColors; i++) {
            img.setColorVal(i, allocColor(img.getRed(i), img.getGrn(i), img.getBlu(i)));
            if (img.getRed(i) == -1)
                trans = true;
        }
        // The caller names the transparent colour by its place in the colour table, but the loop
        // below compares pixel values, so the index is exchanged for its pixel once the colours
        // have been allocated.
        if (!aligned && transparent >= 0 && transparent < img.numColors)
            transparent = img.getColorVal(transparent);
    }
    if (aligned)
        trans = trans || (img.colorType == 1 && img.transColor != -1);
    else
        trans = true;
    // An image larger than the clip area loses its right and bottom parts; the top left corner is
    // kept. An empty clip area ends the call as a success with nothing drawn.
    int w = std::min(img.width, clipW), h = std::min(img.height, clipH);
    if (w < 1 || h < 1)
        return 1;
    Visual* vis = DefaultVisual(display, screen);
    XImage* xi = XCreateImage(display, vis, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                              static_cast<unsigned>(w), static_cast<unsigned>(h), 32, 0);
    if (!xi)
        return 0;
    // The pixels must come from the malloc family, because XDestroyImage() frees them together
    // with the structure.
    xi->data = static_cast<char*>(std::calloc(static_cast<size_t>(xi->bytes_per_line) * h, 1));
    if (!xi->data) {
        XDestroyImage(xi);
        return 0;
    }
    bool sameMasks =
        img.redMask == vis->red_mask && img.grnMask == vis->green_mask && img.bluMask == vis->blue_mask;
    // Each visual mask's shift and top value, found once rather than for every pixel.
    struct Channel {
        unsigned long mask = 0, top = 0;
        int shift = 0;
        // For mask 0xF800 the loop finds shift 11 and top 31, and pack(0.5) gives 16 << 11, or
        // 0x8000. A zero mask returns early, since the loop would never find a set bit, and then
        // packs every value to 0.
        explicit Channel(unsigned long m) : mask(m) {
            if (!mask)
                return;
            while (!((mask >> shift) & 1))
                shift++;
            top = mask >> shift;
        }
        unsigned long pack(float v) const {
            return (static_cast<unsigned long>(std::max(0.0f, std::min(1.0f, v)) * top + 0.5f) << shift) &
                   mask;
        }
    };
    Channel const red(vis->red_mask), green(vis->green_mask), blue(vis->blue_mask);
    std::vector<unsigned char> maskBits;
    // Mask rows are padded to whole bytes, so 10 pixels take 2. Within a byte the lowest bit is
    // the leftmost pixel, as XCreateBitmapFromData() expects: column 10 is bit 2 of byte 1.
    int maskLine = (w + 7) / 8;
    if (trans)
        maskBits.assign(static_cast<size_t>(maskLine) * h, 0);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            unsigned long pixel;
            if (img.colorType == 0 && !sameMasks) {
                RGB rgb;
                img.getRGB(c, r, rgb);
                pixel = red.pack(rgb.r) | green.pack(rgb.g) | blue.pack(rgb.b);
            } else {
                pixel = static_cast<unsigned long>(static_cast<unsigned int>(img.getPixel(c, r)));
            }
            XPutPixel(xi, c, r, pixel);
            bool shown = aligned
                             ? !img.isPixelTrans(c, r)
                             : pixel != static_cast<unsigned long>(static_cast<unsigned int>(transparent));
            if (trans && shown)
                maskBits[static_cast<size_t>(r) * maskLine + c / 8] |=
                    static_cast<unsigned char>(1 << (c % 8));
        }
    GC gc = gcs[GC_DEFAULT];
    unsigned long maskMap = 0;
    if (trans) {
        maskMap = XCreateBitmapFromData(display, drawable, reinterpret_cast<char*>(maskBits.data()),
                                        static_cast<unsigned>(w), static_cast<unsigned>(h));
        XSetClipMask(display, gc, maskMap);
        XSetClipOrigin(display, gc, left, top);
    }
    XPutImage(display, drawable, gc, xi, 0, 0, left, top, static_cast<unsigned>(w), static_cast<unsigned>(h));
    if (trans) {
        // Back to the clip rectangle that the mask replaced.
        XRectangle cr{static_cast<short>(clipX), static_cast<short>(clipY),
                      static_cast<unsigned short>(clipW), static_cast<unsigned short>(clipH)};
        XSetClipOrigin(display, gc, 0, 0);
        XSetClipRectangles(display, gc, 0, 0, &cr, 1, Unsorted);
        XFreePixmap(display, maskMap);
    }
    XDestroyImage(xi);
    return 1;
}

int XWindow::drawImage(Image& img, float px, float py) {
    // Turns an anchor coordinate into the image's left or top edge. Codes 0 and 1 put the image to
    // the right of the anchor but above it, 2 centres it, and 3 puts it to the left or below. With
    // the anchor at 100 and a size of 40, the horizontal edges are 100, 80 and 60.
    auto place = [](float at, int size, int align, bool vertical) {
        float v;
        if (align == 0 || align == 1)
            v = vertical ? at - size : std::trunc(at);
        else if (align == 2)
            v = at - size / 2;
        else if (align == 3)
            v = vertical ? std::trunc(at) : at - size;
        else
            return 0;
        return toInt(v);
    };
    return putImage(img, place(px, img.width, imageH, false), place(py, img.height, imageV, true), true, -1);
}

int XWindow::drawImage(Image& img, int transparent, float px, float py) {
    return putImage(img, static_cast<int>(px), static_cast<int>(py), false, transparent);
}

int XWindow::getImage(Image& img) {
    img.init();
    if (!opened || !live() || !drawable)
        return 0;
    XImage* xi = XGetImage(display, drawable, 0, 0, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!xi)
        return 0;
    img.set(width, height, depth);
    img.setBitsPixel(xi->bits_per_pixel);
    img.setBytesLine(xi->bytes_per_line);
    img.setColorType(0);
    img.setByteOrder(xi->byte_order == MSBFirst ? 1 : 0);
    Visual* vis = DefaultVisual(display, screen);
    img.setRedMask(static_cast<uint32_t>(vis->red_mask));
    img.setGrnMask(static_cast<uint32_t>(vis->green_mask));
    img.setBluMask(static_cast<uint32_t>(vis->blue_mask));
    img.allocData();
    copyPixels(xi, img);
    XDestroyImage(xi);
    return 1;
}

// Frames.

unsigned long XWindow::frameImage(int n) const {
    // Negative numbers are aliases: -3 the buffer, -1 the last frame, -2 the current one. With no
    // frames the last two still fail the range check, so callers get 0, meaning no pixmap.
    if (n == -3)
        return buffer;
    if (n == -1)
        n = numFrames - 1;
    else if (n == -2)
        n = curFrame;
    if (n < 0 || n >= numFrames)
        return 0;
    return frames[static_cast<size_t>(n)];
}

int XWindow::newFrame(int n) {
    if (!opened || !live())
        return 0;
    if (n < 0)
        n = numFrames;
    // Frames are kept without gaps, and the table has a fixed size.
    if (n > numFrames || n >= frameCap) {
        Vyk::outWarning("XWindow: no frame %d (at most %d frames)\n", n, frameCap);
        return 0;
    }
    unsigned long& f = frames[static_cast<size_t>(n)];
    // A slot that already holds a pixmap is reused and merely cleared, so calling this for an
    // existing frame wipes it without leaking the old pixmap.
    if (!f)
        f = XCreatePixmap(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                          static_cast<unsigned>(depth));
    fillDrawable(f, clearPixel, width, height);
    if (n == numFrames)
        numFrames++;
    return 1;
}

int XWindow::newFrame() {
    int before = numFrames;
    newFrame(-1);
    return before;
}

int XWindow::setFrame(int n) {
    unsigned long f = frameImage(n);
    if (numFrames == 0 && n != -3)
        return 0;
    if (!f)
        return 0;
    drawable = f;
    return 1;
}

int XWindow::copyFrame(int to, int from) {
    if (!opened || !live())
        return 0;
    unsigned long t = frameImage(to), f = frameImage(from);
    if (!t || !f)
        return 0;
    Vyk::outDebug(5, "Copy frame: %d[%lu] %d[%lu]\n", from, f, to, t);
    XCopyArea(display, f, t, gcs[GC_GENERAL], 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height), 0, 0);
    return 1;
}

int XWindow::clearFrame(int n) {
    if (!opened)
        return 0;
    return fillDrawable(frameImage(n), clearPixel, width, height);
}

int XWindow::displayFrame(int n) {
    Vyk::outDebug(4, "Display frame: %s [%d]\n", title, n);
    if (!opened || !live())
        return 0;
    int index = n == -1 ? numFrames - 1 : n == -2 ? curFrame : n;
    unsigned long f = frameImage(n);
    // Showing a frame overwrites the buffer's contents. When the buffer itself is asked for there
    // is nothing to copy, and curFrame below keeps its value.
    if (f && f != buffer)
        XCopyArea(display, f, buffer, gcs[GC_GENERAL], 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), 0, 0);
    if (showNum && numFrames > 0) {
        char name[80];
        StrLib::printf(name, sizeof(name), "%s [%d]", title, index);
        nameWindow(name);
    }
    update();
    if (n != -3)
        curFrame = index;
    return 1;
}

int XWindow::deleteFrame(int n) {
    Vyk::outDebug(4, "Deleting frame %d\n", n);
    if (n < 0 || n >= numFrames)
        return 0;
    unsigned long f = frames[static_cast<size_t>(n)];
    // Drawing is turned back to the buffer before the pixmap is freed; otherwise later calls would
    // draw into an identifier the server no longer knows.
    if (drawable == f)
        drawable = buffer;
    if (live() && f)
        XFreePixmap(display, f);
    for (int i = n; i < numFrames - 1; i++)
        frames[static_cast<size_t>(i)] = frames[static_cast<size_t>(i) + 1];
    // Deleting frame 1 of 4 moves frames 2 and 3 down and leaves slot 3 with a copy of the last
    // identifier. It must be zeroed, because newFrame() creates a pixmap only in a zero slot and
    // would otherwise make two frames share one.
    frames[static_cast<size_t>(numFrames) - 1] = 0;
    numFrames--;
    if (numFrames == 0) {
        clear();
        update();
        if (curFrame == 0)
            curFrame = -1;
    } else {
        if (curFrame == numFrames)
            curFrame--;
        if (curFrame == n)
            displayFrame(n);
    }
    return 1;
}

int XWindow::deleteFrame() {
    // Going from the end avoids shifting the table, and it also keeps each step from redisplaying
    // a frame that is about to be deleted.
    while (numFrames > 0)
        deleteFrame(numFrames - 1);
    return 1;
}

bool XWindow::isLooping() { return looping; }
int XWindow::getFrame() { return curFrame; }
int XWindow::getNumFrames() { return numFrames; }

int XWindow::incFrame(int step) {
    if (numFrames == 0)
        return -1;
    // A step of 0 counts as 1, and with no current frame the loop starts at 0. Overshooting goes
    // to the first or last frame rather than wrapping by the remainder: with 5 frames, 3 + 3 gives
    // 0 and 1 - 3 gives 4.
    int next = curFrame == -1 ? 0 : curFrame + (step == 0 ? 1 : step);
    if (next > numFrames - 1)
        next = 0;
    else if (next < 0)
        next = numFrames - 1;
    displayFrame(next);
    return next;
}

int XWindow::toggleLoop() {
    looping = !looping;
    setCursor(looping ? 3 : 4);
    return 1;
}

int XWindow::loopRate(int dir) {
    if (dir == 1) {
        // The delay changes by whole seconds when long and by tenths when short: 3.0, 2.0, 1.0,
        // 0.9 and so on. It stops at 0.05, so it never reaches zero.
        loopDelay = loopDelay >= 1.6f ? loopDelay - 1.0f : loopDelay - 0.1f;
        loopDelay = std::max(loopDelay, 0.05f);
    } else if (dir == -1) {
        // The limits lie slightly above 0.05 and 1.0 to absorb float rounding. From the minimum
        // the delay goes to 0.1 rather than 0.15, which puts it back on tenths.
        if (loopDelay <= 0.051f)
            loopDelay = 0.1f;
        else
            loopDelay = loopDelay < 1.01f ? loopDelay + 0.1f : loopDelay + 1.0f;
        loopDelay = std::min(loopDelay, 10.0f);
    }
    Vyk::outDebug(4, "Delay: %f\n", loopDelay);
    return 1;
}

} // namespace VYK
