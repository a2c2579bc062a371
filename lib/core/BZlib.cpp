#include "core/BZlib.h"

#include "core/Buffer.h"
#include "core/StreamStep.h"
#include "core/Vyk.h"

#include <bzlib.h>
#include <cstdio>

namespace VYK {

struct BZlib::Stream {
    bz_stream bz{};
    bool failed = false; // the library reported a failure since the last init()
};

namespace {

// Compression is only offered for completeness: the largest block and the library's default
// effort.
constexpr int BLOCK_SIZE_100K = 9;
constexpr int WORK_FACTOR = 0;

StreamStep::StatusWord const STATUS_WORDS[] = {
    {BZ_OK, "OK"},
    {BZ_STREAM_END, "END"},
    {BZ_DATA_ERROR, "DATA ERR"},
    {BZ_DATA_ERROR_MAGIC, "MAGIC ERR"},
};

} // namespace

BZlib::BZlib(int mode) : mode(mode), ready(0), stream(new Stream), status(BZ_OK) { init(); }

BZlib::~BZlib() { finish(); }

int BZlib::init() {
    finish();
    stream->bz = bz_stream{};
    stream->failed = false;
    status = mode == 1 ? BZ2_bzDecompressInit(&stream->bz, 0, 0)
                       : BZ2_bzCompressInit(&stream->bz, BLOCK_SIZE_100K, 0, WORK_FACTOR);
    ready = status == BZ_OK ? 1 : 0;
    return status;
}

int BZlib::finish() {
    if (!ready)
        return 0;
    ready = 0;
    return mode == 1 ? BZ2_bzDecompressEnd(&stream->bz) : BZ2_bzCompressEnd(&stream->bz);
}

int BZlib::setIn(unsigned char* p, int n) {
    StreamStep::setIn(stream->bz, p, n);
    return 1;
}

int BZlib::setOut(unsigned char* p, int n) {
    StreamStep::setOut(stream->bz, p, n);
    return 1;
}

int BZlib::getInLeft() const { return static_cast<int>(stream->bz.avail_in); }

int BZlib::getOutLeft() const { return static_cast<int>(stream->bz.avail_out); }

int BZlib::restart() {
    StreamStep::restart(stream->bz, [this] { init(); });
    return 1;
}

int BZlib::comp(int action) {
    return StreamStep::guarded(mode != 1, ready != 0, BZ_SEQUENCE_ERROR, status,
                               [&] { return BZ2_bzCompress(&stream->bz, action); });
}

int BZlib::decomp() {
    if (mode != 1)
        return -1;
    // The library's state after a failure is not one to resume from.
    if (stream->failed)
        return status;
    if (!ready)
        return status = BZ_SEQUENCE_ERROR;
    bz_stream& bz = stream->bz;
    unsigned int inBefore = bz.avail_in;
    unsigned int outBefore = bz.avail_out;
    status = BZ2_bzDecompress(&bz);
    if (status < 0) {
        stream->failed = true;
        return status;
    }
    if (status == BZ_STREAM_END) {
        restart();
        return status = BZ_STREAM_END;
    }
    // The library answers a step without input or room with OK forever; a reader looping
    // on OK would never end on a truncated stream.
    if (status == BZ_OK && bz.avail_in == inBefore && bz.avail_out == outBefore) {
        if (inBefore == 0)
            status = BZ_UNEXPECTED_EOF;
        else if (outBefore == 0)
            status = BZ_OUTBUFF_FULL;
    }
    return status;
}

int BZlib::decomp(Buffer& in, Buffer& out) {
    return StreamStep::fromBuffers(mode == 1, stream->bz, in, out, [this] { return decomp(); });
}

int BZlib::print() const {
    char number[16];
    char const* word = StreamStep::wordOf(STATUS_WORDS, status, number, sizeof number);
    bz_stream const& bz = stream->bz;
    return Vyk::outMessage("%s%s %d %d - %d %d\n", mode == 1 ? "Decomp: " : "Comp: ", word,
                           static_cast<int>(bz.avail_in), static_cast<int>(bz.total_in_lo32),
                           static_cast<int>(bz.avail_out), static_cast<int>(bz.total_out_lo32));
}

} // namespace VYK
