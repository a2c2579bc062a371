/*
 * Stores one station's forecast columns and derives heights, distances, amounts and weather texts
 * from the category codes in them. Setters and getters are bounded by the station's column count,
 * while the conversions check only the array size and rely on init having filled the columns with
 * missing values. The model selects the ceiling and visibility scales, so it has to be set before
 * those are converted. The weather texts weigh the rain probability first, then severe weather,
 * then thunder, and last the precipitation type and amount.
 */
#include "guidance/MosData.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"

#include <cmath>

namespace VYK {

namespace {

constexpr float FMISS = static_cast<float>(Const::MISS);

// Ceiling categories in hundreds of feet; the NGM scale has no 1500 or 2500 ft classes.
constexpr float CEIL_NGM[10] = {FMISS, 1, 3, 7, 20, 50, 100, 250, FMISS, 500};
// The code itself is the index: code 4 means 1500 ft here but 2000 ft on the NGM scale, so a wrong
// model gives a plausible but false height.
constexpr float CEIL_OTHER[10] = {FMISS, 1, 3, 7, 15, 25, 50, 100, 250, 500};
// Visibility categories in statute miles.
constexpr float VIS_NGM[8] = {FMISS, 0.25f, 0.75f, 2, 4, 10, FMISS, FMISS};
// Code 5 is 4 miles here and 10 miles on the NGM scale.
constexpr float VIS_OTHER[8] = {FMISS, 0.125f, 0.375f, 0.75f, 2, 4, 6, 10};
// Precipitation amount categories in inches, the same for every model.
constexpr float PREC[7] = {0, 0.05f, 0.15f, 0.37f, 0.75f, 1.5f, 3.0f};

// Precipitation texts by amount category: freezing, snow, rain. Row 0 is every category the
// table does not name (a missing one included).
struct WxRow {
    char const* freezing;
    char const* snow;
    char const* rain;
};
constexpr WxRow WX6[6] = {{"-FZRA", "-SN", "-RA"}, {"-FZRA", "-SN", "-RA"}, {"-FZRA", "-SN", "-RA"},
                          {"FZRA", "SN", "-RA"},   {"+FZRA", "+SN", "RA"},  {"ZR+", "+SN", "+RA"}};
constexpr WxRow WX12[7] = {{"-FZRA", "-SN", "-RA"}, {"-FZRA", "-SN", "-RA"}, {"-FZRA", "-SN", "-RA"},
                           {"-FZRA", "-SN", "-RA"}, {"FZRA", "SN", "-RA"},   {"+FZRA", "+SN", "RA"},
                           {"+FZRA", "+SN", "+RA"}};

// The missing marker is excluded first so that an absent temperature is not taken for a freezing
// one.
bool below32(int v) { return v != Const::MISS && v < 32; }

// Code 3 gives 0.37 inches and code 0 a real zero; a code outside 0 to 6 gives missing.
float precOf(int const* a, int c) {
    if (c < 0 || c >= MosData::MAX_COL)
        return FMISS;
    int q = a[c];
    return q >= 0 && q <= 6 ? PREC[q] : FMISS;
}

// A missing code needs no test of its own, because its cast to float equals FMISS.
float snowOf(int const* a, int c) {
    if (c < 0 || c >= MosData::MAX_COL)
        return FMISS;
    return static_cast<float>(a[c]);
}

} // namespace

MosData::MosData() { init(); }

int MosData::init() {
    clearStation();
    normMax = normMin = normPop24 = Const::MISS;
    // Every int column array has to stand in this list, since the arrays have no initial values of
    // their own and one left out would be read uninitialised.
    int* arrays[] = {hour, t,    td,   wdir, wspd,    pop6, pop12, pop24, pot6,  pot12, pot24, post6, post12,
                     pozp, posn, tmax, tmin, ceiling, vis,  qpf6,  qpf12, qpf24, qsf6,  qsf12, qsf24};
    for (int* a : arrays)
        for (int c = 0; c < MAX_COL; c++)
            a[c] = Const::MISS;
    for (int c = 0; c < MAX_COL; c++) {
        ptype[c] = ' ';
        cover[c] = ' ';
        obvis[c][0] = '\0';
    }
    return 1;
}

int MosData::setNum(int n) {
    // The clamp is what lets inCol guard the arrays by comparing with num alone; 50 becomes 45.
    num = n < 0 ? 0 : n > MAX_COL ? MAX_COL : n;
    return 1;
}

int MosData::setCol(int* a, int c, int v) {
    if (!inCol(c))
        return 0;
    a[c] = v;
    return 1;
}

int MosData::getCol(int const* a, int c) const { return inCol(c) ? a[c] : Const::MISS; }

int MosData::setCover(int c, char v) {
    if (!inCol(c))
        return 0;
    cover[c] = v;
    return 1;
}

char MosData::getCover(int c) const { return inCol(c) ? cover[c] : ' '; }

int MosData::setPType(int c, char v) {
    if (!inCol(c))
        return 0;
    ptype[c] = v;
    return 1;
}

char MosData::getPType(int c) const { return inCol(c) ? ptype[c] : ' '; }

int MosData::setObvis(int c, char const* text) {
    if (!inCol(c))
        return 0;
    StrLib::copy(obvis[c], OBVIS_SIZE, text ? text : "");
    return 1;
}

int MosData::getObvis(int c, String& out) const {
    if (!inCol(c))
        return 0;
    out.set(obvis[c]);
    return 1;
}

int MosData::getInd(float hours) const {
    if (std::isnan(hours) || num < 1)
        return -1;
    for (int c = 0; c + 1 < num; c++)
        if (hour[c] != Const::MISS && hour[c + 1] != Const::MISS && hour[c] <= hours && hours < hour[c + 1])
            return c;
    int last = num - 1;
    return hour[last] != Const::MISS && hours == static_cast<float>(hour[last]) ? last : -1;
}

float MosData::cldHght(int c) const {
    // A clear sky has no ceiling height, whatever code stands in the column.
    if (!inArray(c) || cover[c] == 'C')
        return FMISS;
    int k = ceiling[c];
    if (k < 0 || k > 9)
        return FMISS;
    return model == NGM ? CEIL_NGM[k] : CEIL_OTHER[k];
}

float MosData::visibility(int c) const {
    if (!inArray(c))
        return FMISS;
    int k = vis[c];
    if (k < 0 || k > 7)
        return FMISS;
    return model == NGM ? VIS_NGM[k] : VIS_OTHER[k];
}

float MosData::quantPrec6(int c) const { return precOf(qpf6, c); }
float MosData::quantPrec12(int c) const { return precOf(qpf12, c); }
float MosData::quantPrec24(int c) const { return precOf(qpf24, c); }
float MosData::snow6(int c) const { return snowOf(qsf6, c); }
float MosData::snow12(int c) const { return snowOf(qsf12, c); }
float MosData::snow24(int c) const { return snowOf(qsf24, c); }

// Takes the first value present in columns c to c + 2: with column 4 missing and 40 in column 5,
// asking for column 4 gives 40. The caller has checked that c is not negative.
int MosData::sixHour(int const* a, int c) const {
    for (int k = c; k <= c + 2; k++)
        if (k < num && k < MAX_COL && a[k] != Const::MISS)
            return a[k];
    return Const::MISS;
}

int MosData::precWeather(int c, int q, bool twelve, String& text) const {
    WxRow const* table = twelve ? WX12 : WX6;
    int rows = twelve ? 7 : 6;
    // The tables grade the same amount differently: code 4 with snow is +SN over 6 hours but SN
    // over 12.
    WxRow const& row = q >= 1 && q < rows ? table[q] : table[0];
    char type = ptype[c];
    // Without a usable type letter the temperatures decide: one known value under 32 among
    // temperature, maximum and minimum makes it snow, otherwise rain.
    if (type != 'Z' && type != 'S' && type != 'R')
        type = below32(t[c]) || below32(tmax[c]) || below32(tmin[c]) ? 'S' : 'R';
    text.set(type == 'Z' ? row.freezing : type == 'S' ? row.snow : row.rain);
    return 1;
}

// Compares visibility categories, not miles, and writes nothing when no case fits, so callers must
// clear the text first.
int MosData::obstruction(int c, String& text) const {
    int v = vis[c];
    char const* o = obvis[c];
    if (v == Const::MISS || v < 1)
        return 1;
    if (v <= 3 && o[0] == 'F')
        text.set("FG");
    else if (v <= 4 && o[0] == 'H')
        text.set("HZ");
    else if (StrLib::equal(o, "BR"))
        text.set("BR");
    else if (StrLib::equal(o, "BL"))
        text.set("BLSN");
    return 1;
}

int MosData::weather6(int c, String& text) const {
    text.set("");
    if (!inArray(c))
        return 1;
    int q = sixHour(qpf6, c), p = sixHour(pop6, c);
    int th = sixHour(pot6, c), sv = sixHour(post6, c);
    // From 25 percent on the period counts as wet; below that, or with no probability, only an
    // obstruction can be reported.
    if (p == Const::MISS || p < 25)
        return obstruction(c, text);
    // Severe weather outranks thunder: severe 25 with thunder 40 gives +TSRA, severe 10 with
    // thunder 40 gives -TSRA.
    if (sv != Const::MISS && sv > 20)
        text.set("+TSRA");
    else if (th != Const::MISS && th > 30)
        text.set("-TSRA");
    else
        precWeather(c, q, false, text);
    return 1;
}

int MosData::weather12(int c, String& text) const {
    text.set("");
    if (!inArray(c))
        return 1;
    // Probability, severe chance and amount come from this column alone; only thunder also looks
    // two columns ahead.
    int p = pop12[c], sv = post12[c];
    auto thunder = [this](int k) {
        // The bounds are needed because c + 2 can run past the last column.
        return k < num && k < MAX_COL && pot12[k] != Const::MISS && pot12[k] > 30;
    };
    if (p == Const::MISS || p < 25)
        return obstruction(c, text);
    if (sv != Const::MISS && sv > 20)
        text.set("+TSRA");
    else if (thunder(c) || thunder(c + 2))
        text.set("-TSRA");
    else
        precWeather(c, qpf12[c], true, text);
    return 1;
}

} // namespace VYK
