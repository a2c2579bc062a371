#ifndef VYK_FIELDS_GRIDS_H
#define VYK_FIELDS_GRIDS_H

#include "fields/Grid.h"
#include "fields/GridSpec.h"

#include <vector>

namespace VYK {

class EarthPoint;
class FloatArray;
class GridPoint;

// An ordered set of grids, each paired with the field specification that asks for it and a
// flag telling whether a grid was stored in its slot. Callers list the wanted fields first,
// readers fill them, users take them out by number. The index-checked operations check against
// the slots that exist (the capacity), not against the entries in use.
class Grids {
public:
    Grids();               // 20 slots
    explicit Grids(int n); // n slots

    int setSize(int n); // discards every slot
    int resize(int n);  // keeps the entries in use
    int init();         // empties the entries in use; the slots stay
    int getNum() const;
    int setNum(int n);

    int addSpec(GridSpec const& s); // the new entry's index
    int addSpec(char const* text);
    int setSpec(int k, GridSpec const& s);
    int setSpec(int k, char const* text);
    int getSpec(int k, GridSpec& s) const;
    GridSpec getSpec(int k) const;
    char const* getSpecUnits(int k) const;
    bool isVarSet(int k) const;
    bool isVarSet() const;
    int equal(GridSpec& s) const; // the first matching entry, -1 when none
    bool equal(int k, GridSpec& s) const;

    int add(Grid const& g);
    int addGrid(Grid const& g);
    int setGrid(int k, Grid const& g);
    int get(int k, Grid& g) const;
    int getGrid(int k, Grid& g) const;
    bool isSet(int k) const;
    int getVarSpec(int k, VarSpec& s) const;
    VarSpec getVarSpec(int k) const;
    int setVar(int k, VarSpec& s);
    Domain getDomain(int k) const;
    DomainVal getDomainVal(int k) const;
    int getProj(int k) const;

    int setDomain(Domain& d); // every slot, used or not
    int allocData();
    int setDate(Date& d);
    int setDatim(char const* text);
    int setDate(int k, Date& d);
    int setDatim(int k, char const* text);
    int setInfo(int k, char const* text);

    int setValue(int k, int i, int j, float v);
    float getValue(int k, int i, int j) const; // 0.0 for a slot that does not exist
    float getValue(int k, GridPoint& p) const;
    float getValue(int k, EarthPoint& p);
    int getValue(EarthPoint& p, FloatArray& out);

    int print() const;
    int print(int k) const;
    int printStats() const;
    int printData() const;

private:
    struct Slot {
        GridSpec spec;
        Grid grid;
        int set = 0;
    };
    bool slot(int k) const;
    int grow();

    std::vector<Slot> slots; // the capacity is the number of slots
    int count;
};

} // namespace VYK

#endif
