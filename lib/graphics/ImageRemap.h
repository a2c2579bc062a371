#ifndef VYK_GRAPHICS_IMAGEREMAP_H
#define VYK_GRAPHICS_IMAGEREMAP_H

#include "geo/DomainVal.h"

#include <cstdint>
#include <vector>

namespace VYK {

class Domain;
class Image;

// Reprojection of a geolocated image onto another domain, one output pixel per grid cell of
// the domain, each taking the raw value of the nearest source pixel (0 where the source has
// none). The header, colour table and value table come from the source.
//
// The work is finding, for every cell, the source pixel under it; it depends only on the two
// domains and the source size. A remapper object keeps that index, so that the frames of a
// loop (images of one satellite sector on one view) are only copied through it.
class ImageRemap {
public:
    // An index of many cells is made by this many threads at most, each with this many
    // cells at least.
    static constexpr int MAX_THREADS = 4;
    static constexpr long long MIN_CELLS_A_THREAD = 100000;

    // 0 and `out` untouched when the source has no pixels or no domain, or d is unset.
    static int remap(Image& in, Domain& d, Image& out);
    // The source pixel (row * width + column) of every cell of d, row by row, -1 where the
    // source has none, for a source of width by height on `from`; 0 when a domain is unset.
    static int index(Domain& from, int width, int height, Domain& d, std::vector<int32_t>& cells);

    ImageRemap();
    // The same result as remap(), the index made again only when the source domain and size or
    // the target domain differ from the last call's.
    int remapKept(Image& in, Domain& d, Image& out);

private:
    static int apply(Image& in, Domain& d, std::vector<int32_t> const& cells, Image& out);

    std::vector<int32_t> cells;
    DomainVal from;
    DomainVal to;
    int width;
    int height;
};

} // namespace VYK

#endif
