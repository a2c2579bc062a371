#ifndef VYK_SURFACE_SFCRAW_H
#define VYK_SURFACE_SFCRAW_H

#include "core/String.h"
#include "fields/StatPrior.h"
#include "geo/CityHash.h"
#include "surface/StationReader.h"

namespace VYK {

class Datum;
class Raw;
class SfcData;

// Turns one surface data file into point data: every report that lies in the working domain and
// passes the station-density filter becomes one point carrying the requested variables, winds
// turned into grid-relative components.
class SfcRaw : public StationReader {
public:
    static constexpr int PRIOR_SIZE = 20;

    SfcRaw();
    explicit SfcRaw(char const* param);

    int init();
    int setDomain(Domain& d) override;
    int setPrior(Domain& d);
    int createHash();
    int getInfo(SfcData& obs, Datum& datum);
    // ParamWords words(text); readParam(words).
    int setParam(char const* text) override;
    // Its words of a text meant for several readers (the gridder's, the drawing's), marked as
    // taken; the others are left to the reader that owns the text.
    int readParam(ParamWords& words) override;
    bool isParamWord(char const* word) const override;
    int compute(Raw& raw) override;
    int print() const;
    int getPriority() const { return priority.get(); }
    // The station file's priority of the station getInfo last accepted (0 the most important),
    // by which a plan view orders its station models; Const::MISS for one it did not list.
    int getStationPrior() const { return stationPrior; }

private:
    static ParamWord<SfcRaw> const WORDS[];

    String cityFile;
    char priorParam[PRIOR_SIZE];
    StatPrior priority;
    CityHash hash;
    int locPrior;
    int useStationId;
    int stationPrior = 0;
};

} // namespace VYK

#endif
