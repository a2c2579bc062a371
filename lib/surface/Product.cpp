/*
 * Reads one entry's control and rest words, then carries the bytes of a product into a file or
 * into a child command. setControl() has to run before setRest(), because the action decides how
 * the rest is split. write() uses the pipe while one is open and otherwise the output file; a
 * shortfall is remembered in a flag that finishOutput() turns into its result and clears.
 */
#include "surface/Product.h"

#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VYK {

namespace {

struct ActionWord {
    char const* symbol;
    char const* word;
    int action;
};
// In the order they are tried: ">>" must be seen before ">".
ActionWord const actionWords[] = {
    {">>", "append", Product::APPEND}, {">", "write", Product::WRITE}, {"|", "pipe", Product::PIPE},
    {"#", "file", Product::FILE_ONLY}, {"@", "run", Product::RUN},     {"-", nullptr, Product::EXCLUDE},
};

} // namespace

Product::Product() : failed(false), pipeFd(-1), child(-1), written(0) { init(); }

Product::~Product() { closeOutput(); }

// Resets the parsed settings only; the open outputs, the child and the failure flag stay as they
// are.
int Product::init() {
    pattern[0] = control[0] = 0;
    fileTemplate[0] = headerTemplate[0] = filename[0] = 0;
    action = raw = binary = selected = unique = panMask = offset = 0;
    start = 0;
    return 1;
}

// For "RP13>>-90" raw becomes 1, panMask 10 (bits 1 and 3), action APPEND and offset -5400
// seconds. Nothing else is reset here, so flags from an earlier call stay set until init().
int Product::setControl(char const* word) {
    StrLib::copy(control, sizeof control, word ? word : "");
    char const* p = control;
    for (;; p++) {
        if (*p == 'R')
            raw = 1;
        else if (*p == 'B')
            binary = 1;
        else if (*p == 'U')
            unique = 1;
        else if (*p == 'P') {
            bool digits = false;
            while (std::isdigit(static_cast<unsigned char>(p[1]))) {
                panMask |= 1 << (p[1] - '0');
                digits = true;
                p++;
            }
            // A bare P sets the low 16 bits, unless an earlier P has already chosen some.
            if (!digits && panMask == 0)
                panMask = 65535;
        } else
            break;
    }
    for (ActionWord const& a : actionWords) {
        int n = 0;
        if (StrLib::equal(p, a.symbol, StrLib::length(a.symbol)))
            n = StrLib::length(a.symbol);
        else if (a.word && StrLib::iequal(p, a.word, StrLib::length(a.word)))
            n = StrLib::length(a.word);
        if (n) {
            action = a.action;
            p += n;
            break;
        }
    }
    int minutes = 0;
    if ((*p == '+' || *p == '-') && std::sscanf(p, "%d", &minutes) == 1)
        offset = minutes * 60;
    return 1;
}

int Product::setRest(char const* rest) {
    fileTemplate[0] = headerTemplate[0] = 0;
    if (!rest)
        return 1;
    if (action == PIPE) {
        StrLib::copy(fileTemplate, sizeof fileTemplate, rest);
        StrLib::trimWS(fileTemplate);
    } else if (action == WRITE || action == APPEND || action == FILE_ONLY) {
        // The widths leave room for the terminating NUL in arrays of FILE_SIZE and HEADER_SIZE and
        // must change with them.
        std::sscanf(rest, "%249s %99s", fileTemplate, headerTemplate);
    }
    return 1;
}

int Product::print() const {
    Vyk::printf("%s %s %s\n", pattern, control, fileTemplate);
    return Vyk::printf("act: %d raw: %d bin: %d pan: %d sel: %d off: %d pos: %lld\n", action, raw, binary,
                       panMask, selected, offset, start);
}

int Product::openPipe(char* const* argv) {
    closeOutput();
    if (!argv || !argv[0])
        return 0;
    // A socket pair rather than a pipe: a command that exits early must not end the ingest
    // with SIGPIPE, and send() can refuse that signal per call.
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return 0;
    pid_t pid = fork();
    if (pid < 0) {
        ::close(sv[0]);
        ::close(sv[1]);
        return 0;
    }
    if (pid == 0) {
        // The copy on descriptor 0 survives execvp, while the close-on-exec originals do not; the
        // command thus holds no copy of the parent's end and sees end of input once the parent
        // closes it.
        dup2(sv[1], 0);
        shutdown(0, SHUT_WR);
        execvp(argv[0], argv);
        // _exit skips the exit handlers and stdio buffers inherited from the parent; the status
        // 127 makes finishOutput() report failure.
        _exit(127);
    }
    ::close(sv[1]);
    pipeFd = sv[0];
    child = pid;
    written = 0;
    return 1;
}

bool Product::isOpen() const { return pipeFd >= 0 || output.isOpen(); }

int Product::write(unsigned char const* p, int n) {
    if (!p || n <= 0)
        return 0;
    if (pipeFd < 0) {
        if (!output.isOpen())
            return 0;
        int got = output.write(p, n);
        failed = failed || got != n;
        return got;
    }
    int sent = 0;
    while (sent < n) {
        ssize_t r = send(pipeFd, p + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        sent += static_cast<int>(r);
    }
    written += sent;
    failed = failed || sent != n;
    return sent;
}

long long Product::position() {
    if (pipeFd >= 0)
        return written;
    long long at = output.isOpen() ? output.tell() : -1;
    return at < 0 ? 0 : at;
}

int Product::finishOutput() {
    bool ok = !failed;
    if (output.isOpen() && !output.close())
        ok = false;
    // The parent's end is closed before the wait: a command that reads to end of input would
    // otherwise never exit, and waitpid() would block for good.
    if (pipeFd >= 0) {
        ::close(pipeFd);
        pipeFd = -1;
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            ;
        child = -1;
        // A command that did not end well (not found, killed, failed) did not take the product.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ok = false;
    }
    failed = false;
    return ok ? 1 : 0;
}

// Drops the result of finishOutput(), so a caller that needs it calls that first.
int Product::closeOutput() {
    finishOutput();
    header.close();
    return 1;
}

} // namespace VYK
