#include "fields/NetCdfHeader.h"

#include "core/File.h"
#include "core/FileTool.h"

#include <cstdio>

namespace VYK {

namespace {

// Tags of the header's three lists.
constexpr unsigned long long DIMENSIONS = 10, VARIABLES = 11, ATTRIBUTES = 12;

// Every element of a list takes at least this many bytes, so a count larger than the bytes
// left divided by it cannot be true.
constexpr unsigned long long MIN_ELEMENT = 8;

// Bytes of one value of each external type, by type number (1 byte .. 11 unsigned 64-bit).
int const TYPE_SIZES[] = {0, 1, 1, 2, 4, 4, 8, 1, 2, 4, 8, 8};

// A walk through the header that never takes a count or a length for more than what is left
// of the file.
class Walk {
public:
    Walk(File& f, long long size) : file(f), size(size) {}

    bool start() {
        unsigned char magic[4];
        if (!bytes(magic, 4))
            return false;
        version = magic[3];
        if (version != 1 && version != 2 && version != 5)
            return false;
        count = version == 5 ? 8 : 4;
        offset = version == 1 ? 4 : 8;
        unsigned long long records;
        return number(count, records);
    }

    bool header() { return list(DIMENSIONS) && list(ATTRIBUTES) && list(VARIABLES); }

private:
    unsigned long long left() const { return static_cast<unsigned long long>(size - pos); }

    bool bytes(unsigned char* out, int n) {
        if (left() < static_cast<unsigned long long>(n) || file.read(out, n) != n)
            return false;
        pos += n;
        return true;
    }

    bool number(int n, unsigned long long& v) {
        unsigned char b[8];
        if (!bytes(b, n))
            return false;
        v = 0;
        for (int i = 0; i < n; i++)
            v = v << 8 | b[i];
        return true;
    }

    // n bytes passed over, padded to a multiple of four.
    bool skip(unsigned long long n) {
        if (n > left())
            return false;
        n = (n + 3) / 4 * 4;
        if (n > left())
            n = left();
        pos += static_cast<long long>(n);
        return file.seek(pos, SEEK_SET) == 0;
    }

    bool name() {
        unsigned long long length;
        return number(count, length) && skip(length);
    }

    bool list(unsigned long long expected) {
        unsigned long long tag, n;
        if (!number(4, tag) || !number(count, n))
            return false;
        // An empty list is absent whatever its tag says, as the library reads it.
        if (n == 0)
            return true;
        if (tag != expected || n > left() / MIN_ELEMENT)
            return false;
        for (unsigned long long i = 0; i < n; i++)
            if (!element(expected))
                return false;
        return true;
    }

    bool element(unsigned long long tag) {
        unsigned long long type, n, unused;
        if (!name())
            return false;
        switch (tag) {
        case DIMENSIONS:
            return number(count, unused);
        case ATTRIBUTES:
            if (!number(4, type) || type < 1 || type > (version == 5 ? 11u : 6u) || !number(count, n))
                return false;
            return n <= left() / TYPE_SIZES[type] && skip(n * TYPE_SIZES[type]);
        default:
            // The dimension ids, the variable's attributes, its type, size and place.
            if (!number(count, n) || n > left() / count || !skip(n * count))
                return false;
            return list(ATTRIBUTES) && number(4, type) && number(count, unused) && number(offset, unused);
        }
    }

    File& file;
    long long size;
    long long pos = 0;
    int version = 0;
    int count = 4;  // bytes of a count or length
    int offset = 4; // bytes of a data offset
};

} // namespace

int NetCdfHeader::check(char const* name) {
    long long size = FileTool::getSize(name);
    File f;
    if (size < 0 || !f.openPlain(name, "r"))
        return -1;
    unsigned char magic[3] = {0, 0, 0};
    if (f.read(magic, 3) != 3 || magic[0] != 'C' || magic[1] != 'D' || magic[2] != 'F')
        return 1;
    f.seek(0, SEEK_SET);
    Walk walk(f, size);
    return walk.start() && walk.header() ? 1 : 0;
}

} // namespace VYK
