#ifndef VYK_SURFACE_SFCCDFFILE_H
#define VYK_SURFACE_SFCCDFFILE_H

#include "core/Date.h"
#include "fields/NetCdfFile.h"
#include "surface/SfcFormat.h"

namespace VYK {

class SfcData;

// Surface observations as a netCDF classic file: one record per observation along the
// unlimited dimension "report", metric units, "long_name"/"units" attributes and a float
// fill value of -9999. Which of the hour-dependent variables (tendency and precipitation,
// snow, sea state, extreme temperatures, sunshine) a file has depends on the hour of the file
// date, so set the date before opening for writing.
//
// Modes: 0 read, 1 create, 2 append (the records already in the file are kept and new ones
// follow them; a file that does not exist yet is created as in mode 1).
class SfcCdfFile final : public SfcFormat {
public:
    // The variables of the file, in the order they are defined.
    enum Var {
        ID,
        REGION,
        TIME,
        LAT,
        LON,
        ELEV,
        T,
        TD,
        PSL,
        ALTIM,
        SPD,
        DIR,
        GUST,
        WX,
        ZCL,
        CC,
        CLOUDTYPE,
        VIS,
        PTEND,
        DELP,
        PRECIP,
        REFTIME_PRECIP,
        SNOW,
        SST,
        WAVE_PER,
        WAVE_HGT,
        TMAX,
        TMIN,
        TMAX6,
        TMIN6,
        SUNSHINE,
        REMARKS,
        NUM_VARS
    };

    SfcCdfFile();
    explicit SfcCdfFile(char const* name);
    SfcCdfFile(char const* name, int mode);
    SfcCdfFile(SfcCdfFile const&) = delete;
    SfcCdfFile& operator=(SfcCdfFile const&) = delete;
    ~SfcCdfFile() override;

    // 1 when the file begins with "CDF", 0 when not, -1 when it cannot be opened.
    static int checkType(char const* name);

    int open(char const* name, int mode);
    // The same; this format has no compressed form.
    int open(char const* name, int mode, int compression) override;
    bool isOpen() const override;
    int rewind() override;
    int close() override; // 0 when not open or when the file could not be completed
    int setDate(Date const& d) override;
    int getDate(Date& d) const override;

    // The next record; 0 at the end or when not open.
    int read(SfcData& obs) override;
    // Appends a record; 0 when the file is not open for writing or a value could not be
    // written (the others are still written).
    int write(SfcData const& obs) override;

    int getNumRecords() const;
    bool hasVar(Var v) const; // whether the open file holds the variable

private:
    int define();
    int lookUp(char const* name);
    int recordsHeld(char const* name, int report);

    int type;
    int mode;
    int record;
    int numRecords;
    NetCdfFile cdf;
    Date date;
    bool opened;
    int varIds[NUM_VARS];
    int remarksLen;
    int numLayers;
};

} // namespace VYK

#endif
