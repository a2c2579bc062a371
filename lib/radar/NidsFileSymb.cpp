// The data of a radar product: symbology block and layers, graphic pages, packets, and the
// decoding of radial, raster and precipitation-array packets into a value grid.
#include "core/Const.h"
#include "core/Vyk.h"
#include "radar/NidsData.h"
#include "radar/NidsFile.h"
#include "radar/NidsInfo.h"
#include "radar/NidsRadial.h"
#include "radar/NidsRun.h"
#include "radar/NidsText.h"
#include "radar/NidsVector.h"
#include "radar/NidsWind.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace VYK {

namespace {

constexpr short DIVIDER = -1;
constexpr int BLOCK_HEADER = 10; // divider, block id, length, count

float levelValue(NidsFile const& f, int index) {
    return index >= 0 && index < 16 ? f.getThres(index) : static_cast<float>(Const::MISS);
}

} // namespace

int NidsFile::productLimit() const {
    // A bzip2 symbology decodes to more bytes than the message length counts.
    return bzipSeen ? MAX_PRODUCT_BYTES : messLength;
}

int NidsFile::bytesLeft() const {
    if (pageLength > 0)
        return pageLength - byteCount;
    if (layerEnd > 0 && productBytes <= layerEnd)
        return layerEnd - productBytes;
    if (symbEnd > 0 && productBytes <= symbEnd)
        return symbEnd - productBytes;
    if (graphEnd > 0 && productBytes <= graphEnd)
        return graphEnd - productBytes;
    return productLimit() - productBytes;
}

int NidsFile::refuse(char const* block, int length, int room) {
    refusals++;
    Vyk::outWarning("NidsFile: %s of %d bytes does not fit the %d bytes left; product refused\n", block,
                    length, room);
    return 0;
}

int NidsFile::prodSymb() {
    if (!opened)
        return 0;
    Vyk::outDebug(1, "Product Symbology\n");
    short divider = 0, id = 0, layers = 0;
    int length = 0;
    if (readShort(divider) != 1 || divider != DIVIDER) {
        Vyk::outWarning("No divider in symbology block\n");
        return 0;
    }
    if (readShort(id) != 1 || id != 1 || readLong(length) != 1 || readShort(layers) != 1)
        return 0;
    int start = productBytes - BLOCK_HEADER;
    int room = productLimit() - start;
    if (length < BLOCK_HEADER || length > room)
        return refuse("symbology block", length, room);
    symbLength = length;
    numLayers = layers;
    symbEnd = start + length;
    Vyk::outDebug(3, "Length: %d\n", symbLength);
    Vyk::outDebug(3, "Number of Layers: %d\n", numLayers);
    return 1;
}

int NidsFile::prodSymbLayer() {
    if (!opened)
        return 0;
    Vyk::outDebug(1, "Product Symbology Layer\n");
    short divider = 0;
    int length = 0;
    // The packet reader that ended the layer before may have taken the next divider as a packet
    // code: it is this layer's, unless the symbology block ended before it (then it is the next
    // block's, left for graphic()).
    if (packet.code == PACKET_DIVIDER) {
        if (symbEnd > 0 && productBytes - 2 >= symbEnd)
            return 0;
        packet.code = 0;
    } else if (readShort(divider) != 1 || divider != DIVIDER) {
        return 0;
    }
    if (readLong(length) != 1)
        return 0;
    int room = (symbEnd > 0 ? symbEnd : productLimit()) - productBytes;
    if (length < 0 || length > room)
        return refuse("symbology layer", length, room);
    layerLength = length;
    layerEnd = productBytes + length;
    Vyk::outDebug(4, "Length: %d\n", layerLength);
    return 1;
}

int NidsFile::graphic() {
    // A product without symbology (a detection product that found nothing) may still carry
    // its graphic block, so the test is on the graphic block's own offset.
    if (!opened || offGraph == 0)
        return 0;
    Vyk::outDebug(1, "Graphic Alphanumeric\n");
    short divider = 0, id = 0, pages = 0;
    int length = 0;
    if (packet.code != PACKET_DIVIDER && (readShort(divider) != 1 || divider != DIVIDER))
        return 0;
    if (readShort(id) != 1 || id != 2 || readLong(length) != 1 || readShort(pages) != 1)
        return 0;
    symbEnd = layerEnd = 0;
    int start = productBytes - BLOCK_HEADER;
    int room = productLimit() - start;
    if (length < BLOCK_HEADER || length > room)
        return refuse("graphic alphanumeric block", length, room);
    packet.length = length;
    numPages = pages;
    graphEnd = start + length;
    Vyk::outDebug(3, "Length: %d\n", length);
    Vyk::outDebug(3, "Number of Pages: %d\n", numPages);
    return 1;
}

int NidsFile::gotoGraphic() {
    if (!opened)
        return 0;
    long long target = 2LL * offGraph;
    if (target > productLimit())
        return refuse("offset to the graphic block", static_cast<int>(std::min<long long>(target, INT32_MAX)),
                      productLimit()),
               1;
    // Skipped in large reads, not a halfword at a time: the symbology before the graphic block
    // is most of the product. The skip ends on a halfword, as the block offsets count them.
    unsigned char scratch[4096];
    while (productBytes < target) {
        long long left = (target - productBytes + 1) & ~1LL;
        int k = static_cast<int>(std::min<long long>(sizeof scratch, left));
        if (readBytes(scratch, k) != 1)
            break; // the product is cut short before its graphic block
    }
    return 1;
}

int NidsFile::graphicLayer() {
    if (!opened || offGraph == 0)
        return 0;
    Vyk::outDebug(2, "Graphic Alphanumeric Layer\n");
    pageLength = 0;
    short number = 0, length = 0;
    if (readShort(number) != 1 || number < 1 || number > numPages || readShort(length) != 1)
        return 0;
    int room = (graphEnd > 0 ? graphEnd : productLimit()) - productBytes;
    if (length < 0 || length > room)
        return refuse("graphic page", length, room);
    pageLength = length;
    byteCount = 0;
    Vyk::outDebug(3, "Number: %d\n", number);
    Vyk::outDebug(3, "Length: %d\n", length);
    return number;
}

int NidsFile::readPacket() {
    if (!opened)
        return 0;
    Vyk::outDebug(3, "Packets\n");
    if (pageLength > 0 && byteCount >= pageLength)
        return 0;
    unsigned short code = 0;
    if (readUshort(code) != 1)
        return -1;
    Vyk::outDebug(3, "Packet Code: %d %X\n", code, code);
    packet.init();
    packet.code = code;
    packetType = findPacket(code);
    if (!packetType)
        return 0;
    Vyk::outDebug(3, "%s\n", packetType->name);
    if (!packetType->header(*this, packet)) {
        packetType = nullptr;
        packet.code = 0;
        return 0;
    }
    packet.dataStart = productBytes;
    return packet.code;
}

int NidsFile::readRadial(NidsRadial& radial) {
    if (!opened || !isPacketRadial() || packet.radialCount >= packet.numRadials)
        return 0;
    short count = 0, start = 0, delta = 0;
    if (readShort(count) != 1 || readShort(start) != 1 || readShort(delta) != 1)
        return -1;
    int length = packet.code == PACKET_RADIAL ? 2 * count : count;
    if (length < 0 || length > bytesLeft()) {
        refuse("radial", length, bytesLeft());
        return -1;
    }
    packet.length = length;
    if (delta <= 0 || delta > 50) {
        Vyk::outDebug(3, "Bad angle\n");
        return 0;
    }
    radial.start = start / 10.0f;
    radial.delta = delta / 10.0f;
    if (Vyk::isDebug(4)) {
        Vyk::outDebug(4, "Length: %d\n", length);
        Vyk::outDebug(4, "Start angle: %.1f\n", radial.start);
        Vyk::outDebug(4, "Angle delta: %.1f\n", radial.delta);
    }
    packet.vcount = 0;
    packet.radialCount++;
    return 1;
}

int NidsFile::readRastor() {
    if (!opened || !(isPacketRastor() || isPacketDpa()) || packet.rowCount >= packet.numRows)
        return 0;
    short length = 0;
    if (readShort(length) != 1)
        return -1;
    if (Vyk::isDebug(4)) {
        Vyk::outDebug(4, "Row: %d\n", packet.rowCount);
        Vyk::outDebug(4, "Length: %d\n", length);
    }
    if (length < 0 || length > bytesLeft()) {
        refuse("raster row", length, bytesLeft());
        return -1;
    }
    packet.length = length;
    packet.i = 0;
    packet.vcount = 0;
    packet.rowCount++;
    return 1;
}

int NidsFile::readRun(NidsRun& run) {
    if (!opened || !packetType || !packetType->run)
        return 0;
    return packetType->run(*this, packet, run);
}

int NidsFile::readVector(NidsVector& vector) {
    if (!opened || packet.vcount >= packet.length)
        return 0;
    short x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (readShort(x1) != 1)
        return -1;
    if (readShort(y1) != 1 || readShort(x2) != 1 || readShort(y2) != 1)
        return 0;
    vector.value = static_cast<float>(packet.value);
    vector.x1 = x1;
    vector.y1 = y1;
    vector.x2 = x2;
    vector.y2 = y2;
    packet.vcount += 8;
    return 1;
}

int NidsFile::readWind(NidsWind& wind) {
    if (!opened || packet.vcount >= packet.length)
        return 0;
    short index = 0, x = 0, y = 0, dir = 0, spd = 0;
    if (readShort(index) != 1)
        return -1;
    if (readShort(x) != 1 || readShort(y) != 1 || readShort(dir) != 1 || readShort(spd) != 1)
        return 0;
    wind.value = levelValue(*this, index);
    wind.x = x;
    wind.y = y;
    wind.dir = dir;
    wind.spd = spd;
    packet.vcount += 10;
    return 1;
}

int NidsFile::readText(NidsText& text) {
    if (!opened)
        return 0;
    int keep = std::min(packet.length, NidsText::TEXT_SIZE - 1);
    if (keep < 0)
        keep = 0;
    unsigned char* out = reinterpret_cast<unsigned char*>(text.text);
    if (keep > 0 && readBytes(out, keep) != 1)
        keep = 0;
    text.text[keep] = '\0';
    packet.vcount = keep;
    skipText();
    text.value = levelValue(*this, packet.value);
    text.x = static_cast<float>(packet.i);
    text.y = static_cast<float>(packet.j);
    return 1;
}

int NidsFile::skipVector() {
    unsigned char scratch[256];
    while (packet.vcount < packet.length) {
        int k = std::min(static_cast<int>(sizeof scratch), packet.length - packet.vcount);
        if (readBytes(scratch, k) != 1)
            break;
        packet.vcount += k;
    }
    packet.vcount = packet.length;
    return 1;
}

int NidsFile::skipWind() { return skipVector(); }

int NidsFile::skipText() { return skipVector(); }

bool NidsFile::isPacketRadial() const {
    return packet.code == PACKET_RADIAL || packet.code == PACKET_DIGITAL_RADIAL;
}
bool NidsFile::isPacketRastor() const { return packet.code == PACKET_RASTER; }
bool NidsFile::isPacketVector() const { return packet.code == 7 || packet.code == 10; }
bool NidsFile::isPacketWindbarb() const { return packet.code == 4; }
bool NidsFile::isPacketText() const { return packet.code == 1 || packet.code == 8; }
bool NidsFile::isPacketDpa() const { return packet.code == PACKET_DPA; }

int NidsFile::readRow(std::vector<unsigned char>& bytes, unsigned char const*& row) {
    row = takeAhead(packet.length);
    if (!row) {
        bytes.resize(static_cast<size_t>(packet.length));
        if (packet.length > 0 && readBytes(bytes.data(), packet.length) != 1)
            return 0;
        row = bytes.data();
    }
    packet.vcount = packet.length;
    return 1;
}

int NidsFile::expandRow(unsigned char const* row, float* out, int n) const {
    int covered = packetType->row(*this, packet, row, packet.length, out, n);
    return std::max(0, std::min(covered, n));
}

int NidsFile::readData(NidsData& d) {
    if (!opened)
        return 0;
    d.date = date;
    d.lat = lat;
    d.lon = lon;
    d.mode = mode;
    d.code = messCode;
    d.vcp = vcp;
    d.seq = seq;
    static_assert(LABEL_SIZE == NidsData::TEXT_SIZE, "the labels are the grid's");
    if (labelled) {
        std::memcpy(d.info, infoLabel, LABEL_SIZE);
        std::memcpy(d.misc, miscLabel, LABEL_SIZE);
    } else {
        setInfo(d.info);
        setMisc(d.misc);
    }
    // The runs are decoded a radial or row at a time from its bytes: the reader's per-byte
    // way costs more than the decompression of the product.
    std::vector<unsigned char> bytes;
    unsigned char const* runs = nullptr;
    if ((isPacketRadial() || isPacketRastor() || isPacketDpa()) && !(packetType && packetType->row))
        return 1;
    // Without its description a product has neither a position nor data levels.
    if ((isPacketRadial() || isPacketRastor() || isPacketDpa()) && !described) {
        Vyk::outWarning("NidsFile::readData: the product has no description; its data are refused\n");
        return 0;
    }
    // A radial or row refused on the way leaves what was decoded before it in doubt: the
    // product is refused whole, and the grid kept only for a look at it.
    int refusedBefore = refusals;
    if (isPacketRadial()) {
        int azimuths = packet.numRadials > 700 ? 720 : 360;
        float step = packet.numRadials > 700 ? 0.5f : 1.0f;
        DomainVal polar;
        polar.proj = 11;
        polar.p1 = polar.clat = lat;
        polar.p2 = polar.clon = lon;
        polar.nx = azimuths;
        polar.dx = step;
        polar.ny = packet.numBins;
        polar.dy = domain.dy;
        d.domain.set(polar);
        Vyk::outMessage(8, "Radial data\n");
        int bins = packet.numBins;
        d.nx = azimuths;
        d.ny = bins;
        d.allocate(azimuths * bins);
        d.type = 0;
        // Every value is written once: an azimuth's first radial writes its bins and the no
        // radial beyond its reach, and the azimuths no radial reached are filled at the end.
        bool held[720] = {};
        std::vector<float> again; // a later radial at an azimuth already held
        int previous = Const::MISS;
        NidsRadial radial;
        while (readRadial(radial) == 1) {
            float start = radial.start;
            if (start < 0 || !std::isfinite(start)) {
                Vyk::outWarning("NidsFile::readData bad radial angle: %.2f\n", start);
                break;
            }
            // A radial at 360 degrees or more is the first of the circle again (products
            // written with a start of 360.1 exist).
            if (start >= 360)
                start = std::fmod(start, 360.0f);
            int index = static_cast<int>(start / step + 0.5f);
            if (index >= azimuths)
                index -= azimuths;
            if (previous != Const::MISS && (index - previous == 2 || index - previous == 2 - azimuths)) {
                int gap = (previous + 1) % azimuths;
                std::copy_n(d.values.begin() + static_cast<long>(previous) * bins, bins,
                            d.values.begin() + static_cast<long>(gap) * bins);
                held[gap] = true;
            }
            if (!readRow(bytes, runs))
                break;
            float* row = d.values.data() + static_cast<long>(index) * bins;
            if (held[index]) {
                // It changes only the bins it reaches: what it does not reach keeps the
                // earlier radial's values.
                again.resize(static_cast<size_t>(bins));
                int covered = expandRow(runs, again.data(), bins);
                std::copy_n(again.data(), covered, row);
            } else {
                int covered = expandRow(runs, row, bins);
                std::fill(row + covered, row + bins, NidsData::NO_RADIAL);
                held[index] = true;
            }
            previous = index;
        }
        for (int a = 0; a < azimuths; a++)
            if (!held[a])
                std::fill_n(d.values.begin() + static_cast<long>(a) * bins, bins, NidsData::NO_RADIAL);
        return refusals == refusedBefore ? 1 : 0;
    }
    if (isPacketRastor() || isPacketDpa()) {
        d.type = 1;
        d.domain.set(domain);
        int n = gridNx;
        if (n <= 0 || n > MAX_ROWS) {
            Vyk::outWarning("NidsFile: raster grid of %d columns refused (at most %d)\n", n, MAX_ROWS);
            return 0;
        }
        d.nx = d.ny = n;
        d.allocate(n * n);
        int row = 0;
        for (; readRastor() == 1; row++) {
            if (!readRow(bytes, runs))
                break;
            if (row < n) {
                float* out = d.values.data() + static_cast<long>(row) * n;
                std::fill(out + expandRow(runs, out, n), out + n, NidsData::NO_ROW);
            }
        }
        // The rows the packet did not give.
        std::fill(d.values.begin() + static_cast<long>(std::min(row, n)) * n, d.values.begin() + n * n,
                  NidsData::NO_ROW);
        return refusals == refusedBefore ? 1 : 0;
    }
    return 1;
}

} // namespace VYK
