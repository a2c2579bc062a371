#ifndef VYK_SATELLITE_IMAGEMATH_H
#define VYK_SATELLITE_IMAGEMATH_H

namespace VYK {

class Domain;
class Image;

// Operations on whole images for the satellite and radar code.
class ImageMath {
public:
    // An indexed copy of any image (ImageIndex::toIndex): indexed sources are copied whole,
    // others get a table of their distinct colours, at most 256. Returns 1.
    static int toIndex(Image& from, int depth, Image& to);
    // `in` reprojected onto d, one pixel per grid cell, nearest source pixel (ImageRemap::remap).
    static int remap(Image& in, Domain& d, Image& out);
};

} // namespace VYK

#endif
