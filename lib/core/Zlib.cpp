/*
 * Wraps one zlib stream that either inflates or deflates for its whole life, as the mode given at
 * construction decides. The caller sets the input and output areas and then calls the step for
 * that direction until the counts show that nothing is left. Steps go through shared StreamStep
 * helpers, which get the mode test, the ready flag and the status to work with. A finished inflate
 * stream is started again at once, so the next step can read a stream that follows.
 */
#include "core/Zlib.h"

#include "core/Buffer.h"
#include "core/StreamStep.h"
#include "core/Vyk.h"

#include <cstdio>
#include <zlib.h>

namespace VYK {

struct Zlib::Stream {
    z_stream z{};
    // Guards the End call, so that zlib state is released once for each successful start.
    bool ready = false; // initialised and not yet ended
};

namespace {

StreamStep::StatusWord const STATUS_WORDS[] = {
    {Z_BUF_ERROR, "BUF ERR"},
    {Z_MEM_ERROR, "MEM ERR"},
    {Z_DATA_ERROR, "DATA ERR"},
    {Z_STREAM_ERROR, "STRM ERR"},
    {Z_OK, "OK"},
    {Z_STREAM_END, "END"},
    {Z_FINISH, "FIN"},
};

} // namespace

// A failed start does not throw; getStatus tells of it.
Zlib::Zlib(int mode) : mode(mode), stream(new Stream), status(Z_OK) { init(); }

Zlib::~Zlib() { finish(); }

// Ends a running stream first, since starting over it would leak zlib's memory.
int Zlib::init() {
    finish();
    z_stream& z = stream->z;
    z.zalloc = Z_NULL;
    z.zfree = Z_NULL;
    z.opaque = Z_NULL;
    status = mode == 1 ? inflateInit(&z) : deflateInit(&z, Z_DEFAULT_COMPRESSION);
    stream->ready = status == Z_OK;
    return status;
}

// Calling it again is harmless and gives Z_OK. Ending a deflate stream before its output is
// complete gives zlib's Z_DATA_ERROR.
int Zlib::finish() {
    if (!stream->ready)
        return Z_OK;
    stream->ready = false;
    return mode == 1 ? inflateEnd(&stream->z) : deflateEnd(&stream->z);
}

int Zlib::set(unsigned char* in, int inLen, unsigned char* out, int outLen) {
    StreamStep::setIn(stream->z, in, inLen);
    StreamStep::setOut(stream->z, out, outLen);
    return 1;
}

// Ends the finished stream and starts a new one on the input that follows it.
int Zlib::restart() {
    StreamStep::restart(stream->z, [this] { init(); });
    return 1;
}

int Zlib::comp(int flush) {
    return StreamStep::guarded(mode != 1, stream->ready, Z_STREAM_ERROR, status,
                               [&] { return deflate(&stream->z, flush); });
}

int Zlib::decomp() {
    int result = StreamStep::guarded(mode == 1, stream->ready, Z_STREAM_ERROR, status,
                                     [this] { return inflate(&stream->z, Z_PARTIAL_FLUSH); });
    // The restart runs init, which overwrites status with its own result, so the end is put back
    // for getStatus to show. The caller gets it from result.
    if (result == Z_STREAM_END) {
        restart();
        status = Z_STREAM_END;
    }
    return result;
}

// Hands over the plain decomp as the step, so the restart at a stream's end applies here as well.
int Zlib::decomp(Buffer& in, Buffer& out) {
    return StreamStep::fromBuffers(mode == 1, stream->z, in, out, [this] { return decomp(); });
}

int Zlib::getInLeft() const { return static_cast<int>(stream->z.avail_in); }

int Zlib::getOutLeft() const { return static_cast<int>(stream->z.avail_out); }

long Zlib::getTotalIn() const { return static_cast<long>(stream->z.total_in); }

long Zlib::getTotalOut() const { return static_cast<long>(stream->z.total_out); }

// Prints the status word, then input left and total in, then output left and total out.
int Zlib::print() const {
    char number[16];
    char const* word = StreamStep::wordOf(STATUS_WORDS, status, number, sizeof number);
    return Vyk::outMessage("%s%s = %d %ld = %d %ld\n", mode == 1 ? "Decomp " : "Comp ", word, getInLeft(),
                           getTotalIn(), getOutLeft(), getTotalOut());
}

} // namespace VYK
