#ifndef VYK_UPPERAIR_UPARAWINDATA_H
#define VYK_UPPERAIR_UPARAWINDATA_H

#include "core/Date.h"
#include "upperair/UpaLevel.h"

namespace VYK {

class EarthPoint;

// One station's upper-air report as it was coded: mandatory levels (with the surface,
// tropopause and maximum-wind entries), significant temperature levels and wind levels keyed
// by height in feet, each in its own list. A plain record: the decoding driver keeps copies of
// it byte for byte.
class UpaRawinData {
public:
    static constexpr int MAX_MAN = 25;
    static constexpr int MAX_SIG = 250;
    static constexpr int MAX_WND = 150;
    static constexpr int ID_SIZE = 11;   // 10 characters
    static constexpr int AREA_SIZE = 11; // 10 characters
    static constexpr int WMO_SIZE = 6;   // 5 characters

    char id[ID_SIZE];
    char area[AREA_SIZE];
    char wmo[WMO_SIZE];
    int type;
    Date date;
    float lat, lon;
    float elev;
    UpaLevel man[MAX_MAN];
    int numMan;
    int sfc, maxWnd, trop; // indices into man, Const::MISS when none
    UpaLevel sig[MAX_SIG];
    int numSig;
    UpaLevel wnd[MAX_WND];
    int numWnd;

    UpaRawinData();

    int init();
    int setType(int t);
    int setDate(Date const& d);
    int setElev(float e);
    int setLoc(float lat, float lon);
    int setId(char const* id);
    int setId(char const* id, char const* wmo, float lat, float lon);
    int setArea(char const* area);
    int getLoc(float& lat, float& lon) const;
    EarthPoint getLoc() const;
    // hour * 100 + minute of the date, Const::MISS when it is not set.
    int getTime() const;

    int setSfc(int i);
    int setTrop(int i);
    int setMaxWnd(int i);
    int getSfc() const;
    int getTrop() const;
    int getMaxWnd() const;

    // Adds a level or merges it into the entry with the same key (pressure, or height for
    // winds). The index used; -1 when the list is full; addMan gives Const::MISS for a level
    // without pressure.
    int addMan(UpaLevel level);
    int addSig(UpaLevel level);
    int addWnd(UpaLevel level);
    int setMan(int i, UpaLevel const& level);
    int setSig(int i, UpaLevel const& level);
    int setWnd(int i, UpaLevel const& level);
    UpaLevel getMan(int i) const;
    UpaLevel getSig(int i) const;
    UpaLevel getWnd(int i) const;
    float getManPr(int i) const;
    float getSigPr(int i) const;
    float getWndHt(int i) const;

    // Mandatory and significant levels by decreasing pressure, winds by increasing height.
    int sort();
    int print() const;
};

} // namespace VYK

#endif
