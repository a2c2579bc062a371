/*
 * Drives a device that writes drawings as text records, and compares the text with what the calls
 * should produce. Each drawing test sets the parameters, opens the device, draws and closes it
 * before reading the file back. The device remembers its attributes between calls, so the order of
 * the calls decides which records appear. The remaining checks cover the answers of a device that
 * was never opened and the way the parameter string is split into file name, size and append mark.
 */
#include "graphics/MetaFile.h"

#include "FileDeviceSupport.h"
#include "core/String.h"
#include "geo/Points.h"
#include "graphics/Image.h"

#include <gtest/gtest.h>

using VYK::MetaFile;
using VYK::Points;

namespace {

// The output of a device opened with `param`, drawn by `draw` and closed.
template <typename Draw> std::string written(const std::string& dir, const char* param, Draw draw) {
    // The parameters must send the output to out.mf in dir, the fixed name read at the end.
    // Reading waits for close, as output may still be buffered until then.
    MetaFile m;
    m.setParam(param);
    EXPECT_EQ(m.open(), 1) << param;
    draw(m);
    EXPECT_EQ(m.close(), 1);
    return filedev::readFile(dir + "/out.mf");
}

} // namespace

TEST(MetaFileTest, FreshDeviceAnswers) {
    MetaFile m;
    EXPECT_STREQ(m.getFileName(), "meta.out");
    VYK::Rect r = m.getCoords();
    EXPECT_EQ(r.x1, 0);
    EXPECT_EQ(r.y1, 0);
    EXPECT_EQ(r.x2, 1);
    EXPECT_EQ(r.y2, 1);
    EXPECT_FALSE(m.getInverse());
    // The call reports success although the device keeps answering that it is not inverted.
    EXPECT_EQ(m.setInverse(true), 1);
    EXPECT_FALSE(m.getInverse());
    EXPECT_FALSE(m.isLooping());
    EXPECT_EQ(m.getFrame(), 0);
    EXPECT_EQ(m.getNumFrames(), 0);
    EXPECT_EQ(m.newFrame(), 1);
    EXPECT_EQ(m.incFrame(1), 1);
    EXPECT_EQ(m.setCursor(5), 1);
    EXPECT_EQ(m.addCallback("Other", nullptr, nullptr), 1);
    // Components are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 127, placed in the
    // green byte.
    EXPECT_EQ(m.allocColor(1, 0.5f, 0), 255 * 65536 + 127 * 256);
    EXPECT_EQ(m.close(), 0); // never opened
}

// The records of every drawing call, with attribute records only where a value changes.
TEST(MetaFileTest, RecordsMatchGolden) {
    std::string dir = filedev::outDir("MetaFileRecords");
    std::string param = "meta," + dir + "/out.mf,sz=800x600";
    std::string text = written(dir, param.c_str(), [](MetaFile& m) {
        m.setColor(1, 16777215); // what a reader assumes already: no record
        m.setColor(1, 255);
        // The colour repeats the one just set, so it must add no record.
        m.setColor(1, 255);
        m.setColor(2, 65280);
        m.setColor(3, 0);
        m.setColor(4, 255);
        m.setColor(5, 7); // no such class
        m.setLineWidth(2, 3);
        m.setLineWidth(2, 0); // counts as 1
        m.setLineWidth(1, 2.5f);
        m.setLineWidth(3, 4); // fills have no width
        m.setLineWidth(4, -1);
        m.setLineStyle(1, 1);
        m.setLineStyle(1, 3);
        m.setLineStyle(2, 4);
        m.setFillStyle(3, 9);
        m.setFillStyle(1, 2);
        m.drawLine(1, 10, 20, 30.5f, 40.25f);
        Points p;
        p.add(1, 2);
        p.add(3, 4);
        p.add(5, 6);
        m.drawLine(1, p);
        m.drawFill(3, p);
        Points none;
        m.drawLine(1, none);
        m.setFont("fixed\nL 2 0,0 9,9"); // a line break cannot start a record
        m.setTextAlign(2, 1);
        VYK::Point at(100, 200);
        m.drawText(at, "Temperature");
        m.setImageAlign(1, 3);
        // The clip is 105 - 5 = 100 units wide, which sets the length of the image rows drawn
        // below.
        m.setClip(VYK::Rect(5, 6, 105, 9.5f));
        VYK::Image img;
        filedev::makeImage(img, 90, 2);
        // The 90 image columns end at position 92, so 8 white pixels fill the rest of each row.
        m.drawImage(img, -2, 0); // two white pixels first, 100 a row, broken after the 80th
        m.message("a comment");
        VYK::Image empty;
        // An image without data is refused, and the refusal must leave no trace in the golden
        // text.
        EXPECT_EQ(m.drawImage(empty, 0, 0), 0);
    });
    // The creation date differs from run to run, so it is taken out before the comparison and its
    // presence is checked separately on the full text.
    filedev::expectGolden(filedev::withoutDate(text), "meta-records.mf");
    EXPECT_NE(text.find("#CreationDate: "), std::string::npos);
}

TEST(MetaFileTest, ImageOutsideTheImageIsWhite) {
    std::string dir = filedev::outDir("MetaFileImage");
    std::string param = "meta," + dir + "/out.mf";
    std::string text = written(dir, param.c_str(), [](MetaFile& m) {
        m.setClip(0, 0, 3, 3);
        VYK::Image img;
        filedev::makeImage(img, 2, 2); // red, cyan over cyan, red
        m.drawImage(img, 1, -1);       // column 1 on the left edge, one white row above
    });
    // Each row is three pixels of six hex digits. The first lies above the image and is white; the
    // next starts with cyan, column 1 of image row 0, and the last with red, column 1 of image row
    // 1. The two columns to the right are past the image and white.
    EXPECT_NE(text.find("I\n0 0 translate\n3 3 scale\nFFFFFFFFFFFFFFFFFF\n00FFFFFFFFFFFFFFFF\n"
                        "FF0000FFFFFFFFFFFF\ngrestore\n"),
              std::string::npos)
        << text;
}

// The second field names the file unless it is an option; "+" appends and still writes a header.
TEST(MetaFileTest, ParametersAndAppend) {
    std::string dir = filedev::outDir("MetaFileParams");
    struct Case {
        std::string param;
        std::string name;
        float width, height;
    } cases[] = {
        {"", "meta.out", 1, 1},
        {"meta", "meta.out", 1, 1},
        {"meta,sz=800x600", "meta.out", 800, 600},
        {"m,file", "meta.out", 1, 1},
        {"m,file=", "meta.out", 1, 1},
        {"meta,out.mf,sz=800x600", "out.mf", 800, 600},
        {"meta,,file=plot.mf", "plot.mf", 1, 1},
        {"meta,filename.mf", "filename.mf", 1, 1},
        {"meta,SZ=10x20", "meta.out", 10, 20},
        {"meta,sz=axb", "meta.out", 1, 1},
        {"sz=640x480", "meta.out", 640, 480},
        {"meta,+plot.mf", "+plot.mf", 1, 1},
    };
    // An option without a usable value leaves the default: "file" and "file=" keep meta.out,
    // "sz=axb" keeps 1 x 1. "filename.mf" only begins like an option and is a name. Option names
    // ignore case, a size is accepted even in the first field, and the plus sign stays part of the
    // reported name.
    for (const Case& c : cases) {
        MetaFile m;
        m.setParam(c.param.c_str());
        EXPECT_EQ(m.getFileName(), c.name) << c.param;
        EXPECT_EQ(m.getWidth(), c.width) << c.param;
        EXPECT_EQ(m.getHeight(), c.height) << c.param;
    }

    std::string param = "meta,+" + dir + "/plot.mf";
    // Two separate devices write to one path, so the second must find the first plot on disk and
    // add to it.
    for (int i = 0; i < 2; i++) {
        MetaFile m;
        m.setParam(param.c_str());
        ASSERT_EQ(m.open(), 1);
        m.message(i == 0 ? "first" : "second");
        EXPECT_EQ(m.close(), 1);
    }
    std::string text = filedev::readFile(dir + "/plot.mf");
    EXPECT_EQ(text.find("VYKMETA2\n"), 0u);
    // The search starts at 1 to pass over the header found at 0. The first message must end before
    // the second header and the second message must follow it, which shows two complete plots in
    // order.
    size_t second = text.find("VYKMETA2\n", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(text.find("#first\n#End of plot\n"), second);
    EXPECT_GT(text.find("#second\n#End of plot\n"), second);
}
