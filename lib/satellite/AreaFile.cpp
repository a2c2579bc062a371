/*
 * Reads an AREA file into an 8-bit image. The header step finds the byte order, decodes the
 * directory and navigation block, and moves to the image lines; the image overload also sets size,
 * date, title and domain. The data step then picks a value table and scale and turns stored
 * elements into pixels. The steps share the file position, the mode and headerOk, so a file must
 * be opened and its header read into the same image before its data.
 */
#include "satellite/AreaFile.h"

#include "core/Const.h"
#include "core/Date.h"
#include "core/DateTool.h"
#include "core/DateVal.h"
#include "core/Vyk.h"
#include "geo/DomainVal.h"
#include "graphics/Image.h"
#include "satellite/SatTool.h"
#include "satellite/areanav/AreaNavigation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

// Stores 1 and looks at its first byte, which is 0 only when the high byte comes first.
bool hostBigEndian() {
    unsigned int one = 1;
    unsigned char b;
    std::memcpy(&b, &one, 1);
    return b == 0;
}

// The cast keeps the shift by 24 unsigned: a first byte of 0x80 or more would not fit an int.
unsigned int wordAt(unsigned char const* p, bool big) {
    return big ? static_cast<unsigned>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
               : static_cast<unsigned>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
}

void trim(char* s) {
    int n = static_cast<int>(std::strlen(s));
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0'))
        s[--n] = '\0';
}

// The names end in a blank because the band name is joined straight on, as in "GOES 12 Infrared".
char const* sensorPrefix(int satId) {
    switch (satId) {
    case 74:
        return "GOES 10 ";
    case 76:
        return "GOES 11 ";
    case 78:
        return "GOES 12 ";
    default:
        return "";
    }
}

char const* bandName(int filtMap) {
    switch (filtMap) {
    case 1:
        return "Visible";
    case 4:
        return "Water vapor";
    case 8:
        return "Infrared";
    default:
        return "";
    }
}

} // namespace

AreaFile::AreaFile() : mode(HOST), opened(false), headerOk(false), navType{}, pixelShift(0) {}

// Closes the file open before, and clears headerOk so that readData refuses until a header is
// read.
int AreaFile::open(char const* name) {
    close();
    if (!name || !file.openPlain(name, "rb"))
        return 0;
    opened = true;
    headerOk = false;
    return 1;
}

int AreaFile::rewind() { return opened ? file.rewind() : 0; }

int AreaFile::close() {
    if (!opened)
        return 0;
    file.close();
    opened = false;
    return 1;
}

// Null counts as empty, and an empty text leaves the choice of value table to readData.
int AreaFile::setCalibration(char const* text) {
    calibration.set(text ? text : "");
    return 1;
}

int AreaFile::readByte() {
    unsigned char c;
    return file.read(&c, 1) == 1 ? c : -1;
}

unsigned int AreaFile::readWord() {
    unsigned char b[4] = {0, 0, 0, 0};
    file.read(b, 4);
    return wordAt(b, true);
}

// Matches the eight mark bytes in turn, starting over after a mismatch, up to 1024 times. On
// success the file stands just behind the mark.
int AreaFile::getSync() {
    static unsigned char const MARK[8] = {0, 0xff, 0, 0xff, 0, 0xff, 0, 0xff};
    for (int attempt = 0; attempt < 1024; ++attempt) {
        int i = 0;
        for (; i < 8; ++i) {
            int c = readByte();
            if (c < 0)
                return 0;
            if (c != MARK[i])
                break;
        }
        if (i == 8)
            return 1;
    }
    return 0;
}

int AreaFile::readHeader() {
    headerOk = false;
    if (!opened)
        return 0;
    unsigned char bytes[AreaDir::SIZE];
    if (file.read(bytes, 8) != 8)
        return 0;
    bool big;
    // The second word must be 4, which tells the byte order: 00 00 00 04 is big-endian and 04 00
    // 00 00 little-endian.
    if (wordAt(bytes + 4, true) == 4) {
        big = true;
    } else if (wordAt(bytes + 4, false) == 4) {
        big = false;
    } else {
        // A stream: little-endian words behind sync marks.
        big = false;
        mode = STREAM;
        // The directory starts behind the mark, so its first eight bytes replace those read for
        // the test.
        if (!getSync() || file.read(bytes, 8) != 8)
            return 0;
    }
    if (mode != STREAM)
        mode = big == hostBigEndian() ? HOST : SWAPPED;
    if (file.read(bytes + 8, AreaDir::SIZE - 8) != AreaDir::SIZE - 8)
        return 0;
    dir.set(bytes, big);
    if (Vyk::isDebug(2))
        dir.print();
    // The directory is decoded by now, hence -1 and not 0. headerOk stays false, so readData still
    // refuses.
    if (mode == STREAM && !getSync())
        return -1;
    unsigned char type[4];
    if (file.read(type, 4) != 4)
        return 0;
    // This is word 1 of the navigation block, so both block readers go on from word 2. Trimming
    // turns "PS  " into "PS" for the lookup by name.
    std::memcpy(navType, type, 4);
    navType[4] = '\0';
    trim(navType);
    Vyk::outDebug(2, "Nav type: %s\n", navType);
    int ok = std::strcmp(navType, "GVAR") == 0 ? readGvar() : readGeneric();
    if (!ok)
        return 0;
    // The image lines follow at the data offset (nothing is read from a stream).
    if (mode != STREAM && dir.dataOffset() > 0)
        file.seek(dir.dataOffset(), SEEK_SET);
    headerOk = true;
    return 1;
}

int AreaFile::readGvar() {
    Vyk::outDebug(1, "GVAR Navigation\n");
    std::vector<unsigned char> b(GVAR_WORDS * 4);
    // Reads from byte 4 on, leaving room for word 1, so that word n lies at byte (n - 1) * 4.
    if (file.read(b.data() + 4, (GVAR_WORDS - 1) * 4) != (GVAR_WORDS - 1) * 4)
        return 0;
    // Recovers the file's byte order from the mode: SWAPPED on a little-endian host gives false ==
    // false, so big-endian.
    bool big = mode == STREAM ? false : (mode == HOST) == hostBigEndian();
    std::vector<int> w(GVAR_WORDS + 1, 0); // numbered from 1
    for (int n = 2; n <= GVAR_WORDS; ++n)
        w[n] = static_cast<int>(wordAt(b.data() + (n - 1) * 4, big));
    Gvar& g = gvar;
    // Starts from a fresh Gvar so that nothing of an earlier file remains.
    g = Gvar();
    g.refLon = w[6] * 1e-7;
    g.refRadius = w[7] * 1e-7;
    g.refLat = w[8] * 1e-7;
    g.refYaw = w[9] * 1e-7;
    g.refAttitude.set(w[10] * 1e-7, w[11] * 1e-7, w[12] * 1e-7);
    g.epoch = Gvar::epochTime(static_cast<unsigned>(w[13]), static_cast<unsigned>(w[14]));
    g.imcStart = w[15] * 0.01;
    g.imcCorrection.set(w[16] * 1e-7, w[17] * 1e-7, w[18] * 1e-7);
    // The four delta tables lie end to end: words 19 to 31, 32 to 42, 43 to 51 and 52 to 60.
    // Changing one count shifts the tables behind it.
    for (int i = 0; i < 13; ++i)
        g.lonDelta[i] = w[19 + i] * 1e-7;
    for (int i = 0; i < 11; ++i)
        g.radiusDelta[i] = w[32 + i] * 1e-7;
    for (int i = 0; i < 9; ++i)
        g.latDelta[i] = w[43 + i] * 1e-7;
    for (int i = 0; i < 9; ++i)
        g.yawDelta[i] = w[52 + i] * 1e-7;
    g.attitudeRate = w[61] * 1e-7;
    g.attitudeOffset = w[62] * 0.01;
    Gvar::setAttitudeAngle(&w[63], g.roll);
    Gvar::setAttitudeAngle(&w[130], g.pitch);
    Gvar::setAttitudeAngle(&w[185], g.yaw);
    Gvar::setAttitudeAngle(&w[258], g.rollMisalign);
    Gvar::setAttitudeAngle(&w[313], g.pitchMisalign);
    // A date of 95123 is day 123 of 1995; a time of 123456789 is 12:34:56.789.
    int date = w[368], time = w[369];
    DateVal when(date / 1000 + 1900, Const::MISS, date % 1000, time / 10000000, time % 10000000 / 100000,
                 static_cast<float>(time % 100000 / 1000.0));
    g.imageTime = Gvar::epochTime(when);
    g.instrument = w[370] == 2 ? 1 : 0; // word 370 counts the instruments from 1
    g.initConstants(w[380], w[382], w[381], w[383]);
    g.timeDependent = (w[3] & 0xff) < 128;
    g.initParams();
    return 1;
}

int AreaFile::readGeneric() {
    Vyk::outDebug(1, "Generic Navigation: %4.4s\n", navType);
    unsigned char b[NAV_WORDS * 4];
    if (file.read(b + 4, (NAV_WORDS - 1) * 4) != (NAV_WORDS - 1) * 4)
        return 0;
    bool big = mode == STREAM ? false : (mode == HOST) == hostBigEndian();
    nav.init();
    std::memcpy(nav.type, navType, 4);
    // Parameter words start at word 2, which goes to param[0].
    for (int n = 2; n <= AreaNav::PARAMS + 1; ++n)
        nav.param[n - 2] = static_cast<int>(wordAt(b + (n - 1) * 4, big));
    // The memo is the last 32 bytes of the 512-byte block.
    std::memcpy(nav.memo, b + 120 * 4, 32);
    nav.memo[32] = '\0';
    if (Vyk::isDebug(2))
        nav.print();
    return 1;
}

// The date holds years since 1900 and the day of the year: 103045 is day 45 of 2003. The time
// 123456 is 12:34:56. The month is passed as missing because the day is counted within the year.
int AreaFile::getImageDate(Date& d) const {
    int date = dir.nominalDate(), time = dir.nominalTime();
    DateVal v(date / 1000 + 1900, Const::MISS, date % 1000, time / 10000, time / 100 % 100,
              static_cast<float>(time % 100));
    return d.set(v);
}

long long AreaFile::getImageDate() const {
    Date d;
    return getImageDate(d) ? d.getSeconds() : 0;
}

// Works on a copy, since trim writes into its argument; leading blanks are skipped as well.
int AreaFile::getComment(String& out) const {
    char memo[33];
    std::memcpy(memo, dir.comment(), 33);
    trim(memo);
    char const* s = memo;
    while (*s == ' ')
        ++s;
    out.set(s);
    return 1;
}

// On failure v keeps just the image size: the navigation fills a copy, which is taken over only
// when it succeeds.
int AreaFile::calcDomain(DomainVal& v) {
    Vyk::outMessage(8, "Area Nav: %s\n", navType);
    v.init();
    v.nx = dir.elems();
    v.ny = dir.lines();
    areanav::Navigation const* n = areanav::find(navType);
    if (!n)
        return 0;
    areanav::Input in{dir, nav, gvar};
    DomainVal placed = v;
    if (!n->domain(in, placed)) {
        Vyk::outWarning("AreaFile: the %s navigation cannot be placed\n", navType);
        return 0;
    }
    v = placed;
    return 1;
}

int AreaFile::readHeader(Image& img) {
    img.init();
    if (!readHeader())
        return 0;
    int width = dir.elems(), height = dir.lines();
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) {
        Vyk::outWarning("AreaFile::readHeader: Invalid image size %dx%d\n", width, height);
        // Undoes the success of the plain header read, so that readData cannot run with a refused
        // size.
        headerOk = false;
        return 0;
    }
    img.setSource(1);
    img.setType(2);
    img.set(width, height, 8);
    img.setBitsPixel(8);
    Date d;
    if (getImageDate(d)) {
        img.setDate(d);
        String label;
        DateTool::createLabel(d, label);
        img.setDatim(label);
    }
    String title;
    int sat = dir.satId();
    if (sat >= 70 && sat <= 79)
        title.printf("%s%s", sensorPrefix(sat), bandName(dir.filtMap()));
    // The comment serves for satellites outside 70 to 79, and for those inside when neither
    // satellite nor band has a name.
    if (title.length() == 0)
        getComment(title);
    img.setInfo(title);
    DomainVal v;
    if (calcDomain(v))
        img.setDomain(v);
    return 1;
}

int AreaFile::readData(Image& img) {
    if (!opened || !headerOk)
        return 0;
    // A calibration text takes precedence; without one, only the infrared band of the five
    // satellites listed gets a temperature table.
    if (calibration.length() > 0) {
        SatTool::addCalibration(img, calibration.get());
    } else {
        int sat = dir.satId();
        if ((sat == 70 || sat == 72 || sat == 74 || sat == 76 || sat == 78) && dir.filtMap() == 8) {
            img.allocValues();
            for (int i = 0; i < Image::NUM_VALUES; ++i)
                img.setValue(i, SatTool::toIRG7Temp(i));
        }
    }
    if (img.values) {
        img.setColorType(2);
        scale.set(SatScale::TEMPERATURE, "C");
    } else {
        // Two-byte elements are the instrument's counts, which grow with radiance outside the
        // visible band.
        scale.set(dir.elemBytes() == 2 && dir.filtMap() != 1 ? SatScale::COUNTS_WARM : SatScale::COUNTS, "");
    }
    // The lines from the data block on: one pixel an element of its first band.
    int elementBytes = std::clamp(dir.elemBytes(), 1, 4) * std::clamp(dir.bands(), 1, 64);
    // The clamps keep the divisor between 1 and 256 whatever the directory says, so a zero size or
    // band count cannot divide by zero.
    if (mode != STREAM && !Image::sizeFits("AreaFile", img.width, img.height, file, 1.0 / elementBytes))
        return 0;
    img.allocData();
    if (!img.validData())
        return 0;
    if (mode == STREAM)
        return 1;
    int size = dir.elemBytes(), prefix = dir.linePrefix(), bands = std::max(1, dir.bands());
    // These bounds and MAX_SIDE keep a line within an int: at most 100000 + 20000 * 64 * 2 =
    // 2660000 bytes. Other layouts return 1 without reading any lines.
    if ((size != 1 && size != 2) || prefix < 0 || prefix > MAX_PREFIX || bands > 64)
        return 1;
    // One line as stored: the prefix, then every element with all its bands; the first band is kept.
    long long lineBytes = prefix + static_cast<long long>(img.width) * bands * size;
    std::vector<unsigned char> line(static_cast<size_t>(lineBytes));
    bool big = (mode == HOST) == hostBigEndian();
    int rows = 0;
    for (; rows < img.height; ++rows) {
        // With a prefix of 4, one band and two-byte elements, 11 bytes read give (11 - 4) / 2 = 3
        // elements.
        int got = file.read(line.data(), static_cast<int>(lineBytes));
        // A line cut short keeps its whole elements.
        int elems = got <= prefix
                        ? 0
                        : static_cast<int>(std::min<long long>(img.width, (got - prefix) / (bands * size)));
        // Rows are placed by bytesLine, the image's own row stride, and not by its width.
        unsigned char* out = img.data.get() + static_cast<long long>(rows) * img.bytesLine;
        unsigned char const* in = line.data() + prefix;
        for (int x = 0; x < elems; ++x, in += bands * size) {
            // Two-byte counts use 15 bits: their top eight make the pixel.
            int v = size == 1 ? in[0] : (big ? in[0] << 8 | in[1] : in[1] << 8 | in[0]) >> 7;
            // The cap matters for counts above 15 bits: 0xffff >> 7 is 511 and becomes 255.
            out[x] = static_cast<unsigned char>(std::min(v << pixelShift, 255));
        }
        // Leaves before rows is raised, so a partial line keeps its pixels but is not counted as
        // read.
        if (got != lineBytes)
            break;
    }
    if (rows < img.height) {
        Vyk::outWarning("AreaFile::readData: only %d of %d lines\n", rows, img.height);
        if (Image::almostNone(rows, img.height))
            return 0;
    }
    return 1;
}

// The header step must come first: it sizes img and sets the headerOk that readData tests.
int AreaFile::read(Image& img) {
    if (!readHeader(img))
        return 0;
    return readData(img);
}

int AreaFile::print() const {
    dir.print();
    Vyk::printf("NavType: %s\n", navType);
    return 1;
}

int AreaFile::printNav() const { return nav.print(); }

} // namespace VYK
