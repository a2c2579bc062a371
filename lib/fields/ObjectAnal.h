#ifndef VYK_FIELDS_OBJECTANAL_H
#define VYK_FIELDS_OBJECTANAL_H

#include "core/ParamWords.h"

namespace VYK {

class Data;
class Grids;

// Objective analysis of point data onto grids: a Gaussian distance-weighted first pass over
// the first guess and the stations, then successive correction passes on the residuals with
// a filter parameter shrunk by the convergence factor each pass.
class ObjectAnal {
public:
    ObjectAnal();
    explicit ObjectAnal(char const* text);

    int init();
    int setFilter(float f);
    int setRadInf(float r);
    int setNumPass(int n);
    int setConverg(float c);
    int setMinSta(int m);
    int setMissVal(float v);
    int set(float filter, float radInf, int numPass, float converg);
    int set(char const* text);
    int setParam(char const* text);
    int readParam(ParamWords& words);
    // Whether a word of a parameter text is one of the analysis ("filter=", "rad_inf=", "pass=",
    // "conv=", "min_sta=", "miss=", "oa=").
    static bool isParamWord(char const* word);
    float getFilter() const { return filter; }
    float getRadInf() const { return radInf; }
    int getNumPass() const { return numPass; }
    float getConverg() const { return converg; }
    int getMinSta() const { return minSta; }
    float getMissVal() const { return missVal; }
    int print() const;
    int compute(Data& data, Grids& grids);

protected:
    float filter;
    float radInf;
    int numPass;
    float converg;
    float missVal;
    int minSta;

private:
    static ParamWord<ObjectAnal> const WORDS[];
    int apply(float const* v, int n);
    int setPasses(char const* text);
};

} // namespace VYK

#endif
