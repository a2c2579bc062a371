// The Redbook packet kinds that are decoded.
#include "products/redbook/RedbookPackets.h"

namespace VYK {

namespace {

// Maps a packet's mode and submode to its decoder by a linear scan of one table, in which each row
// fills one of three decoder slots and leaves the others null.
constexpr RedbookDecoder DECODERS[] = {
    {1, 4, "plot parameters", redbook::decodePlotParam, nullptr, nullptr},
    {5, 1, "character string", nullptr, redbook::decodeCharString, nullptr},
    {5, 2, "plot data", nullptr, redbook::decodePlotData, nullptr},
    {4, 5, "linked relative vectors", nullptr, nullptr, redbook::decodeLinkedVectors},
    {4, 10, "absolute vectors", nullptr, nullptr, redbook::decodeAbsoluteVectors},
};

} // namespace

RedbookDecoder const* findRedbookDecoder(int mode, int submode) {
    for (RedbookDecoder const& d : DECODERS)
        if (d.mode == mode && d.submode == submode)
            return &d;
    // A pair outside the table gives null, so callers must test the result.
    return nullptr;
}

} // namespace VYK
