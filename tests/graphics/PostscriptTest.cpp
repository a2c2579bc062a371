/*
 * Drives the PostScript device and checks what it writes in three ways: whole texts against golden
 * files, values picked out of the text or the device, and pages or boxes as Ghostscript sees them.
 * `written` is the usual path: it sets the parameter, opens, lets a callback draw, closes and
 * returns the finished text. The parameter and box tests open no file, because setParam and
 * setSize alone settle name, size and box. Tests that need Ghostscript skip themselves when
 * `haveGs` fails.
 */
#include "graphics/Postscript.h"

#include "FileDeviceSupport.h"
#include "geo/Points.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>

using VYK::Postscript;

namespace {

// Writes a file with the device set up by `param` (after the output name) and drawn by `draw`.
template <typename Draw> std::string written(const std::string& path, const std::string& param, Draw draw) {
    // Declared here so that every call starts from default settings. `param` is glued to the path,
    // so it must be empty or begin with a comma.
    Postscript ps;
    ps.setParam((path + param).c_str());
    // A function that returns a value cannot use ASSERT, so `draw` still runs after a failed open
    // and the failure is only recorded.
    EXPECT_EQ(ps.open(), 1) << param;
    draw(ps);
    EXPECT_EQ(ps.close(), 1);
    // Read only after close, so that the text holds everything the device writes at the end.
    return filedev::readFile(path);
}

void nothing(Postscript&) {}

// Every image of a PostScript text: its declared width, height and components against the
// count of hexadecimal digits that follow before "grestore".
void expectImagesComplete(const std::string& text) {
    // Group 1 is the width, group 2 the height and group 3 the operator, which tells grey
    // ("image") from colour. The numbers inside the brackets may be any whole numbers; they are
    // not compared with the size.
    std::regex header("([0-9]+) ([0-9]+) 8 \\[ [0-9]+ 0 0 -[0-9]+ 0 [0-9]+ \\]\n\\{ currentfile picstr "
                      "readhexstring pop \\}\n(false 3 colorimage|image)\n");
    int images = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), header), end; it != end; ++it, ++images) {
        long w = std::stol((*it)[1]), h = std::stol((*it)[2]);
        int components = (*it)[3] == "image" ? 1 : 3;
        // The match position counts from the start of the whole text, so this is the index of the
        // first character after the header.
        size_t start = static_cast<size_t>(it->position() + it->length());
        size_t stop = text.find("grestore", start);
        // Returns from this helper only; the calling test goes on.
        ASSERT_NE(stop, std::string::npos);
        long digits = 0;
        // Line breaks between the digits are skipped. Any other text with the letters a to f
        // before "grestore" would be counted too, so only image data may stand there.
        for (size_t i = start; i < stop; i++)
            digits += std::isxdigit(static_cast<unsigned char>(text[i])) ? 1 : 0;
        // Two digits make a byte: a 3 x 2 image needs 12 digits in grey and 36 in colour.
        EXPECT_EQ(digits, w * h * components * 2) << "image " << images;
    }
    // Without this a text whose headers no longer match the pattern would pass with nothing
    // counted.
    EXPECT_GT(images, 0);
}

} // namespace

TEST(PostscriptTest, EpsPortraitColourGolden) {
    std::string dir = filedev::outDir("PostscriptEps");
    Postscript ps;
    std::string text = written(dir + "/out.ps", ",port,eps,color,lwidth=1.5", [](Postscript& p) {
        EXPECT_TRUE(p.getInverse());
        p.setColor(1, p.allocColor(1, 0, 0));
        p.setLineStyle(1, 3);
        p.setLineWidth(1, 2);
        p.drawLine(1, 10, 20, 30.5f, 40.25f);
        p.setLineStyle(1, 9); // no such style: the dash stays as it is
        p.setLineWidth(1, 0); // counts as 1
        VYK::Points pts;
        pts.add(1, 2);
        pts.add(3, 4);
        pts.add(5, 6);
        p.drawLine(1, pts);
        // Colours may be given as plain numbers as well as through allocColor: 65280 is 0x00FF00,
        // and 255 below is 0x0000FF.
        p.setColor(2, 65280);
        p.drawLine(2, pts);
        p.setColor(4, 255);
        p.setLineWidth(4, 3);
        p.drawLine(4, pts);
        p.drawLine(7, 0, 0, 1, 1); // another class: no attributes
        p.setColor(3, 0x336699);
        p.drawFill(3, pts);
        VYK::Points none;
        p.drawLine(1, none);
        p.message("done\nshowpage"); // a comment never becomes code
    });
    // The date changes from run to run and is taken out before the comparison.
    filedev::expectGolden(filedev::withoutDate(text), "ps-eps-port.ps");
}

TEST(PostscriptTest, LandscapeGreyGolden) {
    std::string dir = filedev::outDir("PostscriptLand");
    // Neither "port" nor "color" is given, so this file covers the landscape and grey defaults,
    // here at half scale.
    std::string text = written(dir + "/out.ps", ",scale=0.5", [](Postscript& p) {
        p.setColor(3, p.allocColor(1, 0, 0)); // pure red: grey 0.33
        VYK::Points tri;
        tri.add(0, 0);
        tri.add(100, 0);
        tri.add(50, 80);
        p.drawFill(3, tri);
        // Set before the images, so that their output follows the clip in the file; 13.5 also
        // shows how a fraction is written.
        p.setClip(10, 20, 13.5f, 22);
        VYK::Image img;
        filedev::makeImage(img, 3, 2);
        EXPECT_EQ(p.drawImage(img, 0, 0), 1);
        EXPECT_EQ(p.drawImage(img, 1, 10, 20), 1); // the transparent index is ignored
        // An image without data answers 0 and must leave no half-written header, which
        // expectImagesComplete would find.
        VYK::Image empty;
        EXPECT_EQ(p.drawImage(empty, 0, 0), 0);
    });
    filedev::expectGolden(filedev::withoutDate(text), "ps-land-grey.ps");
    expectImagesComplete(text);
}

TEST(PostscriptTest, ParametersAndSizes) {
    // Sizes are in points, 72 to the inch: the default 756 x 576 is 10.5 x 8 inches, and "sz=10:8"
    // gives 720 x 576. "sz=10" lacks its second number and changes nothing. Of two names the first
    // wins, and "portrait.ps" is a name although it begins like the option "port".
    struct Case {
        const char* param;
        const char* name;
        float width, height;
        bool inverse;
    } cases[] = {
        {"", "vyk.ps", 756, 576, false},
        {"out.ps", "out.ps", 756, 576, false},
        {"port", "vyk.ps", 756, 576, false}, // an option is never the name
        {"PORT,eps", "vyk.ps", 756, 576, false},
        {"color", "vyk.ps", 756, 576, true},
        {"scale=2", "vyk.ps", 756, 576, false},
        {",land", "vyk.ps", 756, 576, false},
        {"out.ps,letter", "out.ps", 756, 576, false},
        {"out.ps,a4", "out.ps", 806.4f, 561.6f, false},
        {"out.ps,ansid", "out.ps", 2412, 1548, false},
        {"out.ps,sz=10:8", "out.ps", 720, 576, false},
        {"out.ps,sz=10", "out.ps", 756, 576, false},
        {"out.ps,other.ps", "out.ps", 756, 576, false},
        {"portrait.ps", "portrait.ps", 756, 576, false},
        {"|lpr,color", "|lpr", 756, 576, true},
    };
    for (const Case& c : cases) {
        // A new device for each case, so that no option carries over to the next.
        Postscript ps;
        ps.setParam(c.param);
        EXPECT_STREQ(ps.getFileName(), c.name) << c.param;
        EXPECT_FLOAT_EQ(ps.getWidth(), c.width) << c.param;
        EXPECT_FLOAT_EQ(ps.getHeight(), c.height) << c.param;
        EXPECT_EQ(ps.getInverse(), c.inverse) << c.param;
        VYK::Rect r = ps.getCoords();
        // y runs from the height down to 0, the other way round from a window, where y2 is the
        // height less one.
        EXPECT_EQ(r.y1, ps.getHeight());
        EXPECT_EQ(r.y2, 0);
    }
    Postscript ps;
    ps.setSize(100, 200); // hundredths of an inch
    EXPECT_FLOAT_EQ(ps.getWidth(), 72);
    EXPECT_FLOAT_EQ(ps.getHeight(), 144);
}

// The declared box follows orientation, page size and scale.
TEST(PostscriptTest, BoundingBoxFollowsTheDrawing) {
    // Portrait boxes start at 0,0 and are as large as the scaled page. Landscape swaps the sides
    // and sets the box against x = 612: the default page gives 612 - 576 = 36 on the left and 756
    // at the top, and half scale gives 612 - 288 = 324 and 378. Fractions round up, so 806.4 x
    // 561.6 becomes 807 x 562.
    struct Case {
        const char* param;
        int box[4];
    } cases[] = {
        {"x,eps,port", {0, 0, 756, 576}},           {"x,eps", {36, 0, 612, 756}},
        {"x,eps,port,scale=0.5", {0, 0, 378, 288}}, {"x,eps,scale=0.5", {324, 0, 612, 378}},
        {"x,eps,a4,port", {0, 0, 807, 562}},        {"x,eps,sz=8:6", {180, 0, 612, 576}},
    };
    for (const Case& c : cases) {
        Postscript ps;
        ps.setParam(c.param);
        int box[4];
        ps.getBoundingBox(box);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(box[i], c.box[i]) << c.param << " corner value " << i;
    }
}

TEST(PostscriptTest, AppendWritesAPrologAndNoTrailer) {
    std::string dir = filedev::outDir("PostscriptAppend");
    std::string path = dir + "/plot.ps";
    written(path, "", nothing);
    Postscript ps;
    // A leading "+" on the name adds to the file instead of replacing it, so the first plot
    // written above has to survive.
    ps.setParam(("+" + path).c_str());
    ASSERT_EQ(ps.open(), 1);
    EXPECT_EQ(ps.close(), 1);
    std::string text = filedev::readFile(path);
    // Starts at 1 to pass over the header at the very start of the file and find that of the added
    // plot.
    size_t second = text.find("%!PS-Adobe-1.0\n", 1);
    ASSERT_NE(second, std::string::npos);
    // Searches backwards from the second header, so only the trailer of the first plot can match.
    EXPECT_NE(text.rfind("%%EOF\n", second), std::string::npos);
    EXPECT_EQ(text.substr(second).find("showpage"), std::string::npos);
    // The expected ending is 14 characters long, the line feed included.
    EXPECT_EQ(text.substr(text.size() - 14), "%%End of plot\n");
}

namespace {

bool haveGs() {
    std::string out;
    return filedev::run("gs --version", out) == 0;
}

} // namespace

// The test page renders without interpreter errors in colour and grey, landscape and
// portrait, and looks like its reviewed reference.
TEST(PostscriptTest, GhostscriptRendersTheTestPage) {
    if (!haveGs())
        GTEST_SKIP() << "gs is not installed (scripts/install-deps --test)";
    std::string dir = filedev::outDir("PostscriptRender");
    struct Case {
        const char* param;
        const char* picture;
    } cases[] = {{",color", "ps-page-land-color.png"}, {",port,gray,sz=7.5:10", "ps-page-port-grey.png"}};
    for (const Case& c : cases) {
        std::string ps = dir + "/" + c.picture + ".ps";
        std::string text = written(ps, c.param, [](Postscript& p) { filedev::drawTestPage(p); });
        expectImagesComplete(text);
        std::string png = dir + "/" + c.picture, out;
        // At 36 dots per inch one pixel covers two points, which keeps the reference pictures
        // small.
        int rc = filedev::run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r36 -sOutputFile='" + png +
                                  "' '" + ps + "'",
                              out);
        EXPECT_EQ(rc, 0) << out;
        // The output is searched as well as the exit status, so that an error message alone fails
        // the case.
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        filedev::expectPicture(png, c.picture);
    }
}

// Ghostscript's own measure of what the EPS file marks agrees with the box it declares.
TEST(PostscriptTest, GhostscriptBoundingBoxAgrees) {
    if (!haveGs())
        GTEST_SKIP() << "gs is not installed (scripts/install-deps --test)";
    std::string dir = filedev::outDir("PostscriptBBox");
    for (const char* param : {",eps,color", ",eps,port,sz=7.5:10", ",eps,scale=0.75"}) {
        // The parameter holds commas and colons, so a number made from it names the file. Two
        // equal numbers would do no harm, because each file is written and measured before the
        // next.
        std::string path = dir + "/page" + std::to_string(std::hash<std::string>()(param) % 1000) + ".eps";
        std::string text = written(path, param, [](Postscript& p) { filedev::drawTestPage(p); });
        int declared[4];
        // In a scan format "%%" matches one percent sign, so four of them match the two in the
        // text.
        ASSERT_EQ(std::sscanf(text.c_str() + text.find("%%BoundingBox:"), "%%%%BoundingBox: %d %d %d %d",
                              &declared[0], &declared[1], &declared[2], &declared[3]),
                  4);
        std::string out;
        // The bbox device makes no picture; it prints the box of the marks on the error stream, so
        // `out` has to hold that stream too.
        ASSERT_EQ(filedev::run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + path + "'", out), 0)
            << out;
        int measured[4];
        size_t at = out.find("%%BoundingBox:");
        ASSERT_NE(at, std::string::npos) << out;
        ASSERT_EQ(std::sscanf(out.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &measured[0], &measured[1],
                              &measured[2], &measured[3]),
                  4);
        // The test page must mark right up to the edges of its box for this to hold; one point is
        // left for rounding.
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(measured[i], declared[i], 1) << param << " corner value " << i << "\n" << out;
    }
}
