#ifndef VYK_SURFACE_SFCRAW_H
#define VYK_SURFACE_SFCRAW_H

#include "core/Filename.h"
#include "core/String.h"
#include "fields/StatPrior.h"
#include "geo/CityHash.h"
#include "geo/Domain.h"

namespace VYK {

class Datum;
class Raw;
class SfcData;

// Turns one surface data file into point data: every report that lies in the working domain and
// passes the station-density filter becomes one point carrying the requested variables, winds
// turned into grid-relative components.
class SfcRaw : public Filename {
public:
    static constexpr int PRIOR_SIZE = 20;

    SfcRaw();
    explicit SfcRaw(char const* param);

    int init();
    int setPath(char const* text);
    int setInput(char const* text);
    int setNameConv(char const* text);
    int setHour(char const* text);
    int setFile();
    int setFilename();
    int setFilename(char const* text);
    int setFilename(Date& date);
    int setFilename(Date& date, char const* text);
    int getDate(Date& date) const;
    int setDomain(Domain& d);
    int setPrior(Domain& d);
    int setVarFile(char const* name);
    int setVariable(char const* list);
    int createHash();
    int getInfo(SfcData& obs, Datum& datum);
    int setParam(char const* text);
    int compute(Raw& raw);
    int print() const;
    Domain& getDomain() { return domain; }
    int getPriority() const { return priority.get(); }

private:
    String variable;
    String varFile;
    String cityFile;
    char priorParam[PRIOR_SIZE];
    Domain domain;
    StatPrior priority;
    CityHash hash;
    int locPrior;
    int useStationId;
};

} // namespace VYK

#endif
