/*
 * Keeps latitudes and longitudes in two owned arrays that grow on demand. Additions pass through
 * grow, which calls expand once num has reached max, and the public lat and lon are set again
 * whenever the owning pointers change. A copy of lat or lon kept by a caller is therefore stale
 * after a reallocation.
 */
#include "geo/EarthPoints.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "geo/Polygon.h"

#include <algorithm>

namespace VYK {

EarthPoints::EarthPoints() : num(0), max(0), lat(nullptr), lon(nullptr) { init(25); }

EarthPoints::EarthPoints(int n) : num(0), max(0), lat(nullptr), lon(nullptr) { init(n); }

EarthPoints::EarthPoints(EarthPoints const& other) : num(0), max(0), lat(nullptr), lon(nullptr) {
    copy(other);
}

EarthPoints& EarthPoints::operator=(EarthPoints const& other) {
    if (this != &other)
        copy(other);
    return *this;
}

EarthPoints::~EarthPoints() = default;

int EarthPoints::init() {
    num = 0;
    return 1;
}

int EarthPoints::init(int n) {
    // A negative size becomes 0, which still gives valid, empty arrays.
    n = std::max(n, 0);
    lats.reset(new float[n]);
    lons.reset(new float[n]);
    lat = lats.get();
    lon = lons.get();
    max = n;
    num = 0;
    return 1;
}

int EarthPoints::copy(EarthPoints const& src) {
    // Without this test init would free the source's points before they were copied.
    if (&src == this)
        return 1;
    int n = std::max(src.num, 0);
    init(n);
    std::copy(src.lat, src.lat + n, lat);
    std::copy(src.lon, src.lon + n, lon);
    num = n;
    return 1;
}

int EarthPoints::expand(int n) {
    // num is the floor so that the copies below fit.
    n = std::max(n, num);
    std::unique_ptr<float[]> na(new float[n]);
    std::unique_ptr<float[]> no(new float[n]);
    std::copy(lat, lat + num, na.get());
    std::copy(lon, lon + num, no.get());
    // The old arrays are freed here, so the points must already be copied out.
    lats = std::move(na);
    lons = std::move(no);
    lat = lats.get();
    lon = lons.get();
    max = n;
    return 1;
}

// A full list of 25 asked to grow by 10 gets room for 35.
int EarthPoints::grow(int n) { return num < max ? 1 : expand(std::max(max + n, num + 1)); }

int EarthPoints::add(float a, float b) {
    grow(10);
    lat[num] = a;
    lon[num] = b;
    num++;
    return 1;
}

int EarthPoints::add(EarthPoint const& p) { return add(p.lat, p.lon); }

int EarthPoints::add(int i) {
    if (i < 0 || i >= num)
        return 0;
    float a = lat[i];
    float b = lon[i];
    return add(a, b);
}

int EarthPoints::set(int i, float a, float b) {
    if (i < 0 || i >= num)
        return 0;
    lat[i] = a;
    lon[i] = b;
    return 1;
}

int EarthPoints::set(int i, EarthPoint const& p) { return set(i, p.lat, p.lon); }

int EarthPoints::get(int i, EarthPoint& p) const {
    // -1 is the last point and -num the first; anything lower stays negative and is refused.
    if (i < 0)
        i += num;
    if (i < 0 || i >= num)
        return 0;
    p.lat = lat[i];
    p.lon = lon[i];
    return 1;
}

EarthPoint EarthPoints::get(int i) const {
    EarthPoint p;
    get(i, p);
    return p;
}

int EarthPoints::offset(int i, float da, float db) {
    if (i < 0 || i >= num)
        return 0;
    lat[i] += da;
    lon[i] += db;
    return 1;
}

int EarthPoints::within(EarthPoint const& p) const { return geo::polygonWithin(lon, lat, num, p.lon, p.lat); }

EarthRange EarthPoints::getRange() const {
    constexpr float MISS = Const::MISS;
    // r starts as MISS, which here means no bound yet, so the first placed point sets all four;
    // without one the range stays MISS. Points 10,20 and 30,-5 give latitudes 10 to 30 and
    // longitudes -5 to 20, compared as plain numbers with no wrap at the date line.
    EarthRange r;
    for (int i = 0; i < num; i++) {
        // A point that failed to place holds MISS; it would pose as a latitude of -9999.
        if (lat[i] == MISS || lon[i] == MISS)
            continue;
        if (r.minlat == MISS || lat[i] < r.minlat)
            r.minlat = lat[i];
        if (r.maxlat == MISS || lat[i] > r.maxlat)
            r.maxlat = lat[i];
        if (r.minlon == MISS || lon[i] < r.minlon)
            r.minlon = lon[i];
        if (r.maxlon == MISS || lon[i] > r.maxlon)
            r.maxlon = lon[i];
    }
    return r;
}

int EarthPoints::print() const {
    for (int i = 0; i < num; i++)
        Vyk::printf("%f,%f\n", lat[i], lon[i]);
    return 1;
}

} // namespace VYK
