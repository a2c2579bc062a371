/*
 * Resets a packet to run 0, value 0 and mask 0, and prints those three.
 */
#include "radar/NowradPacket.h"

#include "core/Vyk.h"

namespace VYK {

NowradPacket::NowradPacket() { init(); }

int NowradPacket::init() {
    run = value = mask = 0;
    return 1;
}

int NowradPacket::print() const {
    Vyk::printf("Pack-run: %d val: %d mask: %d\n", run, value, mask);
    return 1;
}

} // namespace VYK
