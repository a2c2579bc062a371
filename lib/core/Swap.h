#ifndef VYK_CORE_SWAP_H
#define VYK_CORE_SWAP_H

namespace VYK {

class File;

// Byte order of binary numbers. The order code names the data's order: 0 and 1 big-endian,
// 2 little-endian, -1 never reverse. Bytes are reversed exactly when the data's order differs
// from the host's.
class Swap {
public:
    Swap(); // big-endian data
    explicit Swap(int order);

    int init(int order);
    bool isSwap() const;

    // Reverse in place; 0 and nothing changed when no reversal is needed, else 1.
    int swap2(unsigned char* p) const;
    int swap4(unsigned char* p) const;
    int swap8(unsigned char* p) const;
    int swap2(unsigned char* p, int n) const; // n consecutive values
    int swap4(unsigned char* p, int n) const;

    // One value in the data's order: 1 when a whole value was read (the value is then set),
    // 0 at the end of the data or on a short read (the value is left alone).
    int readInt2(File& f, short& v) const;
    int readUInt2(File& f, unsigned short& v) const;
    int readInt4(File& f, int& v) const;
    int readUInt4(File& f, unsigned int& v) const;
    int readFloat(File& f, float& v) const;
    int readDouble(File& f, double& v) const;

    // One value written in the data's order; the result of File::write.
    int writeInt2(File& f, short v) const;
    int writeInt4(File& f, int v) const;
    int writeFloat(File& f, float v) const;

    int print() const;

private:
    int host;   // 1 on a little-endian host
    int unused; // no use; part of the record layout
    int swap;   // 1 when bytes are reversed
};

} // namespace VYK

#endif
