#ifndef VYK_RADAR_NOWRADPACKET_H
#define VYK_RADAR_NOWRADPACKET_H

namespace VYK {

// One run of a NOWrad composite line: run pixels of one 4-bit value, with the mask level in force
// when it was read. A packet of run 0 only changes the mask level.
class NowradPacket {
public:
    int run;
    int value;
    int mask;

    NowradPacket();
    int init();
    int print() const;
};

} // namespace VYK

#endif
