/*
 * Gives the tests of file-writing devices a common page to draw and the means to compare the
 * result. A test draws the page on its device and then compares either the text with a golden file
 * or a rendered PNG with a reference picture. When a comparison fails, the new output is kept in
 * the build tree under the reference's name, so it can be inspected or taken over. Shell commands
 * go through one helper that reports the exit code.
 */
#include "FileDeviceSupport.h"

#include "PictureSupport.h"

#include "geo/Points.h"
#include "graphics/Device.h"
#include "graphics/Image.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>

namespace filedev {

// Removes the directory before making it again, so no file of an earlier run can pass for new
// output. Two tests must therefore not use the same name.
std::string outDir(const std::string& test) {
    std::string dir = std::string(VYK_BUILD_DIR) + "/test-output/graphics/" + test;
    std::string out;
    run("rm -rf '" + dir + "' && mkdir -p '" + dir + "'", out);
    return dir;
}

std::string readFile(const std::string& path) { return vyktest::readAll(path); }

std::string withoutDate(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("CreationDate:") == std::string::npos)
            out += line + "\n";
    // The loop ends each kept line with a newline, even a last line that had none. Taking it off
    // again keeps "a\nb" from becoming "a\nb\n" and differing from the golden text.
    if (!text.empty() && text.back() != '\n' && !out.empty())
        out.pop_back();
    return out;
}

void expectGolden(const std::string& text, const std::string& golden) {
    std::string want = readFile(std::string(VYK_TEST_DATA_DIR) + "/graphics/" + golden);
    if (want != text) {
        std::string dir = std::string(VYK_BUILD_DIR) + "/test-output/graphics";
        std::string out;
        run("mkdir -p '" + dir + "'", out);
        std::ofstream(dir + "/" + golden, std::ios::binary) << text;
        ADD_FAILURE() << golden << " differs; the new output is in " << dir;
    }
}

void makeOutputDirs() {
    std::string out;
    run("mkdir -p " + std::string(VYK_BUILD_DIR) + "/test-output/plot " + VYK_BUILD_DIR +
            "/test-output/graphics",
        out);
}

void makeImage(VYK::Image& img, int w, int h) {
    img.init();
    img.set(w, h, 8);
    img.allocData();
    img.setColorType(1);
    const float table[8][3] = {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 1, 1}, {0, 0, 1},    {1, 0, 1}, {0, 0, 0}};
    img.allocColors(8);
    for (int i = 0; i < 8; i++)
        img.setColor(i, table[i][0], table[i][1], table[i][2]);
    // Draws eight vertical bands, with the colours moved on by four in the lower half of the rows.
    // At w = 120 a band is 15 pixels wide: column 15 gets colour 1 above and 5 below, and column
    // 119 gets 7 above and (7 + 4) % 8 = 3 below.
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++)
            img.setPixel(c, r, ((c * 8) / w + (r >= h / 2 ? 4 : 0)) % 8);
}

namespace {

// The page is laid out on 756 x 576 units and stretched to the device's drawing area.
struct Layout {
    float sx, sy;
    float x(float v) const { return v * sx; }
    float y(float v) const { return v * sy; }
    // Takes page units and returns the four corners in device units. The first corner is not
    // repeated at the end.
    VYK::Points box(float x1, float y1, float x2, float y2) const {
        VYK::Points p;
        p.add(x(x1), y(y1));
        p.add(x(x2), y(y1));
        p.add(x(x2), y(y2));
        p.add(x(x1), y(y2));
        return p;
    }
};

} // namespace

void drawTestPage(VYK::Device& dev) {
    float w = dev.getWidth();
    float h = dev.getHeight();
    // A device 1512 units wide gives sx = 2. The two scales are independent, so the page fills the
    // area even when its proportions differ.
    Layout l{w / 756, h / 576};
    dev.setClip(0, 0, w, h);
    VYK::Points background = l.box(0, 0, 756, 576);
    dev.setColor(3, dev.allocColor(0.9f, 0.95f, 1));
    dev.drawFill(3, background);
    // Five line styles in rows, each in widths 1, 2 and 4, in three colours.
    const float colours[3][3] = {{0, 0, 0}, {0.8f, 0, 0}, {0, 0, 0.8f}};
    for (int style = 1; style <= 5; style++)
        for (int k = 0; k < 3; k++) {
            // The rows go from 536 for style 1 down to 416 for style 5. The lines are 130 long and
            // start 150 apart, which leaves a gap of 20.
            float y = l.y(536 - 30 * (style - 1));
            float x = 30 + k * 150;
            dev.setColor(1, dev.allocColor(colours[k][0], colours[k][1], colours[k][2]));
            dev.setLineStyle(1, style);
            dev.setLineWidth(1, static_cast<float>(1 << k));
            dev.drawLine(1, l.x(x), y, l.x(x + 130), y);
        }
    // A polyline of marks and one of text strokes.
    VYK::Points marks, strokes;
    for (int i = 0; i < 9; i++) {
        marks.add(l.x(30 + 20 * i), l.y((i % 2) ? 250 : 220));
        strokes.add(l.x(250 + 20 * i), l.y((i % 2) ? 250 : 220));
    }
    dev.setColor(2, dev.allocColor(0, 0.6f, 0));
    dev.setLineWidth(2, 3);
    dev.drawLine(2, marks);
    dev.setColor(4, dev.allocColor(0.5f, 0, 0.5f));
    dev.setLineWidth(4, 2);
    dev.drawLine(4, strokes);
    // Fills.
    const float fills[4][3] = {{1, 0, 0}, {0, 0.7f, 0}, {0, 0, 1}, {1, 0.8f, 0}};
    for (int i = 0; i < 4; i++) {
        VYK::Points p = l.box(30 + 90 * i, 60, 100 + 90 * i, 180);
        dev.setColor(3, dev.allocColor(fills[i][0], fills[i][1], fills[i][2]));
        dev.drawFill(3, p);
    }
    VYK::Points tri;
    tri.add(l.x(420), l.y(60));
    tri.add(l.x(520), l.y(60));
    tri.add(l.x(470), l.y(180));
    dev.setColor(3, dev.allocColor(0.3f, 0.3f, 0.3f));
    dev.drawFill(3, tri);
    // An image in a clip box whose corners are not whole units.
    VYK::Image img;
    makeImage(img, 120, 100);
    dev.setClip(l.x(560) + 0.4f, l.y(60) + 0.3f, l.x(700) + 0.7f, l.y(190) + 0.6f);
    dev.drawImage(img, -10, -5);
    // Opens the clip again, so that later drawing is not cut to the image's box.
    dev.setClip(0, 0, w, h);
    dev.message("end of test page");
}

// Returns the exit code, or -1 if the command could not be run or did not exit normally, for
// example when a signal ended it.
int run(const std::string& command, std::string& output) {
    int status = -1;
    output = pictest::run(command + " 2>&1", &status);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool readPng(const std::string& path, Picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format must be set between the two read calls, because PNG_IMAGE_SIZE depends on it:
    // three bytes a pixel, or 36000 for 120 x 100. The zero fill counts as well, since libpng
    // blends a picture with alpha onto the buffer's contents when no background is given.
    image.format = PNG_FORMAT_RGB;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

void expectPicture(const std::string& rendered, const std::string& reference, int tolerance, int maxDiff) {
    Picture got, want;
    ASSERT_TRUE(readPng(rendered, got)) << rendered;
    std::string out;
    std::string keep = std::string(VYK_BUILD_DIR) + "/test-output/graphics/" + reference;
    std::string refPath = std::string(VYK_TEST_DATA_DIR) + "/graphics/" + reference;
    if (!readPng(refPath, want)) {
        run("cp '" + rendered + "' '" + keep + "'", out);
        FAIL() << "no reference " << refPath << "; the new picture is " << keep;
    }
    bool same = got.width == want.width && got.height == want.height;
    int differing = 0;
    // Pictures of different size are not compared, as an offset in one could lie outside the
    // other. A pixel counts once however many of its channels differ: with a tolerance of 2, 100
    // against 102 agrees and 100 against 103 does not. Exactly maxDiff differing pixels still
    // pass.
    for (size_t i = 0; same && i + 2 < got.rgb.size(); i += 3)
        for (int c = 0; c < 3; c++)
            if (std::abs(got.rgb[i + c] - want.rgb[i + c]) > tolerance) {
                differing++;
                break;
            }
    if (!same || differing > maxDiff) {
        run("cp '" + rendered + "' '" + keep + "'", out);
        ADD_FAILURE() << reference << ": "
                      << (same ? std::to_string(differing) + " pixels differ" : "size differs")
                      << "; the new picture is " << keep;
    }
}

} // namespace filedev
