#ifndef VYK_PRODUCTS_HURSTORM_H
#define VYK_PRODUCTS_HURSTORM_H

#include "products/HurPos.h"

namespace VYK {

class EarthPoint;
class HurData;

// The track of one tropical cyclone: its identity, up to 200 analysed positions (one per
// advisory, in order of arrival until sort) and the forecast positions of its latest advisory
// that had any. A track read from a season summary has no analysed positions but two markers
// in its first slots, "BEG" (start date, strongest values) and "END" (end date, last values),
// which the queries honour. A plain value.
class HurStorm {
public:
    static constexpr int NAME_SIZE = HurPos::NAME_SIZE;
    static constexpr int MAX_ADV = 200;
    static constexpr int MAX_FORE = 10;

    char name[NAME_SIZE];
    int basin;
    int updated;
    int type;  // the smallest type code seen
    int level; // the highest level seen
    HurPos adv[MAX_ADV];
    int numAdv;
    HurPos fore[MAX_FORE];
    int numFore;

    HurStorm();
    int init();

    // Merges one advisory: 1 when merged, 0 when refused (another storm, or the track full).
    int update(HurData& data);
    // Positions in ascending order of their advisory number, 23 before 23A.
    int sort();
    int setName(char const* text);
    int clearFore();

    int getStartDate(Date& out) const;
    // "YYYYMMDD"; valid until the next call; empty when there is no date.
    char const* getStartDate();
    int getEndDate(Date& out) const;
    char const* getEndDate();
    // Seconds from the end date to the present.
    int64_t getAge() const;
    float getMaxWind() const;
    float getMinPres() const;
    float getLastWind() const;
    float getLastPres() const;
    char const* getMaxType() const;
    char const* getLastType() const;
    char const* getType(int i) const;
    int getLevel(int i) const;
    int getForeLevel(int i) const;
    int getPosition(int i, EarthPoint& out) const;
    int getForePosition(int i, EarthPoint& out) const;
    // Whether the first slot is the summary's "BEG" marker of a track without positions.
    bool isSummary() const;
    // The date span line of the positions, "Date: 28-30 SEP 2022" or "Date: 30 SEP-02 OCT 2022";
    // 0 without positions.
    int formatSpan(char* out, int size) const;

    int print() const;
    int printTable() const;
    int printAll() const;

private:
    char dateText[12];
};

} // namespace VYK

#endif
