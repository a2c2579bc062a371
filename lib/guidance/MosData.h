#ifndef VYK_GUIDANCE_MOSDATA_H
#define VYK_GUIDANCE_MOSDATA_H

#include "guidance/MosStation.h"

namespace VYK {

class String;

// The guidance of one station from one MOS bulletin: identifier, position, the bulletin's
// initial date and model, and up to 45 forecast columns. Temperatures are degrees Fahrenheit,
// winds degrees and knots, probabilities percent; ceiling, visibility, precipitation and
// snowfall are the bulletins' category codes, turned into physical values on request. A plain
// value that owns no memory.
class MosData : public MosStation {
public:
    static constexpr int MAX_COL = 45;
    static constexpr int OBVIS_SIZE = 3;
    // Model codes of a record (not the reader's model numbers).
    enum Model { NGM = 1, AVN = 2, GFS = 3, ETA = 4, NAM = 5, MRF = 6, GFSX = 7, LAMP = 9 };

    int hour[MAX_COL];
    int t[MAX_COL];
    int td[MAX_COL];
    int wdir[MAX_COL];
    int wspd[MAX_COL];
    int pop6[MAX_COL];
    int pop12[MAX_COL];
    int pop24[MAX_COL];
    int pot6[MAX_COL];
    int pot12[MAX_COL];
    int pot24[MAX_COL];
    int post6[MAX_COL];
    int post12[MAX_COL];
    int pozp[MAX_COL];
    int posn[MAX_COL];
    char ptype[MAX_COL];
    int tmax[MAX_COL];
    int tmin[MAX_COL];
    char cover[MAX_COL];
    int ceiling[MAX_COL];
    int vis[MAX_COL];
    char obvis[MAX_COL][OBVIS_SIZE];
    int qpf6[MAX_COL];
    int qpf12[MAX_COL];
    int qpf24[MAX_COL];
    int qsf6[MAX_COL];
    int qsf12[MAX_COL];
    int qsf24[MAX_COL];
    int normMax;
    int normMin;
    int normPop24;

    MosData();

    // Clears the station and its columns; the date and the model stay.
    int init();

    int setNum(int n); // kept within 0..45

    // Column access: setters refuse columns outside 0..num-1 (0); getters give Const::MISS there
    // (a blank for the letters).
    int setHour(int c, int v) { return setCol(hour, c, v); }
    int getHour(int c) const { return getCol(hour, c); }
    int setT(int c, int v) { return setCol(t, c, v); }
    int getT(int c) const { return getCol(t, c); }
    int setTd(int c, int v) { return setCol(td, c, v); }
    int getTd(int c) const { return getCol(td, c); }
    int setCover(int c, char v);
    char getCover(int c) const;
    int setCeiling(int c, int v) { return setCol(ceiling, c, v); }
    int getCeiling(int c) const { return getCol(ceiling, c); }
    int setVis(int c, int v) { return setCol(vis, c, v); }
    int getVis(int c) const { return getCol(vis, c); }
    int setTMax(int c, int v) { return setCol(tmax, c, v); }
    int getTMax(int c) const { return getCol(tmax, c); }
    int setTMin(int c, int v) { return setCol(tmin, c, v); }
    int getTMin(int c) const { return getCol(tmin, c); }
    int setWDir(int c, int v) { return setCol(wdir, c, v); }
    int getWDir(int c) const { return getCol(wdir, c); }
    int setWSpd(int c, int v) { return setCol(wspd, c, v); }
    int getWSpd(int c) const { return getCol(wspd, c); }
    int setPop6(int c, int v) { return setCol(pop6, c, v); }
    int getPop6(int c) const { return getCol(pop6, c); }
    int setPop12(int c, int v) { return setCol(pop12, c, v); }
    int getPop12(int c) const { return getCol(pop12, c); }
    int setPop24(int c, int v) { return setCol(pop24, c, v); }
    int getPop24(int c) const { return getCol(pop24, c); }
    int setPot6(int c, int v) { return setCol(pot6, c, v); }
    int getPot6(int c) const { return getCol(pot6, c); }
    int setPot12(int c, int v) { return setCol(pot12, c, v); }
    int getPot12(int c) const { return getCol(pot12, c); }
    int setPot24(int c, int v) { return setCol(pot24, c, v); }
    int getPot24(int c) const { return getCol(pot24, c); }
    int setPost6(int c, int v) { return setCol(post6, c, v); }
    int getPost6(int c) const { return getCol(post6, c); }
    int setPost12(int c, int v) { return setCol(post12, c, v); }
    int getPost12(int c) const { return getCol(post12, c); }
    int setPType(int c, char v);
    char getPType(int c) const;
    int setQpf6(int c, int v) { return setCol(qpf6, c, v); }
    int getQpf6(int c) const { return getCol(qpf6, c); }
    int setQpf12(int c, int v) { return setCol(qpf12, c, v); }
    int getQpf12(int c) const { return getCol(qpf12, c); }
    int setQsf6(int c, int v) { return setCol(qsf6, c, v); }
    int getQsf6(int c) const { return getCol(qsf6, c); }
    int setQsf12(int c, int v) { return setCol(qsf12, c, v); }
    int getQsf12(int c) const { return getCol(qsf12, c); }
    int setObvis(int c, char const* text); // at most 2 characters
    int getObvis(int c, String& out) const;

    // The column whose forecast hour starts the interval holding the hour; -1 when none.
    int getInd(float hours) const;

    // Category codes as values: ceiling in hundreds of feet, visibility in statute miles,
    // precipitation in inches, snowfall as its category number. Const::MISS when unknown.
    float cldHght(int c) const;
    float visibility(int c) const;
    float quantPrec6(int c) const;
    float quantPrec12(int c) const;
    float quantPrec24(int c) const;
    float snow6(int c) const;
    float snow12(int c) const;
    float snow24(int c) const;

    // Present-weather text of the 6- or 12-hour period of a column (empty when none).
    int weather6(int c, String& text) const;
    int weather12(int c, String& text) const;

    // Listings on standard output: one row per element, or one line per column.
    int print() const;
    int printTable() const;

private:
    int setCol(int* a, int c, int v);
    int getCol(int const* a, int c) const;
    bool inCol(int c) const { return c >= 0 && c < num; }
    bool inArray(int c) const { return c >= 0 && c < MAX_COL; }
    // Probability or amount of a column for the 6-hour weather: later columns fill in for a
    // missing value, since 6-hour values stand in every other 3-hourly column.
    int sixHour(int const* a, int c) const;
    int precWeather(int c, int q, bool twelve, String& text) const;
    int obstruction(int c, String& text) const;
};

} // namespace VYK

#endif
