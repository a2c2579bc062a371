#ifndef VYK_GRAPHICS_GRIDIMAGE_H
#define VYK_GRAPHICS_GRIDIMAGE_H

namespace VYK {

class FloatArray;
class Grid;
class Image;

// A grid as an 8-bit image of value classes: each pixel is the index of the value-table
// interval that holds the grid value. The grid tools sit below the images, so the conversion
// lives here with the image.
class GridImage {
public:
    // classes: the value table; empty spreads 256 entries over the grid's range.
    static int toImage(Image& image, Grid& grid, FloatArray& classes);
    static int toImage(Image& image, Grid& grid);
};

} // namespace VYK

#endif
