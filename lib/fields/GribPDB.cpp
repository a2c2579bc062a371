/*
 * Reads the product header out of a GRIB message lying in memory. Decoding resets the object,
 * finds the "GRIB" marker and branches on the edition in octet 8. Edition 2 is read from the
 * identification, grid and product sections, found by walking the message; the rest takes fixed
 * octets of the product section and leaves their meaning to static helpers of GribFile. Both
 * branches end in a GribParam lookup that gives the variable its index, abbreviation, name and
 * units. A return of 0 leaves the initial values, except that version may already be 2.
 */
#include "fields/GribPDB.h"

#include "core/Const.h"
#include "core/Vyk.h"
#include "fields/GribFile.h"
#include "fields/GribParam.h"

#include <cmath>
#include <cstring>

namespace VYK {

namespace {

// Octets of a byte range counted from 1; 0 outside it.
struct Bytes {
    unsigned char const* s;
    long long len;
    int oct(long long o) const { return o >= 1 && o <= len ? s[o - 1] : 0; }
    int u2(long long o) const { return (oct(o) << 8) | oct(o + 1); }
    unsigned u4(long long o) const {
        return (static_cast<unsigned>(oct(o)) << 24) | (oct(o + 1) << 16) | (oct(o + 2) << 8) | oct(o + 3);
    }
    // Sign and magnitude, not two's complement: the top bit is only the sign, so 0x80000005 is -5.
    long long sm4(long long o) const {
        unsigned v = u4(o);
        return v & 0x80000000u ? -static_cast<long long>(v & 0x7FFFFFFFu) : static_cast<long long>(v);
    }
};

// A time of code table 4.4 in hours (minutes and days converted).
float hours2(int unit, float t) {
    // Indexed by the unit code; a 0 marks a unit without a factor, whose time is returned as it
    // stands. Unit 11 with t = 2 gives 12 hours.
    static constexpr float FACTOR[] = {1 / 60.0f, 1, 24, 0, 0, 0, 0, 0, 0, 0, 3, 6, 12};
    return unit >= 0 && unit <= 12 && FACTOR[unit] > 0 ? t * FACTOR[unit] : t;
}

} // namespace

GribPDB::GribPDB() { init(); }

int GribPDB::decode(unsigned char const* buf, long long len) {
    init();
    long long at = -1;
    // A null buf ends the search at once and is reported like a buffer without the marker.
    for (long long i = 0; buf && i + 4 < len; i++)
        if (std::memcmp(buf + i, "GRIB", 4) == 0) {
            at = i;
            break;
        }
    if (at < 0) {
        Vyk::outMessage("No GRIB data\n");
        return 0;
    }
    // At least 26 bytes must follow from the marker on. Octets beyond the buffer are read as 0
    // through Bytes, so the later reads need no checks of their own.
    if (at + 25 >= len) {
        Vyk::outMessage("Buffer too small for PDB\n");
        return 0;
    }
    Bytes m{buf + at, len - at};
    int ed = m.oct(8);
    if (ed == 2) {
        version = 2;
        int discipline = m.oct(7);
        // The sections are walked by their lengths and numbers: a local section 2 may stand
        // between the identification and the grid definition.
        long long s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        long long l[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        long long o = 17;
        // Starts at octet 17, behind the 16 octets of section 0, and stops as soon as sections 1,
        // 3 and 4 are known, so the data section need not be in the buffer. A length below 5
        // cannot even hold the section's own length and number, and a length of 0 would keep the
        // walk on the spot.
        while (o + 4 <= m.len && (s[1] == 0 || s[3] == 0 || s[4] == 0)) {
            long long sl = m.u4(o);
            int num = m.oct(o + 4);
            if (sl < 5 || num < 1 || num > 7 || o - 1 + sl > m.len)
                break;
            // The first section of each number counts, so a message with several fields yields the
            // header of its first one.
            if (s[num] == 0) {
                s[num] = o;
                l[num] = sl;
            }
            o += sl;
        }
        Vyk::outDebug(5, "GRIB2 %lld %lld - %lld %lld - %lld %lld\n", l[1], s[1], l[3], s[3], l[4], s[4]);
        // Octet 18 of section 1 (the minute) and octet 34 of section 4 (the end of the second
        // surface) are the last ones needed by every template.
        if (!s[1] || !s[3] || !s[4] || l[1] < 19 || l[4] < 34) {
            Vyk::outMessage("Buffer too small for PDB\n");
            return 0;
        }
        // Each view is cut to its section: octet numbers count from the section's start, and a
        // read past its end gives 0 instead of bytes of the next section.
        Bytes id{m.s + s[1] - 1, l[1]};
        Bytes g3{m.s + s[3] - 1, l[3]};
        Bytes p4{m.s + s[4] - 1, l[4]};
        source = id.u2(6);
        refTime.set(id.u2(13), id.oct(15), id.oct(16), id.oct(17), id.oct(18), 0);
        grid = GribFile::gridCodeOf(g3.s, g3.len);
        Vyk::outDebug(5, "GR %d\n", grid);
        model = p4.oct(14);
        int templ = p4.u2(8);
        float t = hours2(p4.oct(18), static_cast<float>(p4.u4(19)));
        // Template 8 describes an interval, with its length in octets 50 to 53: a start of 6 hours
        // and a length of 6 give 6 to 12. A process above 4 leaves foreTime as init set it.
        if (templ == 8 && l[4] >= 53) {
            static constexpr int KINDS[] = {3, 4, 6, 7, 5};
            int process = p4.oct(47);
            float length = hours2(p4.oct(49), static_cast<float>(p4.u4(50)));
            if (process >= 0 && process <= 4)
                foreTime.set(KINDS[process], 1, t, t + length);
        } else
            foreTime.set(0, 1, t, Const::MISS);
        Vyk::outDebug(5, "T: %d %f\n", templ, t);
        float value[2];
        int type[2] = {p4.oct(23), p4.oct(29)};
        for (int k = 0; k < 2; k++) {
            int scale = p4.oct(24 + 6 * k);
            // A scale octet of 255, or a value whose two leading octets are both 255, stands for a
            // missing value.
            if (scale == 255 || (p4.oct(25 + 6 * k) == 255 && p4.oct(26 + 6 * k) == 255)) {
                value[k] = Const::MISS;
                continue;
            }
            // The scale factor is sign and magnitude in one octet: 130 becomes -2, and the value
            // is then multiplied by 100.
            if (scale > 128)
                scale = 128 - scale;
            double x = p4.sm4(25 + 6 * k) * std::pow(10.0, -scale);
            // The type of the first surface picks the conversion for both values. Pressure goes
            // from Pa to hPa, so 50000 becomes 500; depth below ground goes from metres to
            // centimetres, so 0.1 becomes 10.
            if (type[0] == 100 || type[0] == 108)
                x /= 100;
            else if (type[0] == 106)
                x *= 100;
            else if (type[0] == 109)
                x *= 1e6;
            value[k] = static_cast<float>(x);
        }
        // Type 255 means that there is no second surface, whatever its value octets hold.
        if (type[1] == 255) {
            type[1] = Const::MISS;
            value[1] = Const::MISS;
        }
        Vyk::outDebug(5, "L: %d %d - %f %f\n", type[0], type[1], value[0], value[1]);
        level.set(type[0], value[0], type[1], value[1]);
        GribParam g = GribParam::getVer2Param(source, discipline, p4.oct(10), p4.oct(11));
        var.setType(0);
        var.setInd(g.ind);
        var.setAbbr(g.abbr);
        var.setName(g.desc);
        var.setUnits(g.units);
        Vyk::outDebug(5, "V: %d %d %d = %d\n", discipline, p4.oct(10), p4.oct(11), g.ind);
        return 1;
    }
    version = ed == 1 ? 1 : 0;
    // The product section follows 8 leading octets in edition 1 but 4 in edition 0; counted from
    // its start, the octet numbers below serve both.
    Bytes p{m.s + (ed == 1 ? 8 : 4), m.len - (ed == 1 ? 8 : 4)};
    table = p.oct(4);
    source = p.oct(5);
    model = p.oct(6);
    grid = p.oct(7);
    sectFlag = p.oct(8);
    avgCount = p.u2(22);
    GribFile::level1(level, p.oct(10), p.oct(11), p.oct(12));
    // The century octet is read only for edition 1 and when the buffer reaches it; otherwise 0 is
    // passed on.
    int year = GribFile::year1(p.oct(13), version == 1 && p.len >= 25 ? p.oct(25) : 0);
    refTime.set(year, p.oct(14), p.oct(15), p.oct(16), p.oct(17), 0);
    GribFile::time1(foreTime, p.oct(18), p.oct(19), p.oct(20), p.oct(21), avgCount);
    GribParam g = GribParam::getVer1Param(version, source, table, p.oct(9));
    var.setType(0);
    var.setInd(g.ind);
    var.setAbbr(g.abbr);
    var.setName(g.desc);
    var.setUnits(g.units);
    return 1;
}

// Codes start as MISS because 0 can be a real code; the counts, flags and ensemble fields start at
// 0.
int GribPDB::init() {
    version = Const::MISS;
    table = Const::MISS;
    source = Const::MISS;
    subcentre = Const::MISS;
    model = Const::MISS;
    grid = Const::MISS;
    refTime.init();
    foreTime.init();
    level.init();
    var.init();
    avgCount = 0;
    sectFlag = 0;
    ensemble = 0;
    ensType = 0;
    ensId = 0;
    ensProduct = 0;
    ensSmooth = 0;
    return 1;
}

int GribPDB::print() const {
    Vyk::outMessage("Version: %d\n", version);
    Vyk::outMessage("Source: %d\n", source);
    Vyk::outMessage("Model: %d\n", model);
    Vyk::outMessage("Init time: %d/%d/%d %2.2d:%2.2d\n", refTime.year, refTime.month, refTime.day,
                    refTime.hour, refTime.minute);
    Vyk::outMessage("Grid type: %d\n", grid);
    Vyk::outMessage("Forecast time: ");
    foreTime.print();
    Vyk::outMessage("Level: ");
    level.print();
    Vyk::outMessage("Variable: ");
    var.print();
    Vyk::outMessage("Sect Flag: %X\n", sectFlag);
    return 1;
}

} // namespace VYK
