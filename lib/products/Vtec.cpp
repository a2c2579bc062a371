/*
 * Splits a VTEC line at its dots and turns the class, action and significance codes into table
 * positions, from which the string lookups later give back the English words. Decoding starts with
 * a full reset, so a refused line leaves nothing of an earlier one behind. Code and word tables
 * are parallel, and both must change together. The two times are read by one scan but checked
 * separately, so the beginning can be set while the end stays unset.
 */
#include "products/Vtec.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Strings.h"
#include "core/Vyk.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace VYK {

namespace {

// The slash that opens the line stays in the first field after the split at '.', so it is part of
// each code: "/O" gives 0, while "O" matches nothing and decode returns 0.
char const* const CLASS_CODES[] = {"/O", "/T", "/E", "/X"};
char const* const CLASS_WORDS[] = {"operational", "test", "experimental product", "experimental VTEC"};

// The order must follow enum Action in Vtec.h, because endsEvent compares the position found here
// with CAN, EXP and UPG; "CAN" is at 6.
char const* const ACTION_CODES[] = {"NEW", "CON", "EXT", "EXA", "EXB", "UPG", "CAN", "EXP", "COR", "ROU"};
char const* const ACTION_WORDS[] = {"new",           "continued", "extended time", "extended area",
                                    "extended both", "upgraded",  "cancelled",     "expired",
                                    "correction",    "routine"};

// "W" must stay at 0: WarnFile drops a segment whose significance is known and not 0.
char const* const SIG_CODES[] = {"W", "A", "Y", "S", "F", "O", "N"};
char const* const SIG_WORDS[] = {"warning",  "watch",   "advisory", "statement",
                                 "forecast", "outlook", "synopsis"};

struct Phenom {
    char const* code;
    char const* word;
};

// The object keeps the phenomenon as text, not as a position, so rows can be added or reordered
// without changing stored values.
Phenom const PHENOMS[] = {
    {"AF", "Ashfall"},
    {"AS", "Air Stagnation"},
    {"BH", "Beach Hazard"},
    {"BS", "Blowing Snow"},
    {"BW", "Brisk Wind"},
    {"BZ", "Blizzard"},
    {"CF", "Coastal Flood"},
    {"DS", "Dust Storm"},
    {"DU", "Blowing Dust"},
    {"EC", "Extreme Cold"},
    {"EH", "Excessive Heat"},
    {"EW", "Extreme Wind"},
    {"FA", "Areal Flood"},
    {"FF", "Flash Flood"},
    {"FG", "Dense Fog"},
    {"FL", "Flood"},
    {"FR", "Frost"},
    {"FW", "Fire Weather"},
    {"FZ", "Freeze"},
    {"GL", "Gale"},
    {"HF", "Hurricane Force Wind"},
    {"HI", "Inland Hurricane"},
    {"HS", "Heavy Snow"},
    {"HT", "Heat"},
    {"HU", "Hurricane"},
    {"HW", "High Wind"},
    {"HY", "Hydrologic"},
    {"HZ", "Hard Freeze"},
    {"IP", "Sleet"},
    {"IS", "Ice Storm"},
    {"LB", "Lake Effect Snow and Blowing Snow"},
    {"LE", "Lake Effect Snow"},
    {"LO", "Low Water"},
    {"LS", "Lake Shore Flood"},
    {"LW", "Lake Wind"},
    {"MA", "Marine"},
    {"MF", "Marine Dense Fog"},
    {"MH", "Marine Ashfall"},
    {"MS", "Marine Dense Smoke"},
    {"RB", "Small Craft for Rough Bar"},
    {"SB", "Snow and Blowing Snow"},
    {"SC", "Small Craft"},
    {"SE", "Hazardous Seas"},
    {"SI", "Small Craft for Winds"},
    {"SM", "Smoke"},
    {"SN", "Snow"},
    {"SR", "Storm"},
    {"SS", "Storm Surge"},
    {"SU", "High Surf"},
    {"SV", "Severe Thunderstorm"},
    {"SW", "Small Craft for Hazardous Seas"},
    {"TI", "Inland Tropical Storm"},
    {"TO", "Tornado"},
    {"TR", "Tropical Storm"},
    {"TS", "Tsunami"},
    {"TY", "Typhoon"},
    {"UP", "Ice Accretion"},
    {"WC", "Wind Chill"},
    {"WI", "Wind"},
    {"WS", "Winter Storm"},
    {"WW", "Winter Weather"},
    {"ZF", "Freezing Fog"},
    {"ZR", "Freezing Rain"},
    {"ZY", "Freezing Spray"},
};

template <size_t N> int codeIndex(char const* const (&codes)[N], char const* text) {
    for (size_t i = 0; i < N; ++i)
        if (StrLib::equal(codes[i], text))
            return static_cast<int>(i);
    return Const::MISS;
}

template <size_t N> char const* word(char const* const (&words)[N], int value) {
    return value >= 0 && value < static_cast<int>(N) ? words[value] : "";
}

// A whole decimal integer; MISS for anything else (a blank, a letter, a number past int).
int wholeInt(char const* s) {
    // strtol would turn an empty string into 0, which would pass for a real track number.
    if (!s || !*s)
        return Const::MISS;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // strtol itself skips leading blanks and takes a '+', so the first character is tested too:
    // "0012" gives 12, but " 12", "+12" and "12A" give Const::MISS.
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX ||
        !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9')))
        return Const::MISS;
    return static_cast<int>(v);
}

// One time of the line from its five values (MISS where the scan did not reach). All zero is
// the form for a time not given; values outside a calendar leave the date unset too.
void setTime(Date& date, int const* v) {
    // Resetting first means that each early return below leaves the date unset.
    date.init();
    for (int k = 0; k < 5; ++k)
        if (v[k] == Const::MISS)
            return;
    // Year 00 alone is no sign of a missing time: 00 with month 01 goes on to the range check.
    if (v[0] == 0 && v[1] == 0)
        return;
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] < 0 || v[3] > 23 || v[4] < 0 || v[4] > 59)
        return;
    date.set(v[0], v[1], v[2], v[3], v[4], 0.0f);
}

} // namespace

Vtec::Vtec() { init(); }

// A constructor can't return decode's result, but after a refused line prodClass is still
// Const::MISS, which it never is after a decoded one.
Vtec::Vtec(char const* text) {
    init();
    decode(text);
}

int Vtec::init() {
    prodClass = Const::MISS;
    action = Const::MISS;
    officeId[0] = 0;
    phenom[0] = 0;
    sig = Const::MISS;
    trackNum = Const::MISS;
    beginDate.init();
    endDate.init();
    return 1;
}

int Vtec::decode(char const* text) {
    init();
    Strings fields(text, '.');
    if (fields.getNum() != 7)
        return 0;
    int cls = codeIndex(CLASS_CODES, fields.getString(0));
    if (cls == Const::MISS)
        return 0;
    prodClass = cls;
    action = codeIndex(ACTION_CODES, fields.getString(1));
    StrLib::copy(officeId, sizeof officeId, fields.getString(2));
    StrLib::copy(phenom, sizeof phenom, fields.getString(3));
    sig = codeIndex(SIG_CODES, fields.getString(4));
    trackNum = wholeInt(fields.getString(5));

    // sscanf leaves the values after the first mismatch untouched, so they must hold Const::MISS
    // beforehand. With "230501T1200Z-" five values are filled: the beginning is set and the end
    // stays unset.
    int v[10];
    for (int& x : v)
        x = Const::MISS;
    char const* times = fields.getString(6);
    // The width of 2 cuts the unseparated digits into pairs, so 230501 is read as 23, 5 and 1. A
    // mismatch in the first time ends the scan and leaves the second unset as well.
    std::sscanf(times ? times : "", "%2d%2d%2dT%2d%2dZ-%2d%2d%2dT%2d%2d", &v[0], &v[1], &v[2], &v[3], &v[4],
                &v[5], &v[6], &v[7], &v[8], &v[9]);
    setTime(beginDate, v);
    setTime(endDate, v + 5);
    return 1;
}

char const* Vtec::getClassString(int value) { return word(CLASS_WORDS, value); }
char const* Vtec::getActionString(int value) { return word(ACTION_WORDS, value); }
char const* Vtec::getSigString(int value) { return word(SIG_WORDS, value); }

char const* Vtec::getPhenomString(char const* code) {
    for (Phenom const& p : PHENOMS)
        if (StrLib::equal(p.code, code))
            return p.word;
    return "";
}

// Unknown codes print as empty words, but a missing track number prints as the number Const::MISS
// itself.
int Vtec::print() const {
    Vyk::printf("Product class: %s\n", getClassString(prodClass));
    Vyk::printf("Action: %s\n", getActionString(action));
    Vyk::printf("Office ID: %s\n", officeId);
    Vyk::printf("Phenomena: %s %s\n", phenom, getPhenomString(phenom));
    Vyk::printf("Significance: %s\n", getSigString(sig));
    Vyk::printf("Track number: %d\n", trackNum);
    Vyk::printf("Begin time: ");
    beginDate.print();
    Vyk::printf("End time: ");
    endDate.print();
    return 1;
}

} // namespace VYK
