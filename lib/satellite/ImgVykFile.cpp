/*
 * Reads and writes single-image files made of a magic line, a date line, an info line, a domain
 * line, optional binary tables and the pixels. Reading runs open(), readHeader() and readData() in
 * that order, because the letters of the magic line set the flags that tell readTables() and
 * readData() what follows. Writing goes through the same parts in the same order and ends by
 * closing the file. Both directions share one file handle, so an open file serves one image, and
 * writeError gathers failures that write() checks after the close.
 */
#include "satellite/ImgVykFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/FileTool.h"
#include "core/StrLib.h"
#include "core/String.h"
#include "core/Vyk.h"
#include "core/Zlib.h"
#include "geo/DomainTool.h"
#include "geo/DomainVal.h"
#include "graphics/Image.h"
#include "plot/ImageMath.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

constexpr int MAGIC_SIZE = 80;
constexpr int TEXT_SIZE = 80;
constexpr int DOMAIN_SIZE = 120;
// Compressed input is read in pieces this big; a deflated block of 10000 pixels never needs
// more than 12000 bytes.
constexpr int READ_SIZE = 65536;
constexpr int DEFLATE_ROOM = 12000;

bool isMiss(float v) { return v == static_cast<float>(Const::MISS); }

uint32_t be32(unsigned char const* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The cast restores the sign: bytes FF FE become 65534 and then -2, which is what putBe16() stores
// for -2.
int16_t be16(unsigned char const* p) { return static_cast<int16_t>(p[0] << 8 | p[1]); }

void putBe16(std::vector<unsigned char>& out, int v) {
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
    out.push_back(static_cast<unsigned char>(v & 0xff));
}

// The two-letter projection code of a version 3 domain line, matched without regard to case.
bool codeIs(char const* line, char const* code) {
    // Only the length of the code is compared, so the line may go on after it; codes given with a
    // blank, such as "LL ", also require that blank.
    int n = StrLib::length(code);
    return StrLib::iequal(line, code, n);
}

// Up to n numbers after "CODE:" separated by colons, as in "LC:25:-95:25:25:63.71".
int colonNumbers(char const* word, float* out, int n) {
    // Each round begins on a colon and leaves p where the number ended, so the scan stops at the
    // first blank or other character. "PS:-105 40" gives one number, -105, and a text without a
    // colon gives 0. Entries of out beyond the returned count are left unset.
    char const* p = std::strchr(word, ':');
    int got = 0;
    while (p && *p == ':' && got < n) {
        char* end = nullptr;
        float v = std::strtof(p + 1, &end);
        if (end == p + 1)
            break;
        out[got++] = v;
        p = end;
    }
    return got;
}

} // namespace

ImgVykFile::ImgVykFile() : code(0), flags(0), version(4), mode(0), opened(false), writeError(false) {}

// Affects the next write(). Reading a file whose magic line holds a '4' also sets the version to
// 4, so a choice made before such a read does not survive it.
int ImgVykFile::setVer(int v) {
    version = v;
    return 1;
}

// Mode 0 reads and mode 1 writes; c counts only for writing, where 2 asks for compressed pixels
// and other values give raw bytes. A file already open is closed first. The name is kept even on
// failure, since the warnings and fail() use it.
int ImgVykFile::open(char const* fileName, int m, int c) {
    close();
    mode = m;
    name = fileName ? fileName : "";
    if (!StrLib::valid(fileName))
        return 0;
    if (m == 0) {
        // The signature is tested through a separate handle, so that the real one starts at the
        // first byte and readHeader() can read the magic line in full.
        File probe;
        unsigned char head[10] = {0};
        if (!probe.openPlain(fileName, "r"))
            return 0;
        int n = probe.read(head, sizeof head);
        probe.close();
        if (n < 6 || std::memcmp(head, "VYKIMG", 6) != 0)
            return 0;
        if (!file.openPlain(fileName, "r"))
            return 0;
        code = 1;
    } else if (m == 1) {
        code = c;
        if (!file.openPlain(fileName, "w"))
            return 0;
    } else {
        return 0;
    }
    // Cleared only here, after the close() at the top, so a failure left from the file before is
    // not blamed on this one.
    writeError = false;
    opened = true;
    return 1;
}

int ImgVykFile::open(char const* fileName, int m) { return open(fileName, m, 0); }

int ImgVykFile::open(char const* fileName) { return open(fileName, 0, 0); }

int ImgVykFile::close() {
    // A failed close counts as a write error because buffered output may reach the disk only now.
    // A second call does nothing more, which lets the error paths call it freely.
    if (file.isOpen() && !file.close())
        writeError = true;
    opened = false;
    return 1;
}

// One text line, cut to size - 1 characters (the rest of a longer line is skipped), without
// its line end; 0 at the end of the file.
int ImgVykFile::readLine(char* line, int size) {
    line[0] = 0;
    int n = file.getLine(line, size);
    if (n <= 0)
        return 0;
    // A line that fills the buffer without a line end has more to come, and the rest must be
    // skipped or it would be taken for the next header line. A shorter one without a line end is
    // the last of the file and is kept as it is.
    int len = StrLib::length(line);
    if (len > 0 && line[len - 1] == '\n')
        line[--len] = 0;
    else if (len == size - 1)
        file.skipLine();
    return 1;
}

int ImgVykFile::readHeader(Image& img) {
    flags = 0;
    if (!file.isOpen())
        return 0;
    char magic[MAGIC_SIZE + 1];
    if (!readLine(magic, sizeof magic) || std::strncmp(magic, "VYKIMG", 6) != 0)
        return 0;
    // The letters may come in any order, and unknown ones are passed over. "VYKIMG4ZV" means
    // version 4 with deflated pixels and a value table.
    for (char const* p = magic + 6; *p; ++p) {
        switch (*p) {
        case '4':
            version = 4;
            break;
        case '*':
            flags |= EXTERNAL;
            break;
        case 'Z':
            flags |= COMPRESSED;
            break;
        case 'V':
            flags |= VALUES;
            break;
        case 'C':
            flags |= CUTOFFS;
            break;
        default:
            break;
        }
    }
    img.init();
    img.setSource(1);

    char text[TEXT_SIZE + 1];
    if (!readLine(text, sizeof text))
        return 0;
    StrLib::trimWS(text);
    img.setDatim(text);
    // The date is reset first, so a blank date line leaves it in its initial state and not at the
    // date of an image read earlier.
    date.init();
    if (StrLib::valid(text))
        DateTool::decode(text, date);
    img.setDate(date);

    if (!readLine(text, sizeof text))
        return 0;
    StrLib::trimWS(text);
    img.setInfo(text);
    img.setColorType(1);

    DomainVal d;
    if (!readDomain(d))
        return 0;
    // The size comes straight from the text, so it is checked before the image is given its
    // dimensions. Pixel memory is taken later still, in readData().
    if (d.nx < 1 || d.ny < 1 || d.nx > MAX_SIDE || d.ny > MAX_SIDE) {
        Vyk::outWarning("ImgVykFile::readHeader: invalid image size %dx%d in %s\n", d.nx, d.ny, name.c_str());
        return 0;
    }
    img.setDepth(8);
    if (!readTables(img))
        return 0;
    img.set(d.nx, d.ny, 8);
    img.setDomain(d);
    // The value tables the system writes are those of calibrated infrared images.
    scale.set(img.values ? SatScale::TEMPERATURE : SatScale::COUNTS, img.values ? "C" : "");
    return 1;
}

// The domain line in any of its forms, with the size of a "NONE" image from the line after.
int ImgVykFile::readDomain(DomainVal& d) {
    char line[DOMAIN_SIZE + 1];
    if (!readLine(line, sizeof line))
        return 0;
    StrLib::trimWS(line);
    char const* text = line;
    while (*text == ' ' || *text == '\t')
        ++text;
    // A line without blanks is either NONE or the domain's own text form, which DomainTool decodes
    // whole. The short codes below are followed by blank-separated numbers and so cannot be
    // mistaken for it.
    if (!std::strpbrk(text, " \t")) {
        if (codeIs(text, "NONE")) {
            char size[DOMAIN_SIZE + 1];
            return readLine(size, sizeof size) && std::sscanf(size, "%d %d", &d.nx, &d.ny) == 2;
        }
        return DomainTool::decode(d, text);
    }
    float p[5];
    int np = 0;
    if (codeIs(text, "LL ")) {
        d.proj = 2;
    } else if (codeIs(text, "ME ")) {
        d.proj = 3;
    } else if (codeIs(text, "PS")) {
        d.proj = 1;
        if (colonNumbers(text, p, 1) == 1)
            d.p2 = p[0];
    } else if (codeIs(text, "LC")) {
        d.proj = 4;
        np = colonNumbers(text, p, 5);
        if (np == 5) {
            d.p1 = p[0], d.p2 = p[1], d.p3 = p[2], d.p4 = p[3], d.p5 = p[4];
        } else {
            // A single number serves as both p1 and p2; with none they keep what they had. Two to
            // four numbers are treated like one, since only a full set of five replaces the
            // defaults of p3 and p4.
            if (np >= 1)
                d.p1 = d.p2 = p[0];
            d.p3 = 30;
            d.p4 = 60;
        }
    } else if (codeIs(text, "SAT")) {
        // The numbers the writer puts there, in its order: p1, p2 and, when set, p3.
        d.proj = 10;
        np = colonNumbers(text, p, 3);
        float* to[] = {&d.p1, &d.p2, &d.p3};
        for (int i = 0; i < np; ++i)
            *to[i] = p[i];
    } else {
        // A line that matches no code must be a bare width and height, the form writeDomain() uses
        // for an image without a projection.
        return std::sscanf(text, "%d %d", &d.nx, &d.ny) == 2;
    }
    // The code word is skipped with its colon numbers, as they contain no blank, and is not
    // counted by sscanf, hence 6 for the four floats and two sizes.
    return std::sscanf(text, "%*s %f %f %f %f %d %d", &d.clat, &d.clon, &d.dx, &d.dy, &d.nx, &d.ny) == 6;
}

int ImgVykFile::readTables(Image& img) {
    if (flags & VALUES) {
        unsigned char raw[4 * Image::NUM_VALUES];
        if (file.read(raw, sizeof raw) != static_cast<int>(sizeof raw)) {
            Vyk::outWarning("ImgVykFile::readHeader: value table cut short in %s\n", name.c_str());
            return 0;
        }
        img.setColorType(2);
        img.allocValues();
        for (int i = 0; i < Image::NUM_VALUES; ++i) {
            // The four bytes are put together as an integer, high byte first, and the bits then
            // copied into the float, so the result does not depend on the byte order of the
            // machine.
            uint32_t bits = be32(raw + 4 * i);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            img.setValue(i, v);
        }
    }
    if (flags & CUTOFFS) {
        unsigned char raw[4];
        if (file.read(raw, 4) != 4) {
            Vyk::outWarning("ImgVykFile::readHeader: cut-off table cut short in %s\n", name.c_str());
            return 0;
        }
        img.cutBase = be16(raw);
        int count = be16(raw + 2);
        // Every entry the count promises is read, even those the image does not keep, because the
        // pixels start right after the last one. A zero or negative count reads none.
        for (int i = 0; i < count; ++i) {
            if (file.read(raw, 2) != 2) {
                Vyk::outWarning("ImgVykFile::readHeader: cut-off table cut short in %s\n", name.c_str());
                return 0;
            }
            img.setCutoff(i, be16(raw)); // the image keeps the first five
        }
    }
    return 1;
}

// Raw pixel bytes, row after row, straight into the image.
int ImgVykFile::readPixels(File& from, Image& img, long long& got) {
    // A short file is no error here: got tells how many bytes arrived, and readData() compares it
    // with the full size to decide.
    long long want = img.getDataSize();
    got = 0;
    while (got < want) {
        int piece = static_cast<int>(std::min<long long>(want - got, READ_SIZE));
        int n = from.read(img.data.get() + got, piece);
        if (n <= 0)
            break;
        got += n;
    }
    return 1;
}

// Independent zlib streams one after the other, inflated straight into the pixels.
int ImgVykFile::inflatePixels(Image& img, long long& got) {
    long long want = img.getDataSize();
    std::vector<unsigned char> in(READ_SIZE);
    Zlib z(1);
    got = 0;
    int have = 0, used = 0;
    while (got < want) {
        // New input is read only when the last piece is used up, as one piece may hold the end of
        // a stream and the start of the next.
        if (used >= have) {
            have = file.read(in.data(), READ_SIZE);
            used = 0;
            if (have <= 0)
                break;
        }
        // The output room is passed as an int, so it is capped at 2^30 bytes per call; a larger
        // image simply takes more rounds.
        int room = static_cast<int>(std::min<long long>(want - got, 1 << 30));
        z.set(in.data() + used, have - used, img.data.get() + got, room);
        int status = z.decomp();
        // The input handed over always ends at have, so what is left is counted from there: with
        // have = 65536 and 60000 bytes left, the next round starts at 5536.
        used = have - z.getInLeft();
        got += room - z.getOutLeft();
        if (status < 0 && !(status == -5 && z.getInLeft() == 0)) {
            // -5 (no progress possible) only means the input piece is used up.
            z.print();
            Vyk::outWarning("ImgVykFile::readData: compressed pixel data damaged after %lld of %lld pixels "
                            "in %s\n",
                            got, want, name.c_str());
            return 0;
        }
    }
    return 1;
}

int ImgVykFile::readData(Image& img) {
    if (!file.isOpen())
        return 0;
    // Bytes go into the image without unpacking, which works only with one byte per pixel and no
    // padding at the row ends.
    if (img.bitsPixel != 8 || img.bytesLine != img.width) {
        close();
        return 0;
    }
    // The pixels that follow, a byte each or inflated, or those of an external file, are
    // measured before any memory is taken for them.
    File pixels;
    if (!(flags & EXTERNAL) && !Image::sizeFits("ImgVykFile", img.width, img.height, file,
                                                flags & COMPRESSED ? Image::INFLATE_CEILING : 1)) {
        close();
        return 0;
    }
    if (flags & EXTERNAL) {
        char word[81] = "";
        String path;
        // The name of the pixel file is the next word after the header, at most 80 characters to
        // fit the buffer. companionPath() must accept it, given the name of this file, before
        // anything is opened.
        if (file.scanf("%80s", word) != 1 || !FileTool::companionPath(name.c_str(), word, path)) {
            Vyk::outWarning("ImgVykFile::readData: external pixel file refused: %s\n", word);
            close();
            return 0;
        }
        if (!pixels.openPlain(path.get(), "r")) {
            Vyk::outWarning("ImgVykFile::readData: unable to open external pixel file: %s\n", path.get());
            close();
            return 0;
        }
        if (!Image::sizeFits("ImgVykFile", img.width, img.height, pixels, 1)) {
            close();
            return 0;
        }
    }
    img.allocData();
    if (!img.validData()) {
        close();
        return 0;
    }
    long long got = 0;
    int ok = 1;
    // The external flag wins over the compressed one, so a separate pixel file is read as raw
    // bytes even when both are set.
    if (flags & EXTERNAL) {
        readPixels(pixels, img, got);
        pixels.close();
    } else if (flags & COMPRESSED) {
        ok = inflatePixels(img, got);
    } else {
        readPixels(file, img, got);
    }
    close();
    // A truncated file still succeeds with the pixels it had, after a warning, unless almostNone()
    // finds too few of them. Damaged compressed data has already been reported, so ok is tested
    // first.
    if (ok && got < img.getDataSize()) {
        Vyk::outWarning("ImgVykFile::readData: only %lld of %lld pixels in %s\n", got, img.getDataSize(),
                        name.c_str());
        if (Image::almostNone(got, img.getDataSize()))
            return 0;
    }
    return ok;
}

int ImgVykFile::read(Image& img) {
    if (!file.isOpen())
        return 0;
    if (!readHeader(img)) {
        close();
        return 0;
    }
    return readData(img);
}

int ImgVykFile::read(char const* fileName, Image& img) {
    if (!open(fileName, 0))
        return 0;
    int ok = read(img);
    close();
    return ok;
}

int ImgVykFile::writeDomain(Image& img) {
    DomainVal d = img.getDomainVal();
    // Without a projection only the size is written, which readDomain() recognises as a line with
    // no code.
    if (d.proj == Const::MISS) {
        file.printf("%d %d\n", img.width, img.height);
        return 1;
    }
    // The pixels that follow are the image's, whatever size its domain was given.
    d.nx = img.width;
    d.ny = img.height;
    char const* codeText = nullptr;
    char head[120] = "";
    if (version == 3) {
        switch (d.proj) {
        case 1:
            // A second parameter that is missing or equal to clon adds nothing and is left out;
            // otherwise -105 is written as "PS:-105.000000 ". Each code ends in a blank, which the
            // reader needs to tell the code from clat.
            if (isMiss(d.p2) || d.p2 == d.clon)
                codeText = "PS ";
            else
                std::snprintf(head, sizeof head, "PS:%f ", d.p2);
            break;
        case 2:
            codeText = "LL ";
            break;
        case 3:
            codeText = "ME ";
            break;
        case 4:
            if (isMiss(d.p3) && isMiss(d.p2))
                codeText = "LC ";
            else if (isMiss(d.p3))
                std::snprintf(head, sizeof head, "LC:%f ", d.p2);
            else
                std::snprintf(head, sizeof head, "LC:%f:%f:%f:%f:%f ", d.p1, d.p2, d.p3, d.p4, d.p5);
            break;
        case 10:
            if (isMiss(d.p3))
                std::snprintf(head, sizeof head, "SAT:%f:%f ", d.p1, d.p2);
            else
                std::snprintf(head, sizeof head, "SAT:%f:%f:%f ", d.p1, d.p2, d.p3);
            break;
        default:
            break;
        }
    }
    if (codeText || head[0]) {
        file.printf("%s%f %f %f %f %d %d\n", codeText ? codeText : head, d.clat, d.clon, d.dx, d.dy, d.nx,
                    d.ny);
        return 1;
    }
    // Version 4, and the projections version 3 has no code for: the domain's own text form,
    // which has no blank and so reads back in either version.
    String text;
    d.toString(text);
    file.printf("%s\n", text.get());
    return 1;
}

int ImgVykFile::writeTables(Image& img) {
    std::vector<unsigned char> out;
    if (img.values) {
        for (int i = 0; i < Image::NUM_VALUES; ++i) {
            float v = img.getValue(i);
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int k = 3; k >= 0; --k)
                out.push_back(static_cast<unsigned char>((bits >> (8 * k)) & 0xff));
        }
    }
    // This condition must stay the same as the one for the letter C in write(), and the test of
    // values the same as for V. A letter without its table, or the reverse, would make the reader
    // take pixels for table bytes.
    if (img.numCutoff >= 1 && img.cutoff[1] != Const::MISS) {
        int n = std::min(img.numCutoff, 5);
        putBe16(out, img.cutBase);
        putBe16(out, n);
        // Entries are taken from index 1 up to the number in use, at most five, and the count
        // stored before them is limited in the same way.
        for (int i = 1; i <= n; ++i)
            putBe16(out, img.cutoff[i]);
    }
    if (!out.empty() && file.write(out.data(), static_cast<int>(out.size())) != static_cast<int>(out.size()))
        writeError = true;
    return 1;
}

int ImgVykFile::writePixels(Image& img) {
    std::vector<unsigned char> row(img.width);
    std::vector<unsigned char> block;
    std::vector<unsigned char> packed(DEFLATE_ROOM);
    Zlib z(0);
    // Sends the gathered block out as a zlib stream of its own and empties it. An empty block
    // writes nothing, so the last call is harmless when the pixels ended exactly on a block
    // boundary.
    auto flush = [&]() {
        if (block.empty())
            return;
        z.init();
        z.set(block.data(), static_cast<int>(block.size()), packed.data(), DEFLATE_ROOM);
        if (z.comp(4) != 1)
            writeError = true;
        int n = DEFLATE_ROOM - z.getOutLeft();
        if (file.write(packed.data(), n) != n)
            writeError = true;
        block.clear();
    };
    bool plainRows = img.bitsPixel == 8 && img.bytesLine == img.width;
    for (int r = 0; r < img.height && !writeError; ++r) {
        // Whole rows are fetched at once when the image is stored a byte per pixel without
        // padding. Any other layout, or a row that comes back with the wrong length, is read pixel
        // by pixel.
        if (!plainRows || img.getRow(r, row.data()) != img.width)
            for (int c = 0; c < img.width; ++c)
                row[c] = static_cast<unsigned char>(img.getVal(c, r));
        if (code != 2) {
            if (file.write(row.data(), img.width) != img.width)
                writeError = true;
            continue;
        }
        for (int c = 0; c < img.width;) {
            // Blocks ignore row ends. With blocks of 10000 and rows of 3000, the fourth row gives
            // 1000 pixels to fill the first block and its other 2000 start the second.
            int n = std::min(img.width - c, BLOCK - static_cast<int>(block.size()));
            block.insert(block.end(), row.begin() + c, row.begin() + c + n);
            c += n;
            if (static_cast<int>(block.size()) == BLOCK)
                flush();
        }
    }
    if (code == 2)
        flush();
    return 1;
}

// Closes and removes what was written, so that no reader meets half a file.
int ImgVykFile::fail() {
    // The file is closed before it is removed. Standard streams are left alone, as there is no
    // file to delete.
    close();
    if (mode == 1 && !name.empty() && !FileTool::isStdio(name.c_str()))
        FileTool::remove(name.c_str());
    return 0;
}

int ImgVykFile::write(Image& img) {
    if (!file.isOpen() || mode != 1)
        return 0;
    // The format holds one byte per pixel and no colours: a colour image is written as the
    // indexes of its colours, which is what its pixels are once it is indexed.
    Image indexed;
    Image* src = &img;
    // The caller's image is not replaced: the converted pixels go to a local copy, and everything
    // below, tables included, is taken from whichever image src points to.
    if (img.depth != 8 || img.bitsPixel != 8) {
        ImageMath::toIndex(img, 8, indexed);
        src = &indexed;
    }
    if (!src->validData() || src->width < 1 || src->height < 1 || src->depth != 8) {
        Vyk::outWarning("ImgVykFile::write: no pixels to write to %s\n", name.c_str());
        return fail();
    }
    Image& out = *src;
    file.printf("VYKIMG");
    // Only version 4 announces tables, and only then are they written below. Other versions carry
    // nothing but the Z, so value and cut-off tables are dropped.
    if (version == 4)
        file.printf("4%s%s%s\n", code == 2 ? "Z" : "", out.values ? "V" : "",
                    out.numCutoff >= 1 && out.cutoff[1] != Const::MISS ? "C" : "");
    else
        file.printf("%s\n", code == 2 ? "Z" : "");
    file.printf("%s\n%s\n", out.getDatim(), out.getInfo());
    writeDomain(out);
    if (version == 4)
        writeTables(out);
    writePixels(out);
    // Closing comes before the test because close() itself may set writeError.
    close();
    if (writeError) {
        Vyk::outWarning("ImgVykFile::write: unable to write %s\n", name.c_str());
        return fail();
    }
    return 1;
}

int ImgVykFile::write(char const* fileName, int c, Image& img) {
    if (!open(fileName, 1, c))
        return 0;
    return write(img);
}

int ImgVykFile::print() const {
    Vyk::printf("ImgVykFile: %s mode %d code %d version %d flags %d open %d\n", name.c_str(), mode, code,
                version, flags, opened ? 1 : 0);
    return 1;
}

} // namespace VYK
