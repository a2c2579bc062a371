#ifndef VYK_FIELDS_LEVEL_H
#define VYK_FIELDS_LEVEL_H

namespace VYK {

class String;
class VCoord;

// The vertical position of a field: one level (500 mb, 2 m above ground, the tropopause) or a
// layer between two. Read from the short level texts of field specifications ("500", "p850-500",
// "2m_ag", "sfc-500mb"), written back as such texts and as labels, and packed into the type and
// level codes that grid headers and GRIB records carry.
//
// Level types: 0 sounding, 1 surface (value: surface index), 2/3 cloud base/top, 4 freezing
// level, 5 LCL, 6 maximum wind, 7 tropopause, 8 top of the atmosphere, 10 whole atmosphere,
// 11/12 cumulonimbus base/top, 20 isothermal, 100 pressure (mb), 101 mean sea level, 102 height
// (m), 103 height above ground (m), 104 sigma, 105 hybrid, 106 depth below ground (cm), 107
// potential temperature (K), 108 pressure difference above ground (mb), 109 potential vorticity
// (10^-6 K m2/kg s), 111 eta, 199 the empty level "-", 200 whole atmosphere as a layer, 204-254
// named cloud and convection levels.
class Level {
public:
    // One (type, value) pair, as one part of a level text decodes.
    struct Lev {
        int type;
        float value;
    };

    int type1;    // type of the level or of the first bound; Const::MISS when no level is set
    float value1; // in the unit of its type
    int type2;    // type of the second bound; Const::MISS for a single level
    float value2;

    Level();
    Level(int type1, float value1, int type2, float value2);
    Level(int type, float a, float b); // a layer of one type, ordered as the four-value set does
    Level(int type, float value);
    explicit Level(char const* text);

    int init();
    // Pressure and sigma layers put the larger value first, every other layer the smaller.
    int set(int firstType, float firstValue, int secondType, float secondValue);
    int set(int type, float a, float b); // the smaller value first, for every type
    int set(int type, float value);
    int set(char const* text);

    // 0 for an empty or missing level text ("none", "miss", "level"), else 1.
    int decode(char const* text);
    int decode(int typeCode, int levelCode);
    // One part of a level text: 3 for a named level, 1 for a bare number, 2 otherwise.
    static int decodeLev(char const* text, Lev& out);

    int toTypeCode() const;
    static int toTypeCode(int type);
    static int toTypeCode(int type1, int type2);
    int toLevelCode() const;

    int toString(String& out) const;
    int toLabel(String& out) const;

    int getLower(VCoord& coord) const;
    int getUpper(VCoord& coord) const;

    bool isLayer() const;
    bool isPres() const;
    bool isHght() const;
    bool isPot() const;
    int print() const;
};

} // namespace VYK

#endif
