#ifndef VYK_CORE_SOCKET_H
#define VYK_CORE_SOCKET_H

#include <memory>

namespace VYK {

// The TCP and UDP endpoint of the bulletin ingest: a UDP receiver or a TCP server on a local
// port, or a TCP client of a dotted IPv4 address. The feed received drives the filing of data,
// so every accepted connection and every datagram is checked against the setting "feed_allow"
// (IPv4 addresses, networks as address/bits, or host names, separated by commas or blanks;
// loopback only when it is unset). A refused peer is dropped and named once in a warning.
class Socket {
public:
    enum Kind { NONE = 0, UDP_RECEIVER = 2, UDP_SENDER = 3, TCP_SERVER = 5, TCP_CLIENT = 6 };
    static constexpr int ADDRESS_SIZE = 52; // 51 characters and the terminator
    static constexpr int BUFFER_SIZE = 1000;

    Socket();
    Socket(Socket const&) = delete;
    Socket& operator=(Socket const&) = delete;
    ~Socket();

    // spec is "address:port" or a port alone; type 1 asks for UDP, 4 for TCP. A TCP server
    // waits for its first allowed connection before returning. 1 when usable.
    int open(char const* spec, int type);
    int reconnect(); // TCP server: waits for the next allowed connection
    // The local IPv4 address a receiver or server binds to (all addresses unless set); 0 for a
    // text that is not a dotted address. Takes effect at the next open.
    int setBindAddress(char const* dotted);
    char const* getPeer() const; // dotted address of the last accepted connection, "" before

    // One datagram (UDP receiver) or what the connection gives (TCP): the byte count,
    // 0 when the peer closed; -1 when not open or on failure; 0 for the other kinds.
    int read(unsigned char* p, int n);
    // Bytes up to and including a newline, at most n, without a terminator. When the peer
    // closes or a read fails, the bytes collected so far (0 when none).
    int readLine(unsigned char* p, int n);
    int write(unsigned char const* p, int n); // bytes sent, -1 on failure; 0 when not open
    int close();                              // 0 when not open

    bool isOpen() const;
    int getKind() const;
    int getPort() const;
    int print() const;

private:
    struct Peers;

    int bindPort(int fd);
    int openUdp();
    int openServer();
    int openClient();
    bool allowed(void const* peerAddress);

    int kind;
    char address[ADDRESS_SIZE];
    int port;
    int fd;                // the bound, listening or connected socket
    int conn;              // a TCP server's accepted connection
    unsigned int bindAddr; // host order
    char peer[16];
    unsigned char buffer[BUFFER_SIZE];
    int count; // bytes in buffer
    int pos;   // next byte of buffer to hand out
    bool opened;
    std::unique_ptr<Peers> peers;
};

} // namespace VYK

#endif
