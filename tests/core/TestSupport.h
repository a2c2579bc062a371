#ifndef VYK_TESTS_CORE_TESTSUPPORT_H
#define VYK_TESTS_CORE_TESTSUPPORT_H

#include "core/Vyk.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vyktest {

// A test that reads the installed tables of the source tree (data/) and starts and ends with an
// empty setting store, so no case sees another's settings or database path.
class InstalledData : public testing::Test {
protected:
    void SetUp() override {
        VYK::Vyk::resrc.clear();
        VYK::Vyk::setDatabasePath(VYK_DATA_DIR);
    }
    void TearDown() override {
        VYK::Vyk::resrc.clear();
        VYK::Vyk::setDatabasePath(nullptr);
    }
};

// A scratch directory removed with everything in it when the test ends.
class TempDir {
public:
    TempDir() {
        char templ[] = "/tmp/vyktest.XXXXXX";
        char* p = mkdtemp(templ);
        dir = p ? p : "";
    }
    ~TempDir() {
        if (!dir.empty())
            std::system(("rm -rf '" + dir + "'").c_str());
    }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::string const& path() const { return dir; }
    std::string file(std::string const& name) const { return dir + "/" + name; }

    // Writes a file below the directory (creating nothing above it) and returns its path.
    std::string write(std::string const& name, std::string const& text) const {
        std::string p = file(name);
        FILE* fp = fopen(p.c_str(), "wb");
        if (fp) {
            fwrite(text.data(), 1, text.size(), fp);
            fclose(fp);
        }
        return p;
    }

private:
    std::string dir;
};

inline std::string readAll(std::string const& path) {
    std::string text;
    FILE* fp = fopen(path.c_str(), "rb");
    if (!fp)
        return text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0)
        text.append(buf, n);
    fclose(fp);
    return text;
}

inline bool pathExists(std::string const& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A TCP port on 127.0.0.1 that was free a moment ago (0 when none could be had), for a listener
// that the code under test opens itself.
inline int freeTcpPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

// Connects to a TCP port on 127.0.0.1, retrying for about two seconds while the listener under
// test comes up, and sends the text; `connected` (when given) runs while the connection stands,
// before the text goes. false when no connection could be made.
inline bool sendToLoopback(int port, std::string const& text, std::function<void()> const& connected = {}) {
    for (int tries = 0; tries < 400; tries++) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        to.sin_port = htons(static_cast<uint16_t>(port));
        if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
            if (connected)
                connected();
            send(fd, text.data(), text.size(), MSG_NOSIGNAL);
            close(fd);
            return true;
        }
        close(fd);
        usleep(5000);
    }
    return false;
}

// A tiny http server on 127.0.0.1 (a free port) answering GET requests from a fixed table of
// pages in a thread of the test process; every response closes its connection. Unknown paths
// get 404.
class LoopbackHttp {
public:
    struct Page {
        std::string path;
        int status;
        std::string body;
    };

    explicit LoopbackHttp(std::vector<Page> table) : pages(std::move(table)) {
        // A proxy named in the environment must not see loopback requests.
        setenv("no_proxy", "127.0.0.1", 1);
        fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
            port = 0;
            return;
        }
        port = ntohs(addr.sin_port);
        worker = std::thread([this] { serve(); });
    }
    ~LoopbackHttp() {
        stopping = true;
        if (worker.joinable())
            worker.join();
        if (fd >= 0)
            close(fd);
    }
    LoopbackHttp(LoopbackHttp const&) = delete;
    LoopbackHttp& operator=(LoopbackHttp const&) = delete;

    bool ok() const { return port != 0; }
    std::string url(std::string const& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

private:
    void serve() {
        while (!stopping) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0)
                continue;
            int c = accept(fd, nullptr, nullptr);
            if (c < 0)
                continue;
            answer(c);
            close(c);
        }
    }

    void answer(int c) {
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 2000) <= 0)
                return;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            request.append(buf, n);
        }
        std::string path;
        size_t sp = request.find(' ');
        if (sp != std::string::npos)
            path = request.substr(sp + 1, request.find(' ', sp + 1) - sp - 1);
        Page const* page = nullptr;
        for (auto const& pg : pages)
            if (pg.path == path)
                page = &pg;
        int status = page ? page->status : 404;
        std::string body = page ? page->body : "<html>no such page</html>\n";
        std::string reply = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Not Found") +
                            "\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\nConnection: close\r\n\r\n" + body;
        // The client may hang up early (a size probe stops at the length): never raise SIGPIPE.
        for (size_t sent = 0; sent < reply.size();) {
            ssize_t n = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
    }

    std::vector<Page> pages;
    int fd = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

} // namespace vyktest

#endif
