/*
 * Holds one coded report and prints it, turning its numeric format and region into text through
 * two small constant tables. The name and code getters and both print methods go through
 * findFormat() and findRegion(), which return a row of the static table or null for a number
 * without one. Each caller supplies its own fallback for null.
 */
#include "surface/SfcWmoData.h"

#include "core/Vyk.h"

#include <cstdio>

namespace VYK {

namespace {

struct FormatRow {
    int format;
    char const* code;
    char const* name;
};
// The codes differ by case alone in one pair: "SP" is SPECI while "sp" is SP, so they must be
// compared case-sensitively.
FormatRow const formats[] = {
    {SfcWmoData::METAR, "ME", "METAR"}, {SfcWmoData::SPECI, "SP", "SPECI"},
    {SfcWmoData::SA, "sa", "SA"},       {SfcWmoData::SP, "sp", "SP"},
    {SfcWmoData::SYNOP, "SY", "SYNOP"}, {SfcWmoData::SHIP, "SH", "SHIP"},
    {SfcWmoData::BUOY, "BU", "BUOY"},   {SfcWmoData::DRIBU, "DR", "DRIBU"},
    {SfcWmoData::MOBIL, "MO", "MOBIL"}, {SfcWmoData::CMAN, "CM", "CMAN"},
};

struct RegionRow {
    int region;
    char const* code;
    char const* name;
};
// OTHER has no row on purpose of the lookup: like the initial 0 it comes out as "XX" from
// getRegionCode() and as a bare number from print().
RegionRow const regions[] = {
    {SfcWmoData::USA, "US", "USA"},
    {SfcWmoData::CANADA, "CN", "CANADA"},
    {SfcWmoData::MEXICO, "MX", "MEXICO"},
};

FormatRow const* findFormat(int format) {
    for (FormatRow const& f : formats)
        if (f.format == format)
            return &f;
    return nullptr;
}

RegionRow const* findRegion(int region) {
    for (RegionRow const& r : regions)
        if (r.region == region)
            return &r;
    return nullptr;
}

} // namespace

SfcWmoData::SfcWmoData() { init(); }

int SfcWmoData::init() {
    id[0] = 0;
    data[0] = 0;
    header[0] = 0;
    bbb[0] = 0;
    date.init();
    day = hour = minute = 0;
    format = 0;
    region = 0;
    return 1;
}

int SfcWmoData::getDate(Date& d) const {
    d = date;
    return 1;
}

char const* SfcWmoData::getFormatCode(int f) {
    FormatRow const* row = findFormat(f);
    return row ? row->code : nullptr;
}

char const* SfcWmoData::getFormatName(int f) {
    FormatRow const* row = findFormat(f);
    return row ? row->name : nullptr;
}

char const* SfcWmoData::getRegionCode(int r) {
    RegionRow const* row = findRegion(r);
    // Never null, so printData() can pass the result straight to %s.
    return row ? row->code : "XX";
}

int SfcWmoData::printData() const {
    char const* code = getFormatCode(format);
    // Room for the longest line: 10 characters of id, 2 and 2 of codes, 399 of text, three colons
    // and the line end make 417, below the 464 here.
    char line[sizeof data + 64];
    std::snprintf(line, sizeof line, "%s:%s:%s:%s\n", id, code ? code : "", getRegionCode(region), data);
    Vyk::print(line);
    return 1;
}

int SfcWmoData::print() const {
    char line[sizeof data + 64];
    std::snprintf(line, sizeof line, "ID: %s\nWMO: %s\nData: %s\nDate: %d/%d -- ", id, header, data, day,
                  hour);
    Vyk::print(line);
    // The text before it ends in " -- " without a line end, so the date continues that line; the
    // order of these calls is the layout.
    date.print();
    char const* name = getFormatName(format);
    if (name)
        std::snprintf(line, sizeof line, "Format: %s\n", name);
    else
        std::snprintf(line, sizeof line, "Format: %d\n", format);
    Vyk::print(line);
    RegionRow const* r = findRegion(region);
    if (r)
        std::snprintf(line, sizeof line, "Location: %s\n", r->name);
    else
        std::snprintf(line, sizeof line, "Location: %d\n", region);
    Vyk::print(line);
    return 1;
}

} // namespace VYK
