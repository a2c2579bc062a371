// The framing layer of the radar product reader: how a product's bytes are found whatever
// wraps them, and the message header.
#include "radar/NidsFile.h"

#include "core/Vyk.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>

namespace VYK {

namespace {

// The first two bytes of a file and the heading lines that stand before the product.
struct Framing {
    unsigned char first;
    unsigned char second;
    int lines;
};
constexpr Framing FRAMINGS[] = {
    {1, 13, 4},      // SOH bulletin: start line, sequence number, WMO heading, product identifier
    {'*', '*', 2},   // ingest header
    {'S', 'D', 2},   // WMO heading of a radar product and the product identifier line
    {0x40, 0x0C, 2}, // a communications control block before the heading
};

// The end of a WMO message, CR CR LF ETX, is no part of the product.
constexpr unsigned char END_OF_MESSAGE[] = {13, 13, 10, 3};

// The heading that a zlib-compressed body repeats before its message code.
constexpr int EMBEDDED_HEADING = 52;

// Bytes of the message header block: code, date, time, length, source, destination, blocks.
constexpr int MESSAGE_HEADER = 18;
constexpr int SECONDS_PER_DAY = 86400;

// The two bytes that open a zlib stream: deflate with a window of at most 32 KB, no preset
// dictionary, and the check bits that make the pair a multiple of 31. The compression level
// they carry is only a hint: feeds write 0x78 0x01, 0x5E, 0x9C and 0xDA alike.
bool isZlibHeader(unsigned char cmf, unsigned char flg) {
    return (cmf & 0x0F) == 8 && (cmf >> 4) <= 7 && (flg & 0x20) == 0 && (cmf * 256 + flg) % 31 == 0;
}

} // namespace

NidsFile::NidsFile()
    : opened(false), inputReads(0), inputAt(0), inputEnded(false), raw(RAW_SIZE), segment(SEGMENT_SIZE) {
    init();
}

NidsFile::NidsFile(char const* name) : NidsFile() { open(name); }

NidsFile::~NidsFile() {
    opened = false;
    File::close();
}

int NidsFile::init() {
    opened = false;
    state = 0;
    compressed = 0;
    inZlib = false;
    bzipSeen = false;
    bzipEnded = false;
    inflated = 0;
    rawReads = 0;
    aheadAt = nullptr;
    ahead = 0;
    pageLength = 0;
    byteCount = 0;
    productBytes = 0;
    described = false;
    refusals = 0;
    // The buffers keep their room from one product to the next.
    raw.clear();
    segment.clear();
    stream.clear();
    messCode = messTime = messLength = sourceId = numBlocks = 0;
    lat = lon = height = 0;
    mode = vcp = seq = volScan = volTime = genTime = elevNum = 0;
    for (int& p : param)
        p = 0;
    for (int i = 0; i < 16; i++) {
        levelWord[i] = 0;
        thres[i] = 0;
    }
    numMaps = offSymb = offGraph = offTab = 0;
    res = range = elev = maxVal = minVal = 0;
    domain.init();
    gridNx = gridNy = 0;
    date.init();
    infoLabel[0] = miscLabel[0] = '\0';
    labelled = false;
    packet.init();
    packetType = nullptr;
    symbLength = numLayers = layerLength = numPages = 0;
    symbEnd = layerEnd = graphEnd = 0;
    return 1;
}

int NidsFile::open(char const* name) {
    if (File::isOpen())
        File::close();
    init();
    input.clear();
    inputReads = 0;
    inputAt = 0;
    inputEnded = false;
    if (!File::open(name, "r"))
        return 0;
    // The file is read in large pieces into input, so the stream's own buffer would only be
    // a second copy (and asks the file system for its block size). Standard input is the
    // program's, and may have been read before.
    FILE* fp = getFP();
    if (fp && fp != stdin)
        setvbuf(fp, nullptr, _IONBF, 0);
    opened = true;
    return 1;
}

bool NidsFile::isOpen() const { return opened; }

int NidsFile::close() {
    File::close();
    opened = false;
    ahead = 0;
    input.clear();
    inputEnded = true;
    return 1;
}

bool NidsFile::nextInput() {
    if (input.getUnread() > 0)
        return true;
    if (inputEnded)
        return false;
    inputAt += input.getNum();
    input.clear();
    // The first read asks for the whole of a file whose size is known, so that the room it
    // takes is no larger than the product.
    int want = INPUT_SIZE;
    struct stat st;
    FILE* fp = getFP();
    if (inputReads == 0 && fp && fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        want = static_cast<int>(std::min<long long>(st.st_size, MAX_PRODUCT_BYTES));
    File::read(input, want);
    inputReads++;
    // A read short of the size asked for met the end of the file.
    inputEnded = input.getNum() < want;
    return input.getNum() > 0;
}

int NidsFile::readFile(unsigned char* out, int n) {
    int got = 0;
    while (got < n && nextInput())
        got += input.read(out + got, n - got);
    return got;
}

int NidsFile::readFile(Buffer& out) {
    while (out.getRoom() > 0 && nextInput())
        input.read(out, out.getRoom());
    return out.getNum();
}

int NidsFile::rewindFile() {
    // A product read from the first piece is read again from it.
    if (inputReads <= 1) {
        input.seek(0);
        return 1;
    }
    input.clear();
    inputReads = 0;
    inputAt = 0;
    inputEnded = false;
    return File::rewind();
}

void NidsFile::openAhead() {
    // Only plain bytes, and none across the end of the product description: there the framing
    // looks for the start of a bzip2 or encrypted body.
    if (state != 0 || productBytes == DESCRIPTION_END)
        return;
    aheadAt = segment.getBuf() + segment.getIndex();
    ahead = segment.getUnread();
    if (productBytes < DESCRIPTION_END)
        ahead = std::min(ahead, DESCRIPTION_END - productBytes);
}

void NidsFile::closeAhead() {
    if (aheadAt)
        segment.seek(static_cast<int>(aheadAt - segment.getBuf()));
    aheadAt = nullptr;
    ahead = 0;
}

int NidsFile::readRaw() {
    closeAhead();
    int got = readFile(raw);
    bool fileEnded = raw.getRoom() > 0;
    // The position is the reader's in the file, not the stream's (which has read ahead).
    Vyk::outDebug(3, "Read: %d isize: %d tell: %d\n", got, raw.getNum(),
                  static_cast<int>(inputAt + input.getIndex()));
    if (fileEnded && raw.getUnread() >= 4 &&
        std::memcmp(raw.getBuf() + raw.getNum() - 4, END_OF_MESSAGE, sizeof END_OF_MESSAGE) == 0)
        raw.trunc(-4);
    // Only the body's first segment or the one after a zlib stream can start one: inside a
    // plain product a zlib header occurs by chance at a read boundary. A stream that filled
    // the segment before its end goes on.
    bool mayStartStream = rawReads == 0 || compressed == 1;
    rawReads++;
    if (inZlib || (mayStartStream && raw.getUnread() >= 2 && isZlibHeader(raw.get(0), raw.get(1)))) {
        Vyk::outDebug(3, "Zlib Compressed segment\n");
        if (!inZlib) {
            if (zlib)
                zlib->init();
            else
                zlib.reset(new Zlib(1));
        }
        segment.clearUsed();
        int before = segment.getNum();
        int status = zlib->decomp(raw, segment);
        if (Vyk::isDebug(3))
            zlib->print();
        if (status < 0) {
            inZlib = false;
            return 0;
        }
        inZlib = status == 0;
        inflated += segment.getNum() - before;
        if (inflated > MAX_PRODUCT_BYTES) {
            Vyk::outWarning("NidsFile: compressed product inflates past %d bytes; the rest is refused\n",
                            MAX_PRODUCT_BYTES);
            segment.clear();
            inZlib = false;
            return 0;
        }
        raw.clearUsed();
        compressed = 1;
        return segment.getNum();
    }
    Vyk::outDebug(3, "Uncompressed segment\n");
    segment.copy(raw);
    raw.clear();
    compressed = 0;
    return segment.getNum();
}

int NidsFile::readFramed(unsigned char* out, int n) {
    closeAhead();
    if (!opened || n < 0)
        return 0;
    // What follows the product description may be one bzip2 stream (or an encrypted body).
    // Only there: the two letters also occur by chance inside run-length data.
    if (productBytes == DESCRIPTION_END && state == 0) {
        if (segment.getUnread() == 0)
            readRaw();
        if (segment.getUnread() >= 2 && segment.get(0) == 'B' && segment.get(1) == 'Z') {
            Vyk::outDebug(3, "BZlib Compressed data\n");
            state = 3;
            bzipSeen = true;
            bzipEnded = false;
            if (stream.getMax() < STREAM_SIZE)
                stream.init(STREAM_SIZE);
            stream.clear();
            if (bzlib)
                bzlib->init();
            else
                bzlib.reset(new BZlib(1));
        } else if (segment.getUnread() >= 2 && segment.get(0) == 'R' && segment.get(1) == '3') {
            Vyk::outDebug(3, "Encrypted data\n");
            state = 2;
            return -1;
        }
    }
    int got = 0;
    while (got < n) {
        if (state == 2)
            return 0;
        if (state == 3) {
            int k = readStream(out + got, n - got);
            if (k <= 0)
                return 0;
            got += k;
            continue;
        }
        if (segment.getUnread() == 0) {
            // A zlib segment can inflate to nothing yet (a stream cut at a read boundary):
            // read on while the file still gives bytes.
            int tries = 0;
            while (segment.getUnread() == 0 && readRaw() > 0 && segment.getUnread() == 0 && ++tries < 64) {
            }
        }
        if (segment.getUnread() == 0)
            return 0;
        got += segment.read(out + got, n - got);
    }
    byteCount += n;
    productBytes += n;
    openAhead();
    return 1;
}

// Bytes out of the bzip2 stream; 0 when it has ended or fails.
int NidsFile::readStream(unsigned char* out, int n) {
    if (stream.getUnread() > 0)
        return stream.read(out, n);
    stream.clear();
    if (segment.getUnread() == 0)
        readRaw();
    if (bzipEnded) {
        state = 0;
        bzipEnded = false;
        return 0;
    }
    int status = 0;
    for (;;) {
        status = bzlib->decomp(segment, stream);
        if (Vyk::isDebug(3))
            bzlib->print();
        if (status < 0 && status != -7)
            return 0;
        segment.clearUsed();
        if (status == 4)
            bzipEnded = true;
        if (stream.getNum() > 0 || status == 4)
            break;
        if (readRaw() <= 0)
            break;
    }
    inflated += stream.getNum();
    if (inflated > MAX_PRODUCT_BYTES) {
        Vyk::outWarning("NidsFile: compressed product inflates past %d bytes; the rest is refused\n",
                        MAX_PRODUCT_BYTES);
        stream.clear();
        state = 2;
        return 0;
    }
    if ((status != 0 && status != 4) || stream.getNum() == 0)
        return 0;
    return stream.read(out, n);
}

int NidsFile::dateSeconds(int day, int seconds) {
    long long t = (static_cast<long long>(day) - 1) * 86400 + seconds;
    return static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, t)));
}

int NidsFile::readShort() {
    short v = 0;
    return readShort(v) == 1 ? v : 0;
}

int NidsFile::readLong() {
    int v = 0;
    return readLong(v) == 1 ? v : 0;
}

int NidsFile::skipLine() {
    // A heading line is short; a file without line feeds is no framed product.
    for (int k = 0; k < 4096 && nextInput();) {
        unsigned char const* at = input.getBuf() + input.getIndex();
        int n = std::min(input.getUnread(), 4096 - k);
        if (void const* lf = std::memchr(at, '\n', static_cast<size_t>(n))) {
            input.inc(static_cast<int>(static_cast<unsigned char const*>(lf) - at) + 1);
            return 1;
        }
        input.inc(n);
        k += n;
    }
    return 0;
}

int NidsFile::dump(int n, int which) {
    closeAhead();
    openAhead();
    if (which != 0)
        stream.dump(0, n);
    else
        segment.dump(0, n);
    return 1;
}

int NidsFile::messHeader() {
    if (!opened)
        return 0;
    unsigned char first[2] = {0, 0};
    if (readFile(first, 2) < 1)
        return 0;
    int lines = 0;
    for (Framing const& f : FRAMINGS)
        if (first[0] == f.first && first[1] == f.second)
            lines = f.lines;
    // Other WMO headings (status messages come as "NXUS..") frame a product the same way; no
    // product code is that large, so two capitals never begin a bare product.
    if (lines == 0 && first[0] >= 'A' && first[0] <= 'Z' && first[1] >= 'A' && first[1] <= 'Z')
        lines = 2;
    if (lines == 0) {
        // The code's own two bytes count, as they do after a heading, so that the byte counter
        // meets the product's offsets in either framing.
        byteCount = productBytes = 2;
        messCode = (first[0] << 8) | first[1];
    } else {
        for (int k = 0; k < lines; k++)
            if (skipLine() <= 0)
                return 0;
        byteCount = productBytes = 0;
        short code = 0;
        if (readShort(code) != 1)
            return 0;
        if (compressed == 1) {
            Vyk::outDebug(4, "Reading in embedded WMO header\n");
            unsigned char heading[EMBEDDED_HEADING];
            if (readBytes(heading, EMBEDDED_HEADING) != 1)
                return 0;
            byteCount = productBytes = 0;
            if (readShort(code) != 1)
                return 0;
        }
        messCode = static_cast<unsigned short>(code);
    }
    short date = 0, source = 0, dest = 0, blocks = 0;
    int time = 0, length = 0;
    if (readShort(date) != 1 || readLong(time) != 1 || readLong(length) != 1 || readShort(source) != 1 ||
        readShort(dest) != 1 || readShort(blocks) != 1)
        return 0;
    // Every bound on the blocks and packets is taken from the message length, and a time
    // beyond a day is no time of day: a header outside these is damage or no product at all.
    if (length < MESSAGE_HEADER || length > MAX_PRODUCT_BYTES) {
        Vyk::outWarning("NidsFile: message length %d is outside %d to %d bytes; not a radar product\n",
                        length, MESSAGE_HEADER, MAX_PRODUCT_BYTES);
        return 0;
    }
    if (time < 0 || time >= SECONDS_PER_DAY) {
        Vyk::outWarning("NidsFile: message time %d is no time of day; not a radar product\n", time);
        return 0;
    }
    messTime = dateSeconds(date, time);
    messLength = length;
    sourceId = source;
    numBlocks = blocks;
    Vyk::outDebug(3, "Code: %d\n", messCode);
    Vyk::outDebug(3, "Date: %d\n", date);
    Vyk::outDebug(3, "Length: %d\n", messLength);
    Vyk::outDebug(3, "Source: %d\n", sourceId);
    Vyk::outDebug(3, "Number of blocks : %d\n", numBlocks);
    return 1;
}

} // namespace VYK
