#ifndef VYK_PLOT_IMAGETOOL_H
#define VYK_PLOT_IMAGETOOL_H

namespace VYK {

class ColorFill;
class ColorMap;
class Grid;
class Image;

// An image's colours from a colour map and a colour fill, as the image plot gives them before
// drawing, and an image's values as a grid.
class ImageTool {
public:
    // An indexed image with a colour table and a direct-colour image are left as they are; a
    // value image gets the fill's colour of each table value (black where it is missing); any
    // other image gets the fill's colours in the order of its entries.
    static int addColor(Image& img, ColorMap& map, ColorFill& fill);
    // The grid of the image's size, header and domain, point (i, j) the value of column i, row j.
    static int toGrid(Grid& grid, Image& img);
};

} // namespace VYK

#endif
