#ifndef VYK_UPPERAIR_PROFFILE_H
#define VYK_UPPERAIR_PROFFILE_H

#include "core/Date.h"
#include "upperair/BufrFile.h"

namespace VYK {

class Filename;
class ProfData;

// Wind-profiler observations coded in BUFR, one subset after the other. Both network forms are
// read: heights as increments (0-07-005) or as heights (0-07-007, or 0-07-006 above the station),
// winds as u and v (0-11-003/004) or as direction and speed (0-11-001/002); the vertical
// component (0-11-006) completes a level. netCDF profiler files are recognised, not read.
class ProfFile {
public:
    enum Kind { BUFR = 0, NETCDF = 1 };

    ProfFile();
    explicit ProfFile(char const* name);
    explicit ProfFile(Filename& files);
    ~ProfFile();
    ProfFile(ProfFile const&) = delete;
    ProfFile& operator=(ProfFile const&) = delete;

    // -1 when the file cannot be opened, 1 for netCDF ("CDF" first), 0 otherwise.
    static int checkType(char const* name);

    int open(char const* name);
    int open(Filename& files);
    bool isOpen() const;
    int close();
    int setDate(Date& date);

    // The next subset; 0 when none is left. Levels beyond what ProfData holds are counted and
    // named in a warning, never stored.
    int read(ProfData& out);

    int getNumSubsets() const;
    int getDropped() const; // levels of the last subset that did not fit

private:
    int kind;
    bool opened;
    Date date;
    BufrFile bufr;
    int numSubsets;
    float increment; // the last height increment
    int subsetsRead;
    int dropped;
};

} // namespace VYK

#endif
