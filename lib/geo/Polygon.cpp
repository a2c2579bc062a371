#include "geo/Polygon.h"

namespace VYK {
namespace geo {

int polygonWithin(float const* u, float const* v, int n, float pu, float pv) {
    if (n < 2)
        return 0;
    int left = 0;
    int right = 0;
    for (int k = 1; k < n; k++) {
        float dv = v[k] - v[k - 1];
        // A segment parallel to the crossing line never counts.
        if (dv == 0)
            continue;
        float t = (pv - v[k - 1]) / dv;
        if (t <= 0 || t > 1)
            continue;
        float uc = t * (u[k] - u[k - 1]) + u[k - 1];
        if (pu > uc)
            left++;
        else
            right++;
    }
    return (left % 2 == 1 && right >= 1) ? 1 : 0;
}

} // namespace geo
} // namespace VYK
