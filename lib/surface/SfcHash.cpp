/*
 * Stores and returns whole observations as byte copies in a hash table, and walks through them
 * with first followed by repeated calls of next.
 */
#include "surface/SfcHash.h"

#include "surface/SfcData.h"

#include <cstring>
#include <type_traits>

namespace VYK {

// The table keeps records as bytes.
static_assert(std::is_trivially_copyable<SfcData>::value, "SfcData is stored by byte copy");

SfcHash::SfcHash() { init(); }

SfcHash::~SfcHash() = default;

int SfcHash::init() {
    // The entry size is fixed here, so each stored record occupies exactly one SfcData.
    hash.set(BUCKETS, static_cast<int>(sizeof(SfcData)), 1);
    return 1;
}

int SfcHash::get(char const* key, SfcData& rec) {
    // A null key is treated as not stored.
    void const* stored = key ? hash.search(key) : nullptr;
    if (!stored)
        return 0;
    std::memcpy(static_cast<void*>(&rec), stored, sizeof rec);
    return 1;
}

int SfcHash::put(char const* key, SfcData& rec) { return hash.enter(key, static_cast<void const*>(&rec)); }

int SfcHash::first() {
    hash.first();
    return 1;
}

// At the end of the walk rec keeps its previous content.
int SfcHash::next(SfcData& rec) {
    void const* stored = hash.next();
    if (!stored)
        return 0;
    std::memcpy(static_cast<void*>(&rec), stored, sizeof rec);
    return 1;
}

} // namespace VYK
