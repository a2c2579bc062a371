#ifndef VYK_RADAR_RCMRAWDATA_H
#define VYK_RADAR_RCMRAWDATA_H

namespace VYK {

// One radar coded message as collected from a bulletin file: the text after its "RCM" line
// (bytes, possibly binary packets first, so the length counts) and that line's rest.
class RcmRawData {
public:
    static constexpr int TEXT_SIZE = 5000;
    static constexpr int HEADER_SIZE = 80;

    char text[TEXT_SIZE + 1];
    int length;
    char header[HEADER_SIZE];

    RcmRawData();
    int init();
    // Appends up to n bytes, as many as still fit; the bytes appended.
    int append(char const* s, int n);
    bool full() const { return length >= TEXT_SIZE; }
};

} // namespace VYK

#endif
