#ifndef VYK_FIELDS_VARNAMEITEM_H
#define VYK_FIELDS_VARNAMEITEM_H

namespace VYK {

// One row of the variable table "variable.lup": the parameter index with up to four further
// codes, the abbreviation and the long name; `stamp` is the row's last use in a cache
// (Const::MISS for an empty slot).
class VarNameItem {
public:
    static constexpr int NUM_IND = 5;
    static constexpr int ABBR_SIZE = 30;
    static constexpr int NAME_SIZE = 50;

    int stamp;
    int ind[NUM_IND];
    char abbr[ABBR_SIZE];
    char name[NAME_SIZE];

    VarNameItem();
    int init();
    int getInd(int n) const; // code n (0-4); 0 for any other n
    int setName(char const* name);
    int setAbbr(char const* abbr);
    int print() const;
};

} // namespace VYK

#endif
