#ifndef VYK_FIELDS_PACKINGS_BITSTREAM_H
#define VYK_FIELDS_PACKINGS_BITSTREAM_H

#include <cstdint>
#include <cstring>

namespace VYK {

// Big-endian bit fields of a byte buffer held in memory, most significant bit first. A value
// is cut out of one 64-bit load, not gathered bit by bit, which is what makes unpacking of
// large fields cheap. Reading past the end gives 0 and marks the stream short, so a damaged
// count can never read beyond the buffer.
class BitStream {
public:
    BitStream(unsigned char const* bytes, long long count)
        : data(bytes), size(count > 0 ? count : 0), pos(0), end(size * 8), isShort(false) {}

    // The next n bits (0 to 32) as an unsigned value. Always inlined: it is the whole cost of a
    // loop over packed values, and in a large unpacker the compiler's size limits would
    // otherwise make it a call a value.
    [[gnu::always_inline]] uint32_t get(int n) {
        if (n <= 0)
            return 0;
        if (pos + n > end) {
            isShort = true;
            pos = end;
            return 0;
        }
        long long byte = pos >> 3;
        int skip = static_cast<int>(pos & 7);
        pos += n;
        return static_cast<uint32_t>((load(byte) << skip) >> (64 - n));
    }
    // Sign and magnitude of n bits (the sign in the first bit).
    long long getSigned(int n) {
        if (n <= 0)
            return 0;
        uint32_t v = get(n);
        uint32_t sign = 1u << (n - 1);
        return v & sign ? -static_cast<long long>(v & (sign - 1)) : static_cast<long long>(v);
    }
    // The 8 octets at p as one big-endian word; p must have 8 octets to give.
    static uint64_t loadWord(unsigned char const* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        w = __builtin_bswap64(w);
#endif
        return w;
    }
    void align() { pos = (pos + 7) & ~7LL; }
    bool isShortRead() const { return isShort; }
    long long bitsLeft() const { return end - pos; }
    long long bytePos() const { return pos >> 3; }

private:
    [[gnu::always_inline]] uint64_t load(long long byte) const {
        uint64_t w = 0;
        if (byte + 8 <= size)
            return loadWord(data + byte);
        for (int i = 0; i < 8; i++)
            w = (w << 8) | (byte + i < size ? data[byte + i] : 0);
        return w;
    }

    unsigned char const* data;
    long long size;
    long long pos;
    long long end;
    bool isShort;
};

} // namespace VYK

#endif
