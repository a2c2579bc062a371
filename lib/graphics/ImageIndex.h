#ifndef VYK_GRAPHICS_IMAGEINDEX_H
#define VYK_GRAPHICS_IMAGEINDEX_H

namespace VYK {

class Image;

// Conversion of any image into an indexed one, as the GIF writer needs it. It lives here, beside
// the picture files that use it; the image operations of the plot subsystem (ImageMath)
// offer the same conversion to the code above graphics.
class ImageIndex {
public:
    // An indexed source (colour type 1) is copied whole. Otherwise the result takes the
    // source's header, the given depth as depth and bits per pixel, colour type 1 and a colour
    // table of the distinct colours met in row order (exact matches, at most 256; a pixel of a
    // further colour takes the nearest one of the table). The transparent colour becomes the
    // index of the colour whose pixel carried the transparent raw value. Returns 1.
    static int toIndex(Image& from, int depth, Image& to);
};

} // namespace VYK

#endif
