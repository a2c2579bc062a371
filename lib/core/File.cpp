#include "core/File.h"

#include "core/Buffer.h"
#include "core/FileTool.h"
#include "core/String.h"
#include "core/UrlTransfer.h"
#include "core/Vyk.h"

#include <climits>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

bool isUrl(char const* name) { return strncmp(name, "http://", 7) == 0; }

// A URL transfer is driven in rounds that wait at most this long for its sockets.
constexpr int URL_WAIT_MS = 100;

} // namespace

File::File() : kind(PLAIN), stdio(0), fp(nullptr), opened(false), share(1) {}

File::File(char const* n, char const* mode) : File() { open(n, mode); }

File::File(String const& n, char const* mode) : File() { open(n, mode); }

File::File(char const* n, int mode) : File() { open(n, mode); }

File::~File() { close(); }

int File::open(char const* n, char const* mode) { return openAs(n, mode, true); }

int File::open(String const& n, char const* mode) { return openAs(n.get(), mode, true); }

int File::open(char const* n, int mode) {
    static char const* const modes[] = {"r", "w", "a"};
    if (mode < 0 || mode > 2) {
        close();
        return 0;
    }
    return openAs(n, modes[mode], true);
}

int File::openPlain(char const* n, char const* mode) { return openAs(n, mode, false); }

int File::openPlain(String const& n, char const* mode) { return openAs(n.get(), mode, false); }

int File::openAs(char const* n, char const* mode, bool userName) {
    close();
    nulRun = 0;
    if (!n || !*n || !mode || !*mode)
        return 0;
    name = n;
    bool pipeMode = mode[0] == 'p';
    char const* m = pipeMode ? mode + 1 : mode;
    // A name taken from data must never become a command: refuse a pipe mode outright.
    if (pipeMode && (!userName || !*m))
        return 0;
    if (userName && isUrl(n))
        return openUrl(n);
    if (FileTool::isStdio(n)) {
        fp = m[0] == 'r' ? stdin : stdout;
        stdio = 1;
        opened = true;
        return 1;
    }
    char const* command = pipeMode ? n : (userName && n[0] == '|' ? n + 1 : nullptr);
    if (command) {
        if (!*command)
            return 0;
        // Output still buffered here must not end up after the command's own output.
        fflush(nullptr);
        fp = popen(command, m[0] == 'r' ? "r" : "w");
        kind = PIPE;
        opened = fp != nullptr;
        if (!opened)
            kind = PLAIN;
        return opened ? 1 : 0;
    }
    String full;
    FileTool::addUserPath(n, full);
    if (m[0] == 'w' || m[0] == 'a')
        FileTool::makeDir(full.get(), 1);
    fp = fopen(full.get(), m);
    opened = fp != nullptr;
    return opened ? 1 : 0;
}

int File::openUrl(char const* url) {
    if (!data)
        data.reset(new Buffer);
    data->clear();
    transfer.reset(new UrlTransfer);
    kind = URL;
    if (!transfer->start(url, data.get()) || !transfer->waitHeaders()) {
        Vyk::outDebug("File::open: %s: %s\n", url, transfer->getError());
        transfer.reset();
        kind = PLAIN;
        return 0;
    }
    // An error page is not the file that was asked for.
    if (transfer->getStatus() >= 400) {
        Vyk::outError("File::open: %s: HTTP status %d\n", url, transfer->getStatus());
        transfer.reset();
        data->clear();
        kind = PLAIN;
        return 0;
    }
    opened = true;
    return 1;
}

bool File::isOpen() const { return opened; }

int File::getKind() const { return kind; }

FILE* File::getFP() { return kind == URL ? nullptr : fp; }

int File::setShare(int s) {
    share = s;
    return 1;
}

int File::close() {
    int ok = opened ? 1 : 0;
    if (opened) {
        if (kind == PIPE && fp) {
            if (pclose(fp) == -1)
                ok = 0;
        } else if (kind == URL) {
            transfer.reset();
            data->clear();
        } else if (fp && stdio) {
            fflush(fp);
        } else if (fp) {
            // An earlier flush may already have failed (the error stays on the stream), or the
            // last one fails here: either way output was lost.
            bool lost = ferror(fp) != 0;
            if (fclose(fp) != 0 || lost) {
                Vyk::outError("File::close: %s: output could not be written\n", name.c_str());
                ok = 0;
            }
        }
    }
    kind = PLAIN;
    stdio = 0;
    fp = nullptr;
    opened = false;
    return ok;
}

bool File::isStream() const { return opened && fp && (kind == PLAIN || kind == PIPE); }

bool File::fill(int want) {
    if (kind != URL || !transfer)
        return false;
    while (transfer->isRunning() && data->getUnread() < want)
        transfer->step(URL_WAIT_MS);
    return transfer->isRunning();
}

int File::getLine(char* buf, int size) {
    if (!buf || size < 1)
        return 0;
    buf[0] = 0;
    if (size < 2 || !opened)
        return 0;
    if (kind == URL) {
        fill(size);
        int before = data->getIndex();
        data->readLine(reinterpret_cast<unsigned char*>(buf), size - 1);
        int k = data->getIndex() - before;
        buf[k] = 0;
        return k;
    }
    if (!fp || nulRun > MAX_NUL_RUN)
        return 0;
    int k = 0;
    int c;
    while (k < size - 1 && (c = getc(fp)) != EOF) {
        buf[k++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buf[k] = 0;
    if (endlessNul(buf, k, nulRun, name.c_str())) {
        buf[0] = 0;
        return 0;
    }
    return k;
}

bool File::endlessNul(char const* bytes, int n, long long& run, char const* what) {
    if (run > MAX_NUL_RUN)
        return true;
    for (int i = 0; i < n; ++i)
        run = bytes[i] ? 0 : run + 1;
    if (run <= MAX_NUL_RUN)
        return false;
    Vyk::outWarning("%s: more than %lld NUL bytes in a row are no text, reading stopped\n", what ? what : "",
                    MAX_NUL_RUN);
    return true;
}

int File::getLine(String& line) {
    int cap = line.maxLength();
    if (cap < 2) {
        line.clear();
        return 0;
    }
    std::vector<char> buf(cap);
    int n = getLine(buf.data(), cap);
    line.copy(buf.data());
    return n;
}

int File::skipLine() {
    if (!opened)
        return 0;
    if (kind == URL) {
        for (;;) {
            if (data->skipLine())
                return 1;
            if (!fill(200) && data->getUnread() == 0)
                return 0;
        }
    }
    if (!fp || nulRun > MAX_NUL_RUN)
        return 0;
    int c;
    while ((c = getc(fp)) != EOF && c != '\n') {
        char b = static_cast<char>(c);
        if (endlessNul(&b, 1, nulRun, name.c_str()))
            return 0;
    }
    nulRun = 0;
    return 1;
}

int File::read(unsigned char* buf, int n) {
    if (!opened || !buf)
        return -1;
    if (n <= 0)
        return 0;
    if (kind == URL) {
        fill(n);
        return data->read(buf, n);
    }
    if (!fp)
        return -1;
    return static_cast<int>(fread(buf, 1, n, fp));
}

int File::read(unsigned char* buf, int size, int n) {
    if (!opened || !buf)
        return -1;
    if (size <= 0 || n <= 0)
        return 0;
    if (kind == URL) {
        long long want = static_cast<long long>(size) * n;
        if (want > INT_MAX)
            want = INT_MAX - INT_MAX % size;
        fill(static_cast<int>(want));
        int items = data->getUnread() / size;
        if (items > n)
            items = n;
        data->read(buf, items * size);
        return items;
    }
    if (!fp)
        return -1;
    return static_cast<int>(fread(buf, size, n, fp));
}

int File::read(Buffer& b, int n) {
    if (!opened)
        return -1;
    if (n <= 0)
        return b.getNum();
    if (n > INT_MAX - b.getNum() - 2000 || !b.check(b.getNum() + n))
        return b.getNum();
    if (kind == URL) {
        fill(n);
        data->read(b, n);
    } else if (fp) {
        b.addNum(static_cast<int>(fread(b.getBuf() + b.getNum(), 1, n, fp)));
    }
    return b.getNum();
}

int File::read(Buffer& b) {
    if (!opened)
        return -1;
    int room = b.getRoom();
    if (room <= 0)
        return b.getNum();
    int k = 0;
    if (kind == URL) {
        fill(room);
        k = data->read(b, room);
    } else if (fp) {
        k = static_cast<int>(fread(b.getBuf() + b.getNum(), 1, room, fp));
        b.addNum(k);
    }
    return k > 0 ? b.getNum() : -1;
}

int File::write(unsigned char const* buf, int n) {
    if (kind == URL)
        return -1;
    if (!isStream() || !buf || n <= 0)
        return 0;
    return static_cast<int>(fwrite(buf, 1, n, fp));
}

int File::write(unsigned char const* buf, int size, int n) {
    if (kind == URL)
        return -1;
    if (!isStream() || !buf || size <= 0 || n <= 0)
        return 0;
    return static_cast<int>(fwrite(buf, size, n, fp));
}

int File::printf(char const* format, ...) {
    if (!isStream() || !format)
        return 0;
    va_list args;
    va_start(args, format);
    int n = vfprintf(fp, format, args);
    va_end(args);
    return n;
}

int File::scanf(char const* format, ...) {
    if (!isStream() || !format)
        return -1;
    va_list args;
    va_start(args, format);
    int n = vfscanf(fp, format, args);
    va_end(args);
    return n;
}

// C library semantics: 0 when the position was set. A file that is not open answers -1 like a
// failed seek, so that no caller reads on from where it did not get to.
int File::seek(long long offset, int whence) {
    if (!opened || !fp)
        return -1;
    if (kind != PLAIN)
        return 0;
    return fseeko(fp, static_cast<off_t>(offset), whence);
}

long long File::tell() {
    if (!opened || kind != PLAIN || !fp)
        return -1;
    return static_cast<long long>(ftello(fp));
}

long long File::findAhead(char const* mark, int window) {
    long long here = tell();
    size_t n = mark ? std::strlen(mark) : 0;
    if (here < 0 || n == 0 || window < static_cast<int>(n))
        return -1;
    std::vector<char> bytes(static_cast<size_t>(window));
    size_t got = std::fread(bytes.data(), 1, bytes.size(), fp);
    fseeko(fp, here, SEEK_SET);
    for (size_t k = 0; k + n <= got; ++k)
        if (std::memcmp(bytes.data() + k, mark, n) == 0)
            return here + static_cast<long long>(k);
    return -1;
}

int File::rewind() {
    if (!opened || kind != PLAIN || !fp || stdio)
        return 0;
    ::rewind(fp);
    return 1;
}

bool File::endFile() {
    if (!opened)
        return false;
    if (kind == URL)
        return !transfer->isRunning() && data->getUnread() == 0;
    return fp && feof(fp);
}

} // namespace VYK
