#ifndef VYK_CORE_BZLIB_H
#define VYK_CORE_BZLIB_H

#include <memory>

namespace VYK {

class Buffer;

// One bzip2 stream, decompressing (mode 1) or compressing (any other mode), over input and
// output areas that stay the caller's.
class BZlib {
public:
    // Mode 1, the default, is decompressing. Not copyable: the stream it holds is the library's.
    explicit BZlib(int mode = 1);
    ~BZlib();

    int init();   // ends a running stream and starts again; the bzip2 status
    int finish(); // ends a running stream; 0 when none runs

    int setIn(unsigned char* p, int n);
    int setOut(unsigned char* p, int n);

    // One decompression step; at a stream's end (4) the stream starts again on the input
    // that follows. A step that can make no progress says why, so that a reader's loop ends:
    // -7 (unexpected end) when there was no input, -8 (output full) when there was no room;
    // the next step with input and room goes on. A failure the library reports (garbled
    // data) is kept and repeated until init(). -1 for a compressing object.
    int decomp();
    int decomp(Buffer& in, Buffer& out); // unread bytes of in into the free room of out
    int comp(int action);                // one compression step; -1 for a decompressing object

    int getStatus() const { return status; }
    int getInLeft() const;
    int getOutLeft() const;

    int print() const;

private:
    struct Stream;

    int restart();

    int mode;
    int ready; // the stream is initialised
    std::unique_ptr<Stream> stream;
    int status;
};

} // namespace VYK

#endif
