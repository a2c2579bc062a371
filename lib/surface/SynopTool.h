#ifndef VYK_SURFACE_SYNOPTOOL_H
#define VYK_SURFACE_SYNOPTOOL_H

namespace VYK {

class SfcData;
class SfcWmoData;

// Decoder of surface reports in the SYNOP code forms: land stations (FM 12), ships (FM 13),
// drifting buoys (FM 18), mobile land stations (FM 14) and coastal automated stations, with the
// code-table conversions they need. The report is walked group by group; a group that does not
// fit the pattern expected at its place stops its section and is left for the next section
// marker, so a garbled group costs only the values behind it in its own section.
class SynopTool {
public:
    // Decodes one report into obs (reset first). 1 when a station identifier was found, 0 when
    // the report must be skipped.
    static int decode(SfcWmoData& report, SfcData& obs);
    // The same for a bare report text (at most MAX_TEXT characters are used) without a date
    // or format.
    static int decode(char* text, SfcData& obs);

    static float ceiling(int h);                  // cloud-base code h to feet, Const::MISS outside 0..9
    static int toCeilingCode(float feet);         // the code of the height's range
    static float visibility(int vv);              // visibility code VV to statute miles
    static int weather(int ww, char* text);       // "!" and the METAR form of ww; "" when none
    static int autoweather(int wawa, char* text); // the same for automatic-station codes

    // Room a weather text needs (that of SfcData::weather).
    static constexpr int WEATHER_SIZE = 21;
    static constexpr int MAX_TEXT = 400;
};

} // namespace VYK

#endif
