#ifndef VYK_PRODUCTS_HURSTORMS_H
#define VYK_PRODUCTS_HURSTORMS_H

#include "products/HurStorm.h"

#include <vector>

namespace VYK {

class HurData;

// A growable list of storm tracks that files each parsed advisory into its track: by name and
// basin, or, when a storm was renamed (a numbered depression that became a named storm), by
// advisory number, time and position of the same basin. Copies are deep.
class HurStorms {
public:
    static constexpr int GROW = 10;

    int count;
    int capacity;

    HurStorms();
    explicit HurStorms(int n);

    int init();
    int expand(int n);
    int add(HurStorm const& storm);
    int set(int i, HurStorm const& storm);
    int get(int i, HurStorm& out) const;
    HurStorm get(int i) const;
    int getLocation(int i) const;
    bool checkLocation(int basin) const;
    int getInd(char const* name, int basin) const;
    int update(HurStorm const& storm);
    // Files one advisory: 1 when merged, 0 when the track refused it (nothing then changes).
    int update(HurData& data);
    int searchNew(HurData const& data) const;
    // A track from a season summary line: name, start, end, maximum wind, minimum pressure,
    // strongest type, last wind, last pressure, last type.
    int add(int basin, char const* line);
    int sortDate();
    int print() const;
    int printAll() const;

private:
    int index(int i) const; // a negative i counts from the end; -1 when out of range
    std::vector<HurStorm> storms;
};

} // namespace VYK

#endif
