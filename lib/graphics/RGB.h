#ifndef VYK_GRAPHICS_RGB_H
#define VYK_GRAPHICS_RGB_H

namespace VYK {

// A colour as red, green and blue fractions 0-1; (-1, -1, -1) is the "off" colour.
class RGB {
public:
    float r;
    float g;
    float b;

    RGB(); // (0, 0, 0)
    RGB(float r, float g, float b);

    int init();
    int set(float r, float g, float b);
    bool isWhite() const;
    bool isBlack() const;
    bool isOff() const;
    int print() const;
};

} // namespace VYK

#endif
