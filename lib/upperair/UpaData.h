#ifndef VYK_UPPERAIR_UPADATA_H
#define VYK_UPPERAIR_UPADATA_H

#include "core/Date.h"
#include "upperair/UpaLevel.h"

namespace VYK {

class VCoord;

// A merged sounding: one station (or model point) at one time as a single list of levels,
// index 0 at the bottom once sorted, with the positions of the surface, tropopause and
// maximum-wind levels. Accessors by index take a negative index as counted from the top.
class UpaData {
public:
    static constexpr int MAX_LEVELS = 300;
    static constexpr int TEXT_SIZE = 20; // 19 characters
    static constexpr int WMO_SIZE = 6;

    int type; // report type, kept by init()
    Date date;
    int foreTime;
    char genName[TEXT_SIZE];
    char id[TEXT_SIZE];
    char area[TEXT_SIZE];
    char wmo[WMO_SIZE];
    float lat, lon;
    float elev;
    UpaLevel levels[MAX_LEVELS];
    int num;
    int sfc, maxWnd, trop; // level indices, Const::MISS when none

    UpaData();

    int init();
    int setId(char const* text);
    int setArea(char const* text);
    int setGenName(char const* text);

    int addLevel(UpaLevel const& level); // its index, -1 when full
    int delLevel(int i);
    int updateLevel(int i, UpaLevel const& other);
    int setNum(int n);
    int getNum() const { return num; }
    bool isSfc() const;
    bool isLevelMandatory(int i) const;

    int sortPres();
    int sortHeight();
    int calcHeight();
    int calcPres();
    int interpTemps();
    int interpWinds();
    // The level at a vertical coordinate (surface, pressure, height, potential temperature)
    // into out; returns the index of the first level above it, -1 for another kind.
    int interp(VCoord const& coord, UpaLevel& out) const;
    int interp(int kind, float value, UpaLevel& out) const;

    int getSfc(UpaLevel& out) const;
    int getTrop(UpaLevel& out) const;
    int getMaxWnd(UpaLevel& out) const;
    float getSfcPres() const;
    float getSfcHght() const;
    float getTropPres() const;   // 0 when none
    float getMaxWndPres() const; // 0 when none
    int setElev(float e);
    int setSfcHght(float h);

    UpaLevel getLevel(int i) const;
    int setType(int i, int kind);
    int getType(int i) const;
    int setPres(int i, float v);
    int setHght(int i, float v);
    int setTemp(int i, float v);
    int setDewp(int i, float v);
    int setDir(int i, float v);
    int setSpd(int i, float v);
    float getPres(int i) const;
    float getHght(int i) const;
    float getTemp(int i) const;
    float getDewp(int i) const;
    float getDir(int i) const;
    float getSpd(int i) const;
    float getTempK(int i) const;
    float getDewpK(int i) const;
    bool validPres(int i) const;
    bool validHght(int i) const;
    bool validTemp(int i) const;
    bool validDewp(int i) const;
    bool validDir(int i) const;
    bool validSpd(int i) const;

    int print() const;

private:
    int index(int i) const; // -1 when outside the levels
    int setValue(int i, float UpaLevel::*field, float v);
    float getValue(int i, float UpaLevel::*field) const;
    int sortBy(float UpaLevel::*key, bool decreasing);
    int interpValue(float UpaLevel::*field);
};

} // namespace VYK

#endif
