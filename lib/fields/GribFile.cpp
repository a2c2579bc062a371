#include "fields/GribFile.h"

#include "core/Const.h"
#include "core/Filename.h"
#include "core/ParamWords.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Strings.h"
#include "core/Vyk.h"
#include "fields/Grid.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

constexpr int LINE_SIZE = 81;    // framing lines are read up to 80 characters
constexpr int HEADING_LINES = 4; // lines after which a product is taken as bad
constexpr int BIT_CHUNK = 4096;  // packed bytes taken from the file at once
constexpr int MIN_MESSAGE1 = 52; // indicator, product definition, data header, "7777"
constexpr int MIN_MESSAGE2 = 41; // indicator, identification, "7777"
// How far a search runs in an input whose end is not known (a device, a pipe): an endless one
// such as /dev/zero must not keep it going.
constexpr long long MAX_BLIND_SEARCH = 1LL << 24;

bool startsWith(char const* line, char const* start) {
    return std::strncmp(line, start, std::strlen(start)) == 0;
}

bool isSohLine(char const* line) { return std::strcmp(line, "\x01\r\r\n") == 0; }
bool isEtxSohLine(char const* line) { return std::strcmp(line, "\x03\x01\r\r\n") == 0; }

// The WMO heading of a line less its last n characters, bounded to the heading field.
void takeHeading(char* heading, char const* line, int skip, int drop) {
    int n = StrLib::length(line) - skip - drop;
    heading[0] = 0;
    if (n > 0)
        StrLib::copy(heading, GribFile::WMO_SIZE, line + skip, n);
}

} // namespace

GribFile::GribFile() : buffer(BUF_SIZE), bitBuf(BIT_CHUNK) {
    initClass();
    init();
}

GribFile::GribFile(char const* name) : GribFile() { open(name); }

GribFile::GribFile(Filename& name) : GribFile() { open(name); }

GribFile::~GribFile() { close(); }

int GribFile::initClass() {
    opened = false;
    mode = 0;
    useHdr = true;
    missValue = Const::MISS;
    maxBad = -1;
    paramCount = 0;
    paramCache.clear();
    nbits = 0;
    wrap = 0;
    edition = Const::MISS;
    discipline = -1;
    sectFlag = 0;
    ploc = gloc = dloc = 0;
    msgSize = 0;
    wmoHeader[0] = 0;
    sectNum = 0;
    sectLen = 0;
    dataOff = 0;
    passOver = 0;
    gridNum = 0;
    levelCode = 0;
    pointCount = 0;
    fileSize = 0;
    valueBits = 0;
    outAcc = 0;
    outHeld = 0;
    return 1;
}

int GribFile::init() {
    frameType = FRAME_NONE;
    dataSize = 0;
    msgCount = 0;
    peeked = false;
    fieldNum = 1;
    cont = false;
    prevCont = false;
    bitCount = 0;
    bytesRead = 0;
    bitAcc = 0;
    mask = 0;
    bitBytes = 0;
    bitShort = false;
    bitPos = bitEnd = 0;
    thinned = 0;
    plPos = 0;
    rowLen.clear();
    bitmap.clear();
    bitmapLen = 0;
    bitIndex = 0;
    badFlag = -9;
    valueCount = 0;
    prevValue = -1;
    spikeLimit = 0;
    std::memset(spikeFlags, 0, sizeof spikeFlags);
    scanDir = 1;
    boust = 0;
    capFlag = 0;
    curLat = 0;
    curLen = 0;
    overrun = false;
    bad = false;
    bitmapUnused = 0;
    refValue = 0;
    binScale = 1;
    decScale = 1;
    return 1;
}

int GribFile::useHdrFile(bool use) {
    useHdr = use;
    return 1;
}

int GribFile::setMaxBad(int n) {
    maxBad = n;
    return 1;
}

int GribFile::setMissValue(float v) {
    missValue = v;
    return 1;
}

int GribFile::setValueBits(int bits) {
    valueBits = bits;
    return 1;
}

ParamWord<GribFile> const GribFile::WORDS[] = {
    {"nohdr", 0, WordCase::ANY, [](GribFile& g, char const*) { g.useHdrFile(false); }},
    {"usehdr", 0, WordCase::ANY, [](GribFile& g, char const*) { g.useHdrFile(true); }},
    {"wrap", 0, WordCase::ANY, [](GribFile& g, char const*) { g.wrap = 1; }},
    {"nowrap", 0, WordCase::ANY, [](GribFile& g, char const*) { g.wrap = 0; }},
    {"miss_val", 8, WordCase::ANY,
     [](GribFile& g, char const* w) {
         g.missValue = StrLib::length(w) > 9 ? static_cast<float>(std::atof(w + 9)) : 0.0f;
     }},
    // Bits per value of the messages written; 0 leaves the writer's default.
    {"nbits=", 6, WordCase::ANY, [](GribFile& g, char const* w) { g.setValueBits(std::atoi(w + 6)); }},
    {"max_bad", 7, WordCase::ANY,
     [](GribFile& g, char const* w) {
         int n = StrLib::length(w) > 8 ? std::atoi(w + 8) : 0;
         g.setMaxBad(n < 1 ? 5 : n);
     }},
};

int GribFile::setParam(char const* list) {
    ParamWords words(list);
    return readParam(words);
}

int GribFile::readParam(ParamWords& words) { return words.read(WORDS, *this); }

int GribFile::checkType(char const* name) {
    File f;
    if (!name || !f.openPlain(name, "rb"))
        return 0;
    unsigned char head[20] = {0};
    int n = f.read(head, sizeof head);
    f.close();
    if (n >= 3 && std::memcmp(head, "** ", 3) == 0)
        return FRAME_FILED;
    if (n >= 4 && std::memcmp(head, "****", 4) == 0)
        return FRAME_NCEP;
    if (n >= 4 && std::memcmp(head, "\x01\r\r\n", 4) == 0)
        return FRAME_NOAAPORT;
    if (n >= 4 && std::memcmp(head, "GRIB", 4) == 0)
        return FRAME_RAW;
    return FRAME_NOAAPORT;
}

int GribFile::open(char const* name) {
    close();
    init();
    frameType = checkType(name);
    if (!name || !dataFile.openPlain(name, "rb"))
        return 0;
    dataFile.seek(0, SEEK_END);
    fileSize = dataFile.tell();
    dataFile.seek(0, SEEK_SET);
    opened = true;
    mode = 0;
    useHdr = false;
    return 1;
}

int GribFile::open(char const* name, int m) {
    if (m == 0)
        return open(name);
    close();
    init();
    if (name && dataFile.openPlain(name, "wb")) {
        opened = true;
        mode = m;
    }
    return 0;
}

int GribFile::open(Filename& name) {
    // Opening by a plain name turns the index mode off; a name object keeps what was asked.
    bool wantHdr = useHdr;
    if (!open(name.getName()))
        return 0;
    useHdr = wantHdr;
    DateVal v = name.getDateval();
    v.minute = 0;
    v.second = 0;
    fileDate.set(v);
    if (name.validHeader() && useHdr) {
        if (!hdrFile.openPlain(name.getHeader(), "r"))
            useHdr = false;
    } else
        useHdr = false;
    return 1;
}

bool GribFile::isOpen() const { return opened; }

int GribFile::close() {
    if (!opened)
        return 0;
    dataFile.close();
    hdrFile.close();
    opened = false;
    return 1;
}

int GribFile::rewind() {
    if (!opened)
        return 0;
    dataFile.rewind();
    if (hdrFile.isOpen())
        hdrFile.rewind();
    dataSize = 0;
    msgCount = 0;
    peeked = false;
    cont = false;
    ploc = gloc = 0;
    msgSize = 0;
    return 1;
}

int GribFile::next() {
    if (useHdr)
        return 1;
    ploc = gloc + msgSize;
    Vyk::outDebug(5, "PLOC: %lld %lld - %lld\n", ploc, gloc, msgSize);
    msgCount++;
    dataFile.seek(ploc, SEEK_SET);
    dataSize = 0;
    peeked = false;
    cont = false;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Locating a message

int GribFile::readLine(char* line, int size) { return dataFile.getLine(line, size); }

int GribFile::readHeader() {
    if (cont)
        return 1;
    if (!opened)
        return 0;
    // Lines are read straight from the file: put back what the buffer read ahead.
    if (dataSize > 0) {
        dataFile.seek(tellData(), SEEK_SET);
        dataSize = 0;
    }
    wmoHeader[0] = 0;
    bad = false;
    long long start = dataFile.tell();
    bool framed = frameType == FRAME_FILED || frameType == FRAME_NOAAPORT;
    // A message that begins within the lines a heading may take comes first, heading or not.
    long long msg = framed ? dataFile.findAhead("GRIB", HEADING_LINES * LINE_SIZE) : start;
    if (framed && msg != start) {
        for (int k = 0; k < HEADING_LINES; k++) {
            int r = nextHeading();
            if (r > 0)
                return searchGRIB();
            if (r < 0 || (msg >= 0 && dataFile.tell() > msg))
                break;
        }
        // No heading where one should be (leading bytes, a damaged product, messages after
        // padding): the next message is searched for byte by byte, so that none is lost.
        Vyk::outDebug(1, "Bad product, searching forward...\n");
        dataFile.seek(start, SEEK_SET);
    }
    ploc = dloc = start;
    return searchGRIB();
}

// Reads one framing line: 1 when it starts a product (the heading is taken), 0 when not, -1
// at the end of the file.
int GribFile::nextHeading() {
    char line[LINE_SIZE];
    ploc = dloc = dataFile.tell();
    if (readLine(line, sizeof line) <= 0)
        return -1;
    if (frameType == FRAME_FILED) {
        if (!startsWith(line, "** "))
            return 0;
        takeHeading(wmoHeader, line, 3, 8);
        Vyk::outDebug(3, "WMO header: %s\n", wmoHeader);
        return 1;
    }
    if (isSohLine(line) || isEtxSohLine(line)) {
        if (readLine(line, sizeof line) <= 0 || readLine(line, sizeof line) <= 0)
            return -1;
        takeHeading(wmoHeader, line, 0, 3);
        Vyk::outDebug(3, "WMO header: %s\n", wmoHeader);
        return 1;
    }
    if (startsWith(line, "****")) {
        frameType = FRAME_NCEP;
        Vyk::outDebug(3, "Found NCEP header at: %lld ...\n", ploc);
        if (readLine(line, sizeof line) <= 0)
            return -1;
        takeHeading(wmoHeader, line, 0, 3);
        return 1;
    }
    return 0;
}

// Finds the next sound message from the read position to the end of the file: a refused one
// (a wrong length, no "7777" where its length says) tells nothing of where the next one is, so
// the search goes on just after its "GRIB".
int GribFile::searchGRIB() {
    Vyk::outDebug(4, "searchGRIB tell: %lld\n", tellData());
    long long from = tellData();
    bool garbage = false; // bytes passed over other than padding, line ends and framing
    // A message mostly stands where the search starts: read little first, more while searching.
    for (int want = 64;; want = std::min(BUF_SIZE, want * 4)) {
        readData(want);
        int k = 0;
        for (; k + 4 <= dataSize; k++) {
            if (buffer[k] == 'G' && std::memcmp(buffer.data() + k, "GRIB", 4) == 0)
                break;
            // Padding and framing left after the last message are no garbage.
            garbage = garbage || !std::strchr("\r\n\x01\x03 ", buffer[k]);
        }
        if (k + 4 > dataSize) {
            if (dataSize < 4) {
                if (garbage)
                    Vyk::outWarning("searchGRIB found no GRIB after %lld\n", from);
                return 0;
            }
            seekData(dataSize - 3);
            if (tellData() - from > std::max(fileSize, MAX_BLIND_SEARCH)) {
                Vyk::outWarning("searchGRIB found no GRIB in %lld bytes after %lld: search stopped\n",
                                tellData() - from, from);
                return 0;
            }
            continue;
        }
        seekData(k);
        readData(64);
        gloc = tellData();
        discipline = -1;
        edition = dataSize >= 8 ? buffer[7] : Const::MISS;
        if (checkEnd() > 0) {
            Vyk::outDebug(4, "size: %lld gloc: %lld\n", msgSize, gloc);
            return 1;
        }
        // A refused message: look again just after its "GRIB", or after the whole of an
        // edition 0 message, whose sections told where it ends.
        if (passOver > 0) {
            dataFile.seek(gloc + passOver, SEEK_SET);
            dataSize = 0;
            passOver = 0;
        } else {
            seekData(4);
        }
        garbage = true;
    }
}

// Checks the indicator section of the buffered "GRIB" and that the message ends in "7777"
// where its length says; on success the indicator section is dropped.
int GribFile::checkEnd() {
    if (dataSize < 16)
        return refuse("GribFile: GRIB message at %lld cut short (%lld bytes)\n", gloc, dataSize);
    int head;
    if (edition == 0 || edition == 1) {
        Vyk::outDebug(4, "GRIB 1\n");
        msgSize = (buffer[4] << 16) | (buffer[5] << 8) | buffer[6];
        head = 8;
        if (msgSize < MIN_MESSAGE1) {
            long long old = edition == 0 ? edition0Length() : 0;
            passOver = old;
            if (old > 0)
                return refuse(
                    "GribFile: GRIB message at %lld is of edition 0 (%lld bytes), which is not read\n", gloc,
                    old);
            return refuse("GribFile: GRIB message at %lld has an invalid length: %lld\n", gloc, msgSize);
        }
    } else if (edition == 2) {
        Vyk::outDebug(4, "GRIB 2\n");
        discipline = buffer[6];
        unsigned long long len = 0;
        for (int i = 8; i < 16; i++)
            len = (len << 8) | buffer[i];
        head = 16;
        if (len < MIN_MESSAGE2 || len > 0x7FFFFFFFULL)
            return refuse("GribFile: GRIB message at %lld has an invalid length: %lld\n", gloc,
                          static_cast<long long>(len & 0x7FFFFFFFFFFFULL));
        msgSize = static_cast<long long>(len);
    } else
        return refuse("GribFile: GRIB message at %lld has an unknown edition: %lld\n", gloc, edition);
    long long here = dataFile.tell();
    unsigned char end[4] = {0};
    int n = 0;
    if (dataFile.seek(gloc + msgSize - 4, SEEK_SET) == 0)
        n = dataFile.read(end, 4);
    dataFile.seek(here, SEEK_SET);
    if (n != 4 || std::memcmp(end, "7777", 4) != 0)
        return refuse("GribFile: GRIB message at %lld of %lld bytes has no end section\n", gloc, msgSize);
    seekData(head);
    return 1;
}

// An edition 0 message has no length of its own: its indicator is "GRIB" alone and the
// product definition follows at once. Its length is that of its sections walked one by one up
// to "7777"; 0 when they do not end there.
long long GribFile::edition0Length() {
    long long here = dataFile.tell();
    auto octets = [this](long long at, int n, unsigned char* out) {
        return dataFile.seek(at, SEEK_SET) == 0 && dataFile.read(out, n) == n;
    };
    unsigned char b[8] = {};
    long long at = gloc + 4, length = 0;
    bool ok = octets(at, 8, b);
    int flags = b[7];
    long long pds = (b[0] << 16) | (b[1] << 8) | b[2];
    ok = ok && pds >= 20;
    at += pds;
    // The grid description and the bitmap when flagged, then the data.
    for (int bit : {0x80, 0x40, 0})
        if (ok && (bit == 0 || (flags & bit))) {
            ok = octets(at, 3, b);
            long long len = (b[0] << 16) | (b[1] << 8) | b[2];
            ok = ok && len >= 3;
            at += len;
        }
    if (ok && octets(at, 4, b) && std::memcmp(b, "7777", 4) == 0)
        length = at + 4 - gloc;
    dataFile.seek(here, SEEK_SET);
    return length;
}

int GribFile::refuse(char const* format, long long a, long long b) {
    Vyk::outWarning(format, a, b);
    return 0;
}

int GribFile::refuseSection(char const* format, long long a, long long b) {
    Vyk::outWarning(format, a, b);
    bad = true;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Buffered input

int GribFile::readData(int n) {
    if (dataSize > BUF_SIZE || dataSize < 0) {
        Vyk::outWarning("GribFile::readData-invalid size: %d %d\n", n, dataSize);
        return 0;
    }
    if (n > BUF_SIZE)
        n = BUF_SIZE;
    Vyk::outDebug(6, "readData bytes: %d data_size: %d tell: %lld\n", n, dataSize, dataFile.tell());
    if (n > dataSize) {
        int got = dataFile.read(buffer.data() + dataSize, n - dataSize);
        Vyk::outDebug(6, "readData read: %d\n", got);
        if (got > 0)
            dataSize += got;
    }
    return dataSize;
}

int GribFile::getByte(int i) const { return i >= 0 && i < dataSize ? buffer[i] : 0; }

int GribFile::seekData(int n) {
    if (n < 0)
        n = 0;
    if (n > dataSize)
        n = dataSize;
    std::memmove(buffer.data(), buffer.data() + n, dataSize - n);
    dataSize -= n;
    dataOff += n;
    Vyk::outDebug(6, "seekData val: %d data_size: %d data_off: %lld\n", n, dataSize, dataOff);
    return 1;
}

long long GribFile::tellData() {
    long long t = dataFile.tell() - dataSize;
    Vyk::outDebug(6, "tellData: %lld\n", t);
    return t;
}

long long GribFile::msgLeft() { return gloc + msgSize - 4 - tellData(); }

int GribFile::bufferSection(long long len, int minLen, char const* what, int hold) {
    curLen = 0;
    overrun = false;
    long long left = msgLeft();
    if (len < minLen || len > left) {
        Vyk::outWarning("GribFile: %s section of %lld bytes refused (%lld left in the message)\n", what, len,
                        left);
        bad = true;
        return 0;
    }
    sectLen = len;
    readData(static_cast<int>(std::min<long long>(len, std::min(hold, BUF_SIZE))));
    curLen = static_cast<int>(len < dataSize ? len : dataSize);
    return 1;
}

int GribFile::dropSection() {
    if (sectLen > dataSize) {
        dataFile.seek(tellData() + sectLen, SEEK_SET);
        dataSize = 0;
    } else
        seekData(static_cast<int>(sectLen));
    return 1;
}

int GribFile::oct(int o) {
    if (o < 1 || o > curLen) {
        overrun = true;
        return 0;
    }
    return buffer[o - 1];
}

int GribFile::u2(int o) { return (oct(o) << 8) | oct(o + 1); }
int GribFile::u3(int o) { return (oct(o) << 16) | (oct(o + 1) << 8) | oct(o + 2); }
unsigned GribFile::u4(int o) {
    return (static_cast<unsigned>(oct(o)) << 24) | (oct(o + 1) << 16) | (oct(o + 2) << 8) | oct(o + 3);
}
int GribFile::sm2(int o) {
    int v = u2(o);
    return v & 0x8000 ? -(v & 0x7FFF) : v;
}
int GribFile::sm3(int o) {
    int v = u3(o);
    return v & 0x800000 ? -(v & 0x7FFFFF) : v;
}
int GribFile::sm4(int o) {
    unsigned v = u4(o);
    return v & 0x80000000u ? -static_cast<int>(v & 0x7FFFFFFFu) : static_cast<int>(v);
}
bool GribFile::isMissing4(int o) { return oct(o) == 255 && oct(o + 1) == 255; }

int GribFile::readSection() {
    readData(5);
    if (dataSize >= 4 && buffer[0] == '7' && buffer[1] == '7') {
        sectNum = -1;
        return 0;
    }
    if (dataSize < 5) {
        Vyk::outWarning("readSection: invalid length: %d\n", dataSize);
        sectNum = -1;
        return 0;
    }
    sectLen = (static_cast<long long>(buffer[0]) << 24) | (buffer[1] << 16) | (buffer[2] << 8) | buffer[3];
    sectNum = buffer[4];
    Vyk::outDebug(3, "section: %d len: %lld\n", sectNum, sectLen);
    // A length that would not move the reader on, or that runs past the message, ends it.
    if (sectLen > MAX_SECTION || sectLen < 5 || sectLen > msgLeft()) {
        Vyk::outWarning("readSection: invalid length: %lld\n", sectLen);
        bad = true;
        sectNum = -1;
        return 0;
    }
    return sectNum < 8;
}

int GribFile::skipSection() {
    dataFile.seek(tellData() + sectLen, SEEK_SET);
    dataSize = 0;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Bit reader and spike filter

int GribFile::startBits(long long bytes) {
    bitBytes = bytes > 0 ? bytes : 0;
    bitPos = bitEnd = 0;
    bitCount = 0;
    bitAcc = 0;
    bytesRead = 0;
    bitShort = false;
    mask = nbits > 0 ? (1L << nbits) - 1 : 0;
    // The packed data are read from the file, not through the section buffer.
    dataFile.seek(tellData(), SEEK_SET);
    dataSize = 0;
    return 1;
}

unsigned GribFile::readBits() {
    unsigned x = 0;
    if (nbits > 0) {
        while (bitCount < nbits) {
            if (bitPos == bitEnd) {
                int want = bitBytes < BIT_CHUNK ? static_cast<int>(bitBytes) : BIT_CHUNK;
                int got = want > 0 ? dataFile.read(bitBuf.data(), want) : 0;
                if (got <= 0) {
                    bitShort = true;
                    return 0;
                }
                bitBytes -= got;
                bitPos = 0;
                bitEnd = got;
            }
            bitAcc = (bitAcc << 8) | bitBuf[bitPos++];
            bitCount += 8;
            bytesRead++;
        }
        x = static_cast<unsigned>((bitAcc >> (bitCount - nbits)) & static_cast<unsigned long>(mask));
        bitCount -= nbits;
    }
    if (maxBad >= 1)
        spikeCheck(static_cast<long long>(x));
    return x;
}

// Data damaged in transmission jump from value to value: more than maxBad jumps beyond the
// limit among the last 20 packed values trip the filter for the rest of the field.
void GribFile::spikeCheck(long long x) {
    int i = valueCount % SPIKE_RING;
    spikeFlags[i] = 0;
    if (valueCount > 0 && prevValue >= 0 && std::llabs(x - prevValue) > spikeLimit) {
        spikeFlags[i] = 1;
        int sum = 0;
        for (int f : spikeFlags)
            sum += f;
        if (sum > maxBad)
            badFlag = 1;
    }
    valueCount++;
    prevValue = x > INT_MAX ? INT_MAX : static_cast<int>(x);
}

void GribFile::resetSpike() {
    valueCount = 0;
    std::memset(spikeFlags, 0, sizeof spikeFlags);
}

// ---------------------------------------------------------------------------------------------
// Parameter cache and grid header

GribParam GribFile::getVer1Param(int e, int c, int t, int p) {
    for (GribParam const& g : paramCache)
        if (g.matchVer1(e, c, t, p))
            return g;
    bool found;
    GribParam r = GribParam::getVer1Param(e, c, t, p, found);
    return remember(r);
}

GribParam GribFile::getVer2Param(int c, int d, int k, int p) {
    for (GribParam const& g : paramCache)
        if (g.matchVer2(c, d, k, p))
            return g;
    bool found;
    GribParam r = GribParam::getVer2Param(c, d, k, p, found);
    return remember(r);
}

// Parameters the tables do not know are remembered as well: their stand-in index is the same
// every time, and the notice about them is given once.
GribParam GribFile::remember(GribParam const& r) {
    if (paramCount < CACHE_SIZE) {
        paramCache.push_back(r);
        paramCount++;
    }
    return r;
}

int GribFile::setPDB(GribPDB& p, Grid& g) {
    g.setVersion(edition);
    g.setSource(p.source);
    g.setModel(p.model);
    g.setGenName(modelName.get(p.source, p.model));
    g.setGrid(p.grid);
    g.setForeTime(p.foreTime);
    DateVal d(p.refTime.year, p.refTime.month, p.refTime.day, p.refTime.hour, p.refTime.minute, 0);
    g.setDate(d);
    g.setLevel(p.level);
    g.setVar(p.var);
    makeDatim(g);
    makeInfo(p, g);
    return 1;
}

int GribFile::makeInfo(GribPDB& p, Grid& g) {
    (void)p;
    char info[Grid::INFO_SIZE] = "";
    String part(Grid::INFO_SIZE);
    g.getForeTime().toVarLabel(part);
    if (part.length() > 0) {
        StrLib::append(info, sizeof info, part.get());
        StrLib::append(info, sizeof info, " ");
    }
    part.copy("");
    g.getLevel().toLabel(part);
    if (part.length() > 0) {
        StrLib::append(info, sizeof info, part.get());
        StrLib::append(info, sizeof info, " ");
    }
    part.copy("");
    g.getVar().toLabel(part);
    StrLib::append(info, sizeof info, part.get());
    g.setInfo(info);
    return 1;
}

int GribFile::makeDatim(Grid& g) {
    ForeTime f = g.getForeTime();
    if (f.kind == Const::MISS)
        f.set(1, 0, 0);
    Date valid = g.getDate();
    valid.addSeconds(static_cast<float>(f.getSeconds()));
    bool minutes = valid.get().minute > 0;
    char const* name = g.getGenName();
    bool named = name && name[0];
    char datim[Grid::DATIM_SIZE] = "";
    String part(Grid::DATIM_SIZE);
    if (f.kind == 1 || (f.kind == 0 && f.start == 0)) {
        if (named)
            StrLib::printf(datim, sizeof datim, "%s analysis for ", name);
        else
            StrLib::copy(datim, sizeof datim, "Analysis for ");
        valid.toText(minutes ? "%H%M%Z %e %b %y" : "%H%Z %e %b %y", part);
    } else {
        if (named) {
            StrLib::append(datim, sizeof datim, name);
            StrLib::append(datim, sizeof datim, " ");
        }
        if (g.getDate().get().hour == Const::MISS)
            f.toTimeLabelDay(part);
        else
            f.toTimeLabel(part);
        StrLib::append(datim, sizeof datim, part.get());
        StrLib::append(datim, sizeof datim, f.kind == 3 || f.kind == 4 ? " ending " : " valid ");
        if (f.endDate.year != Const::MISS) {
            valid.set(f.endDate);
            minutes = f.endDate.minute > 0 && f.endDate.minute != Const::MISS;
        }
        part.copy("");
        valid.toText(minutes ? "%H%M%Z %a %e %b %y" : "%H%Z %a %e %b %y", part);
    }
    StrLib::append(datim, sizeof datim, part.get());
    g.setDatim(datim);
    return 1;
}

int GribFile::print() const {
    Vyk::outMessage("GribFile edition: %d frame: %d gloc: %lld size: %lld header: %s\n", edition, frameType,
                    gloc, msgSize, wmoHeader);
    return 1;
}

} // namespace VYK
