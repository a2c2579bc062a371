#include "radar/KavradFile.h"

#include "core/Const.h"
#include "core/DateVal.h"
#include "core/StrLib.h"
#include "core/Vyk.h"
#include "radar/KavradPacket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace VYK {

namespace {

struct GridSize {
    int nx, ny;
    float dx, dy;
};
constexpr GridSize COARSE_GRID = {2560, 2880, 0.0257812f, 0.0171874f};
constexpr GridSize FINE_GRID = {5120, 5760, 0.0128906f, 0.0085937f};

// Value tables: the lower bound of each index's class, then the bound that ends the table.
// Reflectivity 0, 7 … 77; the freezing classes 107 … 177 and the snow classes 207 … 277.
int setMasterValues(Image& image) {
    image.setValue(0, -150.0f);
    image.setValue(1, 0.0f);
    for (int k = 2; k <= 16; ++k)
        image.setValue(k, (k - 1) * 5.0f + 2);
    for (int k = 17; k <= 31; ++k)
        image.setValue(k, 5.0f * k + 22);
    for (int k = 32; k <= 46; ++k)
        image.setValue(k, 5.0f * k + 47);
    image.setValue(47, 1000.0f);
    return image.setCutoff("1:17:32");
}

// The six-level product: 20, 30, 40 then 45, 50, 55 dBZ.
int setProductValues(Image& image) {
    image.setValue(0, -150.0f);
    for (int k = 1; k <= 3; ++k)
        image.setValue(k, 10.0f * k + 10);
    for (int k = 4; k <= 6; ++k)
        image.setValue(k, 5.0f * (k - 3) + 40);
    image.setValue(7, 1000.0f);
    return 1;
}

// The header's time, "hhmmssddmmyy"; 0 unless all twelve are digits of a real time.
int headerTime(unsigned char const* text, DateVal& v) {
    int n[6];
    for (int k = 0; k < 12; k++)
        if (text[k] < '0' || text[k] > '9')
            return 0;
    for (int k = 0; k < 6; k++)
        n[k] = (text[2 * k] - '0') * 10 + (text[2 * k + 1] - '0');
    if (n[0] > 23 || n[1] > 59 || n[2] > 60 || n[3] < 1 || n[3] > 31 || n[4] < 1 || n[4] > 12)
        return 0;
    v.hour = n[0];
    v.minute = n[1];
    v.second = static_cast<float>(n[2]);
    v.day = n[3];
    v.month = n[4];
    v.year = DateVal::fullYear(n[5]);
    return 1;
}

// Resolution codes are small numbers; a text character there means the bytes are no header.
constexpr int MAX_RESOLUTION_CODE = 31;

} // namespace

// The meaning of a stream byte by its range, first match. A byte below 32 runs the current
// level; 33 to 36 are the control bytes.
KavradFile::Lead<KavradPacket> const KavradFile::LEADS[] = {
    {0, 31,
     [](KavradFile& f, int b, KavradPacket& p) {
         p.run = b;
         p.value = f.level;
         return 1;
     }},
    {32, 32, [](KavradFile& f, int b, KavradPacket& p) { return f.levelRun(b, p); }},
    // The end of the data.
    {33, 33, [](KavradFile&, int, KavradPacket&) { return 0; }},
    // A repeat: the packet is left as it was, so the caller paints the previous run again.
    {34, 34, [](KavradFile&, int, KavradPacket&) { return 1; }},
    {35, 35,
     [](KavradFile& f, int, KavradPacket& p) {
         p.run = KavradPacket::TO_ROW_END;
         p.value = f.level;
         return 1;
     }},
    // A run counted by the byte that follows.
    {36, 36,
     [](KavradFile& f, int, KavradPacket& p) {
         unsigned char n;
         if (f.File::read(&n, 1) != 1)
             return 0;
         p.run = n;
         p.value = f.level;
         return 1;
     }},
    {37, 255, [](KavradFile& f, int b, KavradPacket& p) { return f.levelRun(b, p); }},
};

KavradFile::KavradFile() { reset(); }

KavradFile::KavradFile(char const* name) : KavradFile() { open(name); }

int KavradFile::reset() {
    product = false;
    number1 = number2 = 0;
    level = 0;
    return 1;
}

int KavradFile::readHeader() {
    if (!opened)
        return 0;
    unsigned char h[HEADER_SIZE + 1];
    bool there = true;
    if (getKind() == PLAIN) {
        there = seek(HEADER_AT, SEEK_SET) == 0;
    } else {
        // A stream cannot seek: it is read from its start up to the header.
        for (int n = 0; there && n < HEADER_AT; n += HEADER_SIZE)
            there =
                File::read(h, std::min(HEADER_SIZE, HEADER_AT - n)) == std::min(HEADER_SIZE, HEADER_AT - n);
    }
    if (!there || File::read(h, HEADER_SIZE) != HEADER_SIZE) {
        Vyk::outWarning("KavradFile: the file ends before its header\n");
        return 0;
    }
    h[HEADER_SIZE] = 0;

    // Any 2,048 bytes would otherwise make a 5120 x 5760 image: the header must be one.
    DateVal when;
    char const* fault = nullptr;
    if (h[14] < 'A' || h[14] > 'Z')
        fault = "no product letter";
    else if (!headerTime(h + 16, when))
        fault = "no time of twelve digits";
    else if (h[38] > MAX_RESOLUTION_CODE)
        fault = "no resolution code";
    if (fault) {
        Vyk::outWarning("KavradFile: not a Kavouras composite: %s in its header\n", fault);
        return 0;
    }
    product = h[14] == 'C';
    date.set(when.year, when.month, when.day, when.hour, when.minute, when.second);
    number1 = h[42] * 256 + h[43];
    number2 = h[44] * 256 + h[45];

    GridSize const& g = h[38] == COARSE ? COARSE_GRID : FINE_GRID;
    DomainVal d;
    d.proj = 2;
    d.clat = 39.0f;
    d.clon = d.p2 = -96.0f;
    d.nx = g.nx;
    d.ny = g.ny;
    d.dx = g.dx;
    d.dy = g.dy;
    domain.set(d);
    numCols = g.nx;
    numRows = g.ny;
    StrLib::copy(title, sizeof title, "KAV Radar Master [dBZ]");
    level = 0;
    return 1;
}

int KavradFile::levelRun(int b, KavradPacket& p) {
    level = b & 63;
    p.run = b >> 6;
    p.value = level;
    return 1;
}

int KavradFile::readPacket(KavradPacket& p) {
    if (!opened)
        return 0;
    unsigned char b;
    if (File::read(&b, 1) != 1)
        return 0;
    return decodeRun(LEADS, b, p);
}

int KavradFile::indexOf(int level) {
    if (level == 16 || level < 0)
        return 0;
    if (level < 16)
        return level + 1;
    if (level < 32)
        return level;
    if (level == 32 || level == 48)
        return 1;
    return level - 1;
}

int KavradFile::read(Image& image) {
    image.init();
    if (!opened)
        return 0;
    if (!readHeader())
        return 0;
    image.set(domain, 8);
    if (!startImage(image, title, date))
        return 0;
    if (product)
        setProductValues(image);
    else
        setMasterValues(image);

    unsigned char* pixels = image.data.get();
    long long total = static_cast<long long>(numCols) * numRows;
    long long at = 0; // pixels painted, row after row
    KavradPacket p;
    while (at < total && readPacket(p)) {
        int col = static_cast<int>(at % numCols);
        Vyk::outDebug(6, "PACK %4d,%4d - %d %d\n", col, static_cast<int>(at / numCols), p.run, p.value);
        long long n = p.run == KavradPacket::TO_ROW_END ? numCols - col : p.run;
        n = std::min(n, total - at);
        if (n > 0)
            std::memset(pixels + at, indexOf(p.value), n);
        at += n;
    }
    return 1;
}

int KavradFile::print() const {
    Vyk::printf("KavradFile: %s%s\n", title, product ? " (product)" : "");
    Vyk::printf("  Size: %d rows of %d columns\n", numRows, numCols);
    Vyk::printf("  Header numbers: %d %d\n", number1, number2);
    domain.print();
    return 1;
}

} // namespace VYK
