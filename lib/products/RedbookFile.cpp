/*
 * Reads a Redbook product as a sequence of packets that share one buffer. open() takes a first
 * date from the file system, readHeader() skips the text lines, finds the definition block and
 * corrects that date, and readPacket() then continues from the packet after it. The decoding calls
 * look up a decoder by mode and submode and must run before the next packet overwrites the buffer.
 */
#include "products/RedbookFile.h"

#include "core/FileTool.h"
#include "core/Vyk.h"
#include "products/RedbookPacket.h"
#include "products/RedbookPlotParam.h"
#include "products/RedbookText.h"
#include "products/RedbookVector.h"
#include "products/redbook/RedbookPackets.h"

namespace VYK {

namespace {
constexpr int START_OF_TRANSMISSION = 0x01;
}

RedbookFile::RedbookFile() : pi(0), buffer{}, opened(false) {}

RedbookFile::RedbookFile(char const* name) : pi(0), buffer{}, opened(false) { open(name); }

int RedbookFile::open(char const* name) {
    close();
    opened = file.open(name, "rb") == 1;
    date.init();
    pi = 0;
    if (opened) {
        // The product's valid time has no year, so the modification time supplies it. A negative
        // result leaves the date unset, and readHeader() then does not adjust it.
        int64_t mod = FileTool::getModTime(name);
        if (mod >= 0)
            date.set(mod);
    }
    return opened ? 1 : 0;
}

int RedbookFile::close() {
    if (opened)
        file.close();
    opened = false;
    return 1;
}

int RedbookFile::readPacket(RedbookPacket& p) {
    p.init();
    unsigned char head[4];
    if (!opened || file.read(head, 4) != 4)
        return 0;
    // Only the low six bits of the first byte belong to the length: bytes 0x41 and 0x05 give 1 *
    // 256 + 5 = 261 words, of which 261 * 2 - 4 = 518 bytes follow the header.
    p.length = (head[0] & 0x3F) * 256 + head[1];
    p.mode = head[2];
    p.submode = head[3];
    // A length under the header's own 2 words asks for a negative number of bytes.
    if (p.length < 2 || p.length > MAX_WORDS)
        return 0;
    int n = p.length * 2 - 4;
    if (n > 0 && file.read(buffer, n) != n)
        return 0;
    p.data = buffer;
    // The end packet returns 0 like a failed read, though its fields are filled in.
    return p.mode == redbook::END_MODE && p.submode == redbook::END_SUBMODE ? 0 : 1;
}

int RedbookFile::readHeader() {
    if (!opened)
        return 0;
    // Starting from the top makes the result independent of packets read before.
    file.rewind();
    // The packets follow the first line, or the three lines of a transmission (its start, the
    // sequence line and the WMO heading).
    char line[256];
    if (file.getLine(line, sizeof line) > 0 && static_cast<unsigned char>(line[0]) == START_OF_TRANSMISSION) {
        file.getLine(line, sizeof line);
        file.getLine(line, sizeof line);
    }
    RedbookPacket p;
    bool found = false;
    // The count is tested before the read, so no packet beyond the limit is consumed. After the
    // break the file stands at the packet following the definition block.
    for (int i = 0; i < HEADER_SEARCH && readPacket(p); ++i) {
        Vyk::outDebug(2, "PACK: %d/%d %d\n", p.mode, p.submode, p.length);
        if (p.mode == redbook::HEADER_MODE && p.submode == redbook::HEADER_SUBMODE) {
            found = true;
            break;
        }
    }
    if (!found) {
        Vyk::outWarning("Header not found, may not be a Redbook file\n");
        return 0;
    }
    pi = p.byteAt(0);
    Vyk::outMessage(8, "PI: %d %d\n", pi, p.length);
    Vyk::outMessage(8, "Coord flag: %d\n", p.byteAt(1));
    Vyk::outMessage(8, "Scale: %d.%d\n", p.byteAt(2), p.byteAt(3));
    Vyk::outMessage(8, "Area code: %d\n", p.byteAt(4));
    Vyk::outMessage(8, "Label code: %d\n", p.byteAt(5));
    char const* names[] = {"M1", "N1", "M2", "N2", "M3", "N3"};
    // Six big-endian words fill bytes 6 to 17, which is why the valid time starts at 18.
    for (int i = 0; i < 6; ++i)
        Vyk::outMessage(8, "%s: %d\n", names[i], p.wordAt(6 + 2 * i));
    int month = p.byteAt(18), day = p.byteAt(19), hour = p.byteAt(20), minute = p.byteAt(21);
    Vyk::outMessage(8, "Valid time: %d/%d %2.2d:%2.2d\n", month, day, hour, minute);
    // The valid time stops at the minute, so the seconds left from the modification time are
    // cleared.
    if (date.isSet() && date.adjustMinute(month, day, hour, minute))
        date.setSecond(0.0f);
    return 1;
}

int RedbookFile::plotParam(RedbookPacket& p, RedbookPlotParam& out) {
    // A known packet kind may lack this decoder, so both the entry and its function are tested.
    RedbookDecoder const* d = findRedbookDecoder(p.mode, p.submode);
    if (!d || !d->param) {
        out.init();
        return 0;
    }
    return d->param(p, out);
}

int RedbookFile::text(RedbookPacket& p, RedbookText& out) {
    RedbookDecoder const* d = findRedbookDecoder(p.mode, p.submode);
    return d && d->text ? d->text(p, out) : 0;
}

int RedbookFile::vector(RedbookPacket& p, RedbookVector& out) {
    RedbookDecoder const* d = findRedbookDecoder(p.mode, p.submode);
    return d && d->vector ? d->vector(p, out) : 0;
}

} // namespace VYK
