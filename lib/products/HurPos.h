#ifndef VYK_PRODUCTS_HURPOS_H
#define VYK_PRODUCTS_HURPOS_H

#include "core/Date.h"

namespace VYK {

// One position of a tropical cyclone, analysed (num is the advisory number, "23" or "23A") or
// forecast (num is the lead time, "+12"), with the code tables that name basins, storm types and
// intensity levels. A plain value.
class HurPos {
public:
    static constexpr int NAME_SIZE = 20;
    static constexpr int NUM_SIZE = 10;

    // Basin codes.
    enum Basin { ATLANTIC = 1, E_PACIFIC, C_PACIFIC, W_PACIFIC, S_PACIFIC, N_INDIAN, S_INDIAN };
    // Storm types; 0 (tropical) is the smallest, so merged tracks keep the most tropical type.
    enum Type { TROPICAL = 0, POST_TROPICAL, SUBTROPICAL, EXTRATROPICAL, REMNANT };
    // Intensity levels: 1 wave, 2 depression, 3 storm, 4-7 Saffir-Simpson categories 1-4, 8 a
    // category 4 of super typhoon strength, 9 category 5.
    enum Level { WAVE = 1, DEPRESSION, STORM, CAT1, CAT2, CAT3, CAT4, CAT4_SUPER, CAT5 };

    int basin;
    char name[NAME_SIZE];
    char num[NUM_SIZE];
    Date date;
    float lat;  // degrees north
    float lon;  // degrees east
    float wind; // maximum sustained wind, knots
    float pres; // minimum central pressure, millibars
    int level;
    int type;

    HurPos();
    int init();

    // The season year: southern-hemisphere seasons (basins 5 and 7) start in July.
    int getSeason() const;

    static int getLevel(float windKnots);
    static char const* getLoc(int basin);
    static char const* getLocAbbr(int basin);
    // The basin as the dumps name it ("Eastern Pacific").
    static char const* getLocName(int basin);
    // The type word of a track point: WV, TD, TS, HU by level for tropical storms, else P, S,
    // E or R.
    static char const* getType(int type, int level);
    // 0 for the tropical words WV, TD, TS and HU, 1 for anything else.
    static int getType(char const* word);
    static char const* getTypeAbbr(int type);
    static char const* getLevelAbbr(int level);
    static char const* getLabel(int basin, int type, int level);
    // Whether a storm name is fit to become part of a file name: upper-case letters, digits and
    // '-' only, at most 19 characters.
    static bool validName(char const* name);

    // The position as one line of a track table: number, position, time, wind, pressure and
    // label (a dash for a wind or pressure that is not positive), ended by a newline.
    int formatLine(char* out, int size) const;

    int print() const;
};

} // namespace VYK

#endif
