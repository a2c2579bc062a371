/*
 * Appends big-endian fields to growing byte vectors to make radar messages, then frames those
 * messages into a volume held in memory. messageHead starts a message; message1, message31 or
 * fixedMessage adds the body and sets the size word, which counts 16-bit halfwords after the first
 * 12 bytes. join runs messages together, and volume, plainRecords and plainVolume put them behind
 * a header, with or without length words and compression. Pointers stored in a message count from
 * byte 28, where its body begins, so the order of the put calls is the layout.
 */
#ifndef VYK_TESTS_RADAR_LEV2BUILDER_H
#define VYK_TESTS_RADAR_LEV2BUILDER_H

// A small writer of Level II volumes for the tests: radar data messages of both kinds, status
// messages, and volumes of bzip2 records or of plain messages.

#include <bzlib.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lev2 {

using Bytes = std::vector<unsigned char>;

// High byte first, whatever the host's order. The masks keep the low 16 bits, so -1 is written as
// ff ff and larger values wrap.
inline void put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    b.push_back(static_cast<unsigned char>(v & 0xff));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, static_cast<int>(v >> 16));
    put16(b, static_cast<int>(v & 0xffff));
}
inline void putFloat(Bytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}
// Copies exactly n characters without looking for a terminator, so t must hold at least n of them.
inline void putText(Bytes& b, char const* t, int n) {
    for (int k = 0; k < n; k++)
        b.push_back(static_cast<unsigned char>(t[k]));
}
inline void set16(Bytes& b, size_t at, int v) {
    b[at] = static_cast<unsigned char>((v >> 8) & 0xff);
    b[at + 1] = static_cast<unsigned char>(v & 0xff);
}

// Channel terminal header and message header; the size is filled in by finish().
inline Bytes messageHead(int type) {
    // These 12 zero bytes are not counted in the message size. The header after them takes 16
    // bytes: the size word is at byte 12, the type at byte 15, and the body starts at byte 28.
    Bytes b(12, 0);
    put16(b, 0);
    b.push_back(0);
    b.push_back(static_cast<unsigned char>(type));
    put16(b, 1);     // sequence
    put16(b, 17168); // 2017-01-01
    put32(b, 10800000);
    put16(b, 1);
    put16(b, 1);
    return b;
}
// Must run after the last byte is added, and needs an even length, because the division drops an
// odd byte.
inline void finish(Bytes& m) { set16(m, 12, static_cast<int>((m.size() - 12) / 2)); }

// Any message other than the generic one: always 2432 bytes.
inline Bytes fixedMessage(int type) {
    Bytes m = messageHead(type);
    m.resize(2432, 0);
    // (2432 - 12) / 2 = 1210 halfwords, the same figure finish() would give.
    set16(m, 12, 1210);
    return m;
}

// values must hold exactly gates bytes: message1 works out its data pointers from gates but copies
// values as they are.
struct Moment1 {
    int gates;
    int first; // m
    int interval;
    std::vector<unsigned char> values;
};

inline Bytes message1(float az, float elev, int elevNum, int velRes, int vcp, Moment1 const& ref,
                      Moment1 const& dop, bool width = true) {
    Bytes m = messageHead(1);
    // Angles are counted in eighths of 180/4096 degrees.
    double const step = 0.125 * 0.0439453125;
    put32(m, 10800000);
    put16(m, 17168);
    put16(m, 4600);
    // Adding 0.5 rounds to the nearest step: 90 degrees becomes 16384 exactly, while 0.5 becomes
    // 91 and reads back as about 0.4999.
    put16(m, static_cast<int>(az / step + 0.5));
    put16(m, 1);
    put16(m, 1);
    put16(m, static_cast<int>(elev / step + 0.5));
    put16(m, elevNum);
    put16(m, ref.first);
    put16(m, dop.first);
    put16(m, ref.interval);
    put16(m, dop.interval);
    put16(m, ref.gates);
    put16(m, dop.gates);
    put16(m, 1);
    put32(m, 0);
    // Pointers count from byte 28, so 100 means byte 128, and 0 marks an absent moment. With 4
    // reflectivity and 3 Doppler gates they are 100, 104 and 107.
    int refPtr = ref.gates ? 100 : 0;
    int velPtr = dop.gates ? 100 + ref.gates : 0;
    int swPtr = dop.gates && width ? velPtr + dop.gates : 0;
    put16(m, refPtr);
    put16(m, velPtr);
    put16(m, swPtr);
    put16(m, velRes);
    put16(m, vcp);
    m.resize(m.size() + 14, 0);
    put16(m, 2650);
    put16(m, 11);
    put16(m, 35);
    // Zeros up to byte 128, so that the gates begin where a pointer of 100 says.
    m.resize(128, 0);
    m.insert(m.end(), ref.values.begin(), ref.values.end());
    m.insert(m.end(), dop.values.begin(), dop.values.end()); // velocity
    if (swPtr)
        m.insert(m.end(), dop.values.begin(), dop.values.end()); // width shares the Doppler gates
    // Pads to the fixed slot, but also cuts: gates beyond 2432 - 128 = 2304 bytes would be lost.
    m.resize(2432, 0);
    set16(m, 12, 1210);
    return m;
}

struct Moment31 {
    char const* name; // three characters, "SW " padded
    int gates;
    int first;
    int interval;
    int bits;
    float scale;
    float offset;
    std::vector<unsigned char> values; // already in words of the given size
};

inline Bytes volumeBlock(float lat, float lon, int height, int vcp) {
    Bytes b;
    putText(b, "RVOL", 4);
    // The declared block size must match what is appended: 16 bytes up to the longitude, 2 of
    // height, 22 of zeros and 4 for the last two words make 44.
    put16(b, 44);
    b.push_back(1);
    b.push_back(0);
    putFloat(b, lat);
    putFloat(b, lon);
    put16(b, height);
    b.resize(b.size() + 22, 0);
    put16(b, vcp);
    put16(b, 0);
    return b;
}

inline Bytes message31(float az, float elev, int elevNum, std::vector<Moment31> const& moments,
                       bool withVolume = true, float lat = 35.333f, float lon = -97.278f, int vcp = 32) {
    std::vector<Bytes> blocks;
    if (withVolume)
        blocks.push_back(volumeBlock(lat, lon, 370, vcp));
    Bytes elv;
    putText(elv, "RELV", 4);
    put16(elv, 12);
    put16(elv, 11);
    put32(elv, 0);
    blocks.push_back(elv);
    Bytes rad;
    putText(rad, "RRAD", 4);
    put16(rad, 20);
    put16(rad, 1166);
    put32(rad, 0);
    put32(rad, 0);
    put16(rad, 2650);
    put16(rad, 0);
    blocks.push_back(rad);
    for (Moment31 const& mo : moments) {
        Bytes d;
        d.push_back('D');
        // The D and three name characters form the block's four-byte label; the gate values start
        // 28 bytes into the block.
        putText(d, mo.name, 3);
        put32(d, 0);
        put16(d, mo.gates);
        put16(d, mo.first);
        put16(d, mo.interval);
        put16(d, 0);
        put16(d, 0);
        d.push_back(0);
        d.push_back(static_cast<unsigned char>(mo.bits));
        putFloat(d, mo.scale);
        putFloat(d, mo.offset);
        d.insert(d.end(), mo.values.begin(), mo.values.end());
        blocks.push_back(d);
    }
    Bytes m = messageHead(31);
    Bytes h;
    putText(h, "KTLX", 4);
    put32(h, 10800000);
    put16(h, 17168);
    put16(h, 1);
    putFloat(h, az);
    h.push_back(0);
    h.push_back(0);
    put16(h, 0);
    h.push_back(1); // half-degree radials
    h.push_back(1);
    h.push_back(static_cast<unsigned char>(elevNum));
    h.push_back(1);
    putFloat(h, elev);
    h.push_back(0);
    h.push_back(0);
    put16(h, static_cast<int>(blocks.size()));
    // Block offsets count from the start of h, past its 32 fixed bytes and the pointer table. With
    // six blocks the first lies at 32 + 24 = 56, and after a 44-byte volume block the next is at
    // 100.
    uint32_t at = static_cast<uint32_t>(h.size() + 4 * blocks.size());
    for (Bytes const& b : blocks) {
        put32(h, at);
        at += static_cast<uint32_t>(b.size());
    }
    for (Bytes const& b : blocks)
        h.insert(h.end(), b.begin(), b.end());
    // The length was written as 0 at offset 18 and can be set only now that the blocks are in h.
    set16(h, 18, static_cast<int>(h.size())); // radial length
    m.insert(m.end(), h.begin(), h.end());
    // The size word counts halfwords, so a message with an odd number of gate bytes gets one zero
    // byte of padding before finish().
    if (m.size() % 2)
        m.push_back(0);
    finish(m);
    return m;
}

inline Bytes volumeHeader(char const* name = "AR2V0006.", char const* icao = "KTLX") {
    Bytes b;
    putText(b, name, 9);
    putText(b, "001", 3);
    // Days are counted with 1970-01-01 as day 1, so this header stands for 17167 * 86400 + 10827 =
    // 1483239627 seconds.
    put32(b, 17168);
    put32(b, 10827000); // 03:00:27
    putText(b, icao, 4);
    return b;
}

inline Bytes bzip(Bytes const& in) {
    // bzip2 can enlarge data it cannot compress, so the buffer is a little larger than the input.
    // n passes the capacity in and brings the compressed length back for the final resize.
    unsigned int n = static_cast<unsigned int>(in.size() + in.size() / 100 + 1000);
    Bytes out(n);
    BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(out.data()), &n,
                             const_cast<char*>(reinterpret_cast<char const*>(in.data())),
                             static_cast<unsigned int>(in.size()), 9, 0, 0);
    out.resize(n);
    return out;
}

inline Bytes join(std::vector<Bytes> const& messages) {
    Bytes all;
    for (Bytes const& m : messages)
        all.insert(all.end(), m.begin(), m.end());
    return all;
}

// A volume of bzip2 records, one per group of messages; the last length is negated as the
// radar writes it.
inline Bytes volume(std::vector<std::vector<Bytes>> const& records, bool negateLast = true,
                    Bytes head = volumeHeader()) {
    Bytes v = head;
    for (size_t r = 0; r < records.size(); r++) {
        Bytes z = bzip(join(records[r]));
        int len = static_cast<int>(z.size());
        // The cast keeps the two's complement bits: a last record of 300 bytes gets the length
        // word fffffed4.
        put32(v, static_cast<uint32_t>(negateLast && r + 1 == records.size() ? -len : len));
        v.insert(v.end(), z.begin(), z.end());
    }
    return v;
}

// Records framed as in a compressed volume, their messages left uncompressed.
inline Bytes plainRecords(std::vector<std::vector<Bytes>> const& records, Bytes head = volumeHeader()) {
    Bytes v = head;
    for (size_t r = 0; r < records.size(); r++) {
        Bytes all = join(records[r]);
        int len = static_cast<int>(all.size());
        put32(v, static_cast<uint32_t>(r + 1 == records.size() ? -len : len));
        v.insert(v.end(), all.begin(), all.end());
    }
    return v;
}

inline Bytes plainVolume(std::vector<Bytes> const& messages, Bytes head = volumeHeader()) {
    // No length words are written here, so with an empty head the file begins directly with the
    // first message.
    Bytes v = head;
    Bytes all = join(messages);
    v.insert(v.end(), all.begin(), all.end());
    return v;
}

} // namespace lev2

#endif
