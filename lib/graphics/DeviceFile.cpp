#include "graphics/DeviceFile.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"

#include <cctype>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <time.h>

namespace VYK {

namespace {

// Writing into a pipe whose command has ended raises SIGPIPE, which ends the program unless
// it set the signal aside. While a guard lives the signal is held back and then dropped, so a
// spooler that died becomes a write error that close() reports.
class PipeGuard {
public:
    explicit PipeGuard(bool on) : on(on) {
        if (!on)
            return;
        sigset_t pending;
        sigpending(&pending);
        wasPending = sigismember(&pending, SIGPIPE) == 1;
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set, &old);
    }
    PipeGuard(PipeGuard const&) = delete;
    PipeGuard& operator=(PipeGuard const&) = delete;
    ~PipeGuard() {
        if (!on)
            return;
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGPIPE);
            timespec zero{0, 0};
            sigtimedwait(&set, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }

private:
    bool on;
    bool wasPending = false;
    sigset_t old;
};

} // namespace

DeviceFile::DeviceFile(char const* def) : userName(true), append(false), failed(false) {
    StrLib::copy(defaultName, sizeof defaultName, def);
    init();
}

char const* DeviceFile::option(char const* field, char const* key) {
    int n = StrLib::length(key);
    if (!field || !StrLib::iequal(field, key, n))
        return nullptr;
    char c = field[n];
    if (c == 0)
        return field + n;
    if (std::isalnum(static_cast<unsigned char>(c)))
        return nullptr;
    return field + n + 1;
}

int DeviceFile::positive(char const* value, float& v) {
    float f = StrLib::getFloat(value);
    if (!(f > 0) || f == static_cast<float>(Const::MISS))
        return 0;
    v = f;
    return 1;
}

int DeviceFile::init() {
    StrLib::copy(name, sizeof name, defaultName);
    userName = true;
    append = false;
    return 1;
}

int DeviceFile::setName(char const* n, bool fromUser) {
    if (!n || !*n)
        return 0;
    if (StrLib::length(n) >= NAME_SIZE) {
        Vyk::outError("Output file name too long: %.60s...\n", n);
        return 0;
    }
    StrLib::copy(name, sizeof name, n);
    userName = fromUser;
    return 1;
}

int DeviceFile::open(char const* device, bool spool) {
    if (file.isOpen())
        close();
    append = false;
    failed = false;
    int ok = 0;
    if (!userName) {
        Vyk::outMessage(Vyk::MESS, "Creating: %s\n", name);
        ok = file.openPlain(name, "w");
    } else if (name[0] == '|') {
        if (spool)
            Vyk::outMessage(Vyk::MESS, "Spooling to: %s\n", name + 1);
        else
            Vyk::outMessage(Vyk::MESS, "Creating: %s\n", name);
        ok = file.open(name, "w");
    } else if (name[0] == '+') {
        Vyk::outMessage(Vyk::MESS, "Appending to: %s\n", name + 1);
        ok = file.open(name + 1, "a");
        append = ok != 0;
    } else {
        Vyk::outMessage(Vyk::MESS, "Creating: %s\n", name);
        ok = file.open(name, "w");
    }
    if (!ok)
        Vyk::outError("%s: unable to output to file\n", device);
    return ok;
}

int DeviceFile::printf(char const* format, ...) {
    FILE* fp = file.getFP();
    if (!fp)
        return 0;
    PipeGuard guard(file.getKind() == File::PIPE);
    va_list args;
    va_start(args, format);
    int n = std::vfprintf(fp, format, args);
    va_end(args);
    if (n < 0)
        failed = true;
    return n < 0 ? 0 : 1;
}

int DeviceFile::write(char const* text, int n) {
    FILE* fp = file.getFP();
    if (!fp || n < 0)
        return 0;
    PipeGuard guard(file.getKind() == File::PIPE);
    if (std::fwrite(text, 1, static_cast<size_t>(n), fp) != static_cast<size_t>(n))
        failed = true;
    return failed ? 0 : 1;
}

int DeviceFile::writeLine(char const* text) {
    std::string line(text ? text : "");
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    line += '\n';
    return write(line.data(), static_cast<int>(line.size()));
}

int DeviceFile::close() {
    if (!file.isOpen())
        return 0;
    // The last buffer goes out here; a pipe's close does not look at the stream's error, so
    // the flush and the error flag are checked for every kind of output.
    PipeGuard guard(file.getKind() == File::PIPE);
    FILE* fp = file.getFP();
    bool lost = failed || (fp && (std::fflush(fp) != 0 || std::ferror(fp)));
    if (lost)
        Vyk::outError("%s: output could not be written\n", name);
    // A plain file that fails only at its close says so itself.
    int ok = file.close() && !lost ? 1 : 0;
    append = false;
    failed = false;
    return ok;
}

} // namespace VYK
