/*
 * Resets, locates and prints one decoded radar report. Regions hold azimuths and ranges from the
 * site, so `loc` must be set before getRegLoc() and getTopsLoc() can turn them into latitude and
 * longitude. Only the first numRegions entries of the region array count, and init() brings that
 * number back to zero.
 */
#include "radar/MdrData.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "geo/Domain.h"

#include <cstring>

namespace VYK {

namespace {

constexpr float KM_PER_NM = 1.852f;

// MISS passes through unscaled, because multiplying it would turn the flag into an ordinary
// distance; 100 becomes 185.2.
float toKm(int nm) { return nm == Const::MISS ? static_cast<float>(Const::MISS) : nm * KM_PER_NM; }

} // namespace

MdrData::MdrData() { init(); }

int MdrData::init() {
    id[0] = 0;
    name[0] = 0;
    loc.init();
    date.init();
    status = NA;
    for (MdrRegion& r : regions)
        r.init();
    numRegions = 0;
    std::memset(echoes, 0, sizeof echoes);
    return 1;
}

int MdrData::setLoc(float lat, float lon) {
    loc.lat = lat;
    loc.lon = lon;
    return 1;
}

// A region with no usable point has no position: answering (0, 0) would put it off Africa.
int MdrData::getRegLoc(int region, EarthPoint& out) const {
    // Cleared first, so a failed call leaves no earlier position in `out`.
    out.init();
    if (region < 0 || region >= numRegions || region >= MAX_REGIONS)
        return 0;
    MdrRegion const& r = regions[region];
    double lat = 0, lon = 0;
    int n = 0;
    for (int i = 0; i < r.numLocs && i < MdrRegion::MAX_LOCS; ++i) {
        // An entry without an azimuth is a width or diameter, whose size sits in `range`; it is no
        // point and must not enter the mean.
        if (r.locs[i].azimuth == Const::MISS)
            continue;
        EarthPoint p;
        if (!Domain::offsetLatLon(loc, static_cast<float>(r.locs[i].azimuth), toKm(r.locs[i].range), p))
            continue;
        lat += p.lat;
        lon += p.lon;
        ++n;
    }
    if (n == 0)
        return 0;
    out.lat = static_cast<float>(lat / n);
    out.lon = static_cast<float>(lon / n);
    return 1;
}

int MdrData::getTopsLoc(int region, EarthPoint& out) const {
    out.init();
    if (region < 0 || region >= numRegions || region >= MAX_REGIONS)
        return 0;
    MdrRegion const& r = regions[region];
    float az = r.topsAz == Const::MISS ? static_cast<float>(Const::MISS) : static_cast<float>(r.topsAz);
    Domain::offsetLatLon(loc, az, toKm(r.topsRange), out);
    return 1;
}

int MdrData::print() const {
    static char const* const words[] = {"Status: NA", "Status: NE", "Status: OM", "Status: PREC"};
    String label;
    if (date.isSet())
        DateTool::createLabel(date, label);
    Vyk::printf("ID: %s\n", id);
    Vyk::printf("Loc: %.3f %.3f\n", loc.lat, loc.lon);
    Vyk::printf("Date: %s\n", label.get());
    // A status outside the table is printed as NA instead of indexing past its end.
    Vyk::print(status >= NA && status <= PREC ? words[status] : words[NA]);
    Vyk::print("\n");
    for (int i = 0; i < numRegions && i < MAX_REGIONS; ++i)
        regions[i].print();
    return 1;
}

int MdrData::printEchoes() const {
    Vyk::print("  ABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    for (int r = 0; r < GRID; ++r) {
        char line[GRID + 4];
        line[0] = static_cast<char>('A' + r);
        line[1] = ' ';
        // The remainder keeps each box one character wide, so columns stay under their letters; a
        // level of 12 would show as 2.
        for (int c = 0; c < GRID; ++c)
            line[2 + c] = static_cast<char>('0' + echo(r, c) % 10);
        line[GRID + 2] = '\n';
        line[GRID + 3] = 0;
        Vyk::print(line);
    }
    return 1;
}

} // namespace VYK
