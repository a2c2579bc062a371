#ifndef VYK_CORE_URLTRANSFER_H
#define VYK_CORE_URLTRANSFER_H

#include <cstddef>

namespace VYK {

class Buffer;

// One http GET advanced step by step through libcurl's multi interface, so that a reader can
// take bytes as they arrive without a thread of its own. The received body goes into a sink
// buffer (already read bytes are dropped first) or is discarded when there is no sink; the
// status line and the Content-Length header are recorded as they come.
class UrlTransfer {
public:
    UrlTransfer();
    UrlTransfer(UrlTransfer const&) = delete;
    UrlTransfer& operator=(UrlTransfer const&) = delete;
    ~UrlTransfer();

    // Starts the transfer and takes its first step; 0 when libcurl refuses the URL.
    int start(char const* url, Buffer* sink);
    // One round: waits on the transfer's sockets for at most waitMs (less when libcurl names a
    // shorter timeout), then lets it work. Returns whether it is still running.
    bool step(int waitMs);
    // Steps until the response headers are complete or the transfer has ended.
    int waitHeaders();
    int stop();

    bool isRunning() const;
    bool headersDone() const;
    bool failed() const;         // ended with a libcurl error (no connection, cut off, ...)
    int getStatus() const;       // status of the final response, 0 until its status line came
    long long getLength() const; // Content-Length, -1 until given
    char const* getError() const;

private:
    static size_t onBody(char* p, size_t size, size_t n, void* self);
    static size_t onHeader(char* p, size_t size, size_t n, void* self);
    void collect();

    void* easy;
    void* multi;
    Buffer* sink;
    int running;
    int status;
    bool headerEnd;
    long long length;
    int result;
    char error[256];
};

} // namespace VYK

#endif
