#include "core/BZlib.h"

#include "core/Buffer.h"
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

struct StatusWord {
    int status;
    char const* word;
};

StatusWord const STATUS_WORDS[] = {
    {BZ_OK, "OK"},
    {BZ_STREAM_END, "END"},
    {BZ_DATA_ERROR, "DATA ERR"},
    {BZ_DATA_ERROR_MAGIC, "MAGIC ERR"},
};

unsigned int length(int n) { return n > 0 ? static_cast<unsigned int>(n) : 0; }

} // namespace

BZlib::BZlib() : BZlib(1) {}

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
    stream->bz.next_in = reinterpret_cast<char*>(p);
    stream->bz.avail_in = p ? length(n) : 0;
    return 1;
}

int BZlib::setOut(unsigned char* p, int n) {
    stream->bz.next_out = reinterpret_cast<char*>(p);
    stream->bz.avail_out = p ? length(n) : 0;
    return 1;
}

// Starting again clears the stream record; the areas still hold the input after the finished
// stream and the room after its output, so they are carried over.
int BZlib::restart() {
    bz_stream& bz = stream->bz;
    char* in = bz.next_in;
    unsigned int inLeft = bz.avail_in;
    char* out = bz.next_out;
    unsigned int outLeft = bz.avail_out;
    init();
    bz.next_in = in;
    bz.avail_in = inLeft;
    bz.next_out = out;
    bz.avail_out = outLeft;
    return 1;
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
    if (mode != 1)
        return -1;
    int inLen = in.getUnread();
    int outLen = out.getRoom();
    setIn(in.getBuf() ? in.getBuf() + in.getIndex() : nullptr, inLen);
    setOut(out.getBuf() ? out.getBuf() + out.getNum() : nullptr, outLen);
    int result = decomp();
    in.inc(inLen - getInLeft());
    out.addNum(outLen - getOutLeft());
    return result;
}

int BZlib::comp(int action) {
    if (mode == 1)
        return -1;
    if (!ready)
        return status = BZ_SEQUENCE_ERROR;
    return status = BZ2_bzCompress(&stream->bz, action);
}

int BZlib::getStatus() const { return status; }

int BZlib::getInLeft() const { return static_cast<int>(stream->bz.avail_in); }

int BZlib::getOutLeft() const { return static_cast<int>(stream->bz.avail_out); }

int BZlib::print() const {
    char number[16];
    char const* word = nullptr;
    for (StatusWord const& row : STATUS_WORDS)
        if (row.status == status)
            word = row.word;
    if (!word) {
        std::snprintf(number, sizeof number, "%d", status);
        word = number;
    }
    bz_stream const& bz = stream->bz;
    return Vyk::outMessage("%s%s %d %d - %d %d\n", mode == 1 ? "Decomp: " : "Comp: ", word,
                           static_cast<int>(bz.avail_in), static_cast<int>(bz.total_in_lo32),
                           static_cast<int>(bz.avail_out), static_cast<int>(bz.total_out_lo32));
}

} // namespace VYK
