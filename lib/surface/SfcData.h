#ifndef VYK_SURFACE_SFCDATA_H
#define VYK_SURFACE_SFCDATA_H

#include "core/Date.h"
#include "fields/CloudLayer.h"

#include <cstdint>

namespace VYK {

class String;

// One surface observation: station, time, measured and reported values, up to five cloud
// layers, present weather and remarks. Decoders fill the fields directly; every absent number
// is Const::MISS and every absent single-character code a blank. Copied by plain assignment.
//
// `weather` holds WMO ww digits, "!" followed by METAR groups joined by "_" (never a blank), or
// an SAO code; empty when no weather was reported.
class SfcData {
public:
    static constexpr int MAX_CLOUD = 5;
    // Hectopascals to the inch of mercury, exactly (3386.389 Pa). Every conversion of the
    // altimeter setting uses it both ways, so that a value filed in one unit and listed in
    // the other comes back where it was.
    static constexpr double HPA_PER_INHG = 33.8638866667;
    // The highest cloud base the three figures of a coded height can give, in feet.
    static constexpr float MAX_CLOUD_FT = 99900;

    // Bits of compare() and update(), one per group of fields.
    enum Group {
        TYPE = 0x1,
        TIME = 0x2,
        TEMP = 0x4,
        PRES = 0x8,
        WIND = 0x10,
        WX = 0x20,
        CLD = 0x40,
        VIS = 0x80,
        PTND = 0x100,
        PREC = 0x200,
        EXTT = 0x400,
        SNOW = 0x800,
        SOL = 0x1000,
        SEA = 0x2000,
        CTYP = 0x4000,
        COM = 0x8000,
    };

    char id[11];          // ICAO letters, WMO number digits or call sign; empty: no data
    char name[25];        // station name
    char stationType[12]; // "SHIP", "ME", or the SAO type word
    int reportType;       // report format code of the decoder; 0 when not set
    int stationBits;      // 4: automatic station
    long wmoNumber;
    float lat, lon;               // degrees north and east
    float elev;                   // metres
    Date date;                    // observation time, UTC
    int flag;                     // 1: the report had remarks, 2: the remarks name the automated station type
    float temp, dewp;             // degrees Celsius
    float windDir;                // degrees; 0 with speed 0 is calm
    float windSpeed, windGust;    // knots
    float slp;                    // sea-level pressure, mb
    float alt;                    // altimeter setting, inches of mercury
    float vis;                    // statute miles
    CloudLayer clouds[MAX_CLOUD]; // ascending; cover characters, heights in feet
    int numCloud;                 // layers in use, 0..5
    char weather[21];             // present weather, see above
    int ptendType;                // pressure tendency characteristic, WMO code 0..9
    float ptend;                  // 3-hour pressure change, mb
    float prec1, prec3, prec6, prec12, prec24; // precipitation over 1..24 hours, mm
    int lowCloudAmount;                        // WMO digit character, '-' not reported
    char cloudTypes[3];                        // low, middle, high type digits, '-' not reported
    float maxTemp, minTemp;                    // degrees Celsius
    float maxTemp6, minTemp6;                  // 6-hour extremes, degrees Celsius
    float snowCover;                           // cm
    float solar;                               // sunshine, minutes
    float sst;                                 // sea-surface temperature, degrees Celsius
    float wavePeriod;                          // seconds
    float waveHeight;                          // metres
    char comment[100];                         // remarks, words separated by blanks

    SfcData();

    int init();

    int getDate(Date& d) const;
    int64_t getSeconds() const;
    int getTime() const; // hour * 100 + minute
    int getHour() const; // nearest hour: minute 50 and later counts as the next
    int weatherText(String& out) const;

    // Layer i in 0..4; setting a layer raises numCloud to cover it.
    int setCldHeight(int i, float h);
    int setCldCover(int i, char c);
    float getCldHeight(int i) const;
    char getCldCover(int i) const;
    // Cloud type i: 0 low, 1 middle, 2 high.
    int setCldType(int i, char c);
    char getCldType(int i) const;
    // The lowest broken or overcast layer's height (else the highest few or scattered one),
    // and the cover class of the highest layer.
    float getCldHeight() const;
    char getCldCover() const;

    int setComment(char const* text);
    int addComment(char const* word);        // the word and one blank
    int addComment(char const* text, int n); // at most n blank-separated pieces of up to 20 characters
    char const* getComment() const;

    int setFlag(int f);
    int orFlag(int f);
    int getFlag() const;

    int print() const;
    // The lister line; for a record without id the column header, and 0.
    int outString(String& s) const;
    int printLine() const;

    // Groups of fields that differ between two records (bits of Group).
    static int compare(SfcData const& a, SfcData const& b);
    static int printDiff(int bits);
    // Takes the values of the selected groups that the newer report has.
    int update(SfcData const& newer, int bits);
    // Clears implausible values.
    int validate();
    // Whether the report holds any observed value (the station's place and time are none).
    bool hasValues() const;
};

} // namespace VYK

#endif
