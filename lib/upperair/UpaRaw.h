#ifndef VYK_UPPERAIR_UPARAW_H
#define VYK_UPPERAIR_UPARAW_H

#include "core/String.h"
#include "fields/PointReader.h"
#include "geo/CityHash.h"

namespace VYK {

class Datum;
class Level;
class Raw;
class UpaData;
class UpaFile;
class UpaRawinData;
class VarSpec;

// Turns one upper-air data file into point data at one level: every report of a station of
// the upper-air station file inside the working domain becomes a sounding, and each requested
// variable is evaluated from it at the requested level. Reports of unknown stations are dropped.
class UpaRaw : public PointReader {
public:
    UpaRaw();
    explicit UpaRaw(char const* param);

    int init();
    int setLevel(char const* text);
    int createHash();
    // Station elevation, and the position when the sounding has none, from the station file;
    // 0 when the station is not in it.
    int getInfo(UpaData& sounding);
    // The next report of a known station merged into a sounding on the station file's
    // elevation, the datum reset and placed at it; 0 at the end of the file. Reports of
    // stations missing from the station file are passed over.
    int readSounding(UpaFile& file, UpaRawinData& report, UpaData& sounding, Datum& datum);
    // A field without a level of its own takes the given one, when that is set.
    int updateSpec(VarSpec& spec, Level& level);
    int readParam(ParamWords& words) override;
    bool isParamWord(char const* word) const override;
    // 0 when the file cannot be opened or no variable is requested; no report accepted is
    // still a success with described fields and no points.
    int compute(Raw& raw) override;
    int print() const;
    // The station file's priority of the station getInfo last accepted (0 the most important),
    // by which a plan view orders its station models; Const::MISS for one it did not list.
    int getStationPrior() const { return stationPrior; }

private:
    static ParamWord<UpaRaw> const WORDS[];
    String level;
    CityHash hash;
    int stationPrior = 0;
};

} // namespace VYK

#endif
