#ifndef VYK_UPPERAIR_UPARAW_H
#define VYK_UPPERAIR_UPARAW_H

#include "core/Filename.h"
#include "core/String.h"
#include "geo/CityHash.h"
#include "geo/Domain.h"

namespace VYK {

class Level;
class Raw;
class UpaData;
class VarSpec;

// Turns one upper-air data file into point data at one level: every report of a station of
// the upper-air station file inside the working domain becomes a sounding, and each requested
// variable is evaluated from it at the requested level. Reports of unknown stations are dropped.
class UpaRaw : public Filename {
public:
    UpaRaw();
    explicit UpaRaw(char const* param);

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
    int setVarFile(char const* name);
    int setVariable(char const* list);
    int setLevel(char const* text);
    int createHash();
    // Station elevation, and the position when the sounding has none, from the station file;
    // 0 when the station is not in it.
    int getInfo(UpaData& sounding);
    // A field without a level of its own takes the given one, when that is set.
    int updateSpec(VarSpec& spec, Level& level);
    int setParam(char const* text);
    // 0 when the file cannot be opened or no variable is requested; no report accepted is
    // still a success with described fields and no points.
    int compute(Raw& raw);
    int print() const;
    Domain& getDomain() { return domain; }

private:
    String variable;
    String varFile;
    String level;
    Domain domain;
    CityHash hash;
};

} // namespace VYK

#endif
