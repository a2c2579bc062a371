// The bottom row of a plot: the colour bar on the left, the product or mode line on the right.

#include "RecordSupport.h"
#include "core/Vyk.h"
#include "graphics/ColorMap.h"
#include "plot/ColorFill.h"
#include "plot/Plot.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The strokes of one frame: its labels and, when `bar`, a sixteen-class colour bar.
std::vector<record::Prim> frame(char const* lowerRight, bool bar) {
    record::Recorder rec("ll,40,-100,21,11,1,1", false);
    VYK::Plot& p = rec.get();
    if (bar) {
        VYK::ColorMap map;
        p.getColorMap(map);
        VYK::ColorFill fill;
        fill.set(map, "-70:blue,-63:lblue,-49:cyan,-35:lcyan,-25:green,-19:lgreen,-9:dgray,0:off,1:lgray,"
                      "10:yellow,20:brown,26:lred,36:red,50:lmagenta,64:magenta");
        p.setBar(fill);
    }
    p.addLabel("ul", "Site: BMX Base velocity [knt]");
    if (lowerRight)
        p.addLabel("lr", lowerRight);
    p.done();
    p.drawLabels();
    return rec.finish();
}

std::string key(record::Prim const& p) {
    std::string k(1, p.kind);
    for (size_t i = 0; i < p.x.size(); i++)
        k += " " + std::to_string(p.x[i]) + "," + std::to_string(p.y[i]);
    return k;
}

} // namespace

// The mode line of a velocity product is long; whatever its length it stays clear of the bar.
TEST(PlotBarRow, LowerRightLabelKeepsClearOfTheBar) {
    VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    for (char const* line : {"Md=pr Rng=230(1.0) El=0.5 Mn,Mx=-115,80",
                             "Md=pr Rng=230(1.0) El=0.5 Mn,Mx=-115,80 Vcp=212 Sc=14 Res=0.25 km"}) {
        // The label's strokes: those of the frame with it and not of the frame without it.
        std::map<std::string, int> without;
        float barRight = -1e9f;
        for (auto const& p : frame(nullptr, true)) {
            without[key(p)]++;
            if (p.kind == 'F')
                for (float x : p.x)
                    barRight = std::max(barRight, x);
        }
        float labelLeft = 1e9f, labelRight = -1e9f;
        for (auto const& p : frame(line, true)) {
            if (without[key(p)]-- > 0)
                continue;
            for (float x : p.x) {
                labelLeft = std::min(labelLeft, x);
                labelRight = std::max(labelRight, x);
            }
        }
        ASSERT_LT(labelLeft, labelRight) << line;
        EXPECT_GT(labelLeft, barRight) << line;
        // Without a bar the line keeps its size.
        float plainLeft = 1e9f;
        std::map<std::string, int> none;
        for (auto const& p : frame(nullptr, false))
            none[key(p)]++;
        for (auto const& p : frame(line, false))
            if (none[key(p)]-- <= 0)
                for (float x : p.x)
                    plainLeft = std::min(plainLeft, x);
        EXPECT_LE(plainLeft, labelLeft) << line;
    }
}
