/*
 * Runs XWindow, directly and through Graph, against a virtual X server and checks return values,
 * delivered events, timing and pixels read back with getImage. The windows share one connection,
 * which ends when the last of them closes. Events are handled by `pump` where the test keeps
 * control, and by manage where the loop itself is tested; there a Recorder reacts to "Idle" and
 * has to end the loop. Programs such as xwd, xdotool and Ghostscript give a second view of the
 * same result.
 */
#include "graphics/XWindow.h"

#include "FileDeviceSupport.h"
#include "XvfbSupport.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/Point.h"
#include "geo/Points.h"
#include "graphics/Graph.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <vector>

// Xlib last: its macros (None, Bool) would break gtest's headers.
#include <X11/Xlib.h>

using VYK::Graph;
using VYK::Image;
using VYK::Rect;
using VYK::XWindow;

namespace {

// Collects what a window delivers; `then` reacts inside the callback.
struct Recorder : VYK::Listener {
    // Pairs of type and detail in the order of arrival.
    std::vector<std::pair<std::string, std::string>> events;
    std::function<void(const std::string&, const std::string&)> then;
    void callback(const char* type, const char* detail, const void*) override {
        // Recorded before `then` runs, so a reaction that counts events already includes the one
        // it reacts to.
        events.emplace_back(type, detail);
        if (then)
            then(type, detail);
    }
    int count(const std::string& type) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.first == type; }));
    }
    std::vector<std::string> details(const std::string& type) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.first == type)
                out.push_back(e.second);
        return out;
    }
};

// Null while no window is open, so `pump` and the other users of it need an open window.
Display* dpy() { return XWindow::getDisplay(); }

// Handles events for up to `seconds`, until `done` holds; blocks on the connection meanwhile.
void pump(
    double seconds, const std::function<bool()>& done = [] { return false; }) {
    // Waits until the server has worked through all requests sent so far, so that the events they
    // cause are on their way before the first check.
    XSync(dpy(), False);
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        // Comes before both exits, so events are handled at least once even when `seconds` is 0.
        XWindow::checkEvent();
        if (done())
            return;
        timespec t;
        // The monotonic clock does not jump when the time of day is set, so the limit holds.
        clock_gettime(CLOCK_MONOTONIC, &t);
        double left = seconds - ((t.tv_sec - start.tv_sec) + (t.tv_nsec - start.tv_nsec) / 1e9);
        if (left <= 0)
            return;
        pollfd fd{ConnectionNumber(dpy()), POLLIN, 0};
        // The cast cuts off fractions; the extra millisecond keeps a rest of 0.4 ms from becoming
        // a timeout of 0, which would make the loop spin.
        poll(&fd, 1, static_cast<int>(left * 1000) + 1);
    }
}

struct Rgb8 {
    int r, g, b;
};

// Gives the channels as 0 to 255. Adding 0.5 before the cast rounds to the nearest value, so a
// stored 127 that comes back as slightly less than 127/255 is still 127.
Rgb8 pixelOf(Image& img, int c, int r) {
    VYK::RGB rgb;
    img.getRGB(c, r, rgb);
    return {static_cast<int>(rgb.r * 255 + 0.5f), static_cast<int>(rgb.g * 255 + 0.5f),
            static_cast<int>(rgb.b * 255 + 0.5f)};
}

bool writePng(Image& img, const std::string& path) {
    std::vector<unsigned char> rgb(static_cast<size_t>(img.width) * img.height * 3);
    for (int r = 0; r < img.height; r++)
        for (int c = 0; c < img.width; c++) {
            Rgb8 p = pixelOf(img, c, r);
            // Pixels lie row by row without padding: in a picture 240 wide, column 2 of row 1
            // starts at (240 + 2) * 3 = 726.
            unsigned char* o = &rgb[(static_cast<size_t>(r) * img.width + c) * 3];
            o[0] = static_cast<unsigned char>(p.r);
            o[1] = static_cast<unsigned char>(p.g);
            o[2] = static_cast<unsigned char>(p.b);
        }
    png_image out{};
    out.version = PNG_IMAGE_VERSION;
    out.width = static_cast<png_uint_32>(img.width);
    out.height = static_cast<png_uint_32>(img.height);
    out.format = PNG_FORMAT_RGB;
    // A row stride of 0 lets libpng work it out from width and format. The call answers non-zero
    // on success.
    return png_image_write_to_file(&out, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// The pixel values of an xwd screenshot (ZPixmap, 32 bits a pixel, as Xvfb's depth 24 gives).
struct Xwd {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

bool readXwd(const std::string& path, Xwd& x) {
    std::string d = filedev::readFile(path);
    // The header fields are stored with the highest byte first, so they are put together by hand
    // and come out right on any host. The caller must make sure that four bytes exist at `at`.
    auto card = [&](size_t at) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(d.data()) + at;
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    // The fixed part of the header is 100 bytes, so every `card` call below stays inside the data.
    if (d.size() < 100)
        return false;
    uint32_t headerSize = card(0), format = card(8), byteOrder = card(28), bpp = card(44), bpl = card(48),
             ncolors = card(76);
    x.width = static_cast<int>(card(16));
    x.height = static_cast<int>(card(20));
    // A colour table of 12 bytes an entry lies between the header and the pixels. The sum is made
    // in 64 bits.
    size_t data = headerSize + 12ull * ncolors;
    // Other layouts and files cut short are turned away before a pixel is read.
    if (format != 2 || bpp != 32 || d.size() < data + static_cast<size_t>(bpl) * x.height)
        return false;
    for (int r = 0; r < x.height; r++)
        for (int c = 0; c < x.width; c++) {
            // Steps by the stored line length, which may be larger than width * 4.
            const unsigned char* p = reinterpret_cast<const unsigned char*>(d.data()) + data +
                                     static_cast<size_t>(r) * bpl + static_cast<size_t>(c) * 4;
            // Byte order 0 means lowest byte first. All four bytes go into the value, the unused
            // one included. Values are appended, so `x` must come in empty.
            x.pixels.push_back(byteOrder == 0 ? (p[3] << 24 | p[2] << 16 | p[1] << 8 | p[0])
                                              : (p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]));
        }
    return true;
}

// Four corners without a return to the first, as the callers only fill it.
VYK::Points box(float x1, float y1, float x2, float y2) {
    VYK::Points p;
    p.add(x1, y1);
    p.add(x2, y1);
    p.add(x2, y2);
    p.add(x1, y2);
    return p;
}

} // namespace

class XWindowTest : public xvfb::Suite<> {
protected:
    void TearDown() override {
        // Every test closes its windows, so the next starts without a connection.
        EXPECT_EQ(XWindow::getDisplay(), nullptr);
    }

    // A window at the top-left corner of the screen, its first exposure handled.
    static void openAt(XWindow& w, int width, int height, bool fixed = true) {
        // Size, offset and the fixed flag are set before open, so that the window starts out with
        // them. The one test that resizes its window passes false.
        w.setSize(static_cast<float>(width), static_cast<float>(height));
        w.setOffset(0, 0);
        w.setFixed(fixed);
        // Leaves only this helper when it fails; the test itself runs on with a closed window.
        ASSERT_EQ(w.open(), 1);
        // No condition is given, so this waits the full 0.2 seconds for late events.
        pump(0.2);
    }
};

TEST_F(XWindowTest, ClosedWindowAnswersZeroAndOpensOnce) {
    XWindow w;
    Image img;
    // None of the calls up to close may touch the display, because there is no connection yet;
    // each answers 0.
    VYK::Points p = box(1, 1, 5, 5);
    EXPECT_EQ(w.drawFill(3, p), 0);
    EXPECT_EQ(w.setColor(1, 3), 0);
    EXPECT_EQ(w.newFrame(-1), 0);
    EXPECT_EQ(w.getImage(img), 0);
    EXPECT_EQ(w.close(), 0);
    openAt(w, 100, 80);
    EXPECT_EQ(w.open(), 0) << "already open";
    // Negative components give the black of the screen.
    EXPECT_EQ(w.allocColor(-1, -1, -1), static_cast<int>(BlackPixel(dpy(), 0)));
    // Coordinates name the last pixel, so 100 x 80 ends at 99, 79.
    EXPECT_EQ(w.getCoords().x2, 99);
    EXPECT_EQ(w.getCoords().y2, 79);
    EXPECT_EQ(w.close(), 1);
}

// Cursor shapes are made when a window first shows them: each can be shown, shown again and
// left for another, and the window closes with them, without an error from the server.
TEST_F(XWindowTest, CursorsAreMadeWhenFirstShown) {
    XWindow w;
    openAt(w, 40, 30);
    testing::internal::CaptureStderr();
    int previous = 0;
    // setCursor answers the number shown before, starting from 0. The repeated 2 covers a shape
    // that exists already, and the step to 0 covers leaving a shape.
    for (int n : {2, 2, 0, 8, 5}) {
        EXPECT_EQ(w.setCursor(n), previous);
        previous = n;
    }
    // X errors arrive later than the request that caused them; this brings them in while the error
    // stream is still captured.
    XSync(dpy(), False);
    EXPECT_EQ(w.close(), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("X11 error"), std::string::npos) << err;
}

// The picture getImage reads back is the one on the screen, and it is the reviewed one.
TEST_F(XWindowTest, ReadBackEqualsTheServerScreenshot) {
    XWindow w;
    openAt(w, 240, 180);
    ASSERT_EQ(w.newFrame(), 0);
    // From here the drawing goes to the new frame, and the window shows it only after displayFrame
    // below. With no frame at all this call answers 0.
    ASSERT_EQ(w.setFrame(-1), 1);
    w.setColor(3, w.allocColor(0.9f, 0.95f, 1));
    VYK::Points all = box(0, 0, 239, 179);
    w.drawFill(3, all);
    const float colours[4][3] = {{0, 0, 0}, {0.8f, 0, 0}, {0, 0.6f, 0}, {0, 0, 0.8f}};
    // Styles 1 to 5 get widths 2, 3, 1, 2, 3 and lie 12 pixels apart, from y = 22 to y = 70.
    for (int style = 1; style <= 5; style++) {
        w.setColor(1, w.allocColor(colours[style % 4][0], colours[style % 4][1], colours[style % 4][2]));
        w.setLineStyle(1, style);
        w.setLineWidth(1, static_cast<float>(style % 3 + 1));
        w.drawLine(1, 10, 10.0f + 12 * style, 110, 10.0f + 12 * style);
    }
    for (int s = 0; s < 4; s++) {
        VYK::Points p = box(10.0f + 25 * s, 90, 30.0f + 25 * s, 120);
        // Adding 0.2 to the blue keeps each value within 1, as the only blue that is not 0 is 0.8.
        w.setColor(3, w.allocColor(colours[s][0], colours[s][1], colours[s][2] + 0.2f));
        // The four boxes use the fill styles 0, 5, 10 and 15.
        w.setFillStyle(3, s * 5);
        w.drawFill(3, p);
    }
    // Without this the star would be filled in style 15, left over from the last box.
    w.setFillStyle(3, 0);
    VYK::Points star;
    // Each step turns by 144 degrees, so the sixth point falls on the first after two full turns
    // and closes the star. Its lines cross, which also tests how the middle is filled.
    for (int i = 0; i <= 5; i++)
        star.add(180 + 30 * std::sin(i * 4 * M_PI / 5), 50 - 30 * std::cos(i * 4 * M_PI / 5));
    w.setColor(3, w.allocColor(1, 0.6f, 0));
    w.drawFill(3, star);
    w.setColor(4, w.allocColor(0, 0, 0));
    w.setTextAlign(2, 1);
    VYK::Point at(120, 135);
    EXPECT_EQ(w.drawText(at, "VYK 12Z"), 1);
    Image img;
    filedev::makeImage(img, 48, 24);
    // With this alignment the point given is the upper left corner of the image; the spot checks
    // further down count on that.
    w.setImageAlign(1, 3);
    EXPECT_EQ(w.drawImage(img, 140, 100), 1);
    Image see;
    filedev::makeImage(see, 48, 24);
    EXPECT_EQ(w.drawImage(see, 2, 190, 100), 1); // colour 2 (yellow) left out
    ASSERT_EQ(w.displayFrame(0), 1);
    EXPECT_EQ(w.getFrame(), 0);
    // xwd is another client with its own connection, so the drawing must be finished on the server
    // before it looks.
    XSync(dpy(), False);

    // -3 selects the window itself instead of a frame, so getImage reads what is on the screen.
    ASSERT_EQ(w.setFrame(-3), 1);
    Image back;
    ASSERT_EQ(w.getImage(back), 1);
    ASSERT_EQ(back.width, 240);
    ASSERT_EQ(back.height, 180);
    std::string dir = filedev::outDir("XWindowShot"), out;
    std::string shot = dir + "/window.xwd";
    ASSERT_EQ(xvfb::runOn(
                  server->display(),
                  "xwd -silent -nobdrs -id " + std::to_string(w.getWindowId()) + " -out '" + shot + "'", out),
              0)
        << out;
    Xwd x;
    ASSERT_TRUE(readXwd(shot, x));
    ASSERT_EQ(x.width, 240);
    ASSERT_EQ(x.height, 180);
    // Compares raw pixel values for all 240 * 180 = 43200 pixels and allows no difference, so
    // neither side is converted first.
    int differ = 0;
    for (int r = 0; r < 180; r++)
        for (int c = 0; c < 240; c++)
            differ +=
                x.pixels[static_cast<size_t>(r) * 240 + c] != static_cast<uint32_t>(back.getPixel(c, r));
    EXPECT_EQ(differ, 0);

    // Spot checks: the image's first colour at its corner, the left-out yellow shows the fill.
    Rgb8 red = pixelOf(back, 141, 101);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g, 0);
    // Column 13 of the second image has the colour left out. Yellow has no blue while the
    // background fill has full blue, so a high value shows that the pixel was not drawn.
    Rgb8 hole = pixelOf(back, 190 + 13, 101);
    EXPECT_GT(hole.b, 200) << "transparent pixel shows the background fill";
    std::string png = dir + "/x-window.png";
    ASSERT_TRUE(writePng(back, png));
    filedev::expectPicture(png, "x-window.png", 0, 0);
    w.close();
}

TEST_F(XWindowTest, FramesWrapDeleteAndReact) {
    XWindow w;
    openAt(w, 60, 40);
    // Each frame gets its own red, which reads back as 51, 127 or 204 and so tells which frame is
    // on the screen.
    const float shades[3] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(w.newFrame(), i);
        ASSERT_EQ(w.setFrame(i), 1);
        w.setColor(3, w.allocColor(shades[i], 0, 0));
        VYK::Points p = box(0, 0, 59, 39);
        w.drawFill(3, p);
    }
    EXPECT_EQ(w.getNumFrames(), 3);
    EXPECT_EQ(w.setFrame(3), 0) << "no frame 3";
    EXPECT_EQ(w.copyFrame(5, 0), 0);
    // Reads the window, not the current frame, because the two may differ after a deletion. It
    // leaves the window selected for drawing.
    auto shown = [&] {
        w.setFrame(-3);
        Image img;
        w.getImage(img);
        return pixelOf(img, 30, 20).r;
    };
    w.displayFrame(2);
    // Stepping wraps at both ends: from the last frame 2 on to 0, and below from 0 back to 2.
    EXPECT_EQ(w.incFrame(1), 0);
    EXPECT_EQ(shown(), 51);
    EXPECT_EQ(w.incFrame(-1), 2);
    EXPECT_EQ(shown(), 204);
    // Button 3 on a window that is not looping steps forward, wrapping to frame 0.
    w.callback("ButtonPress", "B3-P:5:5", nullptr);
    EXPECT_EQ(w.getFrame(), 0);
    w.callback("KeyPress", "[-Alt:5:5", nullptr);
    EXPECT_EQ(w.getFrame(), 2);
    // Deleting the displayed last frame leaves its picture until the next display.
    EXPECT_EQ(w.deleteFrame(2), 1);
    // The number moves to the new last frame at once while the window still shows 204, the red of
    // the deleted one.
    EXPECT_EQ(w.getFrame(), 1);
    EXPECT_EQ(w.getNumFrames(), 2);
    EXPECT_EQ(shown(), 204);
    // The first argument is the target and the second the source: frame 0 had 51 and shows the 127
    // of frame 1 afterwards.
    EXPECT_EQ(w.copyFrame(0, 1), 1);
    w.displayFrame(0);
    EXPECT_EQ(shown(), 127);
    EXPECT_EQ(w.deleteFrame(7), 0);
    w.callback("ButtonPress", "B2-P:5:5", nullptr);
    EXPECT_TRUE(w.isLooping());
    w.callback("KeyPress", "l-Alt:5:5", nullptr);
    EXPECT_FALSE(w.isLooping());
    // Without a number all frames go. Stepping then answers -1, and the special frame numbers -1
    // and -2 answer 0.
    w.deleteFrame();
    EXPECT_EQ(w.getNumFrames(), 0);
    EXPECT_EQ(w.incFrame(1), -1);
    EXPECT_EQ(w.setFrame(-1), 0);
    EXPECT_EQ(w.setFrame(-2), 0);
    w.close();
}

TEST(XWindowRateTest, LoopRateSteps) {
    XWindow w; // the delay arithmetic needs no display
    EXPECT_FLOAT_EQ(w.getLoopDelay(), 0.5f);
    // Direction 1 is faster and -1 slower. Steps are 0.1 s up to 1.1 s and a whole second beyond,
    // held between 0.05 and 10 s. Because of the limits the way back differs: 9.1 goes up to 10.0,
    // which comes down to 9.0. Direction 0 changes nothing.
    struct Step {
        int dir;
        float delay;
    } steps[] = {{1, 0.4f},   {1, 0.3f},  {1, 0.2f},  {1, 0.1f},  {1, 0.05f}, {1, 0.05f}, {-1, 0.1f},
                 {-1, 0.2f},  {-1, 0.3f}, {-1, 0.4f}, {-1, 0.5f}, {-1, 0.6f}, {-1, 0.7f}, {-1, 0.8f},
                 {-1, 0.9f},  {-1, 1.0f}, {-1, 1.1f}, {-1, 2.1f}, {1, 1.1f},  {-1, 2.1f}, {-1, 3.1f},
                 {-1, 4.1f},  {-1, 5.1f}, {-1, 6.1f}, {-1, 7.1f}, {-1, 8.1f}, {-1, 9.1f}, {-1, 10.0f},
                 {-1, 10.0f}, {1, 9.0f},  {0, 9.0f}};
    int i = 0;
    for (const Step& s : steps) {
        w.loopRate(s.dir);
        EXPECT_NEAR(w.getLoopDelay(), s.delay, 1e-4) << "step " << i;
        i++;
    }
    // Seven whole seconds down from 9.0. At 2.0 a step is still a second; from 1.0 on it is 0.1.
    for (int k = 0; k < 7; k++)
        w.loopRate(1);
    EXPECT_NEAR(w.getLoopDelay(), 2.0f, 1e-4);
    w.loopRate(1);
    EXPECT_NEAR(w.getLoopDelay(), 1.0f, 1e-4) << "from 2.0 faster";
    w.loopRate(1);
    EXPECT_NEAR(w.getLoopDelay(), 0.9f, 1e-4);
}

TEST_F(XWindowTest, TenExposuresGiveOneDelivery) {
    XWindow w;
    openAt(w, 80, 60);
    Recorder r;
    w.addCallback("Expose", &r, nullptr);
    pump(0.1);
    // Drops what the opening of the window may have delivered, so that only the ten events below
    // count.
    r.events.clear();
    for (int i = 0; i < 10; i++) {
        XEvent e{};
        e.type = Expose;
        e.xexpose.window = w.getWindowId();
        e.xexpose.width = 10;
        e.xexpose.height = 10;
        XSendEvent(dpy(), w.getWindowId(), False, ExposureMask, &e);
    }
    // All ten events must be waiting before the single checkEvent; if they came in parts, more
    // than one delivery would be right.
    XSync(dpy(), False);
    XWindow::checkEvent();
    EXPECT_EQ(r.count("Expose"), 1);
    w.close();
}

TEST_F(XWindowTest, RegistrationNamesSelectEvents) {
    XWindow w;
    openAt(w, 100, 80, false);
    Recorder any, expose, button, other;
    w.addCallback("AnyEvent", &any, nullptr);
    w.addCallback("Expose", &expose, nullptr);
    EXPECT_EQ(w.addCallback("ButtonPress", &button, nullptr), 1);
    // An unknown name is accepted but selects nothing; `other` is still empty at the end although
    // this window delivers events of several types.
    EXPECT_EQ(w.addCallback("KeyPress", &other, nullptr), 1) << "an unknown name answers 1";
    XResizeWindow(dpy(), w.getWindowId(), 300, 200);
    // Redraw is waited for because it goes with a change of size; its detail is the new width and
    // height.
    pump(1.0, [&] { return any.count("Redraw") > 0; });
    ASSERT_EQ(any.count("Redraw"), 1);
    EXPECT_EQ(any.details("Redraw")[0], "300:200");
    EXPECT_EQ(any.details("Configure")[0], "300:200");
    EXPECT_EQ(w.getWidth(), 300);
    EXPECT_EQ(w.getCoords().y2, 199);
    // A move keeps the size: a Configure, but no Redraw.
    XMoveWindow(dpy(), w.getWindowId(), 20, 20);
    pump(1.0, [&] { return any.count("Configure") > 1; });
    EXPECT_EQ(any.count("Configure"), 2);
    EXPECT_EQ(any.count("Redraw"), 1);
    // Idle goes to "AnyEvent" listeners only.
    any.then = [&](const std::string& type, const std::string&) {
        // The current event is already counted, so the second Idle ends the loop and exactly two
        // are recorded.
        if (type == "Idle" && any.count("Idle") == 2)
            w.unmanage();
    };
    w.manage();
    EXPECT_EQ(any.count("Idle"), 2);
    for (const Recorder* r : {&expose, &button, &other}) {
        EXPECT_EQ(r->count("Idle"), 0);
        EXPECT_EQ(r->count("Redraw"), 0);
        EXPECT_EQ(r->count("Configure"), 0);
    }
    EXPECT_TRUE(other.events.empty());
    // A listener that closes the window stops the delivery to the records after it.
    Recorder closer, after;
    // Records are served in the order they were added: `any` gets the event, `closer` closes the
    // window, and `after` must not be reached, since its record has gone with the window.
    closer.then = [&](const std::string&, const std::string&) { w.close(); };
    w.addCallback("AnyEvent", &closer, nullptr);
    w.addCallback("AnyEvent", &after, nullptr);
    w.doCallback("Mine", "detail");
    EXPECT_EQ(any.details("Mine")[0], "detail");
    EXPECT_EQ(closer.count("Mine"), 1);
    EXPECT_TRUE(after.events.empty());
    EXPECT_FALSE(w.isOpen());
}

// Closing one window of two keeps the other's records, and the loop then runs on the other.
TEST_F(XWindowTest, TwoWindowsShareTheConnection) {
    XWindow one, two;
    openAt(one, 40, 30);
    openAt(two, 50, 30);
    Recorder r1, r2;
    one.addCallback("AnyEvent", &r1, nullptr);
    two.addCallback("AnyEvent", &r2, nullptr);
    one.close();
    EXPECT_NE(XWindow::getDisplay(), nullptr) << "the second window keeps the connection";
    two.doCallback("Mine", "");
    EXPECT_EQ(r2.count("Mine"), 1);
    // Events of the second window must not reach a listener of the first.
    EXPECT_TRUE(r1.events.empty());
    r2.then = [&](const std::string& type, const std::string&) {
        if (type == "Idle")
            two.unmanage();
    };
    // Returns only through the unmanage above, so this also shows that the loop still serves the
    // window that is left.
    two.manage();
    EXPECT_EQ(r2.count("Idle"), 1);
    two.close();
}

TEST_F(XWindowTest, KeysAndButtonsFromXdotool) {
    std::string out;
    if (filedev::run("command -v xdotool", out) != 0)
        GTEST_SKIP() << "xdotool is not installed (scripts/install-deps --test)";
    XWindow w;
    openAt(w, 200, 150);
    Recorder r;
    w.addCallback("AnyEvent", &r, nullptr);
    std::string id = std::to_string(w.getWindowId());
    // Puts the pointer at 10, 20 inside the window; every expected detail below ends with that
    // position.
    ASSERT_EQ(xvfb::runOn(server->display(), "xdotool mousemove --window " + id + " 10 20", out), 0) << out;
    pump(0.2);
    // A click gives a press and a release, so the same command appears twice with a different
    // event wanted each time. The click of button 2 stands last because the looping check after
    // the loop depends on it.
    struct Case {
        const char* command;
        const char* type;
        const char* detail;
    } cases[] = {
        {"key alt+x", "KeyPress", "x-Alt:10:20"},
        {"key Return", "KeyPress", "Ret:10:20"},
        {"key shift+alt+b", "KeyPress", "B-Alt-Shft:10:20"},
        {"click 1", "ButtonPress", "B1-P:10:20"},
        {"click 1", "ButtonRelease", "B1-R:10:20"},
        {"keydown ctrl click 3 keyup ctrl", "ButtonPress", "B3-P-Cntrl:10:20"},
        {"keydown alt click 2 keyup alt", "ButtonPress", "B2-P-Alt:10:20"},
    };
    for (const Case& c : cases) {
        // Cleared for each command, so that an earlier event cannot satisfy a later case.
        r.events.clear();
        ASSERT_EQ(xvfb::runOn(server->display(), std::string("xdotool ") + c.command, out), 0) << out;
        // Looks through all details of the type, because pressing a modifier key may deliver
        // events of its own before the wanted one.
        auto seen = [&] {
            for (const std::string& d : r.details(c.type))
                if (d == c.detail)
                    return true;
            return false;
        };
        pump(2.0, seen);
        EXPECT_TRUE(seen()) << c.command << ": wanted " << c.type << " " << c.detail << ", got "
                            << (r.details(c.type).empty() ? "nothing" : r.details(c.type)[0]);
    }
    EXPECT_TRUE(w.isLooping()) << "button 2 switches the loop on";
    w.close();
}

// A server that dies ends the loop with a message; the program goes on and can open again.
TEST_F(XWindowTest, LostConnectionEndsTheLoopCleanly) {
    xvfb::Server doomed;
    ASSERT_TRUE(doomed.start(400, 300));
    {
        XWindow w;
        openAt(w, 100, 80);
        Recorder r;
        r.then = [&](const std::string& type, const std::string&) {
            // Kills the server from inside the loop, so that the loss is met by manage and not by
            // a call of the test.
            if (type == "Idle")
                doomed.kill9();
        };
        w.addCallback("AnyEvent", &r, nullptr);
        testing::internal::CaptureStderr();
        w.manage();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("X11 Disconnected"), std::string::npos) << err;
        EXPECT_FALSE(XWindow::isManaged());
        Image img;
        // Calls on the dead connection answer 0 instead of ending the program, while close still
        // answers 1 because the window counts as open until then.
        EXPECT_EQ(w.getImage(img), 0);
        EXPECT_EQ(w.update(), 0);
        EXPECT_EQ(w.close(), 1);
    }
    doomed.stop();
    // Names the server of the suite again, so that the next window does not look for the dead one.
    setenv("DISPLAY", server->display().c_str(), 1);
    XWindow again;
    openAt(again, 50, 40);
    EXPECT_EQ(again.close(), 1);
}

TEST_F(XWindowTest, XErrorsAreReportedEndTheLoopAndDrawingGoesOn) {
    XWindow w;
    openAt(w, 50, 40);
    testing::internal::CaptureStderr();
    XFreePixmap(dpy(), 0x3fffff); // no such pixmap
    // The error comes back only with a later exchange; this forces it while the stream is
    // captured.
    XSync(dpy(), False);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("X11 error: BadPixmap"), std::string::npos) << err;
    EXPECT_NE(err.find("FreePixmap"), std::string::npos) << err;
    EXPECT_TRUE(XWindow::hadError());
    VYK::Points p = box(0, 0, 49, 39);
    w.setColor(3, w.allocColor(0, 1, 0));
    EXPECT_EQ(w.drawFill(3, p), 1);
    Image img;
    ASSERT_EQ(w.getImage(img), 1);
    EXPECT_EQ(pixelOf(img, 25, 20).g, 255);
    // A drawable of another program that does not exist: a message, no window, no abort.
    XWindow ghost;
    ghost.setParam("d,wp=+4194000:4194000:10x10");
    testing::internal::CaptureStderr();
    EXPECT_EQ(ghost.open(), 0);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unable to attach"), std::string::npos) << err;

    // An X error inside the loop ends the loop; the window still draws afterwards.
    Recorder r;
    r.then = [&](const std::string& type, const std::string&) {
        if (type == "Idle") {
            // The error has arrived by the time this callback returns. Nothing here calls
            // unmanage, so if the error did not end the loop, manage would not come back.
            XFreePixmap(dpy(), 0x3ffffe);
            XSync(dpy(), False);
        }
    };
    w.addCallback("AnyEvent", &r, nullptr);
    testing::internal::CaptureStderr();
    w.manage();
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("X11 error: BadPixmap"), std::string::npos) << err;
    EXPECT_FALSE(XWindow::isManaged());
    // The same fill and read-back as before the loop: the error ends the loop but not the window.
    EXPECT_EQ(w.drawFill(3, p), 1);
    ASSERT_EQ(w.getImage(img), 1);
    w.close();
}

// The loop blocks between events: two seconds of looping cost a small share of a second of
// CPU. Three frames start the loop; it steps every 0.5 s and dwells 1.0 s on the last frame,
// with one "Idle" after each step.
TEST_F(XWindowTest, LoopSleepsAndAnimates) {
    XWindow w;
    openAt(w, 40, 30);
    for (int i = 0; i < 3; i++)
        w.newFrame();
    w.displayFrame(0);
    Recorder r;
    std::vector<int> shown;
    r.then = [&](const std::string& type, const std::string&) {
        if (type != "Idle")
            return;
        // Idle comes after the step, so the first value is 1 although frame 0 was shown at the
        // start. The waits are 0.5 s before frame 1, 0.5 s before frame 2 and 1.0 s on frame 2
        // before it wraps to 0.
        shown.push_back(w.getFrame());
        if (shown.size() == 3)
            w.unmanage();
    };
    w.addCallback("AnyEvent", &r, nullptr);
    rusage before, after;
    getrusage(RUSAGE_SELF, &before);
    double start = VYK::Vyk::getTime();
    w.manage();
    double took = VYK::Vyk::getTime() - start;
    getrusage(RUSAGE_SELF, &after);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    // User and system time together; a loop that asked for events without blocking would use
    // nearly the whole two seconds.
    double cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                 seconds(before.ru_stime);
    EXPECT_TRUE(w.isLooping()) << "three frames start the loop";
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0}));
    EXPECT_GE(took, 1.95) << "0.5 + 0.5 + 1.0 s";
    EXPECT_LT(cpu, 0.3) << "the loop spins";
    // Without frames "Idle" comes every 0.2 s, the loop blocking meanwhile.
    w.deleteFrame();
    int idles = 0;
    // Replaces the reaction of the listener that is still registered. Three Idles at 0.2 s take
    // about 0.6 s, and the limits below leave room for timer error.
    r.then = [&](const std::string& type, const std::string&) {
        if (type == "Idle" && ++idles == 3)
            w.unmanage();
    };
    start = VYK::Vyk::getTime();
    getrusage(RUSAGE_SELF, &before);
    w.manage();
    getrusage(RUSAGE_SELF, &after);
    took = VYK::Vyk::getTime() - start;
    cpu = seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
          seconds(before.ru_stime);
    EXPECT_GE(took, 0.55);
    EXPECT_LT(cpu, 0.2) << "the loop spins";
    w.close();
}

// Decisions on the device text: "hfont" is no display name, and a second context reaches the
// window of the first through getDevice.
TEST_F(XWindowTest, DeviceTextsOpenTheRightWindow) {
    Graph hw("x", "hfont");
    EXPECT_TRUE(hw.isHardwareFont());
    hw.open();
    Image img;
    EXPECT_EQ(hw.getImage(img), 1) << "the window opened on the default display";
    hw.close();

    XWindow odd;
    odd.setParam(",hfont,show_num"); // no drawable in the second piece: an own window
    openAt(odd, 30, 20);
    EXPECT_NE(odd.getWindowId(), 0u);
    odd.close();

    Graph first;
    first.open();
    VYK::String text;
    ASSERT_EQ(first.getDevice(text), 1);
    std::string t = text.get();
    ASSERT_EQ(t.compare(0, 3, "d,,"), 0) << t;
    // Cuts two characters in front and one behind, hence a length of size - 3. The second comma
    // stays, so the parameter begins with an empty first piece.
    std::string param = t.substr(2, t.size() - 3); // after "d,", without the line feed
    Graph second;
    second.open("d", param.c_str());
    Rect all(0, 0, 1, 0.8f);
    second.setFillColor(second.allocColor(1, 0, 0));
    second.drawFill(all);
    second.update();
    // Closing the second context must not destroy a window it only borrowed; the read and the fill
    // below need it.
    second.close();
    ASSERT_EQ(first.getImage(img), 1);
    EXPECT_EQ(pixelOf(img, 320, 256).r, 255) << "the second context drew into the first window";
    Rect part(0, 0, 0.5f, 0.4f);
    first.setFillColor(first.allocColor(0, 0, 1));
    EXPECT_EQ(first.drawFill(part), 1) << "the first window outlives the second context";
    first.close();
}

TEST_F(XWindowTest, FontsByLogicalDescription) {
    XWindow w;
    openAt(w, 60, 40);
    EXPECT_EQ(w.setFont("-*-helvetica-bold-r-normal--17-*-*-*-*-*-*-*"), 1);
    EXPECT_EQ(w.setFont("-*-fixed-medium-r-normal--*-*-*-*-*-*-*-*"), 1) << "size * asks for the nearest";
    // An unknown family is refused; only the size is free to be matched to the nearest.
    EXPECT_EQ(w.setFont("-*-no-such-family-r-normal--12-*-*-*-*-*-*-*"), 0);
    w.close();
}

// The same drawing through Graph on the window and on PostScript rendered by Ghostscript: every
// coloured shape covers the same pixels within two pixels.
TEST_F(XWindowTest, SameGeometryAsPostScript) {
    std::string out;
    if (filedev::run("gs --version", out) != 0)
        GTEST_SKIP() << "gs is not installed (scripts/install-deps --test)";
    // One function draws on both devices, so any difference comes from the devices. The shapes do
    // not overlap, so none hides the edge of another.
    auto draw = [](Graph& g) {
        g.activateTran();
        struct Shape {
            float r, g, b;
            Rect box;
        } shapes[] = {{1, 0, 0, Rect(0.1f, 0.1f, 0.3f, 0.3f)},
                      {0, 0, 1, Rect(0.5f, 0.45f, 0.9f, 0.7f)},
                      {0, 1, 0, Rect(0.35f, 0.05f, 0.45f, 0.6f)}};
        for (Shape& s : shapes) {
            g.setFillColor(g.allocColor(s.r, s.g, s.b));
            g.drawFill(s.box);
        }
        VYK::Points line;
        line.add(0.6f, 0.1f);
        line.add(0.95f, 0.35f);
        g.setLineColor(g.allocColor(1, 0, 1));
        g.setLineWidth(3);
        g.drawLine(line);
    };
    std::string dir = filedev::outDir("XPostscriptGeometry");
    Graph x;
    x.setDevice("x", nullptr);
    // Coordinates run from 0 to 640 here, one pixel more than the PostScript picture, so that both
    // devices scale by 640 and 512.
    x.setSize(641, 513);
    x.open();
    draw(x);
    Image img;
    ASSERT_EQ(x.getImage(img), 1);
    x.close();
    std::string ps = dir + "/same.ps", png = dir + "/same.png";
    Graph p("postscript", (ps + ",port,color,eps").c_str());
    // The size is in hundredths of an inch: 640 / 0.72 is 888.9, which makes 640 points and, at 72
    // dots per inch, 640 pixels.
    p.setSize(640 / 0.72f, 512 / 0.72f);
    p.open();
    draw(p);
    p.close();
    ASSERT_EQ(filedev::run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -g640x512 -sOutputFile='" +
                               png + "' '" + ps + "'",
                           out),
              0)
        << out;
    filedev::Picture pic;
    ASSERT_TRUE(filedev::readPng(png, pic));
    struct Box {
        // Starts inside out so that the first pixel sets all four sides. A colour never met keeps
        // x2 = -1, which the checks below report as missing.
        int x1 = 99999, y1 = 99999, x2 = -1, y2 = -1;
        void add(int c, int r) {
            x1 = std::min(x1, c), y1 = std::min(y1, r), x2 = std::max(x2, c), y2 = std::max(y2, r);
        }
    };
    // Sorts a pixel into red, blue, green or magenta. The gap between 60 and 200 leaves out mixed
    // colours at edges, and white and black fit none.
    auto kind = [](int r, int g, int b) {
        if (r > 200 && g < 60 && b < 60)
            return 0;
        if (b > 200 && r < 60 && g < 60)
            return 1;
        if (g > 200 && r < 60 && b < 60)
            return 2;
        if (r > 200 && b > 200 && g < 60)
            return 3;
        return -1;
    };
    Box onX[4], onPs[4];
    for (int r = 0; r < img.height; r++)
        for (int c = 0; c < img.width; c++) {
            Rgb8 v = pixelOf(img, c, r);
            int k = kind(v.r, v.g, v.b);
            if (k >= 0)
                onX[k].add(c, r);
        }
    for (int r = 0; r < pic.height; r++)
        for (int c = 0; c < pic.width; c++) {
            const unsigned char* v = &pic.rgb[(static_cast<size_t>(r) * pic.width + c) * 3];
            int k = kind(v[0], v[1], v[2]);
            if (k >= 0)
                onPs[k].add(c, r);
        }
    for (int k = 0; k < 4; k++) {
        ASSERT_GE(onX[k].x2, 0) << "shape " << k << " missing on X";
        ASSERT_GE(onPs[k].x2, 0) << "shape " << k << " missing on PostScript";
        EXPECT_NEAR(onX[k].x1, onPs[k].x1, 2) << "shape " << k;
        EXPECT_NEAR(onX[k].y1, onPs[k].y1, 2) << "shape " << k;
        EXPECT_NEAR(onX[k].x2, onPs[k].x2, 2) << "shape " << k;
        EXPECT_NEAR(onX[k].y2, onPs[k].y2, 2) << "shape " << k;
    }
    EXPECT_NEAR(onX[0].x1, 64, 1) << "NDC 0.1 of a 640 pixel wide window";
    // Rows count from the top: NDC 0.1 of 0.8 is 64 of 512 pixels above the lower edge, so the
    // bottom of the red box is at row 448.
    EXPECT_NEAR(onX[0].y2, 512 - 64, 1);
}
