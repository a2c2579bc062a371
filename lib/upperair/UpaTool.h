#ifndef VYK_UPPERAIR_UPATOOL_H
#define VYK_UPPERAIR_UPATOOL_H

namespace VYK {

class UpaData;
class UpaLevel;
class Wind;
class UpaRawinData;
class UpaWmoData;

// Operations on upper-air reports: decoding of the coded TEMP (FM 35) and PILOT (FM 32) parts
// into a station's raw report, the merge of a raw report into a sounding, and the lookup of a
// station in an upper-air data file. The decoders add to the report they are given, so the
// parts of one station decoded one after another accumulate; they never reset it.
class UpaTool {
public:
    // Runs the decoder of the part's type and sorts the report.
    static int decode(UpaWmoData& part, UpaRawinData& raw);
    static int decode(char const* text, UpaRawinData& raw);

    // Standard isobaric levels of TEMP parts A and C (and their ship and mobile forms).
    static int decodeTTAA(UpaWmoData& part, UpaRawinData& raw);
    // Significant temperature levels of TEMP parts B and D.
    static int decodeTTBB(UpaWmoData& part, UpaRawinData& raw);
    // Winds at standard levels of PILOT part A.
    static int decodePPAA(UpaWmoData& part, UpaRawinData& raw);
    // Winds at fixed heights of PILOT parts B and D.
    static int decodePPBB(UpaWmoData& part, UpaRawinData& raw);

    // The sounding of a raw report: levels merged and sorted, heights, pressures,
    // temperatures and winds filled in. The caller resets data first.
    static int merge(UpaRawinData& raw, UpaData& data);

    // The report of station id in an upper-air data file; 0 when the file cannot be opened or
    // has no such report.
    // Whether a report or station is the one asked for: by its identifier (in any case) or,
    // five digits, by its WMO number, as a forecaster names stations either way.
    static bool isStation(char const* id, char const* wmo, char const* asked);
    static int getStation(char const* file, char const* id, UpaRawinData& raw);
    static int getStation(char const* file, char const* id, UpaData& data);

    // Listings of a sounding on standard output: the station block, the level table with
    // derived quantities, the wind table with ground- and storm-relative winds, and the storm
    // parameters by layer depth. A level with a missing pressure prints the table's header.
    static int printLocate(UpaData const& d);
    static int printLevel(UpaLevel const& l);
    static int printTable(UpaData const& d);
    // The storm motion from the 0-6 km mean wind; missing when there is none.
    static int calcStorm(UpaData const& d, Wind& storm);
    static int printWindLevel(UpaLevel const& l, Wind const& storm);
    static int printWind(UpaData const& d, Wind const& storm);
    static int printStormTable(UpaData const& d, Wind const& storm);
};

} // namespace VYK

#endif
