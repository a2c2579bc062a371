#ifndef VYK_SURFACE_SFCWMODATA_H
#define VYK_SURFACE_SFCWMODATA_H

#include "core/Date.h"

namespace VYK {

// One coded surface report as the bulletin splitter hands it out: the report text gathered
// from its lines, the station, the report format, the region of origin and the bulletin
// heading with its day, hour and minute.
class SfcWmoData {
public:
    // Report formats.
    enum Format {
        METAR = 1,
        SPECI = 2,
        SA = 3,
        SP = 4,
        SYNOP = 5,
        SHIP = 6,
        BUOY = 7,
        DRIBU = 8,
        MOBIL = 9,
        CMAN = 10
    };
    // Regions of origin.
    enum Region { USA = 1, CANADA = 2, MEXICO = 3, OTHER = 4 };

    char id[11];           // station identifier
    char data[400];        // report text
    Date date;             // date of the bulletin file
    int day, hour, minute; // of the bulletin heading; Const::MISS when no heading was seen
    int format;            // Format; 0 or less: none
    int region;            // Region
    char header[21];       // the WMO heading line
    char bbb[4];           // the heading's indicator after the time ("RRA", "CCA", "AAB"); empty if none

    SfcWmoData();

    int init();
    int getDate(Date& d) const;

    // Short code ("ME", "sa", ...) and long name ("METAR", "SA", ...) of a format, and the
    // printed code of a region ("US", "CN", "MX", else "XX"); null for an unknown format.
    static char const* getFormatCode(int format);
    static char const* getFormatName(int format);
    static char const* getRegionCode(int region);

    int printData() const; // "station:format:region:text"
    int print() const;
};

} // namespace VYK

#endif
