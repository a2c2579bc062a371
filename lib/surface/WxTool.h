#ifndef VYK_SURFACE_WXTOOL_H
#define VYK_SURFACE_WXTOOL_H

namespace VYK {

class CloudLayer;
class String;

// Conversions between the three present-weather notations of surface reports (WMO ww and wawa
// code figures, METAR groups, the older SAO codes), plain words for them, and the WMO
// visibility and cloud-base codes, compass words and cover letters.
//
// A stored weather (the `weather` of an observation) is WMO code digits, "!" followed by METAR
// groups joined by "_", or an SAO code; the operations taking a stored weather accept all three.
class WxTool {
public:
    // METAR text of a WMO present-weather code (ww) or automatic-station code (wawa); a single
    // blank for codes without one.
    static char const* getWmoWeather(int ww);
    static char const* getWmoAutoWeather(int wawa);

    // METAR text of an SAO code; `out` keeps its text when the code is unknown. Returns 1.
    static int getWeather(char const* sao, String& out);
    // SAO code of the first METAR group of a text (empty for a vicinity group). Returns 1.
    static int getSAWeather(char const* metar, String& out);

    // WMO ww code of a stored weather, directly or through its SAO code; 0 when unknown.
    static int getWmoFromWeather(char const* stored);
    static int getWmoFromSAWeather(char const* stored);

    // Plain words of one METAR group; 1 when anything was recognised.
    static int getTextFromWeather(char const* metar, String& out);
    // Plain words of a stored weather through its SAO code; the number of characters of the
    // SAO code that were used, 0 when none.
    static int getTextFromSAWeather(char const* stored, String& out);

    static float getWmoVis(int vv);                    // statute miles, Const::MISS for no visibility
    static float getWmoCldBase(int h);                 // feet, Const::MISS outside 0..9
    static int getWmoCeilingToCode(float feet);        // the WMO code of the height's range
    static float decodeDir(char const* word);          // degrees of a 16-point compass word
    static char const* getCloudStr(char const* cover); // word of a cover letter, "" when none

    // The cover and height a listing shows as sky cover and ceiling, picked going up through
    // the layers; a higher layer never lowers the cover found below it. 0 when n is below 1.
    static int setCloud(int n, CloudLayer const* layers, CloudLayer& out);
};

} // namespace VYK

#endif
