#ifndef VYK_SURFACE_PAN_H
#define VYK_SURFACE_PAN_H

#include <cstdint>

namespace VYK {

// One destination of the ingest's arrival notices: a notice file that gets one line per filed
// product, or a UDP peer that gets one datagram.
class Pan {
public:
    static constexpr int DEST_SIZE = 80;
    static constexpr int DEFAULT_PORT = 5000;
    enum Kind { NONE = 0, FILE = 1, UDP = 2 };

    int sock; // datagram socket of a UDP peer; 0 when none
    int kind;
    char destination[DEST_SIZE]; // notice file name, or the peer's host
    int port;
    int sequence; // number of the next notice, 0 to 999
    int family;
    uint16_t netPort;    // network byte order
    uint32_t netAddress; // network byte order

    Pan();
    ~Pan();
    Pan(Pan const&) = delete;
    Pan& operator=(Pan const&) = delete;

    int init();
    // A notice file name, or "sock:HOST[:PORT]" for a UDP peer (a host that begins with a
    // letter is looked up by name, any other read as a dotted address). 0 when the peer cannot
    // be found: the destination then has kind NONE.
    int set(char const* word);
    // Sends one notice line; 0 when nothing was sent.
    int send(char const* text);
    int close();
    int print() const;
};

} // namespace VYK

#endif
