#ifndef VYK_UPPERAIR_UPARAWINHASH_H
#define VYK_UPPERAIR_UPARAWINHASH_H

#include "core/Hash.h"

namespace VYK {

class UpaRawinData;

// The raw reports of one decoding run, one whole copy per station, reached by WMO number
// (key set 0) or by identifier (key set 1) and walked in the order of entry. It starts with
// every station of the upper-air station file, without levels.
class UpaRawinHash : public Hash {
public:
    UpaRawinHash();
    explicit UpaRawinHash(char const* file);

    int init();
    // Loads a station file found on the database path; 0 when it cannot be opened.
    int setup(char const* file);

    // By WMO number when the key is an integer, else by identifier; 0 when not stored.
    int get(char const* key, UpaRawinData& raw);
    // Replaces the stored report of the key (1), or enters a new one (0).
    int put(char const* key, UpaRawinData& raw);

    int first();
    int next(UpaRawinData& raw);
};

} // namespace VYK

#endif
