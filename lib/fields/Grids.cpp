#include "fields/Grids.h"

#include "core/Const.h"
#include "core/FloatArray.h"
#include "core/Vyk.h"
#include "geo/EarthPoint.h"
#include "geo/GridPoint.h"

#include <algorithm>

namespace VYK {

namespace {

// Slots added at a time when an entry no longer fits.
constexpr int GROWTH = 10;

} // namespace

Grids::Grids() : Grids(20) {}

Grids::Grids(int n) : count(0) { setSize(n); }

int Grids::setSize(int n) {
    // Clearing first makes every slot a fresh one; resize alone would keep the old entries.
    slots.clear();
    slots.resize(std::max(n, 0));
    count = 0;
    return 1;
}

int Grids::resize(int n) {
    // A count above n would point past the slots: the entries beyond n are given up.
    slots.resize(std::max(n, 0));
    // With 12 entries in use, resize(5) leaves 5, while resize(30) leaves 12.
    count = std::min(count, static_cast<int>(slots.size()));
    return 1;
}

int Grids::init() {
    for (int k = 0; k < count; k++) {
        slots[k].grid.init();
        slots[k].spec.init();
        // isSet looks at the slot and not at the count, so a flag left at 1 would still report a
        // grid after the count drops to 0.
        slots[k].set = 0;
    }
    count = 0;
    return 1;
}

int Grids::getNum() const { return count; }

int Grids::setNum(int n) {
    // Moves only the count, held between 0 and the capacity; the contents of the slots are neither
    // cleared nor created.
    count = std::max(0, std::min(n, static_cast<int>(slots.size())));
    return 1;
}

bool Grids::slot(int k) const { return k >= 0 && k < static_cast<int>(slots.size()); }

// Makes room for one more entry and returns its index, leaving the count for the caller to raise.
// With 20 slots all in use it makes 30 and returns 20; it also works from a capacity of 0.
int Grids::grow() {
    if (count >= static_cast<int>(slots.size()))
        resize(static_cast<int>(slots.size()) + GROWTH);
    return count;
}

// Specifications

int Grids::addSpec(GridSpec const& s) {
    int k = grow();
    // Only the specification is written here; the slot's grid and its flag stay as they were.
    slots[k].spec = s;
    count++;
    return k;
}

int Grids::addSpec(char const* text) { return addSpec(GridSpec(text)); }

int Grids::setSpec(int k, GridSpec const& s) {
    if (!slot(k))
        return 0;
    slots[k].spec = s;
    // Writing past the entries in use takes in the slots between: setSpec(5, s) on an empty set
    // gives a count of 6, with entries 0 to 4 left as they stood.
    count = std::max(count, k + 1);
    return 1;
}

int Grids::setSpec(int k, char const* text) { return setSpec(k, GridSpec(text)); }

int Grids::getSpec(int k, GridSpec& s) const {
    if (!slot(k))
        return 0;
    s = slots[k].spec;
    return 1;
}

GridSpec Grids::getSpec(int k) const { return slot(k) ? slots[k].spec : GridSpec(); }

char const* Grids::getSpecUnits(int k) const { return slot(k) ? slots[k].spec.units : ""; }

bool Grids::isVarSet(int k) const { return slot(k) && slots[k].spec.isVarSet(); }

bool Grids::isVarSet() const {
    for (int k = 0; k < count; k++)
        if (slots[k].spec.isVarSet())
            return true;
    return false;
}

// Searches in index order, so of several matching entries the lowest index is returned.
int Grids::equal(GridSpec& s) const {
    for (int k = 0; k < count; k++)
        if (GridSpec::equal(slots[k].spec, s))
            return k;
    return -1;
}

bool Grids::equal(int k, GridSpec& s) const { return slot(k) && GridSpec::equal(slots[k].spec, s); }

// Grids

int Grids::add(Grid const& g) {
    // Always takes a new entry, even if earlier ones hold a specification without a grid; setGrid
    // is the way to fill such an entry. Returns 1, not the index as addSpec does.
    int k = grow();
    slots[k].grid = g;
    slots[k].set = 1;
    count++;
    return 1;
}

int Grids::addGrid(Grid const& g) { return add(g); }

int Grids::setGrid(int k, Grid const& g) {
    if (!slot(k))
        return 0;
    slots[k].grid = g;
    slots[k].set = 1;
    count = std::max(count, k + 1);
    return 1;
}

int Grids::get(int k, Grid& g) const {
    if (!slot(k))
        return 0;
    // Succeeds for an existing slot even when no grid was stored in it; isSet tells the two apart.
    g = slots[k].grid;
    return 1;
}

int Grids::getGrid(int k, Grid& g) const { return get(k, g); }

bool Grids::isSet(int k) const { return slot(k) && slots[k].set; }

int Grids::getVarSpec(int k, VarSpec& s) const {
    if (!slot(k))
        return 0;
    s = slots[k].grid.getVarSpec();
    return 1;
}

VarSpec Grids::getVarSpec(int k) const { return slot(k) ? slots[k].grid.getVarSpec() : VarSpec(); }

int Grids::setVar(int k, VarSpec& s) { return slot(k) ? slots[k].grid.setVarSpec(s) : 0; }

Domain Grids::getDomain(int k) const { return slot(k) ? slots[k].grid.getDomain() : Domain(); }

DomainVal Grids::getDomainVal(int k) const { return slot(k) ? slots[k].grid.getDomainVal() : DomainVal(); }

int Grids::getProj(int k) const { return slot(k) ? slots[k].grid.getProj() : Const::MISS; }

// Many slots

int Grids::setDomain(Domain& d) {
    for (Slot& s : slots)
        s.grid.setDomain(d);
    return 1;
}

int Grids::allocData() {
    // Grids that already have data are passed over, so repeated calls do not allocate them again.
    for (int k = 0; k < count; k++)
        if (!slots[k].grid.isData())
            slots[k].grid.allocData();
    return 1;
}

int Grids::setDate(Date& d) {
    for (int k = 0; k < count; k++)
        slots[k].grid.setDate(d);
    return 1;
}

int Grids::setDatim(char const* text) {
    for (int k = 0; k < count; k++)
        slots[k].grid.setDatim(text);
    return 1;
}

int Grids::setDate(int k, Date& d) { return slot(k) ? slots[k].grid.setDate(d) : 0; }
int Grids::setDatim(int k, char const* text) { return slot(k) ? slots[k].grid.setDatim(text) : 0; }
int Grids::setInfo(int k, char const* text) { return slot(k) ? slots[k].grid.setInfo(text) : 0; }

// Values

int Grids::setValue(int k, int i, int j, float v) { return slot(k) ? slots[k].grid.setValue(i, j, v) : 0; }

// A slot that is not there has no value: 0 would pass for a measured one.
float Grids::getValue(int k, int i, int j) const {
    return slot(k) ? slots[k].grid.getValue(i, j) : static_cast<float>(Const::MISS);
}

float Grids::getValue(int k, GridPoint& p) const {
    return slot(k) ? slots[k].grid.getValue(p) : static_cast<float>(Const::MISS);
}

float Grids::getValue(int k, EarthPoint& p) {
    return slot(k) ? slots[k].grid.getValue(p) : static_cast<float>(Const::MISS);
}

int Grids::getValue(EarthPoint& p, FloatArray& out) {
    // The output is emptied first, then receives one value per entry in use, in index order,
    // including entries whose flag is 0.
    out.init();
    for (int k = 0; k < count; k++)
        out.add(slots[k].grid.getValue(p));
    return 1;
}

// Printing

int Grids::print() const {
    Vyk::printf("Grids:\n");
    Vyk::printf("Number: %d\n", count);
    for (int k = 0; k < count; k++)
        print(k);
    return 1;
}

int Grids::print(int k) const {
    if (!slot(k))
        return 0;
    // The number after the index is the stored flag, 1 once a grid was put in the slot.
    Vyk::printf("Grid[%d] %d - ", k, slots[k].set);
    slots[k].spec.print();
    return slots[k].grid.print();
}

int Grids::printStats() const {
    for (int k = 0; k < count; k++) {
        Vyk::printf("Grid[%d] %s - ", k, slots[k].grid.getInfo());
        slots[k].grid.printStats();
    }
    return 1;
}

int Grids::printData() const {
    for (int k = 0; k < count; k++) {
        Vyk::printf("Grid[%d] %s - ", k, slots[k].grid.getInfo());
        slots[k].grid.printData();
    }
    return 1;
}

} // namespace VYK
