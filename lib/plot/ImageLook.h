#ifndef VYK_PLOT_IMAGELOOK_H
#define VYK_PLOT_IMAGELOOK_H

#include "core/ParamWords.h"

namespace VYK {

// The display words the image drawings (grid images and satellite images) take alike:
// "cutoff=base:value:value" (the image's value steps), "minlon=" and "maxlon=" (the satellite
// image blanks the pixels beyond them), and the stored but inert "zoom=", "fill=", "over" and
// "pixoff=". A drawing takes these fields as its own (it derives from this plain record).
struct ImageLook {
    static constexpr int CUTOFF_SIZE = 21;

    ImageLook() { initLook(); }
    void initLook();
    int readLook(ParamWords& words);

    char cutoff[CUTOFF_SIZE];
    float minLon;
    float maxLon;
    int over;
    int fillStyle;
    float zoom;
    int pixoff;

private:
    static ParamWord<ImageLook> const WORDS[];
};

} // namespace VYK

#endif
