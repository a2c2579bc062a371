#ifndef VYK_RADAR_NIDSTEXT_H
#define VYK_RADAR_NIDSTEXT_H

namespace VYK {

// The text of a text packet: its value, start position and characters (at most 99 kept).
class NidsText {
public:
    static constexpr int TEXT_SIZE = 100;

    float value;
    float x;
    float y;
    char text[TEXT_SIZE];

    NidsText() { init(); }
    int init();
    int print() const;
};

} // namespace VYK

#endif
