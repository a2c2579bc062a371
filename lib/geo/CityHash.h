#ifndef VYK_GEO_CITYHASH_H
#define VYK_GEO_CITYHASH_H

#include "core/Hash.h"

namespace VYK {

class CityData;
class CityHashData;
class Domain;

// The stations of a station file held in memory, each reachable by three keys: key set 0 the
// identifier, 1 the WMO number, 2 the location (latitude and longitude in tenths of a degree,
// as "%5.0f%6.0f").
class CityHash {
public:
    enum KeySet { BY_ID = 0, BY_WMO = 1, BY_LOCATION = 2 };

    CityHash();
    explicit CityHash(char const* file);
    CityHash(char const* file, Domain& d, int prior);

    // Every station of the file (found under the database path).
    int setup(char const* file);
    // Only stations of priority prior or more important that pass the filters of the setting
    // "identifier" and lie in d widened by 3 grid cells.
    int setup(char const* file, Domain& d, int prior);

    // A key of five leading digits is a WMO number; "b" and five characters is the identifier
    // after the "b"; a letter, a letter or digit and three digits is an identifier formed from
    // a WMO number and is looked up by that number; anything else is an identifier.
    int get(char const* key, CityHashData& out) const;
    int get(char const* key, CityData& out) const;
    int get(int keyset, char const* key, CityData& out) const;

    int getNum() const;
    int first();
    char const* nextKey();
    int print() const;
    int printData() const;

    static int locationKey(float lat, float lon, char* key, int size);

private:
    int load(char const* file, Domain* d, int prior);

    Hash hash;
};

} // namespace VYK

#endif
