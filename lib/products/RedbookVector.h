#ifndef VYK_PRODUCTS_REDBOOKVECTOR_H
#define VYK_PRODUCTS_REDBOOKVECTOR_H

#include "geo/Points.h"

#include <vector>

namespace VYK {

// The points of a Redbook vector packet in product grid coordinates (x right, y down), each
// with a flag: 1 when the point starts a new line.
class RedbookVector {
public:
    Points points;
    std::vector<unsigned char> flags;
    int numFlags;

    RedbookVector() { init(); }
    int init() {
        points.init();
        flags.clear();
        numFlags = 0;
        return 1;
    }
    int add(float x, float y, int flag) {
        points.add(x, y);
        flags.push_back(static_cast<unsigned char>(flag));
        numFlags = static_cast<int>(flags.size());
        return 1;
    }
};

} // namespace VYK

#endif
