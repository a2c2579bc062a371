/*
 * Gives an image its colour table from a colour map and a fill, and copies an image's values,
 * header and dates into a grid; both return 1 in every case.
 */
#include "plot/ImageTool.h"

#include "core/Const.h"
#include "core/Date.h"
#include "fields/Grid.h"
#include "geo/DomainVal.h"
#include "graphics/ColorMap.h"
#include "graphics/Image.h"
#include "graphics/RGB.h"
#include "plot/ColorFill.h"

namespace VYK {

int ImageTool::addColor(Image& img, ColorMap& map, ColorFill& fill) {
    if (img.colorType == 0 || (img.colorType == 1 && img.colors && img.numColors > 0))
        return 1;
    if (img.colorType == 2 && img.values) {
        img.allocColors(Image::NUM_VALUES);
        for (int k = 0; k < Image::NUM_VALUES; ++k) {
            float v = img.getValue(k);
            int index = -1;
            // A fill with values of its own is asked for the physical value v, where a missing v
            // keeps index -1; a fill without them is asked for the table position k.
            if (fill.areValuesSet()) {
                if (v != static_cast<float>(Const::MISS))
                    index = fill.getColor(v);
            } else {
                index = fill.getColor(k);
            }
            RGB c; // black where the value or the colour is missing
            if (index >= 0 && map.get(index, c))
                img.setColorVal(k, map.getValue(index));
            img.setColor(k, c);
        }
        // The type changes last, once the table is complete; a later call then finds an indexed
        // image with colours and leaves it alone.
        img.setColorType(1);
        return 1;
    }
    int n = fill.getNum();
    img.allocColors(n);
    for (int k = 0; k < n; ++k) {
        int index = fill.getColor(k);
        RGB c;
        // An entry without a colour is skipped and keeps what allocColors() gave it.
        if (index >= 0 && map.get(index, c)) {
            img.setColor(k, c);
            img.setColorVal(k, map.getValue(index));
        }
    }
    return 1;
}

int ImageTool::toGrid(Grid& grid, Image& img) {
    grid.init();
    grid.setSize(img.width, img.height);
    grid.allocData();
    grid.setInfo(img.getInfo());
    Date d = img.getDate();
    grid.setDate(d);
    grid.setDatim(img.getDatim());
    DomainVal dv = img.getDomainVal();
    // An image without a projection leaves the grid's domain as the calls above made it.
    if (dv.proj != Const::MISS)
        grid.setDomain(dv);
    for (int j = 0; j < img.height; ++j)
        for (int i = 0; i < img.width; ++i)
            grid.setValue(i, j, img.getValue(i, j));
    return 1;
}

} // namespace VYK
