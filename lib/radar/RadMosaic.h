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
// filters, the clear-air choice and interpolation with their settings and parameter words, and
// the walk over the pixels about a radar that its coverage can reach. Each mosaic is one and
// brings only its reading of the files and its sampling of one pixel.
class RadMosaic {
public:
    // Comma items, each a number or a range "min-max/step" (min, min + step, ... up to max).
    int setThres(char const* list);
    int setThres(FloatArray& values);
    int setRamp(int cut, int length) { return echo.setRamp(cut, length); }
    int setClearRadius(int km) { return echo.setClearRadius(km); }
    int setClearAirUse(int use) { return clearAir = use, 1; }

    int getClearRadius() const { return echo.getClearRadius(); }
    int getRampCut() const { return echo.getRampCut(); }
    int getRampLength() const { return echo.getRampLength(); }
    int getClearAirUse() const { return clearAir; }
    int getInterpolate() const { return interpolate; }
    int getNumThres() const { return classes.getNum(); }
    float getThres(int k) const { return classes.get(k); }
    int getFreezing(int k) const { return classes.getFreezing(k); }
    int getSnow(int k) const { return classes.getSnow(k); }

protected:
    // owner names the mosaic in messages; maxClasses bounds the threshold table.
    RadMosaic(char const* owner, int maxClasses);

    // The defaults (clear-air sites used, no interpolation, no near-radar filter), then the
    // classes of the "threshold" setting.
    int init();
    // A mosaic's own words (none begins like a shared one) read into it, then the shared ones:
    // "noclar", "clar", "crad=", "interp" and "ramp=" (any case).
    template <class Mosaic, int N>
    int readParam(ParamWords& words, ParamWord<Mosaic> const (&own)[N], Mosaic& mosaic) {
        words.read(own, mosaic);
        return readShared(words);
    }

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

    static ParamWord<RadMosaic> const WORDS[];
    int readShared(ParamWords& words);
};

} // namespace VYK

#endif
