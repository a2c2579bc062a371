#ifndef VYK_CORE_STREAMSTEP_H
#define VYK_CORE_STREAMSTEP_H

#include "core/Buffer.h"

#include <cstddef>
#include <cstdio>

namespace VYK {

// The steps the zlib and bzip2 wrappers take alike around their libraries' stream records,
// which name the caller's areas the same way (next_in and avail_in, next_out and avail_out):
// the areas set, carried over a restart, filled from and into Buffers, one guarded library
// step, and a status written as its word.
class StreamStep {
public:
    struct StatusWord {
        int status;
        char const* word;
    };

    // A null area is empty, whatever its length; so is a negative length.
    template <class Record> static void setIn(Record& r, unsigned char* p, int n) {
        r.next_in = reinterpret_cast<decltype(r.next_in)>(p);
        r.avail_in = p && n > 0 ? static_cast<decltype(r.avail_in)>(n) : 0;
    }
    template <class Record> static void setOut(Record& r, unsigned char* p, int n) {
        r.next_out = reinterpret_cast<decltype(r.next_out)>(p);
        r.avail_out = p && n > 0 ? static_cast<decltype(r.avail_out)>(n) : 0;
    }

    // start() begins a new stream and clears the record; the areas still hold the input after
    // the finished stream and the room after its output, so they are carried over.
    template <class Record, class Start> static void restart(Record& r, Start start) {
        auto in = r.next_in;
        auto inLeft = r.avail_in;
        auto out = r.next_out;
        auto outLeft = r.avail_out;
        start();
        r.next_in = in;
        r.avail_in = inLeft;
        r.next_out = out;
        r.avail_out = outLeft;
    }

    // call(), the library's step, on a stream going the way asked for (else -1, status kept):
    // notReady when the stream could not start, else what the library answers; either is kept
    // in status.
    template <class Call>
    static int guarded(bool rightWay, bool ready, int notReady, int& status, Call call) {
        if (!rightWay)
            return -1;
        if (!ready)
            return status = notReady;
        return status = call();
    }

    // step() from the unread bytes of in into the free room of out, on a stream going the way
    // asked for (else -1, nothing touched); in's read position and out's count advance by what
    // was used and produced. What step() returns.
    template <class Record, class Step>
    static int fromBuffers(bool rightWay, Record& r, Buffer& in, Buffer& out, Step step) {
        if (!rightWay)
            return -1;
        int inLen = in.getUnread();
        int outLen = out.getRoom();
        setIn(r, in.getBuf() ? in.getBuf() + in.getIndex() : nullptr, inLen);
        setOut(r, out.getBuf() ? out.getBuf() + out.getNum() : nullptr, outLen);
        int result = step();
        in.inc(inLen - static_cast<int>(r.avail_in));
        out.addNum(outLen - static_cast<int>(r.avail_out));
        return result;
    }

    // The word a table gives status, else its number written into number.
    template <int N>
    static char const* wordOf(StatusWord const (&table)[N], int status, char* number, int size) {
        for (StatusWord const& row : table)
            if (row.status == status)
                return row.word;
        std::snprintf(number, static_cast<std::size_t>(size), "%d", status);
        return number;
    }
};

} // namespace VYK

#endif
