#include "graphics/ImageRemap.h"
#include "core/Const.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using VYK::Domain;
using VYK::ImageRemap;

namespace {

// The source pixel of every cell as the two projections give it one cell at a time.
std::vector<int32_t> cellByCell(Domain& from, int width, int height, Domain& d) {
    std::vector<int32_t> cells;
    for (int row = 0; row < d.ny; ++row)
        for (int col = 0; col < d.nx; ++col) {
            VYK::EarthPoint e;
            VYK::GridPoint g;
            d.tran(VYK::GridPoint(static_cast<float>(col), static_cast<float>(row)), e);
            from.tran(e, g);
            long c = std::lround(g.x), r = std::lround(g.y);
            bool inside = g.x != VYK::Const::MISS && g.y != VYK::Const::MISS && c >= 0 && r >= 0 &&
                          c < width && r < height;
            cells.push_back(inside ? static_cast<int32_t>(r * width + c) : -1);
        }
    return cells;
}

} // namespace

// The index must be the plain two projections on every cell, rounding halves included: a
// threaded view on a geostationary image, views reaching past the image and the earth's
// disc, the tangent-plane form of the satellite plane, and an azimuthal view whose centre
// cell is the projection's centre (a failing inverse that still gives the point).
TEST(ImageRemapTest, IndexIsTheProjectionsOfEveryCell) {
    struct Case {
        char const* from;
        int width, height;
        char const* view;
    } const cases[] = {
        {"sat:0:-75:421.64:1,30,-75,900,600,0.13,0.13", 900, 600,
         "lamb::-95:25:45,38,-95,600,400,0.075,0.075"},
        {"sat:0:-75:421.64:1,0,-75,700,700,0.2,0.2", 700, 700, "latlon::,0,-75,360,180,1,1"},
        {"sat:0:-75:421.64:0,10,-60,400,300,0.3,0.3", 400, 300, "lamb::-95:25:45,30,-80,300,200,0.3,0.3"},
        {"lamb::-95:25:45,38,-95,300,200,0.2,0.2", 300, 200, "lambaz:38:-95,38,-95,101,101,0.4,0.4"},
    };
    for (Case const& c : cases) {
        Domain from(c.from), view(c.view);
        ASSERT_NE(from.proj, VYK::Const::MISS) << c.from;
        ASSERT_NE(view.proj, VYK::Const::MISS) << c.view;
        std::vector<int32_t> cells;
        ASSERT_EQ(ImageRemap::index(from, c.width, c.height, view, cells), 1) << c.view;
        std::vector<int32_t> want = cellByCell(from, c.width, c.height, view);
        int filled = 0, off = 0;
        for (int32_t k : want)
            (k >= 0 ? filled : off)++;
        EXPECT_GT(filled, 0) << c.view;
        EXPECT_EQ(cells, want) << c.from << " onto " << c.view;
        if (c.view[3] == 'l') {
            EXPECT_GT(off, 0) << "the world view reaches past the disc";
        }
    }
}
