#ifndef VYK_RADAR_NOWRADFILE_H
#define VYK_RADAR_NOWRADFILE_H

#include "radar/CompositeFile.h"

namespace VYK {

class NowradPacket;

// Reader of NOWrad national radar composites. The file is a chain of blocks, each opened by the
// three bytes 0x00 0xF0 tag: the product block (0x09: a length byte, that many bytes and one
// more), the dimensions (0x0A: a text line "rows columns"), the identification (0x03: 80 bytes
// of text, "NOWrad Master..." or "USRAD High..." with the time and date), the navigation (0x0B:
// a letter, then text lines) and one block per image line (0x0C: the line number, low byte
// first, then run-length packets of 4-bit values).
//
// Navigation "C" is a latitude/longitude grid: a line "longitude top-latitude" and a line
// "skipped row-spacing column-spacing", in radians. Navigation "L" is the Lambert grid of the
// national composite: a line of the second and first standard parallel, a line of the pole
// latitude and central longitude (radians), then the two lines of the "C" form, which are read
// and replaced by the composite's fixed centre and spacings.
//
// Results are 1 on success and 0 at the end or on failure. The file is read strictly in order;
// damage ends the current line or the image, never more.
class NowradFile : public CompositeFile<NowradFile> {
public:
    static constexpr int TEXT_SIZE = 80;

    NowradFile();
    explicit NowradFile(char const* name);

    // The blocks up to the first line tag: 1 when they came in their order, 0 at the first one
    // missing (what was read so far is kept).
    int readHeader();
    // 1 when the bytes last read open a line block; its line number is then read.
    int readLine();
    // The next packet of the current line; 0 at the end of the line (the next block's tag is
    // kept for readLine) or of the file.
    int readPacket(NowradPacket& packet);
    // The whole composite as an 8-bit image of values on the file's domain; 0 when not open or
    // when the file gives no image size.
    int read(Image& image);

    int getLineNum() const { return lineNum; }
    int getPixelCount() const { return pixelCount; }

    int print() const;

private:
    friend class CompositeFile<NowradFile>;
    static Lead<NowradPacket> const LEADS[];

    int reset();
    int nextByte();
    int unread(int b);
    int expectTag(int code);
    int readText(char* text, int size);
    int readProduct();
    int readSize();
    int readIdent();
    int readNavigation();

    int longRun(int lead, NowradPacket& p);
    int shortRun(int lead, NowradPacket& p);
    int maskLevel(int lead, NowradPacket& p);
    int zeroLead(int lead, NowradPacket& p);
    int nibbleRun(int lead, NowradPacket& p);

    unsigned char tag[3]; // the last tag (or packet bytes) read
    int lineNum;
    int run;
    int value;
    int mask;
    int pixelCount; // of the current line
    bool packetRead;
    bool ended;
    unsigned char back[2]; // bytes given back, read again before the file's
    int numBack;
};

} // namespace VYK

#endif
