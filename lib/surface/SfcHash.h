#ifndef VYK_SURFACE_SFCHASH_H
#define VYK_SURFACE_SFCHASH_H

#include "core/Hash.h"

namespace VYK {

class SfcData;

// The observations of one decoding run, a full copy of each under its station-and-time key.
// Storing under a key that is already present replaces that copy in its place, so a walk
// gives the records in the order in which their keys were first stored.
class SfcHash {
public:
    static constexpr int BUCKETS = 4000;

    SfcHash();
    ~SfcHash();
    SfcHash(SfcHash const&) = delete;
    SfcHash& operator=(SfcHash const&) = delete;

    int init();

    // The stored record of the key into rec; 0 (rec unchanged) when the key is not stored.
    int get(char const* key, SfcData& rec);
    int put(char const* key, SfcData& rec);

    int first();
    // The next stored record into rec; 0 after the last.
    int next(SfcData& rec);

private:
    Hash hash;
};

} // namespace VYK

#endif
