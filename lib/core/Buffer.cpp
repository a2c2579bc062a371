/*
 * Keeps a growable byte array in one heap block, with a read position that moves through the used
 * part. Methods that append or insert go through check(), which hands growth to resize(), while
 * the reading methods only move the position and leave the bytes in place until clearUsed() shifts
 * them down. The code keeps index <= num <= max, and the copying steps rely on that order for
 * their lengths. Methods that refuse a request return 0 and leave the contents as they were.
 */
#include "core/Buffer.h"

#include "core/Tools.h"
#include "core/Vyk.h"

#include <climits>
#include <cstring>

namespace VYK {

namespace {

// Extra room taken whenever the buffer has to grow, so that appending small pieces does not
// reallocate on every call.
constexpr int GROW = 2000;

} // namespace

Buffer::Buffer() : num(0), max(0), index(0), bytes(nullptr) {}

Buffer::Buffer(int n) : Buffer() { init(n); }

Buffer::Buffer(Buffer const& other) : Buffer() {
    init(other.max);
    copy(other);
}

Buffer& Buffer::operator=(Buffer const& other) {
    if (this != &other)
        copy(other);
    return *this;
}

Buffer::~Buffer() { delete[] bytes; }

int Buffer::init(int n) {
    delete[] bytes;
    bytes = n > 0 ? new unsigned char[n] : nullptr;
    max = n > 0 ? n : 0;
    num = index = 0;
    return 1;
}

// Copying onto itself only rewinds, since the reset below would discard the bytes to be copied. An
// empty source counts as success here, although add() returns 0 for zero bytes.
int Buffer::copy(Buffer const& other) {
    if (this == &other) {
        index = 0;
        return 1;
    }
    num = index = 0;
    return other.num > 0 ? add(other.bytes, other.num) : 1;
}

int Buffer::resize(int n) {
    if (n <= 0)
        return init(0);
    // The new block is filled before the old one is freed, so a failed allocation leaves the
    // buffer intact.
    unsigned char* fresh = new unsigned char[n];
    if (num > n)
        num = n;
    if (index > num)
        index = num;
    if (num > 0)
        memcpy(fresh, bytes, num);
    delete[] bytes;
    bytes = fresh;
    max = n;
    return 1;
}

int Buffer::check(int n) {
    if (max >= n)
        return 1;
    if (n > INT_MAX - GROW)
        return 0;
    // With capacity 100, a request for 150 allocates 2150.
    return resize(n + GROW);
}

int Buffer::add(unsigned char const* p, int n) {
    if (!p || n <= 0)
        return 0;
    // The limit is tested by subtraction because num + n could overflow an int.
    if (n > INT_MAX - GROW - num || !check(num + n))
        return 0;
    memcpy(bytes + num, p, n);
    num += n;
    return 1;
}

int Buffer::insert(int pos, unsigned char const* p, int n) {
    if (!p || n <= 0 || pos < 0 || pos > num)
        return 0;
    if (n > INT_MAX - GROW - num || !check(num + n))
        return 0;
    // The tail overlaps its new place, hence memmove; at pos == num nothing moves and the insert
    // is an append.
    memmove(bytes + pos + n, bytes + pos, num - pos);
    memcpy(bytes + pos, p, n);
    num += n;
    return 1;
}

int Buffer::insert(int pos, Buffer const& other) {
    if (this == &other) {
        // Growing may free the source bytes and the shift moves them, so inserting a buffer into
        // itself works from a copy.
        Buffer copy(other);
        return insert(pos, copy.bytes, copy.num);
    }
    return insert(pos, other.bytes, other.num);
}

unsigned char Buffer::get(int i) const {
    long long at = static_cast<long long>(index) + i;
    return (at >= 0 && at < num) ? bytes[at] : 0;
}

int Buffer::read(unsigned char* p, int n) {
    int k = getUnread() < n ? getUnread() : n;
    if (!p || k <= 0)
        return 0;
    memcpy(p, bytes + index, k);
    index += k;
    return k;
}

// A terminator at p[result - 1] replaces the newline or follows the last byte. A line cut at n
// puts it at p[n], so the caller's area needs n + 1 bytes.
int Buffer::readLine(unsigned char* p, int n) {
    if (!p || n <= 0 || getUnread() <= 0)
        return 0;
    int k = 0;
    while (k < n && index < num) {
        unsigned char c = bytes[index++];
        p[k++] = c;
        if (c == '\n')
            return k;
    }
    return k + 1;
}

int Buffer::skipLine() {
    while (index < num)
        if (bytes[index++] == '\n')
            return 1;
    return 0;
}

int Buffer::clearUsed() {
    if (index <= 0)
        return 1;
    memmove(bytes, bytes + index, num - index);
    num -= index;
    index = 0;
    return 1;
}

int Buffer::seek(int pos) {
    if (pos < 0 || pos > num)
        return 0;
    index = pos;
    return 1;
}

int Buffer::inc(int n) {
    long long at = static_cast<long long>(index) + n;
    if (at < 0 || at > num)
        return 0;
    index = static_cast<int>(at);
    return 1;
}

int Buffer::clear() {
    num = index = 0;
    return 1;
}

int Buffer::trunc(int n) {
    if (n < -num || n > num)
        return 0;
    // A negative n drops bytes from the end: 10 used bytes and n = -3 leave 7.
    num = n < 0 ? num + n : n;
    if (index >= num)
        index = num > 0 ? num - 1 : 0;
    return 1;
}

bool Buffer::equal(int pos, char const* text) const {
    if (!text)
        return false;
    // A negative pos counts from the end: with 10 used bytes, -3 starts at byte 7.
    long long at = pos < 0 ? static_cast<long long>(num) + pos : pos;
    long long len = static_cast<long long>(strlen(text));
    if (at < 0 || at + len > num)
        return false;
    return len == 0 || memcmp(bytes + at, text, len) == 0;
}

int Buffer::read(Buffer& dest) { return read(dest, INT_MAX); }

int Buffer::read(Buffer& dest, int n) {
    if (&dest == this)
        return 0;
    // The destination never grows: 500 unread bytes, 300 free and n = 400 move 300.
    int k = getUnread();
    if (dest.getRoom() < k)
        k = dest.getRoom();
    if (n < k)
        k = n;
    if (k > 0) {
        memcpy(dest.bytes + dest.num, bytes + index, k);
        dest.num += k;
        index += k;
    } else {
        k = 0;
    }
    if (Vyk::isDebug(8)) {
        print();
        dest.print();
    }
    return k;
}

unsigned char* Buffer::getBuf() { return bytes; }

unsigned char const* Buffer::getBuf() const { return bytes; }

int Buffer::getNum() const { return num; }

int Buffer::getMax() const { return max; }

int Buffer::getIndex() const { return index; }

int Buffer::getUnread() const { return num - index; }

int Buffer::getRoom() const { return max - num; }

int Buffer::addNum(int n) {
    if (n < 0 || n > getRoom())
        return 0;
    num += n;
    return 1;
}

int Buffer::print() const { return Vyk::outMessage("Ind: %d Num: %d Max: %d\n", index, num, max); }

int Buffer::dump(int pos, int n) const {
    // Unlike in equal(), a pos of zero or more counts from the read position.
    long long at = pos < 0 ? static_cast<long long>(num) + pos : static_cast<long long>(index) + pos;
    if (at < 0)
        at = 0;
    if (n <= 0 || at >= num)
        return 0;
    if (at + n > num)
        n = static_cast<int>(num - at);
    return Tools::dumpHex(bytes + at, n);
}

} // namespace VYK
