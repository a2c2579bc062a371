#ifndef VYK_SURFACE_SAOTOOL_H
#define VYK_SURFACE_SAOTOOL_H

namespace VYK {

class SfcData;
class SfcWmoData;

// Decodes one report of the older North American surface airways (SAO) code into a surface
// observation. An SAO report puts sky, visibility and weather first, then one slash-separated
// group of pressure, temperature, dew point, wind and altimeter, then remarks; Canadian and
// Mexican reports use variants of that group. No state: class operations only.
//
// Nothing in a report is trusted: a garbled or truncated report decodes as far as its groups
// fit, and what fits nowhere in the remarks becomes comment words.
class SaoTool {
public:
    // 0 when the report does not begin with a station and a type word (SA, SP, RS, SM), else 1.
    static int decode(SfcWmoData& report, SfcData& obs);
    // The text (at most 399 characters) as a report without heading, region or file date.
    static int decode(char* text, SfcData& obs);
    // Altimeter in inches of mercury from its three coded digits; Const::MISS for a negative
    // (missing) value.
    static float decodeAlt(float a);
};

} // namespace VYK

#endif
