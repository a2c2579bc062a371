/*
 * Builds and alters images by walking their pixels and asking a source image, a colour table, a
 * grid or the earth position what belongs in each. The conversions done here set up the result's
 * header first, then its table, then its storage, and write pixels last. The cutting and scaling
 * calls share one sampling loop, and the two masks share another. Where two domains meet, a pixel
 * goes to latitude and longitude in one and from there to a position in the other. Merging,
 * blanking and colour compression change their image in place.
 */
#include "plot/ImageMath.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "geo/DomainVal.h"
#include "geo/EarthPoint.h"
#include "geo/EarthRange.h"
#include "geo/GeomBox.h"
#include "geo/GridPoint.h"
#include "graphics/ColorMap.h"
#include "graphics/Image.h"
#include "graphics/ImageIndex.h"
#include "graphics/ImageRemap.h"
#include "graphics/RGB.h"

#include <cmath>
#include <vector>

namespace VYK {

namespace {

// Positions and grid values are floats tested with ==, so the missing marker has to go through the
// same rounding to float.
constexpr float MISSF = static_cast<float>(Const::MISS);

// The header of `in` with `depth` bits a pixel, no pixels yet.
void layout(Image& out, Image& in, int depth, int colorType) {
    // init wipes the result, which is why the callers turn away an output that is the same object
    // as the input. The row length follows the new depth: 100 pixels at 24 bits take 300 bytes.
    out.init();
    Image::copyInfo(out, in);
    out.depth = out.bitsPixel = depth;
    out.bytesLine = depth * out.width / 8;
    out.colorType = colorType;
}

// Clamps before scaling, and the cast drops the fraction: 0.5 gives 127 and 1.7 gives 255. NaN
// gives 0, because fmax prefers the number.
int toByte(float v) { return static_cast<int>(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255); }

// Earth position of a pixel centre; false when the domain cannot place it.
bool earthOf(Image& img, int col, int row, EarthPoint& e) {
    return img.tran(GridPoint(static_cast<float>(col), static_cast<float>(row)), e) && e.lat != MISSF &&
           e.lon != MISSF;
}

// The value of `in` at every pixel of `out` sampled at the position `at` gives, where it can.
template <class Position> void sampleInto(Image& out, Image& in, Position at) {
    // Where the position function returns false, the pixel keeps what allocData left in it.
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col) {
            float x, y;
            if (at(col, row, x, y))
                out.setPixel(col, row, in.getPixel(x, y));
        }
}

// Equality zeroes the pixel in both directions. With 250 in the grid, a pixel of value 250 goes
// either way, 260 stays only with keepAbove and 240 only without it.
int mask(Image& out, Image& in, Grid& grid, bool keepAbove) {
    if (&out == &in)
        return 0;
    Image::copy(out, in);
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col) {
            EarthPoint e;
            float gridValue = earthOf(out, col, row, e) ? grid.getValue(e) : MISSF;
            // The comparison takes the image's value, not its raw pixel number, so the grid has to
            // be in the same units as the image.
            float value = out.getValue(col, row);
            // Comparisons with NaN are false, which keeps the pixel.
            bool zero = gridValue == MISSF || (keepAbove ? gridValue >= value : value >= gridValue);
            if (zero)
                out.setPixel(col, row, 0);
        }
    return 1;
}

} // namespace

// The conversion itself lives in graphics, where the GIF and PNG writers need it.
int ImageMath::toIndex(Image& in, int depth, Image& out) { return ImageIndex::toIndex(in, depth, out); }

int ImageMath::toIndex(Image& in, Image& out) { return toIndex(in, 8, out); }

// Compares each pixel with each map entry, so the work grows with pixels times colours. A source
// that is already indexed is copied with its own table, and the map is not consulted.
int ImageMath::toIndex(Image& in, ColorMap& map, Image& out) {
    if (&in == &out)
        return 0;
    if (in.colorType == 1)
        return Image::copy(out, in);
    layout(out, in, 8, 1);
    // The source's transparent number belongs to the source's own numbering. It is cleared here
    // and set again in the loop to the entry the transparent pixels were matched to; if no such
    // pixel occurs, the result has no transparent colour.
    out.transColor = -1;
    out.redMask = out.grnMask = out.bluMask = 0;
    int n = map.getNum();
    out.allocColors(n);
    std::vector<RGB> table(n > 0 ? n : 0);
    for (int k = 0; k < n; ++k) {
        map.get(k, table[k]);
        out.setColor(k, table[k]);
    }
    out.allocData();
    RGB c;
    for (int row = 0; row < in.height; ++row)
        for (int col = 0; col < in.width; ++col) {
            int raw = in.getRGB(col, row, c);
            int best = 0;
            // Three channels between 0 and 1 differ by at most 3 in sum. The strict comparison
            // below keeps the first of equally near entries, and with no entry nearer than 3 the
            // index stays 0.
            float bestDist = 3.0f;
            for (int k = 0; k < n; ++k) {
                float d =
                    std::fabs(table[k].r - c.r) + std::fabs(table[k].g - c.g) + std::fabs(table[k].b - c.b);
                if (d < bestDist) {
                    bestDist = d;
                    best = k;
                }
            }
            if (in.transColor != -1 && raw == in.transColor)
                out.transColor = best;
            out.setPixel(col, row, best);
        }
    return 1;
}

int ImageMath::toGray(Image& in, Image& out) {
    if (&in == &out)
        return 0;
    if (in.colorType == 1)
        return Image::copy(out, in);
    layout(out, in, 8, 1);
    out.redMask = out.grnMask = out.bluMask = 0;
    // The table holds its 256 greys, so the result draws as grey like any indexed image.
    out.allocColors(256);
    for (int k = 0; k < 256; ++k)
        out.setColor(k, k / 255.0f, k / 255.0f, k / 255.0f);
    out.allocData();
    RGB c;
    for (int row = 0; row < in.height; ++row)
        for (int col = 0; col < in.width; ++col) {
            in.getRGB(col, row, c);
            // The plain mean of the channels, without weights: pure red (1, 0, 0) gives 255 / 3 =
            // 85 and white gives 255. Entry k of the table is grey k, so the mean serves directly
            // as the pixel number.
            out.setPixel(col, row, static_cast<int>((c.r + c.g + c.b) * 255 / 3));
        }
    return 1;
}

int ImageMath::toTrueColor(Image& in, int depth, Image& out) {
    if (&in == &out)
        return 0;
    if (in.colorType == 0)
        return Image::copy(out, in);
    bool palette = in.colors && in.numColors > 0;
    layout(out, in, depth, 0);
    out.allocColors(0);
    // Masks of the 0xRRGGBB layout, so that the colours read back.
    out.redMask = 0xFF0000;
    out.grnMask = 0x00FF00;
    out.bluMask = 0x0000FF;
    out.allocData();
    for (int row = 0; row < in.height; ++row)
        for (int col = 0; col < in.width; ++col) {
            int v;
            if (!palette) {
                // Without a table the low byte is taken as a grey level and repeated in all three
                // channels: 0x80 becomes 0x808080.
                int g = in.getPixel(col, row) & 0xff;
                v = g << 16 | g << 8 | g;
            } else {
                int raw = in.getVal(col, row);
                // A number past the end of the table takes the last entry: with 256 colours, 300
                // reads entry 255.
                raw = raw < in.numColors ? raw : in.numColors - 1;
                RGB c;
                in.getRGB(raw, c);
                v = c.r == -1 ? 0 : toByte(c.r) << 16 | toByte(c.g) << 8 | toByte(c.b);
            }
            out.setPixel(col, row, v);
        }
    return 1;
}

int ImageMath::toTrueColor(Image& in, Image& out) { return toTrueColor(in, 24, out); }

// Moves the distinct colours to the front of the table in order of first appearance and notes
// where each old entry went. Red, blue, red, green gives the mapping 0, 1, 0, 2, so pixels of 2
// become 0 and pixels of 3 become 2.
int ImageMath::compressColor(Image& img) {
    if (img.colorType != 1)
        return 0;
    // Only the entries the table has: slots past it hold no colour of their own.
    int n = img.numColors;
    std::vector<RGB> distinct;
    std::vector<int> mapTo(n > 0 ? n : 0);
    bool duplicate = false;
    for (int k = 0; k < n; ++k) {
        RGB c;
        img.getRGB(k, c);
        int found = -1;
        for (int i = 0; i < static_cast<int>(distinct.size()) && found < 0; ++i)
            if (distinct[i].r == c.r && distinct[i].g == c.g && distinct[i].b == c.b)
                found = i;
        if (found >= 0) {
            duplicate = true;
        } else {
            found = static_cast<int>(distinct.size());
            distinct.push_back(c);
        }
        mapTo[k] = found;
    }
    // Without a duplicate each entry maps to itself, so table and pixels can stay as they are.
    if (!duplicate)
        return 1;
    for (int i = 0; i < static_cast<int>(distinct.size()); ++i)
        img.setColor(i, distinct[i]);
    for (int row = 0; row < img.height; ++row)
        for (int col = 0; col < img.width; ++col) {
            int raw = img.getVal(col, row);
            if (raw >= 0 && raw < n)
                img.setPixel(col, row, mapTo[raw]);
        }
    return 1;
}

int ImageMath::clip(Image& in, GeomBox& box, Image& out) {
    if (&in == &out)
        return 0;
    int width = static_cast<int>(box.width), height = static_cast<int>(box.height);
    out.init();
    Image::copyInfo(out, in);
    out.allocColors(0);
    out.setSource(1);
    if (in.getDomainProj() != Const::MISS) {
        DomainVal d = in.getDomainVal();
        // The centre of n cells lies (n - 1) / 2 cells from the first.
        EarthPoint centre;
        in.tran(GridPoint(box.x + (width - 1) / 2.0f, box.y + (height - 1) / 2.0f), centre);
        // With x = 10 and width = 5 the centre is column 12, the middle of 10 to 14. Only the
        // centre and the cell counts change; the spacing stays that of the source, since no pixel
        // is enlarged.
        d.clat = centre.lat;
        d.clon = centre.lon;
        d.nx = width;
        d.ny = height;
        out.setDomain(d);
    }
    // copyInfo brought the source's size along, so the cut size and its row length have to replace
    // it before storage is allocated.
    out.width = width;
    out.height = height;
    out.bytesLine = width * out.bitsPixel / 8;
    out.allocData();
    sampleInto(out, in, [&](int col, int row, float& x, float& y) {
        x = box.x + col;
        y = box.y + row;
        return true;
    });
    return 1;
}

// Rows count downwards from the north, so the north-west corner is the origin of the box and b.y -
// a.y its height. Corners at columns 10 and 20 cut the ten columns 10 to 19.
int ImageMath::clip(Image& in, EarthRange& range, Image& out) {
    EarthPoint northWest(range.maxlat, range.minlon), southEast(range.minlat, range.maxlon);
    GridPoint a, b;
    if (!in.tran(northWest, a) || !in.tran(southEast, b) || a.x == MISSF || b.x == MISSF)
        return 0;
    GeomBox box(a.x, a.y, b.x - a.x, b.y - a.y);
    return clip(in, box, out);
}

int ImageMath::clip(Image& in, EarthPoint& centre, int width, int height, Image& out) {
    GridPoint g;
    if (!in.tran(centre, g) || g.x == MISSF)
        return 0;
    // Half of width - 1 on either side puts the point on the middle pixel: a centre of 50 with
    // width 5 covers 48 to 52.
    GeomBox box(g.x - (width - 1) / 2.0f, g.y - (height - 1) / 2.0f, static_cast<float>(width),
                static_cast<float>(height));
    return clip(in, box, out);
}

int ImageMath::scale(Image& in, float factor, Image& out) {
    // Written as a negated comparison so that a NaN factor is turned away as well.
    if (!(factor >= 0.1f) || &in == &out)
        return 0;
    int nx = static_cast<int>(in.width * factor), ny = static_cast<int>(in.height * factor);
    if (nx < 1 || ny < 1)
        return 0;
    Image result;
    Image::copyInfo(result, in);
    result.setSource(1);
    if (in.getDomainProj() != Const::MISS) {
        DomainVal d = in.getDomainVal();
        // The same extent: the outer pixel centres stay where they were.
        if (nx > 1)
            d.dx = (d.nx - 1) * d.dx / (nx - 1);
        if (ny > 1)
            d.dy = (d.ny - 1) * d.dy / (ny - 1);
        d.nx = nx;
        d.ny = ny;
        result.setDomain(d);
    }
    result.width = nx;
    result.height = ny;
    result.bytesLine = nx * result.bitsPixel / 8;
    result.allocData();
    // First pixel maps to first and last to last: 100 columns at factor 0.5 give 50, the step is
    // 99 / 49, about 2.02, and column 49 reads column 99. A single column or row has no step,
    // which also avoids dividing by zero.
    float stepX = nx > 1 ? (in.width - 1) / static_cast<float>(nx - 1) : 0;
    float stepY = ny > 1 ? (in.height - 1) / static_cast<float>(ny - 1) : 0;
    sampleInto(result, in, [&](int col, int row, float& x, float& y) {
        x = col * stepX;
        y = row * stepY;
        return true;
    });
    out = result;
    return 1;
}

int ImageMath::remap(Image& in, Domain& d, Image& out) { return ImageRemap::remap(in, d, out); }

int ImageMath::merge(Image& base, Image& over) {
    if (&base == &over || base.getDomainProj() == Const::MISS || over.getDomainProj() == Const::MISS)
        return 1;
    for (int row = 0; row < base.height; ++row)
        for (int col = 0; col < base.width; ++col) {
            EarthPoint e;
            GridPoint g;
            if (!earthOf(base, col, row, e) || !over.tran(e, g) || g.x == MISSF)
                continue;
            // Pixel numbers are carried over as they stand, so both images have to number their
            // colours alike. Zero counts as see-through and leaves the base pixel.
            int v = over.getPixel(g.x, g.y);
            if (v > 0)
                base.setPixel(col, row, v);
        }
    return 1;
}

int ImageMath::blank(Image& img, EarthPoint& northWest, EarthPoint& southEast) {
    // A west edge greater than the east edge is the only sign of a box across the date line. Both
    // corners therefore have to be given within -180 to 180, the range the pixel longitudes are
    // brought into below.
    bool acrossDateLine = northWest.lon > southEast.lon;
    for (int row = 0; row < img.height; ++row)
        for (int col = 0; col < img.width; ++col) {
            EarthPoint e;
            if (!earthOf(img, col, row, e))
                e.lat = e.lon = MISSF;
            else if (e.lon > 180)
                e.lon -= 360; // a domain across the date line may count on past 180
            else if (e.lon < -180)
                e.lon += 360;
            bool outside = e.lat > northWest.lat || e.lat < southEast.lat;
            // Across the date line the box is the two end pieces of the longitude circle; the
            // gap between them (longitude 0 included) is outside.
            if (!acrossDateLine)
                outside = outside || e.lon < northWest.lon || e.lon > southEast.lon;
            else
                outside = outside || (e.lon < northWest.lon && e.lon > southEast.lon);
            // For a box from 170 to -170, pixels at 175 and -175 stay and one at 0 is zeroed.
            if (outside)
                img.setPixel(col, row, 0);
        }
    return 1;
}

int ImageMath::blank(Image& img, float radius) {
    DomainVal d = img.getDomainVal();
    for (int row = 0; row < img.height; ++row)
        for (int col = 0; col < img.width; ++col) {
            EarthPoint e;
            // A pixel exactly at the radius stays, and one without an earth position is blanked.
            float arc = earthOf(img, col, row, e) ? Calc::earthAngle(d.p1, d.p2, e.lat, e.lon) : MISSF;
            if (arc == MISSF || arc > radius)
                img.setPixel(col, row, 0);
        }
    return 1;
}

// The masks take the output first, unlike the conversions and cuts above.
int ImageMath::maskLesser(Image& out, Image& in, Grid& grid) { return mask(out, in, grid, true); }

int ImageMath::maskGreater(Image& out, Image& in, Grid& grid) { return mask(out, in, grid, false); }

} // namespace VYK
