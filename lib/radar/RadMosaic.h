#ifndef VYK_RADAR_RADMOSAIC_H
#define VYK_RADAR_RADMOSAIC_H

#include "core/ParamWords.h"
#include "geo/GridPoint.h"
#include "graphics/Image.h"
#include "radar/RadClasses.h"
#include "radar/RadEcho.h"

#include <algorithm>
#include <cmath>

namespace VYK {

class FloatArray;

// What the mosaic of Level III products (NidsImage) and the mosaic of Level II volumes
// (VolMosaic) share, so that both draw by the same rules: the colour classes, the near-radar
// filters, the clear-air choice and interpolation with their parameter words, and the walk over
// the pixels about a radar that its coverage can reach. Each mosaic holds one and brings only
// its reading of the files and its sampling of one pixel.
class RadMosaic {
public:
    // owner names the mosaic in messages; maxClasses bounds the threshold table.
    RadMosaic(char const* owner, int maxClasses);

    // The defaults (clear-air sites used, no interpolation, no near-radar filter), then the
    // classes of the "threshold" setting.
    int init();
    // "noclar", "clar", "crad=", "interp" and "ramp=" of a parameter text (any case).
    int readParam(ParamWords& words);
    // A mosaic's own words (none beginning like these) read into it, then these.
    template <class Mosaic, int N>
    int readParam(ParamWords& words, ParamWord<Mosaic> const (&own)[N], Mosaic& mosaic) {
        words.read(own, mosaic);
        return readParam(words);
    }
    int setThres(char const* list);
    int setThres(FloatArray& values);

    // The owner's name, the clear-air use, the thresholds each by format and the ramp.
    int print(char const* format) const;

    // pixel(col, row) for every pixel of the image within radius pixels of the radar's image
    // position, row after row.
    template <class Pixel>
    static void eachPixel(Image const& image, GridPoint const& radar, int radius, Pixel pixel) {
        int sc = static_cast<int>(std::lround(radar.x)), sr = static_cast<int>(std::lround(radar.y));
        int c0 = std::max(sc - radius, 0), c1 = std::min(sc + radius, image.width - 1);
        int r0 = std::max(sr - radius, 0), r1 = std::min(sr + radius, image.height - 1);
        for (int row = r0; row <= r1; row++)
            for (int col = c0; col <= c1; col++)
                pixel(col, row);
    }

    // A value or a position no product, volume or projection gives.
    static bool isMissing(float v);

    RadEcho echo;
    RadClasses classes;
    int clearAir;
    int interpolate;

private:
    char const* owner;
    int maxClasses;
};

} // namespace VYK

#endif
