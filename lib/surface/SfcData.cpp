/*
 * Holds one surface weather report and provides the work done on it: resetting, filling in, range
 * checking, merging with a newer report and printing. It relies on a shared notion of "missing",
 * Const::MISS for numbers and a blank or NUL for character codes, so a value is tested before it
 * is shown or merged. A record starts out blank from init(), is filled through the setters or
 * directly, and validate() turns implausible values back into missing ones. compare() yields a
 * mask of differing groups, which printDiff() spells out and update() accepts as its selection;
 * both walk the same field tables.
 */
#include "surface/SfcData.h"

#include "core/Calc.h"
#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "surface/WxTool.h"

#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

// Float fields are tested with exact equality, so they must be given this very constant. A value
// computed from a missing one no longer equals it and would pass as real data.
constexpr float MISSF = static_cast<float>(Const::MISS);

inline bool present(float v) { return v != MISSF; }
// The overload is picked by argument type. A long matches none of the three exactly and would be
// ambiguous, so wmoNumber is compared with Const::MISS directly.
inline bool present(int v) { return v != Const::MISS; }
// A character code is absent when blank; an unset cloud layer holds NUL.
inline bool present(char c) { return c != ' ' && c != 0; }
inline bool validIndex(int i, int n) { return i >= 0 && i < n; }
inline bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Room for every column of a listing line at the widest a float prints, so that no line is
// ever cut; every piece is appended within it.
constexpr int LISTING_ROOM = 1024;

// A value in its column's format, or the column's blanks when it is missing.
void addNumber(String& line, char const* format, float v, char const* missing) {
    // The blanks in `missing` must be as wide as the format prints, or the columns to the right
    // shift: "%3.0f " goes with four blanks.
    if (present(v))
        line.aprintf(format, v);
    else
        line.aprintf("%s", missing);
}

// Test for a missing value before calling, because the result would no longer equal MISSF. The
// arithmetic stays in float, so 21.5 gives 70.7 with no integer division.
float fahrenheit(float c) { return c * 9 / 5 + 32; }

// Cover classes of the ceiling-style height and of the total cover.
enum class Sky { OTHER, FEW, SCATTERED, BROKEN, OVERCAST, OBSCURED };

// Accepts both letter covers and okta digits, so '3' and 'S' fall in the same class. Clear sky
// ('C', '0'), blanks and the lower-case thin covers all end up as OTHER.
Sky skyOf(char c) {
    switch (c) {
    case 'F':
    case '1':
        return Sky::FEW;
    case 'S':
    case '2':
    case '3':
        return Sky::SCATTERED;
    case 'B':
    case '4':
    case '5':
    case '6':
        return Sky::BROKEN;
    case 'O':
    case '7':
    case '8':
        return Sky::OVERCAST;
    case 'X':
    case '9':
        return Sky::OBSCURED;
    default:
        return Sky::OTHER;
    }
}

// Words of the debug dump for each cover character.
struct CoverWord {
    char const* covers;
    char const* word;
};
// Each character of `covers` is a separate code for the word, so "23S" matches '2', '3' or 'S'.
// The search is case-sensitive: 'B' is broken while 'b' is thin broken.
CoverWord const coverWords[] = {
    {"0C", "clear"},         {"1F", "few"},
    {"23S", "scattered"},    {"456B", "broken"},
    {"78O", "overcast"},     {"9X", "obscured"},
    {"b", "thin broken"},    {"o", "thin overcast"},
    {"s", "thin scattered"}, {"x", "partially obscured"},
};

// Cover column of the lister line; the okta digits 0..8 print as eighths.
struct CoverColumn {
    char cover;
    char const* text;
};
// Every text is five characters wide. A cover not listed here leaves the five blanks that
// outString() starts from, unless it is an okta digit.
CoverColumn const coverColumns[] = {
    {'9', "  X  "}, {'X', "  X  "}, {'B', " BKN "}, {'C', " CLR "}, {'F', " FEW "}, {'O', " OVC "},
    {'S', " SCT "}, {'b', "-BKN "}, {'o', "-OVC "}, {'s', "-SCT "}, {'x', " -X  "},
};

char const* const HEADER =
    "ID     TIME   T  TD  RH DIR SPD GST ALT SLP VIS CIL  COV WX  MAX MIN  PR6 PR24 SC";

// Fields compared and merged value by value: group bit, field, message of a difference and
// of an update.
struct FloatField {
    int bit;
    float SfcData::*field;
    char const* differs;
    char const* updated;
};
// A row here makes a field take part in both compare() and update(). The rows of one group are
// visited in table order, which sets the order of its messages. init(), hasValues() and the
// plausibility limits name their fields separately, so a new field has to be added there as well.
FloatField const floatFields[] = {
    {SfcData::TEMP, &SfcData::temp, "Different temperatures\n", "Update temp\n"},
    {SfcData::TEMP, &SfcData::dewp, "Different dewpoints\n", "Update dewpoint\n"},
    {SfcData::PRES, &SfcData::slp, "Different SLP pressures\n", "Update SL pressure\n"},
    {SfcData::PRES, &SfcData::alt, "Different altimeter settings\n", "Update altimeter setting\n"},
    {SfcData::WIND, &SfcData::windDir, "Different wind direction\n", "Update wind direction\n"},
    {SfcData::WIND, &SfcData::windSpeed, "Different wind speed\n", "Update wind speed\n"},
    {SfcData::WIND, &SfcData::windGust, "Different wind gusts\n", "Update wind gust\n"},
    {SfcData::VIS, &SfcData::vis, "Different visibility\n", "Update visibility\n"},
    {SfcData::PTND, &SfcData::ptend, "Different pressure tendencies\n", "Update pressure tendency\n"},
    {SfcData::EXTT, &SfcData::maxTemp, "Different max temp\n", "Update max temp\n"},
    {SfcData::EXTT, &SfcData::minTemp, "Different min temp\n", "Update min temp\n"},
    {SfcData::EXTT, &SfcData::maxTemp6, "Different 6 hr max temp\n", "Update 6 hr max temp\n"},
    {SfcData::EXTT, &SfcData::minTemp6, "Different 6 hr min temp\n", "Update 6 hr min temp\n"},
    {SfcData::SNOW, &SfcData::snowCover, "Different snow cover\n", "Update snow cover\n"},
    {SfcData::SOL, &SfcData::solar, "Different solar duration\n", "Update solar duration\n"},
    {SfcData::SEA, &SfcData::sst, "Different sea surface temperatures\n",
     "Update sea surface temperatures\n"},
    {SfcData::SEA, &SfcData::wavePeriod, "Different wave period\n", "Update wave period\n"},
    {SfcData::SEA, &SfcData::waveHeight, "Different wave height\n", "Update wave height\n"},
};

// Precipitation amounts; the 1-hour amount is compared but never merged.
struct PrecField {
    float SfcData::*field;
    char const* differs;
    char const* updated;
    char const* deleted;
};
// Kept apart from the float table because a stored amount can also be deleted in a merge. A null
// `updated` marks a row that update() skips, so the null texts of the first row never reach the
// debug output.
PrecField const precFields[] = {
    {&SfcData::prec1, "Different 1 hr precip\n", nullptr, nullptr},
    {&SfcData::prec3, "Different 3 hr precip\n", "Update 3 hr precip\n", "Deleted 3 hr precip\n"},
    {&SfcData::prec6, "Different 6 hr precip\n", "Update 6 hr precip\n", "Deleted 6 hr precip\n"},
    {&SfcData::prec12, "Different 12 hr precip\n", "Update 12 hr precip\n", "Deleted 12 hr precip\n"},
    {&SfcData::prec24, "Different 24 hr precip\n", "Update 24 hr precip\n", "Deleted 24 hr precip\n"},
};

// Values whose presence in a newer report shows that it carries the additional groups.
float SfcData::*const additionalGroups[] = {
    &SfcData::ptend,   &SfcData::prec3,   &SfcData::prec6,      &SfcData::prec12,     &SfcData::prec24,
    &SfcData::maxTemp, &SfcData::minTemp, &SfcData::maxTemp6,   &SfcData::minTemp6,   &SfcData::snowCover,
    &SfcData::solar,   &SfcData::sst,     &SfcData::wavePeriod, &SfcData::waveHeight,
};

// Indexed by bit position, so the order must follow the Group values: WX is 0x20, bit 5, and the
// sixth word is "wx ".
char const* const groupWords[] = {"type ", "time ", "temp ", "pres ", "wind ", "wx ",  "cld ",  "vis ",
                                  "ptnd ", "prec ", "extt ", "snow ", "sol ",  "sea ", "ctyp ", "com "};

// Plausible ranges, limits included.
struct Limits {
    float SfcData::*field;
    float low, high;
};
// The units are those of the stored fields: Celsius, knots, millibars, inches of mercury, miles
// and millimetres. A changed storage unit needs new limits here.
Limits const limits[] = {
    {&SfcData::temp, -100, 150},     {&SfcData::dewp, -100, 150},     {&SfcData::slp, 900, 1150},
    {&SfcData::alt, 26, 33},         {&SfcData::windDir, 0, 360},     {&SfcData::windSpeed, 0, 100},
    {&SfcData::windGust, 0, 150},    {&SfcData::vis, 0, 150},         {&SfcData::ptend, -10, 10},
    {&SfcData::prec3, 0, 300},       {&SfcData::prec6, 0, 400},       {&SfcData::prec12, 0, 500},
    {&SfcData::prec24, 0, 500},      {&SfcData::maxTemp, -100, 150},  {&SfcData::minTemp, -100, 150},
    {&SfcData::maxTemp6, -100, 150}, {&SfcData::minTemp6, -100, 150}, {&SfcData::snowCover, -100, 150},
    {&SfcData::solar, -100, 150},    {&SfcData::sst, -100, 150},      {&SfcData::wavePeriod, 0, 10},
    {&SfcData::waveHeight, 0, 20},
};

// Inside the limits; NaN is not.
inline bool within(float v, float low, float high) { return v >= low && v <= high; }

// The METAR text of a stored weather, for the lister column and the plain words.
void metarOf(char const* weather, String& metar) {
    metar.clear();
    // The first character decides the form: a digit means a WMO code, '!' means METAR text whose
    // mark is dropped, and the rest goes through the WxTool lookup. Both outString() and
    // weatherText() depend on this one decision.
    if (*weather >= '0' && *weather <= '9') {
        // The bound in the loop stops after the number reaches 1000, so the largest result is 999
        // * 10 + 9 = 9999 and a long run of digits cannot overflow.
        int ww = 0;
        for (char const* s = weather; *s >= '0' && *s <= '9' && ww < 1000; ++s)
            ww = ww * 10 + (*s - '0');
        metar.copy(WxTool::getWmoWeather(ww));
    } else if (*weather == '!') {
        metar.copy(weather + 1);
    } else {
        WxTool::getWeather(weather, metar);
    }
}

// Integer part of a scaled value for a fixed-width column, or false when it has none.
bool scaled(float v, float add, float times, int& result) {
    // `add` offsets float values that lie just under their decimal, since the cast below cuts off
    // the fraction. An altimeter setting of 29.92 gives (29.92 + 0.002) * 100 = 2992.2, then 2992,
    // and the column shows 992.
    double x = (static_cast<double>(v) + add) * times;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. It
    // also keeps the value inside what an int can hold, as converting a larger one is undefined.
    if (!(x > -1e9 && x < 1e9))
        return false;
    // Only the last three digits fit the column: 1013.2 mb becomes 10132 tenths and is listed as
    // 132.
    result = static_cast<int>(x) % 1000;
    return true;
}

} // namespace

SfcData::SfcData() { init(); }

// Can be called again to reuse a record. Text fields get only their first byte cleared, so the
// bytes after the terminator are indeterminate and must not be compared as raw memory.
int SfcData::init() {
    id[0] = 0;
    name[0] = 0;
    stationType[0] = 0;
    reportType = 0;
    stationBits = 0;
    wmoNumber = Const::MISS;
    lat = lon = elev = MISSF;
    date.init();
    flag = 0;
    temp = dewp = MISSF;
    windDir = windSpeed = windGust = MISSF;
    slp = alt = vis = MISSF;
    // A cloud layer's own default cover is NUL, which would reach written files; unused
    // layers hold a blank.
    for (CloudLayer& layer : clouds)
        layer.set(' ', MISSF);
    numCloud = 0;
    weather[0] = 0;
    ptendType = Const::MISS;
    ptend = MISSF;
    prec1 = prec3 = prec6 = prec12 = prec24 = MISSF;
    lowCloudAmount = ' ';
    // The three type characters have no terminator, so they are filled and compared by size and
    // never handled as a string.
    std::memset(cloudTypes, ' ', sizeof cloudTypes);
    maxTemp = minTemp = maxTemp6 = minTemp6 = MISSF;
    snowCover = solar = sst = wavePeriod = waveHeight = MISSF;
    comment[0] = 0;
    return 1;
}

bool SfcData::hasValues() const {
    float const values[] = {temp,      dewp,   windDir, windSpeed,  windGust,  slp,
                            alt,       vis,    ptend,   prec1,      prec3,     prec6,
                            prec12,    prec24, maxTemp, minTemp,    maxTemp6,  minTemp6,
                            snowCover, solar,  sst,     wavePeriod, waveHeight};
    for (float v : values)
        if (v != MISSF)
            return true;
    // Only a digit counts as an observed amount; both the blank from init() and the '-' for "not
    // reported" are left out.
    bool digit = lowCloudAmount >= '0' && lowCloudAmount <= '9';
    return numCloud > 0 || weather[0] || ptendType != Const::MISS || digit;
}

int SfcData::getDate(Date& d) const {
    d = date;
    return 1;
}

// An unset date gives Const::MISS rather than a time, so two records without a date compare as
// having equal times.
int64_t SfcData::getSeconds() const {
    if (!date.isSet())
        return Const::MISS;
    return date.getSeconds();
}

int SfcData::getTime() const {
    if (!date.isSet() || date.hour == Const::MISS)
        return Const::MISS;
    // A missing minute counts as the full hour: hour 14 without a minute gives 1400. A missing
    // hour makes the whole time missing.
    return date.hour * 100 + (date.minute == Const::MISS ? 0 : date.minute);
}

int SfcData::getHour() const {
    if (!date.isSet() || date.hour == Const::MISS)
        return Const::MISS;
    int hour = date.hour;
    if (date.minute != Const::MISS && date.minute >= 50)
        ++hour;
    // 23:50 rounds up to 24 and comes back as 0. The date is not advanced, so a caller pairing
    // this hour with the stored day must allow for the change of day.
    return hour == 24 ? 0 : hour;
}

int SfcData::weatherText(String& text) const {
    String metar;
    metarOf(weather, metar);
    return WxTool::getTextFromWeather(metar.get(), text);
}

int SfcData::setCldHeight(int i, float h) {
    if (!validIndex(i, MAX_CLOUD))
        return 0;
    clouds[i].height = h;
    // numCloud is only ever raised here. Setting layer 2 first makes it 3, and layers 0 and 1 then
    // count as in use although they still hold their blank cover and missing height.
    if (numCloud < i + 1)
        numCloud = i + 1;
    return 1;
}

// A bad index returns Const::MISS here, unlike the 0 of setCldHeight(), so success is best tested
// as a result of 1.
int SfcData::setCldCover(int i, char c) {
    if (!validIndex(i, MAX_CLOUD))
        return Const::MISS;
    clouds[i].cover = c;
    if (numCloud < i + 1)
        numCloud = i + 1;
    return 1;
}

float SfcData::getCldHeight(int i) const { return validIndex(i, MAX_CLOUD) ? clouds[i].height : MISSF; }

char SfcData::getCldCover(int i) const {
    // For a bad index the result is the low byte of Const::MISS, not the blank that stands for an
    // absent cover.
    return validIndex(i, MAX_CLOUD) ? clouds[i].cover : static_cast<char>(Const::MISS & 0xff);
}

int SfcData::setCldType(int i, char c) {
    if (!validIndex(i, 3))
        return 0;
    cloudTypes[i] = c;
    return 1;
}

char SfcData::getCldType(int i) const { return validIndex(i, 3) ? cloudTypes[i] : ' '; }

float SfcData::getCldHeight() const {
    // Fields can be filled directly, so the count is capped before it is used as an array bound.
    int n = numCloud < MAX_CLOUD ? numCloud : MAX_CLOUD;
    if (n <= 0)
        return MISSF;
    // A lone layer gives its height whatever its cover, even for thin or unrecognised codes that
    // the loop below would discard.
    if (n == 1)
        return clouds[0].height;
    float h = MISSF;
    int cls = 0; // 0 none, 1 few or scattered, 2 broken or overcast, 3 obscured
    // Few and scattered layers keep replacing one another until a broken or overcast one is met,
    // which then holds against the next broken or overcast one. Few at 2000, scattered at 5000,
    // broken at 10000 and overcast at 20000 give 2000, 5000, 10000 and again 10000.
    for (int k = 0; k < n; ++k) {
        switch (skyOf(clouds[k].cover)) {
        case Sky::FEW:
        case Sky::SCATTERED:
            if (cls <= 1)
                h = clouds[k].height;
            cls = 1;
            break;
        case Sky::BROKEN:
        case Sky::OVERCAST:
            if (cls <= 1)
                h = clouds[k].height;
            cls = 2;
            break;
        // An obscured layer takes over whatever was found before it, and with the class at 3 a
        // broken or overcast layer right after it does not replace the height.
        case Sky::OBSCURED:
            h = clouds[k].height;
            cls = 3;
            break;
        // Any cover outside the known classes drops the height found so far, so the search starts
        // afresh with the next layer.
        case Sky::OTHER:
            h = MISSF;
            cls = 0;
            break;
        }
    }
    return h;
}

char SfcData::getCldCover() const {
    int n = numCloud < MAX_CLOUD ? numCloud : MAX_CLOUD;
    if (n <= 0)
        return ' ';
    // A lone layer returns its stored character unchanged, so a single '3' comes back as '3',
    // while with two or more layers a topmost '3' comes back as 'S'.
    if (n == 1)
        return clouds[0].cover;
    switch (skyOf(clouds[n - 1].cover)) {
    case Sky::FEW:
        return 'F';
    case Sky::SCATTERED:
        return 'S';
    case Sky::BROKEN:
        return 'B';
    case Sky::OVERCAST:
        return 'O';
    case Sky::OBSCURED:
        return 'X';
    // With several layers, a topmost cover outside the known classes, thin covers included, is
    // reported as 'C'.
    default:
        return 'C';
    }
}

int SfcData::setComment(char const* text) {
    StrLib::copy(comment, sizeof comment, text);
    return 1;
}

int SfcData::addComment(char const* word) {
    if (!word)
        return 0;
    // Every remark word passes here: the word and its blank are appended in one pass.
    int used = static_cast<int>(strnlen(comment, sizeof comment - 1));
    // One byte is held back for the terminator. With 97 characters stored the room is 2, so "RAIN"
    // is cut to "RA" and ends at index 99 without a blank; once the buffer is full, further words
    // are dropped and the call still returns 1.
    int room = static_cast<int>(sizeof comment) - 1 - used;
    int n = static_cast<int>(strnlen(word, static_cast<size_t>(room)));
    std::memcpy(comment + used, word, n);
    if (n < room)
        comment[used + n++] = ' ';
    comment[used + n] = 0;
    return 1;
}

int SfcData::addComment(char const* text, int n) {
    if (n < 1 || !text)
        return 1;
    // Pieces of a word longer than this come out one after the other.
    constexpr int PIECE = 20;
    char const* s = text;
    // The limit n counts pieces, not words. A word of 25 characters is stored as 20 and 5 with a
    // blank between them and uses up two of the n.
    for (int pieces = 0; pieces < n; ++pieces) {
        while (isSpace(*s))
            ++s;
        if (!*s)
            break;
        char piece[PIECE + 1];
        int k = 0;
        while (k < PIECE && s[k] && !isSpace(s[k]))
            ++k;
        std::memcpy(piece, s, k);
        piece[k] = 0;
        addComment(piece);
        s += k;
    }
    return 1;
}

char const* SfcData::getComment() const { return comment; }

int SfcData::setFlag(int f) {
    flag = f;
    return 1;
}

// Adds bits without clearing earlier ones: 1 followed by 2 leaves 3. setFlag() replaces the whole
// value.
int SfcData::orFlag(int f) {
    flag |= f;
    return 1;
}

int SfcData::getFlag() const { return flag; }

int SfcData::print() const {
    Vyk::printf("Data for: %s\n", id);
    if (wmoNumber != Const::MISS)
        Vyk::printf(" WMO number: %ld\n", wmoNumber);
    if (name[0])
        Vyk::printf(" Name: %s\n", name);
    if (present(lat))
        Vyk::printf(" Lat: %7.2f N  Lon: %7.2f E\n", lat, lon);
    if (present(elev))
        Vyk::printf(" Elevation: %7.0f m\n", elev);
    if (date.isSet()) {
        Vyk::printf(" Date: ");
        date.print();
    }
    if (date.hour != Const::MISS)
        Vyk::printf(" Report time:        %2.2d%2.2d Z\n", date.hour,
                    date.minute == Const::MISS ? 0 : date.minute);
    if (present(temp))
        Vyk::printf(" Temperature:        %4.1f C = %3.0f F\n", temp, fahrenheit(temp));
    if (present(dewp))
        Vyk::printf(" Dewpoint:           %4.1f C = %3.0f F\n", dewp, fahrenheit(dewp));
    if (present(windDir)) {
        // Direction 0 is a real value, so calm is recognised by the speed and not by the
        // direction.
        if (windSpeed == 0)
            Vyk::printf(" Winds:               calm");
        else
            Vyk::printf(" Winds:               %3.0f deg at %1.0f knt", windDir, windSpeed);
        if (present(windGust))
            Vyk::printf(" Gusts: %1.0f knt\n", windGust);
        else
            Vyk::printf("\n");
    }
    if (present(alt))
        Vyk::printf(" Altimeter setting:    %5.2f in Hg\n", alt);
    if (present(slp))
        Vyk::printf(" Sea level pressure: %5.1f mb\n", slp);
    int n = numCloud < MAX_CLOUD ? numCloud : MAX_CLOUD;
    for (int k = 0; k < n; ++k) {
        Vyk::printf("%s", k == 0 ? " Clouds:" : "        ");
        if (present(clouds[k].height))
            Vyk::printf("level %d: %6.0f feet ", k + 1, clouds[k].height);
        else
            Vyk::printf("%20s", "");
        // strchr() also finds the terminating NUL of a string, so a NUL cover would match the
        // first entry and print as clear without the test on c.
        char c = clouds[k].cover;
        for (CoverWord const& w : coverWords)
            if (c && std::strchr(w.covers, c)) {
                Vyk::printf("%s\n", w.word);
                break;
            }
    }
    if (present(vis))
        Vyk::printf(" Visibility:           %5.2f miles\n", vis);
    if (weather[0]) {
        String text;
        weatherText(text);
        Vyk::printf(" Present weather:     %s\n", text.get());
    }
    if (present(ptend))
        Vyk::printf(" Pressure tendency:    %4.1f mb\n", ptend);
    struct {
        float mm;
        char const* format;
    } const precip[] = {
        {prec3, " 3 hour precip:        %4.1f mm = %4.2f in\n"},
        {prec6, " 6 hour precip:        %4.1f mm = %4.2f in\n"},
        {prec12, " 12 hour precip:       %4.1f mm = %4.2f in\n"},
        {prec24, " 24 hour precip:       %4.1f mm = %4.2f in\n"},
    };
    // Amounts are stored in millimetres and converted only for display: 25.4 mm * 0.03937 prints
    // as 1.00 in. The test is on the sign, so a negative amount is not printed.
    for (auto const& p : precip)
        if (p.mm >= 0)
            Vyk::printf(p.format, p.mm, p.mm * 0.03937f);
    struct {
        float c;
        char const* format;
    } const extremes[] = {
        {maxTemp, " Max temperature:      %4.1f C = %3.0f F\n"},
        {minTemp, " Min temperature:      %4.1f C = %3.0f F\n"},
        {maxTemp6, "  6 hr Max temp:       %4.1f C = %3.0f F\n"},
        {minTemp6, "  6 hr Min temp:       %4.1f C = %3.0f F\n"},
    };
    for (auto const& e : extremes)
        if (present(e.c))
            Vyk::printf(e.format, e.c, fahrenheit(e.c));
    if (snowCover >= 0)
        Vyk::printf(" Snow cover:          %3.0f cm = %3.0f in\n", snowCover, snowCover * 0.3937f);
    if (cloudTypes[0] != ' ')
        Vyk::printf(" Cloud types- Low:%c Medium:%c High:%c\n", cloudTypes[0], cloudTypes[1], cloudTypes[2]);
    if (comment[0])
        Vyk::printf(" Remarks: %s\n", comment);
    return 1;
}

int SfcData::outString(String& s) const {
    // An empty id selects the column titles, so a freshly initialised record can be used to print
    // the heading. The return value 0 tells the heading from a data line.
    if (!id[0]) {
        s.copy(HEADER);
        return 0;
    }
    String line(LISTING_ROOM);
    line.aprintf("%-6.6s ", id);
    if (date.isSet() && date.hour != Const::MISS && date.minute != Const::MISS)
        line.aprintf("%2.2d%2.2d ", date.hour, date.minute);
    else
        line.aprintf("     ");
    addNumber(line, "%3.0f ", temp, "    ");
    addNumber(line, "%3.0f ", dewp, "    ");
    // Relative humidity is derived, not stored. It needs both temperatures, converted to kelvin
    // for the call; if either is missing the column stays blank.
    float rh = present(temp) && present(dewp) ? Calc::relHum(temp + 273.15f, dewp + 273.15f) : MISSF;
    addNumber(line, "%3.0f ", rh, "    ");
    addNumber(line, "%3.0f ", windDir, "    ");
    addNumber(line, "%3.0f ", windSpeed, "    ");
    addNumber(line, "%3.0f ", windGust, "    ");
    int code = 0;
    if (present(alt) && scaled(alt, 0.002f, 100, code))
        line.aprintf("%03d ", code);
    else
        line.aprintf("    ");
    if (present(slp) && scaled(slp, 0.02f, 10, code))
        line.aprintf("%03d ", code);
    else
        line.aprintf("    ");
    // Low visibilities keep one decimal: 2.5 miles is listed as 2.5 and 10 as 10. For a missing
    // value the choice of format has no effect.
    addNumber(line, vis >= 3 ? "%3.0f " : "%3.1f ", vis, "    ");

    CloudLayer sky;
    WxTool::setCloud(numCloud < MAX_CLOUD ? numCloud : MAX_CLOUD, clouds, sky);
    // Listed in hundreds of feet, so 2500 appears as 25. The presence test comes before the
    // division, as a divided MISSF would no longer be recognised as missing.
    addNumber(line, "%3.0f ", present(sky.height) ? sky.height / 100 : MISSF, "    ");
    char const* cover = "     ";
    for (CoverColumn const& c : coverColumns)
        if (sky.cover == c.cover)
            cover = c.text;
    if (sky.cover >= '0' && sky.cover <= '8')
        line.aprintf("%c/8 ", sky.cover);
    else
        line.aprintf("%s", cover);

    if (weather[0]) {
        String metar;
        metarOf(weather, metar);
        line.aprintf("%-5.5s ", metar.get());
    } else {
        line.aprintf("    ");
    }
    // The 6-hour extreme stands in when the main one is missing, and the line does not show which
    // of the two was used.
    addNumber(line, "%3.0f ", present(maxTemp) ? maxTemp : maxTemp6, "    ");
    addNumber(line, "%3.0f ", present(minTemp) ? minTemp : minTemp6, "    ");
    addNumber(line, "%4.0f ", prec6, "     ");
    addNumber(line, "%4.0f ", prec24, "     ");
    addNumber(line, "%2.0f", snowCover, "  ");
    s.copy(line);
    return 1;
}

// Prints the column titles for a record without an id. The 0 that outString() returns in that case
// is not passed on.
int SfcData::printLine() const {
    String s;
    outString(s);
    Vyk::print(s.get());
    Vyk::print("\n");
    return 1;
}

int SfcData::compare(SfcData const& a, SfcData const& b) {
    int bits = 0;
    // May run several times for one group; setting the bit again changes nothing, but each
    // difference gets its own debug message.
    auto differ = [&bits](int bit, char const* message) {
        bits |= bit;
        Vyk::outDebug(3, "%s", message);
    };
    // Group by group, so that the messages come in the order of the bits.
    for (int bit = TYPE; bit <= COM; bit <<= 1) {
        switch (bit) {
        case TYPE:
            if (a.reportType != b.reportType) {
                bits |= TYPE;
                Vyk::outDebug(3, "Different types: %d %d\n", a.reportType, b.reportType);
            }
            break;
        case TIME:
            if (a.getSeconds() != b.getSeconds())
                differ(TIME, "Different times\n");
            break;
        case WX:
            if (std::strcmp(a.weather, b.weather) != 0)
                differ(WX, "Different weather\n");
            break;
        case CLD:
            // All five slots are compared whatever numCloud says, so values left in a slot beyond
            // it count as a difference. Unused slots agree because init() gives them the same
            // blank cover and missing height.
            for (int k = 0; k < MAX_CLOUD; ++k) {
                if (a.clouds[k].height != b.clouds[k].height)
                    differ(CLD, "Different cloud heights\n");
                if (a.clouds[k].cover != b.clouds[k].cover)
                    differ(CLD, "Different cloud covers\n");
            }
            break;
        case PTND:
            if (a.ptendType != b.ptendType)
                differ(PTND, "Different pressure tendency type\n");
            break;
        case PREC:
            for (PrecField const& p : precFields)
                if (a.*p.field != b.*p.field)
                    differ(PREC, p.differs);
            break;
        case CTYP:
            if (std::memcmp(a.cloudTypes, b.cloudTypes, sizeof a.cloudTypes) != 0)
                differ(CTYP, "Different cloud types\n");
            break;
        case COM:
            if (std::strcmp(a.comment, b.comment) != 0)
                differ(COM, "Different comments\n");
            break;
        }
        // Runs for each bit after the switch, so groups such as TEMP and WIND need no case of
        // their own, and PTND has its type checked above and its value here. A missing value
        // against a present one counts as different.
        for (FloatField const& f : floatFields)
            if (f.bit == bit && a.*f.field != b.*f.field)
                differ(bit, f.differs);
    }
    return bits;
}

int SfcData::printDiff(int bits) {
    // The room covers the hexadecimal mask plus all sixteen words. A mask of 0x24 prints as "24
    // temp wx ".
    char line[128];
    std::snprintf(line, sizeof line, "%X ", static_cast<unsigned>(bits));
    for (int k = 0; k < 16; ++k)
        if (bits & (1 << k))
            StrLib::append(line, sizeof line, groupWords[k]);
    StrLib::append(line, sizeof line, "\n");
    return Vyk::print(line);
}

// Missing values in the newer report mostly leave the stored ones alone, so compare() can still
// report a group after it has been merged. The TIME bit has no effect here: the stored date is
// kept.
int SfcData::update(SfcData const& newer, int bits) {
    for (int bit = TYPE; bit <= COM; bit <<= 1) {
        if (!(bits & bit))
            continue;
        switch (bit) {
        case TYPE:
            if (newer.reportType != 0) {
                reportType = newer.reportType;
                Vyk::outDebug(3, "Update type\n");
            }
            break;
        case WX:
            // An empty newer weather clears the stored one: the report says none is going on.
            if (newer.weather[0] != ' ') {
                StrLib::copy(weather, sizeof weather, newer.weather);
                Vyk::outDebug(3, "Update weather\n");
            }
            break;
        case CLD:
            // numCloud ends as the number of the highest layer the newer report supplied.
            for (int k = 0; k < MAX_CLOUD; ++k) {
                // Height and cover are taken separately, so a layer may end up with a new height
                // and its old cover. Slots the newer report leaves empty keep their stored values,
                // and if it has no layers at all numCloud stays as it was.
                if (present(newer.clouds[k].height)) {
                    clouds[k].height = newer.clouds[k].height;
                    numCloud = k + 1;
                    Vyk::outDebug(3, "Update cloud height: %d\n", k);
                }
                if (present(newer.clouds[k].cover)) {
                    clouds[k].cover = newer.clouds[k].cover;
                    numCloud = k + 1;
                    Vyk::outDebug(3, "Update cloud cover: %d\n", k);
                }
            }
            break;
        case PTND:
            if (present(newer.ptendType)) {
                ptendType = newer.ptendType;
                Vyk::outDebug(3, "Update pressure tendency type\n");
            }
            break;
        case PREC: {
            // A report with additional groups that leaves an amount out says there was none
            // to report for that period, so the stored amount goes.
            bool additional = present(newer.ptendType);
            // A single present value is enough. If the newer report has a maximum temperature but
            // no 6-hour amount, a stored 6-hour amount is removed; with none of these groups
            // present it stays.
            for (float SfcData::*g : additionalGroups)
                additional = additional || present(newer.*g);
            // The test is for blank or NUL only, so a '-' for "not reported" also shows that the
            // report carried these groups.
            for (char type : newer.cloudTypes)
                additional = additional || present(type);
            for (PrecField const& p : precFields) {
                if (!p.updated)
                    continue;
                if (present(newer.*p.field)) {
                    this->*p.field = newer.*p.field;
                    Vyk::outDebug(3, "%s", p.updated);
                } else if (additional && present(this->*p.field)) {
                    this->*p.field = MISSF;
                    Vyk::outDebug(3, "%s", p.deleted);
                }
            }
            break;
        }
        case CTYP:
            for (int k = 0; k < 3; ++k)
                if (present(newer.cloudTypes[k])) {
                    cloudTypes[k] = newer.cloudTypes[k];
                    Vyk::outDebug(3, "Update cloud type: %d\n", k);
                }
            break;
        case COM:
            // An empty newer remark leaves the stored text in place; a present one replaces it and
            // is not appended.
            if (newer.comment[0])
                StrLib::copy(comment, sizeof comment, newer.comment);
            break;
        }
        for (FloatField const& f : floatFields)
            if (f.bit == bit && present(newer.*f.field)) {
                this->*f.field = newer.*f.field;
                Vyk::outDebug(3, "%s", f.updated);
            }
    }
    return 1;
}

// The limits are applied before the dew point is capped, so the cap works with a temperature that
// has already been checked. Temperature 10 with dew point 12 ends as 10 and 10.
int SfcData::validate() {
    for (Limits const& l : limits)
        if (!within(this->*l.field, l.low, l.high))
            this->*l.field = MISSF;
    // A dew point above the temperature, or without one, cannot be trusted.
    if (dewp > temp)
        dewp = temp;
    // Only the height is cleared; the cover and numCloud stay, so the layer remains in use with an
    // unknown height. The limit of 99900 feet is itself accepted.
    for (CloudLayer& layer : clouds)
        if (!within(layer.height, 0, SfcData::MAX_CLOUD_FT))
            layer.height = MISSF;
    if (ptendType < 0 || ptendType > 9)
        ptendType = Const::MISS;
    return 1;
}

} // namespace VYK
