/*
 * Decodes a run-length coded radar composite into an 8-bit image, taking its bytes one at a time
 * through a two-byte give-back stack. The header methods run in file order, since the navigation
 * needs the row count from the size block. Control passes between blocks through the shared tag
 * bytes: the header leaves the first line's tag there, a line uses it up, and the packet decoder
 * stores the next one when it meets it. Once a read fails, the ended flag makes later reads fail
 * too, so loops stop on damage or at the end of the file.
 */
#include "radar/NowradFile.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "radar/NowradPacket.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace VYK {

namespace {

constexpr int TAG_PRODUCT = 0x09;
constexpr int TAG_SIZE = 0x0A;
constexpr int TAG_IDENT = 0x03;
constexpr int TAG_NAVIGATION = 0x0B;
constexpr int TAG_LINE = 0x0C;

// The largest run one packet codes (a 0xD packet: 16 bits plus one) over its three bytes: no
// file can hold more pixels per byte, so a header asking for more is damage.
constexpr double MAX_PIXELS_PER_BYTE = 65536.0 / 3.0;

// The fixed place of the Lambert composite: the files' own centre and spacings do not match it.
constexpr float LAMBERT_CLAT = 38.69f;
constexpr float LAMBERT_CLON = -96.03f;
constexpr float LAMBERT_DX = 0.0722f;
constexpr float LAMBERT_DY = 0.0859f;

// Month names are known by the letters that tell them apart, in any case; 0 for none.
int monthOf(char const* name) {
    int a = std::tolower(static_cast<unsigned char>(name[0]));
    int b = a ? std::tolower(static_cast<unsigned char>(name[1])) : 0;
    int c = b ? std::tolower(static_cast<unsigned char>(name[2])) : 0;
    switch (a) {
    case 'd':
        return 12;
    case 'f':
        return 2;
    case 'n':
        return 11;
    case 'o':
        return 10;
    case 's':
        return 9;
    case 'j':
        return b == 'a' ? 1 : c == 'n' ? 6 : c == 'l' ? 7 : 0;
    case 'm':
        return c == 'r' ? 3 : c == 'y' ? 5 : 0;
    case 'a':
        return c == 'r' ? 4 : c == 'g' ? 8 : 0;
    default:
        return 0;
    }
}

// Bytes between the read position and the end of the file, from which readSize bounds the picture
// a header may ask for.
long long bytesAfter(File& f) {
    long long at = f.tell();
    struct stat st;
    if (at < 0 || !f.getFP() || fstat(fileno(f.getFP()), &st) != 0)
        return Image::MAX_PIXELS; // a stream: only the picture limit holds
    return std::max(0LL, static_cast<long long>(st.st_size) - at);
}

} // namespace

// The decoding of a packet by the high nibble of its lead byte; the nibbles 1 to C are short
// runs.
NowradFile::Lead<NowradPacket> const NowradFile::LEADS[] = {
    {0x00, 0x0F, [](NowradFile& f, int lead, NowradPacket& p) { return f.zeroLead(lead, p); }},
    {0x10, 0xCF, [](NowradFile& f, int lead, NowradPacket& p) { return f.nibbleRun(lead, p); }},
    {0xD0, 0xDF, [](NowradFile& f, int lead, NowradPacket& p) { return f.longRun(lead, p); }},
    {0xE0, 0xEF, [](NowradFile& f, int lead, NowradPacket& p) { return f.shortRun(lead, p); }},
    {0xF0, 0xFF, [](NowradFile& f, int lead, NowradPacket& p) { return f.maskLevel(lead, p); }},
};

NowradFile::NowradFile() { reset(); }

// Delegating first means the decoding state is reset before the file is opened.
NowradFile::NowradFile(char const* name) : NowradFile() { open(name); }

int NowradFile::reset() {
    std::memset(tag, 0, sizeof tag);
    lineNum = 0;
    run = value = mask = 0;
    pixelCount = 0;
    packetRead = false;
    ended = false;
    numBack = 0;
    return 1;
}

// Bytes given back come first, even after the file has ended. The result is 0 to 255, or -1 when
// nothing is left.
int NowradFile::nextByte() {
    if (numBack > 0)
        return back[--numBack];
    unsigned char b;
    if (ended || File::read(&b, 1) != 1) {
        ended = true;
        return -1;
    }
    return b;
}

int NowradFile::unread(int b) {
    // A stack: the byte given back last is read first.
    if (b < 0 || numBack >= static_cast<int>(sizeof back))
        return 0;
    back[numBack++] = static_cast<unsigned char>(b);
    return 1;
}

// The bytes read stay in tag even on a mismatch, so readLine can still start if they happen to be
// a line tag.
int NowradFile::expectTag(int code) {
    for (unsigned char& t : tag) {
        int b = nextByte();
        if (b < 0)
            return 0;
        t = static_cast<unsigned char>(b);
    }
    if (tag[0] == 0 && tag[1] == 0xF0 && tag[2] == code)
        return 1;
    Vyk::outDebug(2, "NowradFile: block %02X %02X %02X where tag %02X belongs\n", tag[0], tag[1], tag[2],
                  code);
    return 0;
}

int NowradFile::readText(char* text, int size) {
    // A text line ends at its newline; a NUL byte is the next block's tag and is given back.
    int n = 0;
    // One place is kept for the closing NUL; the rest of a longer line is left for the next read.
    while (n < size - 1) {
        int b = nextByte();
        if (b < 0 || b == '\n')
            break;
        if (b == 0) {
            unread(b);
            break;
        }
        text[n++] = static_cast<char>(b);
    }
    text[n] = 0;
    return n;
}

int NowradFile::readProduct() {
    int length = nextByte();
    // The bound is inclusive, so a length of 5 skips 6 bytes. At the end of the file length is -1,
    // the loop does not run and the result is 0.
    for (int k = 0; k <= length; ++k) // the text and the byte after it
        if (nextByte() < 0)
            return 0;
    return length >= 0;
}

int NowradFile::readSize() {
    char text[TEXT_SIZE];
    readText(text, sizeof text);
    int rows = 0, cols = 0;
    if (std::sscanf(text, "%d %d", &rows, &cols) != 2)
        return 0;
    // The size is checked before it is stored, so a refused header leaves numRows and numCols as
    // they were.
    if (!Image::sizeFits("NowradFile", cols, rows, bytesAfter(*this), MAX_PIXELS_PER_BYTE))
        return 0;
    numRows = rows;
    numCols = cols;
    Vyk::outDebug(2, "NowradFile: %d rows of %d columns\n", numRows, numCols);
    return 1;
}

int NowradFile::readIdent() {
    char text[TEXT_SIZE + 1];
    int n = 0;
    for (; n < TEXT_SIZE; ++n) {
        int b = nextByte();
        if (b < 0)
            break;
        text[n] = static_cast<char>(b);
    }
    text[n] = 0;
    if (n < TEXT_SIZE)
        return 0;
    // The offset of the time within the text; it stays 0 for an unknown heading, and then title
    // and date are left alone.
    int at = 0;
    if (std::strncmp(text, "NOWrad Master", 13) == 0) {
        StrLib::copy(title, sizeof title, "NOWRad Radar Master Composite [dBZ]");
        at = 20;
    } else if (std::strncmp(text, "USRAD Hi", 8) == 0) {
        StrLib::copy(title, sizeof title, "NOWRad Radar US Composite [dBZ]");
        at = 23;
    }
    int hour, minute, day, year;
    char month[4];
    // A date that cannot be parsed does not fail the block; the header goes on without it.
    if (at && std::sscanf(text + at, "%d:%d %d-%3s-%d", &hour, &minute, &day, month, &year) == 5) {
        int m = monthOf(month);
        if (m)
            date.set(year, m, day, hour, minute, 0);
    }
    return 1;
}

int NowradFile::readNavigation() {
    int letter = nextByte();
    char line[TEXT_SIZE];
    auto nextLine = [&]() {
        // The letter may stand on a line of its own.
        while (readText(line, sizeof line) == 0 && !ended && numBack == 0) {
        }
        return line;
    };
    DomainVal d;
    if (letter == 'C') {
        float lon, lat, rowSpacing, colSpacing;
        if (std::sscanf(nextLine(), "%f %f", &lon, &lat) != 2 ||
            std::sscanf(nextLine(), "%*f %f %f", &rowSpacing, &colSpacing) != 2)
            return 0;
        d.proj = 2;
        d.dy = rowSpacing * Const::RDC;
        d.dx = colSpacing * Const::RDC;
        d.clon = d.p2 = lon * Const::RDC;
        // The file gives the top latitude and the domain wants the centre, half the grid's height
        // lower. With 101 rows 0.02 degrees apart, that is 50 * 0.02 = 1 degree below the top.
        d.clat = lat * Const::RDC - (numRows - 1) * 0.5f * d.dy;
    } else if (letter == 'L') {
        float a, b, c, e;
        if (std::sscanf(nextLine(), "%f %f", &a, &b) != 2 || std::sscanf(nextLine(), "%f %f", &c, &e) != 2)
            return 0;
        // Both lines must still be consumed, or the next tag would be looked for inside them.
        nextLine(); // the centre and the spacings, replaced below
        nextLine();
        d.proj = 4;
        d.p4 = a * Const::RDC;
        d.p3 = b * Const::RDC;
        d.p1 = c * Const::RDC;
        d.p2 = e * Const::RDC;
        d.clat = LAMBERT_CLAT;
        d.clon = LAMBERT_CLON;
        d.dx = LAMBERT_DX;
        d.dy = LAMBERT_DY;
    } else {
        Vyk::outDebug(2, "NowradFile: navigation %d unknown\n", letter);
        return 0;
    }
    d.nx = numCols;
    d.ny = numRows;
    domain.set(d);
    return 1;
}

int NowradFile::readHeader() {
    if (!opened)
        return 0;
    if (!expectTag(TAG_PRODUCT) || !readProduct())
        return 0;
    if (!expectTag(TAG_SIZE) || !readSize())
        return 0;
    if (!expectTag(TAG_IDENT) || !readIdent())
        return 0;
    if (!expectTag(TAG_NAVIGATION) || !readNavigation())
        return 0;
    // These three bytes are not checked here; readLine decides whether they open a line.
    for (unsigned char& t : tag) {
        int b = nextByte();
        if (b < 0)
            return 0;
        t = static_cast<unsigned char>(b);
    }
    return 1;
}

int NowradFile::readLine() {
    if (!opened || ended || tag[0] != 0 || tag[1] != 0xF0 || tag[2] != TAG_LINE)
        return 0;
    tag[2] = 0; // a line block is opened once
    int lo = nextByte();
    int hi = nextByte();
    // Testing hi is enough: if lo failed, the file has ended and hi fails as well.
    if (hi < 0)
        return 0;
    lineNum = hi * 256 + lo;
    pixelCount = 0;
    mask = 0;
    return 1;
}

// Bytes D4 FF 00 give 0 * 256 + 255 + 1 = 256 pixels of value 4.
int NowradFile::longRun(int lead, NowradPacket& p) {
    int lo = nextByte();
    int hi = nextByte();
    if (hi < 0)
        return 0;
    p.run = hi * 256 + lo + 1;
    p.value = lead & 15;
    return 1;
}

// Bytes E7 09 give 10 pixels of value 7; the longest run here is 256.
int NowradFile::shortRun(int lead, NowradPacket& p) {
    int n = nextByte();
    if (n < 0)
        return 0;
    p.run = n + 1;
    p.value = lead & 15;
    return 1;
}

// Sets the mask carried by the packets that follow, until another such packet or a new line. Its
// run of 0 draws nothing. Until a first packet has been decoded, a lead of exactly F0 must be
// followed by a zero byte, which is consumed.
int NowradFile::maskLevel(int lead, NowradPacket& p) {
    if (!packetRead && lead == 0xF0 && nextByte() != 0)
        return 0;
    mask = lead & 15;
    p.run = 0;
    p.value = 0;
    return 1;
}

// A zero byte is either one pixel of value 0 or the start of the next tag, so two more bytes are
// needed to tell.
int NowradFile::zeroLead(int lead, NowradPacket& p) {
    if (lead != 0)
        return nibbleRun(lead, p);
    int a = nextByte();
    int b = nextByte();
    if (b < 0)
        return 0;
    if (a == 0xF0 && b != 0) {
        // The next block's tag ends the line.
        tag[0] = 0;
        tag[1] = 0xF0;
        tag[2] = static_cast<unsigned char>(b);
        return 0;
    }
    // Given back in reverse, so that a is read again before b.
    unread(b);
    unread(a);
    return nibbleRun(lead, p);
}

// The high nibble is the run less one: 35 gives 4 pixels of value 5, and 05 gives one.
int NowradFile::nibbleRun(int lead, NowradPacket& p) {
    p.run = (lead >> 4) + 1;
    p.value = lead & 15;
    return 1;
}

int NowradFile::readPacket(NowradPacket& p) {
    if (!opened)
        return 0;
    int lead = nextByte();
    if (lead < 0)
        return 0;
    if (!decodeRun(LEADS, lead, p))
        return 0;
    // Taken after decoding, so a mask packet already reports its own new level.
    p.mask = mask;
    run = p.run;
    value = p.value;
    pixelCount += p.run;
    packetRead = true;
    return 1;
}

int NowradFile::read(Image& image) {
    image.init();
    if (!opened)
        return 0;
    // Not fatal: the image can still be built if the size block was read.
    if (!readHeader())
        Vyk::outDebug(1, "NowradFile: header incomplete; lines decoded on what it gave\n");
    if (numRows < 1 || numCols < 1) {
        Vyk::outWarning("NowradFile: no image size in the file\n");
        return 0;
    }
    // Without navigation the image gets its size alone and no place on the map.
    if (domain.proj != Const::MISS)
        image.set(domain, 8);
    else
        image.set(numCols, numRows, 8);
    if (!startImage(image, title, date))
        return 0;
    image.setValue(0, -100.0f);
    // Pixel value k stands for 5k + 2, so 1 is 7 and 15 is 77.
    for (int k = 1; k <= 16; ++k)
        image.setValue(k, 5.0f * k + 2);
    image.setValue(17, 1000.0f); // ends the table

    NowradPacket p;
    unsigned char* pixels = image.data.get();
    // Rows fill in the order their blocks come, not by line number. A damaged packet leaves no
    // line tag behind, so readLine then fails and the remaining rows are not decoded.
    for (int row = 0; row < numRows && readLine(); ++row) {
        unsigned char* line = pixels + static_cast<long long>(row) * image.bytesLine;
        long long col = 0;
        while (readPacket(p)) {
            // A run past the right edge is clipped, yet col advances by its full length, so later
            // packets of that line draw nothing.
            if (col < numCols && p.run > 0)
                std::memset(line + col, p.value, std::min<long long>(p.run, numCols - col));
            col += p.run;
            Vyk::outDebug(8, "Pack-run: %d val: %d mask: %d\n", p.run, p.value, p.mask);
        }
    }
    return 1;
}

int NowradFile::print() const {
    Vyk::printf("NowradFile: %s\n", title);
    Vyk::printf("  Size: %d rows of %d columns\n", numRows, numCols);
    domain.print();
    return 1;
}

} // namespace VYK
