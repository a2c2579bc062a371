#ifndef VYK_CORE_UNITDATA_H
#define VYK_CORE_UNITDATA_H

namespace VYK {

// One conversion rule between two units: to = from × scale + offset, with the numeric prefixes
// of both unit names ("100ft", "10^3 m") as factors; `stamp` orders the entries of a cache.
class UnitData {
public:
    static constexpr int UNIT_SIZE = 15;
    static constexpr int RULE_SIZE = 40;

    char from[UNIT_SIZE];
    char to[UNIT_SIZE];
    char rule[RULE_SIZE];
    float scale;
    float offset;
    float fromFactor;
    float toFactor;
    int found;
    int stamp;

    UnitData();
    int init();
    int print() const;
};

} // namespace VYK

#endif
