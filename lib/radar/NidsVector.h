#ifndef VYK_RADAR_NIDSVECTOR_H
#define VYK_RADAR_NIDSVECTOR_H

namespace VYK {

// One unlinked vector of a graphic packet: its value and end points in screen coordinates.
class NidsVector {
public:
    float value;
    float x1;
    float y1;
    float x2;
    float y2;

    NidsVector() { init(); }
    int init();
    int print() const;
};

} // namespace VYK

#endif
