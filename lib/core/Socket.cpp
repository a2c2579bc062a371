/*
 * Receives a data feed over TCP or UDP and can also act as a TCP client. open() picks the role
 * from the text and type it is given; the receiving roles load the allowed peers, bind the port
 * and then drop data or connections from other addresses. A server holds two descriptors, fd for
 * listening and conn for the accepted client, and serves one client until reconnect() takes the
 * next. read() goes directly to the socket, while readLine() keeps unread bytes in buffer between
 * calls.
 */
#include "core/Socket.h"

#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace VYK {

namespace {

constexpr int BIND_TRIES = 20;
constexpr float BIND_WAIT_SECONDS = 15;
constexpr int LISTEN_BACKLOG = 5;
// A flood of datagrams with forged senders must not grow the memory of refused peers without
// bound; past this many, further refusals are no longer named.
constexpr size_t MAX_REFUSED_NAMED = 256;

char const* const ALLOW_SETTING = "feed_allow";

// A port text: digits only, 1 to 65535; 0 otherwise.
int portOf(char const* text) {
    // The length limit keeps atoi within int: "123456" is refused here, while "65536" gets through
    // and fails the range test below.
    if (!StrLib::isNum(text) || text[0] == '-' || std::strlen(text) > 5)
        return 0;
    int n = std::atoi(text);
    return n >= 1 && n <= 65535 ? n : 0;
}

// Host-order IPv4 address of a dotted text.
bool dotted(char const* text, uint32_t& addr) {
    in_addr a;
    if (inet_pton(AF_INET, text, &a) != 1)
        return false;
    addr = ntohl(a.s_addr);
    return true;
}

std::string dottedText(uint32_t addr) {
    in_addr a;
    a.s_addr = htonl(addr);
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &a, text, sizeof text);
    return text;
}

int systemWarning(char const* what) { return Vyk::outWarning("%s: %s\n", what, std::strerror(errno)); }

} // namespace

// The peers a receiving socket takes data from, read from the setting when the socket opens.
struct Socket::Peers {
    struct Net {
        uint32_t addr; // host order, already masked
        uint32_t mask;
    };
    std::vector<Net> nets;
    std::vector<uint32_t> refused;
    bool refusedFull = false;

    // Without the setting just the loopback range is allowed. A setting that yields no usable
    // entry leaves nets empty, and allows() then refuses everyone.
    void load() {
        nets.clear();
        refused.clear();
        refusedFull = false;
        char const* setting = Vyk::resrc.get(ALLOW_SETTING);
        if (!setting) {
            nets.push_back({0x7f000000u, 0xff000000u}); // 127.0.0.0/8
            return;
        }
        String list(setting);
        list.replace(',', ' ');
        Strings entries;
        entries.set(list.get());
        for (int i = 0; i < entries.getNum(); i++)
            if (entries.valid(i))
                add(entries.getString(i));
        if (nets.empty())
            Vyk::outWarning("Socket: no usable %s entry, every peer is refused\n", ALLOW_SETTING);
    }

    // Takes an address, an address with a prefix length, or a host name. A prefix length outside 0
    // to 32 gets the entry ignored with a warning, without a name lookup.
    void add(char const* entry) {
        char host[256];
        StrLib::copy(host, sizeof host, entry);
        int bits = 32;
        char* slash = std::strchr(host, '/');
        if (slash) {
            *slash = 0;
            bits = StrLib::isNum(slash + 1) && slash[1] != '-' && std::strlen(slash + 1) <= 2
                       ? std::atoi(slash + 1)
                       : -1;
        }
        uint32_t addr;
        if (bits >= 0 && bits <= 32 && dotted(host, addr)) {
            // A shift by 32 is undefined, so a prefix of 0 gets its mask separately and matches
            // every address. A prefix of 8 shifts by 24 and gives 0xff000000; masking addr as well
            // lets allows() compare with a plain ==.
            uint32_t mask = bits == 0 ? 0 : 0xffffffffu << (32 - bits);
            nets.push_back({addr & mask, mask});
            return;
        }
        if (!slash && resolve(host))
            return;
        Vyk::outWarning("Socket: ignoring %s entry: %s\n", ALLOW_SETTING, entry);
    }

    // A feed host named by its name: every IPv4 address it has now.
    bool resolve(char const* host) {
        // The lookup is done while the socket opens; a later change of the host's addresses counts
        // from the next open().
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
            return false;
        for (addrinfo* a = found; a; a = a->ai_next) {
            if (a->ai_family != AF_INET || !a->ai_addr)
                continue;
            sockaddr_in sin;
            std::memcpy(&sin, a->ai_addr, sizeof sin);
            nets.push_back({ntohl(sin.sin_addr.s_addr), 0xffffffffu});
        }
        freeaddrinfo(found);
        return true;
    }

    bool allows(uint32_t addr) const {
        for (Net const& n : nets)
            if ((addr & n.mask) == n.addr)
                return true;
        return false;
    }

    void refuse(uint32_t addr) {
        for (uint32_t a : refused)
            if (a == addr)
                return;
        if (refused.size() >= MAX_REFUSED_NAMED) {
            if (!refusedFull)
                Vyk::outWarning("Socket: more refused peers, no longer named\n");
            refusedFull = true;
            return;
        }
        refused.push_back(addr);
        Vyk::outWarning("Socket: refused peer %s, not allowed by %s\n", dottedText(addr).c_str(),
                        ALLOW_SETTING);
    }
};

Socket::Socket()
    : kind(NONE), port(0), fd(-1), conn(-1), bindAddr(INADDR_ANY), count(0), pos(0), opened(false),
      peers(new Peers) {
    address[0] = 0;
    peer[0] = 0;
}

// Takes effect at the next open(), as bindPort() reads bindAddr there. A text that is not a dotted
// address returns 0 and leaves the earlier one in force.
int Socket::setBindAddress(char const* text) {
    uint32_t addr;
    if (!text || !dotted(text, addr))
        return 0;
    bindAddr = addr;
    return 1;
}

char const* Socket::getPeer() const { return peer; }

Socket::~Socket() { close(); }

// Type 1 selects UDP and 4 TCP; a ':' in spec tells the sending or client side from the receiving
// side. "5000" with type 4 listens on port 5000, and with a dotted address and ':' in front it
// connects to that host. For a server, success comes only after an allowed client has connected,
// so the call can block for long.
int Socket::open(char const* spec, int type) {
    close();
    if (!spec || (type != 1 && type != 4))
        return 0;
    char const* colon = std::strrchr(spec, ':');
    address[0] = 0;
    if (colon)
        StrLib::copy(address, sizeof address, spec, static_cast<int>(colon - spec));
    port = portOf(colon ? colon + 1 : spec);
    if (port == 0) {
        Vyk::outWarning("Socket: invalid port: %s\n", spec);
        return 0;
    }
    if (type == 1) {
        kind = colon ? UDP_SENDER : UDP_RECEIVER;
        // Sending datagrams is not offered.
        return kind == UDP_RECEIVER ? openUdp() : 0;
    }
    kind = colon ? TCP_CLIENT : TCP_SERVER;
    return kind == TCP_SERVER ? openServer() : openClient();
}

// Binding fails while an earlier ingest still holds the port, so it is tried again for a while.
int Socket::bindPort(int s) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(bindAddr);
    local.sin_port = htons(static_cast<uint16_t>(port));
    // The 20th failure returns without a wait, so there are at most 19 waits of 15 seconds, 285 in
    // all.
    for (int attempt = 1;; attempt++) {
        if (bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0)
            return 1;
        systemWarning("socket bind");
        if (attempt >= BIND_TRIES) {
            Vyk::outWarning("Socket bind failure\n");
            return 0;
        }
        Vyk::outWarning("Socket bind failed, trying again\n");
        Vyk::sleep(BIND_WAIT_SECONDS);
    }
}

int Socket::openUdp() {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        Vyk::outWarning("Socket open failed\n");
        return 0;
    }
    peers->load();
    // Set before the bind, because close() does nothing while opened is false and a failed bind
    // would then leave fd open.
    opened = true;
    if (!bindPort(fd)) {
        close();
        return 0;
    }
    return 1;
}

int Socket::openServer() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        Vyk::outWarning("Socket open failed\n");
        return 0;
    }
    peers->load();
    opened = true;
    // A restarted ingest must not wait for the connections of the previous run to time out.
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (!bindPort(fd)) {
        close();
        return 0;
    }
    if (listen(fd, LISTEN_BACKLOG) != 0) {
        systemWarning("socket listen");
        close();
        return 0;
    }
    if (!reconnect()) {
        close();
        return 0;
    }
    return 1;
}

int Socket::openClient() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        Vyk::outWarning("Socket open failed\n");
        return 0;
    }
    opened = true;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port));
    uint32_t addr;
    int rc = -1;
    if (dotted(address, addr)) {
        peer.sin_addr.s_addr = htonl(addr);
        rc = connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    } else {
        // Host names are not looked up for a client. EINVAL takes the place of the errno that
        // connect would have set, so the warning below has a reason to print.
        errno = EINVAL;
    }
    if (rc != 0) {
        systemWarning("connect");
        Vyk::outWarning("Socket error on connect\n");
        close();
        return 0;
    }
    return 1;
}

// Closes the current client and waits for the next allowed one, while fd stays listening. The
// buffered bytes belong to the old client and are dropped, so two streams do not mix in one line.
int Socket::reconnect() {
    if (!opened || kind != TCP_SERVER)
        return 0;
    if (conn >= 0)
        ::close(conn);
    conn = -1;
    count = pos = 0;
    for (;;) {
        sockaddr_in from{};
        socklen_t len = sizeof from;
        int c = accept(fd, reinterpret_cast<sockaddr*>(&from), &len);
        if (c < 0) {
            // A signal, or a client that gave up while queued: the next one may be fine.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            Vyk::outWarning("Socket accept failed\n");
            return 0;
        }
        if (!allowed(&from)) {
            ::close(c);
            continue;
        }
        conn = c;
        StrLib::copy(peer, sizeof peer, dottedText(ntohl(from.sin_addr.s_addr)).c_str());
        return 1;
    }
}

bool Socket::allowed(void const* peerAddress) {
    sockaddr_in const* from = static_cast<sockaddr_in const*>(peerAddress);
    uint32_t addr = ntohl(from->sin_addr.s_addr);
    if (from->sin_family == AF_INET && peers->allows(addr))
        return true;
    peers->refuse(addr);
    return false;
}

// Gives the number of bytes, -1 on an error or when not open, and 0 for unusable arguments or when
// a TCP peer has ended its stream. An interrupted call is repeated.
int Socket::read(unsigned char* p, int n) {
    if (!opened)
        return -1;
    if (!p || n <= 0)
        return 0;
    if (kind == UDP_RECEIVER) {
        for (;;) {
            sockaddr_in peer{};
            socklen_t len = sizeof peer;
            // One call takes one datagram: what does not fit into n bytes is lost. A datagram from
            // a refused peer is dropped and the loop waits for another, since UDP has no
            // connection at which to check the sender.
            ssize_t r = recvfrom(fd, p, static_cast<size_t>(n), 0, reinterpret_cast<sockaddr*>(&peer), &len);
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (allowed(&peer))
                return static_cast<int>(r);
        }
    }
    if (kind == TCP_SERVER || kind == TCP_CLIENT) {
        int s = kind == TCP_SERVER ? conn : fd;
        if (s < 0)
            return -1;
        for (;;) {
            ssize_t r = recv(s, p, static_cast<size_t>(n), 0);
            if (r < 0 && errno == EINTR)
                continue;
            return r < 0 ? -1 : static_cast<int>(r);
        }
    }
    return 0;
}

// Returns the line with its newline and without a terminating zero; a line longer than n comes in
// pieces. If "AB\nCD" arrives at once, the first call gives 3 bytes and leaves "CD" in buffer for
// the next. read() does not look at those held bytes.
int Socket::readLine(unsigned char* p, int n) {
    if (!p || n <= 0)
        return 0;
    int copied = 0;
    while (copied < n) {
        if (pos >= count) {
            int r = read(buffer, BUFFER_SIZE);
            count = pos = 0;
            if (r <= 0)
                return copied;
            count = r;
        }
        unsigned char c = buffer[pos++];
        p[copied++] = c;
        if (c == '\n')
            break;
    }
    return copied;
}

// send may take part of the data, so the loop goes on until all n bytes are out. A failure after
// some progress returns the count sent so far; -1 means that nothing was sent.
int Socket::write(unsigned char const* p, int n) {
    if (!opened)
        return 0;
    if (!p || n <= 0)
        return 0;
    int sent = 0;
    while (sent < n) {
        // A peer that hung up must not end the program with SIGPIPE.
        ssize_t r = send(fd, p + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return sent > 0 ? sent : -1;
        sent += static_cast<int>(r);
    }
    return sent;
}

// Does nothing and returns 0 when already closed, so the destructor, open() and the error paths
// can all call it. kind, port, address and peer keep their last values.
int Socket::close() {
    if (!opened)
        return 0;
    if (conn >= 0)
        ::close(conn);
    if (fd >= 0)
        ::close(fd);
    conn = fd = -1;
    count = pos = 0;
    opened = false;
    return 1;
}

bool Socket::isOpen() const { return opened; }

int Socket::getKind() const { return kind; }

int Socket::getPort() const { return port; }

int Socket::print() const {
    return Vyk::outMessage("Socket: kind %d address %s port %d open %d\n", kind, address, port,
                           opened ? 1 : 0);
}

} // namespace VYK
