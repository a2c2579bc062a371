/*
 * Decodes the first picture of a GIF into an Image, encodes an Image as an indexed GIF, and builds
 * an animation by copying the still packed frames of another GIF. The object must be open in the
 * matching mode, and a completed write closes it. Reading runs from read() through decode(), which
 * takes codes from readData() and hands pixels to putPixel(); writing runs from write() through
 * outCode() to flushBlock(). One bit buffer, one set of code widths and one byte buffer serve both
 * directions, so whatever sits in the byte buffer must be used before the next block is read or
 * built.
 */
#include "graphics/GifFile.h"

#include "core/Const.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "graphics/Image.h"
#include "graphics/ImageComment.h"
#include "graphics/ImageIndex.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace VYK {

namespace {

// The highest code that fits in 12 bits. When the next code to be given out would pass it, the
// writer sends a clear code and starts its string table afresh.
constexpr int MAX_CODE = 4095;
// The most pixels one byte of image data can give: a 12-bit code for a 4096-pixel string.
constexpr double PIXELS_PER_BYTE = 4096 * 8 / 12.0;
// A comment longer than this is garbled or not ours; the keys we read are short.
constexpr size_t MAX_COMMENT = 4096;
// The longest text a comment of ours carries: one sub-block of 255 bytes holds the key and
// the terminator as well.
constexpr int MAX_COMMENT_TEXT = 252;

// Interlaced row order: four passes, each a first row and a step.
constexpr int PASS_START[4] = {0, 4, 2, 1};
constexpr int PASS_STEP[4] = {8, 8, 4, 2};

// The row that follows r in interlaced order, or -1 after the last.
int nextInterlaced(int r, int& pass, int height) {
    // With height 10 the rows come as 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 and then -1. The caller starts
    // with row 0 and pass 0 and keeps both between calls.
    r += PASS_STEP[pass];
    // This is a loop because a low picture can have passes without any row: with height 3, the
    // pass that starts at row 4 is empty and the next one gives row 2.
    while (r >= height) {
        if (++pass > 3)
            return -1;
        r = PASS_START[pass];
    }
    return r;
}

// Low byte first: the bytes 0x2C, 0x01 give 44 + 256 = 300. The shift binds tighter than the or,
// so no brackets are needed.
int le16(unsigned char const* p) { return p[0] | p[1] << 8; }

// The inverse of le16(). Only the low 16 bits are stored, so write() refuses pictures wider or
// higher than 65535 before it comes here.
void putLe16(unsigned char* p, int v) {
    p[0] = static_cast<unsigned char>(v & 0xff);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xff);
}

// Debug texts for the disposal field of a graphics control extension. The reader masks the field
// to two bits, so the index stays within these four entries.
char const* const DISPOSAL[] = {"No disposal specified\n", "Do not dispose. graphic left in tact\n",
                                "Restore to background color\n", "Restore to previous image\n"};

} // namespace

GifFile::GifFile() : mode(0), opened(false) { init(); }

GifFile::GifFile(const char* name, int m) : mode(0), opened(false) {
    init();
    open(name, m);
}

GifFile::~GifFile() { close(); }

// Puts the coder's state at its start values but leaves the file, the mode and the open flag
// alone; the constructors set those themselves. Interlacing is switched off here, whereas open()
// and close() keep it.
int GifFile::init() {
    width = height = 0;
    colorRes = 0;
    interlace = 0;
    globalFlag = globalSize = localFlag = localSize = 0;
    blockLen = blockPos = 0;
    // Must be set before clearTable() at the end, which derives the clear code, the end code and
    // the first code width from it.
    initCodeSize = 8;
    clearCode = 256;
    endCode = 257;
    curCode = 0;
    prevCode = -1;
    pixCount = 0;
    bitCount = 0;
    bitBuffer = 0;
    curPrefix = prevPrefix = 0;
    outPos = 1;
    pixelCount = 0;
    loopCount = 0;
    // Animation frames every 0.5 s and the last one 1 s, as the window loop shows them.
    delay1 = 50;
    delay2 = 100;
    col = row = pass = 0;
    frameInterlaced = false;
    frameDone = false;
    clearTable();
    return 1;
}

// Closes a file still open before it takes the new one. After a failure the object stays not open,
// and both read() and the write() calls then return 0 at once.
int GifFile::open(const char* name, int m) {
    close();
    mode = m;
    // Read (0) or write (1), nothing else.
    if (!name || (m != 0 && m != 1) || !file.openPlain(name, m == 1 ? "w" : "r"))
        return 0;
    opened = true;
    loopCount = 0;
    return 1;
}

bool GifFile::isOpen() const { return opened; }

int GifFile::setInterlace(int on) {
    interlace = on;
    return 1;
}

// Calling it with nothing open does no harm and gives 1, so the destructor and open() can call it
// without a test. The string table is emptied along with it.
int GifFile::close() {
    int ok = 1;
    if (file.isOpen())
        ok = file.close();
    opened = false;
    clearTable();
    return ok;
}

int GifFile::print() const {
    Vyk::printf("GifFile: mode %d open %d interlace %d\n", mode, opened ? 1 : 0, interlace);
    return 1;
}

// ---------------------------------------------------------------- reading

int GifFile::readByte() {
    // The result is an int so that -1 for a failed read stays distinct from the byte 255.
    unsigned char c;
    return file.read(&c, 1) == 1 ? c : -1;
}

// Skips data sub-blocks up to and including the zero-length one; 0 when the file ends first.
int GifFile::skipSubBlocks() {
    for (;;) {
        int n = readByte();
        // Zero is the terminator and counts as success; -1 means that the file ended inside the
        // chain of sub-blocks.
        if (n <= 0)
            return n == 0;
        if (file.read(buffer, n) != n)
            return 0;
    }
}

int GifFile::readComment(Image& img) {
    Vyk::outDebug(2, "Comment Data\n");
    std::string text;
    for (;;) {
        int n = readByte();
        if (n <= 0)
            break;
        Vyk::outDebug(2, "Block size: %d\n", n);
        int got = file.read(buffer, n);
        if (got <= 0)
            break;
        // The limit is tested before the append, so the text can pass it by part of one block.
        // Further blocks are still read, since the read position has to end up behind the comment.
        if (text.size() < MAX_COMMENT)
            text.append(reinterpret_cast<char*>(buffer), got);
        if (got != n)
            break;
    }
    // A comment is text; anything after a NUL is not part of it.
    text.resize(std::strlen(text.c_str()));
    ImageComment::apply(img, text.c_str());
    return 1;
}

// Bytes between the read position and the end of the file.
int GifFile::read(Image& img) {
    // The image is emptied before any test, so the caller does not keep an old picture when the
    // read fails.
    img.init();
    if (!opened || mode != 0)
        return 0;
    unsigned char head[13];
    // Only the first three letters are compared; either version of the format passes.
    if (file.read(head, 6) != 6 || std::memcmp(head, "GIF", 3) != 0) {
        Vyk::print("GIF_read: Not a GIF file\n");
        return 0;
    }
    if (file.read(head + 6, 7) != 7)
        return refuse(img, "GIF_read: the file ends in its header\n");
    width = le16(head + 6);
    height = le16(head + 8);
    // The packed byte holds the table flag in bit 7, the colour resolution in bits 4 to 6 and the
    // table size in bits 0 to 2. The value 0xF7 gives a global table, 8 bits of resolution and
    // 2^(7+1) = 256 colours.
    int packed = head[10];
    globalFlag = packed >> 7;
    colorRes = ((packed >> 4) & 7) + 1;
    globalSize = 1 << ((packed & 7) + 1);

    img.set(width, height, 8);
    img.allocColors(globalSize);
    img.setColorType(1);
    img.setInfo("GIF");
    if (Vyk::isDebug(2)) {
        Vyk::outDebug(2, "type: %s\n", "GIF");
        Vyk::outDebug(2, "width: %d\n", img.width);
        Vyk::outDebug(2, "height: %d\n", img.height);
        Vyk::outDebug(2, "depth: %d\n", img.depth);
        Vyk::outDebug(2, "bytes_per_line: %d\n", img.bytesLine);
    }
    if (globalFlag) {
        Vyk::outDebug(2, "color table size: %d\n", globalSize);
        // The largest table, 256 colours of 3 bytes, takes 768 bytes and fills the buffer exactly.
        if (file.read(buffer, 3 * globalSize) != 3 * globalSize)
            return refuse(img, "GIF_read: the file ends in its colour table\n");
        for (int i = 0; i < globalSize; ++i)
            img.setColor(i, buffer[3 * i] / 255.0f, buffer[3 * i + 1] / 255.0f, buffer[3 * i + 2] / 255.0f);
    }

    // The pixel buffer is sized only at the image descriptor: a comment domain may change the
    // image's size before that.
    for (;;) {
        // Walks the blocks in front of the first image descriptor. A byte that is neither 0x2C nor
        // 0x21 is passed over, the trailer included, so a file without a picture runs to its end
        // and is refused.
        int c = readByte();
        if (c < 0)
            return refuse(img, "GIF_read: the file holds no image\n");
        if (c == 0x2C)
            break;
        if (c != 0x21)
            continue;
        Vyk::outDebug(2, "Graphics Control Extension\n");
        int label = readByte();
        if (label < 0)
            continue;
        Vyk::outDebug(2, "Extension Label: %2X\n", label);
        if (label == 0xF9) {
            int n = readByte();
            if (n < 0)
                continue;
            // A block shorter than four bytes leaves the missing fields at zero, not at whatever
            // the buffer held before.
            std::memset(buffer, 0, 4);
            if (file.read(buffer, n) != n)
                continue;
            int flags = buffer[0];
            int delay = le16(buffer + 1);
            if (Vyk::isDebug(2)) {
                Vyk::outDebug(2, "Control Extension\n");
                Vyk::outDebug(2, "Block size: %d\n", n);
                Vyk::outDebug(2, "%s", DISPOSAL[(flags >> 2) & 3]);
                Vyk::outDebug(2, (flags & 2) ? "User input expected\n" : "User input not expected\n");
                Vyk::outDebug(2, (flags & 1) ? "Transparent index given\n" : "Transparent index not given\n");
                Vyk::outDebug(2, "Delay time: %d %.2f\n", delay, delay / 100.0);
                Vyk::outDebug(2, "Transparent color index: %d\n", buffer[3]);
            }
            if (flags & 1)
                img.setTransColor(buffer[3]);
            // Must come after the last use of the flags and the colour index in the buffer,
            // because skipping reads the following sub-blocks into the same buffer.
            skipSubBlocks();
        } else if (label == 0xFE) {
            readComment(img);
        } else if (label == 0xFF) {
            int n = readByte();
            if (n < 0 || file.read(buffer, n) != n)
                continue;
            if (Vyk::isDebug(2)) {
                Vyk::outDebug(2, "Application Extension\n");
                Vyk::outDebug(2, "Block size: %d\n", n);
                Vyk::outDebug(2, "Application identifier: %8.8s\n", reinterpret_cast<char*>(buffer));
                Vyk::outDebug(2, "Application authentication: %3.3s\n", reinterpret_cast<char*>(buffer + 8));
            }
            skipSubBlocks();
        } else {
            // Plain text and unknown extensions carry sub-blocks that must not be scanned
            // for an image descriptor.
            skipSubBlocks();
        }
    }

    unsigned char desc[9];
    if (file.read(desc, 9) != 9)
        return refuse(img, "GIF_read: the file ends in its image descriptor\n");
    // From here on width and height are those of the frame, which may differ from the image's own
    // size taken from the header. The decoder counts its columns and rows by the frame.
    width = le16(desc + 4);
    height = le16(desc + 6);
    Vyk::outDebug(5, "X: %3d Y: %3d W: %3d H: %3d\n", le16(desc), le16(desc + 2), width, height);
    localFlag = desc[8] >> 7;
    localSize = 1 << ((desc[8] & 7) + 1);
    frameInterlaced = (desc[8] & 0x40) != 0;
    // A code of at most 12 bits stands for at most 4096 pixels: what is left of the file
    // bounds the pictures it can hold, before any pixel memory is taken.
    long long left = std::max(0LL, Image::bytesLeft(file));
    // Both sizes are tested: the image's own decides how much pixel memory is needed, and the
    // frame's decides how many pixels the codes have to deliver.
    if (!Image::sizeFits("GIF_read", img.width, img.height, left, PIXELS_PER_BYTE) ||
        !Image::sizeFits("GIF_read", width, height, left, PIXELS_PER_BYTE))
        return refuse(img, nullptr);
    img.allocData();
    if (localFlag) {
        // The frame's own colours replace the global ones.
        if (file.read(buffer, 3 * localSize) != 3 * localSize)
            return refuse(img, "GIF_read: the file ends in its colour table\n");
        img.allocColors(localSize);
        for (int i = 0; i < localSize; ++i)
            img.setColor(i, buffer[3 * i] / 255.0f, buffer[3 * i + 1] / 255.0f, buffer[3 * i + 2] / 255.0f);
        // The transparent index was read before the frame's table was known. With a local table of
        // 16 colours, an index of 20 points at nothing and is dropped.
        if (img.transColor >= localSize)
            img.setTransColor(-1);
    }
    if (!decode(img))
        return refuse(img, "GIF_read: garbled image data\n");
    // The end of the file before the last pixel is a cut file, not a picture.
    if (!frameDone)
        return refuse(img, "GIF_read: the image data ends early\n");
    return 1;
}

// Drops what was read of a picture that is not there whole; 0.
int GifFile::refuse(Image& img, const char* why) {
    if (why)
        Vyk::outWarning("%s", why);
    img.init();
    return 0;
}

int GifFile::putPixel(Image& img, int v) {
    // Pixels beyond the last row are dropped here, so surplus codes cannot write outside the
    // frame.
    if (frameDone)
        return 0;
    img.setPixel(col, row, v);
    ++pixelCount;
    if (++col < width)
        return 1;
    col = 0;
    // An interlaced frame stores its rows in pass order; a plain one goes downwards. Either way,
    // row -1 marks the end and sets frameDone, which read() checks after decoding.
    if (frameInterlaced)
        row = nextInterlaced(row, pass, height);
    else if (++row >= height)
        row = -1;
    if (row < 0)
        frameDone = true;
    return 1;
}

// The next code of the data sub-blocks, least significant bit first; -1 at the end of the data.
int GifFile::readData() {
    // Bytes are added above the bits still waiting, so a code may straddle two bytes or two
    // sub-blocks. At most 11 bits are waiting when a byte is added, which keeps the buffer within
    // 19 bits.
    while (bitCount < codeSize) {
        // A negative length records that the data has ended, so later calls do not read on into
        // whatever follows the picture.
        if (blockLen < 0)
            return -1;
        if (blockPos >= blockLen) {
            int n = readByte();
            int got = n > 0 ? file.read(buffer, n) : 0;
            if (got <= 0) {
                blockLen = -1;
                return -1;
            }
            blockLen = got;
            blockPos = 0;
        }
        // With 3-bit codes, the byte 0x8C (binary 10001100) gives 4 first, then 1, and leaves the
        // two bits 10 as the low part of the next code.
        bitBuffer |= static_cast<unsigned long>(buffer[blockPos++]) << bitCount;
        bitCount += 8;
    }
    int code = static_cast<int>(bitBuffer & static_cast<unsigned long>(codeMask));
    bitBuffer >>= codeSize;
    bitCount -= codeSize;
    return code;
}

int GifFile::pushPix(int v) {
    if (pixCount >= STACK_SIZE)
        return 0;
    pixStack[pixCount++] = static_cast<unsigned char>(v);
    return 1;
}

int GifFile::popPix() { return pixCount > 0 ? pixStack[--pixCount] : -1; }

// Expands the code stream into pixels. Each code stands for a root colour or for an earlier string
// plus one pixel, and every code after the first adds the previous string plus the new string's
// first pixel to the table. It returns 0 for garbled data and 1 when the codes end, whether or not
// the frame is full.
int GifFile::decode(Image& img) {
    int size = readByte();
    // The first code width is one more than this size, so 11 is the largest that still fits 12-bit
    // codes.
    if (size < 1 || size > 11)
        return 0;
    initCodeSize = size;
    clearCode = 1 << initCodeSize;
    endCode = clearCode + 1;
    codeSize = initCodeSize + 1;
    codeMask = (1 << codeSize) - 1;
    nextFree = clearCode + 2;
    prevCode = -1;
    // Root codes need no stored string: the suffix of a root code below 256 is the colour itself,
    // which ends the walk back through the prefixes.
    for (int i = 0; i < TABLE_SIZE; ++i) {
        prefix[i] = -1;
        suffix[i] = static_cast<unsigned char>(i & 0xff);
    }
    blockLen = blockPos = 0;
    bitCount = 0;
    bitBuffer = 0;
    pixCount = 0;
    pixelCount = 0;
    col = row = pass = 0;
    // A frame without area counts as complete from the start, so no pixel is stored for it.
    frameDone = width < 1 || height < 1;
    int firstChar = 0;

    for (;;) {
        int code = readData();
        if (code < 0 || code == endCode)
            return 1;
        curCode = code;
        // Old entries stay in the arrays after a clear code, but they cannot be reached: a code
        // above nextFree is refused until its entry has been written again.
        if (code == clearCode) {
            prevCode = -1;
            codeSize = initCodeSize + 1;
            codeMask = (1 << codeSize) - 1;
            nextFree = clearCode + 2;
            continue;
        }
        if (prevCode == -1) {
            if (code > clearCode)
                return 0; // a string code before any string: garbled data
            firstChar = code;
            putPixel(img, code);
            prevCode = code;
            continue;
        }
        if (code > nextFree || (code == nextFree && nextFree >= TABLE_SIZE))
            return 0; // a code that is not yet in the table
        int in = code;
        // The code may name the very entry this step is about to add; its string is the previous
        // one followed by that string's own first pixel. With clear code 4, the codes 4, 1, 6 give
        // pixel 1 and then 1, 1, although entry 6 is stored only while code 6 is handled.
        if (code == nextFree) {
            pushPix(firstChar);
            code = prevCode;
        }
        // The walk meets the string's pixels from last to first, so they go on a stack and come
        // off in picture order below. A prefix is an older code than its entry, so the walk ends.
        while (code > clearCode) {
            if (!pushPix(suffix[code]))
                return 0;
            code = prefix[code];
        }
        firstChar = suffix[code];
        pushPix(firstChar);
        // A full table takes no further entries; encoders may go on without a clear code.
        if (nextFree < TABLE_SIZE) {
            prefix[nextFree] = static_cast<short>(prevCode);
            suffix[nextFree] = static_cast<unsigned char>(firstChar);
            // The width grows once the largest code of the present width has been given out: after
            // entry 7 is stored, codes are read with 4 bits. outCode() has to widen at the same
            // point of the stream.
            if (nextFree == codeMask && codeSize < 12) {
                ++codeSize;
                codeMask = (1 << codeSize) - 1;
            }
            ++nextFree;
        }
        // Keeps the code as it was read, not the root that the walk above has reduced it to.
        prevCode = in;
        for (int v = popPix(); v >= 0; v = popPix())
            putPixel(img, v);
    }
}

// ---------------------------------------------------------------- writing

int GifFile::clearTable() {
    // Empties the encoder's table and puts the codes back to their start. With a root size of 2,
    // the clear code is 4, the end code 5, the first free code 6 and the width 3 bits. A clear
    // code must be written before this call, since it still goes out at the old width.
    std::fill(hashKey, hashKey + HASH_SIZE, -1);
    clearCode = 1 << initCodeSize;
    endCode = clearCode + 1;
    nextCode = clearCode + 2;
    codeSize = initCodeSize + 1;
    codeMask = (1 << codeSize) - 1;
    return 1;
}

int GifFile::flushBlock() {
    // Byte 0 is kept free for the length, so outPos starts at 1. A block is sent when outPos
    // reaches 255 and then carries 254 data bytes.
    buffer[0] = static_cast<unsigned char>(outPos - 1);
    int ok = file.write(buffer, outPos) == outPos;
    outPos = 1;
    return ok;
}

int GifFile::outCode(unsigned code) {
    // Fewer than 8 bits wait between calls, so a 12-bit code makes at most 19.
    bitBuffer |= static_cast<unsigned long>(code) << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
        buffer[outPos++] = static_cast<unsigned char>(bitBuffer & 0xff);
        bitBuffer >>= 8;
        bitCount -= 8;
        if (outPos == 255)
            flushBlock();
    }
    // The width is raised only after the code has been written, because the decoder adds its
    // entries one code later than the encoder. With 3-bit codes, the width changes once nextCode
    // has reached 8, and the code after that takes 4 bits.
    if (nextCode > codeMask && codeSize < 12) {
        ++codeSize;
        codeMask = (1 << codeSize) - 1;
    }
    if (static_cast<int>(code) == endCode) {
        // The end code pads the last bits to a whole byte and sends what is left; otherwise the
        // end of the picture would stay in the buffer.
        if (bitCount > 0) {
            buffer[outPos++] = static_cast<unsigned char>(bitBuffer & 0xff);
            if (outPos == 255)
                flushBlock();
        }
        bitBuffer = 0;
        bitCount = 0;
        if (outPos > 1)
            flushBlock();
    }
    return 1;
}

int GifFile::writeComment(const char* key, const char* text) {
    // Writes one sub-block, so key and text together must fit a length byte: 252 + 3 = 255. The
    // key must be three characters long; the text "abc" gives the length 6.
    int n = std::min(StrLib::length(text), MAX_COMMENT_TEXT);
    unsigned char head[3] = {0x21, 0xFE, static_cast<unsigned char>(n + 3)};
    unsigned char zero = 0;
    int ok = file.write(head, 3) == 3;
    ok &= file.write(reinterpret_cast<unsigned char const*>(key), 3) == 3;
    ok &= file.write(reinterpret_cast<unsigned char const*>(text), n) == n;
    ok &= file.write(&zero, 1) == 1;
    return ok;
}

int GifFile::write(Image& img) {
    if (!opened || mode != 1)
        return 0;
    if (Vyk::isDebug(3)) {
        Vyk::outDebug(3, "width: %d\n", img.width);
        Vyk::outDebug(3, "height: %d\n", img.height);
        Vyk::outDebug(3, "depth: %d\n", img.depth);
        Vyk::outDebug(3, "bytes_per_line: %d\n", img.bytesLine);
        Vyk::outDebug(3, "trans_color: %d\n", img.transColor);
    }
    if (img.width < 1 || img.height < 1 || img.width > 65535 || img.height > 65535) {
        close();
        return 0;
    }
    // Encodes an indexed copy of the picture, so the caller's image keeps its own pixel format.
    // The comments further down are still taken from the original.
    Image indexed;
    ImageIndex::toIndex(img, 8, indexed);
    width = indexed.width;
    height = indexed.height;

    // Every pixel value must be a root code of the table, so the table also covers the
    // largest value stored, even beyond the image's colours.
    bool fast = indexed.bitsPixel == 8 && indexed.validData() &&
                indexed.getDataSize() >= static_cast<long long>(indexed.bytesLine) * height &&
                indexed.bytesLine >= width;
    int maxPix = 0;
    // The pixel bytes can be read straight from the buffer only when it holds whole rows of 8-bit
    // values. Otherwise each value goes through getVal().
    if (fast) {
        unsigned char const* p = indexed.data.get();
        for (int r = 0; r < height; ++r, p += indexed.bytesLine)
            maxPix = std::max<int>(maxPix, *std::max_element(p, p + width));
    } else {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c)
                maxPix = std::max(maxPix, indexed.getVal(c, r) & 0xff);
    }
    int numColor = indexed.numColors > 0 ? indexed.numColors : 256;
    Vyk::outDebug(4, "num_color: %d\n", numColor);
    // With 5 colours and a largest pixel value of 6, 7 entries are needed, so k becomes 3 and the
    // table has 8.
    int need = std::min(256, std::max(numColor, maxPix + 1));
    int k = 1;
    while ((1 << k) < need)
        ++k;
    int tableSize = 1 << k;
    Vyk::outDebug(4, "num_color+: %d\n", tableSize);
    // A two-colour picture still gets a root size of 2, the smallest that the format allows,
    // although its colour table has only two entries.
    initCodeSize = std::max(k, 2);
    Vyk::outDebug(4, "code_size: %d\n", initCodeSize);

    int ok = 1;
    unsigned char head[13];
    std::memcpy(head, "GIF89a", 6);
    putLe16(head + 6, width);
    putLe16(head + 8, height);
    // For k = 3 this gives 0x80 + 0x20 + 2 = 0xA2: a global table is present, 3 bits of
    // resolution, 8 entries.
    head[10] = static_cast<unsigned char>(0x80 | (k - 1) << 4 | (k - 1));
    head[11] = head[12] = 0;
    ok &= file.write(head, 13) == 13;

    // Entries past the image's own colours stay black. An image without colours gets a grey ramp
    // instead, where index and brightness are equal.
    std::memset(buffer, 0, 3 * tableSize);
    for (int i = 0; i < tableSize; ++i) {
        unsigned char* e = buffer + 3 * i;
        if (indexed.numColors < 1) {
            e[0] = e[1] = e[2] = static_cast<unsigned char>(i);
        } else if (i < indexed.numColors) {
            // A transparent entry's components are -1: written black.
            e[0] = static_cast<unsigned char>(std::clamp(indexed.getRed(i), 0.0f, 1.0f) * 255);
            e[1] = static_cast<unsigned char>(std::clamp(indexed.getGrn(i), 0.0f, 1.0f) * 255);
            e[2] = static_cast<unsigned char>(std::clamp(indexed.getBlu(i), 0.0f, 1.0f) * 255);
        }
    }
    ok &= file.write(buffer, 3 * tableSize) == 3 * tableSize;

    ok &= writeComment("ti=", img.getInfo());
    ok &= writeComment("dt=", img.getDatim());
    if (img.getDomainProj() != Const::MISS) {
        String text(256);
        img.domain.toString(text);
        ok &= writeComment("pd=", text.get());
    }
    // Written only when the index lies inside the table. The block must stand before the image
    // descriptor, since it applies to the picture that follows it.
    if (indexed.transColor >= 0 && indexed.transColor < tableSize) {
        unsigned char gce[8] = {
            0x21, 0xF9, 0x04, 0x01, 0x0A, 0x00, static_cast<unsigned char>(indexed.transColor), 0x00};
        ok &= file.write(gce, 8) == 8;
    }
    // Separator, position, size and flags take ten bytes; the eleventh is the root code size,
    // which opens the pixel data. No local table is announced.
    unsigned char desc[11];
    desc[0] = 0x2C;
    putLe16(desc + 1, 0);
    putLe16(desc + 3, 0);
    putLe16(desc + 5, width);
    putLe16(desc + 7, height);
    desc[9] = interlace ? 0x40 : 0;
    desc[10] = static_cast<unsigned char>(initCodeSize);
    ok &= file.write(desc, 11) == 11;

    // The buffer has just held the colour table, so the output position and the waiting bits are
    // set back before the first code goes in.
    outPos = 1;
    bitBuffer = 0;
    bitCount = 0;
    clearTable();
    outCode(clearCode);
    clearTable();
    int r = 0;
    pass = 0;
    bool first = true;
    std::unique_ptr<unsigned char[]> rowBuf(fast ? nullptr : new unsigned char[width]);
    while (r >= 0) {
        unsigned char const* p;
        if (fast) {
            p = indexed.data.get() + static_cast<long long>(r) * indexed.bytesLine;
        } else {
            for (int c = 0; c < width; ++c)
                rowBuf[c] = static_cast<unsigned char>(indexed.getVal(c, r) & 0xff);
            p = rowBuf.get();
        }
        int c = 0;
        // The first pixel only starts the running string. The string is carried over from row to
        // row, so this happens once for the whole picture.
        if (first) {
            curPrefix = p[0];
            c = 1;
            first = false;
        }
        for (; c < width; ++c) {
            int pix = p[c];
            // The present string's code takes the low 12 bits and the next pixel the bits above,
            // so different pairs get different keys. Pixel 2 after code 5 gives 8197.
            int key = (pix << 12) + curPrefix;
            // The shift by 19 leaves 13 bits of the 32-bit product, which is a slot from 0 to
            // 8191. On a clash the search moves on by one slot, and because the table is at most
            // half full it always meets an empty one.
            unsigned slot = (static_cast<unsigned>(key) * 2654435761u) >> 19;
            while (hashKey[slot] != key && hashKey[slot] != -1)
                slot = (slot + 1) & (HASH_SIZE - 1);
            if (hashKey[slot] == key) {
                curPrefix = hashCode[slot];
                continue;
            }
            outCode(static_cast<unsigned>(curPrefix));
            // No code is left for the new string, so the decoder is told to start over as well.
            // The pixel at hand still begins the next string.
            if (nextCode > MAX_CODE) {
                outCode(clearCode);
                clearTable();
            } else {
                hashKey[slot] = key;
                hashCode[slot] = static_cast<short>(nextCode++);
            }
            curPrefix = pix;
        }
        if (interlace)
            r = nextInterlaced(r, pass, height);
        else
            r = r + 1 < height ? r + 1 : -1;
    }
    // The string under way has not been written yet when the rows are finished. There is always
    // one, because empty pictures were refused at the top.
    outCode(static_cast<unsigned>(curPrefix));
    outCode(endCode);
    unsigned char tail[2] = {0x00, ';'};
    ok &= file.write(tail, 2) == 2;
    ok &= close();
    return ok;
}

// ---------------------------------------------------------------- animation

// Copies data sub-blocks up to and including the zero-length one; a source that ends early
// gets the terminator, so the output stays well formed.
int GifFile::copySubBlocks(File& src) {
    // One length byte and up to 255 bytes of data.
    unsigned char block[256];
    for (;;) {
        unsigned char n = 0;
        if (src.read(&n, 1) != 1 || n == 0) {
            n = 0;
            return file.write(&n, 1) == 1;
        }
        block[0] = n;
        int got = src.read(block + 1, n);
        if (got != n) {
            // The length is lowered to what really came, so the length byte matches the bytes
            // behind it.
            block[0] = static_cast<unsigned char>(std::max(got, 0));
            unsigned char zero = 0;
            if (got > 0)
                file.write(block, got + 1);
            return file.write(&zero, 1) == 1;
        }
        if (file.write(block, n + 1) != n + 1)
            return 0;
    }
}

// Copies header, colour tables and packed pixels and gives each frame a control block of its own.
// The source's extensions are dropped, so its comments, delays and transparent colours do not
// reach the output.
int GifFile::write(const char* name) {
    if (!opened || mode != 1)
        return 0;
    File src;
    if (!name || !src.openPlain(name, "r")) {
        Vyk::outWarning("Unable to open GIF file: %s\n", name ? name : "");
        return 0;
    }
    Vyk::outMessage(6, "Processing: %s\n", name);
    unsigned char head[13];
    if (src.read(head, 6) != 6 || std::memcmp(head, "GIF", 3) != 0) {
        Vyk::outWarning("Not a GIF file\n");
        return 0;
    }
    if (src.read(head + 6, 7) != 7) {
        Vyk::outWarning("Not a GIF file\n");
        return 0;
    }
    // Turns "GIF87a" into "GIF89a", since the extensions added below belong to the later version.
    head[4] = '9';
    int ok = file.write(head, 13) == 13;
    int packed = head[10];
    globalFlag = packed >> 7;
    globalSize = 1 << ((packed & 7) + 1);
    unsigned char global[768];
    if (globalFlag) {
        if (src.read(global, 3 * globalSize) != 3 * globalSize)
            globalFlag = 0;
        else
            ok &= file.write(global, 3 * globalSize) == 3 * globalSize;
    }
    // The application block that asks viewers to repeat the animation; a count of 0 means without
    // end.
    if (loopCount == 0) {
        unsigned char app[19] = {0x21,
                                 0xFF,
                                 11,
                                 'N',
                                 'E',
                                 'T',
                                 'S',
                                 'C',
                                 'A',
                                 'P',
                                 'E',
                                 '2',
                                 '.',
                                 '0',
                                 3,
                                 1,
                                 static_cast<unsigned char>(loopCount & 0xff),
                                 0,
                                 0};
        ok &= file.write(app, 19) == 19;
    }
    for (;;) {
        unsigned char c;
        if (src.read(&c, 1) != 1 || c == ';')
            break;
        if (c == 0x21) {
            unsigned char label;
            if (src.read(&label, 1) != 1)
                break;
            // Skip the extension's sub-blocks.
            unsigned char n;
            while (src.read(&n, 1) == 1 && n > 0)
                if (src.read(buffer, n) != n)
                    break;
            continue;
        }
        if (c != 0x2C)
            continue;
        unsigned char desc[10];
        desc[0] = 0x2C;
        if (src.read(desc + 1, 9) != 9)
            break;
        int delay = loopCount == -1 ? delay2 : delay1;
        // The flags value 0x04 leaves each frame in place when the next one is drawn. The delay is
        // in hundredths of a second, so 50 shows the frame for half a second.
        unsigned char gce[8] = {0x21, 0xF9, 0x04, 0x04, static_cast<unsigned char>(delay & 0xff), 0, 0, 0};
        ok &= file.write(gce, 8) == 8;
        int flags = desc[9];
        // A frame without colours of its own gets the source's global table as a local one. With
        // frame flags 0x40 and a 256-colour table the flags become 0xC7: local table, interlacing
        // kept, size 7. The table itself must then follow the descriptor.
        bool local = flags & 0x80;
        if (!local && globalFlag)
            desc[9] = static_cast<unsigned char>((flags & 0x78) | 0x80 | (packed & 7));
        ok &= file.write(desc, 10) == 10;
        if (local) {
            int size = 3 * (1 << ((flags & 7) + 1));
            if (src.read(buffer, size) != size)
                break;
            ok &= file.write(buffer, size) == size;
        } else if (globalFlag) {
            ok &= file.write(global, 3 * globalSize) == 3 * globalSize;
        }
        unsigned char codeSizeByte;
        if (src.read(&codeSizeByte, 1) != 1)
            break;
        ok &= file.write(&codeSizeByte, 1) == 1;
        // The sub-blocks are copied as they are; the code size byte written just before is what a
        // decoder needs to read them.
        ok &= copySubBlocks(src);
    }
    src.close();
    unsigned char trailer = ';';
    ok &= file.write(&trailer, 1) == 1;
    ok &= close();
    return ok;
}

} // namespace VYK
