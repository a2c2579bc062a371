#ifndef VYK_GUIDANCE_MOSUDATA_H
#define VYK_GUIDANCE_MOSUDATA_H

#include "guidance/MosStation.h"

namespace VYK {

// The model output of one station from a FOUS bulletin: one line per 6-hour forecast step with
// layer humidities and temperatures, vertical velocity, lifted index, thickness, wind,
// sea-level pressure and precipitation. Humidity and temperature keep four slots a line; the
// bulletins fill slots 1 to 3 (the three layers).
class MosUData : public MosStation {
public:
    static constexpr int MAX_LINES = 13;
    static constexpr int SLOTS = 4;
    enum Model { NGM = 1, ETA = 2, NAM = 3 };

    int hour[MAX_LINES];
    float t[MAX_LINES][SLOTS];
    float rhum[MAX_LINES][SLOTS];
    float vert[MAX_LINES];
    float lift[MAX_LINES];
    float thick[MAX_LINES];
    float dir[MAX_LINES];
    float spd[MAX_LINES];
    float slPres[MAX_LINES];
    float prec[MAX_LINES];

    MosUData();
    // Clears the station and all lines; the date and the model stay.
    int init();

    int setNum(int n); // kept within 0..13

    // Line access: setters refuse a line outside 0..num-1 (or a slot outside 0..3) with 0;
    // getters give Const::MISS there.
    int setHour(int i, int h);
    int getHour(int i) const;
    int setT(int i, int k, float v) { return setSlot(t, i, k, v); }
    float getT(int i, int k) const { return getSlot(t, i, k); }
    int setRHum(int i, int k, float v) { return setSlot(rhum, i, k, v); }
    float getRHum(int i, int k) const { return getSlot(rhum, i, k); }
    int setVert(int i, float v) { return setLine(vert, i, v); }
    float getVert(int i) const { return getLine(vert, i); }
    int setLift(int i, float v) { return setLine(lift, i, v); }
    float getLift(int i) const { return getLine(lift, i); }
    int setThick(int i, float v) { return setLine(thick, i, v); }
    float getThick(int i) const { return getLine(thick, i); }
    int setDir(int i, float v) { return setLine(dir, i, v); }
    float getDir(int i) const { return getLine(dir, i); }
    int setSpd(int i, float v) { return setLine(spd, i, v); }
    float getSpd(int i) const { return getLine(spd, i); }
    int setSLPres(int i, float v) { return setLine(slPres, i, v); }
    float getSLPres(int i) const { return getLine(slPres, i); }
    int setPrec(int i, float v) { return setLine(prec, i, v); }
    float getPrec(int i) const { return getLine(prec, i); }

    // The line whose hour interval holds the hour; -1 when none.
    int getInd(float h) const;

    int print() const;

private:
    bool inLine(int i) const { return i >= 0 && i < num; }
    int setLine(float* a, int i, float v);
    float getLine(float const* a, int i) const;
    int setSlot(float (*a)[SLOTS], int i, int k, float v);
    float getSlot(float const (*a)[SLOTS], int i, int k) const;
};

} // namespace VYK

#endif
