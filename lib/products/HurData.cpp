/*
 * Empties, names and prints one storm record. init() cuts the record's own texts at their first
 * character and sets numFore to 0, so the forecast slots keep what they held and a reader must
 * stop at numFore, as print() does.
 */
#include "products/HurData.h"

#include "core/StrLib.h"
#include "core/Vyk.h"

namespace VYK {

HurData::HurData() { init(); }

int HurData::init() {
    wmo[0] = 0;
    name[0] = 0;
    pos.init();
    numFore = 0;
    return 1;
}

int HurData::setName(char const* text) {
    StrLib::copy(name, NAME_SIZE, text);
    StrLib::copy(pos.name, HurPos::NAME_SIZE, text);
    return 1;
}

int HurData::print() const {
    Vyk::printf("Name: %s\n", name);
    Vyk::printf("WMO: %s\n", wmo);
    if (pos.basin >= HurPos::ATLANTIC && pos.basin <= HurPos::S_INDIAN)
        Vyk::printf("Location: %s\n", HurPos::getLocName(pos.basin));
    Vyk::printf("Num: %s\n", pos.num);
    Vyk::printf("Date: ");
    pos.date.print();
    Vyk::printf("Position: %.1f %.1f\n", pos.lat, pos.lon);
    Vyk::printf("Wind: %.0f\n", pos.wind);
    Vyk::printf("Min Pres: %.0f\n", pos.pres);
    Vyk::printf("Type: %s\n", HurPos::getTypeAbbr(pos.type));
    Vyk::printf("Level: %s\n", HurPos::getLevelAbbr(pos.level));
    Vyk::printf("Forecast Num: %d\n", numFore);
    // numFore is a public field, so the loop is held to MAX_FORE as well and can't run past the
    // end of fore.
    for (int i = 0; i < numFore && i < MAX_FORE; ++i)
        Vyk::printf("Date: %2.2d/%2.2d Pos: %5.1f %6.1f Wind: %3.0f\n", fore[i].date.day, fore[i].date.hour,
                    fore[i].lat, fore[i].lon, fore[i].wind);
    return 1;
}

} // namespace VYK
