#include "graphics/ImageRemap.h"

#include "core/Const.h"
#include "core/Processors.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"
#include "geo/Point.h"
#include "graphics/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace VYK {

namespace {

// Blocks of rows a thread takes on average: enough to even out the threads' speeds, few
// enough that taking one costs nothing beside its rows.
constexpr int BLOCKS_A_THREAD = 8;

bool usable(Image& in, Domain& d) {
    return in.validData() && in.getDomainProj() != Const::MISS && d.proj != Const::MISS && d.nx >= 1 &&
           d.ny >= 1 && in.width >= 1 && in.height >= 1;
}

// Runs rows(first, last) over the rows 0 to ny - 1: a view of a forecaster's screen is shared
// among a few threads; a small one is done here alone. The threads take the rows a block at a
// time, so that one slowed by a busy machine leaves its share to the others rather than
// holding up the picture.
template <class Rows> void shareRows(int nx, int ny, Rows rows) {
    long long cells = static_cast<long long>(nx) * ny;
    int threads = 1;
    if (cells >= 2 * ImageRemap::MIN_CELLS_A_THREAD)
        threads = static_cast<int>(
            std::min<long long>({static_cast<long long>(Processors::held()), ImageRemap::MAX_THREADS,
                                 cells / ImageRemap::MIN_CELLS_A_THREAD, ny}));
    threads = std::max(threads, 1);
    if (threads == 1) {
        rows(0, ny);
        return;
    }
    int block = std::max(1, ny / (threads * BLOCKS_A_THREAD));
    std::atomic<int> next(0);
    auto work = [&] {
        for (int first = next.fetch_add(block); first < ny; first = next.fetch_add(block))
            rows(first, std::min(ny, first + block));
    };
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& w : workers)
        w.join();
}

// lround's rounding (halves away from zero) without the library call, for a finite value well
// within a long's range: the truncation and the fraction are then exact.
long nearest(float v) {
    long whole = static_cast<long>(v);
    float fraction = v - static_cast<float>(whole);
    return whole + (fraction >= 0.5f) - (fraction <= -0.5f);
}

// Rows first to last of the index: each cell's centre taken to the earth and into the source.
// The domains are the caller's copies: a domain sets itself up on first use.
//
// This is the remap's whole cost, two projections a cell, so it is done a row at a time: the
// domains' row transforms take the row's cells together, and the plane position of a cell is
// its column's x and its row's y, taken once. A cell's result is the point transforms' own.
void indexRows(Domain from, int width, int height, Domain d, int first, int last, int32_t* cells) {
    size_t nx = static_cast<size_t>(d.nx);
    std::vector<float> columnX(nx), lat(nx), lon(nx), x(nx), y(nx), gx(nx), gy(nx);
    std::vector<unsigned char> earthOk(nx), planeOk(nx), gridOk(nx);
    Point plane;
    for (int col = 0; col < d.nx; ++col) {
        d.tran(GridPoint(static_cast<float>(col), 0), plane);
        columnX[static_cast<size_t>(col)] = plane.x;
    }
    for (int row = first; row < last; ++row) {
        int32_t* line = cells + static_cast<size_t>(row) * nx;
        d.tran(GridPoint(0, static_cast<float>(row)), plane);
        // A failed inverse gives the point as unset, which the forward passes on as unset; the
        // centre of an azimuthal view counts as a failure but is still the point.
        d.tranRow(d.nx, columnX.data(), plane.y, lat.data(), lon.data(), earthOk.data());
        from.tranRow(d.nx, lat.data(), lon.data(), x.data(), y.data(), planeOk.data());
        from.tranGridRow(d.nx, x.data(), y.data(), gx.data(), gy.data(), gridOk.data());
        for (size_t col = 0; col < nx; ++col) {
            line[col] = -1;
            float cx = gx[col], cy = gy[col];
            // Unset (MISS) and far-off positions fail here, before the rounding.
            if (!planeOk[col] || !gridOk[col] || !(cx > -1 && cx < width + 1 && cy > -1 && cy < height + 1))
                continue;
            long c = nearest(cx), r = nearest(cy);
            if (c < 0 || r < 0 || c >= width || r >= height)
                continue;
            line[col] = static_cast<int32_t>(r * width + c);
        }
    }
}

} // namespace

int ImageRemap::index(Domain& from, int width, int height, Domain& d, std::vector<int32_t>& cells) {
    if (from.proj == Const::MISS || d.proj == Const::MISS || d.nx < 1 || d.ny < 1 || width < 1 ||
        height < 1 || static_cast<long long>(width) * height > Image::MAX_PIXELS ||
        static_cast<long long>(d.nx) * d.ny > Image::MAX_PIXELS)
        return 0;
    cells.assign(static_cast<size_t>(d.nx) * d.ny, -1);
    // Set up once here, so that the copies each thread takes are ready.
    EarthPoint probe(0, 0);
    Point unused;
    from.tran(probe, unused);
    d.tran(probe, unused);
    int32_t* out = cells.data();
    shareRows(d.nx, d.ny,
              [&, from, d](int first, int last) { indexRows(from, width, height, d, first, last, out); });
    return 1;
}

int ImageRemap::apply(Image& in, Domain& d, std::vector<int32_t> const& cells, Image& out) {
    if (cells.size() != static_cast<size_t>(d.nx) * d.ny)
        return 0;
    // The header only: copying the source's pixels would cost more than the remap. A result
    // that is its own source is made aside.
    Image aside;
    Image& result = &out == &in ? aside : out;
    Image::copyInfo(result, in);
    result.set(d, in.depth);
    result.bitsPixel = in.bitsPixel;
    result.bytesLine = d.nx * in.bitsPixel / 8;
    result.allocData();
    if (!result.validData())
        return 0;
    int bytes = in.bitsPixel / 8;
    // Whole bytes a pixel and every row held: pixels are copied as bytes (an 8-bit image
    // without padding by its pixel number alone). Anything else goes through the checked
    // pixel access, here alone.
    bool direct = in.bitsPixel % 8 == 0 && bytes >= 1 && in.bytesLine >= in.width * bytes &&
                  in.getDataSize() >= static_cast<long long>(in.bytesLine) * in.height &&
                  result.getDataSize() >= static_cast<long long>(result.bytesLine) * d.ny;
    unsigned char const* src = in.data.get();
    unsigned char* dst = result.data.get();
    int32_t const* at = cells.data();
    int nx = d.nx, width = in.width, srcLine = in.bytesLine, dstLine = result.bytesLine;
    if (direct && bytes == 1 && srcLine == width && dstLine == nx) {
        shareRows(nx, d.ny, [=](int first, int last) {
            for (size_t k = static_cast<size_t>(first) * nx, end = static_cast<size_t>(last) * nx; k < end;
                 ++k)
                if (at[k] >= 0)
                    dst[k] = src[at[k]];
        });
    } else if (direct) {
        shareRows(nx, d.ny, [=](int first, int last) {
            for (int row = first; row < last; ++row)
                for (int col = 0; col < nx; ++col) {
                    int32_t p = at[static_cast<size_t>(row) * nx + col];
                    if (p >= 0)
                        std::memcpy(dst + static_cast<size_t>(row) * dstLine +
                                        static_cast<size_t>(col) * bytes,
                                    src + static_cast<size_t>(p / width) * srcLine +
                                        static_cast<size_t>(p % width) * bytes,
                                    bytes);
                }
        });
    } else {
        for (int row = 0; row < d.ny; ++row)
            for (int col = 0; col < nx; ++col) {
                int32_t p = at[static_cast<size_t>(row) * nx + col];
                if (p >= 0)
                    result.setPixel(col, row, in.getVal(p % width, p / width));
            }
    }
    if (&result == &aside)
        out = aside;
    return 1;
}

int ImageRemap::remap(Image& in, Domain& d, Image& out) {
    if (!usable(in, d))
        return 0;
    Domain source = in.getDomain();
    std::vector<int32_t> cells;
    if (!index(source, in.width, in.height, d, cells))
        return 0;
    return apply(in, d, cells, out);
}

ImageRemap::ImageRemap() : width(0), height(0) {}

int ImageRemap::remapKept(Image& in, Domain& d, Image& out) {
    if (!usable(in, d))
        return 0;
    DomainVal source = in.getDomainVal(), target = d.get();
    if (cells.empty() || width != in.width || height != in.height || !DomainVal::compare(source, from) ||
        !DomainVal::compare(target, to)) {
        Domain s = in.getDomain();
        if (!index(s, in.width, in.height, d, cells)) {
            cells.clear();
            return 0;
        }
        from = source;
        to = target;
        width = in.width;
        height = in.height;
    }
    return apply(in, d, cells, out);
}

} // namespace VYK
