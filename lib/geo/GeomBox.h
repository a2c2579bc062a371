#ifndef VYK_GEO_GEOMBOX_H
#define VYK_GEO_GEOMBOX_H

namespace VYK {

// A box by its corner and size, as in a window geometry; all 0 when unset.
class GeomBox {
public:
    float x;
    float y;
    float width;
    float height;

    GeomBox();
    GeomBox(float x, float y, float width, float height);

    int init();
    int set(float x, float y, float width, float height);

    int print() const; // WxH+X+Y
};

} // namespace VYK

#endif
