/*
 * Turns the lines of a storm attribute table into field values. decode() clears the fields, lets
 * the line itself switch the layout, then passes it to the scanner of that layout. The layout is
 * the only state carried from line to line, so one object has to see a heading before the rows
 * under it.
 */
#include "radar/StormAttr.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

// Fixed columns of the layout with "VIL" in its heading.
constexpr int COL_HAIL = 26;
constexpr int COL_HAIL_LESS = 34;
constexpr int COL_HAIL_SIZE = 35;
constexpr int COL_VIL = 42;
constexpr int COL_MOTION = 62;

// The rest of the line from a column; null when the line ends before it.
char const* fromColumn(char const* line, int column) {
    // A column equal to the length is already past the text, so the pointer returned has at least
    // one character to read.
    size_t n = std::strlen(line);
    return static_cast<size_t>(column) < n ? line + column : nullptr;
}

// A word that is "YES" or the detection's own name counts as found (yes), a number as itself.
int detection(char const* word, char const* name, int yes) {
    if (StrLib::equal(word, "YES") || StrLib::equal(word, name))
        return yes;
    if (StrLib::isNum(word))
        return std::atoi(word);
    return 0;
}

} // namespace

StormAttr::StormAttr() : type(0) { init(); }

// Leaves type alone: decode() calls this for every line, and clearing the layout here would lose
// what the heading announced.
int StormAttr::init() {
    id[0] = '\0';
    ang = rad = dir = spd = Const::MISS;
    tvs = meso = hail = shail = 0;
    hsize = vil = dbzm = dbzht = vlow = tops = massVol = 0;
    return 1;
}

// A line with none of these marks, such as an ordinary storm row, keeps the layout already set.
int StormAttr::checkType(char const* line) {
    if (!line)
        return 1;
    if (std::strstr(line, "VLOW"))
        type = 1;
    else if (std::strstr(line, "VIL"))
        type = 2;
    else if (std::strstr(line, "NO STORM"))
        type = 0;
    return 1;
}

int StormAttr::decode(char const* line) {
    init();
    if (!line)
        return 0;
    checkType(line);
    if (type == 1)
        return decodeVlow(line);
    if (type == 2)
        return decodeVil(line);
    return 1;
}

int StormAttr::decodeVlow(char const* line) {
    char word[WORD_SIZE] = "", w1[WORD_SIZE] = "", w2[WORD_SIZE] = "", w3[WORD_SIZE] = "";
    // Scanning stops at the first field that does not match, and the rest keep their values from
    // init(). The skipped set takes blanks and '>' before tops, so "12 >35" gives vlow 12 and tops
    // 35.
    int n = std::sscanf(line, "%31s %f %f %31s %31s %31s %f %f %f%*[ >]%f %f %f", word, &ang, &rad, w1, w2,
                        w3, &dbzm, &dbzht, &vlow, &tops, &dir, &spd);
    StrLib::copy(id, ID_SIZE, word);
    if (n < 2)
        return 0;
    tvs = StrLib::equal(w1, "YES") ? 1 : 0;
    meso = StrLib::equal(w2, "YES") ? 1 : 0;
    shail = StrLib::equal(w3, "POS") ? 100 : StrLib::equal(w3, "PRO") ? 50 : 0;
    return 1;
}

int StormAttr::decodeVil(char const* line) {
    char word[WORD_SIZE] = "", w1[WORD_SIZE] = "", w2[WORD_SIZE] = "";
    int n = std::sscanf(line, "%31s %f/%f %31s %31s", word, &ang, &rad, w1, w2);
    StrLib::copy(id, ID_SIZE, word);
    // Three items are only the id, azimuth and range; a row needs at least one word after them.
    if (n <= 3)
        return 0;
    tvs = detection(w1, "TVS", 10);
    meso = detection(w2, "MESO", 1);
    // "70/100" here gives shail 70 and hail 100.
    if (char const* p = fromColumn(line, COL_HAIL))
        std::sscanf(p, "%d/%d", &shail, &hail);
    if (char const* p = fromColumn(line, COL_HAIL_SIZE))
        std::sscanf(p, "%f", &hsize);
    // Has to follow the size scan: for "<0.50" that scan stores 0.50, which the '<' one column
    // earlier replaces with 0.25.
    if (char const* p = fromColumn(line, COL_HAIL_LESS); p && *p == '<')
        hsize = 0.25f;
    if (char const* p = fromColumn(line, COL_VIL))
        std::sscanf(p, "%f %f %f %f", &vil, &dbzm, &dbzht, &tops);
    if (char const* p = fromColumn(line, COL_MOTION))
        std::sscanf(p, "%f/%f", &dir, &spd);
    return 1;
}

int StormAttr::print() const {
    Vyk::outMessage("Type: %d\n", type);
    Vyk::outMessage("ID: %s\n", id);
    Vyk::outMessage("Ang: %f\n", ang);
    Vyk::outMessage("Rad: %f\n", rad);
    Vyk::outMessage("TVS: %d\n", tvs);
    Vyk::outMessage("Meso: %d\n", meso);
    Vyk::outMessage("Hail: %d\n", hail);
    Vyk::outMessage("SHail: %d\n", shail);
    Vyk::outMessage("HSize: %f\n", hsize);
    Vyk::outMessage("VIL: %f\n", vil);
    Vyk::outMessage("Max dBZ: %f\n", dbzm);
    Vyk::outMessage("Max dBZ Hgt: %f\n", dbzht);
    Vyk::outMessage("VLow: %f\n", vlow);
    Vyk::outMessage("Tops: %f\n", tops);
    Vyk::outMessage("Dir: %f\n", dir);
    Vyk::outMessage("Spd: %f\n", spd);
    Vyk::outMessage("Mass Vol: %f\n", massVol);
    return 1;
}

} // namespace VYK
