/*
 * Drives Socket over real loopback connections as TCP server, TCP client and UDP receiver, and
 * checks what it reads, writes, refuses and reports on standard error. The helpers make the raw
 * peers: boundSocket fixes a peer's own address, connectFrom and sendDatagram send from it, and
 * line turns one readLine call into a string. The allow-list sits in the shared Vyk::resrc, so a
 * test sets feed_allow before it opens the Socket. Where the Socket is a TCP server the peer runs
 * in a second thread, while UDP and client tests need only one.
 */
#include "core/Socket.h"
#include "core/Vyk.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using VYK::Socket;
using VYK::Vyk;

// Every socket here lives on the loopback interface with a port the system just reported free, so
// no bind fails and no test reaches the wait between bind attempts. Peers outside the allow-list
// come from 127.0.0.2, another loopback address.
namespace {

sockaddr_in loopback(char const* address, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

// Gives -1 when either the socket or the bind fails, otherwise a descriptor the caller must close.
// Port 0 lets the system choose a port, which portOf can then read back.
int boundSocket(int type, char const* address, int port) {
    int fd = socket(AF_INET, type, 0);
    sockaddr_in a = loopback(address, port);
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

int portOf(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// The port is given up before the return, because the Socket under test has to bind that number
// itself.
int freePort(int type) {
    int fd = boundSocket(type, "127.0.0.1", 0);
    int port = portOf(fd);
    close(fd);
    return port;
}

// A client from the given local address, retrying while the server is not listening yet.
int connectFrom(char const* from, int port) {
    // 500 attempts with pauses of 10 ms allow about five seconds for the server to appear. Each
    // attempt takes a new socket, since POSIX leaves the state of a socket unspecified after a
    // failed connect.
    for (int attempt = 0; attempt < 500; attempt++) {
        int fd = boundSocket(SOCK_STREAM, from, 0);
        sockaddr_in server = loopback("127.0.0.1", port);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0)
            return fd;
        if (fd >= 0)
            close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "no connection to port " << port;
    return -1;
}

void sendText(int fd, std::string const& text) {
    // With MSG_NOSIGNAL a closed peer shows up as a failed expectation; a SIGPIPE would end the
    // whole test program.
    EXPECT_EQ(send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

// The server closed the connection without taking anything from it.
bool closedByPeer(int fd) {
    // The wait is bounded at five seconds, so a server that holds the connection open gives false
    // and not a hanging test.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0)
        return false;
    char c;
    // 0 is an orderly end and a negative result a reset; both count as closed, while one received
    // byte does not.
    return recv(fd, &c, 1, 0) <= 0;
}

void sendDatagram(char const* from, int port, std::string const& text) {
    int fd = boundSocket(SOCK_DGRAM, from, 0);
    sockaddr_in to = loopback("127.0.0.1", port);
    EXPECT_EQ(sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(text.size()));
    close(fd);
}

// n must not exceed 100, the size of buf. A result of 0 or below becomes the empty string, so the
// end of input and an error look alike here.
std::string line(Socket& s, int n = 100) {
    unsigned char buf[100];
    int k = s.readLine(buf, n);
    return std::string(reinterpret_cast<char*>(buf), k > 0 ? k : 0);
}

size_t count(std::string const& text, std::string const& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        n++;
    return n;
}

class SocketTest : public testing::Test {
protected:
    // The store is static and outlives a test, so a feed_allow left behind would change which
    // peers the next test accepts.
    void SetUp() override { Vyk::resrc.clear(); }
    void TearDown() override { Vyk::resrc.clear(); }
};

} // namespace

TEST_F(SocketTest, TcpServerReadsLinesAndTakesTheNextConnection) {
    int port = freePort(SOCK_STREAM);
    // connectFrom retries until the Socket listens, so the thread may start before open is called.
    std::thread feed([port] {
        int fd = connectFrom("127.0.0.1", port);
        sendText(fd, "first line\nsecond\npartial");
        close(fd);
        int next = connectFrom("127.0.0.1", port);
        sendText(next, "again\n");
        close(next);
    });
    Socket s;
    ASSERT_EQ(s.open(std::to_string(port).c_str(), 4), 1);
    EXPECT_EQ(s.getKind(), Socket::TCP_SERVER);
    // The rest of a cut line is kept: "first line" read with n = 4 gives "firs", and the next call
    // goes on with "t line".
    EXPECT_EQ(line(s, 4), "firs") << "at most n bytes";
    EXPECT_EQ(line(s), "t line\n");
    EXPECT_EQ(line(s), "second\n");
    EXPECT_EQ(line(s), "partial") << "the peer closed: what was collected";
    EXPECT_EQ(line(s), "");
    // After the first peer has closed, lines stay empty until reconnect takes the next connection.
    EXPECT_EQ(s.reconnect(), 1);
    EXPECT_EQ(line(s), "again\n");
    feed.join();
    EXPECT_EQ(s.close(), 1);
    unsigned char buf[8];
    EXPECT_EQ(s.read(buf, 8), -1) << "closed";
    EXPECT_EQ(s.reconnect(), 0);
}

TEST_F(SocketTest, TcpClientSendsToAServer) {
    int listener = boundSocket(SOCK_STREAM, "127.0.0.1", 0);
    ASSERT_EQ(listen(listener, 1), 0);
    int port = portOf(listener);
    Socket c;
    // The kernel completes the handshake for a listening socket, so open can succeed before accept
    // is called and one thread is enough.
    ASSERT_EQ(c.open(("127.0.0.1:" + std::to_string(port)).c_str(), 4), 1);
    EXPECT_EQ(c.getKind(), Socket::TCP_CLIENT);
    unsigned char const text[] = "hello\n";
    EXPECT_EQ(c.write(text, 6), 6);
    int peer = accept(listener, nullptr, nullptr);
    char got[16] = "";
    EXPECT_EQ(recv(peer, got, sizeof got, 0), 6);
    EXPECT_STREQ(got, "hello\n");
    unsigned char const reply[] = "back\n";
    EXPECT_EQ(send(peer, reply, 5, 0), 5);
    close(peer);
    unsigned char buf[8];
    // read returns the 5 bytes at hand without waiting to fill all 8. Bytes sent before the peer
    // closed still arrive, and only then comes 0.
    EXPECT_EQ(c.read(buf, 8), 5) << "a client reads what its peer sends";
    EXPECT_EQ(c.read(buf, 8), 0) << "the peer closed";
    EXPECT_EQ(c.reconnect(), 0);
    close(listener);
    EXPECT_EQ(c.close(), 1);
    EXPECT_EQ(c.close(), 0);
    // On a closed Socket write gives 0, whereas read gives -1.
    EXPECT_EQ(c.write(text, 6), 0);
}

TEST_F(SocketTest, UdpReceiverTakesDatagrams) {
    int port = freePort(SOCK_DGRAM);
    Socket u;
    ASSERT_EQ(u.open(std::to_string(port).c_str(), 1), 1);
    EXPECT_EQ(u.getKind(), Socket::UDP_RECEIVER);
    // Both datagrams wait in the receive queue before the first read. The first holds two lines,
    // so readLine must keep "two" for the next call and fetch the second datagram only after it.
    sendDatagram("127.0.0.1", port, "one\ntwo\n");
    sendDatagram("127.0.0.1", port, "three\n");
    EXPECT_EQ(line(u), "one\n");
    EXPECT_EQ(line(u), "two\n");
    EXPECT_EQ(line(u), "three\n");
    sendDatagram("127.0.0.1", port, "whole");
    unsigned char buf[16];
    EXPECT_EQ(u.read(buf, sizeof buf), 5);
}

TEST_F(SocketTest, OpenRefusesWhatItCannotDo) {
    // Nothing listens on this port once freePort has closed it, so a connect to it is refused.
    int closedPort = freePort(SOCK_STREAM);
    // A bare port asks for a server or receiver, address:port for a client. The rows cover missing
    // text, a type other than 1 and 4, a client of type 1, and ports that are 0, above 65535,
    // negative or no number.
    struct Case {
        char const* spec;
        int type;
    } const cases[] = {
        {nullptr, 4},
        {"7000", 2},
        {"127.0.0.1:7000", 1}, // sending datagrams
        {"0", 4},
        {"70000", 1},
        {"port", 4},
        {"127.0.0.1:-5", 4},
        {"localhost:80", 4}, // names are not looked up
    };
    testing::internal::CaptureStderr();
    for (Case const& c : cases) {
        Socket s;
        EXPECT_EQ(s.open(c.spec, c.type), 0) << (c.spec ? c.spec : "null");
        EXPECT_FALSE(s.isOpen());
    }
    Socket refused;
    EXPECT_EQ(refused.open(("127.0.0.1:" + std::to_string(closedPort)).c_str(), 4), 0);
    std::string warnings = testing::internal::GetCapturedStderr();
    // The capture spans the table and the refused connect, so the two messages are counted over
    // both.
    EXPECT_EQ(count(warnings, "Socket error on connect\n"), 2u) << warnings;
    EXPECT_NE(warnings.find("connect: Connection refused\n"), std::string::npos) << warnings;
    Socket never;
    EXPECT_EQ(never.close(), 0);
    unsigned char buf[4];
    EXPECT_EQ(never.read(buf, 4), -1);
    // readLine reports 0 on a Socket that was never opened, although read reports -1.
    EXPECT_EQ(never.readLine(buf, 4), 0);
}

TEST_F(SocketTest, TcpPeerOutsideTheAllowListIsRefusedAndNamedOnce) {
    Vyk::resrc.set("feed_allow", "127.0.0.2");
    int port = freePort(SOCK_STREAM);
    std::thread feed([port] {
        // Two refused peers come before the allowed one, so the Socket must pass over both and
        // still deliver the third peer's line.
        for (int i = 0; i < 2; i++) {
            int fd = connectFrom("127.0.0.1", port);
            EXPECT_TRUE(closedByPeer(fd)) << "refused connection " << i;
            close(fd);
        }
        int fd = connectFrom("127.0.0.2", port);
        sendText(fd, "allowed\n");
        close(fd);
    });
    // Capturing starts before open, because a refusal can be reported as soon as the Socket
    // listens.
    testing::internal::CaptureStderr();
    Socket s;
    ASSERT_EQ(s.open(std::to_string(port).c_str(), 4), 1);
    EXPECT_EQ(line(s), "allowed\n");
    feed.join();
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(warnings, "refused peer 127.0.0.1,"), 1u) << warnings;
}

TEST_F(SocketTest, DatagramsFromOutsideTheAllowListAreDropped) {
    Vyk::resrc.set("feed_allow", "10.0.0.0/8, 127.0.0.2/32,127.0.0.1/40,localhost/x");
    int port = freePort(SOCK_DGRAM);
    testing::internal::CaptureStderr();
    Socket u;
    ASSERT_EQ(u.open(std::to_string(port).c_str(), 1), 1);
    sendDatagram("127.0.0.1", port, "dropped\n");
    sendDatagram("127.0.0.1", port, "dropped too\n");
    sendDatagram("127.0.0.2", port, "taken\n");
    // One readLine call must skip the two queued datagrams that are dropped and return the third.
    EXPECT_EQ(line(u), "taken\n");
    std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(warnings, "refused peer 127.0.0.1,"), 1u) << warnings;
    EXPECT_NE(warnings.find("ignoring feed_allow entry: 127.0.0.1/40\n"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("ignoring feed_allow entry: localhost/x\n"), std::string::npos) << warnings;
}

TEST_F(SocketTest, FeedHostsAreNamedByName) {
    Vyk::resrc.set("feed_allow", "localhost");
    int port = freePort(SOCK_DGRAM);
    Socket u;
    ASSERT_EQ(u.open(std::to_string(port).c_str(), 1), 1);
    sendDatagram("127.0.0.2", port, "dropped\n");
    sendDatagram("127.0.0.1", port, "from localhost\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(line(u), "from localhost\n");
    testing::internal::GetCapturedStderr();
}
