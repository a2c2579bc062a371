#include "graphics/Graph.h"

#include "../core/TestSupport.h"
#include "FileDeviceSupport.h"
#include "XvfbSupport.h"
#include "core/Vyk.h"
#include "graphics/Image.h"
#include "graphics/PngFile.h"
#include "graphics/Symbol.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using VYK::Graph;
using VYK::Rect;

namespace {

constexpr int WIDTH = 800;
constexpr int HEIGHT = 600;

// The sample sheet on an open context whose window is the NDC area (1 x 0.75): every
// printable character of the stroke font, the ten marks, every symbol of the shipped table
// and device text in two sizes, black on white. The PostScript device draws no device text, so
// its sheet ends with the label alone.
void drawSampleSheet(Graph& g) {
    Rect page(0, 0, 1, 0.75f);
    g.setWindow(page);
    g.activateTran();
    int white = g.allocColor(1, 1, 1), black = g.allocColor(0, 0, 0);
    g.setFillColor(white);
    g.drawFill(page);
    g.setFillColor(black); // the filled parts of symbols
    g.setLineColor(black);
    g.setTextColor(black);
    g.setMarkColor(black);
    g.setTextHeight(0.022f);
    g.setTextAlign(1, 0);
    // Six rows of 16 characters, from '!' to '~'.
    for (int row = 0; row < 6; row++) {
        char line[17] = {};
        for (int k = 0; k < 16 && 33 + row * 16 + k < 127; k++)
            line[k] = static_cast<char>(33 + row * 16 + k);
        g.drawTextLine(0.03f, 0.71f - row * 0.035f, line);
    }
    g.setTextHeight(0.015f);
    g.drawTextLine(0.55f, 0.71f, "Marks 1-10");
    g.setMarkSize(0.03f);
    for (int t = 1; t <= 10; t++) {
        g.setMarkType(t);
        g.drawMark(0.55f + ((t - 1) % 5) * 0.08f, t <= 5 ? 0.65f : 0.58f);
    }
    VYK::Symbol table((std::string(VYK_DATA_DIR) + "/wx.smb").c_str());
    g.drawTextLine(0.03f, 0.48f, "Symbols of wx.smb");
    g.setTextAlign(1, 5);
    for (int i = 0; i < table.count; i++)
        g.drawSymbol(0.03f + (i % 20) * 0.048f, 0.42f - (i / 20) * 0.055f, table.names[i], 0.04f);
    g.setTextAlign(1, 0);
    g.drawTextLine(0.03f, 0.1f, "Device text:");
    g.setFont("sized");
    g.setTextHeight(0.02f);
    g.drawText(0.25f, 0.1f, "Device 16 VYK 12Z");
    g.setTextHeight(0.03f);
    g.drawText(0.25f, 0.04f, "Device 24 VYK 12Z");
}

// A font list beside the installed data with a device font whose size follows the text height.
struct SizedFont {
    vyktest::TempDir dir;
    SizedFont() {
        dir.write("vyk.fnl", "sized #-misc-fixed-medium-r-normal--{10}-*-*-*-*-*-iso8859-1\n");
        VYK::Vyk::setDatabasePath((dir.path() + ":" + VYK_DATA_DIR).c_str());
    }
    ~SizedFont() { VYK::Vyk::setDatabasePath(nullptr); }
};

bool haveGs() {
    std::string out;
    return filedev::run("gs --version", out) == 0;
}

} // namespace

TEST(SampleSheetTest, WindowSheetLooksLikeItsReference) {
    if (!xvfb::Server::installed())
        GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps --test): window test skipped";
    xvfb::Server server;
    ASSERT_TRUE(server.start());
    SizedFont fonts;
    Graph g;
    g.setDevice("x", nullptr);
    g.setSize(WIDTH, HEIGHT);
    g.open();
    drawSampleSheet(g);
    EXPECT_EQ(g.getFontKind(), 3) << "the window loads the sized device font";
    g.update();
    VYK::Image img;
    ASSERT_EQ(g.getImage(img), 1);
    g.close();
    ASSERT_EQ(img.width, WIDTH);
    ASSERT_EQ(img.height, HEIGHT);
    std::string png = filedev::outDir("SampleSheetWindow") + "/sample-sheet-x.png";
    VYK::PngFile out;
    ASSERT_EQ(out.write(png.c_str(), img), 1);
    filedev::expectPicture(png, "sample-sheet-x.png", 8, 40);
}

TEST(SampleSheetTest, PostscriptSheetLooksLikeItsReference) {
    if (!haveGs())
        GTEST_SKIP() << "gs is not installed (scripts/install-deps --test)";
    SizedFont fonts;
    std::string dir = filedev::outDir("SampleSheetPostscript");
    std::string ps = dir + "/sample-sheet.ps", png = dir + "/sample-sheet-ps.png", out;
    {
        Graph g("postscript", (ps + ",port,color,eps").c_str());
        g.setSize(WIDTH / 0.72f, HEIGHT / 0.72f);
        g.open();
        drawSampleSheet(g);
        g.close();
    }
    int rc = filedev::run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -g800x600 -sOutputFile='" +
                              png + "' '" + ps + "'",
                          out);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    filedev::expectPicture(png, "sample-sheet-ps.png", 8, 150);
}
