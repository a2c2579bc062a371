#ifndef VYK_SURFACE_WMOFILE_H
#define VYK_SURFACE_WMOFILE_H

#include "core/File.h"
#include "core/Socket.h"

namespace VYK {

class WmoData;

// A raw stream of WMO products, as a feed delivers it, from a file or a TCP connection, cut
// into records at CR CR LF and classified by their place in the product envelope (start line,
// sequence number, heading, identifier line, data, ETX).
//
// "sock:PORT" listens on that port and takes one connection at a time; the listener binds to
// the address of the setting "feed_bind" (127.0.0.1 when unset), and the socket layer checks
// every connecting peer against "feed_allow". "sock:ADDRESS:PORT" connects to a feed.
class WmoFile {
public:
    static constexpr int BUFFER_SIZE = 1000;
    enum Source { NONE = 0, FILE = 1, SOCKET = 2 };

    WmoFile();
    ~WmoFile();
    WmoFile(WmoFile const&) = delete;
    WmoFile& operator=(WmoFile const&) = delete;

    int init();
    int open(char const* name);
    bool isOpen() const;
    int close();

    // The next byte; 0 when none is available now.
    int read(unsigned char& c);
    // Up to n bytes taken past the record reader (a binary block); the count.
    int read(unsigned char* buf, int n);
    // The next record; 0 at the end of the stream. On a socket whose peer went away the next
    // connection is awaited and the call returns 1 with an empty record (0 when that fails).
    int read(WmoData& rec);

    // Dotted address of the peer the socket took the connection from; "" for a file.
    char const* getPeer() const;
    int getNumProducts() const;
    long long getNumBytes() const;

private:
    int fill();

    int source;
    Socket socket;
    File file;
    unsigned char buffer[BUFFER_SIZE];
    int count; // bytes in buffer
    int pos;   // next byte to hand out
    unsigned char window[5];
    int cut; // 2 when the previous record was cut at the record size
    bool opened;
    long long sinceStart;
    int record;
    int products;
    long long total;
};

} // namespace VYK

#endif
