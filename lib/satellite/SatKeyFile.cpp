/*
 * Turns a keyed text header and the raw bytes behind it into an Image. A read runs in two stages
 * on one stream: the header words are taken one by one and applied to the image and a DomainVal,
 * then the pixels are read from where the header stopped. That stream position is the link between
 * the stages, since the pixel stage takes it as the header's length. Calibration, domain text and
 * map removal are kept apart from the stream and take effect only during a read, so they must be
 * set before it.
 */
#include "satellite/SatKeyFile.h"

#include "core/Const.h"
#include "core/DateTool.h"
#include "core/Vyk.h"
#include "geo/DomainTool.h"
#include "geo/DomainVal.h"
#include "graphics/Image.h"
#include "satellite/SatTool.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace VYK {

namespace {

bool starts(char const* word, char const* key) { return std::strncmp(word, key, std::strlen(key)) == 0; }

float number(char const* text) { return static_cast<float>(std::atof(text)); }

// A side outside 0 to MAX_SIDE becomes 0, as does text without digits, and readHeader then refuses
// the image: "x25000" gives width 0.
int whole(char const* text) {
    long v = std::strtol(text, nullptr, 10);
    return v < 0 || v > SatKeyFile::MAX_SIDE ? 0 : static_cast<int>(v);
}

} // namespace

SatKeyFile::SatKeyFile() : storage(0), opened(false), mapRemove(false), headerOk(false) {}

SatKeyFile::SatKeyFile(char const* name, int s) : SatKeyFile() { open(name, s); }

SatKeyFile::~SatKeyFile() { close(); }

// Any stream still open is closed first; the calibration, domain and map settings survive
// reopening.
int SatKeyFile::open(char const* name, int s) {
    close();
    storage = s;
    if (!name || !file.openPlain(name, "rb"))
        return 0;
    opened = true;
    return 1;
}

int SatKeyFile::rewind() {
    if (!opened)
        return 0;
    file.rewind();
    // Past two text lines.
    unsigned char c;
    for (int lines = 0; lines < 2 && file.read(&c, 1) == 1;)
        if (c == '\n')
            ++lines;
    return 1;
}

int SatKeyFile::close() {
    if (file.isOpen())
        file.close();
    opened = false;
    return 1;
}

int SatKeyFile::setCalibration(char const* text) {
    calibration.set(text ? text : "");
    return 1;
}

// Null or empty text drops the override, which lets the grid_domain resource apply in readHeader.
int SatKeyFile::setDomain(char const* text) {
    domain.set(text ? text : "");
    return 1;
}

int SatKeyFile::setMapRemove(int on) {
    mapRemove = on != 0;
    return 1;
}

// The next word of the header: 1, or 0 when the stream ends before one.
int SatKeyFile::readWord(char* word) {
    // The buffer must hold MAX_WORD + 1 bytes. A longer word is cut to MAX_WORD, but its remaining
    // bytes are still consumed, so the next call starts at the next word.
    unsigned char c = 0;
    do {
        if (file.read(&c, 1) != 1)
            return 0;
    } while (std::isspace(c));
    int n = 0;
    for (;;) {
        if (n < MAX_WORD)
            word[n++] = static_cast<char>(c);
        if (file.read(&c, 1) != 1)
            break;
        if (std::isspace(c) || c == '\0') {
            // The byte that ended the word stays for the reader: after "end" it is the separator.
            file.seek(-1, SEEK_CUR);
            break;
        }
    }
    word[n] = '\0';
    return 1;
}

// One header word: 1 when it is a word of the header, 0 when not.
int SatKeyFile::apply(char const* w, Image& img, DomainVal& v, bool& end) {
    // Most keys are matched by prefix, and the one-letter tests for x, y and f take any word
    // beginning so. A new key with such a first letter has to be tested ahead of them.
    if (starts(w, "id")) {
        img.setInfo(w + 2);
    } else if (starts(w, "x")) {
        int n = whole(w + 1);
        img.setWidth(n);
        // Rows have no padding, so the stride equals the width; readData steps through rows by it.
        img.setBytesLine(n);
        v.nx = n;
    } else if (starts(w, "y")) {
        int n = whole(w + 1);
        img.setHeight(n);
        v.ny = n;
    } else if (std::strcmp(w, "pl") == 0) {
        v.proj = 4;
        v.dx = v.dy = 0.08f;
    } else if (starts(w, "lat")) {
        v.clat = number(w + 3);
    } else if (starts(w, "lon")) {
        v.clon = number(w + 3);
    } else if (std::strcmp(w, "range") == 0) {
        v.dx = v.dy = 0.08f;
    } else if (starts(w, "ref1")) {
        v.p1 = number(w + 4);
    } else if (starts(w, "ref2")) {
        v.p2 = number(w + 4);
    } else if (starts(w, "ref3")) {
        v.p3 = number(w + 4);
    } else if (starts(w, "ref4")) {
        v.p4 = number(w + 4);
    } else if (starts(w, "ssn") || starts(w, "sln") || starts(w, "esn") || starts(w, "eln") ||
               starts(w, "sr") || starts(w, "lr")) {
        // carried by the format, used by nothing here
    } else if (starts(w, "f")) {
        // The value starts at the fourth character. A shorter word sets no date but still counts
        // as known.
        if (std::strlen(w) > 3) {
            date.set(static_cast<int64_t>(std::strtoll(w + 3, nullptr, 10)));
            img.setDate(date);
            String label;
            DateTool::createLabel(date, label);
            img.setDatim(label);
        }
    } else if (std::strcmp(w, "end") == 0) {
        end = true;
    } else {
        return 0;
    }
    return 1;
}

int SatKeyFile::readHeader(Image& img) {
    headerOk = false;
    if (!opened)
        return 0;
    img.init();
    img.setSource(1);
    img.setDepth(8);
    img.setBitsPixel(8);
    DomainVal v;
    v.proj = 20;
    v.clat = v.clon = 0;
    v.dx = v.dy = 1.0f;
    char word[MAX_WORD + 1];
    bool end = false;
    int known = 0;
    for (int n = 0; n < MAX_WORDS && !end && readWord(word); ++n)
        known += apply(word, img, v, end);
    // A header without "end" is accepted once three of its words were known; unknown words are
    // passed over without counting.
    if (!end && known < 3) {
        Vyk::outWarning("SatKeyFile::read: Unable to determine image parameters\n");
        return 0;
    }
    if (img.width < 1 || img.height < 1) {
        Vyk::outWarning("SatKeyFile::read: Invalid image size %dx%d\n", img.width, img.height);
        return 0;
    }
    // The calibration comes before the scale because the scale is chosen by whether the image now
    // has a value table.
    SatTool::addCalibration(img, calibration.get());
    scale.set(img.values ? SatScale::TEMPERATURE : SatScale::COUNTS, img.values ? "C" : "");
    // The domain text is decoded over what the header gave, and the resource is consulted only
    // when no text was set.
    if (domain.length() > 0)
        DomainTool::decode(v, domain.get());
    else if (char const* s = Vyk::resrc.getNonEmpty("grid_domain"))
        DomainTool::decode(v, s);
    img.setDomain(v);
    // The byte after "end".
    unsigned char c;
    // Consuming the separator makes it part of the header length that readData gets from tell().
    file.read(&c, 1);
    headerOk = true;
    return 1;
}

// Call it straight after readHeader, with the same image: the size comes from the image and the
// header length from the stream position.
int SatKeyFile::readData(Image& img) {
    if (!opened)
        return -1;
    long long header = file.tell();
    // The file is the image, a byte a pixel, its header included.
    long long rest = Image::bytesLeft(file);
    // Header plus rest is the whole file length, checked before memory is allocated for a size
    // that is only header text.
    if (header >= 0 && rest >= 0 && !Image::sizeFits("SatKeyFile", img.width, img.height, header + rest, 1))
        return 0;
    img.allocData();
    if (!img.validData())
        return 0;
    unsigned char* p = img.data.get();
    long long width = img.bytesLine, want = img.getDataSize();
    // The header overwrites the first pixels of the file, however many rows it covers: pixel
    // i is file byte i.
    long long skip = std::min(std::max(header, 0LL), want);
    // For a 640 by 480 image with a 700-byte header, want is 307200 and got starts at 700, so the
    // first byte read lands in row 1, column 60.
    long long got = skip;
    while (got < want) {
        int n = file.read(p + got, static_cast<int>(std::min<long long>(want - got, 1 << 20)));
        if (n <= 0)
            break;
        got += n;
    }
    // A short file is still accepted with a warning unless almost nothing arrived; header pixels
    // are left out of both counts.
    if (got < want) {
        Vyk::outWarning("SatKeyFile::readData: only %lld of %lld pixels\n", got - skip, want - skip);
        if (Image::almostNone(got - skip, want - skip))
            return 0;
    }
    // Working left to right in place carries the last good pixel across a wide line: 10, 255, 252,
    // 20 becomes 10, 10, 10, 20. A line in column 0 has no left neighbour and becomes 0.
    if (mapRemove)
        for (int r = 0; r < img.height; ++r) {
            unsigned char* row = p + r * width;
            for (int c = 0; c < img.width; ++c)
                if (row[c] > 250)
                    row[c] = c > 0 ? row[c - 1] : 0;
        }
    return 1;
}

int SatKeyFile::read(Image& img) {
    if (!opened)
        return -1;
    if (!readHeader(img))
        return 0;
    return readData(img);
}

} // namespace VYK
