/*
 * Keeps the raw reports of a run as byte copies in a hash table with two keys. Construction sizes
 * the table from the station file and enters a report without levels for each station, so that put
 * finds an entry for a known station and replaces it. get, put and next copy whole records in and
 * out, so a caller's record stays separate from the stored one.
 */
#include "upperair/UpaRawinHash.h"

#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Tools.h"
#include "core/Vyk.h"
#include "geo/CityData.h"
#include "geo/CityFile.h"
#include "geo/CityTool.h"
#include "upperair/UpaRawinData.h"

#include <cstring>
#include <type_traits>

namespace VYK {

namespace {

// The table keeps reports as bytes.
static_assert(std::is_trivially_copyable<UpaRawinData>::value, "UpaRawinData is stored by byte copy");

// Stations met in the bulletins but not in the station file still need buckets.
constexpr int MIN_BUCKETS = 1000;

} // namespace

UpaRawinHash::UpaRawinHash() { setup("upa.cty"); }

UpaRawinHash::UpaRawinHash(char const* file) { setup(file); }

int UpaRawinHash::init() { return 1; }

int UpaRawinHash::setup(char const* file) {
    String path;
    FileTool::addPath(Vyk::getDatabasePath(), file ? file : "", path);
    CityFile cities;
    if (!StrLib::valid(file) || !cities.open(path.get())) {
        // Without stations every report is entered as it is first decoded.
        set(MIN_BUCKETS, static_cast<int>(sizeof(UpaRawinData)), 2);
        return 0;
    }
    int size = cities.getNum() > MIN_BUCKETS ? cities.getNum() : MIN_BUCKETS;
    set(size, static_cast<int>(sizeof(UpaRawinData)), 2);
    Vyk::outMessage(Vyk::MESS, "Reading the city database file...\n");
    CityData c;
    UpaRawinData raw;
    while (cities.read(c)) {
        char id[CityData::ID_SIZE];
        // A station whose identifier starts with '-' is keyed by the identifier that toId makes
        // from its WMO number, provided it has one.
        if (c.id[0] == '-' && c.wmo[0])
            CityTool::toId(c.wmo, id);
        else
            StrLib::copy(id, sizeof id, c.id);
        // One record serves for the whole file, so it is reset before each station.
        raw.init();
        char wmo[UpaRawinData::WMO_SIZE];
        StrLib::copy(wmo, sizeof wmo, c.wmo);
        raw.setId(id, wmo, c.lat, c.lon);
        enter(wmo, id, static_cast<void const*>(&raw));
    }
    return 1;
}

int UpaRawinHash::get(char const* key, UpaRawinData& raw) {
    if (!key)
        return 0;
    void const* stored = search(Tools::isInt(key) ? 0 : 1, key);
    if (!stored)
        return 0;
    std::memcpy(static_cast<void*>(&raw), stored, sizeof raw);
    return 1;
}

int UpaRawinHash::put(char const* key, UpaRawinData& raw) {
    if (!key)
        return 0;
    // Both key sets are tried whatever the form of the key, while get picks one by that form. An
    // overwrite leaves the entry's two keys as they were.
    void* stored = search(0, key);
    if (!stored)
        stored = search(1, key);
    if (stored) {
        std::memcpy(stored, static_cast<void const*>(&raw), sizeof raw);
        return 1;
    }
    if (Tools::isInt(key)) {
        char id[CityData::ID_SIZE];
        CityTool::toId(key, id);
        enter(key, id, static_cast<void const*>(&raw));
    } else {
        enter("", key, static_cast<void const*>(&raw));
    }
    // 0 here means the key was new; a null key also gives 0, with nothing stored.
    return 0;
}

int UpaRawinHash::first() {
    Hash::first();
    return 1;
}

int UpaRawinHash::next(UpaRawinData& raw) {
    void const* stored = Hash::next();
    if (!stored)
        return 0;
    std::memcpy(static_cast<void*>(&raw), stored, sizeof raw);
    return 1;
}

} // namespace VYK
