#ifndef VYK_BENCH_XVFBSERVER_H
#define VYK_BENCH_XVFBSERVER_H

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vykbench {

// A private X server on a display number it picks (-displayfd); DISPLAY points at it while it
// runs. It does not reset between clients: each plot is a client of its own, and a reset
// (reloading the keymap) would be timed with the next plot.
struct XvfbServer {
    pid_t pid = -1;
    bool start() {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return false;
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1100x24",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the number and then a newline, possibly in more than one write; the pipe
        // stays open until the newline is read, or Xvfb fails writing it and exits.
        char buf[16] = {};
        size_t n = 0;
        while (n < sizeof buf - 1) {
            ssize_t got = read(fds[0], buf + n, sizeof buf - 1 - n);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            n += static_cast<size_t>(got);
            if (std::memchr(buf, '\n', n))
                break;
        }
        close(fds[0]);
        if (n == 0 || !std::memchr(buf, '\n', n))
            return false;
        std::string d = ":" + std::to_string(std::strtol(buf, nullptr, 10));
        setenv("DISPLAY", d.c_str(), 1);
        return true;
    }
    ~XvfbServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

} // namespace vykbench

#endif
