// TEMPORARY STUB (not committed): stands in for the splitter's report until it lands on main.
#ifndef VYK_SURFACE_SFCWMODATA_H
#define VYK_SURFACE_SFCWMODATA_H
#include "core/Date.h"
namespace VYK {
class SfcWmoData {
public:
    char id[11];
    char data[400];
    Date date;
    int day, hour, minute;
    int format;
    int region;
    char header[21];
    SfcWmoData() { init(); }
    int init() { id[0] = data[0] = header[0] = 0; day = hour = minute = format = region = 0; date.init(); return 1; }
};
}
#endif
