#ifndef VYK_PRODUCTS_HURDATA_H
#define VYK_PRODUCTS_HURDATA_H

#include "products/HurPos.h"

namespace VYK {

// What one tropical cyclone product yields: its WMO heading, the storm name, the analysed
// position and up to eight forecast positions. A plain value.
class HurData {
public:
    static constexpr int WMO_SIZE = 20;
    static constexpr int NAME_SIZE = HurPos::NAME_SIZE;
    static constexpr int MAX_FORE = 8;

    char wmo[WMO_SIZE];
    char name[NAME_SIZE];
    HurPos pos;
    int numFore;
    HurPos fore[MAX_FORE];

    HurData();
    // Empties heading, name and position; the forecast slots are only counted out.
    int init();
    // Sets the record's and the position's name (cut to 19 characters).
    int setName(char const* text);
    int print() const;
};

} // namespace VYK

#endif
