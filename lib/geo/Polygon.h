#ifndef VYK_GEO_POLYGON_H
#define VYK_GEO_POLYGON_H

namespace VYK {
namespace geo {

// Point-in-polygon test shared by the plane and earth point lists: the polygon is the n
// vertices (u[k], v[k]) in order without a closing segment; a line along u at the point's v
// counts the crossings on either side. Inside when the count to the left is odd and at least one
// crossing lies to the right.
int polygonWithin(float const* u, float const* v, int n, float pu, float pv);

} // namespace geo
} // namespace VYK

#endif
