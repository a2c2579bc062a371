#ifndef VYK_GRAPHICS_COLOR_H
#define VYK_GRAPHICS_COLOR_H

namespace VYK {

// One entry of a colour map: its name (at most 19 characters), its red, green and blue
// fractions and the device colour value once the plot window has allocated it (-1 until then).
class Color {
public:
    static constexpr int NAME_SIZE = 20;

    char name[NAME_SIZE];
    float red;
    float green;
    float blue;
    int value;

    Color();
    int init();
};

} // namespace VYK

#endif
