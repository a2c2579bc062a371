#include "core/Zlib.h"

#include "core/Buffer.h"
#include "core/Vyk.h"

#include <cstdio>
#include <zlib.h>

namespace VYK {

struct Zlib::Stream {
    z_stream z{};
    bool ready = false; // initialised and not yet ended
};

namespace {

struct StatusWord {
    int status;
    char const* word;
};

StatusWord const STATUS_WORDS[] = {
    {Z_BUF_ERROR, "BUF ERR"},
    {Z_MEM_ERROR, "MEM ERR"},
    {Z_DATA_ERROR, "DATA ERR"},
    {Z_STREAM_ERROR, "STRM ERR"},
    {Z_OK, "OK"},
    {Z_STREAM_END, "END"},
    {Z_FINISH, "FIN"},
};

uInt length(int n) { return n > 0 ? static_cast<uInt>(n) : 0; }

} // namespace

Zlib::Zlib() : Zlib(1) {}

Zlib::Zlib(int mode) : mode(mode), stream(new Stream), status(Z_OK) { init(); }

Zlib::~Zlib() { finish(); }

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

int Zlib::finish() {
    if (!stream->ready)
        return Z_OK;
    stream->ready = false;
    return mode == 1 ? inflateEnd(&stream->z) : deflateEnd(&stream->z);
}

int Zlib::set(unsigned char* in, int inLen, unsigned char* out, int outLen) {
    z_stream& z = stream->z;
    z.next_in = in;
    z.avail_in = in ? length(inLen) : 0;
    z.next_out = out;
    z.avail_out = out ? length(outLen) : 0;
    return 1;
}

// Ends the finished stream and starts a new one on the input that follows it.
int Zlib::restart() {
    z_stream& z = stream->z;
    Bytef* in = z.next_in;
    uInt inLeft = z.avail_in;
    Bytef* out = z.next_out;
    uInt outLeft = z.avail_out;
    init();
    z.next_in = in;
    z.avail_in = inLeft;
    z.next_out = out;
    z.avail_out = outLeft;
    return 1;
}

int Zlib::decomp() {
    if (mode != 1)
        return -1;
    if (!stream->ready)
        return status = Z_STREAM_ERROR;
    status = inflate(&stream->z, Z_PARTIAL_FLUSH);
    if (status == Z_STREAM_END) {
        restart();
        status = Z_STREAM_END;
    }
    return status;
}

int Zlib::decomp(Buffer& in, Buffer& out) {
    if (mode != 1)
        return -1;
    int inLen = in.getUnread();
    int outLen = out.getRoom();
    set(in.getBuf() ? in.getBuf() + in.getIndex() : nullptr, inLen,
        out.getBuf() ? out.getBuf() + out.getNum() : nullptr, outLen);
    int result = decomp();
    in.inc(inLen - getInLeft());
    out.addNum(outLen - getOutLeft());
    return result;
}

int Zlib::comp(int flush) {
    if (mode == 1)
        return -1;
    if (!stream->ready)
        return status = Z_STREAM_ERROR;
    return status = deflate(&stream->z, flush);
}

int Zlib::getStatus() const { return status; }

int Zlib::getInLeft() const { return static_cast<int>(stream->z.avail_in); }

int Zlib::getOutLeft() const { return static_cast<int>(stream->z.avail_out); }

long Zlib::getTotalIn() const { return static_cast<long>(stream->z.total_in); }

long Zlib::getTotalOut() const { return static_cast<long>(stream->z.total_out); }

int Zlib::print() const {
    char number[16];
    char const* word = nullptr;
    for (StatusWord const& row : STATUS_WORDS)
        if (row.status == status)
            word = row.word;
    if (!word) {
        std::snprintf(number, sizeof number, "%d", status);
        word = number;
    }
    return Vyk::outMessage("%s%s = %d %ld = %d %ld\n", mode == 1 ? "Decomp " : "Comp ", word, getInLeft(),
                           getTotalIn(), getOutLeft(), getTotalOut());
}

} // namespace VYK
