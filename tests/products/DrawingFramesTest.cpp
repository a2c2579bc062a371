// A drawing asked for the file of a date answers whether the date has one, so that a loop over
// the dates skips a frame the feed has no file for; a drawing that said yes to every date drew
// an empty frame (or the last one again) where the feed had a gap.
#include "ProductsSupport.h"
#include "plot/GridCont.h"
#include "plot/GridPlot.h"
#include "plot/GridVect.h"
#include "plot/ImagePlot.h"
#include "plot/RawPlot.h"
#include "products/FrontPlot.h"
#include "products/HurPlot.h"
#include "products/LightPlot.h"
#include "products/WarnPlot.h"
#include "products/WatchPlot.h"

#include <functional>
#include <memory>
#include <string>

using namespace VYK;
using prodtest::utc;

namespace {

struct FrameCase {
    char const* drawing;
    std::function<std::unique_ptr<Drawing>()> make;
    char const* conv;
    char const* fileAtData; // the file of the frame at 21 UTC
};

template <class T> std::unique_ptr<Drawing> make() { return std::make_unique<T>(); }

FrameCase const FRAMES[] = {
    {"WarnPlot", make<WarnPlot>, "sev_txt", "24051221_sev.txt"},
    {"WatchPlot", make<WatchPlot>, "wat_dat", "24051221_wat.dat"},
    {"HurPlot", make<HurPlot>, "trp_dat", "24051221_trp.dat"},
    {"FrontPlot", make<FrontPlot>, "frt_dat", "24051221_frt.dat"},
    {"LightPlot", make<LightPlot>, "nldn", "24051221_nldn.dat"},
    {"RawPlot", make<RawPlot>, "raw", "24051221.raw"},
    {"GridPlot", make<GridPlot>, "grid", "24051221.grd"},
    {"GridCont", make<GridCont>, "grid", "24051221.grd"},
    {"GridVect", make<GridVect>, "grid", "24051221.grd"},
    {"ImagePlot", make<ImagePlot>, "grid", "24051221.grd"},
};

class DrawingFrames : public prodtest::Products {
protected:
    void SetUp() override {
        prodtest::Products::SetUp();
        for (char const* path : {"data_path", "grid_path", "raw_path"})
            Vyk::resrc.put(path, dir.path().c_str());
    }
};

} // namespace

TEST_F(DrawingFrames, AFrameWithoutItsFileIsSkipped) {
    for (FrameCase const& c : FRAMES) {
        dir.write(c.fileAtData, "x");
        Vyk::resrc.put("in_file", c.conv);
        std::unique_ptr<Drawing> drawing = c.make();
        drawing->setFile();
        Date withData = utc(2024, 5, 12, 21, 0), gap = utc(2024, 5, 12, 22, 0);
        EXPECT_EQ(drawing->setFilename(gap), 0) << c.drawing;
        EXPECT_EQ(drawing->setFilename(withData), 1) << c.drawing;
    }
}

// Each frame of a loop is valid at its own date, unless the valid time was given.
TEST_F(DrawingFrames, TheStormsOfAFrameAreThoseValidAtItsDate) {
    HurPlot storms;
    Date first = utc(2024, 9, 1, 12, 0), second = utc(2024, 9, 1, 18, 0);
    storms.setFilename(first);
    storms.setFilename(second);
    EXPECT_EQ(prodtest::secs(storms.validDate), prodtest::secs(second));

    HurPlot fixed("vdate=2024-09-01T06:00");
    fixed.setFilename(second);
    EXPECT_EQ(prodtest::secs(fixed.validDate), prodtest::secs(utc(2024, 9, 1, 6, 0)));
}

// A label size that is no positive number would draw labels nobody can read, and a shadow
// hundreds of pixels wide would smear them over the map.
TEST_F(DrawingFrames, AreaLabelsKeepAReadableSizeAndShadow) {
    struct {
        char const* words;
        float scale;
        int shadow;
    } const cases[] = {
        {"sc=1.5,shadow=2", 1.5f, 2}, {"sc=0", 1.0f, 0},        {"sc=-2", 1.0f, 0},
        {"sc=big", 1.0f, 0},          {"shadow=500", 1.0f, 20}, {"shadow=-3", 1.0f, 0},
    };
    for (auto const& c : cases) {
        WarnPlot warnings(c.words);
        WatchPlot watches(c.words);
        EXPECT_FLOAT_EQ(warnings.scale, c.scale) << c.words;
        EXPECT_EQ(warnings.shadow, c.shadow) << c.words;
        EXPECT_FLOAT_EQ(watches.scale, c.scale) << c.words;
        EXPECT_EQ(watches.shadow, c.shadow) << c.words;
    }
}
