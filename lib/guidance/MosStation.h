#ifndef VYK_GUIDANCE_MOSSTATION_H
#define VYK_GUIDANCE_MOSSTATION_H

#include "core/Date.h"
#include "geo/EarthPoint.h"

#include <cstdint>

namespace VYK {

// What the guidance records of one station share: identifier, position, elevation, the
// bulletin's initial date and model, and the number of forecast steps the record holds.
class MosStation {
public:
    static constexpr int ID_SIZE = 7;

    char id[ID_SIZE];
    float lat;
    float lon;
    float elev;
    Date date;
    int model = 0;
    int num;

    int setDate(Date const& d);
    int getDate(Date& d) const;
    Date getDate() const { return date; }
    int64_t getSeconds() const { return date.getSeconds(); }
    int setModel(int m);
    int getModel() const { return model; }
    int getNum() const { return num; }

    int setId(char const* text); // at most 6 characters
    int setId(char const* text, float latitude, float longitude);
    char const* getId() const { return id; }
    int getLoc(float& latitude, float& longitude) const;
    int getLoc(EarthPoint& p) const;
    EarthPoint getLoc() const;
    int setElev(float e);
    float getElev() const { return elev; }

protected:
    MosStation() = default;
    // No station and no steps; the date and the model stay.
    void clearStation();
};

} // namespace VYK

#endif
