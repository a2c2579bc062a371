#ifndef VYK_CORE_BUFFER_H
#define VYK_CORE_BUFFER_H

namespace VYK {

// A growable byte array with a read position: received http data, compressed records and
// binary decoding. Bytes 0..getNum()-1 are in use; reading starts at getIndex().
class Buffer {
public:
    Buffer();               // no storage
    explicit Buffer(int n); // empty with capacity n
    Buffer(Buffer const& other);
    Buffer& operator=(Buffer const& other);
    ~Buffer();

    int init(int n);               // frees, then empty with capacity n (no array for n <= 0)
    int copy(Buffer const& other); // the used bytes of other, read position 0
    int resize(int n);             // capacity n, keeping the used bytes that fit
    int check(int n);              // ensures a capacity of n, growing to n+2000 when below

    int add(unsigned char const* p, int n);
    int insert(int pos, unsigned char const* p, int n);
    int insert(int pos, Buffer const& other);

    unsigned char get(int i) const; // byte at read position + i, 0 outside the used bytes
    int read(unsigned char* p, int n);
    // Copies through a newline, at most n bytes. The result counts the newline; a line that
    // ends without one (end of data, or cut at n) counts one more than the bytes copied, so
    // the caller's terminator goes right after them.
    int readLine(unsigned char* p, int n);
    int skipLine();
    int clearUsed(); // drops the bytes before the read position

    int seek(int pos);
    int inc(int n);
    int clear();
    int trunc(int n);
    bool equal(int pos, char const* text) const;

    // Moves unread bytes into the free room of dest (at most n), advancing the read position.
    int read(Buffer& dest);
    int read(Buffer& dest, int n);

    // Direct access for code that fills or drains the bytes itself (decompressors, readers):
    // write at most getRoom() bytes at getBuf() + getNum(), then claim them with addNum().
    unsigned char* getBuf();
    unsigned char const* getBuf() const;
    int getNum() const;
    int getMax() const;
    int getIndex() const;
    int getUnread() const;
    int getRoom() const;
    int addNum(int n);

    int print() const;
    int dump(int pos, int n) const;

private:
    int num;   // used bytes
    int max;   // capacity
    int index; // read position
    unsigned char* bytes;
};

} // namespace VYK

#endif
