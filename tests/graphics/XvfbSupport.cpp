/*
 * Forks an Xvfb child, reads its display number from a pipe and points DISPLAY at it. A positive
 * pid marks a child still to be signalled and reaped, while a non-empty name marks a DISPLAY still
 * to be restored. They are cleared separately, so stop() after kill9() still restores DISPLAY, and
 * a repeated stop() does nothing.
 */
#include "XvfbSupport.h"

#include "FileDeviceSupport.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xvfb {

Server::~Server() { stop(); }

bool Server::installed() { return access("/usr/bin/Xvfb", X_OK) == 0; }

bool Server::start(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        int null = ::open("/dev/null", O_RDWR);
        dup2(null, 1);
        dup2(null, 2);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
              "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return false;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        // With the parent's write end closed, a child that exits early gives end of file here, so
        // a failed exec ends the wait before the 10-second timeout.
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        stop();
        return false;
    }
    name = ":" + number;
    const char* old = std::getenv("DISPLAY");
    // Unset and empty DISPLAY both save as "", so this flag tells stop() whether to unset or set
    // it.
    hadDisplay = old != nullptr;
    savedDisplay = old ? old : "";
    setenv("DISPLAY", name.c_str(), 1);
    return true;
}

void Server::kill9() {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

void Server::stop() {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    if (!name.empty()) {
        if (hadDisplay)
            setenv("DISPLAY", savedDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
        name.clear();
    }
}

int runOn(const std::string& display, const std::string& command, std::string& out) {
    return filedev::run("DISPLAY=" + display + " " + command, out);
}

} // namespace xvfb
