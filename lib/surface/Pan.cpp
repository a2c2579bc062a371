/*
 * Delivers short text notices to one destination, either a file or a UDP peer. set() drops the
 * former destination, reads the word and, for a peer, resolves the address and opens the socket;
 * send() then acts on the kind that set() left. The socket stays open between notices until
 * close(), the next set() or the destructor, while a notice file is opened and closed for each
 * notice.
 */
#include "surface/Pan.h"

#include "core/File.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace VYK {

namespace {

// Host-order-free lookup of an IPv4 address: by name for a host that begins with a letter,
// else as a dotted address.
bool lookup(char const* host, uint32_t& netAddress) {
    if (std::isalpha(static_cast<unsigned char>(host[0]))) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &found) != 0 || !found)
            return false;
        bool ok = false;
        for (addrinfo* a = found; a && !ok; a = a->ai_next) {
            if (a->ai_family != AF_INET || !a->ai_addr)
                continue;
            // The address is copied out rather than read through a cast pointer, which respects
            // alignment and aliasing rules; s_addr is already in network byte order and is stored
            // as it is.
            sockaddr_in sin;
            std::memcpy(&sin, a->ai_addr, sizeof sin);
            netAddress = sin.sin_addr.s_addr;
            ok = true;
        }
        freeaddrinfo(found);
        return ok;
    }
    in_addr a;
    if (inet_pton(AF_INET, host, &a) != 1)
        return false;
    netAddress = a.s_addr;
    return true;
}

} // namespace

Pan::Pan() { init(); }

Pan::~Pan() { close(); }

// Forgets the socket without closing it, so set() calls close() first; otherwise the descriptor
// would leak.
int Pan::init() {
    sock = 0;
    kind = NONE;
    destination[0] = 0;
    port = 0;
    sequence = 0;
    family = 0;
    netPort = 0;
    netAddress = 0;
    return 1;
}

int Pan::set(char const* word) {
    close();
    init();
    if (!StrLib::valid(word))
        return 0;
    if (!StrLib::iequal(word, "sock:", 5)) {
        StrLib::copy(destination, sizeof destination, word);
        kind = FILE;
        return 1;
    }
    StrLib::copy(destination, sizeof destination, word + 5);
    port = DEFAULT_PORT;
    int colon = StrLib::index(destination, ':');
    if (colon >= 0) {
        // For "sock:alpha:6000" the host becomes "alpha" and the port 6000. A port text without
        // leading digits gives 0, which the range check below refuses.
        port = std::atoi(destination + colon + 1);
        destination[colon] = 0;
    }
    kind = UDP;
    uint32_t addr = 0;
    if (port < 1 || port > 65535 || !lookup(destination, addr)) {
        kind = NONE;
        Vyk::outMessage(Vyk::WARN, "WmoIngest: unable to determine PAN destination: %s\n", destination);
        return 0;
    }
    family = AF_INET;
    // The cast keeps the port whole because the check above has limited it to 1 to 65535.
    netPort = htons(static_cast<uint16_t>(port));
    netAddress = addr;
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sock = s > 0 ? s : 0;
    return 1;
}

int Pan::send(char const* text) {
    if (!text)
        return 0;
    if (kind == UDP && sock > 0) {
        sockaddr_in to{};
        to.sin_family = static_cast<sa_family_t>(family);
        to.sin_port = netPort;
        to.sin_addr.s_addr = netAddress;
        // The terminating NUL travels with the notice: receivers read it as a C string.
        ssize_t n = sendto(sock, text, std::strlen(text) + 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        return n > 0 ? 1 : 0;
    }
    if (kind == FILE) {
        File f;
        if (!f.openPlain(destination, "a"))
            return 0;
        f.printf("%s\n", text);
        return f.close();
    }
    return 0;
}

int Pan::close() {
    if (sock > 0)
        ::close(sock);
    sock = 0;
    return 1;
}

int Pan::print() const {
    return Vyk::printf("Pan: kind %d dest %s port %d seq %d\n", kind, destination, port, sequence);
}

} // namespace VYK
