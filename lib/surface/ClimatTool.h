#ifndef VYK_SURFACE_CLIMATTOOL_H
#define VYK_SURFACE_CLIMATTOOL_H

namespace VYK {

class ClimatData;

// Decoding of one CLIMAT report (WMO FM 71) into a ClimatData, group by group with the report
// scanner: groups that do not fit are left in place, a section whose marker is absent is skipped.
class ClimatTool {
public:
    // 1 when the station identifier and the 111 marker were found, 0 otherwise (with a warning).
    static int decode(char const* text, ClimatData& rec);
};

} // namespace VYK

#endif
