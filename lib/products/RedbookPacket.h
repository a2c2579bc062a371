#ifndef VYK_PRODUCTS_REDBOOKPACKET_H
#define VYK_PRODUCTS_REDBOOKPACKET_H

namespace VYK {

// The last packet a RedbookFile read: a view of its data bytes (the 4-byte header excluded) in
// the file's packet buffer, valid until the next packet is read. Lengths count 16-bit words,
// the header included. Bytes asked for past the data are 0.
class RedbookPacket {
public:
    unsigned char const* data;
    int length; // words
    int mode;
    int submode;
    float x, y; // the text position, set by RedbookFile::text

    RedbookPacket() { init(); }
    int init() {
        data = nullptr;
        length = mode = submode = 0;
        x = y = 0;
        return 1;
    }
    int getBytes() const { return length > 2 ? length * 2 - 4 : 0; }
    int byteAt(int i) const { return data && i >= 0 && i < getBytes() ? data[i] : 0; }
    int wordAt(int i) const { return byteAt(i) << 8 | byteAt(i + 1); } // big-endian
};

} // namespace VYK

#endif
