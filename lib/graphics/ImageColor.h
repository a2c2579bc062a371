#ifndef VYK_GRAPHICS_IMAGECOLOR_H
#define VYK_GRAPHICS_IMAGECOLOR_H

namespace VYK {

// One entry of an image's colour table; a red of exactly -1 marks the entry transparent.
class ImageColor {
public:
    float red;
    float green;
    float blue;
    int value; // the device colour value, set by the drawing side

    ImageColor();
    int init();
};

} // namespace VYK

#endif
