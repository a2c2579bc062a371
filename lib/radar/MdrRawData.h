#ifndef VYK_RADAR_MDRRAWDATA_H
#define VYK_RADAR_MDRRAWDATA_H

namespace VYK {

// The undecoded text of one digitized radar report: its first word and its lines joined by
// line breaks (cut at the field's size).
class MdrRawData {
public:
    static constexpr int ID_SIZE = 10;
    static constexpr int TEXT_SIZE = 1000;

    char id[ID_SIZE];
    char text[TEXT_SIZE];

    MdrRawData();
    int init();
    int print() const;
};

} // namespace VYK

#endif
