#ifndef VYK_SURFACE_METARTOOL_H
#define VYK_SURFACE_METARTOOL_H

namespace VYK {

class SfcData;
class SfcWmoData;

// Decodes one METAR or SPECI report into a surface observation. The report is walked group by
// group in the order of the code; a group that fits no pattern of its place is left for the
// next one, and remarks that are not understood become comment words. A garbled or truncated
// report decodes as far as it goes; nothing fails.
class MetarTool {
public:
    // 0 for a report whose body says "NIL" (the observation's reportType is then 0), else 1.
    static int decode(SfcWmoData const& report, SfcData& obs);
    // The same for a bare report text (at most 399 characters are used), without a bulletin
    // heading, date or region.
    static int decode(char const* text, SfcData& obs);
};

} // namespace VYK

#endif
