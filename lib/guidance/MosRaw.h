#ifndef VYK_GUIDANCE_MOSRAW_H
#define VYK_GUIDANCE_MOSRAW_H

#include "core/Filename.h"
#include "core/String.h"
#include "fields/StatPrior.h"
#include "geo/CityHash.h"
#include "geo/Domain.h"

namespace VYK {

class Datum;
class ForeTime;
class MosData;
class Raw;
class VarSpec;

// Turns one file of MOS bulletins into point data for one model and forecast time: every
// station found in the guidance station file "mos.cty" inside the working domain that passes
// the station-density filter becomes a point with the requested variables.
class MosRaw : public Filename {
public:
    static constexpr int MODEL_SIZE = 20;
    static constexpr int PRIOR_SIZE = 20;

    MosRaw();
    explicit MosRaw(char const* param);

    int init();
    int setPath(char const* text);
    int setInput(char const* text);
    int setModel(char const* name);
    int setNameConv(char const* text);
    int setHour(char const* text);
    int setFile();
    int setFilename();
    int setFilename(char const* text);
    int setFilename(Date& date);
    int setFilename(Date& date, char const* text);
    int getDate(Date& date) const;
    int setDomain(Domain& d);
    int setVarFile(char const* name);
    int setVariable(char const* list);
    // One forecast time, or a range "start-end/step" written out as a list of hours. A range
    // whose start lies after its end, or whose step is not positive, changes nothing.
    int setForeTime(char const* text);
    int createHash();
    int setPrior(Domain& d);
    int getInfo(MosData& data, Datum& datum);
    int updateSpec(VarSpec& spec, ForeTime& fore);
    int setParam(char const* text);
    // 0 when the file cannot be opened or no variable is requested.
    int compute(Raw& raw);
    int print() const;

    Domain& getDomain() { return domain; }
    char const* getForeTime() const { return foreTime.get(); }
    char const* getModel() const { return model; }

private:
    String variable;
    String varFile;
    char model[MODEL_SIZE];
    String foreTime;
    char priorParam[PRIOR_SIZE];
    Domain domain;
    StatPrior priority;
    CityHash hash;
};

} // namespace VYK

#endif
