#ifndef VYK_CORE_ZLIB_H
#define VYK_CORE_ZLIB_H

#include <memory>

namespace VYK {

class Buffer;

// One zlib-format stream (the zlib wrapper, default window), inflating (mode 1) or deflating
// at the default level (any other mode). The input and output areas stay the caller's; each
// step works on what they hold and leaves the counts in the stream.
class Zlib {
public:
    // Mode 1, the default, is inflating. Not copyable: the stream it holds is the library's.
    explicit Zlib(int mode = 1);
    ~Zlib();

    int init();   // (re)starts the stream; the zlib status
    int finish(); // ends the stream; the zlib status

    int set(unsigned char* in, int inLen, unsigned char* out, int outLen);

    // One inflate step. At the end of a stream the inflater starts again, so input holding
    // several streams one after the other is read by calling on. The zlib status (1 at a
    // stream's end, negative on failure); -1 for a deflating object.
    int decomp();
    // The same from the unread bytes of in into the free room of out; in's read position and
    // out's count advance by what was used and produced.
    int decomp(Buffer& in, Buffer& out);
    int comp(int flush); // one deflate step; -1 for an inflating object

    int getStatus() const { return status; }
    int getInLeft() const;  // input bytes not yet used
    int getOutLeft() const; // output room not yet filled
    long getTotalIn() const;
    long getTotalOut() const;

    int print() const;

private:
    struct Stream;

    int restart();

    int mode;
    std::unique_ptr<Stream> stream;
    int status;
};

} // namespace VYK

#endif
