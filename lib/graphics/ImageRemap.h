#ifndef VYK_GRAPHICS_IMAGEREMAP_H
#define VYK_GRAPHICS_IMAGEREMAP_H

namespace VYK {

class Domain;
class Image;

// Reprojection of a geolocated image onto another domain, one output pixel per grid cell of
// the domain, each taking the raw value of the nearest source pixel (0 where the source has
// none). The header, colour table and value table come from the source.
class ImageRemap {
public:
    // 0 and `out` untouched when the source has no pixels or no domain, or d is unset.
    static int remap(Image& in, Domain& d, Image& out);
};

} // namespace VYK

#endif
