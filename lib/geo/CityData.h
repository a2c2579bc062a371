#ifndef VYK_GEO_CITYDATA_H
#define VYK_GEO_CITYDATA_H

namespace VYK {

class String;

// One station of a station file: names, codes, priority (0 the most important, 9 the least),
// location in degrees (east positive), elevation in metres and the WMO station number.
// A plain record: it is copied byte for byte into the station hash.
class CityData {
public:
    static constexpr int NAME_SIZE = 21; // each size holds the text and its terminator
    static constexpr int ST_SIZE = 3;
    static constexpr int CN_SIZE = 3;
    static constexpr int ID_SIZE = 10;
    static constexpr int WMO_SIZE = 7;

    char name[NAME_SIZE];
    char st[ST_SIZE]; // state or province
    char cn[CN_SIZE]; // country or region
    char id[ID_SIZE];
    int prior;
    float lat;
    float lon;
    float elev;
    char wmo[WMO_SIZE]; // empty when the station has none
    int num;

    CityData();

    int init();

    // The station file line of the record, newline included.
    int toLine(String& out) const;
    int printLine() const;
    int print() const;
};

} // namespace VYK

#endif
