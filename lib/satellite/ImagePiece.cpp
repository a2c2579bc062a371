/*
 * Builds one large image out of smaller ones. For a regular layout set() must come first: it
 * derives the size, projection and pixel memory of the whole from one tile, after which the
 * indexed add() copies tiles into their slots. The other add() needs georeferenced images on both
 * sides and works backwards, from each pixel of the whole to a place in the piece. The average
 * switch matters only to that second form.
 */
#include "satellite/ImagePiece.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "graphics/Image.h"

#include <cmath>

namespace VYK {

namespace {

constexpr float MISSF = static_cast<float>(Const::MISS);

bool isEmpty(int v) { return v == 0 || v == 255; }

} // namespace

ImagePiece::ImagePiece() { init(); }

int ImagePiece::init() {
    nx = ny = Const::MISS;
    domain.init();
    average = 0;
    return 1;
}

int ImagePiece::setAverage(bool on) {
    average = on ? 1 : 0;
    return 1;
}

int ImagePiece::set(Image& whole, int across, int down, Image& piece) {
    nx = across;
    ny = down;
    if (&whole == &piece || across < 1 || down < 1)
        return 0;
    domain = piece.getDomainVal();
    Image::copyInfo(whole, piece);
    if (piece.getDomainProj() != Const::MISS) {
        domain.nx = piece.width * across;
        domain.ny = piece.height * down;
        // The centre of the whole lies (n - 1) / 2 cells from the piece's top-left pixel.
        Domain d = piece.getDomain();
        // The centre is counted on the piece's own grid and may lie outside the piece: three tiles
        // of 100 columns give nx = 300 and col = 149.5. Keeping the tile's clat and clon would
        // shift the whole image on the earth.
        double col = (domain.nx - 1) * 0.5, row = (domain.ny - 1) * 0.5;
        EarthPoint centre;
        d.tran(GridPoint(static_cast<float>(col), static_cast<float>(row)), centre);
        domain.clat = centre.lat;
        domain.clon = centre.lon;
        whole.setDomain(domain);
    }
    whole.width = piece.width * across;
    whole.height = piece.height * down;
    whole.bytesLine = whole.width * whole.bitsPixel / 8;
    whole.allocData();
    return 1;
}

int ImagePiece::add(Image& whole, int ix, int iy, Image& piece) {
    int pw = piece.width, ph = piece.height;
    // The products are formed as long long so that a large tile position cannot overflow int and
    // pass the test.
    if (ix < 0 || iy < 0 || whole.width < pw || whole.height < ph ||
        static_cast<long long>(pw) * (ix + 1) > whole.width ||
        static_cast<long long>(ph) * (iy + 1) > whole.height)
        return 0;
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i) {
            int v = piece.getPixel(i, j);
            if (!isEmpty(v))
                whole.setPixel(ix * pw + i, iy * ph + j, v);
        }
    return 1;
}

int ImagePiece::add(Image& whole, Image& piece) {
    // A piece value is taken as the whole's value nearest to it in physical units.
    int map[Image::NUM_VALUES];
    bool mapped = whole.values || piece.values;
    if (mapped) {
        // Values equally far away go to the lower index, since only a smaller difference replaces
        // the best. With no entry closer than 10000 the result stays 0.
        for (int k = 0; k < Image::NUM_VALUES; ++k) {
            float want = piece.getValue(k);
            float best = 10000.0f;
            map[k] = 0;
            for (int j = 0; j < Image::NUM_VALUES; ++j) {
                float diff = std::fabs(whole.getValue(j) - want);
                if (diff < best) {
                    best = diff;
                    map[k] = j;
                }
            }
        }
        for (int k = 0; k < Image::NUM_VALUES; k += 16)
            Vyk::outMessage(8, "MAP[%d] = %d\n", k, map[k]);
    }
    for (int col = 0; col < whole.width; ++col)
        for (int row = 0; row < whole.height; ++row) {
            EarthPoint e;
            GridPoint g;
            if (!whole.tran(GridPoint(static_cast<float>(col), static_cast<float>(row)), e) || e.lat == MISSF)
                continue;
            if (!piece.tran(e, g) || g.x == MISSF)
                continue;
            int sample = piece.getPixel(g);
            if (isEmpty(sample))
                continue;
            int old = whole.getVal(col, row);
            int value = mapped ? map[sample & 0xff] : sample;
            if (mapped && value == 0 && !(average && old != 0))
                continue;
            // The average is taken on pixel values, not physical ones, and later pieces weigh
            // more: 100 then 50 gives 75, and a third piece of 25 gives 50.
            whole.setPixel(col, row, average && old != 0 ? (old + value) / 2 : value);
        }
    return 1;
}

int ImagePiece::print() const {
    Vyk::printf("ImagePiece: %d x %d pieces, average %d\n", nx, ny, average);
    domain.print();
    return 1;
}

} // namespace VYK
