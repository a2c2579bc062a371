#include "core/Swap.h"

#include "core/File.h"
#include "core/Vyk.h"

#include <algorithm>
#include <cstring>

namespace VYK {

namespace {

bool littleEndianHost() {
    unsigned int one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

void reverse(unsigned char* p, int width) { std::reverse(p, p + width); }

// Reads one value of sizeof(T) bytes as a whole item, so that a value cut by the end of the
// file is never half filled.
template <class T> int readValue(Swap const& s, File& f, T& v) {
    unsigned char bytes[sizeof(T)];
    if (f.read(bytes, sizeof(T), 1) != 1)
        return 0;
    if (s.isSwap())
        reverse(bytes, sizeof(T));
    std::memcpy(&v, bytes, sizeof(T));
    return 1;
}

template <class T> int writeValue(Swap const& s, File& f, T v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    if (s.isSwap())
        reverse(bytes, sizeof(T));
    return f.write(bytes, sizeof(T));
}

} // namespace

Swap::Swap() { init(0); }

Swap::Swap(int order) { init(order); }

int Swap::init(int order) {
    host = littleEndianHost() ? 1 : 0;
    unused = 0;
    if (order == -1)
        swap = 0;
    else if (order == 2)
        swap = host ? 0 : 1;
    else
        swap = host ? 1 : 0;
    return 1;
}

bool Swap::isSwap() const { return swap != 0; }

int Swap::swap2(unsigned char* p) const { return swap2(p, 1); }

int Swap::swap4(unsigned char* p) const { return swap4(p, 1); }

int Swap::swap8(unsigned char* p) const {
    if (!swap || !p)
        return 0;
    reverse(p, 8);
    return 1;
}

int Swap::swap2(unsigned char* p, int n) const {
    if (!swap || !p || n < 1)
        return 0;
    for (int i = 0; i < n; i++)
        reverse(p + 2 * i, 2);
    return 1;
}

int Swap::swap4(unsigned char* p, int n) const {
    if (!swap || !p || n < 1)
        return 0;
    for (int i = 0; i < n; i++)
        reverse(p + 4 * i, 4);
    return 1;
}

int Swap::readInt2(File& f, short& v) const { return readValue(*this, f, v); }

int Swap::readUInt2(File& f, unsigned short& v) const { return readValue(*this, f, v); }

int Swap::readInt4(File& f, int& v) const { return readValue(*this, f, v); }

int Swap::readUInt4(File& f, unsigned int& v) const { return readValue(*this, f, v); }

int Swap::readFloat(File& f, float& v) const { return readValue(*this, f, v); }

int Swap::readDouble(File& f, double& v) const { return readValue(*this, f, v); }

int Swap::writeInt2(File& f, short v) const { return writeValue(*this, f, v); }

int Swap::writeInt4(File& f, int v) const { return writeValue(*this, f, v); }

int Swap::writeFloat(File& f, float v) const { return writeValue(*this, f, v); }

int Swap::print() const { return Vyk::outMessage("Swap: host %d swap %d\n", host, swap); }

} // namespace VYK
