#include "graphics/ImageRemap.h"

#include "core/Const.h"
#include "geo/Domain.h"
#include "graphics/Image.h"

#include <cmath>

namespace VYK {

int ImageRemap::remap(Image& in, Domain& d, Image& out) {
    if (!in.validData() || in.getDomainProj() == Const::MISS || d.proj == Const::MISS || d.nx < 1 || d.ny < 1)
        return 0;
    Domain from = in.getDomain();
    Image result(in);
    result.set(d, in.depth);
    result.bitsPixel = in.bitsPixel;
    result.bytesLine = d.nx * in.bitsPixel / 8;
    result.allocData();
    if (!result.validData())
        return 0;
    for (int row = 0; row < d.ny; ++row) {
        for (int col = 0; col < d.nx; ++col) {
            EarthPoint e;
            GridPoint g;
            if (!d.tran(GridPoint(static_cast<float>(col), static_cast<float>(row)), e) || !from.tran(e, g))
                continue;
            if (g.x == Const::MISS || g.y == Const::MISS)
                continue;
            int c = static_cast<int>(std::lround(g.x)), r = static_cast<int>(std::lround(g.y));
            if (c < 0 || r < 0 || c >= in.width || r >= in.height)
                continue;
            result.setPixel(col, row, in.getVal(c, r));
        }
    }
    out = result;
    return 1;
}

} // namespace VYK
