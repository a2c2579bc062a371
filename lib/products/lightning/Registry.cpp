// The lightning formats that are read, and the pieces their readers share.
#include "core/DateVal.h"
#include "products/LightData.h"
#include "products/lightning/LightFormat.h"

namespace VYK {

namespace {

// "gais" is tested on four characters, so "gai_asc" falls through to its own row.
constexpr LightFormat FORMATS[] = {
    {1, "albany", 3, lightning::openAlbany, lightning::readAlbany},
    {2, "vykbin", 3, lightning::noOpen, lightning::readVykBin},
    {3, "kav", 3, lightning::noOpen, lightning::readKav},
    {5, "gais", 4, lightning::noOpen, lightning::readGais},
    {6, "gai_asc", 6, lightning::noOpen, lightning::readGaiAsc},
    {4, "noaa", 4, lightning::noOpen, lightning::readNoaa},
    {8, "uspln-t", 7, lightning::noOpen, lightning::readUsplnText},
    {9, "uspln-b", 7, lightning::noOpen, lightning::readUsplnBin},
    {7, "uspln", 5, lightning::openUspln, lightning::readUspln},
    {10, "vais_asc", 7, lightning::noOpen, lightning::readVaisAsc},
    {11, "nldn_asc", 7, lightning::noOpen, lightning::readNldnAsc},
};

} // namespace

// The count is taken from the table itself, so a new row needs no other change here; its place in
// the table decides when its word is tested.
LightFormat const* lightFormats(int& count) {
    count = static_cast<int>(sizeof FORMATS / sizeof FORMATS[0]);
    return FORMATS;
}

LightFormat const* findLightFormat(int number) {
    // Numbers do not follow row order (4 stands after 6, 7 after 9), so the row is searched for
    // and not indexed.
    for (LightFormat const& f : FORMATS)
        if (f.number == number)
            return &f;
    return nullptr;
}

namespace lightning {

// Fields are not range-checked: a seconds value of 63 simply runs into the next minute. The sum
// needs 64 bits, since the largest 15-bit day passes the range of int32_t. A word of 0 gives day
// 3712, that is 3711 * 86400 = 320630400.
int64_t blockTime(uint32_t word) {
    int64_t second = word & 0x3F;
    int64_t minute = (word >> 6) & 0x3F;
    int64_t hour = (word >> 12) & 0x1F;
    int64_t day = (word >> 17) + 3712; // 1 is 1 January 1970
    return (day - 1) * 86400 + hour * 3600 + minute * 60 + second;
}

int setCalendarDate(LightData& flash, int year, int month, int day, int hour, int minute, float second) {
    // Year 0 must pass because readVaisAsc reads two-digit years. The negated seconds test also
    // refuses NaN, and below 61 leaves room for a leap second. A refusal leaves flash untouched.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || !(second >= 0.0f && second < 61.0f) || year < 0 || year > 9999)
        return 0;
    return flash.setDate(DateVal(DateVal::fullYear(year), month, day, hour, minute, second));
}

// Reads nothing, so the first flash starts at the first byte.
int noOpen(LightStream&) { return 1; }

} // namespace lightning

} // namespace VYK
