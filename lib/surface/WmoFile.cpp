/*
 * Cuts a file or socket stream into records and numbers them within their product. Bytes come
 * through a small buffer that is refilled on demand; the record reader and the block reader both
 * draw on it one byte at a time, so they can be mixed freely. A start line sets the record number
 * to 0, and the numbers after it decide which record is the sequence, the heading or the
 * identifier. The two bytes kept from a cut record let a line end be recognised across the cut.
 */
#include "surface/WmoFile.h"

#include "core/StrLib.h"
#include "core/Vyk.h"
#include "surface/WmoData.h"

#include <cstring>

namespace VYK {

namespace {

constexpr unsigned char SOH = 0x01;
constexpr unsigned char ETX_BYTE = 0x03;
constexpr unsigned char CR = 0x0d;
constexpr unsigned char LF = 0x0a;
char const* const SOCKET_PREFIX = "sock:";
char const* const BIND_SETTING = "feed_bind";
char const* const DEFAULT_BIND = "127.0.0.1";

bool isNewline(unsigned char const* p) { return p[0] == CR && p[1] == CR && p[2] == LF; }

// Both forms occur because an ETX not handed on by itself stays at the head of the next product's
// start line.
bool isStart(WmoData const& rec) {
    static unsigned char const plain[] = {SOH, CR, CR, LF};
    static unsigned char const afterEtx[] = {ETX_BYTE, SOH, CR, CR, LF};
    return (rec.length >= 4 && std::memcmp(rec.data, plain, 4) == 0) ||
           (rec.length >= 5 && std::memcmp(rec.data, afterEtx, 5) == 0);
}

} // namespace

WmoFile::WmoFile() { init(); }

WmoFile::~WmoFile() { close(); }

int WmoFile::init() {
    source = NONE;
    count = -1;
    pos = -1;
    std::memset(window, 0, sizeof window);
    cut = -1;
    opened = false;
    sinceStart = 0;
    record = -1;
    products = 0;
    total = 0;
    return 1;
}

int WmoFile::open(char const* name) {
    // The source has to be closed before init, which clears the flag that close goes by.
    close();
    init();
    if (!StrLib::valid(name))
        return 0;
    if (StrLib::equal(name, SOCKET_PREFIX, 5)) {
        // A feed is outside input: unless told otherwise, only this machine may deliver it.
        char const* bind = Vyk::resrc.get(BIND_SETTING, DEFAULT_BIND);
        if (!socket.setBindAddress(bind)) {
            Vyk::outWarning("WmoFile: invalid %s address: %s\n", BIND_SETTING, bind);
            return 0;
        }
        if (!socket.open(name + 5, 4))
            return 0;
        if (socket.getKind() == Socket::TCP_SERVER)
            Vyk::outMessage(Vyk::MESS, "WmoFile: feed connection from %s\n", socket.getPeer());
        source = SOCKET;
    } else {
        if (!file.open(name, "r"))
            return 0;
        source = FILE;
    }
    opened = true;
    return 1;
}

bool WmoFile::isOpen() const { return opened; }

int WmoFile::close() {
    if (!opened)
        return 0;
    if (source == SOCKET)
        socket.close();
    else
        file.close();
    opened = false;
    return 1;
}

int WmoFile::fill() {
    int n = source == SOCKET ? socket.read(buffer, BUFFER_SIZE) : file.read(buffer, BUFFER_SIZE);
    count = n < 0 ? 0 : n;
    pos = 0;
    Vyk::outDebug(4, "READ: %d\n", n);
    return count;
}

// The first call after open also fills, as init leaves pos and count equal. A failed read counts
// as an empty one, so the next call asks the source again.
int WmoFile::read(unsigned char& c) {
    if (!opened)
        return 0;
    if (pos >= count && fill() < 1)
        return 0;
    c = buffer[pos++];
    return 1;
}

int WmoFile::read(unsigned char* buf, int n) {
    if (!buf || n <= 0)
        return 0;
    int got = 0;
    while (got < n && read(buf[got]))
        got++;
    if (got >= 2) {
        window[0] = buf[got - 2];
        window[1] = buf[got - 1];
    } else if (got == 1) {
        window[0] = window[1];
        window[1] = buf[0];
    }
    // A block counts as a cut: a CR CR LF that lies partly in it and partly behind it still ends
    // the next record.
    cut = 2;
    sinceStart += got;
    total += got;
    return got;
}

int WmoFile::read(WmoData& rec) {
    rec.data[0] = 0;
    rec.length = 0;
    rec.kind = WmoData::DATA;
    rec.terminator = WmoData::NONE;
    if (!opened)
        return 0;
    int i = 0;
    for (;;) {
        unsigned char c;
        if (!read(c)) {
            // The stream ended inside a line: the bytes read are the last record, handed on
            // before the end (or the next connection) is reported.
            if (i > 0) {
                rec.length = i;
                break;
            }
            if (source == SOCKET) {
                int ok = socket.reconnect();
                if (ok)
                    Vyk::outMessage(Vyk::MESS, "WmoFile: feed connection from %s\n", socket.getPeer());
                return ok;
            }
            return 0;
        }
        rec.data[i] = c;
        if (i <= 2 && cut == 2)
            window[2 + i] = c;
        // An ETX that is the last byte in the buffer goes out at once as an END record, without
        // waiting for the next product. With more bytes behind it, it stays in the line being
        // read.
        if (i == 0 && c == ETX_BYTE && pos >= count) {
            rec.length = 1;
            rec.kind = WmoData::END;
            rec.terminator = WmoData::ETX;
            break;
        }
        if (i >= 2 && isNewline(rec.data + i - 2)) {
            rec.terminator = WmoData::NEWLINE;
            rec.length = i + 1;
            break;
        }
        // A CR CR LF that the previous cut split: its first bytes ended the last piece.
        if (i <= 1 && cut == 2 && isNewline(window + i)) {
            rec.terminator = WmoData::NEWLINE;
            rec.length = i + 1;
            break;
        }
        if (++i >= WmoData::DATA_SIZE) {
            rec.length = WmoData::DATA_SIZE;
            break;
        }
    }
    cut = 0;
    // With CR CR as the last bytes of a full record, the next one holds just the LF and ends there
    // with length 1.
    if (rec.length == WmoData::DATA_SIZE) {
        window[0] = rec.data[rec.length - 2];
        window[1] = rec.data[rec.length - 1];
        cut = 2;
    }
    // Records ahead of the first start line keep -1 and stay plain data. Each piece of an overlong
    // line takes a number of its own, while blocks read past the record reader take none.
    if (record != -1)
        record++;
    sinceStart += rec.length;
    total += rec.length;
    if (isStart(rec)) {
        rec.kind = WmoData::START;
        record = 0;
        sinceStart = 0;
        products++;
    } else if (rec.kind != WmoData::END) {
        if (record == 1)
            rec.kind = WmoData::SEQUENCE;
        else if (record == 2)
            rec.kind = WmoData::HEADING;
        else if (record == 3)
            rec.kind = WmoData::IDENT;
    }
    rec.line = record;
    return 1;
}

char const* WmoFile::getPeer() const { return source == SOCKET ? socket.getPeer() : ""; }

int WmoFile::getNumProducts() const { return products; }

long long WmoFile::getNumBytes() const { return total; }

} // namespace VYK
