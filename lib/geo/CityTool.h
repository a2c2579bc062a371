#ifndef VYK_GEO_CITYTOOL_H
#define VYK_GEO_CITYTOOL_H

namespace VYK {

class CityData;
class EarthPoint;
class String;
class Strings;

// Searches of station files, attribute filters, and the conversion between WMO station numbers
// and the identifiers formed from them (a country prefix and the last digits).
class CityTool {
public:
    // path = the station file under the database path; a null name takes the setting
    // "city_file" (default "sao.cty"). 0 for the name "none".
    static int getFilename(char const* name, String& path);
    // The first station whose identifier, name or WMO number equals key, ignoring case.
    static int search(char const* file, char const* key, CityData& out);
    static int locate(char const* file, char const* key, EarthPoint& loc); // loc MISS when not found
    // The station nearest to (lat, lon) and no farther than maxKm from it: 0 when none is.
    static int nearest(char const* file, float lat, float lon, float maxKm, CityData& out);

    // Index of the first filter the station passes, -1 when none does. A filter is a list of
    // ':'-separated conditions ("ST=IL:P<3", "Ra<100:42:-88") that must all hold, or a WMO
    // number, identifier or beginning of the name. A missing location or elevation never
    // passes a condition on it.
    static int compareData(Strings const& filters, CityData const& c);

    // id must hold CityData::ID_SIZE characters, wmo CityData::WMO_SIZE. toId always gives
    // 1; toWmo gives 0 for an identifier not formed from a WMO number.
    static int toId(char const* wmo, char* id);
    static int toWmo(char const* id, char* wmo);
};

} // namespace VYK

#endif
