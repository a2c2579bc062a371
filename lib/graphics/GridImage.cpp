/*
 * Fills an image from a grid: size, domain and labels first, then the pixel buffer and the value
 * table, and last the pixels, which are looked up in that table.
 */
#include "graphics/GridImage.h"

#include "core/FloatArray.h"
#include "fields/Grid.h"
#include "geo/Domain.h"
#include "graphics/Image.h"

namespace VYK {

int GridImage::toImage(Image& image, Grid& grid, FloatArray& classes) {
    int nx = 0, ny = 0;
    grid.getSize(nx, ny);
    image.init();
    Domain domain = grid.getDomain();
    image.setDomain(domain);
    // Must come before allocData and allocValues, which rely on the row length and on the depth of
    // 8.
    image.set(nx, ny, 8);
    image.setInfo(grid.getInfo());
    Date date = grid.getDate();
    image.setDate(date);
    image.setDatim(grid.getDatim());
    image.setColorType(2);
    if (!image.allocData())
        return 0;
    if (classes.getNum() == 0) {
        float lo = 0, hi = 0;
        grid.getRange(lo, hi);
        image.allocValues();
        // For a range of 0 to 510 entry v holds 2v, so a grid value of 5 becomes pixel 2.
        for (int v = 0; v < Image::NUM_VALUES; ++v)
            image.setValue(v, lo + v * (hi - lo) / 255.0f);
    } else {
        image.allocValues();
        image.setValues(classes);
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            image.setValue(i, j, grid.getValue(i, j));
    return 1;
}

int GridImage::toImage(Image& image, Grid& grid) {
    FloatArray none;
    return toImage(image, grid, none);
}

} // namespace VYK
