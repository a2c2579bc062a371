#include "graphics/Hpgl.h"

#include "FileDeviceSupport.h"
#include "geo/Points.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

using VYK::Hpgl;

namespace {

template <typename Draw> std::string written(const std::string& path, const std::string& param, Draw draw) {
    Hpgl h;
    h.setParam((path + param).c_str());
    EXPECT_EQ(h.open(), 1) << param;
    draw(h);
    EXPECT_EQ(h.close(), 1);
    return filedev::readFile(path);
}

void nothing(Hpgl&) {}

} // namespace

// PCL wrapping for a LaserJet turned to landscape, the pen commands of every class, fills and
// clips.
TEST(HpglTest, LaserJetGolden) {
    std::string dir = filedev::outDir("HpglGolden");
    std::string text = written(dir + "/plot.hpgl", ",lj,land,lwidth=0.5", [](Hpgl& h) {
        h.setColor(1, 255); // stored only: pen 1 draws everything
        h.setLineStyle(1, 3);
        h.setLineWidth(1, 2);
        h.drawLine(1, 10.4f, 20.6f, 30.5f, 40.25f);
        h.setLineStyle(1, 7); // no such style: the line type stays
        VYK::Points p;
        p.add(1, 2);
        p.add(3, 4);
        p.add(5, 6);
        h.drawLine(1, p);
        h.setLineWidth(2, 3);
        h.drawLine(2, 100, 100, 200, 200);
        h.drawLine(4, p);
        h.drawLine(9, p);
        h.drawFill(3, p);
        VYK::Points none;
        h.drawLine(1, none);
        h.setClip(10, 20, 110, 220);
        h.message("ignored");
    });
    filedev::expectGolden(text, "hpgl-lj-land.hpgl");
}

TEST(HpglTest, ParametersAndSizes) {
    struct Case {
        const char* param;
        const char* name;
        float width, height;
        int pcl, rotation;
    } cases[] = {
        {"", "vyk.hpgl", 756, 576, 0, 0},
        {"out.hpgl,pcl", "out.hpgl", 756, 576, 1, 0},
        {"lj", "vyk.hpgl", 756, 576, 2, 0}, // an option is never the name
        {"LAND,nopcl", "vyk.hpgl", 756, 576, 0, 90},
        {"x,sz=10:8", "x", 10150, 8120, 0, 0},
        {"x,roll=36", "x", 36540, 23345, 0, 0},
        {"x,ansid", "x", 30450, 21822.5f, 0, 0},
        {"x,rot=180", "x", 756, 576, 0, 180},
        {"x,rot=45", "x", 756, 576, 0, 0}, // the plotter turns only by quarters
        {"x,roll", "x", 756, 576, 0, 0},
        {"rotated.hpgl", "rotated.hpgl", 756, 576, 0, 0},
    };
    for (const Case& c : cases) {
        Hpgl h;
        h.setParam(c.param);
        EXPECT_STREQ(h.getFileName(), c.name) << c.param;
        EXPECT_FLOAT_EQ(h.getWidth(), c.width) << c.param;
        EXPECT_FLOAT_EQ(h.getHeight(), c.height) << c.param;
        EXPECT_EQ(h.getPclMode(), c.pcl) << c.param;
        EXPECT_EQ(h.getRotation(), c.rotation) << c.param;
    }
    Hpgl h;
    h.setParam("x,color");
    EXPECT_TRUE(h.getInverse());
    VYK::Image img, copy;
    filedev::makeImage(img, 2, 2);
    copy = img;
    EXPECT_EQ(h.getImage(copy), 1);
    EXPECT_EQ(copy.width, 2); // left as it is
    EXPECT_EQ(h.drawImage(img, 0, 0), 1);
    EXPECT_EQ(img.getColorVal(2), 0xFFFF00); // colours get their device values
}

TEST(HpglTest, AppendWritesOnlyThePenWidth) {
    std::string dir = filedev::outDir("HpglAppend");
    std::string path = dir + "/plot.hpgl";
    written(path, ",pcl", nothing);
    std::string first = filedev::readFile(path);
    Hpgl h;
    h.setParam(("+" + path + ",pcl").c_str());
    ASSERT_EQ(h.open(), 1);
    EXPECT_EQ(h.close(), 1);
    EXPECT_EQ(filedev::readFile(path), first + "PW1.0;SV;LT;\n");
}

// The test page in plain HP-GL/2 renders with hp2xx and looks like its reviewed reference.
TEST(HpglTest, Hp2xxRendersTheTestPage) {
    std::string out;
    if (filedev::run("command -v hp2xx", out) != 0)
        GTEST_SKIP() << "hp2xx is not installed (scripts/install-deps --test)";
    std::string dir = filedev::outDir("HpglRender");
    std::string path = dir + "/page.hpgl";
    // A real page size, so that the pen widths (millimetres) stay thin beside the drawing.
    std::string text = written(path, ",sz=10:8", [](Hpgl& h) { filedev::drawTestPage(h); });
    // Fills are polygons closed and filled in polygon mode; the rendering leaves them out, as
    // pen 1 would fill everything in one colour over the lines.
    EXPECT_NE(text.find("PU0,0;PM0;PD10150,0;PD10150,8120;PD0,8120;PM1;PM2;FP;\n"), std::string::npos);
    std::string png = dir + "/hpgl-page.png";
    int rc = filedev::run("cd '" + dir + "' && hp2xx -q -n -m png -f '" + png + "' '" + path + "'", out);
    EXPECT_EQ(rc, 0) << out;
    filedev::expectPicture(png, "hpgl-page.png");
}
