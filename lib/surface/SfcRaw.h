#ifndef VYK_SURFACE_SFCRAW_H
#define VYK_SURFACE_SFCRAW_H

#include "core/String.h"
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
    SfcRaw();
    explicit SfcRaw(char const* param);

    int init();
    // Its words of a text meant for several readers (the gridder's, the drawing's), marked as
    // taken; the others are left to the reader that owns the text.
    int readParam(ParamWords& words) override;
    bool isParamWord(char const* word) const override;
    // The working domain, and the station-density filter for its scale.
    int setDomain(Domain& d) override;
    int createHash();
    int getInfo(SfcData& obs, Datum& datum);
    int compute(Raw& raw) override;
    int print() const;
    int getPriority() const { return priority.get(); }

private:
    static ParamWord<SfcRaw> const WORDS[];

    String cityFile;
    int locPrior;
    int useStationId;
};

} // namespace VYK

#endif
