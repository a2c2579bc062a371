/*
 * A packet starts as a run of no pixels at level 0 and prints as one line.
 */
#include "radar/KavradPacket.h"

#include "core/Vyk.h"

namespace VYK {

KavradPacket::KavradPacket() { init(); }

int KavradPacket::init() {
    run = value = 0;
    return 1;
}

int KavradPacket::print() const {
    Vyk::printf("Pack-run: %d val: %d\n", run, value);
    return 1;
}

} // namespace VYK
