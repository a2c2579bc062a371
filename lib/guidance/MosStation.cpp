/*
 * Plain setters and getters for the station part that guidance records share, with the missing
 * value standing for an unknown position or elevation.
 */
#include "guidance/MosStation.h"

#include "core/Const.h"
#include "core/StrLib.h"

namespace VYK {

void MosStation::clearStation() {
    // With no steps, the line setters of MosUData refuse every line until setNum is called.
    num = 0;
    id[0] = '\0';
    lat = lon = elev = static_cast<float>(Const::MISS);
}

int MosStation::setDate(Date const& d) {
    date = d;
    return 1;
}

int MosStation::getDate(Date& d) const {
    d = date;
    return 1;
}

int MosStation::setModel(int m) {
    model = m;
    return 1;
}

// Leaves the position alone; a null text gives an empty identifier.
int MosStation::setId(char const* text) {
    StrLib::copy(id, ID_SIZE, text ? text : "");
    return 1;
}

int MosStation::setId(char const* text, float latitude, float longitude) {
    setId(text);
    lat = latitude;
    lon = longitude;
    return 1;
}

int MosStation::getLoc(float& latitude, float& longitude) const {
    latitude = lat;
    longitude = lon;
    return 1;
}

int MosStation::getLoc(EarthPoint& p) const { return p.set(lat, lon); }

EarthPoint MosStation::getLoc() const {
    EarthPoint p;
    p.set(lat, lon);
    return p;
}

int MosStation::setElev(float e) {
    elev = e;
    return 1;
}

} // namespace VYK
