#include "geo/CityHash.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/CityHashData.h"
#include "geo/CityTool.h"
#include "geo/Domain.h"
#include "geo/EarthPoint.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace VYK {

namespace {

constexpr int KEY_SETS = 3;
// The bucket count follows the record estimate, which a huge file could make absurd.
constexpr int MAX_BUCKETS = 65536;
constexpr int DOMAIN_MARGIN_CELLS = 3;

} // namespace

CityHash::CityHash() : hash(1, sizeof(CityData), KEY_SETS) {}

CityHash::CityHash(char const* file) : CityHash() { setup(file); }

CityHash::CityHash(char const* file, Domain& d, int prior) : CityHash() { setup(file, d, prior); }

int CityHash::setup(char const* file) { return load(file, nullptr, 0); }

int CityHash::setup(char const* file, Domain& d, int prior) { return load(file, &d, prior); }

int CityHash::load(char const* file, Domain* d, int prior) {
    hash.set(1, sizeof(CityData), KEY_SETS);
    String path;
    if (!CityTool::getFilename(file, path))
        return 0;
    CityFile cities;
    if (!cities.open(path.get(), 0))
        return 0;
    int buckets = cities.getNum();
    hash.set(buckets < 1 ? 1 : (buckets > MAX_BUCKETS ? MAX_BUCKETS : buckets), sizeof(CityData), KEY_SETS);

    std::unique_ptr<Strings> filters;
    if (d) {
        char const* list = Vyk::resrc.get("identifier");
        if (list)
            filters.reset(new Strings(list, ','));
    } else {
        Vyk::outMessage(7, "Reading the city database file...\n");
    }

    CityData c;
    char location[32];
    while (cities.read(c)) {
        if (d) {
            if (c.prior > prior || (filters && CityTool::compareData(*filters, c) < 0))
                continue;
            EarthPoint p(c.lat, c.lon);
            if (!d->withinExt(p, DOMAIN_MARGIN_CELLS))
                continue;
        }
        locationKey(c.lat, c.lon, location, sizeof location);
        hash.enter(c.id, c.wmo, location, &c);
    }
    return 1;
}

int CityHash::locationKey(float lat, float lon, char* key, int size) {
    if (!key || size < 1)
        return 0;
    std::snprintf(key, size, "%5.0f%6.0f", lat * 10, lon * 10);
    return 1;
}

int CityHash::get(char const* key, CityHashData& out) const { return get(key, static_cast<CityData&>(out)); }

int CityHash::get(char const* key, CityData& out) const {
    if (!StrLib::valid(key))
        return 0;
    if (StrLib::isNum(key, 5))
        return get(BY_WMO, key, out);
    if (StrLib::length(key) == 6 && key[0] == 'b')
        return get(BY_ID, key + 1, out);
    if (StrLib::check(key, "uAddd")) {
        char wmo[CityData::WMO_SIZE];
        if (CityTool::toWmo(key, wmo))
            return get(BY_WMO, wmo, out);
    }
    return get(BY_ID, key, out);
}

int CityHash::get(int keyset, char const* key, CityData& out) const {
    if (keyset < 0 || keyset >= KEY_SETS || !StrLib::valid(key))
        return 0;
    void const* record = hash.search(keyset, key);
    if (!record)
        return 0;
    std::memcpy(static_cast<void*>(&out), record, sizeof(CityData));
    return 1;
}

int CityHash::getNum() const { return hash.getNum(); }

int CityHash::first() { return hash.first(); }

char const* CityHash::nextKey() { return hash.nextKey(); }

int CityHash::print() const { return hash.print(); }

int CityHash::printData() const { return hash.printData(); }

} // namespace VYK
