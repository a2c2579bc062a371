/*
 * Builds lightning files in memory: each format has a function that takes a list of flashes and
 * returns the file's bytes as a string. The binary writers collect their output in Bytes, whose
 * methods set the byte order, while the text writers print lines with snprintf. Values are rounded
 * to the step a layout can hold, so what a reader returns may differ from the Flash by up to about
 * half a step. Several writers add noise, headings or foreign records that a reader has to pass
 * over.
 */
#ifndef VYK_TESTS_PRODUCTS_LIGHTWRITER_H
#define VYK_TESTS_PRODUCTS_LIGHTWRITER_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

// Lightning files of every format written from their byte layouts, for the reader's tests and
// the plot's benchmark.
namespace lightwriter {

struct Flash {
    int64_t time; // epoch seconds
    float fraction;
    float lat, lon, signal;
    int multi;
};

// u8 keeps the low eight bits of its argument, so the wider methods can pass shifted values
// without masking them, negative ones included: be16(-870) gives 0xFC, 0x9A.
struct Bytes {
    std::vector<unsigned char> b;
    void u8(int v) { b.push_back(static_cast<unsigned char>(v)); }
    void be16(int v) { u8(v >> 8), u8(v); }
    void le16(int v) { u8(v), u8(v >> 8); }
    void be32(int64_t v) { be16(static_cast<int>(v >> 16)), be16(static_cast<int>(v)); }
    void le32(int64_t v) { le16(static_cast<int>(v)), le16(static_cast<int>(v >> 16)); }
    // A literal passed here ends at its first zero byte. Runs of zeros are therefore passed as
    // std::string(5, '\0'), which carries its length.
    void text(std::string const& s) { b.insert(b.end(), s.begin(), s.end()); }
    std::string str() const { return std::string(b.begin(), b.end()); }
};

// Rounds to the nearest integer with halves away from zero, where a plain cast would cut towards
// zero: -8.7 becomes -9, not -8.
inline int lround(float v) { return static_cast<int>(std::lround(v)); }

// gmtime_r fills the caller's own struct and works in UTC, so the files do not depend on the time
// zone of the machine.
inline struct tm utc(int64_t t) {
    time_t s = static_cast<time_t>(t);
    struct tm tm;
    gmtime_r(&s, &tm);
    return tm;
}

// The time word of the block formats: seconds, minute, hour and the day from 3712.
inline uint32_t blockWord(int64_t t) {
    struct tm tm = utc(t);
    // For 1473347589, 15:13:09 on day 17052 of the epoch, this gives 17052 + 1 - 3712 = 13341.
    // Seconds and minutes take six bits each, the hour five, and the day the upper 15.
    uint32_t day = static_cast<uint32_t>(t / 86400 + 1 - 3712);
    return static_cast<uint32_t>(tm.tm_sec) | static_cast<uint32_t>(tm.tm_min) << 6 |
           static_cast<uint32_t>(tm.tm_hour) << 12 | day << 17;
}

// One NLDN block holding `announced` records (the flashes given may be fewer).
inline std::string albany(std::vector<Flash> const& fs, int announced) {
    Bytes o;
    o.text("NLDN");
    o.u8(0), o.u8(0), o.u8(0), o.u8(2); // a header of two 28-byte units
    o.be32(announced);
    // Twelve bytes are written so far; spaces fill the header up to its 56. Each record below adds
    // another 28.
    o.text(std::string(56 - 12, ' '));
    for (Flash const& f : fs) {
        o.be32(f.time);
        o.be32(static_cast<int64_t>(std::lround(f.fraction * 1e9)));
        o.be32(lround(f.lat * 1000)), o.be32(lround(f.lon * 1000));
        o.be16(0), o.be16(lround(f.signal * 50));
        o.be16(0), o.u8(f.multi);
        o.text(std::string(5, '\0'));
    }
    return o.str();
}

// Records of 18 bytes, low byte first, with no header or separator. The fraction of the second is
// dropped.
inline std::string vykbin(std::vector<Flash> const& fs) {
    Bytes o;
    for (Flash const& f : fs) {
        o.le32(f.time), o.le32(lround(f.lat * 1000)), o.le32(lround(f.lon * 1000));
        o.le32(lround(f.signal * 10)), o.le16(f.multi);
    }
    return o.str();
}

inline std::string kav(std::vector<Flash> const& fs) {
    Bytes o;
    for (Flash const& f : fs) {
        o.be32(f.time), o.be32(lround(f.lat * 1000)), o.be32(lround(f.lon * 1000));
        // The signal is stored in steps of 5 and the fraction is dropped, in records of 16 bytes,
        // high byte first.
        o.be16(lround(f.signal / 5)), o.be16(f.multi);
    }
    return o.str();
}

// One block per flash time, after some bytes of line noise.
inline std::string noaa(std::vector<Flash> const& fs) {
    Bytes o;
    o.text("\x01\x02\x03");
    for (size_t i = 0; i < fs.size();) {
        size_t j = i;
        // Neighbouring flashes of equal time share one block. The count is a single byte, so a
        // block can announce at most 255.
        while (j < fs.size() && fs[j].time == fs[i].time)
            ++j;
        o.u8(static_cast<int>(j - i)), o.u8(0x96), o.le32(blockWord(fs[i].time));
        for (; i < j; ++i) {
            Flash const& f = fs[i];
            o.le16(lround((f.lon + 130) / 0.001068115234f)), o.le16(lround((f.lat - 18) / 0.001281738f));
            // The magnitude counts steps of 0.4 in seven bits, so it reaches 127 * 0.4 = 50.8. A
            // signal of -17.4 gives 44, stored with the sign bit as 0xAC.
            int mag = std::abs(lround(f.signal * 5 / 2));
            o.u8((f.signal < 0 ? 0x80 : 0) | (mag & 0x7F)), o.u8(f.multi & 0x0F);
        }
    }
    return o.str();
}

// Bytes of a group with every 0x10 escaped.
inline void stuffed(Bytes& o, Bytes const& group) {
    // Each 0x10 is doubled: 01 10 02 becomes 01 10 10 02. The group has to be complete first, as
    // the escape bytes are not part of its layout.
    for (unsigned char c : group.b) {
        if (c == 0x10)
            o.u8(0x10);
        o.u8(c);
    }
}

inline std::string gais(std::vector<Flash> const& fs) {
    Bytes o;
    o.text("\x55\x7D\x97");
    // -1 means that no time has been written yet. The first group starts straight with its time
    // word; a later change of time needs the four-byte mark before the new word.
    int64_t time = -1;
    for (Flash const& f : fs) {
        Bytes g;
        if (time >= 0 && f.time != time) {
            g.u8(0), g.u8(0x7E), g.u8(0x7D), g.u8(0); // a new time follows
        }
        if (f.time != time) {
            g.le32(blockWord(f.time));
            time = f.time;
        }
        // A full circle is 2^24 steps, about 0.00002 degrees each, so clearing the lowest bit
        // stays well within the test's 0.0001. Latitude uses the same step counted from the south
        // pole and fits 23 bits below 90 N.
        uint32_t lon = static_cast<uint32_t>(std::lround((f.lon + 180) / 360 * 16777216.0)) & ~1u;
        uint32_t lat = static_cast<uint32_t>(std::lround((f.lat + 90) / 360 * 16777216.0)) & 0x7FFFFF;
        int s = lround(f.signal / 2);
        // A negative signal sets the top bit above its magnitude: -17.4 / 2 rounds to -9, and 128
        // + 9 = 137.
        g.u8(lon), g.u8(lon >> 8), g.u8(lon >> 16), g.u8(s >= 0 ? s : 128 - s);
        g.u8(lat), g.u8(lat >> 8), g.u8(lat >> 16), g.u8(lround(f.fraction * 10) << 4 | (f.multi & 0x0F));
        stuffed(o, g);
    }
    return o.str();
}

// The format must take five integers and then one floating-point number for the seconds with their
// fraction. %05.2f prints 9.2 seconds as 09.20, the width counting the point.
inline std::string stamp(char const* format, Flash const& f) {
    struct tm tm = utc(f.time);
    char buf[200];
    std::snprintf(buf, sizeof buf, format, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                  tm.tm_min, tm.tm_sec + f.fraction);
    return buf;
}

// The text formats, a line between the flashes that is no flash.
inline std::string gaiAsc(std::vector<Flash> const& fs) {
    std::string s;
    for (Flash const& f : fs) {
        char buf[200];
        std::snprintf(buf, sizeof buf, " %.4f %.4f %d %.1f\n", f.lat, f.lon, f.multi, f.signal);
        // The garbled line starts with seven digits like a real stamp, so a reader cannot tell it
        // apart by its first character.
        s += stamp("%04d%02d%02d%02d%02d%05.2f", f) + buf + "2016090 garbled\n";
    }
    return s;
}

inline std::string uspln(std::vector<Flash> const& fs) {
    // Lines end in carriage return and line feed here, and a heading follows each flash as well as
    // opening the file.
    std::string s = "LIGHTNING-USPLN1,heading\r\n";
    for (Flash const& f : fs) {
        char buf[200];
        std::snprintf(buf, sizeof buf, ",%.6f,%.6f,%.1f,%d\r\n", f.lat, f.lon, f.signal, f.multi);
        s += stamp("%04d-%02d-%02dT%02d:%02d:%06.3f", f) + buf + "USPLN-LIGHTNING,2016-09-08T15:14:00\r\n";
    }
    return s;
}

inline std::string usplnText(std::vector<Flash> const& fs) {
    std::string s = "STATION REPORT\n";
    for (Flash const& f : fs) {
        struct tm tm = utc(f.time);
        char buf[200];
        std::snprintf(buf, sizeof buf, "G %02d/%02d/%04d %02d:%02d:%02d %.4f %.4f %.1f\nC garbled\n",
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, f.lat,
                      f.lon, f.signal);
        s += buf;
    }
    return s;
}

inline std::string vaisAsc(std::vector<Flash> const& fs) {
    std::string s;
    for (Flash const& f : fs) {
        struct tm tm = utc(f.time);
        char buf[200];
        // The seconds are four digits of hundredths, 9.2 becoming 0920, and positions are whole
        // ten-thousandths of a degree: 37.662 is written as 376620.
        std::snprintf(buf, sizeof buf, "%02d%02d%02d %02d%02d%04d %d %d %.1f 0\n09 garbled\n", tm.tm_mon + 1,
                      tm.tm_mday, tm.tm_year % 100, tm.tm_hour, tm.tm_min,
                      lround((tm.tm_sec + f.fraction) * 100), lround(f.lat * 10000), lround(f.lon * 10000),
                      f.signal);
        s += buf;
    }
    return s;
}

inline std::string nldnAsc(std::vector<Flash> const& fs) {
    std::string s;
    for (Flash const& f : fs) {
        struct tm tm = utc(f.time);
        char buf[300];
        // The fraction is a separate number in nanoseconds. The line after each flash breaks off
        // after the day, so it has too few numbers to be one.
        std::snprintf(buf, sizeof buf, "0 %d %d %d %d %d %d %ld %.4f %.4f %.1f %d\n0 2016 9 8 x\n",
                      tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                      static_cast<long>(std::lround(f.fraction * 1e9)), f.lat, f.lon, f.signal, f.multi);
        s += buf;
    }
    return s;
}

// One 24-byte record; kind is the low half of byte 0 (0 and 3 are flashes).
inline void usplnRecord(Bytes& o, Flash const& f, int kind) {
    struct tm tm = utc(f.time);
    int year = tm.tm_year + 1900, month = tm.tm_mon + 1, day = tm.tm_mday;
    int minuteOfDay = tm.tm_hour * 60 + tm.tm_min, ms = tm.tm_sec * 1000;
    // The minute of the day goes high byte first but the milliseconds low byte first. 15:13:09
    // gives 913 and 9000; a minute's worth stays below 65536.
    o.u8(kind), o.be16(minuteOfDay), o.le16(ms), o.u8(year & 0xFF);
    // Month, day and year share nibbles: 8 September 2016 is E0 90 87, where the final 7 is the
    // upper part of the year 0x7E0.
    o.u8(month << 4 | day >> 4), o.u8((day & 0x0F) << 4 | (year >> 8 & 0x0F));
    o.le32(std::lround(f.lon * 1e7)), o.u8(0), o.le16(lround(f.signal * 100)),
        o.le32(std::lround(f.lat * 1e7));
    o.text(std::string(5, '\0'));
}

inline std::string usplnBin(std::vector<Flash> const& fs) {
    Bytes o;
    for (Flash const& f : fs) {
        usplnRecord(o, f, 3);
        // This copy carries the same flash, so a reader that ignored the kind would return each
        // one twice.
        usplnRecord(o, f, 1); // another kind of record, passed over
    }
    return o.str();
}

} // namespace lightwriter

#endif
