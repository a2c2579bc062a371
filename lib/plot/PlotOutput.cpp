/*
 * Starts, clears and deletes frames, writes the picture as GIF or PNG, and answers key presses in
 * the plot window. Image output from the resources and from the keys meets in saveImage() with a
 * format, which fetches the picture through getImage() and writes it. A new or cleared frame also
 * drops the labels and the drawing count, since both belong to the picture that is gone.
 */
#include "plot/Plot.h"

#include "core/Const.h"
#include "core/FileTool.h"
#include "core/Vyk.h"
#include "graphics/Image.h"
#include "graphics/ImageFile.h"
#include "plot/PlotParts.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace VYK {

using namespace PlotParts;

namespace {

bool endsWith(char const* s, char const* p) {
    // A null text counts as empty, and the length test keeps the comparison from starting before
    // the text.
    size_t n = s ? std::strlen(s) : 0, m = std::strlen(p);
    return n >= m && std::strcmp(s + n - m, p) == 0;
}

} // namespace

// Frames --------------------------------------------------------------------------------------

int Plot::newFrame() {
    graph.newFrame();
    numLabels = drawingCount = 0;
    // After a page of several panels the new frame goes back to one panel over the whole page,
    // with the window equal to the page.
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
    // The count is taken first, as deleting changes it. Index 0 each time relies on the remaining
    // frames moving down.
    int n = graph.getNumFrames();
    for (int i = 0; i < n; ++i)
        graph.deleteFrame(0);
    return 1;
}

// Output and keys -----------------------------------------------------------------------------

bool Plot::isImageOutput(char const* out) {
    // Accepts both forms that manage() takes apart: a leading format word, as in "gif:map", or a
    // name ending in one, as in "map.png".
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
        // Skips the format word and its separator: "png:map" gives "map", while "png" and "png:"
        // give an empty name.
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

// Takes the format from the end of the name; any other ending saves nothing and returns 0.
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
    // The file kind is 4 for GIF and 5 for PNG; 0 stands for an unknown format and is refused.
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
        // Works on a copy: the domain is scaled to the size of the image and attached to it, while
        // the panel keeps its own.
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
    // The coordinates start after "v-Alt" and one separator, so "v-Alt:120:45" gives 120 and 45.
    // Both are required, and the length test keeps data + 6 within the text.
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
    // The same two numbers get names that suit the projection. 25 has to be tested before the
    // range 20 to 26, which would otherwise take it.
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
    // Whoever handles "QueryLoc" gets the two coordinates as one text with a comma between.
    graph.doCallback("QueryLoc", text);
    return 1;
}

int Plot::saveKeys(bool png) {
    char const* ext = png ? "png" : "gif";
    // Title "My map" and frame 3 give "My_map-03.gif"; a frame of -1 leaves the number out. The
    // title is cut to 40 characters, which keeps the name well within its buffer.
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
    // A running loop is saved frame by frame, each under its own number, and the frame shown
    // before is set again afterwards.
    if (frames > 1 && graph.isLooping()) {
        for (int i = 0; i < frames; ++i) {
            graph.setFrame(i);
            named(name, sizeof name, i);
            // One failure makes the result 0, but the remaining frames are still saved.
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

// Reacts to key presses only. Return closes the window, v with Alt reports the location, and s
// with Alt saves as GIF in lower case and as PNG in upper case.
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
