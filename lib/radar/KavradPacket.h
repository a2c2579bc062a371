#ifndef VYK_RADAR_KAVRADPACKET_H
#define VYK_RADAR_KAVRADPACKET_H

namespace VYK {

// One run of a Kavouras composite: run pixels of one level; a run of TO_ROW_END fills the rest
// of the current row.
class KavradPacket {
public:
    static constexpr int TO_ROW_END = -1;

    int run;
    int value;

    KavradPacket();
    int init();
    int print() const;
};

} // namespace VYK

#endif
